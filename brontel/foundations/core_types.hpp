// Types: immutable shared type nodes, the predefined types and the operations on them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_substitutions.hpp"
#include "brontel/foundations/core_tycons.hpp"
#include "brontel/foundations/core_tyvars.hpp"
#include "brontel/foundations/core_types_type_pool.hpp"
#include "brontel/foundations/disposable.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/node_tables.hpp"
#include "brontel/foundations/traverseable.hpp"

namespace Brontel::Core::Types {

enum class Type_Tag : std::uint8_t { TVAR = 0, TCON = 1, TGEN = 2, TAPP = 3 };

class Instance;
// A reference to a node of any form. Nodes never change once made.
using Reference = const Instance*;
// Arrays of type references, with any first index.
using Type_Array = Bounded_Array<Reference>;

// A type node. Nodes are made only by the operations below, in the type
// pool's current area (the predefined ones outside it), and never freed one
// by one. Lists and function types are recognised by the very nodes of the
// predefined list and arrow constructors.
class Instance final : public Core::Tyvars::Container_Abstraction,
                       public Kinds::Has_Kind,
                       public Disposable::Abstraction,
                       public Traverseable::Abstraction {
 public:
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  Type_Tag Tag() const { return Tag_Value; }

  // The text in the fixed form: «(a -> b) -> [a] -> [b]», «(Int,[Char])».
  std::string Show() const override;
  virtual bool Is_Variable() const { return Tag_Value == Type_Tag::TVAR; }
  // Precondition: Is_Variable.
  virtual Core::Tyvars::Instance Variable() const;
  virtual bool Is_Constructor() const { return Tag_Value == Type_Tag::TCON; }
  // Precondition: Is_Constructor.
  virtual Core::Tycons::Instance Constructor() const;
  // The name of the constructor at the head. Precondition: the head is one.
  virtual Names::Name Constructor_Name() const;
  virtual bool Is_Application() const { return Tag_Value == Type_Tag::TAPP; }
  // Preconditions: Is_Application.
  virtual Reference Left() const;
  virtual Reference Right() const;
  // The index of a generic node. Precondition: the form is TGEN.
  std::int32_t Index() const;
  // TGEN has kind *; an application the right side of its left side's kind.
  Kinds::Kind Kind() const override;
  // Whether a variable of that name occurs (kinds are not compared).
  bool Contains(const Core::Tyvars::Instance& v) const override;
  // The variables in order of first occurrence, each name once.
  Core::Tyvars::Tyvar_Array Tyvars() const override;
  // The type with the substitution applied once; the node itself, and every
  // unchanged part, when nothing changes.
  Reference Apply(const Substitutions::Instance& s) const override;
  void Dispose() const override {}
  // The node, then the left and the right side of an application.
  void Visit(const std::function<void(const Traverseable::Abstraction&)>& procedure) const override;
  // A type is not a typed Core object: nothing is visited.
  void Visit_Typed(const std::function<void(Core::Typeable::Abstraction&)>&) override {}

 private:
  friend struct Node_Factory;
  Instance(Type_Tag tag, std::int32_t first, std::int32_t second, Reference left, Reference right)
      : Tag_Value(tag), First_Value(first), Second_Value(second), Left_Value(left), Right_Value(right) {}

  Type_Tag Tag_Value;
  // TVAR and TCON: the name and the kind; TGEN: the index in the first.
  std::int32_t First_Value;
  std::int32_t Second_Value;
  // TAPP: both sides, never null.
  Reference Left_Value;
  Reference Right_Value;
};

// Each application node's result within one walk.
using Node_Table = Node_Tables::Table<Node_Tables::One_Node, Reference>;

// One substitution applied to any number of types, each time as Apply does.
// A node met again, in the same type or a later one, gives the result it gave
// the first time, so a type whose parts are shared costs its count of
// distinct nodes, and the results share those parts in the same way.
class Substituter {
 public:
  // The substitution must outlive the substituter and stay unchanged.
  explicit Substituter(const Substitutions::Instance& s) : S(s) {}
  Substituter(const Substituter&) = delete;
  Substituter& operator=(const Substituter&) = delete;

  Reference Apply(Reference t);

  // A node of the walk's stack.
  struct Frame {
    Reference Type;
    int Visited;  // sides done
  };

 private:
  const Substitutions::Instance& S;
  Node_Table Done_Nodes;
  std::vector<Frame> Work;
  std::vector<Reference> Results;
};

// Every variable of any number of types replaced by what the function gives
// for its node, as a Substituter does: the node itself, and every unchanged
// part, where nothing changes; a node met again gives its first result.
class Variable_Replacer {
 public:
  explicit Variable_Replacer(std::function<Reference(Reference)> replace) : Replace(std::move(replace)) {}
  Variable_Replacer(const Variable_Replacer&) = delete;
  Variable_Replacer& operator=(const Variable_Replacer&) = delete;

  Reference Apply(Reference t);

 private:
  std::function<Reference(Reference)> Replace;
  Node_Table Done_Nodes;
  std::vector<Substituter::Frame> Work;
  std::vector<Reference> Results;
};

// The predefined types, made once and outside the pool; each call returns
// the same node.
Reference Unit_Type();               // ()
Reference Error_Type();              // #error
Reference Char_Type();               // Char
Reference Int_Type();                // Int
Reference Integer_Type();            // Integer
Reference Float_Type();              // Float
Reference Double_Type();             // Double
Reference List_Type_Constructor();   // [], of kind * -> *
Reference Arrow_Type();              // (->), of kind * -> (* -> *)
Reference Pair_Type_Constructor();   // (,), of kind * -> (* -> *)
Reference String_Type();             // [] applied to Char

// New nodes in the pool's current area.
Reference Application(Reference left, Reference right);
Reference Function_Type(Reference a, Reference b);
Reference Pair_Type(Reference a, Reference b);
Reference List_Of(Reference t);
Reference Constructor_Type(const Core::Tycons::Instance& tycon);
// Precondition: the index is positive.
Reference Generic_Type(std::int32_t index);
Reference Variable_Type(const Core::Tyvars::Instance& tyvar);
// A variable type of a fresh variable of kind *.
Reference Fresh_Variable();

// n when T is a constructor named "(" & n - 1 commas & ")" applied to n >= 2
// types, else 0. Tuples are recognised by the name, not the node.
std::int64_t Tuple_Arity(Reference t);
// Structural equality; names are compared, kinds never.
bool Equal(Reference a, Reference b);
// Whether the head of the application spine is a variable or generic type.
bool In_Head_Normal_Form(Reference t);
// Every generic node of index i replaced by Ts (i), by Ts's own indexing;
// the node itself where nothing changes.
Reference Instantiate(Reference t, const Type_Array& ts);

// The result of Match: the substitution (empty on failure) and success.
struct Match_Result {
  Substitutions::Instance Subst;
  bool Success;
};
// One-way matching of a pattern type against a target type; never raises.
Match_Result Match(Reference pattern, Reference target);

// A constructor node as a plain value, not allocated in the pool.
Instance Constructor_Value(Names::Name id, Kinds::Kind kind);
// "Char", "Int", "Integer", "Float" or "Double".
bool Is_Basic_Type_Name(std::string_view text);

}  // namespace Brontel::Core::Types
