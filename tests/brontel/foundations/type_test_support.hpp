// Small builders of types for the tests of kinds, types and what uses them.
#pragma once

#include <initializer_list>
#include <string>

#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/names.hpp"

namespace Type_Test_Support {

namespace T = Brontel::Core::Types;
namespace K = Brontel::Core::Kinds;

inline Brontel::Names::Name N(const std::string& text) { return Brontel::Names::To_Name(text); }

// A type variable of kind * (or the given kind).
inline T::Reference Var(const std::string& name, K::Kind kind = K::Star) {
  return T::Variable_Type(Brontel::Core::Tyvars::Tyvar(N(name), kind));
}
// A new constructor node (not a predefined one).
inline T::Reference Con(const std::string& name, K::Kind kind = K::Star) {
  return T::Constructor_Type(Brontel::Core::Tycons::Tycon(N(name), kind));
}
// Head applied to the arguments, left to right.
inline T::Reference App(T::Reference head, std::initializer_list<T::Reference> arguments) {
  for (T::Reference a : arguments) head = T::Application(head, a);
  return head;
}
inline T::Reference Fn(T::Reference a, T::Reference b) { return T::Function_Type(a, b); }
inline T::Reference Gen(int i) { return T::Generic_Type(i); }

}  // namespace Type_Test_Support
