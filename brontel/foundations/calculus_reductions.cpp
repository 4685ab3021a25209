// Reducing applications of lambdas to atoms and to terms used once, each
// pass one bottom-up walk of the shared term.
#include "brontel/foundations/calculus_reductions.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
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

  // The names of a set that is not Many.
  const std::vector<Names::Name>& Members(Set a) const { return Sets[a]; }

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

// The same, leaving the result of each node walked in Walked: a node not
// there holds no free V.
Occurrences Free_Occurrences(Term t, Names::Name v, Pass& pass, Walk_Table<Occurrences>& walked) {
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
      },
      walked);
}

Occurrences Free_Occurrences(Term t, Names::Name v, Pass& pass) {
  Walk_Table<Occurrences> walked;
  return Free_Occurrences(t, v, pass, walked);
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

// Whether a name is free in a term: from its few free names, or, when it has
// many, from the whole set, collected the first time a name is asked for.
class Free_In {
 public:
  Free_In(Term value, Pass& pass) : Value(value), Pass_Of(pass), Few(Free_Names_Of(value, pass)) {}
  bool operator()(Names::Name n) {
    if (Few != Name_Sets::Many) return Pass_Of.Sets.Holds(Few, n);
    if (!Collected) {
      const Names::Name_Array free = Free_References(Value);
      All.insert(free.Elements().begin(), free.Elements().end());
      Collected = true;
    }
    return All.count(n) != 0;
  }

 private:
  Term Value;
  Pass& Pass_Of;
  Name_Sets::Set Few;
  std::unordered_set<Names::Name> All;
  bool Collected = false;
};

// Body with Value for each free V, or null when a lambda binding a free name
// of Value holds a free V. The result of a node depends on the node alone (a
// lambda rebinding V ends the walk below it), so one table serves the walk;
// a part without a free V is itself in the result, and is not walked.
Term Substitute(Term body, Names::Name v, Term value, Pass& pass) {
  // Whether a name is free in Value: when it has many, the whole set is
  // collected the first time a lambda on the way to V asks. Asked first, so
  // that the table the walk reads stays as it is while it walks.
  Free_In free_in_value(value, pass);
  if (!May_Hold(body, v, pass)) return body;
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
// application of a lambda there). U is the application whose parts reduced
// to L and R, or null when there is none yet (a new one is made if it stays).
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
    // The body's free names, known once for it and every node below it in
    // this pass, answer both questions below at once where they are few: a
    // chain of lets, each the body of the one before, is not searched
    // through again for each variable.
    (void)Free_Names_Of(Body(l), pass);
    const auto once = [&] {
      const Contents c = Contents_Of(r, pass);
      if (c.Y) return false;
      const Occurrences o = Free_Occurrences(Body(l), Variable(l), pass);
      return o.Count <= 1 && (!o.Under_Lambda || !c.Lambda);
    };
    if (atom || once())
      if (const Term s = Substitute(Body(l), Variable(l), r, pass)) return {s, !atom};
  }
  return {u != nullptr && l == Left(u) && r == Right(u) ? u : pass.Made(Apply(l, r)), false};
}

// A set of names never changed once made: adding a name makes a new set that
// shares all but one path with the old. A treap ordered by name whose
// priorities are hashes of the names, so that its depth, about log n, does
// not depend on the order the names come in.
class Name_Tree {
 public:
  struct Node {
    Names::Name Key;
    const Node* Left;
    const Node* Right;
  };

  const Node* With(const Node* t, Names::Name n) {
    if (t == nullptr) return Make(n, nullptr, nullptr);
    if (n == t->Key) return t;
    if (n < t->Key) {
      const Node* l = With(t->Left, n);
      if (l == t->Left) return t;
      if (Priority(l->Key) > Priority(t->Key)) return Make(l->Key, l->Left, Make(t->Key, l->Right, t->Right));
      return Make(t->Key, l, t->Right);
    }
    const Node* r = With(t->Right, n);
    if (r == t->Right) return t;
    if (Priority(r->Key) > Priority(t->Key)) return Make(r->Key, Make(t->Key, t->Left, r->Left), r->Right);
    return Make(t->Key, t->Left, r);
  }

