// The inference context: the whole state of one run of type inference over Core.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_type_classes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/core/core_typeable_maps.hpp"
#include "brontel/foundations/core_substitutions.hpp"
#include "brontel/foundations/core_typeable.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/core_types_unification.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/showable.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/foundations/traverseable.hpp"

namespace Brontel::Core::Inference {

// The type inferred for each typed Core object, by its number.
namespace Type_Maps {
using Map = Typeable::Maps::Map<Types::Reference>;
}

// Names the members below would hide inside the class.
using Type_Env_Reference = const Core::Type_Env::Instance*;
using Env_Stacks = std::vector<Type_Env_Reference>;
using Predicate_Lists = std::vector<Core::Predicates::Instance>;
using Predicate_Array = Core::Predicates::Predicate_Array;
using Class_Environment_Reference = const Core::Type_Classes::Class_Environment*;

// What tells one context's substitution from every other's: a new value for
// every context and every copy or assignment, whose substitution goes its
// own way from there. What is kept for a substitution that only grows, such
// as the free variables of a type environment's levels under it, is kept
// under this value.
class Substitution_Owner {
 public:
  Substitution_Owner() : Value(Next()) {}
  Substitution_Owner(const Substitution_Owner&) : Value(Next()) {}
  Substitution_Owner& operator=(const Substitution_Owner&) {
    Value = Next();
    return *this;
  }
  std::uint64_t Value;

 private:
  static std::uint64_t Next();
};

// A context owns its type map, environment stack, substitution and
// predicate list, and copying it copies all four (a copy never shares a
// change with its original). The types, environments and class environment
// it refers to belong to others.
class Inference_Context : public Types::Unification::Has_Substitution {
 public:
  Inference_Context() = default;
  explicit Inference_Context(Type_Env_Reference environment) : Type_Env_Value(environment) {}
  Inference_Context(const Inference_Context&) = default;
  Inference_Context& operator=(const Inference_Context&) = default;
  // A copy that has deferred no predicates yet, made without copying them:
  // the context of a translation step whose deferrals its caller takes over.
  std::unique_ptr<Inference_Context> Copy_Without_Predicates() const;
  ~Inference_Context() override = default;

  // A new context as Initial_Context makes it.
  virtual std::unique_ptr<Inference_Context> Create(Type_Env_Reference environment) const;
  virtual void Set_Classes(Class_Environment_Reference classes) { Classes_Value = classes; }
  // None when no class environment was set.
  virtual Class_Environment_Reference Classes() const { return Classes_Value; }
  // The instances that reduce a generalised binding's predicates to
  // predicates on type variables: the class environment when one is set,
  // else these. An instance's methods are inferred without a class
  // environment, but their local bindings need the reduction all the same.
  void Set_Reducing_Classes(Class_Environment_Reference classes) { Reducing_Classes_Value = classes; }
  Class_Environment_Reference Reducing_Classes() const {
    return Classes_Value != nullptr ? Classes_Value : Reducing_Classes_Value;
  }
  // The binding whose type is IO t from the start (a program's main without
  // a signature): what main's actions leave open, such as printf's result
  // type, is then fixed by it instead of found ambiguous.
  void Set_Main_Binding(const void* binding) { Main_Binding_Value = binding; }
  const void* Main_Binding() const { return Main_Binding_Value; }

  // Save keeps the current environment on the stack; Push saves and then
  // replaces it; Pop takes back the last one saved (precondition: one was).
  virtual void Save_Type_Env();
  virtual void Push_Type_Env(Type_Env_Reference environment);
  virtual void Pop_Type_Env();
  // Replaces the current environment without saving it.
  virtual void Set_Type_Env(Type_Env_Reference environment) { Type_Env_Value = environment; }

  // A copy of the substitution accumulated so far.
  Substitutions::Instance Current_Substitution() const override;
  // The same substitution, without the copy: valid until the next change of
  // the context's substitution.
  const Substitutions::Instance& Substitution() const { return Subst; }
  // The substitution's identity: it only grows while this stays the same.
  std::uint64_t Substitution_Identity() const { return Owner.Value; }
  // Merges U binding by binding, front to back; only the first binding of a
  // name in U counts. A name already bound is unified with its new type; a
  // unification failure passes to the caller, leaving the bindings merged
  // before it.
  void Extend_Substitution(const Substitutions::Instance& u) override;

  // The deferred class predicates, in the order deferred.
  virtual void Add_Predicates(const Predicate_Array& predicates);
  virtual void Clear_Predicates() { Predicates_Value.clear(); }
  virtual std::int64_t Predicate_Count() const { return static_cast<std::int64_t>(Predicates_Value.size()); }
  // Keeps the first Position - 1 predicates (all when fewer are deferred):
  // one more than an earlier Predicate_Count undoes every deferral since.
  // Precondition: the position is at least 1.
  virtual void Truncate_Predicates(std::int64_t position);
  // Every deferred predicate, indexed from 1, rebuilt over its type with the
  // substitution applied.
  virtual Predicate_Array Predicates() const;
  // Every deferred predicate, indexed from 1, as stored.
  virtual Predicate_Array Deferred_Predicates() const;
  // What Predicates and Deferred_Predicates hold from the position on, as
  // an array indexed from 1 (empty past the last): for a caller that needs
  // only those deferred since an earlier Predicate_Count, at a cost that
  // does not grow with the predicates before. Precondition: the position is
  // at least 1.
  Predicate_Array Predicates_From(std::int64_t position) const;
  Predicate_Array Deferred_Predicates_From(std::int64_t position) const;

