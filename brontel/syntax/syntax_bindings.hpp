// Syntax binding groups: the equations and type declarations of a let, a where, a module's top level, a class or an instance, and their lowering to a Core binding group.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/showable.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/syntax/syntax.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Expressions {
class Instance;
}
namespace Brontel::Syntax::Patterns {
class Instance;
}
namespace Brontel::Syntax::Qualified_Types {
class Instance;
}

namespace Brontel::Syntax::Bindings {

// What a group belongs to; a data declaration's group is lowered like an
// ordinary one.
enum class Context : std::uint8_t { Binding_Context, Class_Context, Instance_Context, Data_Context };

// Argument patterns, indexed from 1.
using Pattern_Array = Bounded_Array<const Patterns::Instance*>;

// The failure of lowering the equations of one name: "problem in binding
// for " and the name. Whatever caused it is dropped.
KELM_DECLARE_EXCEPTION(Binding_Error, Kelm::Exception, "BRONTEL.SYNTAX.BINDINGS.BINDING_ERROR");

// The left-hand side of a function equation as the parser reads it.
struct Function_Head {
  Function_Head(std::string_view name, const Pattern_Array& patterns)
      : Name_Length(static_cast<std::int32_t>(name.size())),
        Pat_Count(static_cast<std::int32_t>(patterns.Length())),
        Name(name),
        Patterns(patterns.Elements()) {}
  std::int32_t Name_Length;
  std::int32_t Pat_Count;
  std::string Name;
  Pattern_Array Patterns;
};
// Fresh copies of the head's name and patterns.
std::string Head_Name(const Function_Head& head);
Pattern_Array Head_Patterns(const Function_Head& head);

// A group records the equations of each name in the order added (equations
// of one name must follow each other) and the type declarations in the
// order added. Groups are syntax nodes, made through the syntax allocator by
// New_Bindings; the patterns, expressions and types they hold are shared.
class Instance : public Syntax::Instance, public Showable::Abstraction {
 public:
  using Syntax::Instance::Instance;
  // One equation NAME PATTERNS = EXPRESSION; the location is not kept. A
  // non-empty fall-through text names the variable that the right-hand side
  // uses when all its guards fail.
  virtual void Add_Equation(const Source::Source_Location& location, std::string_view name,
                            const Pattern_Array& patterns, const Expressions::Instance* expression,
                            std::string_view fallthrough) = 0;
  // The same with the name and patterns of the head.
  virtual void Add_Equation(const Source::Source_Location& location, const Function_Head& head,
                            const Expressions::Instance* expression, std::string_view fallthrough) = 0;
  // Whether the group has an equation or a type declaration of the name.
  // The text is interned.
  virtual bool Has_Binding(std::string_view name) const = 0;
  // NAME :: TYPE. In a class group the type is put under the group's
  // predicates, in front of its own.
  virtual void Add_Type_Binding(const Source::Source_Location& location, std::string_view name,
                                const Qualified_Types::Instance* type) = 0;
  // A new Core binding group; the group itself is not changed. A name with a
  // type declaration becomes an explicitly typed binding, every other name
  // an implicitly typed one, split into dependency components.
  // Failures, all exceptions:
  // - Binding_Error "problem in binding for " & name: anything that goes
  //   wrong while the equations of one name are lowered; a fault of the
  //   program's own follows after ": ": equations of one name that do not
  //   follow each other, that take different numbers of patterns, a
  //   variable defined by more than one equation, a variable bound twice by
  //   the patterns of one equation. A local group's failure passes as it is;
  // - Constraint_Error "<location>: no value for type binding": a type
  //   declaration without equations (or a second one of a name) outside a
  //   class group;
  // - Constraint_Error: a second type declaration of a name in a class group.
  virtual const Core::Binding_Groups::Instance* To_Core() const = 0;
};

using Reference = Instance*;

// A new, empty group. The guards lowering and the match compiler make their
// local groups monomorphic, the derived instances their method groups in
// Instance_Context.
Instance* New_Bindings(Context context, const Core::Predicates::Predicate_Array& predicates, bool monomorphic);
// The group of a local function that a desugaring makes: an ordinary
// group, no context predicates, not monomorphic.
Instance* New_Local_Bindings();

// The names the parser's side gives these operations.
inline void Add_Head_Equation(Instance& group, const Source::Source_Location& location, const Function_Head& head,
                              const Expressions::Instance* expression, std::string_view fallthrough) {
  group.Add_Equation(location, head, expression, fallthrough);
}
inline void Add_Signature(Instance& group, const Source::Source_Location& location, std::string_view name,
                          const Qualified_Types::Instance* type) {
  group.Add_Type_Binding(location, name, type);
}

// A declared type quantified over every type variable it mentions, in the
// order its Tyvars lists them.
const Core::Schemes::Instance* Type_Binding_Scheme(const Core::Qualified_Types::Instance* t);

}  // namespace Brontel::Syntax::Bindings
