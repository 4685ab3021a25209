// Qualifiers: the fixed list of class predicates that forms the context of a qualified type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brontel/core/core.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/foundations/core_tyvars.hpp"

namespace Brontel::Core::Qualifiers {

// Never changed once made; held by the core allocator.
class Instance : public Core::Abstraction, public Core::Tyvars::Container_Abstraction {
 public:
  explicit Instance(std::vector<Core::Predicates::Instance> predicates);

  // See Core::Predicates::Show of an array.
  std::string Show() const override;
  // Whether the type of some predicate contains the variable.
  bool Contains(const Core::Tyvars::Instance& v) const override;
  // The variables of the predicates' types, left to right, each once.
  Core::Tyvars::Tyvar_Array Tyvars() const override;
  // Itself when no predicate's type changes; else a new qualifier.
  const Instance* Apply(const Substitutions::Instance& s) const override;
  // Always a new qualifier, with generic index i replaced by Ts (i).
  virtual const Instance* Instantiate(const Types::Type_Array& ts) const;

  friend bool operator==(const Instance& a, const Instance& b) { return a.Predicates == b.Predicates; }

  std::int64_t Count() const { return static_cast<std::int64_t>(Predicates.size()); }
  // The predicates, in order (element 0 is predicate 1).
  std::vector<Core::Predicates::Instance> Predicates;
};

// A new qualifier holding a copy of the predicates.
const Instance* Qualifier(const Core::Predicates::Predicate_Array& predicates);
// The one shared qualifier with no predicates, made at start-up.
const Instance* Empty();
// A fresh array with a copy of the predicates, indexed from 1.
Core::Predicates::Predicate_Array Predicates(const Instance& q);

}  // namespace Brontel::Core::Qualifiers
