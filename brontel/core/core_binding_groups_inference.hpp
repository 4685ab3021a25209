// Inference of Core binding groups: declared schemes checked, each implicit component inferred, defaulted and generalised.
#pragma once

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_inference.hpp"

namespace Brontel::Core::Binding_Groups::Inference {

// Leaves the group's schemes in the context's type environment (explicit
// bindings at their declared schemes, each implicit component generalised),
// the deferred predicates each component or checked binding passes on, and
// each binding's dictionary predicates. A problem of an explicit binding is
// recorded in the context and the next binding is checked; a unification
// failure inside an implicit component reaches the caller.
void Infer(Core::Inference::Inference_Context& context, const Instance& group);

}  // namespace Brontel::Core::Binding_Groups::Inference
