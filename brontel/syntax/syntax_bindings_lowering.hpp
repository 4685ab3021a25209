// The syntax binding group itself: its equation records, grouped by name, its type declarations, and the lowering driver that makes one Core binding per name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/core_alts.hpp"
#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_expressions.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/syntax/syntax_bindings.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Bindings {

// One equation. Copies share the patterns and the expression.
struct Binding_Record {
  std::int32_t Pat_Count = 0;  // 0 for a variable binding
  Pattern_Array Pats;          // 1 .. Pat_Count
  const Expressions::Instance* Expr = nullptr;
  // The variable the right-hand side uses when all its guards fail; empty
  // when it has no guards.
  std::string Fallthrough;
};
using Binding_Record_Lists = std::vector<Binding_Record>;

// The consecutive equations of one name.
struct Name_Binding {
  Names::Name Name = 0;
  Binding_Record_Lists Equations;
};
using Name_Binding_Lists = std::vector<Name_Binding>;

struct Type_Binding {
  Names::Name Name = 0;
  const Qualified_Types::Instance* Type_Expr = nullptr;
};
using Type_Binding_Lists = std::vector<Type_Binding>;

using Predicate_Lists = std::vector<Core::Predicates::Instance>;

// The group itself. Equations of one name share a Name_Binding only while
// they follow each other; a name that comes back makes a second one, which
// the lowering refuses.
class Group final : public Instance {
 public:
  Group(Context context, const Core::Predicates::Predicate_Array& predicates, bool monomorphic);

  void Add_Equation(const Source::Source_Location& location, std::string_view name, const Pattern_Array& patterns,
                    const Expressions::Instance* expression, std::string_view fallthrough) override;
  void Add_Equation(const Source::Source_Location& location, const Function_Head& head,
                    const Expressions::Instance* expression, std::string_view fallthrough) override;
  // Interns the text.
  bool Has_Binding(std::string_view name) const override;
  // In a class group the type gets the group's predicates in front of its own.
  void Add_Type_Binding(const Source::Source_Location& location, std::string_view name,
                        const Qualified_Types::Instance* type) override;
  const Core::Binding_Groups::Instance* To_Core() const override;
  // "f p = e" per equation and "f :: t" per type declaration, "; " between.
  std::string Show() const override;

  Context Group_Context;
  Predicate_Lists Predicates;
  Name_Binding_Lists Bindings;
  Type_Binding_Lists Types;
  bool Monomorphic;
};

// Group::To_Core in steps, so that the lowering of expressions can lower the
// right-hand sides of groups nested in one another (a chain of guards is one
// group per guard, each inside an equation of the one before) on its own
// explicit stack. Next names the next right-hand side whose Core the group
// needs, and Give takes that Core; they come in the order, and with the
// fresh names and errors, of the lowering in one call.
class Group_Lowering {
 public:
  explicit Group_Lowering(const Group& group);
  ~Group_Lowering();
  Group_Lowering(const Group_Lowering&) = delete;
  Group_Lowering& operator=(const Group_Lowering&) = delete;
  // The next right-hand side to lower, or null once Result is ready.
  const Expressions::Instance* Next();
  void Give(Core::Expressions::Instance* core);
  const Core::Binding_Groups::Instance* Result() const { return result_; }
  // Whether an exception met now is one of lowering the current binding,
  // which Rethrow turns into the error that naming it makes.
  bool In_Binding() const { return in_binding_; }
  [[noreturn]] void Rethrow() const;

 private:
  void Begin_Binding();
  void End_Binding();
  void Finish();

  const Group& group_;
  std::size_t binding_ = 0;  // the binding being lowered
  bool in_binding_ = false;
  std::string problem_;
  Binding_Record_Lists rows_;  // the current binding's equations, lowered
  std::size_t row_ = 0;        // the row whose Core Give takes
  std::size_t row_count_ = 0;  // rows whose Core the group needs; the rest lowered by Transform
  std::vector<Core::Alts::Instance*> alts_;
  struct Maps;
  std::unique_ptr<Maps> maps_;
  const Core::Binding_Groups::Instance* result_ = nullptr;
};

// A new empty group, made through the syntax allocator.
Group* New_Group(Context context, const Core::Predicates::Predicate_Array& predicates, bool monomorphic);

}  // namespace Brontel::Syntax::Bindings
