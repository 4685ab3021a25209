// Wrappers of foreign exports.
#include "brontel/environment/export_wrappers.hpp"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Export_Wrappers {

namespace {

using Calculus::Term;
using Core::Types::Reference;

// Builds the terms that evaluate a result completely. Wrap peels the arrows off a signature,
// rebuilds the call under matching lambdas and applies Force of the result type to it. Force
// visits the type bottom up, with Components naming the parts of a node and Build combining their
// forcing functions. Build indexes those functions in the order Components returns, so the two
// must change together.
Term Ref(std::string_view name) { return Calculus::Reference_Named(name); }
Term Ap(Term f, Term x) { return Calculus::Apply(f, x); }
Term Ap(Term f, Term x, Term y) { return Ap(Ap(f, x), y); }
Term Lam(std::string_view name, Term body) { return Calculus::Lambda_Named(name, body); }
Term Seq(Term forced, Term result) { return Ap(Ref("#seq"), forced, result); }

bool Is_Constructor_Named(Reference t, std::string_view name) {
  return t->Is_Constructor() && Names::To_String(t->Constructor().Id()) == name;
}

bool Is_List(Reference t) { return t->Is_Application() && Is_Constructor_Named(t->Left(), "[]"); }

bool Is_Function(Reference t) {
  return t->Is_Application() && t->Left()->Is_Application() && Is_Constructor_Named(t->Left()->Left(), "(->)");
}

// The types whose forcing the forcing of T is made of: none for a type
// constructor, the element of a list, else the arguments of the spine.
std::vector<Reference> Components(Reference t) {
  if (t->Is_Constructor()) return {};
  if (Is_List(t)) return {t->Right()};
  std::vector<Reference> arguments;
  // The spine yields the last argument first: (,) a b collects b, a, and the reversed copy
  // restores a, b to match the constructor's fields.
  for (Reference s = t; s->Is_Application(); s = s->Left()) arguments.push_back(s->Right());
  return {arguments.rbegin(), arguments.rend()};
}

// The forced terms go under binders with fixed names such as %y and %a1; they have no free % names
// themselves, so nothing is captured.
Term Build(Reference t, const std::vector<Term>& forced) {
  if (t->Is_Constructor()) return Lam("%v", Seq(Ref("%v"), Ref("%v")));
  if (Is_List(t)) {
    const Term cons = Lam("%y", Lam("%ys", Seq(Ap(forced[0], Ref("%y")), Seq(Ap(Ref("%go"), Ref("%ys")), Ref("%xs")))));
    // The list is applied to its two continuations: the empty case returns %xs itself, the other
    // forces head, then tail, and still returns the original %xs.
    return Ap(Calculus::Fixed_Point(), Lam("%go", Lam("%xs", Ap(Ref("%xs"), Ref("%xs"), cons))));
  }
  Term body = Ref("%t");
  const std::size_t m = forced.size();
  // Counting down puts the first field outermost, so two fields give seq (f1 %a1) (seq (f2 %a2)
  // %t).
  for (std::size_t i = m; i >= 1; --i) body = Seq(Ap(forced[i - 1], Ref("%a" + std::to_string(i))), body);
  for (std::size_t i = m; i >= 1; --i) body = Lam("%a" + std::to_string(i), body);
  return Lam("%t", Ap(Ref("%t"), body));
}

}  // namespace

Term Force(Reference t) {
  Kelm::Require(t != nullptr, "Force of no type");
  // Post-order over the type on an explicit stack, so that a deeply nested
  // signature cannot exhaust the native stack.
  std::unordered_map<Reference, Term> done;
  std::vector<std::pair<Reference, bool>> stack{{t, false}};
  while (!stack.empty()) {
    auto& [u, expanded] = stack.back();
    // A type shared by several parents can be on the stack more than once; later copies are
    // dropped here.
    if (done.count(u) != 0) {
      stack.pop_back();
      continue;
    }
    const std::vector<Reference> parts = Components(u);
    if (!expanded) {
      // Set before the pushes, since emplace_back may reallocate and leave u and expanded
      // dangling.
      expanded = true;
      for (const Reference p : parts)
        if (done.count(p) == 0) stack.emplace_back(p, false);
      continue;
    }
    std::vector<Term> forced;
    forced.reserve(parts.size());
    for (const Reference p : parts) forced.push_back(done.at(p));
    // Copied because pop_back destroys the element u refers to.
    const Reference node = u;
    stack.pop_back();
    done.emplace(node, Build(node, forced));
  }
  return done.at(t);
}

Term Wrap(Reference signature, std::string_view run_io_name) {
  Kelm::Require(signature != nullptr, "Wrap of no signature");
  std::size_t n = 0;
  Reference r = signature;
  // Follows only the right side, so (a -> b) -> c counts one argument.
  while (Is_Function(r)) {
    ++n;
    r = r->Right();
  }
  Term body = Ref("%f");
  for (std::size_t i = 1; i <= n; ++i) body = Ap(body, Ref("%x" + std::to_string(i)));
  if (r->Is_Application() && Is_Constructor_Named(r->Left(), "IO")) {
    body = Ap(Ref(run_io_name), body);
    r = r->Right();
  }
  body = Ap(Force(r), body);
  for (std::size_t i = n; i >= 1; --i) body = Lam("%x" + std::to_string(i), body);
  return Lam("%f", body);
}

}  // namespace Brontel::Export_Wrappers
