// The top-level declarations of a module: the sequence and the dispatcher to the parser of each form.
#pragma once

#include "brontel/parser/parser.hpp"

namespace Brontel::Parser::Declarations {

// Reads every declaration up to the closing brace of the module's body or
// the end of the text, which it leaves current. Data types, classes,
// instances, synonyms and foreign imports enter the context's environment as
// they are read; the module's equations, signatures, record selectors and
// export wrappers enter it as one binding group at the end. A Parse_Error
// of a declaration parser passes on after the group made so far is added.
void Parse_Declaration(Parse_Context& context);

// The current token can begin a top-level declaration.
bool At_Declaration();

}  // namespace Brontel::Parser::Declarations
