// Lifting out of the continuations of a case over data the variables they take from the function around it,
// so that a case costs its selection and not a walk of every continuation.
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/core/core_translation_tasks.hpp"
#include "brontel/foundations/calculus_static_arguments.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Translation {

namespace {

namespace Calc = Calculus;

// The walks' last step at an application: its two rebuilt sides, on top of
// DONE, become one application again, the same node when neither changed.
void Rebuild_Application(std::vector<Calc::Term>& done, Calc::Term application) {
  const Calc::Term right = done.back();
  done.pop_back();
  const Calc::Term left = done.back();
  done.back() = left == Calc::Left(application) && right == Calc::Right(application) ? application : Calc::Apply(left, right);
}

// What lifting a variable costs a run of the case, in machine steps: one to
// pass it after the continuations, one to take it in the continuation
// chosen, about one to bring it to its uses there. Left in place, Turner's
// abstraction carries it along the spine from the first continuation that
// uses it to the last argument, about a step for each argument on the way.
constexpr std::size_t Lifting_Steps = 3;

// What a name stands for at a site.
enum class Kind_Of_Name { Other, Outer, Inner };

// The lambdas around the node the walk visits. A chain of lambdas that are
// not a let's (a lambda applied where it stands) nor Y's argument is a
// function; the innermost function open is the one whose run a case over
// data belongs to. A variable bound by it or inside it (Inner) is made anew
// at each run: it is lifted alone. One bound by a function around that one
// (Outer) is made once for many runs of it, and Turner's abstraction shares
// what is made of it across those runs (a method of a dictionary, a table
// computed from an argument before the last): it is lifted with the largest
// expression around it that uses nothing of the run, which stays shared.
// What is bound outside every function (Other, as are globals) is a constant
// of the whole term and stays where it is.
class Scope {
 public:
  void Enter(Names::Name x, bool function, bool in_function_chain) {
    Depths[x].push_back(++Depth);
    if (function && !in_function_chain) Starts.push_back(Depth);
  }
  void Leave(Names::Name x) {
    Depths[x].pop_back();
    if (!Starts.empty() && Starts.back() == Depth) Starts.pop_back();
    --Depth;
  }
  Kind_Of_Name Kind(Names::Name y) const {
    if (Starts.empty()) return Kind_Of_Name::Other;
    const auto found = Depths.find(y);
    if (found == Depths.end() || found->second.empty()) return Kind_Of_Name::Other;
    const int depth = found->second.back();
    if (depth >= Starts.back()) return Kind_Of_Name::Inner;
    return depth >= Starts.front() ? Kind_Of_Name::Outer : Kind_Of_Name::Other;
  }

 private:
  std::unordered_map<Names::Name, std::vector<int>> Depths;
  std::vector<int> Starts;  // the depths where the open functions begin
  int Depth = 0;
};

// The lambdas of K that bind what the value hands it, in order; false when
// K has fewer than COUNT leading lambdas.
bool Leading_Lambdas(Calc::Term k, int count, std::vector<Names::Name>& bound, Calc::Term& body) {
  for (int j = 0; j < count; ++j) {
    if (Calc::Kind_Of(k) != Calc::Term_Kind::Term_Lambda) return false;
    bound.push_back(Calc::Variable(k));
    k = Calc::Body(k);
  }
  body = k;
  return true;
}

// The expressions lifted out of a site's continuations, each once (known by
// its text), with the parameter that stands for it and the first argument of
// the site that uses it.
class Lifted {
 public:
  Names::Name Parameter(Calc::Term e, const std::string& key, std::size_t size, std::size_t argument) {
    const auto found = Index.find(key);
    if (found != Index.end()) return Parameters[found->second];
    Index.emplace(key, Expressions.size());
    Expressions.push_back(e);
    Keys.push_back(key);
    Sizes.push_back(size);
    Parameters.push_back(Names::New_Name());
    First.push_back(argument);
    return Parameters.back();
  }
  std::vector<Calc::Term> Expressions;
  std::vector<std::string> Keys;
  std::vector<std::size_t> Sizes;  // of each expression, in nodes
  std::vector<Names::Name> Parameters;
  std::vector<std::size_t> First;

