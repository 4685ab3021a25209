// Reducing applications of lambdas to atoms and to terms used once, each
// pass one bottom-up walk of the shared term.
#include "brontel/foundations/calculus_reductions.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/foundations/calculus_walks.hpp"

namespace Brontel::Calculus {

namespace {

bool Is_Atom(Term t) {
  const Term_Kind k = Kind_Of(t);
  return k == Term_Kind::Term_Reference || k == Term_Kind::Term_Integer || k == Term_Kind::Term_Float;
}

// What a term holds: a lambda, and the fixed-point combinator (never a bound
// name: no variable spells it).
struct Contents {
  bool Lambda = false;
  bool Y = false;
};

// The free names of terms while there are few of them, each set kept once
// and known by its index, so that a node's set costs four bytes; Many when
// there are more, and then a question about one name must look below. Known
// for each term put in place of a variable and every node below it (nodes
// are immutable, so once per pass): such a term becomes part of the bodies
// searched next, and a search for a variable there looks only into the parts
// that may hold it. Other nodes are searched through, which costs no more
// than knowing their names would.
class Name_Sets {
 public:
  using Set = std::uint32_t;
  static constexpr Set Empty = 0;
  static constexpr Set Many = UINT32_MAX;

  Name_Sets() { Intern({}); }

  Set Single(Names::Name n) {
    const auto [at, fresh] = Singles.try_emplace(n, Empty);
    if (fresh) at->second = Intern({n});
    return at->second;
  }

  Set Union(Set a, Set b) {
    if (a == b || b == Empty) return a;
    if (a == Empty) return b;
    if (a == Many || b == Many) return Many;
    const auto [at, fresh] = Unions.try_emplace(Pair(std::min(a, b), std::max(a, b)), Empty);
    if (fresh) {
      std::vector<Names::Name> merged;
      std::set_union(Sets[a].begin(), Sets[a].end(), Sets[b].begin(), Sets[b].end(), std::back_inserter(merged));
      at->second = merged.size() > Few ? Many : Intern(std::move(merged));
    }
    return at->second;
  }

  Set Without(Set a, Names::Name n) {
    if (!Holds(a, n) || a == Many) return a;
    const auto [at, fresh] = Withouts.try_emplace(Pair(a, static_cast<std::uint32_t>(n)), Empty);
    if (fresh) {
      std::vector<Names::Name> rest;
      std::remove_copy(Sets[a].begin(), Sets[a].end(), std::back_inserter(rest), n);
      at->second = Intern(std::move(rest));
    }
    return at->second;
  }

  // Whether N may be in the set: always, when it is Many.
  bool Holds(Set a, Names::Name n) const {
    return a == Many || std::binary_search(Sets[a].begin(), Sets[a].end(), n);
  }