  static bool Holds(const Node* t, Names::Name n) {
    while (t != nullptr && t->Key != n) t = n < t->Key ? t->Left : t->Right;
    return t != nullptr;
  }

 private:
  static std::uint32_t Priority(Names::Name n) {
    std::uint32_t h = static_cast<std::uint32_t>(n) * 0x9E3779B1u;
    return h ^ (h >> 15);
  }
  const Node* Make(Names::Name key, const Node* left, const Node* right) {
    Nodes.push_back(Node{key, left, right});
    return &Nodes.back();
  }
  std::deque<Node> Nodes;
};

// A reduced term held as the path from its root down to one part, the
// focus, with the rest of each node on the path beside it. A where of
// chained bindings puts each binding's value at the bottom of the spine the
// bindings inside it made, so that the next binding's variable is found in
// the value just put there: held so, each binding reduces where its
// variable is, and the spine above is made once, when the term is wanted,
// instead of once for every binding.
//
// A frame is never changed once made, so held terms that share a path share
// its frames. What a frame knows of the path from the root to it answers,
// without walking the path, whether a variable is free beside the path,
// whether a lambda on it would capture a name, and whether putting a new
// part below would change a decision taken on the path.
struct Path_Frame {
  enum class Part : std::uint8_t { Body, Left, Right };  // where the path goes on
  const Path_Frame* Parent;                              // toward the root; null at it
  Part Next;
  Names::Name Variable;                 // of a lambda
  Term Beside;                          // the other part of an application
  const Name_Tree::Node* Names_Beside;  // free names of what is beside the path, root to here
  Name_Sets::Set Binders;               // variables of the lambdas on it
  std::uint32_t Lambdas;
  // Applications of a lambda on it whose decision a change below may turn:
  // its argument changes, or its lambda's body does.
  std::uint32_t Unsettled;
};

struct Held_Term {
  const Path_Frame* Path;  // at the focus; not null
  Term Focus;
  // A lambda around the held term of index Inner (whose Path and Focus
  // these are), 0 when none: made, it holds the very node the inner term
  // is made as, as the lambda of a reduced body would.
  Names::Name Around = 0;
  std::uint32_t Inner = 0;
  Term Made = nullptr;  // the term, once it is made
};

class Reducer {
 public:
  explicit Reducer(Reduction_Counts* counts) { Work.Counts = counts; }

  Term Run(Term t) {
    Walk(t, true);
    return Result_Of(t);
  }

 private:
  Pass Work;
  // The result of each node walked; null when it is held (Held_Of).
  Walk_Table<Term> Done;
  Walk_Table<std::uint32_t> Held_Of;
  std::vector<Held_Term> Held;
  std::deque<Path_Frame> Frames;
  Name_Tree Names;

  Term Result_Of(Term n) {
    const Term* r = Done.Find({n});
    Kelm::Require(r != nullptr, "a reduction's part without its result");
    if (*r != nullptr) return *r;
    return Make(*Held_Of.Find({n}));
  }

  // The index of N's held result, or -1 when its result is a term.
  std::int64_t Held_Index(Term n) {
    const Term* r = Done.Find({n});
    if (r == nullptr || *r != nullptr) return -1;
    return *Held_Of.Find({n});
  }

  void Hold(Term u, const Held_Term& h) {
    Held.push_back(h);
    Hold_As(u, static_cast<std::uint32_t>(Held.size() - 1));
  }
  void Hold_As(Term u, std::uint32_t index) {
    Done.Insert({u}, nullptr);
    Held_Of.Insert({u}, index);
  }

