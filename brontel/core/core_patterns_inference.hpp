// Inference of Core patterns: a pattern's type, its predicates, and its variables bound for the alternative's body.
#pragma once

#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_patterns.hpp"

namespace Brontel::Core::Patterns::Inference {

// Records the pattern's type (except for an unbound constructor, which fails
// the context), defers what a literal implies (an integer: Num and then Eq
// of a fresh variable), merges a constructor's unifier into the context, and
// binds the pattern's variables monomorphically in the current environment,
// replacing it without saving: the caller saves and restores it. A
// constructor used at the wrong arity raises the unification error.
// Precondition: the context has a type environment for variable and
// constructor patterns.
void Infer(Core::Inference::Inference_Context& context, const Instance& pattern);

}  // namespace Brontel::Core::Patterns::Inference
