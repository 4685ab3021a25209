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
Term_Parts Parts_Binding(Term t, Names::Name v) {
  if (Kind_Of(t) == Term_Kind::Term_Lambda && Variable(t) == v) return Term_Parts{};
  return Sub_Terms(t);
}

// How V occurs free in a term: how many times, counting each path through a
// shared node, up to 2; and whether some occurrence is inside a lambda of
// the term.
struct Occurrences {
  int Count = 0;
  bool Under_Lambda = false;
};

Occurrences Free_Occurrences(Term t, Names::Name v) {
  return Walk_Bottom_Up<Occurrences>(
      t, [v](Term u) { return Parts_Binding(u, v); },
      [v](Term u, const auto& below) {
        switch (Kind_Of(u)) {
          case Term_Kind::Term_Reference:
            return Occurrences{Name_Of(u) == v ? 1 : 0, false};
          case Term_Kind::Term_Application: {
            const Occurrences& l = below(Left(u));
            const Occurrences& r = below(Right(u));
            return Occurrences{std::min(2, l.Count + r.Count), l.Under_Lambda || r.Under_Lambda};
          }
          case Term_Kind::Term_Lambda: {
            if (Variable(u) == v) return Occurrences{};
            const Occurrences& b = below(Body(u));
            return Occurrences{b.Count, b.Count > 0};
          }
          default:
            return Occurrences{};
        }
      });
}

// What a term holds: a lambda, and the fixed-point combinator Y (never a
// bound name: variables do not begin with a capital).
struct Contents {
  bool Lambda = false;
  bool Y = false;
};

using Contents_Tables = Walk_Table<Contents>;

Contents Contents_Of(Term t, Contents_Tables& known) {
  return Walk_Bottom_Up<Contents>(
      t, Sub_Terms,
      [](Term u, const auto& below) {
        switch (Kind_Of(u)) {
          case Term_Kind::Term_Lambda:
            return Contents{true, below(Body(u)).Y};
          case Term_Kind::Term_Application: {
            const Contents& l = below(Left(u));
            const Contents& r = below(Right(u));
            return Contents{l.Lambda || r.Lambda, l.Y || r.Y};
          }
          case Term_Kind::Term_Reference:
            return Contents{false, Names::To_String(Name_Of(u)) == "Y"};
          default:
            return Contents{};
        }
      },
      known);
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
  // Shared by the questions about arguments, which are often parts of one
  // another (the rest of a list literal).
  Contents_Tables known;
  return Walk_Bottom_Up<Term>(t, Sub_Terms, [&known](Term u, const auto& rebuilt) {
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
          // alive. Nor a term holding a lambda into a lambda: a list of
          // constructors would become lambdas nested as deep as the list is
          // long, whose code takes time quadratic in the depth to make. The
          // body is already reduced, and an atom in place of a variable
          // makes no new application of a lambda; a term may.
          const bool atom = Is_Atom(r);
          const auto once = [&] {
            const Contents c = Contents_Of(r, known);
            if (c.Y) return false;
            const Occurrences o = Free_Occurrences(Body(l), Variable(l));
            return o.Count <= 1 && (!o.Under_Lambda || !c.Lambda);
          };
          if (atom || once())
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
