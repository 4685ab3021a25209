// Class instances: a head predicate and the context that proves it (Eq a => Eq [a]).
#pragma once

#include "brontel/core/core.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_qualifiers.hpp"

namespace Brontel::Core::Type_Instances {

// Never changed once made; held by the core allocator. Two instances are
// equal when they hold the very same qualifier and equal heads.
class Instance : public Core::Abstraction {
 public:
  // Preconditions: the qualifier is not none.
  Instance(const Qualifiers::Instance* qualifier, Core::Predicates::Instance predicate);

  friend bool operator==(const Instance& a, const Instance& b) {
    return a.Qualifier == b.Qualifier && a.Predicate == b.Predicate;
  }

  // The context (Eq a in instance Eq a => Eq [a]).
  const Qualifiers::Instance* Qualifier;
  // The head (Eq [a]).
  Core::Predicates::Instance Predicate;
};

// A new instance whose qualifier is made from the context.
const Instance* New_Instance(const Core::Predicates::Predicate_Array& context, const Core::Predicates::Instance& head);

}  // namespace Brontel::Core::Type_Instances
