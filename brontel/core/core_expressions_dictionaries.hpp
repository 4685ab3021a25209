// Class dictionaries: their names, the dictionary that proves a predicate, superclass selection and tuple selectors.
#pragma once

#include <string>
#include <vector>

#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_type_classes.hpp"
#include "brontel/foundations/calculus.hpp"

namespace Brontel::Core::Expressions {

// "$method:" & class & ":" & method: applied to a dictionary of the class, the method.
std::string Method_Accessor_Name(std::string_view class_name, std::string_view method);
// "$super:" & class & ":" & superclass: applied to a dictionary of the class, the superclass's.
std::string Super_Accessor_Name(std::string_view class_name, std::string_view superclass);

// "<" & the predicate's text & ">", its type under the context's current
// substitution: the name of the dictionary parameter that abstracts over it.
std::string Dictionary_Name(const Core::Inference::Inference_Context& ctx, const Predicates::Instance& p);

// The dictionary that proves P: the parameter named after P when its type is
// in head-normal form; the first matching instance's dictionary applied to
// the dictionaries of that instance's context; the name of P, left free, when
// no instance matches. Never fails for want of an instance. Instance contexts
// are followed at most Type_Classes::Max_Instance_Depth deep; a predicate
// reached deeper (a context that leads back to what it proves) is left free
// like one without an instance.
Calculus::Term Dictionary(const Type_Classes::Class_Environment& e, const Predicates::Instance& p);

// The name of method METHOD of the instance that proves P, when P's type is
// not a variable's and the first instance that matches it has no context:
// its dictionary's name & ":" & METHOD. Each such instance defines its
// methods under these names beside its dictionary, so that a use at a type
// known when compiling names the method itself instead of selecting it from
// the dictionary at every run. Empty when P's dictionary is not known so.
std::string Instance_Method_Name(const Type_Classes::Class_Environment& e, const Predicates::Instance& p,
                                 std::string_view method);
// "<" & P's text & ">:" & METHOD, for an instance predicate P without context.
std::string Instance_Method_Name(const Predicates::Instance& p, std::string_view method);

// A superclass dictionary and the term that computes it from the parameters.
struct Selection {
  std::string Name;
  Calculus::Term Expr;
};
using Selection_Vectors = std::vector<Selection>;

// Every superclass dictionary reachable from the parameters of Ps, breadth
// first: the shorter chain wins, then the earlier predicate, then the earlier
// superclass. The parameters themselves are not in the result. Every class
// met must be known to the environment (an Assertion_Error otherwise).
Selection_Vectors Superclass_Selections(const Predicates::Predicate_Array& ps, const Core::Inference::Inference_Context& ctx,
                                        const Type_Classes::Class_Environment& e);
// T with each superclass dictionary that it uses bound around it, the first
// selection innermost; T itself when it uses none.
Calculus::Term Superclass_Dictionary(Calculus::Term t, const Predicates::Predicate_Array& ps,
                                     const Core::Inference::Inference_Context& ctx, const Type_Classes::Class_Environment& e);
// Whether P's dictionary is one of the superclass selections of Ps.
bool Is_Selectable(const Predicates::Instance& p, const Predicates::Predicate_Array& ps,
                   const Core::Inference::Inference_Context& ctx, const Type_Classes::Class_Environment& e);

// \x1. .. \xN. xI over N fresh names: the I-th of N components. Preconditions:
// 1 <= I <= N.
Calculus::Term Selector(std::int64_t i, std::int64_t n);

}  // namespace Brontel::Core::Expressions
