// Inference of Core expressions: algorithm W with class predicates deferred into the inference context.
#pragma once

#include <cstdint>

#include "brontel/core/core_expressions.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/foundations/core_substitutions.hpp"

// Expressions, alternatives and binding groups are inferred by one walk on an
// explicit stack (core_expressions_inference.cpp): a let nests a binding
// group, whose alternatives nest expressions again, as deep as the program.
namespace Brontel::Core::Expressions::Inference {

// Infers the expression and, while the context is successful, merges the
// expression's substitution into the context and sets the context's inferred
// type. A failure inside is recorded in the context (one diagnostic at the
// innermost node concerned, then a line «in » and the text of each enclosing
// node); only a failure of that last merge reaches the caller. Every type
// environment level pushed inside is restored, also after a failure.
void Infer(Core::Inference::Inference_Context& context, Instance& expression);

// The recursive step alone: the expression's own substitution, which is not
// merged into the context (a let's bindings and body merge theirs there, and
// the let hands on what they fixed of the variables from around it).
Substitutions::Instance Infer_Expression(Core::Inference::Inference_Context& context, Instance& expression);

// The bindings of the context's substitution that lets have looked at, and
// the names they have handed on, so far in the process: what tests of the
// cost of nested lets count.
std::int64_t Let_Work();

}  // namespace Brontel::Core::Expressions::Inference