 private:
  std::unordered_map<std::string, std::size_t> Index;
};

// What each sub-term of a continuation's body (numbered in pre-order) uses,
// learnt in one walk, and the texts of those shown, each shown once.
class Body_Uses {
 public:
  struct Use {
    int Least = INT_MAX;  // the least depth of a continuation binder it uses
    bool Outer = false;
    bool Inner = false;
    std::size_t Size = 1;  // its nodes
  };

  // BODY under the continuation's lambdas BOUND.
  Body_Uses(Calc::Term body, const std::vector<Names::Name>& bound, const Scope& scope, Lifting_Counts& counts)
      : Body(body), Top(static_cast<int>(bound.size())), Counts(counts) {
    struct Frame {
      Calc::Term t;
      bool visited;
      int depth;
      std::size_t index;
    };
    std::unordered_map<Names::Name, std::vector<int>> binders;
    for (int d = 0; d < Top; ++d) binders[bound[static_cast<std::size_t>(d)]].push_back(d + 1);
    std::vector<Frame> work{{body, false, Top, 0}};
    while (!work.empty()) {
      Frame f = work.back();
      work.pop_back();
      if (!f.visited) {
        f.index = Uses.size();
        Uses.emplace_back();
      }
      switch (Calc::Kind_Of(f.t)) {
        case Calc::Term_Kind::Term_Reference: {
          Use& u = Uses[f.index];
          const Names::Name y = Calc::Name_Of(f.t);
          const auto found = binders.find(y);
          if (found != binders.end() && !found->second.empty()) {
            u.Least = found->second.back();
          } else {
            const Kind_Of_Name kind = scope.Kind(y);
            u.Outer = kind == Kind_Of_Name::Outer;
            u.Inner = kind == Kind_Of_Name::Inner;
          }
          break;
        }
        case Calc::Term_Kind::Term_Application:
          if (!f.visited) {
            work.push_back({f.t, true, f.depth, f.index});
            work.push_back({Calc::Right(f.t), false, f.depth, 0});
            work.push_back({Calc::Left(f.t), false, f.depth, 0});
          } else {
            const Use left = Uses[f.index + 1];
            const Use right = Uses[f.index + 1 + left.Size];
            Uses[f.index] = {std::min(left.Least, right.Least), left.Outer || right.Outer,
                             left.Inner || right.Inner, 1 + left.Size + right.Size};
          }
          break;
        case Calc::Term_Kind::Term_Lambda:
          if (!f.visited) {
            binders[Calc::Variable(f.t)].push_back(f.depth + 1);
            work.push_back({f.t, true, f.depth, f.index});
            work.push_back({Calc::Body(f.t), false, f.depth + 1, 0});
          } else {
            // Its own variable, of depth f.depth + 1, is bound inside it.
            binders[Calc::Variable(f.t)].pop_back();
            Uses[f.index] = Uses[f.index + 1];
            ++Uses[f.index].Size;
          }
          break;
        default:
          break;
      }
    }
  }

  // Whether sub-term T, of pre-order INDEX at binder depth DEPTH, may be
  // lifted: an Inner or Outer variable, or an expression that uses an Outer
  // variable and no Inner one, and nothing the continuation binds.
  bool Liftable(Calc::Term t, std::size_t index, int depth) const {
    const Use& u = Uses[index];
    if (u.Least <= depth) return false;
    return Calc::Kind_Of(t) == Calc::Term_Kind::Term_Reference ? u.Inner || u.Outer : u.Outer && !u.Inner;
  }
  const std::string& Text(Calc::Term t, std::size_t index) {
    const auto found = Texts.find(index);
    if (found != Texts.end()) return found->second;
    Counts.Shown_Nodes += Uses[index].Size;
    return Texts.emplace(index, Calc::Show(t)).first->second;
  }
  std::size_t Right_Index(std::size_t index) const { return index + 1 + Uses[index + 1].Size; }
  std::size_t Size(std::size_t index) const { return Uses[index].Size; }

  Calc::Term Body;
  int Top;

