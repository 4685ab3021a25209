// The static arguments of a recursive definition: the leading parameters
// that every recursive call passes on unchanged.
#pragma once

#include <string_view>

#include "brontel/foundations/calculus.hpp"

namespace Brontel::Calculus {

// The term with every fixed point Y (\f. \p1 .. pn. body) whose every
// occurrence of f in body is a call f p1 .. pk e(k+1) .. em, k >= 1, made
// the equivalent \p1 .. pk. Y (\g. \p(k+1) .. pn. body') where body'
// calls g e(k+1) .. em: the recursion is tied once for the static
// arguments. A term with no such fixed point comes back as the same node.
//
// Why: a shared partial application f p1 .. pk (a function defined as
// another applied to some arguments, or a method of a class dictionary)
// otherwise reduces to a value that holds a new f p1 .. pk, which the next
// round reduces in its turn, so the values of every round stay reachable
// from the first for as long as it is live.
Term Abstract_Static_Arguments(Term t);

}  // namespace Brontel::Calculus
