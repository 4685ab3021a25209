// The match compiler of Core alternatives: one level of case analysis over Scott-encoded data or a literal chain.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/core_alts.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/core/data_types.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/calculus.hpp"

namespace Brontel::Core::Alts::Compiler {

// An alternative's pattern and body; empty when the body is none.
struct Con_Pat_Expr {
  const Patterns::Instance* Pat = nullptr;
  Expressions::Instance* Expr = nullptr;
};
using Con_Pat_Expr_Vectors = std::vector<Con_Pat_Expr>;
using Varid_Vectors = std::vector<Names::Name>;

// The state of one compilation, used in this order: Set_Context,
// Set_Failure, Add_Name (any number of times), Start, Compile, Predicates.
class Builder {
 public:
  // The copy of the context the binding was typed in; the bodies are
  // translated in it.
  std::unique_ptr<Core::Inference::Inference_Context> Context;
  Environment::Abstraction* Env = nullptr;
  // Recursive names tied with Y around the result, the first innermost.
  Varid_Vectors Names;
  bool Compare_Mode = false;
  bool Newtype_Mode = false;
  const Data_Types::Instance* DT = nullptr;
  // Data mode: one entry per constructor of DT, in declared order; literal
  // mode: one per literal alternative, in source order.
  Con_Pat_Expr_Vectors Con_Pats;
  // The first alternative with a variable pattern.
  Con_Pat_Expr Con_Dfl;
  Types::Reference Literal_Type = Types::Int_Type();
  std::string Failure = "Non-exhaustive patterns";
};

// The builder works in a copy of CTX that has deferred nothing yet: what it
// defers is Predicates_From (builder, 1).
void Set_Context(Builder& builder, const Core::Inference::Inference_Context& ctx, Environment::Abstraction& e);
void Set_Failure(Builder& builder, std::string_view text);
void Add_Name(Builder& builder, Names::Name name);
// Classifies the alternatives by the scrutinee's type, the type recorded for
// the first pattern. Preconditions: at least one alternative; every one has a
// pattern but for a first one without. A scrutinee type that names no type
// constructor of the environment is an Assertion_Error «undefined
// constructor: c in pat type T»; a constructor the data type lacks a
// Constraint_Error «no such constructor C for type T». A floating literal
// pattern is reported as the error «floating literal patterns are not
// supported» at its body and raised as a translation error.
void Start(Builder& builder, const Alt_Array& alts);
// The term: a function of the scrutinee.
Calculus::Term Compile(Builder& builder);
// The predicates deferred in the builder's context, as stored, in order,
// from the position on (from 1; empty past the last).
Predicates::Predicate_Array Predicates_From(const Builder& builder, std::int64_t position);

// #errorRaise (#errorChar tn (.. (#errorChar t1 (#errorChar (-1) 0)) ..)):
// raises the run-time error whose message is the text; -1 marks a match
// failure.
Calculus::Term Error_Term(std::string_view text);

}  // namespace Brontel::Core::Alts::Compiler
