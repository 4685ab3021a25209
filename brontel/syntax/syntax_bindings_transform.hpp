// The equation match compiler: the equations of one name, column by column, as Core alternatives over local functions.
#pragma once

#include "brontel/core/core_alts.hpp"
#include "brontel/syntax/syntax_bindings_lowering.hpp"

namespace Brontel::Syntax::Bindings::Transform {

// The alternatives of one name's equations (not empty, lowered by the
// guards lowering first). Without patterns only the first equation counts;
// with one, each equation is one alternative in order; with more, the first
// column's constructor rows, then its literal rows, then one alternative for
// all its variable rows, each over a local function of the remaining
// columns. Where the variable rows name the first argument differently, it
// is bound to one fresh variable that no later pattern can shadow.
// Failures: a Constraint_Error "unknown pattern type" for a first-column
// pattern that is no variable, constructor or literal; an Assertion_Error
// for a constructor argument that is not a variable; a Constraint_Error for
// a row shorter than the column being compiled. The local functions' failed
// matches report the name REPORTED (the equations' own name; 0 for none).
Core::Alts::Alt_Array Transform_Equations(const Binding_Record_Lists& equations, Names::Name reported = 0);

}  // namespace Brontel::Syntax::Bindings::Transform
