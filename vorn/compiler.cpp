// The term compiler: Compile walks the term depth-first and abstracts each
// lambda from its already compiled body; Abstract applies one rule of the
// table per application node, looking only at the top of the new S a b.
// Both walks keep explicit stacks instead of recursing.
#include "vorn/compiler.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Vorn::Compiler {

using Terms::Term;

namespace {

Term Comb(Combinator c) { return Terms::New_Primitive(Combinator_Object(c)); }

bool Is(Term t, Combinator c) { return Terms::Is_Object(t, Combinator_Object(c)); }

// Whether t is X p for the combinator X; p is then its argument.
bool Is_Applied(Term t, Combinator c, Term& p) {
  if (!Terms::Is_Apply(t) || !Is(Terms::Left(t), c)) return false;
  p = Terms::Right(t);
  return true;
}

// Whether t is X p q for the combinator X.
bool Is_Applied_Twice(Term t, Combinator c, Term& p, Term& q) {
  if (!Terms::Is_Apply(t)) return false;
  if (!Is_Applied(Terms::Left(t), c, p)) return false;
  q = Terms::Right(t);
  return true;
}

Term Apply2(Term f, Term x, Term y) { return Terms::New_Apply(Terms::New_Apply(f, x), y); }

Term Apply3(Term f, Term x, Term y, Term z) { return Terms::New_Apply(Apply2(f, x, y), z); }

// One rule of the table on S a b, where a and b are the abstractions of the
// function and the argument of an application.
Term Combine(Term a, Term b) {
  // S a b is built first; when no rule applies, it is the result.
  Term s_a_b = Apply2(Comb(Combinator::Comb_S), a, b);
  Term p, q, r;
  if (Is_Applied(a, Combinator::Comb_K, p)) {
    if (Is_Applied(b, Combinator::Comb_K, q))
      return Terms::New_Apply(Comb(Combinator::Comb_K), Terms::New_Apply(p, q));
    if (Is(b, Combinator::Comb_I)) return p;
    if (Is_Applied_Twice(b, Combinator::Comb_B, q, r)) return Apply3(Comb(Combinator::Comb_B_Star), p, q, r);
    return Apply2(Comb(Combinator::Comb_B), p, b);
  }
  if (Is_Applied_Twice(a, Combinator::Comb_B, p, q) && Is_Applied(b, Combinator::Comb_K, r))
    return Apply3(Comb(Combinator::Comb_C_Prime), p, q, r);
  if (Is_Applied(b, Combinator::Comb_K, q)) return Apply2(Comb(Combinator::Comb_C), a, q);
  if (Is_Applied_Twice(a, Combinator::Comb_B, p, q)) return Apply3(Comb(Combinator::Comb_S_Prime), p, q, b);
  return s_a_b;
}

// A node of the depth-first walks below: the term and how many of its
// subterms have been visited. The walks keep their own stacks so that a deep
// term (a long list, a long text) costs no native stack.
struct Frame {
  Term t;
  int visited;
};

// How deep the lambdas that bind what a compiled part still names lie. The
// lambdas open around the walk are numbered from 1, outermost first; a part
// names none bound deeper than its depth, so abstracting the variable of the
// lambda at depth D passes over a part of a smaller depth at once, as the
// part that it is (K of it), where the walk would have found no occurrence
// in it. A long chain of lets (a do block of many binds) thus costs the ways
// to each variable's uses, not a walk of the rest of the block for each.
// Only the nodes that this compilation made have a depth; another part is
// walked as before.
class Depths {
 public:
  void Enter(std::string_view x) { Scope[x].push_back(++Open); }
  void Leave(std::string_view x) {
    Scope[x].pop_back();
    --Open;
  }
  int Open_Depth() const { return Open; }

  // The depth of T, or Unknown.
  int Of(Term t) const {
    if (!Terms::Is_Apply(t)) {
      if (!Terms::Is_Symbol(t)) return 0;
      const auto found = Scope.find(Terms::Name_Of(t));
      return found == Scope.end() || found->second.empty() ? 0 : found->second.back();
    }
    const auto found = Node.find(t);
    return found == Node.end() ? Unknown : found->second;
  }
  // T, a new node whose parts have the depths given (Unknown when unknown).
  Term Note(Term t, int a, int b) {
    if (a != Unknown && b != Unknown) Node.emplace(t, std::max(a, b));
    return t;
  }
  static constexpr int Unknown = INT_MAX;

