// Applications of a lambda to a name, a constant or a term used once,
// reduced before the machine code is made.
#pragma once

#include <cstddef>

#include "brontel/foundations/calculus.hpp"

namespace Brontel::Calculus {

// The term with every application (\v. body) a replaced by body with a for
// every free v, where a is a reference or a constant, or a term without Y
// that v occurs free at most once in body (counting every path to a shared
// node); except where a lambda inside body that binds a free name of a holds
// a free v (which would capture it). A term with no such application comes
// back as the same node.
//
// Why: the match compiler binds each variable of a pattern by applying a
// lambda to the argument's name, a constructor is a lambda applied to what
// it holds, and the machine would otherwise take combinator steps for every
// such binding at every call, and keep bigger code.
Term Reduce_Cheap_Applications(Term t);

// The work of one reduction: the nodes its walks visited (a node met by
// several walks counts in each) and the nodes it made.
struct Reduction_Counts {
  std::size_t Visited = 0;
  std::size_t Made = 0;
};
// The same, adding its work to Counts.
Term Reduce_Cheap_Applications(Term t, Reduction_Counts* counts);

}  // namespace Brontel::Calculus