  virtual bool Success() const { return Success_Value; }
  // Marks the context rejected and counts one error; the caller has reported
  // the diagnostic. Success and the message stay as they are.
  virtual void Reject();
  virtual bool Rejected() const { return Rejected_Value; }
  // The failure's text with its continuation lines; empty while successful.
  virtual std::string Error_Message() const;

  // The type recorded for the object; a Constraint_Error «no binding for
  // expression: » and the object's text when there is none.
  virtual Types::Reference Type_Of(const Typeable::Abstraction& object) const;
  // Whether a type is recorded for the object.
  bool Has_Type(const Typeable::Abstraction& object) const { return Expr_Types.Contains(object); }
  virtual Type_Env_Reference Type_Env() const { return Type_Env_Value; }
  // Precondition: a type is recorded for the object.
  virtual Types::Reference Checked_Type_Of(const Typeable::Abstraction& object) const;
  // All deferred predicates with the substitution applied, over the object's
  // recorded type as it was recorded.
  virtual const Qualified_Types::Instance* Qualified_Type_Of(const Typeable::Abstraction& object) const;
  // Rewrites through the current substitution every qualified type held by
  // the object and its parts (expressions and alternatives).
  virtual void Update_Types(Traverseable::Abstraction& object) const;

  // The type of the last expression given to expression inference; none
  // before.
  Types::Reference Inferred_Type() const { return Inferred_Type_Value; }
  // How many environments are saved: what callers check their pairing with.
  std::size_t Saved_Type_Env_Count() const { return Env_Stack.size(); }

 private:
  friend void Set_Type(Inference_Context&, const Typeable::Abstraction&, Types::Reference);
  friend void Set_Inferred_Type(Inference_Context&, Types::Reference);
  friend void Error(Inference_Context&, std::string_view);
  friend void Error_At(Inference_Context&, const Source::Has_Source_Location&, std::string_view);
  friend void Add_Error_Line(Inference_Context&, std::string_view);
  friend void Add_Error_Context(Inference_Context&, const Showable::Abstraction&);

  bool Success_Value = true;
  // The failure's first line, empty while none was recorded, and the first
  // few lines of context after it, each cut to a line's width: a failure
  // deep in a large expression keeps what it costs to read, not one line per
  // enclosing node. (Neither is interned: a message is no name.)
  std::string Error_Text;
  std::vector<std::string> Error_Context;
  Type_Maps::Map Expr_Types;
  Types::Reference Inferred_Type_Value = nullptr;
  Type_Env_Reference Type_Env_Value = nullptr;
  Env_Stacks Env_Stack;
  // Copies of the context, and the copies Current_Substitution hands out,
  // share its bindings until one of them changes: a change to a shared body
  // copies it first. Extending it changes only the bindings whose types
  // mention a name it binds, in place while the context alone holds them.
  Substitutions::Instance Subst;
  Substitution_Owner Owner;
  Predicate_Lists Predicates_Value;
  Class_Environment_Reference Classes_Value = nullptr;
  Class_Environment_Reference Reducing_Classes_Value = nullptr;
  const void* Main_Binding_Value = nullptr;
  bool Rejected_Value = false;
};

// A successful context over the environment, with nothing recorded.
Inference_Context Initial_Context(Type_Env_Reference environment);
// Records the object's type. Precondition: none is recorded yet.
void Set_Type(Inference_Context& context, const Typeable::Abstraction& object, Types::Reference type);
void Set_Inferred_Type(Inference_Context& context, Types::Reference type);
// Records a failure: Success becomes False, the message replaces the
// context's, and one error diagnostic without a position is reported.
void Error(Inference_Context& context, std::string_view message);
// As Error, with the diagnostic at the object's source location.
void Error_At(Inference_Context& context, const Source::Has_Source_Location& object, std::string_view message);
// On a successful context exactly Error; on a failed one the text becomes a
// new line of the message and nothing is reported. A message keeps the first
// Error_Context_Lines lines after its first, each cut to Error_Line_Width
// columns (the last of them "…"); later lines are dropped.
void Add_Error_Line(Inference_Context& context, std::string_view text);
// What a lookup of the name that found no scheme reports: the module
// environment's word when its imports make the name ambiguous, else Unbound
// followed by the name.
std::string Unbound_Message(const Inference_Context& context, Names::Name name, std::string_view unbound);
// Add_Error_Line of "in " followed by the object's text, shown only when the
// line is kept.
void Add_Error_Context(Inference_Context& context, const Showable::Abstraction& object);
inline constexpr std::size_t Error_Context_Lines = 5;
inline constexpr std::size_t Error_Line_Width = 100;
// How many predicates Predicates_From and Deferred_Predicates_From have
// handed out so far in the process: what tests of their cost count.
std::int64_t Predicate_Work();
// "Num", "Real", "Integral", "Fractional", "Floating", "RealFrac", "RealFloat".
bool Is_Numeric_Class(std::string_view class_name);

}  // namespace Brontel::Core::Inference
