// Core alternatives: one arm of a binding, at most one flat pattern and a body.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "brontel/core/core_expressions.hpp"
#include "brontel/core/core_patterns.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/node_allocators.hpp"

namespace Brontel::Core::Alts {

// Made only by New_Alt and New_Body_Alt; only the qualified type changes later.
class Instance : public Qualified_Types::Has_Qualified_Type, public Source::Has_Source_Location {
 public:
  // Where the pattern is written; the body's place when none was given.
  Source::Source_Location Location() const override;
  // The pattern's text, " -> " and the body's; or the body's alone.
  std::string Show() const override;
  virtual bool Has_Pat() const { return Pat_Value != nullptr; }
  // Precondition: Has_Pat.
  virtual const Patterns::Instance* Pat() const;
  virtual Expressions::Instance* Expr() const { return Expr_Value; }
  // False when the pattern binds the name, else whether the body refers to it.
  virtual bool Refers_To(Names::Name name) const;
  // The alternative, its pattern, then the nodes of its body.
  void Visit(const std::function<void(const Traverseable::Abstraction&)>& procedure) const override;
  // The alternative, then the typed nodes of its body (never the pattern).
  void Visit_Typed(const std::function<void(Core::Typeable::Abstraction&)>& procedure) override;
  std::int32_t Id() const override { return Alt_Id; }
  bool Has_QT() const override { return QT_Value != nullptr; }
  const Qualified_Types::Instance* QT() const override { return QT_Value; }
  void Set_QT(const Qualified_Types::Instance* qt) override { QT_Value = qt; }

  friend bool operator==(const Instance& a, const Instance& b) {
    return a.Alt_Id == b.Alt_Id && a.Pat_Value == b.Pat_Value && a.Expr_Value == b.Expr_Value &&
           a.QT_Value == b.QT_Value;
  }

  const std::int32_t Alt_Id;
  const Patterns::Instance* const Pat_Value;
  Expressions::Instance* const Expr_Value;
  const Qualified_Types::Instance* QT_Value = nullptr;
  std::optional<Source::Source_Location> Pat_Location;

 private:
  Instance(const Patterns::Instance* pat, Expressions::Instance* expr);
  friend Instance* New_Alt(const Patterns::Instance*, Expressions::Instance*);
  friend Instance* New_Alt(const Patterns::Instance*, Expressions::Instance*, const Source::Source_Location&);
  friend Instance* New_Body_Alt(Expressions::Instance*);
};

using Reference = Instance*;
// Arrays of alternatives, indexed from 1.
using Alt_Array = Bounded_Array<Instance*>;

// Preconditions: neither is null.
Instance* New_Alt(const Patterns::Instance* pattern, Expressions::Instance* body);
// As New_Alt, with the place the pattern is written, where its errors are.
Instance* New_Alt(const Patterns::Instance* pattern, Expressions::Instance* body,
                  const Source::Source_Location& pattern_location);
// Precondition: the body is not null.
Instance* New_Body_Alt(Expressions::Instance* body);

}  // namespace Brontel::Core::Alts
