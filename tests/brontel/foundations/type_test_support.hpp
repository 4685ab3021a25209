// Small builders of types for the tests of kinds, types and what uses them.
#pragma once

#include <initializer_list>
#include <string>

#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/names.hpp"

namespace Type_Test_Support {

namespace CT = Brontel::Core::Types;
namespace Kn = Brontel::Core::Kinds;

inline Brontel::Names::Name N(const std::string& text) { return Brontel::Names::To_Name(text); }

// A type variable of kind * (or the given kind).
inline CT::Reference Var(const std::string& name, Kn::Kind kind = Kn::Star) {
  return CT::Variable_Type(Brontel::Core::Tyvars::Tyvar(N(name), kind));
}
// A new constructor node (not a predefined one).
inline CT::Reference Con(const std::string& name, Kn::Kind kind = Kn::Star) {
  return CT::Constructor_Type(Brontel::Core::Tycons::Tycon(N(name), kind));
}
// Head applied to the arguments, left to right.
inline CT::Reference App(CT::Reference head, std::initializer_list<CT::Reference> arguments) {
  for (CT::Reference a : arguments) head = CT::Application(head, a);
  return head;
}
inline CT::Reference Fn(CT::Reference a, CT::Reference b) { return CT::Function_Type(a, b); }
inline CT::Reference Gen(int i) { return CT::Generic_Type(i); }

}  // namespace Type_Test_Support
