// The static arguments of a recursive definition: the parameters that
// every recursive call passes on unchanged.
#pragma once

#include <string_view>
#include <vector>

#include "brontel/foundations/calculus.hpp"

namespace Brontel::Calculus {

// An application spine: its head and its arguments, first argument first.
struct Spine {
  Term Head;
  std::vector<Term> Arguments;
};
// The spine of T: T itself with no arguments when T is no application.
Spine Spine_Of(Term t);

// The term with every fixed point Y (\f. \p1 .. pn. body) whose every
// occurrence of f in body is a call that passes some of the parameters on
// unchanged, each in its own place, made one that ties the recursion once
// for them: when they are the leading k, \p1 .. pk. Y (\g. \p(k+1) ..
// pn. body') where body' calls g with the other arguments; otherwise
// \p1 .. pn. Y (\g. \(the others). body') (the others). A term with no
// such fixed point comes back as the same node.
//
// Why: a shared partial application of f (a function defined as another
// applied to some arguments, a method of a class dictionary, a range's
// producer applied to its start) otherwise reduces to a value that holds a
// new partial application of f, which the next round reduces in its turn,
// so the values of every round stay reachable from the first for as long
// as it is live.
Term Abstract_Static_Arguments(Term t);

}  // namespace Brontel::Calculus
