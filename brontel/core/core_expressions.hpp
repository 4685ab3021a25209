// Core expressions: the six expression nodes of the typed intermediate language.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "brontel/core/core_literals.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/node_allocators.hpp"
#include "brontel/foundations/disposable.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/source.hpp"

namespace Brontel::Core::Binding_Groups {
class Instance;
}

namespace Brontel::Core::Expressions {

enum class Expression_Tag : std::uint8_t { ELIT, EVAR, ECON, EAPP, ELAM, ELET };

// Made only by the builders below. Nothing changes after building but the
// qualified type, which inference sets.
class Instance : public Qualified_Types::Has_Qualified_Type,
                 public Disposable::Abstraction,
                 public Source::Has_Source_Location {
 public:
  // «f x y», «f (g x)», «(\x -> x) y», «let {f=x} in f».
  std::string Show() const override;
  Source::Source_Location Location() const override { return Loc; }
  void Dispose() const override {}
  std::int32_t Id() const override { return Expr_Id; }
  // Pre-order: the node, then (application) the left and the right side,
  // (lambda) the body, (let) the alternatives of the group's bindings in the
  // order of its names, then the body. A literal is not visited.
  void Visit(const std::function<void(const Traverseable::Abstraction&)>& procedure) const override;
  // The same walk over the nodes that carry qualified types: expressions and
  // alternatives (patterns are passed over).
  void Visit_Typed(const std::function<void(Core::Typeable::Abstraction&)>& procedure) override;
  bool Has_QT() const override { return QT_Value != nullptr; }
  const Qualified_Types::Instance* QT() const override { return QT_Value; }
  void Set_QT(const Qualified_Types::Instance* qt) override { QT_Value = qt; }
  // The allocator's copy of the node; never null.
  virtual Instance* Allocate() const;

  // Equal common fields (tag, identifier, location, qualified type), then the
  // literal, the name, or both variant fields.
  friend bool operator==(const Instance& a, const Instance& b);

  const Expression_Tag Tag;
  const std::int32_t Expr_Id;
  const Source::Source_Location Loc;
  const Qualified_Types::Instance* QT_Value = nullptr;
  // ELIT only.
  const Literals::Instance Literal_Value;
  // EVAR: the variable; ECON: the constructor; ELAM: the bound variable.
  const Names::Name Var_Id = 0;
  const Names::Name Con_Id = 0;
  const Names::Name LVar = 0;
  // EAPP: function and argument; ELAM: LBody; ELET: Let_Body. Never null for
  // their tags.
  Instance* const Left = nullptr;
  Instance* const Right = nullptr;
  Instance* const LBody = nullptr;
  const Binding_Groups::Instance* const Let_Bindings = nullptr;
  Instance* const Let_Body = nullptr;

 private:
  Instance(Expression_Tag tag, const Source::Source_Location& loc, Literals::Instance literal, Names::Name name,
           Instance* first, Instance* second, const Binding_Groups::Instance* group);
  friend Instance* Literal(const Source::Source_Location&, const Literals::Instance&);
  friend Instance* Variable(const Source::Source_Location&, Names::Name);
  friend Instance* Constructor(const Source::Source_Location&, Names::Name);
  friend Instance* Apply(const Source::Source_Location&, Instance*, Instance*);
  friend Instance* Lambda(const Source::Source_Location&, Names::Name, Instance*);
  friend Instance* Let(const Source::Source_Location&, const Binding_Groups::Instance*, Instance*);
};

using Reference = Instance*;

// Each builder gives the node a fresh identifier and no qualified type. A
// name below 1 or a null sub-expression fails the builder's precondition.
Instance* Literal(const Source::Source_Location& loc, const Literals::Instance& literal);
Instance* Variable(const Source::Source_Location& loc, Names::Name name);
Instance* Constructor(const Source::Source_Location& loc, Names::Name name);
Instance* Apply(const Source::Source_Location& loc, Instance* function, Instance* argument);
Instance* Lambda(const Source::Source_Location& loc, Names::Name variable, Instance* body);
// The group may be null here; showing, walking or translating the node then
// fails its precondition.
Instance* Let(const Source::Source_Location& loc, const Binding_Groups::Instance* bindings, Instance* body);

// Whether the expression mentions the variable: a lambda binding the name
// hides it in its body, as does an alternative whose pattern binds it; the
// bindings of a let do not hide it.
bool Refers_To(const Instance& expression, Names::Name name);

}  // namespace Brontel::Core::Expressions