  // The term a held result stands for, made once: each frame a new node, as
  // the reduction of the spine would have made it.
  Term Make(std::uint32_t index) {
    if (Held[index].Made != nullptr) return Held[index].Made;
    if (Held[index].Around != 0) {
      const Term body = Make(Held[index].Inner);
      return Held[index].Made = Work.Made(Lambda(Held[index].Around, body));
    }
    Term t = Held[index].Focus;
    for (const Path_Frame* f = Held[index].Path; f != nullptr; f = f->Parent) {
      Work.Visit();
      switch (f->Next) {
        case Path_Frame::Part::Body:
          t = Work.Made(Lambda(f->Variable, t));
          break;
        case Path_Frame::Part::Left:
          t = Work.Made(Apply(t, f->Beside));
          break;
        case Path_Frame::Part::Right:
          t = Work.Made(Apply(f->Beside, t));
          break;
      }
    }
    Held[index].Made = t;
    return t;
  }

  const Path_Frame* Push(const Path_Frame* parent, Term node, Path_Frame::Part next) {
    Path_Frame f{parent,
                 next,
                 0,
                 nullptr,
                 parent != nullptr ? parent->Names_Beside : nullptr,
                 parent != nullptr ? parent->Binders : Name_Sets::Empty,
                 parent != nullptr ? parent->Lambdas : 0,
                 parent != nullptr ? parent->Unsettled : 0};
    if (next == Path_Frame::Part::Body) {
      f.Variable = Variable(node);
      f.Binders = Work.Sets.Union(f.Binders, Work.Sets.Single(f.Variable));
      ++f.Lambdas;
    } else {
      f.Beside = next == Path_Frame::Part::Left ? Right(node) : Left(node);
      const Name_Sets::Set few = Free_Names_Of(f.Beside, Work);
      if (few != Name_Sets::Many) {
        for (const Names::Name n : Work.Sets.Members(few)) f.Names_Beside = Names.With(f.Names_Beside, n);
      } else {
        const Names::Name_Array all = Free_References(f.Beside);
        for (const Names::Name n : all.Elements()) f.Names_Beside = Names.With(f.Names_Beside, n);
      }
      if (Kind_Of(Left(node)) == Term_Kind::Term_Lambda) ++f.Unsettled;
    }
    Frames.push_back(f);
    return &Frames.back();
  }

  // The reduction of T by a walk that holds nothing, as a step needs it:
  // such a walk takes no step, so the native stack holds at most one walk
  // inside another.
  Term Plain(Term t) {
    Walk(t, false);
    return Result_Of(t);
  }

  enum class Outcome { Reduced, Stays, Unsure };
  struct Step_Result {
    Outcome What;
    const Path_Frame* Path = nullptr;
    Term Focus = nullptr;
  };

