// Reducing applications of lambdas to atoms and to terms used once, each
// pass one bottom-up walk of the shared term.
#include "brontel/foundations/calculus_reductions.hpp"

#include <algorithm>
#include <unordered_set>

#include "brontel/foundations/calculus_walks.hpp"

namespace Brontel::Calculus {

namespace {

bool Is_Atom(Term t) {
  const Term_Kind k = Kind_Of(t);
  return k == Term_Kind::Term_Reference || k == Term_Kind::Term_Integer || k == Term_Kind::Term_Float;
}

// The parts of T below which V may occur free: none under a lambda that
// rebinds V.
std::vector<Term> Parts_Binding(Term t, Names::Name v) {
  if (Kind_Of(t) == Term_Kind::Term_Lambda && Variable(t) == v) return {};
  return Sub_Terms(t);
}

// How many times V occurs free in T, counting each path through a shared
// node, up to 2.
int Free_Count(Term t, Names::Name v) {
  return Walk_Bottom_Up<int>(
      t, [v](Term u) { return Parts_Binding(u, v); },
      [v](Term u, const auto& count) {
        switch (Kind_Of(u)) {
          case Term_Kind::Term_Reference:
            return Name_Of(u) == v ? 1 : 0;
          case Term_Kind::Term_Application:
            return std::min(2, count(Left(u)) + count(Right(u)));
          case Term_Kind::Term_Lambda:
            return Variable(u) == v ? 0 : count(Body(u));
          default:
            return 0;
        }
      });
}

// Body with Value for each free V, or null when a lambda binding a free name
// of Value holds a free V. The result of a node depends on the node alone (a
// lambda rebinding V ends the walk below it), so one table serves the walk.
Term Substitute(Term body, Names::Name v, Term value) {
  const Names::Name_Array free = Free_References(value);
  const std::unordered_set<Names::Name> captured(free.Elements().begin(), free.Elements().end());
  bool capture = false;
  const Term result = Walk_Bottom_Up<Term>(
      body, [v](Term u) { return Parts_Binding(u, v); },
      [&](Term u, const auto& rebuilt) {
        switch (Kind_Of(u)) {
          case Term_Kind::Term_Reference:
            return Name_Of(u) == v ? value : u;
          case Term_Kind::Term_Application: {
            const Term l = rebuilt(Left(u)), r = rebuilt(Right(u));
            return l == Left(u) && r == Right(u) ? u : Apply(l, r);
          }
          case Term_Kind::Term_Lambda: {
            if (Variable(u) == v) return u;
            const Term b = rebuilt(Body(u));
            if (b == Body(u)) return u;
            if (captured.count(Variable(u)) != 0) capture = true;
            return Lambda(Variable(u), b);
          }
          default:
            return u;
        }
      });
  return capture ? nullptr : result;
}

}  // namespace

Term Reduce_Cheap_Applications(Term t) {
  return Walk_Bottom_Up<Term>(t, Sub_Terms, [](Term u, const auto& rebuilt) {
    switch (Kind_Of(u)) {
      case Term_Kind::Term_Lambda: {
        const Term b = rebuilt(Body(u));
        return b == Body(u) ? u : Lambda(Variable(u), b);
      }
      case Term_Kind::Term_Application: {
        const Term l = rebuilt(Left(u)), r = rebuilt(Right(u));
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
            if (const Term s = Substitute(Body(l), Variable(l), r)) return atom ? s : Reduce_Cheap_Applications(s);
        }
        return l == Left(u) && r == Right(u) ? u : Apply(l, r);
      }
      default:
        return u;
    }
  });
}

}  // namespace Brontel::Calculus
