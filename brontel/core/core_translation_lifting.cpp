// Lifting out of the continuations of a case over data the variables they take from the function around it,
// so that a case costs its selection and not a walk of every continuation.
#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/core/core_translation_tasks.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Translation {

namespace {

namespace C = Calculus;

// The walks' last step at an application: its two rebuilt sides, on top of
// DONE, become one application again, the same node when neither changed.
void Rebuild_Application(std::vector<C::Term>& done, C::Term application) {
  const C::Term right = done.back();
  done.pop_back();
  const C::Term left = done.back();
  done.back() = left == C::Left(application) && right == C::Right(application) ? application : C::Apply(left, right);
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

// The arguments of the spine F A1 .. An, first to last, and its head F.
std::vector<C::Term> Spine(C::Term t, C::Term& head) {
  std::vector<C::Term> arguments;
  while (C::Kind_Of(t) == C::Term_Kind::Term_Application) {
    arguments.push_back(C::Right(t));
    t = C::Left(t);
  }
  head = t;
  return {arguments.rbegin(), arguments.rend()};
}

// The lambdas of K that bind what the value hands it, in order; false when
// K has fewer than COUNT leading lambdas.
bool Leading_Lambdas(C::Term k, int count, std::vector<Names::Name>& bound, C::Term& body) {
  for (int j = 0; j < count; ++j) {
    if (C::Kind_Of(k) != C::Term_Kind::Term_Lambda) return false;
    bound.push_back(C::Variable(k));
    k = C::Body(k);
  }
  body = k;
  return true;
}

// The expressions lifted out of a site's continuations, each once, with the
// parameter that stands for it and the first argument of the site that uses
// it.
class Lifted {
 public:
  Names::Name Parameter(C::Term e, std::size_t argument) {
    const std::string key = C::Show(e);
    const auto found = Index.find(key);
    if (found != Index.end()) return Parameters[found->second];
    Index.emplace(key, Expressions.size());
    Expressions.push_back(e);
    Parameters.push_back(Names::New_Name());
    First.push_back(argument);
    return Parameters.back();
  }
  std::vector<C::Term> Expressions;
  std::vector<Names::Name> Parameters;
  std::vector<std::size_t> First;

 private:
  std::unordered_map<std::string, std::size_t> Index;
};

// BODY, the body of the site's argument ARGUMENT under its lambdas BOUND,
// with each lifted sub-term replaced by its parameter: each Inner variable,
// and each largest sub-term that uses an Outer variable but no Inner one and
// nothing the continuation binds; with ALLOWED, only those of its texts.
// Two walks in the same order: the first
// learns of each sub-term (numbered in pre-order) what it uses, the second
// rebuilds.
C::Term Lift_Free_Expressions(C::Term body, std::size_t argument, const std::vector<Names::Name>& bound,
                              const Scope& scope, const std::unordered_set<std::string>* allowed, Lifted& lifted) {
  struct Use {
    int Least = INT_MAX;  // the least depth of a continuation binder it uses
    bool Outer = false;
    bool Inner = false;
    std::size_t Size = 1;  // its nodes
  };
  struct Frame {
    C::Term t;
    bool visited;
    int depth;
    std::size_t index;
  };
  std::unordered_map<Names::Name, std::vector<int>> binders;
  const int top = static_cast<int>(bound.size());
  for (int d = 0; d < top; ++d) binders[bound[static_cast<std::size_t>(d)]].push_back(d + 1);
  std::vector<Use> uses;
  std::vector<Frame> work{{body, false, top, 0}};
  while (!work.empty()) {
    Frame f = work.back();
    work.pop_back();
    if (!f.visited) {
      f.index = uses.size();
      uses.emplace_back();
    }
    switch (C::Kind_Of(f.t)) {
      case C::Term_Kind::Term_Reference: {
        Use& u = uses[f.index];
        const Names::Name y = C::Name_Of(f.t);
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
      case C::Term_Kind::Term_Application:
        if (!f.visited) {
          work.push_back({f.t, true, f.depth, f.index});
          work.push_back({C::Right(f.t), false, f.depth, 0});
          work.push_back({C::Left(f.t), false, f.depth, 0});
        } else {
          const Use left = uses[f.index + 1];
          const Use right = uses[f.index + 1 + left.Size];
          uses[f.index] = {std::min(left.Least, right.Least), left.Outer || right.Outer, left.Inner || right.Inner,
                           1 + left.Size + right.Size};
        }
        break;
      case C::Term_Kind::Term_Lambda:
        if (!f.visited) {
          binders[C::Variable(f.t)].push_back(f.depth + 1);
          work.push_back({f.t, true, f.depth, f.index});
          work.push_back({C::Body(f.t), false, f.depth + 1, 0});
        } else {
          // Its own variable, of depth f.depth + 1, is bound inside it.
          binders[C::Variable(f.t)].pop_back();
          uses[f.index] = uses[f.index + 1];
          ++uses[f.index].Size;
        }
        break;
      default:
        break;
    }
  }
  const auto liftable = [&uses, allowed](C::Term t, std::size_t index, int depth) {
    const Use& u = uses[index];
    if (u.Least <= depth) return false;
    const bool candidate = C::Kind_Of(t) == C::Term_Kind::Term_Reference ? u.Inner || u.Outer : u.Outer && !u.Inner;
    return candidate && (allowed == nullptr || allowed->count(C::Show(t)) != 0);
  };
  std::vector<C::Term> done;
  work.push_back({body, false, top, 0});
  while (!work.empty()) {
    const Frame f = work.back();
    work.pop_back();
    if (!f.visited && liftable(f.t, f.index, f.depth)) {
      done.push_back(C::Reference(lifted.Parameter(f.t, argument)));
      continue;
    }
    switch (C::Kind_Of(f.t)) {
      case C::Term_Kind::Term_Application:
        if (!f.visited) {
          work.push_back({f.t, true, f.depth, f.index});
          work.push_back({C::Right(f.t), false, f.depth, f.index + 1 + uses[f.index + 1].Size});
          work.push_back({C::Left(f.t), false, f.depth, f.index + 1});
        } else {
          Rebuild_Application(done, f.t);
        }
        break;
      case C::Term_Kind::Term_Lambda:
        if (!f.visited) {
          work.push_back({f.t, true, f.depth, f.index});
          work.push_back({C::Body(f.t), false, f.depth + 1, f.index + 1});
        } else {
          const C::Term inner = done.back();
          done.back() = inner == C::Body(f.t) ? f.t : C::Lambda(C::Variable(f.t), inner);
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
C::Term Lift_Site(C::Term lambda, const Case_Site& site, const Scope& scope) {
  C::Term head;
  const std::vector<C::Term> arguments = Spine(C::Body(lambda), head);
  if (arguments.size() != site.Bound.size() || arguments.size() <= Lifting_Steps) return lambda;
  std::vector<std::vector<Names::Name>> bound(arguments.size());
  std::vector<C::Term> bodies(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (site.Bound[i] != Case_Site::Forwards && !Leading_Lambdas(arguments[i], site.Bound[i], bound[i], bodies[i]))
      return lambda;
  // What the continuations could give up, and the first argument that uses
  // each; what only the last few use stays where it is.
  Lifted candidates;
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (site.Bound[i] != Case_Site::Forwards)
      (void)Lift_Free_Expressions(bodies[i], i, bound[i], scope, nullptr, candidates);
  std::unordered_set<std::string> allowed;
  for (std::size_t j = 0; j < candidates.Expressions.size(); ++j)
    if (arguments.size() - candidates.First[j] > Lifting_Steps) allowed.insert(C::Show(candidates.Expressions[j]));
  if (allowed.empty()) return lambda;
  Lifted lifted;
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (site.Bound[i] != Case_Site::Forwards)
      bodies[i] = Lift_Free_Expressions(bodies[i], i, bound[i], scope, &allowed, lifted);
  const std::vector<Names::Name>& parameters = lifted.Parameters;
  const std::vector<C::Term>& expressions = lifted.Expressions;
  C::Term r = head;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    C::Term k = arguments[i];
    if (site.Bound[i] != Case_Site::Forwards) {
      k = bodies[i];
      for (auto p = parameters.rbegin(); p != parameters.rend(); ++p) k = C::Lambda(*p, k);
      for (auto x = bound[i].rbegin(); x != bound[i].rend(); ++x) k = C::Lambda(*x, k);
    }
    r = C::Apply(r, k);
  }
  for (const C::Term e : expressions) r = C::Apply(r, e);
  return C::Lambda(C::Variable(lambda), r);
}

bool Is_Fixed_Point(C::Term t) {
  return C::Kind_Of(t) == C::Term_Kind::Term_Reference && Names::To_String(C::Name_Of(t)) == C::Fixed_Point_Name;
}

}  // namespace

C::Term Lift_Case_Sites(C::Term t, const Case_Sites& sites) {
  Scope scope;
  struct Frame {
    C::Term t;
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
  std::vector<C::Term> done;
  while (!work.empty()) {
    const Frame f = work.back();
    work.pop_back();
    switch (C::Kind_Of(f.t)) {
      case C::Term_Kind::Term_Application:
        if (!f.visited) {
          const C::Term left = C::Left(f.t);
          work.push_back(Frame{f.t, true, f.arguments, false});
          // Y applies its argument once, to the fixed point.
          work.push_back(Frame{C::Right(f.t), false, Is_Fixed_Point(left) ? 1 : 0, false});
          work.push_back(Frame{left, false, f.arguments + 1, false});
        } else {
          Rebuild_Application(done, f.t);
        }
        break;
      case C::Term_Kind::Term_Lambda:
        if (!f.visited) {
          const bool function = f.arguments == 0;
          scope.Enter(C::Variable(f.t), function, f.in_function);
          work.push_back(Frame{f.t, true, f.arguments, f.in_function});
          work.push_back(Frame{C::Body(f.t), false, f.arguments > 0 ? f.arguments - 1 : 0, function});
        } else {
          scope.Leave(C::Variable(f.t));
          const C::Term body = done.back();
          C::Term lambda = body == C::Body(f.t) ? f.t : C::Lambda(C::Variable(f.t), body);
          const auto site = sites.find(f.t);
          if (site != sites.end()) lambda = Lift_Site(lambda, site->second, scope);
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
