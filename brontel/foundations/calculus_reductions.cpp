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

// What a term holds: a lambda, and the fixed-point combinator (never a bound
// name: no variable spells it).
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
            return Contents{false, Names::To_String(Name_Of(u)) == Fixed_Point_Name};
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

// What an application of a lambda becomes: itself when it stays, or the
// body with the argument put in, which is reduced in its turn when the
// argument is not an atom (a term put in place of a variable may make a new
// application of a lambda there).
struct Reduced {
  Term Result;
  bool Again;
};

Reduced Reduce_Application(Term u, Term l, Term r, Contents_Tables& known) {
  if (Kind_Of(l) == Term_Kind::Term_Lambda) {
    // An atom may stand for the variable wherever it occurs; any other term
    // where it occurs once, even inside a lambda, since the lambda's code
    // keeps a term without its variable as one shared node, worked out
    // once. Not a term that ties a recursion: moved into its use, a loop's
    // knot can end up in a shared partial application that keeps every
    // round of the loop alive. Nor a term holding a lambda into a lambda: a
    // list of constructors would become lambdas nested as deep as the list
    // is long, whose code takes time quadratic in the depth to make. The
    // body is already reduced, and an atom in place of a variable makes no
    // new application of a lambda; a term may.
    const bool atom = Is_Atom(r);
    const auto once = [&] {
      const Contents c = Contents_Of(r, known);
      if (c.Y) return false;
      const Occurrences o = Free_Occurrences(Body(l), Variable(l));
      return o.Count <= 1 && (!o.Under_Lambda || !c.Lambda);
    };
    if (atom || once())
      if (const Term s = Substitute(Body(l), Variable(l), r)) return {s, !atom};
  }
  return {l == Left(u) && r == Right(u) ? u : Apply(l, r), false};
}

}  // namespace

// One bottom-up walk, each shared node once, whose table the reductions of
// substituted bodies share: in such a body only the nodes the substitution
// made are new, and only they are walked. A body to reduce is a frame on the
// same explicit stack, not a call, so the native stack stays flat however
// the reductions nest.
Term Reduce_Cheap_Applications(Term t) {
  Contents_Tables known;
  Walk_Table<Term> done;
  const auto result_of = [&done](Term n) {
    const Term* r = done.Find({n});
    Kelm::Require(r != nullptr, "a reduction's part without its result");
    return *r;
  };
  enum class Step { Begin, Combine, Take_Body };
  struct Frame {
    Term T;
    Step At;
    Term Body;  // Take_Body: the substituted body whose result is T's
  };
  std::vector<Frame> stack{{t, Step::Begin, nullptr}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    if (f.At == Step::Take_Body) {
      stack.pop_back();
      done.Insert({f.T}, result_of(f.Body));
      continue;
    }
    if (f.At == Step::Begin) {
      if (done.Find({f.T}) != nullptr) {
        stack.pop_back();
        continue;
      }
      const Term_Parts parts = Sub_Terms(f.T);
      if (!parts.empty()) {
        stack.back().At = Step::Combine;
        for (const Term p : parts) stack.push_back({p, Step::Begin, nullptr});
        continue;
      }
    }
    const Term u = f.T;
    Term result = u;
    if (Kind_Of(u) == Term_Kind::Term_Lambda) {
      const Term b = result_of(Body(u));
      result = b == Body(u) ? u : Lambda(Variable(u), b);
    } else if (Kind_Of(u) == Term_Kind::Term_Application) {
      const Reduced reduced = Reduce_Application(u, result_of(Left(u)), result_of(Right(u)), known);
      if (reduced.Again && done.Find({reduced.Result}) == nullptr) {
        stack.back() = {u, Step::Take_Body, reduced.Result};
        stack.push_back({reduced.Result, Step::Begin, nullptr});
        continue;
      }
      result = reduced.Again ? result_of(reduced.Result) : reduced.Result;
    }
    stack.pop_back();
    done.Insert({u}, result);
  }
  return result_of(t);
}

}  // namespace Brontel::Calculus
