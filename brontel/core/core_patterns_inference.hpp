// Inference of Core patterns: a pattern's type, its predicates, and its variables bound for the alternative's body.
#pragma once

#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_patterns.hpp"
#include "brontel/foundations/source.hpp"

namespace Brontel::Core::Patterns::Inference {

// Records the pattern's type (except for an unbound constructor, which fails
// the context), defers what a literal implies (an integer: Num and then Eq
// of a fresh variable), merges a constructor's unifier into the context, and
// binds the pattern's variables monomorphically in the current environment,
// replacing it without saving: the caller saves and restores it. A
// constructor given the wrong number of arguments fails the context, its
// variables bound all the same, so that the alternative's body reports
// nothing more. Failures are reported at AT when it is given (patterns have
// no location of their own), else without a position.
// Precondition: the context has a type environment for variable and
// constructor patterns.
void Infer(Core::Inference::Inference_Context& context, const Instance& pattern,
           const Source::Has_Source_Location* at = nullptr);

}  // namespace Brontel::Core::Patterns::Inference
