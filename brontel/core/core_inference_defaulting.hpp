// Defaulting of ambiguous predicates: Int, then Ratio Int, for variables that only standard classes constrain.
#pragma once

#include <optional>

#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/foundations/core_tyvars.hpp"

namespace Brontel::Core::Inference::Defaulting {

// Binds in the context's substitution each variable of the predicates that
// is not fixed and that only standard classes, at least one numeric,
// constrain directly: to the first of Int and Ratio Int that every one of
// those classes holds for. Reports nothing.
void Default_Group(Inference_Context& context, const Core::Predicates::Predicate_Array& predicates,
                   const Core::Tyvars::Tyvar_Array& fixed);

// With a class environment, reports the first predicate that no instance
// proves («no instance for »), else the first whose reduced form keeps a
// variable that is not fixed («ambiguous type variable »). With a binding
// the report is a diagnostic at its first alternative's body and the
// context is rejected; without one (an expression) the context fails, the
// diagnostic in PLACE when it is given (the expression). Either is at the
// node that asks for the predicate, when one is found.
// Answers the predicate it reported, under the context's substitution, if
// any. Precondition: a binding has at least one alternative.
std::optional<Core::Predicates::Instance> Default(Inference_Context& context,
                                                  const Core::Predicates::Predicate_Array& predicates,
                                                  const Core::Tyvars::Tyvar_Array& fixed,
                                                  const Bindings::Instance* binding,
                                                  Expressions::Instance* place = nullptr);

// The predicate's text with its type in parentheses where it needs them:
// «Show (Maybe a)»; «Num a», «Eq [a]» and «Eq (a,b)» stay.
std::string Parenthesize(const std::string& predicate_text);

}  // namespace Brontel::Core::Inference::Defaulting
