// Inference of Core alternatives: the pattern, then the body, under a saved type environment.
#pragma once

#include "brontel/core/core_alts.hpp"
#include "brontel/core/core_inference.hpp"

namespace Brontel::Core::Alts::Inference {

// Records the alternative's type (pattern type -> body type, or the body's)
// when the context stays successful, else adds «in » and its text to the
// failure. The environment is as before afterwards. What the pattern raises
// (a constructor at the wrong arity) reaches the caller.
void Infer(Core::Inference::Inference_Context& context, Instance& alternative);

}  // namespace Brontel::Core::Alts::Inference
