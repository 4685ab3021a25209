// Calculus terms onto the machine: compiled and installed in one step that
// frees the machine terms it made.
#pragma once

#include "brontel/foundations/calculus.hpp"
#include "vorn/handles.hpp"

namespace Brontel::Calculus {

// The term compiled to machine code and installed in the machine, its free
// names resolved through RESOLVE. The machine terms the step builds in the
// term pool go once it is installed, so that neither a session nor a test
// has to reset the pool; those made before the step, by a step that this
// one serves through RESOLVE, stay.
Vorn::Object Install(const Vorn::Handles::Handle& h, Term t, const Vorn::Handles::Resolver& resolve);
// The same, the installed code pushed on the machine's stack.
void Push(const Vorn::Handles::Handle& h, Term t, const Vorn::Handles::Resolver& resolve);

}  // namespace Brontel::Calculus