 private:
  std::vector<Use> Uses;
  std::unordered_map<std::size_t, std::string> Texts;
  Lifting_Counts& Counts;
};

// The largest liftable sub-terms of the body (Body_Uses::Liftable), each
// entered in CANDIDATES for the site's argument ARGUMENT.
void Collect_Candidates(Body_Uses& uses, std::size_t argument, Lifted& candidates) {
  struct Frame {
    Calc::Term t;
    int depth;
    std::size_t index;
  };
  std::vector<Frame> work{{uses.Body, uses.Top, 0}};
  while (!work.empty()) {
    const Frame f = work.back();
    work.pop_back();
    if (uses.Liftable(f.t, f.index, f.depth)) {
      (void)candidates.Parameter(f.t, uses.Text(f.t, f.index), uses.Size(f.index), argument);
      continue;
    }
    switch (Calc::Kind_Of(f.t)) {
      case Calc::Term_Kind::Term_Application:
        work.push_back({Calc::Right(f.t), f.depth, uses.Right_Index(f.index)});
        work.push_back({Calc::Left(f.t), f.depth, f.index + 1});
        break;
      case Calc::Term_Kind::Term_Lambda:
        work.push_back({Calc::Body(f.t), f.depth + 1, f.index + 1});
        break;
      default:
        break;
    }
  }
}

// The body with each liftable sub-term whose text is ALLOWED replaced by its
// parameter in LIFTED.
// SIZES holds the sizes of the allowed texts' terms, so that a sub-term of
// another size is not shown to learn that it is not allowed.
Calc::Term Lift_Free_Expressions(Body_Uses& uses, std::size_t argument, const std::unordered_set<std::string>& allowed,
                              const std::unordered_set<std::size_t>& sizes, Lifted& lifted) {
  struct Frame {
    Calc::Term t;
    bool visited;
    int depth;
    std::size_t index;
  };
  std::vector<Calc::Term> done;
  std::vector<Frame> work{{uses.Body, false, uses.Top, 0}};
  while (!work.empty()) {
    const Frame f = work.back();
    work.pop_back();
    if (!f.visited && sizes.count(uses.Size(f.index)) != 0 && uses.Liftable(f.t, f.index, f.depth)) {
      const std::string& key = uses.Text(f.t, f.index);
      if (allowed.count(key) != 0) {
        done.push_back(Calc::Reference(lifted.Parameter(f.t, key, uses.Size(f.index), argument)));
        continue;
      }
    }
    switch (Calc::Kind_Of(f.t)) {
      case Calc::Term_Kind::Term_Application:
        if (!f.visited) {
          work.push_back({f.t, true, f.depth, f.index});
          work.push_back({Calc::Right(f.t), false, f.depth, uses.Right_Index(f.index)});
          work.push_back({Calc::Left(f.t), false, f.depth, f.index + 1});
        } else {
          Rebuild_Application(done, f.t);
        }
        break;
      case Calc::Term_Kind::Term_Lambda:
        if (!f.visited) {
          work.push_back({f.t, true, f.depth, f.index});
          work.push_back({Calc::Body(f.t), false, f.depth + 1, f.index + 1});
        } else {
          const Calc::Term inner = done.back();
          done.back() = inner == Calc::Body(f.t) ? f.t : Calc::Lambda(Calc::Variable(f.t), inner);
        }
        break;
      default:
        done.push_back(f.t);
        break;
    }
  }
  return done.back();
}

// The site's lambda \v. v K1 .. Kn with what its continuations take from the
// functions around it lifted (Lift_Free_Expressions) and passed after them,
// \v. v K1' .. Kn' e1 .. ek, each Ki' taking e1 .. ek after what the value
// hands it; or the lambda unchanged when nothing gains by it. An expression
// gains when Turner's abstraction would carry it along the spine further
// than lifting costs.
Calc::Term Lift_Site(Calc::Term lambda, const Case_Site& site, const Scope& scope, Lifting_Counts& counts) {
  const Calc::Spine spine = Calc::Spine_Of(Calc::Body(lambda));
  const Calc::Term head = spine.Head;
  const std::vector<Calc::Term>& arguments = spine.Arguments;
  if (arguments.size() != site.Bound.size() || arguments.size() <= Lifting_Steps) return lambda;
  std::vector<std::vector<Names::Name>> bound(arguments.size());
  std::vector<Calc::Term> bodies(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (site.Bound[i] != Case_Site::Forwards && !Leading_Lambdas(arguments[i], site.Bound[i], bound[i], bodies[i]))
      return lambda;
  // What the continuations could give up, and the first argument that uses
  // each; what only the last few use stays where it is. Each body is walked
  // once to learn what it uses, then once to rebuild it.
  std::vector<std::unique_ptr<Body_Uses>> uses(arguments.size());
  Lifted candidates;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (site.Bound[i] == Case_Site::Forwards) continue;
    uses[i] = std::make_unique<Body_Uses>(bodies[i], bound[i], scope, counts);
    Collect_Candidates(*uses[i], i, candidates);
  }
  std::unordered_set<std::string> allowed;
  std::unordered_set<std::size_t> sizes;
  for (std::size_t j = 0; j < candidates.Expressions.size(); ++j)
    if (arguments.size() - candidates.First[j] > Lifting_Steps) {
      allowed.insert(candidates.Keys[j]);
      sizes.insert(candidates.Sizes[j]);
    }
  if (allowed.empty()) return lambda;
  Lifted lifted;
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (site.Bound[i] != Case_Site::Forwards) bodies[i] = Lift_Free_Expressions(*uses[i], i, allowed, sizes, lifted);
  const std::vector<Names::Name>& parameters = lifted.Parameters;
  const std::vector<Calc::Term>& expressions = lifted.Expressions;
  Calc::Term r = head;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    Calc::Term k = arguments[i];
    if (site.Bound[i] != Case_Site::Forwards) {
      k = bodies[i];
      for (auto p = parameters.rbegin(); p != parameters.rend(); ++p) k = Calc::Lambda(*p, k);
      for (auto x = bound[i].rbegin(); x != bound[i].rend(); ++x) k = Calc::Lambda(*x, k);
    }
    r = Calc::Apply(r, k);
  }
  for (const Calc::Term e : expressions) r = Calc::Apply(r, e);
  return Calc::Lambda(Calc::Variable(lambda), r);
}

