// A bottom-up walk of a calculus term, shared by the passes that rewrite
// terms before the machine code is made.
#pragma once

#include <cstddef>
#include <vector>

#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/node_tables.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Calculus {

// The results of a walk's nodes met so far, by node.
template <typename Result>
using Walk_Table = Node_Tables::Table<Node_Tables::One_Node, Result>;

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
Result Walk_Bottom_Up(Term root, const Parts& parts, const Combine& combine, Walk_Table<Result>& done) {
  // A part's result is read before the node's own is stored, so the
  // reference stays good while Combine uses it.
  const auto result_of = [&done](Term t) -> const Result& {
    const Result* r = done.Find({t});
    Kelm::Require(r != nullptr, "a walk's part without its result");
    return *r;
  };
  struct Frame {
    Term T;
    bool Expanded;
  };
  std::vector<Frame> stack{{root, false}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    if (done.Find({f.T}) != nullptr) continue;
    if (!f.Expanded) {
      const auto below = parts(f.T);
      if (!below.empty()) {
        stack.push_back({f.T, true});
        for (const Term p : below) stack.push_back({p, false});
        continue;
      }
    }
    const Result r = combine(f.T, result_of);
    done.Insert({f.T}, r);
  }
  return *done.Find({root});
}

template <typename Result, typename Parts, typename Combine>
Result Walk_Bottom_Up(Term root, const Parts& parts, const Combine& combine) {
  Walk_Table<Result> done;
  return Walk_Bottom_Up(root, parts, combine, done);
}

// At most two sub-terms, held in place: a walk asks every node for them.
struct Term_Parts {
  Term Items[2] = {nullptr, nullptr};
  std::size_t Count = 0;
  bool empty() const { return Count == 0; }
  const Term* begin() const { return Items; }
  const Term* end() const { return Items + Count; }
};

// The parts of an application (its two sides) and of a lambda (its body).
inline Term_Parts Sub_Terms(Term t) {
  switch (Kind_Of(t)) {
    case Term_Kind::Term_Application:
      return Term_Parts{{Left(t), Right(t)}, 2};
    case Term_Kind::Term_Lambda:
      return Term_Parts{{Body(t), nullptr}, 1};
    default:
      return Term_Parts{};
  }
}

}  // namespace Brontel::Calculus
