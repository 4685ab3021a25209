// A bottom-up walk of a calculus term, shared by the passes that rewrite
// terms before the machine code is made.
#pragma once

#include <unordered_map>
#include <vector>

#include "brontel/foundations/calculus.hpp"

namespace Brontel::Calculus {

// The result for Root of a walk that visits each node once, its parts before
// itself: Parts(t) names the sub-terms t's result is made from (none for a
// node whose result needs no other), and Combine(t, result_of) makes t's
// result, result_of giving the result of each of its parts. Terms are shared
// graphs, so a node met again is not walked again; the stack is explicit, so
// a term a million deep costs heap, not native stack.
//
// Done holds the results of nodes met before, so that walks of terms that
// share nodes can share the work: the table must come from walks with the
// same Parts and Combine.
template <typename Result, typename Parts, typename Combine>
Result Walk_Bottom_Up(Term root, const Parts& parts, const Combine& combine, std::unordered_map<Term, Result>& done) {
  const auto result_of = [&done](Term t) -> const Result& { return done.at(t); };
  struct Frame {
    Term T;
    bool Expanded;
  };
  std::vector<Frame> stack{{root, false}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    if (done.count(f.T) != 0) continue;
    if (!f.Expanded) {
      const std::vector<Term> below = parts(f.T);
      if (!below.empty()) {
        stack.push_back({f.T, true});
        for (const Term p : below) stack.push_back({p, false});
        continue;
      }
    }
    done.emplace(f.T, combine(f.T, result_of));
  }
  return done.at(root);
}

template <typename Result, typename Parts, typename Combine>
Result Walk_Bottom_Up(Term root, const Parts& parts, const Combine& combine) {
  std::unordered_map<Term, Result> done;
  return Walk_Bottom_Up(root, parts, combine, done);
}

// The parts of an application (its two sides) and of a lambda (its body).
inline std::vector<Term> Sub_Terms(Term t) {
  switch (Kind_Of(t)) {
    case Term_Kind::Term_Application:
      return {Left(t), Right(t)};
    case Term_Kind::Term_Lambda:
      return {Body(t)};
    default:
      return {};
  }
}

}  // namespace Brontel::Calculus
