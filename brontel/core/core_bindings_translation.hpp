// Translation of one Core binding to calculus: its value, and its recursion tied with Y.
#pragma once

#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/calculus.hpp"

namespace Brontel::Core::Bindings {

// Y (\name. term).
Calculus::Term Fix(const Instance& binding, Calculus::Term term);

// The term of the binding's value, chosen by its first alternative: its body;
// a lambda over its variable (a fresh name for "_"); or, for a literal or
// constructor pattern, the match compiler's term of all the alternatives,
// which fails at run time with «file:line:col: Non-exhaustive patterns in f».
// Recursive: tie the binding's own recursion here. The predicates deferred
// by the alternatives reach the context. A binding without alternatives is a
// Constraint_Error.
Calculus::Term To_Calculus(const Instance& binding, Core::Inference::Inference_Context& ctx, Environment::Abstraction& e,
                           bool recursive);

// The run-time text of a failed match of the binding whose first body is at
// that location.
std::string Failure_Text(const Instance& binding);

}  // namespace Brontel::Core::Bindings
