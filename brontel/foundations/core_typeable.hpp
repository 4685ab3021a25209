// Typed Core objects, whose inferred types the inference context records, numbered in creation order.
#pragma once

#include <cstdint>

#include "brontel/foundations/showable.hpp"
#include "brontel/foundations/traverseable.hpp"

namespace Brontel::Core::Typeable {

// A typed Core object: its text, its walks and its number.
class Abstraction : public Showable::Abstraction, public Traverseable::Abstraction {
 public:
  // The object's number, unique in its compilation state.
  virtual std::int32_t Id() const = 0;
};

// The next typed-object number: 1 for the first call in the current
// compilation state, never reused in it. The call after the one that
// returned 2,147,483,647 fails.
std::int32_t New_Id();

}  // namespace Brontel::Core::Typeable