  // The reduction of (\x. B) value, B held as Path and Focus (Path null: B
  // is Focus), as the application of the lambda to the value would be
  // reduced with B made: Stays when it would stay; Unsure when the answer
  // needs B made (a variable free beside the path, a lambda on it of many
  // names, a part beside it that would itself reduce further).
  Step_Result Step(const Path_Frame* path, Term focus, Names::Name x, Term value) {
    if (path != nullptr && (Name_Tree::Holds(path->Names_Beside, x) || Work.Sets.Holds(path->Binders, x)))
      return {Outcome::Unsure};
    const bool atom = Is_Atom(value);
    // As for an application (Reduce_Application): known names spare the
    // search the parts without X.
    (void)Free_Names_Of(focus, Work);
    Walk_Table<Occurrences> walked;
    const Occurrences o = Free_Occurrences(focus, x, Work, walked);
    const bool under_lambda = o.Under_Lambda || (o.Count > 0 && path != nullptr && path->Lambdas > 0);
    if (!atom) {
      const Contents c = Contents_Of(value, Work);
      if (c.Y || o.Count > 1 || (under_lambda && c.Lambda)) return {Outcome::Stays};
    }
    Free_In free_in_value(value, Work);
    if (o.Count > 0 && path != nullptr && path->Binders != Name_Sets::Empty) {
      if (path->Binders == Name_Sets::Many) return {Outcome::Unsure};
      for (const Names::Name b : Work.Sets.Members(path->Binders))
        if (free_in_value(b)) return {Outcome::Stays};
    }
    if (atom) {
      const Term s = Substitute(focus, x, value, Work);
      if (s == nullptr) return {Outcome::Stays};
      return {Outcome::Reduced, path, s};
    }
    if (o.Count == 0) {
      const Term r = Plain(focus);
      if (r != focus && path != nullptr) return {Outcome::Unsure};
      return {Outcome::Reduced, path, r};
    }
    // Down to the one occurrence; what is left beside the path must already
    // be reduced, as the walk of the substituted body would find it.
    Term n = focus;
    while (Kind_Of(n) != Term_Kind::Term_Reference) {
      Work.Visit();
      if (Kind_Of(n) == Term_Kind::Term_Lambda) {
        if (free_in_value(Variable(n))) return {Outcome::Stays};
        path = Push(path, n, Path_Frame::Part::Body);
        n = Body(n);
        continue;
      }
      const Occurrences* in_left = May_Hold(Left(n), x, Work) ? walked.Find({Left(n)}) : nullptr;
      const bool left = in_left != nullptr && in_left->Count > 0;
      const Term beside = left ? Right(n) : Left(n);
      if (Plain(beside) != beside) return {Outcome::Unsure};
      path = Push(path, n, left ? Path_Frame::Part::Left : Path_Frame::Part::Right);
      n = left ? Left(n) : Right(n);
    }
    focus = Plain(value);
    // Up again while a decision on the path may turn: a lambda put where an
    // application's function was, an argument changed under a lambda
    // applied to it, or such an application further up.
    while (path != nullptr) {
      const bool here = path->Next == Path_Frame::Part::Left    ? Kind_Of(focus) == Term_Kind::Term_Lambda
                        : path->Next == Path_Frame::Part::Right ? Kind_Of(path->Beside) == Term_Kind::Term_Lambda
                                                                : false;
      if (!here && (path->Parent == nullptr || path->Parent->Unsettled == 0)) break;
      Work.Visit();
      if (path->Next == Path_Frame::Part::Body) {
        focus = Work.Made(Lambda(path->Variable, focus));
      } else {
        const Term l = path->Next == Path_Frame::Part::Left ? focus : path->Beside;
        const Term r = path->Next == Path_Frame::Part::Left ? path->Beside : focus;
        const Reduced reduced = Reduce_Application(nullptr, l, r, Work);
        focus = reduced.Again ? Plain(reduced.Result) : reduced.Result;
      }
      path = path->Parent;
    }
    return {Outcome::Reduced, path, focus};
  }

  // The result of an application whose parts are walked, in the walk that
  // holds: held when its lambda's body is held or it reduces into its body;
  // the plain reduction's when the step cannot tell. A null result: U's is
  // held.
  Reduced Apply_Held(Term u) {
    const Term r = Result_Of(Right(u));
    const std::int64_t left_held = Held_Index(Left(u));
    if (left_held >= 0 && Held[static_cast<std::size_t>(left_held)].Around != 0) {
      const Held_Term h = Held[static_cast<std::size_t>(left_held)];
      const Step_Result s = Step(h.Path, h.Focus, h.Around, r);
      if (s.What == Outcome::Reduced && s.Path == h.Path && s.Focus == h.Focus) {
        // The body as it was: the very term the body is.
        Hold_As(u, h.Inner);
        return {nullptr, false};
      }
      if (s.What == Outcome::Reduced) return Keep(u, s);
      return Reduce_Application(u, Result_Of(Left(u)), r, Work);
    }
    const Term l = Result_Of(Left(u));
    if (Kind_Of(l) != Term_Kind::Term_Lambda || Is_Atom(r)) return Reduce_Application(u, l, r, Work);
    const Step_Result s = Step(nullptr, Body(l), Variable(l), r);
    switch (s.What) {
      case Outcome::Reduced:
        return Keep(u, s);
      case Outcome::Stays:
        return {l == Left(u) && r == Right(u) ? u : Work.Made(Apply(l, r)), false};
      case Outcome::Unsure:
        break;
    }
    return Reduce_Application(u, l, r, Work);
  }