 private:
  std::unordered_map<std::string_view, std::vector<int>> Scope;
  std::unordered_map<Term, int> Node;
  int Open = 0;
};

// The depth of a part: a node that the rules made around known parts (K p,
// B p q, C' p q r) is as deep as the deepest of them; a few levels are
// looked at, past which the part is unknown.
int Depth_Of(const Depths& depths, Term t, int levels = 4) {
  const int known = depths.Of(t);
  if (known != Depths::Unknown || levels == 0 || !Terms::Is_Apply(t)) return known;
  const int left = Depth_Of(depths, Terms::Left(t), levels - 1);
  if (left == Depths::Unknown) return left;
  return std::max(left, Depth_Of(depths, Terms::Right(t), levels - 1));
}

// Abstract, with DEPTHS when the variable is the one bound at depth D.
Term Abstract_Walk(std::string_view name, int d, Term t, Depths* depths);
Term Abstract_At(std::string_view name, int d, Term t, Depths& depths) { return Abstract_Walk(name, d, t, &depths); }

// A chain of at least this many lambdas has its cost foreseen before its
// abstractions are made (Foresee_Chain); shorter ones cost too little to matter.
constexpr std::size_t Foreseen_Chain = 64;
// Every node takes at least its 8-byte header from the pool.
constexpr std::uint64_t Least_Node_Bytes = 8;

// What a chain \x1. .. \xk. B needs to know of its compiled body B: the names
// free in it (sorted), its node and leaf counts.
struct Body_Facts {
  std::vector<std::string_view> Free_Names;
  std::uint64_t Nodes = 0;
  std::uint64_t Leaves = 0;
};

Body_Facts Facts_Of(Term body) {
  Body_Facts facts;
  std::vector<Term> walk{body};
  while (!walk.empty()) {
    const Term t = walk.back();
    walk.pop_back();
    ++facts.Nodes;
    if (Terms::Is_Apply(t)) {
      walk.push_back(Terms::Left(t));
      walk.push_back(Terms::Right(t));
      continue;
    }
    ++facts.Leaves;
    if (Terms::Is_Symbol(t)) facts.Free_Names.push_back(Terms::Name_Of(t));
  }
  std::sort(facts.Free_Names.begin(), facts.Free_Names.end());
  facts.Free_Names.erase(std::unique(facts.Free_Names.begin(), facts.Free_Names.end()), facts.Free_Names.end());
  return facts;
}

// The abstractions of one chain, innermost first. Abstraction never brings a
// name in, so a chain variable is free in what its inner abstractions made
// exactly when it is free in the body and no inner lambda of the chain binds
// it. When it is not free, the table's rules rebuild the whole term under one
// K (a leaf gives K leaf, and K p with K q gives K (p q)): that same K t is
// made at once, so a chain of unused variables (a constructor's
// continuations) costs one node each, not a copy of the term each.
class Chain_Abstraction {
 public:
  Chain_Abstraction(Term body, Depths& depths) : facts_(Facts_Of(body)), depths_(depths) {}

  bool Occurs(std::string_view x) const {
    return std::binary_search(facts_.Free_Names.begin(), facts_.Free_Names.end(), x) && bound_.count(x) == 0;
  }

  Term Abstract_Next(std::string_view x, Term t) {
    const bool occurs = Occurs(x);
    bound_.insert(x);
    return occurs ? Abstract_At(x, depths_.Open_Depth(), t, depths_) : Terms::New_Apply(Comb(Combinator::Comb_K), t);
  }

  // The least pool the chain's abstractions take (CHAIN holds its lambda
  // frames, outermost first): a K for each unused variable, and for each used
  // one a walk of the term, which never has fewer nodes than the body has
  // leaves (every rule keeps its parts). When that is more than the pool has
  // left, the compilation is refused now, before it fills the pool with nodes
  // that could never make a whole result.
  void Foresee(const Frame* chain, std::size_t k) const;

 private:
  Body_Facts facts_;
  Depths& depths_;
  std::unordered_set<std::string_view> bound_;
};

void Chain_Abstraction::Foresee(const Frame* chain, std::size_t k) const {
  const Terms::Pool_State pool = Terms::Pool_Status();
  const std::uint64_t room = (Terms::Storage_Size - pool.Next) / Least_Node_Bytes;
  std::unordered_set<std::string_view> bound;
  std::uint64_t least = 0;
  std::uint64_t nodes = facts_.Nodes;
  for (std::size_t j = k; j-- > 0;) {
    const std::string_view x = Terms::Name_Of(chain[j].t);
    const bool occurs =
        std::binary_search(facts_.Free_Names.begin(), facts_.Free_Names.end(), x) && bound.count(x) == 0;
    bound.insert(x);
    least += occurs ? nodes : 2;
    if (least > room)
      throw Kelm::Constraint_Error("term pool exhausted: abstracting " + std::to_string(k) +
                                   " nested lambdas needs more than the pool has left");
    nodes = occurs ? std::max<std::uint64_t>(facts_.Leaves, 1) : nodes + 2;
  }
}

}  // namespace

