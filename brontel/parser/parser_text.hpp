// Parsing an expression or a type given as text, and the operator fixity table as the rest of the system sees it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/parser/parser.hpp"
#include "brontel/syntax/syntax_expressions.hpp"

namespace Brontel::Parser {

struct Fixity_Definition {
  std::string Name;  // the table's key
  std::string Module;
  std::int32_t Associativity = 0;  // 0 left, 1 right, 2 none
  std::int32_t Priority = 9;       // 0 to 9
};

// Indexed from 1.
using Fixity_Definition_Array = Bounded_Array<Fixity_Definition>;

// The expression of the whole text; any error, or text after the
// expression, raises Parse_Error "syntax error: " and the text.
Syntax::Expressions::Reference Parse_Expression(const Parse_Context& context, std::string_view text);
// The Core type of the whole text; any error, or text after the type,
// raises Parse_Error "not a type: " and the text.
Core::Types::Reference Parse_Type(const Parse_Context& context, std::string_view text);

// Stores a fixity under the key as given. An associativity outside 0 to 2
// or a priority outside 0 to 9 is a Constraint_Error, the table unchanged.
void Set_Fixity(std::string_view name, std::string_view module, std::int32_t associativity, std::int32_t priority);
// The operator's priority in the context: its entry's, else 9 (5 for ":").
std::int32_t Fixity_Priority(const Parse_Context& context, std::string_view op);
Fixity_Definition_Array Iterate_Fixities();

}  // namespace Brontel::Parser
