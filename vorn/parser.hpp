// The term text parser: applications by juxtaposition, parentheses, lambdas,
// decimal integers, combinator letters and names; "!" name term defines.
#pragma once

#include <functional>
#include <string_view>

#include "kelm/base/exceptions.hpp"
#include "vorn/terms.hpp"

namespace Vorn::Parser {

// A malformed text: «Position 3: expected ')'».
KELM_DECLARE_EXCEPTION(Parse_Error, Kelm::Exception, "VORN.PARSER.PARSE_ERROR");

// Called once per definition with its name and its compiled term.
using Definition_Procedure = std::function<void(std::string_view name, Terms::Term term)>;

// The term of the text, not compiled; for a definition ("!" name term) the
// definition procedure (when given) receives the compiled term and the result
// is a Primitive term holding nil. Malformed texts raise Parse_Error or, for an
// empty token, an integer out of range, a name of more than 200 characters or
// an empty text, a Constraint_Error.
Terms::Term Parse(std::string_view text, const Definition_Procedure& define = nullptr);

}  // namespace Vorn::Parser