 private:
  static constexpr std::size_t Few = 16;
  static std::uint64_t Pair(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }
  struct Hash {
    std::size_t operator()(const std::vector<Names::Name>& names) const {
      std::uint64_t h = 1469598103934665603ULL;
      for (const Names::Name n : names) h = (h ^ static_cast<std::uint32_t>(n)) * 1099511628211ULL;
      return static_cast<std::size_t>(h);
    }
  };
  Set Intern(std::vector<Names::Name> names) {
    const auto [at, fresh] = Index.try_emplace(names, static_cast<Set>(Sets.size()));
    if (fresh) Sets.push_back(std::move(names));
    return at->second;
  }
  std::vector<std::vector<Names::Name>> Sets;
  std::unordered_map<std::vector<Names::Name>, Set, Hash> Index;
  std::unordered_map<Names::Name, Set> Singles;
  std::unordered_map<std::uint64_t, Set> Unions, Withouts;
};

// What one pass keeps between its walks: each table's results depend on the
// node alone, so every walk of the pass shares them.
struct Pass {
  Name_Sets Sets;
  Walk_Table<Name_Sets::Set> Names_Known;
  Walk_Table<Contents> Contents_Known;
  Reduction_Counts* Counts = nullptr;
  void Visit() {
    if (Counts != nullptr) ++Counts->Visited;
  }
  Term Made(Term t) {
    if (Counts != nullptr) ++Counts->Made;
    return t;
  }
};

Name_Sets::Set Free_Names_Of(Term t, Pass& pass) {
  if (const Name_Sets::Set* known = pass.Names_Known.Find({t})) return *known;
  return Walk_Bottom_Up<Name_Sets::Set>(
      t, Sub_Terms,
      [&pass](Term u, const auto& below) {
        pass.Visit();
        switch (Kind_Of(u)) {
          case Term_Kind::Term_Reference:
            return pass.Sets.Single(Name_Of(u));
          case Term_Kind::Term_Application:
            return pass.Sets.Union(below(Left(u)), below(Right(u)));
          case Term_Kind::Term_Lambda:
            return pass.Sets.Without(below(Body(u)), Variable(u));
          default:
            return Name_Sets::Empty;
        }
      },
      pass.Names_Known);
}

// Whether V may occur free in T: yes unless T's free names are known and
// lack it.
bool May_Hold(Term t, Names::Name v, Pass& pass) {
  const Name_Sets::Set* n = pass.Names_Known.Find({t});
  return n == nullptr || pass.Sets.Holds(*n, v);
}

// The parts of T in which V may occur free: none under a lambda that rebinds
// V, none whose free names are known to lack V.
Term_Parts Parts_Holding(Term t, Names::Name v, Pass& pass) {
  if (Kind_Of(t) == Term_Kind::Term_Lambda && Variable(t) == v) return Term_Parts{};
  Term_Parts result;
  for (const Term p : Sub_Terms(t))
    if (May_Hold(p, v, pass)) result.Items[result.Count++] = p;
  return result;
}

// How V occurs free in a term: how many times, counting each path through a
// shared node, up to 2; and whether some occurrence is inside a lambda of
// the term.
struct Occurrences {
  int Count = 0;
  bool Under_Lambda = false;
};

Occurrences Free_Occurrences(Term t, Names::Name v, Pass& pass) {
  if (!May_Hold(t, v, pass)) return Occurrences{};
  return Walk_Bottom_Up<Occurrences>(
      t, [v, &pass](Term u) { return Parts_Holding(u, v, pass); },
      [v, &pass](Term u, const auto& below) {
        pass.Visit();
        // A part that does not hold V was not walked.
        const auto of = [&](Term p) { return May_Hold(p, v, pass) ? below(p) : Occurrences{}; };
        switch (Kind_Of(u)) {
          case Term_Kind::Term_Reference:
            return Occurrences{Name_Of(u) == v ? 1 : 0, false};
          case Term_Kind::Term_Application: {
            const Occurrences l = of(Left(u));
            const Occurrences r = of(Right(u));
            return Occurrences{std::min(2, l.Count + r.Count), l.Under_Lambda || r.Under_Lambda};
          }
          case Term_Kind::Term_Lambda: {
            if (Variable(u) == v) return Occurrences{};
            const Occurrences b = of(Body(u));
            return Occurrences{b.Count, b.Count > 0};
          }
          default:
            return Occurrences{};
        }
      });
}

Contents Contents_Of(Term t, Pass& pass) {
  return Walk_Bottom_Up<Contents>(
      t, Sub_Terms,
      [&pass](Term u, const auto& below) {
        pass.Visit();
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
      pass.Contents_Known);
}

// Body with Value for each free V, or null when a lambda binding a free name
// of Value holds a free V. The result of a node depends on the node alone (a
// lambda rebinding V ends the walk below it), so one table serves the walk;
// a part without a free V is itself in the result, and is not walked.
Term Substitute(Term body, Names::Name v, Term value, Pass& pass) {
  // Whether a name is free in Value: when it has many, the whole set is
  // collected the first time a lambda on the way to V asks. Asked first, so
  // that the table the walk reads stays as it is while it walks.
  const Name_Sets::Set few = Free_Names_Of(value, pass);
  if (!May_Hold(body, v, pass)) return body;
  std::unordered_set<Names::Name> many;
  bool many_collected = false;
  const auto free_in_value = [&](Names::Name n) {
    if (few != Name_Sets::Many) return pass.Sets.Holds(few, n);
    if (!many_collected) {
      const Names::Name_Array free = Free_References(value);
      many.insert(free.Elements().begin(), free.Elements().end());
      many_collected = true;
    }
    return many.count(n) != 0;
  };
  bool capture = false;
  const Term result = Walk_Bottom_Up<Term>(
      body, [v, &pass](Term u) { return Parts_Holding(u, v, pass); },
      [&](Term u, const auto& walked) {
        pass.Visit();
        const auto rebuilt = [&](Term p) { return May_Hold(p, v, pass) ? walked(p) : p; };
        switch (Kind_Of(u)) {
          case Term_Kind::Term_Reference:
            return Name_Of(u) == v ? value : u;
          case Term_Kind::Term_Application: {
            const Term l = rebuilt(Left(u)), r = rebuilt(Right(u));
            return l == Left(u) && r == Right(u) ? u : pass.Made(Apply(l, r));
          }
          case Term_Kind::Term_Lambda: {
            if (Variable(u) == v) return u;
            const Term b = rebuilt(Body(u));
            if (b == Body(u)) return u;
            if (free_in_value(Variable(u))) capture = true;
            return pass.Made(Lambda(Variable(u), b));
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

Reduced Reduce_Application(Term u, Term l, Term r, Pass& pass) {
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
      const Contents c = Contents_Of(r, pass);
      if (c.Y) return false;
      const Occurrences o = Free_Occurrences(Body(l), Variable(l), pass);
      return o.Count <= 1 && (!o.Under_Lambda || !c.Lambda);
    };
    if (atom || once())
      if (const Term s = Substitute(Body(l), Variable(l), r, pass)) return {s, !atom};
  }
  return {l == Left(u) && r == Right(u) ? u : pass.Made(Apply(l, r)), false};
}

}  // namespace

// One bottom-up walk, each shared node once, whose table the reductions of
// substituted bodies share: in such a body only the nodes the substitution
// made are new, and only they are walked. A body to reduce is a frame on the
// same explicit stack, not a call, so the native stack stays flat however
// the reductions nest.
Term Reduce_Cheap_Applications(Term t, Reduction_Counts* counts) {
  Pass pass;
  pass.Counts = counts;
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
    pass.Visit();
    Term result = u;
    if (Kind_Of(u) == Term_Kind::Term_Lambda) {
      const Term b = result_of(Body(u));
      result = b == Body(u) ? u : pass.Made(Lambda(Variable(u), b));
    } else if (Kind_Of(u) == Term_Kind::Term_Application) {
      const Reduced reduced = Reduce_Application(u, result_of(Left(u)), result_of(Right(u)), pass);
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

Term Reduce_Cheap_Applications(Term t) { return Reduce_Cheap_Applications(t, nullptr); }

}  // namespace Brontel::Calculus
