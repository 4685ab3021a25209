// Applications of a lambda to a name or a constant, reduced before the
// machine code is made.
#pragma once

#include "brontel/foundations/calculus.hpp"

namespace Brontel::Calculus {

// The term with every application (\v. body) a, where a is a reference or a
// constant, replaced by body with a for every free v, except where a lambda
// inside body binds the name a refers to around an occurrence of v (which
// would capture it). A term with no such application comes back as the same
// node.
//
// Why: the match compiler binds each variable of a pattern by applying a
// lambda to the argument's name, and the machine would otherwise take a
// combinator step for every such binding at every call.
Term Reduce_Atom_Applications(Term t);

}  // namespace Brontel::Calculus
