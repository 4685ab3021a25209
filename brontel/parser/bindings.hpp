// The bindings parser: type signatures, function equations and pattern bindings, with guards and where blocks.
#pragma once

#include <string>

#include "brontel/parser/expressions.hpp"
#include "brontel/parser/parser.hpp"
#include "brontel/syntax/syntax_bindings.hpp"

namespace Brontel::Parser::Bindings {

// One left-hand side: a function's name and argument patterns, or, for a
// pattern binding, the empty name and the one bound pattern.
using Function_Head = Syntax::Bindings::Function_Head;

// The current token can begin a binding.
bool At_Binding();
// One binding at the current token, added to GROUP.
void Parse_Binding(const Parse_Context& context, Syntax::Bindings::Instance& group);
// A braced block of bindings, added to GROUP.
void Parse_Bindings(const Parse_Context& context, Syntax::Bindings::Instance& group);

// P = R as equations: a fresh t = R, and for each variable x of P, in
// order, x = let s P = x in s t.
void Add_Pattern_Binding(Syntax::Bindings::Instance& group, const Source::Source_Location& location,
                         Expressions::Pattern p, Expressions::Expression r);

}  // namespace Brontel::Parser::Bindings
