// The static argument transformation of one recursive definition. Terms are
// shared graphs, so both walks keep a table of the nodes they have met, and
// both use explicit stacks.
#include "brontel/foundations/calculus_static_arguments.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Brontel::Calculus {

namespace {

// An application spine: its head and its arguments, first argument first.
struct Spine {
  Term Head;
  std::vector<Term> Arguments;
};

Spine Spine_Of(Term t) {
  Spine s{t, {}};
  while (Kind_Of(s.Head) == Term_Kind::Term_Application) {
    s.Arguments.push_back(Right(s.Head));
    s.Head = Left(s.Head);
  }
  std::reverse(s.Arguments.begin(), s.Arguments.end());
  return s;
}

bool Is_Reference_To(Term t, Names::Name n) {
  return Kind_Of(t) == Term_Kind::Term_Reference && Name_Of(t) == n;
}

// How many leading parameters every occurrence of the name passes on
// unchanged: 0 when an occurrence passes none, or when a lambda inside
// rebinds the name or a parameter (a rebound parameter would no longer be
// the one passed on).
std::size_t Static_Count(Term body, Names::Name name, const std::vector<Names::Name>& parameters) {
  std::size_t count = parameters.size();
  bool occurs = false;
  std::unordered_set<Term> seen;
  std::vector<Term> stack{body};
  while (!stack.empty() && count > 0) {
    const Term t = stack.back();
    stack.pop_back();
    if (!seen.insert(t).second) continue;
    switch (Kind_Of(t)) {
      case Term_Kind::Term_Reference:
        if (Name_Of(t) == name) count = 0;
        break;
      case Term_Kind::Term_Lambda: {
        const Names::Name v = Variable(t);
        if (v == name || std::find(parameters.begin(), parameters.end(), v) != parameters.end()) return 0;
        stack.push_back(Body(t));
        break;
      }
      case Term_Kind::Term_Application: {
        const Spine s = Spine_Of(t);
        if (Is_Reference_To(s.Head, name)) {
          occurs = true;
          std::size_t passed = 0;
          while (passed < s.Arguments.size() && passed < count && Is_Reference_To(s.Arguments[passed], parameters[passed]))
            ++passed;
          count = passed;
        } else {
          stack.push_back(s.Head);
        }
        for (Term a : s.Arguments) stack.push_back(a);
        break;
      }
      default:
        break;
    }
  }
  return occurs ? count : 0;
}

// The body with every call NAME p1 .. pk e(k+1) .. em made G e(k+1) .. em.
Term Replace_Calls(Term body, Names::Name name, std::size_t k, Term g) {
  std::unordered_map<Term, Term> done;
  struct Frame {
    Term T;
    bool Expanded;
  };
  std::vector<Frame> stack{{body, false}};
  const auto result = [&](Term t) { return done.at(t); };
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    if (done.count(f.T) != 0) continue;
    const Term t = f.T;
    const Term_Kind kind = Kind_Of(t);
    if (kind != Term_Kind::Term_Application && kind != Term_Kind::Term_Lambda) {
      done.emplace(t, t);
      continue;
    }
    if (kind == Term_Kind::Term_Lambda) {
      if (!f.Expanded) {
        stack.push_back({t, true});
        stack.push_back({Body(t), false});
      } else {
        const Term b = result(Body(t));
        done.emplace(t, b == Body(t) ? t : Lambda(Variable(t), b));
      }
      continue;
    }
    const Spine s = Spine_Of(t);
    const bool call = Is_Reference_To(s.Head, name);
    if (!f.Expanded) {
      stack.push_back({t, true});
      if (!call) stack.push_back({s.Head, false});
      for (std::size_t i = call ? k : 0; i < s.Arguments.size(); ++i) stack.push_back({s.Arguments[i], false});
      continue;
    }
    Term rebuilt = call ? g : result(s.Head);
    for (std::size_t i = call ? k : 0; i < s.Arguments.size(); ++i) rebuilt = Apply(rebuilt, result(s.Arguments[i]));
    done.emplace(t, rebuilt);
  }
  return result(body);
}

// Y (\f. \p1 .. pn. body) with its static arguments taken out, or null.
Term Abstract_Fixed_Point(Names::Name name, Term definition) {
  std::vector<Names::Name> parameters;
  Term body = definition;
  while (Kind_Of(body) == Term_Kind::Term_Lambda) {
    parameters.push_back(Variable(body));
    body = Body(body);
  }
  if (parameters.empty()) return nullptr;
  const std::size_t k = Static_Count(body, name, parameters);
  if (k == 0) return nullptr;
  const Names::Name g = Names::New_Name();
  Term worker = Replace_Calls(body, name, k, Reference(g));
  for (std::size_t i = parameters.size(); i-- > k;) worker = Lambda(parameters[i], worker);
  Term result = Apply(Reference_Named("Y"), Lambda(g, worker));
  for (std::size_t i = k; i-- > 0;) result = Lambda(parameters[i], result);
  return result;
}

}  // namespace

Term Abstract_Static_Arguments(Term t) {
  const Names::Name y = Names::To_Name("Y");
  std::unordered_map<Term, Term> done;
  struct Frame {
    Term T;
    bool Expanded;
  };
  std::vector<Frame> stack{{t, false}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    if (done.count(f.T) != 0) continue;
    const Term n = f.T;
    const Term_Kind kind = Kind_Of(n);
    if (kind == Term_Kind::Term_Lambda) {
      if (!f.Expanded) {
        stack.push_back({n, true});
        stack.push_back({Body(n), false});
      } else {
        const Term b = done.at(Body(n));
        done.emplace(n, b == Body(n) ? n : Lambda(Variable(n), b));
      }
    } else if (kind == Term_Kind::Term_Application) {
      if (!f.Expanded) {
        stack.push_back({n, true});
        stack.push_back({Left(n), false});
        stack.push_back({Right(n), false});
      } else {
        const Term l = done.at(Left(n)), r = done.at(Right(n));
        Term rebuilt = l == Left(n) && r == Right(n) ? n : Apply(l, r);
        if (Is_Reference_To(l, y) && Kind_Of(r) == Term_Kind::Term_Lambda) {
          if (const Term abstracted = Abstract_Fixed_Point(Variable(r), Body(r))) rebuilt = abstracted;
        }
        done.emplace(n, rebuilt);
      }
    } else {
      done.emplace(n, n);
    }
  }
  return done.at(t);
}

}  // namespace Brontel::Calculus
