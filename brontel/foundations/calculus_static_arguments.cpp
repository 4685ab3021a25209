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

// Rebuilds a term bottom up on an explicit stack, each shared node once.
// Parts gives the sub-terms that an application's new form is made of, and
// Make builds that form from their new forms (given by the function it is
// handed). Atoms stay as they are; a lambda whose body did not change comes
// back as itself.
template <typename Parts, typename Make>
Term Rebuild(Term root, const Parts& parts, const Make& make) {
  std::unordered_map<Term, Term> done;
  const auto rebuilt = [&done](Term t) { return done.at(t); };
  struct Frame {
    Term T;
    bool Expanded;
  };
  std::vector<Frame> stack{{root, false}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    if (done.count(f.T) != 0) continue;
    const Term t = f.T;
    const Term_Kind kind = Kind_Of(t);
    if (kind != Term_Kind::Term_Application && kind != Term_Kind::Term_Lambda) {
      done.emplace(t, t);
    } else if (!f.Expanded) {
      stack.push_back({t, true});
      if (kind == Term_Kind::Term_Lambda) {
        stack.push_back({Body(t), false});
      } else {
        for (const Term part : parts(t)) stack.push_back({part, false});
      }
    } else if (kind == Term_Kind::Term_Lambda) {
      const Term b = rebuilt(Body(t));
      done.emplace(t, b == Body(t) ? t : Lambda(Variable(t), b));
    } else {
      done.emplace(t, make(t, rebuilt));
    }
  }
  return rebuilt(root);
}

// The body with every call NAME p1 .. pk e(k+1) .. em made G e(k+1) .. em.
Term Replace_Calls(Term body, Names::Name name, std::size_t k, Term g) {
  // A call's parts are its arguments after the k static ones; another
  // spine's are its head and all its arguments.
  const auto first_part = [name, k](const Spine& s) { return Is_Reference_To(s.Head, name) ? k : 0; };
  const auto parts = [&](Term t) {
    const Spine s = Spine_Of(t);
    std::vector<Term> result;
    if (!Is_Reference_To(s.Head, name)) result.push_back(s.Head);
    result.insert(result.end(), s.Arguments.begin() + static_cast<std::ptrdiff_t>(first_part(s)), s.Arguments.end());
    return result;
  };
  // A spine none of whose parts changed comes back as itself.
  const auto make = [&](Term t, const auto& rebuilt) {
    const Spine s = Spine_Of(t);
    const bool call = Is_Reference_To(s.Head, name);
    const Term head = call ? g : rebuilt(s.Head);
    bool changed = call || head != s.Head;
    for (std::size_t i = first_part(s); i < s.Arguments.size() && !changed; ++i)
      changed = rebuilt(s.Arguments[i]) != s.Arguments[i];
    if (!changed) return t;
    Term result = head;
    for (std::size_t i = first_part(s); i < s.Arguments.size(); ++i) result = Apply(result, rebuilt(s.Arguments[i]));
    return result;
  };
  return Rebuild(body, parts, make);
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
  const auto parts = [](Term n) { return std::vector<Term>{Left(n), Right(n)}; };
  const auto make = [y](Term n, const auto& rebuilt) {
    const Term l = rebuilt(Left(n)), r = rebuilt(Right(n));
    if (Is_Reference_To(l, y) && Kind_Of(r) == Term_Kind::Term_Lambda) {
      if (const Term abstracted = Abstract_Fixed_Point(Variable(r), Body(r))) return abstracted;
    }
    return l == Left(n) && r == Right(n) ? n : Apply(l, r);
  };
  return Rebuild(t, parts, make);
}

}  // namespace Brontel::Calculus
