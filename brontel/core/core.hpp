// Root of the Core language: the class of core-allocated objects and the prune and report entry points.
#pragma once

#include "brontel/core/allocator.hpp"

namespace Brontel::Core {

// Predicates, qualifiers, qualified types and class instances derive from it.
class Abstraction {
 public:
  virtual ~Abstraction() = default;
};

// The core package's allocator, titled "core allocator:".
Brontel::Allocator<Abstraction>& Allocator();

// The core allocator's copy of the object.
template <class Object>
  requires std::derived_from<Object, Abstraction>
Object* Allocate(const Object& object) {
  return Allocator().Allocate(object);
}

// Prunes the core, schemes and type-environments allocators, the types (a
// step that does nothing) and the expressions allocator, in that order.
void Prune_Allocators();
// Reports the core, expressions, patterns, alternatives, bindings, binding
// groups, schemes and type-environments allocators, then the type pool, to
// the sink.
void Report_Allocators(const Kelm::Line_Sink& put_line);

}  // namespace Brontel::Core
