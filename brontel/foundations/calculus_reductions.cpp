// Reducing applications of lambdas to atoms and to terms used once. Terms are shared graphs, so each
// walk keeps a table of the nodes it has met and uses an explicit stack.
#include "brontel/foundations/calculus_reductions.hpp"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <unordered_map>
#include <vector>

namespace Brontel::Calculus {

namespace {

bool Is_Atom(Term t) {
  const Term_Kind k = Kind_Of(t);
  return k == Term_Kind::Term_Reference || k == Term_Kind::Term_Integer || k == Term_Kind::Term_Float;
}

// How many times V occurs free in T, counting each path through a shared
// node, up to 2.
int Free_Count(Term t, Names::Name v) {
  std::unordered_map<Term, int> done;
  struct Frame {
    Term t;
    bool expanded;
  };
  std::vector<Frame> stack{{t, false}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    const Term u = f.t;
    if (done.count(u) != 0) continue;
    switch (Kind_Of(u)) {
      case Term_Kind::Term_Reference:
        done.emplace(u, Name_Of(u) == v ? 1 : 0);
        break;
      case Term_Kind::Term_Integer:
      case Term_Kind::Term_Float:
        done.emplace(u, 0);
        break;
      case Term_Kind::Term_Lambda:
        if (Variable(u) == v) {
          done.emplace(u, 0);
        } else if (!f.expanded) {
          stack.push_back({u, true});
          stack.push_back({Body(u), false});
        } else {
          done.emplace(u, done.at(Body(u)));
        }
        break;
      case Term_Kind::Term_Application:
        if (!f.expanded) {
          stack.push_back({u, true});
          stack.push_back({Right(u), false});
          stack.push_back({Left(u), false});
        } else {
          done.emplace(u, std::min(2, done.at(Left(u)) + done.at(Right(u))));
        }
        break;
    }
  }
  return done.at(t);
}

// Body with Value for each free V, or none when a lambda binding a free name
// of Value holds a free V. The result of a node depends on the node alone (a
// lambda rebinding V ends the walk below it), so one table serves the walk.
std::optional<Term> Substitute(Term body, Names::Name v, Term value) {
  const Names::Name_Array free = Free_References(value);
  const std::unordered_set<Names::Name> captured(free.Elements().begin(), free.Elements().end());
  std::unordered_map<Term, Term> done;
  struct Frame {
    Term t;
    bool expanded;
  };
  std::vector<Frame> stack{{body, false}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    const Term t = f.t;
    if (done.count(t) != 0) continue;
    switch (Kind_Of(t)) {
      case Term_Kind::Term_Reference:
        done.emplace(t, Name_Of(t) == v ? value : t);
        break;
      case Term_Kind::Term_Integer:
      case Term_Kind::Term_Float:
        done.emplace(t, t);
        break;
      case Term_Kind::Term_Lambda:
        if (Variable(t) == v) {
          done.emplace(t, t);
        } else if (!f.expanded) {
          stack.push_back({t, true});
          stack.push_back({Body(t), false});
        } else {
          const Term b = done.at(Body(t));
          if (b != Body(t) && captured.count(Variable(t)) != 0) return std::nullopt;
          done.emplace(t, b == Body(t) ? t : Lambda(Variable(t), b));
        }
        break;
      case Term_Kind::Term_Application:
        if (!f.expanded) {
          stack.push_back({t, true});
          stack.push_back({Right(t), false});
          stack.push_back({Left(t), false});
        } else {
          const Term l = done.at(Left(t));
          const Term r = done.at(Right(t));
          done.emplace(t, l == Left(t) && r == Right(t) ? t : Apply(l, r));
        }
        break;
    }
  }
  return done.at(body);
}

}  // namespace

Term Reduce_Cheap_Applications(Term t) {
  std::unordered_map<Term, Term> done;
  struct Frame {
    Term t;
    bool expanded;
  };
  std::vector<Frame> stack{{t, false}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    const Term u = f.t;
    if (done.count(u) != 0) continue;
    switch (Kind_Of(u)) {
      case Term_Kind::Term_Reference:
      case Term_Kind::Term_Integer:
      case Term_Kind::Term_Float:
        done.emplace(u, u);
        break;
      case Term_Kind::Term_Lambda:
        if (!f.expanded) {
          stack.push_back({u, true});
          stack.push_back({Body(u), false});
        } else {
          const Term b = done.at(Body(u));
          done.emplace(u, b == Body(u) ? u : Lambda(Variable(u), b));
        }
        break;
      case Term_Kind::Term_Application:
        if (!f.expanded) {
          stack.push_back({u, true});
          stack.push_back({Right(u), false});
          stack.push_back({Left(u), false});
        } else {
          const Term l = done.at(Left(u));
          const Term r = done.at(Right(u));
          Term result = l == Left(u) && r == Right(u) ? u : Apply(l, r);
          if (Kind_Of(l) == Term_Kind::Term_Lambda) {
            // An atom may stand for the variable wherever it occurs; any
            // other term where it occurs once, even inside a lambda, since
            // the lambda's code keeps a term without its variable as one
            // shared node, worked out once. Not a term that ties a
            // recursion: moved into its use, a loop's knot can end up in a
            // shared partial application that keeps every round of the loop
            // alive. The body is already reduced, and an atom in place of a
            // variable makes no new application of a lambda; a term may.
            const bool atom = Is_Atom(r);
            if (atom || (!Occurs_Free(r, "Y") && Free_Count(Body(l), Variable(l)) <= 1))
              if (const std::optional<Term> s = Substitute(Body(l), Variable(l), r))
                result = atom ? *s : Reduce_Cheap_Applications(*s);
          }
          done.emplace(u, result);
        }
        break;
    }
  }
  return done.at(t);
}

}  // namespace Brontel::Calculus