  // U's result from a step that reduced: held when a path is left, else
  // the focus; null when it is held.
  Reduced Keep(Term u, const Step_Result& s) {
    if (s.Path == nullptr) return {s.Focus, false};
    Hold(u, Held_Term{s.Path, s.Focus});
    return {nullptr, false};
  }

  // One bottom-up walk, each shared node once, whose table the reductions
  // of substituted bodies share: in such a body only the nodes the
  // substitution made are new, and only they are walked. A body to reduce
  // is a frame on the same explicit stack, not a call, so the native stack
  // stays flat however the reductions nest.
  void Walk(Term t, bool holding) {
    if (Done.Find({t}) != nullptr) return;
    enum class Step_At { Begin, Combine, Take_Body };
    struct Frame {
      Term T;
      Step_At At;
      Term Body;  // Take_Body: the substituted body whose result is T's
    };
    std::vector<Frame> stack{{t, Step_At::Begin, nullptr}};
    while (!stack.empty()) {
      const Frame f = stack.back();
      if (f.At == Step_At::Take_Body) {
        stack.pop_back();
        Done.Insert({f.T}, Result_Of(f.Body));
        continue;
      }
      if (f.At == Step_At::Begin) {
        if (Done.Find({f.T}) != nullptr) {
          stack.pop_back();
          continue;
        }
        const Term_Parts parts = Sub_Terms(f.T);
        if (!parts.empty()) {
          stack.back().At = Step_At::Combine;
          for (const Term p : parts) stack.push_back({p, Step_At::Begin, nullptr});
          continue;
        }
      }
      const Term u = f.T;
      Work.Visit();
      Term result = u;
      if (Kind_Of(u) == Term_Kind::Term_Lambda) {
        const std::int64_t body_held = Held_Index(Body(u));
        if (holding && body_held >= 0 && Held[static_cast<std::size_t>(body_held)].Around == 0) {
          Held_Term h = Held[static_cast<std::size_t>(body_held)];
          h.Around = Variable(u);
          h.Inner = static_cast<std::uint32_t>(body_held);
          h.Made = nullptr;
          stack.pop_back();
          Hold(u, h);
          continue;
        }
        const Term b = Result_Of(Body(u));
        result = b == Body(u) ? u : Work.Made(Lambda(Variable(u), b));
      } else if (Kind_Of(u) == Term_Kind::Term_Application) {
        const Reduced reduced =
            holding ? Apply_Held(u) : Reduce_Application(u, Result_Of(Left(u)), Result_Of(Right(u)), Work);
        if (reduced.Result == nullptr) {  // held
          stack.pop_back();
          continue;
        }
        if (reduced.Again && Done.Find({reduced.Result}) == nullptr) {
          stack.back() = {u, Step_At::Take_Body, reduced.Result};
          stack.push_back({reduced.Result, Step_At::Begin, nullptr});
          continue;
        }
        result = reduced.Again ? Result_Of(reduced.Result) : reduced.Result;
      }
      stack.pop_back();
      Done.Insert({u}, result);
    }
  }
};

}  // namespace

Term Reduce_Cheap_Applications(Term t, Reduction_Counts* counts) { return Reducer(counts).Run(t); }

Term Reduce_Cheap_Applications(Term t) { return Reduce_Cheap_Applications(t, nullptr); }

}  // namespace Brontel::Calculus
