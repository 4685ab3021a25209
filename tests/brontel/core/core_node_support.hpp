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

namespace CE = Brontel::Core::Expressions;
namespace A = Brontel::Core::Alts;
namespace CB = Brontel::Core::Bindings;
namespace BG = Brontel::Core::Binding_Groups;
namespace CP = Brontel::Core::Patterns;
namespace L = Brontel::Core::Literals;

inline Brontel::Names::Name Nm(const std::string& text) { return Brontel::Names::To_Name(text); }
inline const Brontel::Source::Source_Location Here{0, 1, 1};

inline CE::Instance* V(const std::string& name) { return CE::Variable(Here, Nm(name)); }
inline CE::Instance* C(const std::string& name) { return CE::Constructor(Here, Nm(name)); }
inline CE::Instance* Ap(CE::Instance* f, CE::Instance* x) { return CE::Apply(Here, f, x); }
inline CE::Instance* Lam(const std::string& v, CE::Instance* body) { return CE::Lambda(Here, Nm(v), body); }
inline CE::Instance* Let(const BG::Instance* group, CE::Instance* body) { return CE::Let(Here, group, body); }

inline A::Alt_Array Alts(std::initializer_list<A::Instance*> alts) { return A::Alt_Array(std::vector<A::Instance*>(alts)); }
inline CB::Binding_Array Bindings(std::initializer_list<const CB::Instance*> bs) {
  return CB::Binding_Array(std::vector<const CB::Instance*>(bs));
}

// An implicitly typed binding NAME = BODY with one body-only alternative.
inline const CB::Instance* Bind(const std::string& name, CE::Instance* body) {
  return CB::New_Implicit(Nm(name), Alts({A::New_Body_Alt(body)}), false);
}
// An implicitly typed binding NAME whose body applies the first name used to the others (or a
// constant when none): it refers to exactly those names.
inline const CB::Instance* Uses(const std::string& name, std::initializer_list<std::string> used) {
  CE::Instance* body = nullptr;
  for (const std::string& u : used) body = body == nullptr ? V(u) : Ap(body, V(u));
  return Bind(name, body == nullptr ? C("Unit") : body);
}

// A group of the implicit bindings, one component each, as a let would hold them.
inline const BG::Instance* Group(std::initializer_list<const CB::Instance*> implicit) {
  BG::Instance_Builder builder;
  for (const CB::Instance* b : implicit) BG::Add_Implicit(builder, Bindings({b}));
  return BG::Build(builder);
}

}  // namespace Core_Node_Support
