// Syntax binding groups as the syntax nodes see them: equations are added, then the group becomes a Core binding group.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/showable.hpp"
#include "brontel/syntax/syntax.hpp"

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

// A group's equations are kept per name in the order added; the lowering of
// equations (guards, nested patterns, the match compiler) implements it.
// Groups are syntax nodes, allocated through the syntax allocator.
class Instance : public Syntax::Instance, public Showable::Abstraction {
 public:
  using Syntax::Instance::Instance;
  // One equation NAME PATTERNS = EXPRESSION; the location is not kept. A
  // non-empty fall-through text names the variable that the right-hand side
  // uses when all its guards fail.
  virtual void Add_Equation(const Source::Source_Location& location, std::string_view name,
                            const Pattern_Array& patterns, const Expressions::Instance* expression,
                            std::string_view fallthrough) = 0;
  virtual bool Has_Binding(std::string_view name) const = 0;
  virtual void Add_Type_Binding(const Source::Source_Location& location, std::string_view name,
                                const Qualified_Types::Instance* type) = 0;
  // A new Core binding group; the group itself is not changed.
  virtual const Core::Binding_Groups::Instance* To_Core() const = 0;
};

using Reference = Instance*;

// The maker of new groups. The lowering of equations installs its own; until
// one is installed, New_Bindings fails with a Program_Error.
using Maker = Instance* (*)(Context context, const Core::Predicates::Predicate_Array& predicates, bool monomorphic);
void Set_Maker(Maker maker);

// A new, empty group.
Instance* New_Bindings(Context context, const Core::Predicates::Predicate_Array& predicates, bool monomorphic);
// The group of a local function that a desugaring makes: an ordinary
// group, no context predicates, not monomorphic.
Instance* New_Local_Bindings();

}  // namespace Brontel::Syntax::Bindings
