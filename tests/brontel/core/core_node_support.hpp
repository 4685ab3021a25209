// Small builders of Core expressions, alternatives and bindings for the tests of the Core nodes.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "brontel/core/core_alts.hpp"
#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_expressions.hpp"
#include "brontel/core/core_patterns.hpp"
#include "brontel/foundations/names.hpp"

namespace Core_Node_Support {

namespace E = Brontel::Core::Expressions;
namespace A = Brontel::Core::Alts;
namespace B = Brontel::Core::Bindings;
namespace G = Brontel::Core::Binding_Groups;
namespace Pat = Brontel::Core::Patterns;
namespace L = Brontel::Core::Literals;

inline Brontel::Names::Name Nm(const std::string& text) { return Brontel::Names::To_Name(text); }
inline const Brontel::Source::Source_Location Here{0, 1, 1};

inline E::Instance* V(const std::string& name) { return E::Variable(Here, Nm(name)); }
inline E::Instance* C(const std::string& name) { return E::Constructor(Here, Nm(name)); }
inline E::Instance* Ap(E::Instance* f, E::Instance* x) { return E::Apply(Here, f, x); }
inline E::Instance* Lam(const std::string& v, E::Instance* body) { return E::Lambda(Here, Nm(v), body); }
inline E::Instance* Let(const G::Instance* group, E::Instance* body) { return E::Let(Here, group, body); }

inline A::Alt_Array Alts(std::initializer_list<A::Instance*> alts) { return A::Alt_Array(std::vector<A::Instance*>(alts)); }
inline B::Binding_Array Bindings(std::initializer_list<const B::Instance*> bs) {
  return B::Binding_Array(std::vector<const B::Instance*>(bs));
}

// An implicitly typed binding NAME = BODY with one body-only alternative.
inline const B::Instance* Bind(const std::string& name, E::Instance* body) {
  return B::New_Implicit(Nm(name), Alts({A::New_Body_Alt(body)}), false);
}
// An implicitly typed binding NAME whose body applies the first name used to the others (or a
// constant when none): it refers to exactly those names.
inline const B::Instance* Uses(const std::string& name, std::initializer_list<std::string> used) {
  E::Instance* body = nullptr;
  for (const std::string& u : used) body = body == nullptr ? V(u) : Ap(body, V(u));
  return Bind(name, body == nullptr ? C("Unit") : body);
}

// A group of the implicit bindings, one component each, as a let would hold them.
inline const G::Instance* Group(std::initializer_list<const B::Instance*> implicit) {
  G::Instance_Builder builder;
  for (const B::Instance* b : implicit) G::Add_Implicit(builder, Bindings({b}));
  return G::Build(builder);
}

}  // namespace Core_Node_Support