bool Is_Fixed_Point(Calc::Term t) {
  return Calc::Kind_Of(t) == Calc::Term_Kind::Term_Reference && Names::To_String(Calc::Name_Of(t)) == Calc::Fixed_Point_Name;
}

}  // namespace

Calc::Term Lift_Case_Sites(Calc::Term t, const Case_Sites& sites) {
  Lifting_Counts counts;
  return Lift_Case_Sites(t, sites, counts);
}

Calc::Term Lift_Case_Sites(Calc::Term t, const Case_Sites& sites, Lifting_Counts& counts) {
  Scope scope;
  struct Frame {
    Calc::Term t;
    bool visited;
    // The arguments the term is applied to where it stands: a lambda given
    // one is a let's, run once for each run of what is around it.
    int arguments;
    // Whether the term is the body of a function's lambda.
    bool in_function;
  };
  // Post-order, the sub-terms before their node, so that a site inside a
  // continuation is lifted before the site around it looks at what it uses.
  std::vector<Frame> work{{t, false, 0, false}};
  std::vector<Calc::Term> done;
  while (!work.empty()) {
    const Frame f = work.back();
    work.pop_back();
    switch (Calc::Kind_Of(f.t)) {
      case Calc::Term_Kind::Term_Application:
        if (!f.visited) {
          const Calc::Term left = Calc::Left(f.t);
          work.push_back(Frame{f.t, true, f.arguments, false});
          // Y applies its argument once, to the fixed point.
          work.push_back(Frame{Calc::Right(f.t), false, Is_Fixed_Point(left) ? 1 : 0, false});
          work.push_back(Frame{left, false, f.arguments + 1, false});
        } else {
          Rebuild_Application(done, f.t);
        }
        break;
      case Calc::Term_Kind::Term_Lambda:
        if (!f.visited) {
          const bool function = f.arguments == 0;
          scope.Enter(Calc::Variable(f.t), function, f.in_function);
          work.push_back(Frame{f.t, true, f.arguments, f.in_function});
          work.push_back(Frame{Calc::Body(f.t), false, f.arguments > 0 ? f.arguments - 1 : 0, function});
        } else {
          scope.Leave(Calc::Variable(f.t));
          const Calc::Term body = done.back();
          Calc::Term lambda = body == Calc::Body(f.t) ? f.t : Calc::Lambda(Calc::Variable(f.t), body);
          const auto site = sites.find(f.t);
          if (site != sites.end()) lambda = Lift_Site(lambda, site->second, scope, counts);
          done.back() = lambda;
        }
        break;
      default:
        done.push_back(f.t);
        break;
    }
  }
  return done.back();
}

}  // namespace Brontel::Core::Translation
