// The static argument transformation of one recursive definition. Terms are
// shared graphs, so both walks keep a table of the nodes they have met, and
// both use explicit stacks.
#include "brontel/foundations/calculus_static_arguments.hpp"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "brontel/foundations/calculus_walks.hpp"

namespace Brontel::Calculus {

Spine Spine_Of(Term t) {
  Spine s{t, {}};
  while (Kind_Of(s.Head) == Term_Kind::Term_Application) {
    s.Arguments.push_back(Right(s.Head));
    s.Head = Left(s.Head);
  }
  std::reverse(s.Arguments.begin(), s.Arguments.end());
  return s;
}

namespace {

bool Is_Reference_To(Term t, Names::Name n) {
  return Kind_Of(t) == Term_Kind::Term_Reference && Name_Of(t) == n;
}

// Which parameters every occurrence of the name passes on unchanged, each in
// its own place: none when an occurrence is not applied to them or a lambda
// inside rebinds the name, and not a parameter that a lambda inside rebinds
// (there it would no longer be the one passed on).
std::vector<bool> Static_Positions(Term body, Names::Name name, const std::vector<Names::Name>& parameters) {
  std::vector<bool> passed(parameters.size(), true);
  const std::vector<bool> none(parameters.size(), false);
  bool occurs = false;
  std::unordered_set<Term> seen;
  std::vector<Term> stack{body};
  while (!stack.empty()) {
    const Term t = stack.back();
    stack.pop_back();
    if (!seen.insert(t).second) continue;
    switch (Kind_Of(t)) {
      case Term_Kind::Term_Reference:
        if (Name_Of(t) == name) return none;
        break;
      case Term_Kind::Term_Lambda: {
        const Names::Name v = Variable(t);
        if (v == name) return none;
        for (std::size_t i = 0; i < parameters.size(); ++i)
          if (parameters[i] == v) passed[i] = false;
        stack.push_back(Body(t));
        break;
      }
      case Term_Kind::Term_Application: {
        const Spine s = Spine_Of(t);
        if (Is_Reference_To(s.Head, name)) {
          occurs = true;
          for (std::size_t i = 0; i < passed.size(); ++i)
            passed[i] = passed[i] && i < s.Arguments.size() && Is_Reference_To(s.Arguments[i], parameters[i]);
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
  return occurs ? passed : none;
}

// Rebuilds a term bottom up, each shared node once. Parts gives the
// sub-terms that an application's new form is made of, and Make builds that
// form from their new forms (given by the function it is handed). Atoms stay
// as they are; a lambda whose body did not change comes back as itself.
template <typename Parts, typename Make>
Term Rebuild(Term root, const Parts& parts, const Make& make) {
  const auto below = [&parts](Term t) {
    if (Kind_Of(t) == Term_Kind::Term_Application) return parts(t);
    const Term_Parts sub = Sub_Terms(t);
    return std::vector<Term>(sub.begin(), sub.end());
  };
  return Walk_Bottom_Up<Term>(root, below, [&make](Term t, const auto& rebuilt) {
    switch (Kind_Of(t)) {
      case Term_Kind::Term_Application:
        return make(t, rebuilt);
      case Term_Kind::Term_Lambda: {
        const Term b = rebuilt(Body(t));
        return b == Body(t) ? t : Lambda(Variable(t), b);
      }
      default:
        return t;
    }
  });
}

// The body with every call NAME e1 .. em made G applied to the arguments
// in the places that are not static, in their order.
Term Replace_Calls(Term body, Names::Name name, const std::vector<bool>& fixed, Term g) {
  const auto kept = [&fixed](std::size_t i) { return i >= fixed.size() || !fixed[i]; };
  // A call's parts are its arguments in places that are not static;
  // another spine's are its head and all its arguments.
  const auto parts = [&](Term t) {
    const Spine s = Spine_Of(t);
    const bool call = Is_Reference_To(s.Head, name);
    std::vector<Term> result;
    if (!call) result.push_back(s.Head);
    for (std::size_t i = 0; i < s.Arguments.size(); ++i)
      if (!call || kept(i)) result.push_back(s.Arguments[i]);
    return result;
  };
  // A spine none of whose parts changed comes back as itself.
  const auto make = [&](Term t, const auto& rebuilt) {
    const Spine s = Spine_Of(t);
    const bool call = Is_Reference_To(s.Head, name);
    const Term head = call ? g : rebuilt(s.Head);
    bool changed = call || head != s.Head;
    for (std::size_t i = 0; i < s.Arguments.size() && !changed; ++i)
      changed = rebuilt(s.Arguments[i]) != s.Arguments[i];
    if (!changed) return t;
    Term result = head;
    for (std::size_t i = 0; i < s.Arguments.size(); ++i)
      if (!call || kept(i)) result = Apply(result, rebuilt(s.Arguments[i]));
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
  const std::vector<bool> fixed = Static_Positions(body, name, parameters);
  const std::size_t leading =
      static_cast<std::size_t>(std::find(fixed.begin(), fixed.end(), false) - fixed.begin());
  const bool prefix = std::find(fixed.begin() + static_cast<std::ptrdiff_t>(leading), fixed.end(), true) == fixed.end();
  if (std::find(fixed.begin(), fixed.end(), true) == fixed.end()) return nullptr;
  const Names::Name g = Names::New_Name();
  Term worker = Replace_Calls(body, name, fixed, Reference(g));
  for (std::size_t i = parameters.size(); i-- > 0;)
    if (!fixed[i]) worker = Lambda(parameters[i], worker);
  Term result = Apply(Fixed_Point(), Lambda(g, worker));
  if (prefix) {
    // \p1 .. pk. Y (\g. \p(k+1) .. pn. body')
    for (std::size_t i = leading; i-- > 0;) result = Lambda(parameters[i], result);
    return result;
  }
  // \p1 .. pn. Y (\g. \(the others). body') (the others): the worker's
  // parameters stand for the outer ones of the same names.
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (!fixed[i]) result = Apply(result, Reference(parameters[i]));
  for (std::size_t i = parameters.size(); i-- > 0;) result = Lambda(parameters[i], result);
  return result;
}

}  // namespace

Term Abstract_Static_Arguments(Term t) {
  const Names::Name y = Names::To_Name(Fixed_Point_Name);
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