// Compile, depth-first: the argument of an application before its function,
// the body of a lambda before its abstraction.
Term Compile(Term t) {
  std::vector<Frame> walk{{t, 0}};
  std::vector<Term> done;
  // The chain of lambdas being abstracted: once its innermost lambda is
  // abstracted, the others finish one after another, outermost last, before
  // anything else is walked, so there is at most one at a time.
  std::optional<Chain_Abstraction> chain;
  std::size_t chain_outermost = 0;
  Depths depths;
  while (!walk.empty()) {
    Frame& f = walk.back();
    switch (Terms::Kind_Of(f.t)) {
      case Terms::Term_Kind::Lambda:
        if (f.visited++ == 0) {
          depths.Enter(Terms::Name_Of(f.t));
          walk.push_back({Terms::Body(f.t), 0});
        } else {
          if (f.visited == 2 && !Terms::Is_Lambda(Terms::Body(f.t))) {
            std::size_t k = 1;
            while (k < walk.size() && Terms::Is_Lambda(walk[walk.size() - 1 - k].t) &&
                   Terms::Body(walk[walk.size() - 1 - k].t) == walk[walk.size() - k].t)
              ++k;
            if (k >= 2) {
              chain.emplace(done.back(), depths);
              chain_outermost = walk.size() - k;
              if (k >= Foreseen_Chain) chain->Foresee(&walk[chain_outermost], k);
            }
          }
          if (chain) {
            done.back() = chain->Abstract_Next(Terms::Name_Of(f.t), done.back());
            if (chain_outermost == walk.size() - 1) chain.reset();
          } else {
            done.back() = Abstract_At(Terms::Name_Of(f.t), depths.Open_Depth(), done.back(), depths);
          }
          depths.Leave(Terms::Name_Of(f.t));
          walk.pop_back();
        }
        break;
      case Terms::Term_Kind::Apply:
        if (f.visited == 0) {
          f.visited = 1;
          walk.push_back({Terms::Right(f.t), 0});
        } else if (f.visited == 1) {
          f.visited = 2;
          walk.push_back({Terms::Left(f.t), 0});
        } else {
          Term left = done.back();
          done.pop_back();
          done.back() =
              depths.Note(Terms::New_Apply(left, done.back()), Depth_Of(depths, left), Depth_Of(depths, done.back()));
          walk.pop_back();
        }
        break;
      default:
        done.push_back(f.t);
        walk.pop_back();
        break;
    }
  }
  return done.back();
}

// Abstract, depth-first: the argument of an application first, then its
// function, then the rule on the two. A part without the name abstracts to
// K of itself (a leaf gives K leaf, and K p with K q gives K (p q)), so such
// a part is noted as unchanged (null) instead of being rebuilt node by node,
// and only the nodes on the ways to the name's occurrences are made: a
// variable that a long body does not use costs a walk of it, not a copy.
Term Abstract(std::string_view name, Term t) { return Abstract_Walk(name, 0, t, nullptr); }

namespace {

// With DEPTHS, a part of a depth below D names no variable bound at D.
Term Abstract_Walk(std::string_view name, int d, Term t, Depths* depths) {
  std::vector<Frame> walk{{t, 0}};
  std::vector<Term> done;
  const auto with_k = [](Term result, Term part) {
    return result != nullptr ? result : Terms::New_Apply(Comb(Combinator::Comb_K), part);
  };
  while (!walk.empty()) {
    Frame& f = walk.back();
    if (!Terms::Is_Apply(f.t)) {
      const bool named = Terms::Is_Symbol(f.t) && Terms::Name_Of(f.t) == name;
      done.push_back(named ? Comb(Combinator::Comb_I) : nullptr);
      walk.pop_back();
    } else if (f.visited == 0) {
      if (depths != nullptr && depths->Of(f.t) < d) {
        done.push_back(nullptr);
        walk.pop_back();
        continue;
      }
      f.visited = 1;
      walk.push_back({Terms::Right(f.t), 0});
    } else if (f.visited == 1) {
      f.visited = 2;
      walk.push_back({Terms::Left(f.t), 0});
    } else {
      const Term a = done.back();
      done.pop_back();
      const Term b = done.back();
      if (a == nullptr && b == nullptr) {
        done.back() = nullptr;
      } else {
        const Term left = with_k(a, Terms::Left(f.t));
        const Term right = with_k(b, Terms::Right(f.t));
        const Term result = Combine(left, right);
        // What the rules make names no more than its two parts do.
        done.back() = depths == nullptr ? result : depths->Note(result, Depth_Of(*depths, left), Depth_Of(*depths, right));
      }
      walk.pop_back();
    }
  }
  const Term result = with_k(done.back(), t);
  return depths == nullptr ? result : depths->Note(result, Depth_Of(*depths, result), 0);
}

}  // namespace

}  // namespace Vorn::Compiler
