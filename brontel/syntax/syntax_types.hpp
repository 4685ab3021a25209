// Type nodes and qualified types as the type parser builds them, and their Core types with synonyms expanded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/showable.hpp"
#include "brontel/syntax/syntax.hpp"

namespace Brontel::Syntax::Types {

class Instance;
using Reference = const Instance*;

// Every type node has kind 0, the kind of types; no kind is checked here.
class Instance : public Syntax::Instance, public Showable::Abstraction {
 public:
  explicit Instance(const Source::Source_Location& location) : Syntax::Instance(location) {}

  virtual Core::Kinds::Kind Kind() const { return Type_Kind; }
  // A Core type; synonyms saturated at a node are expanded there.
  virtual Core::Types::Reference To_Core() const = 0;
  // The node at the head of an application spine; the node itself otherwise.
  virtual Reference Head() const = 0;

  std::string Show() const override { return Show_Tree(*this); }
  virtual Show_Level Level() const = 0;
  virtual void Parts(Show_Parts<Instance>& parts) const = 0;

  Core::Kinds::Kind Type_Kind = Core::Kinds::Star;
};

namespace Applications {
class Instance : public Types::Instance {
 public:
  Instance(const Source::Source_Location& location, Reference left, Reference right)
      : Types::Instance(location), Left(left), Right(right) {}
  Core::Types::Reference To_Core() const override;
  Reference Head() const override;
  Show_Level Level() const override;
  void Parts(Show_Parts<Types::Instance>& parts) const override;

  Reference Left;
  Reference Right;
};
}  // namespace Applications

namespace Constructors {
// The name as written: "(->)", "[]", the tuples "(,)", "(,,)", .., or a
// type constructor's name.
class Instance : public Types::Instance {
 public:
  Instance(const Source::Source_Location& location, Names::Name name) : Types::Instance(location), Name(name) {}
  Core::Types::Reference To_Core() const override;
  Reference Head() const override { return this; }
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Types::Instance>& parts) const override;

  Names::Name Name;
};
}  // namespace Constructors

namespace Variables {
class Instance : public Types::Instance {
 public:
  Instance(const Source::Source_Location& location, Names::Name name) : Types::Instance(location), Name(name) {}
  Core::Types::Reference To_Core() const override;
  Reference Head() const override { return this; }
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Types::Instance>& parts) const override;

  Names::Name Name;
};
}  // namespace Variables

// Builders; names are interned. Preconditions: no missing operand, no empty
// name.
Reference Application(const Source::Source_Location& location, Reference left, Reference right);
Reference Constructor(const Source::Source_Location& location, std::string_view name);
Reference Variable(const Source::Source_Location& location, std::string_view name);

}  // namespace Brontel::Syntax::Types

namespace Brontel::Syntax::Qualified_Types {

// A type under its context. The context is in Core form already; the node's
// location is its type's.
class Instance : public Syntax::Instance, public Showable::Abstraction {
 public:
  Instance(Core::Predicates::Predicate_Array predicates, Types::Reference t)
      : Syntax::Instance(t->Location),
        Predicate_Count(static_cast<std::int32_t>(predicates.Length())),
        Predicates(std::move(predicates)),
        T(t) {}
  // «Eq a => a -> Bool», «(Eq a,Show b) => ..»; the type alone without a
  // context.
  std::string Show() const override;

  std::int32_t Predicate_Count;
  Core::Predicates::Predicate_Array Predicates;
  Types::Reference T;
};

using Reference = const Instance*;

// A missing type is a Constraint_Error.
Reference Qualified_Type(const Core::Predicates::Predicate_Array& predicates, Types::Reference t);
// A fresh copy, from 1.
Core::Predicates::Predicate_Array Predicates(const Instance& q);
const Core::Qualified_Types::Instance* To_Core(const Instance& q);

}  // namespace Brontel::Syntax::Qualified_Types
