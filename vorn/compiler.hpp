// The term compiler: bracket abstraction of lambdas into the machine's
// combinators, simplified locally with Turner's rules.
#pragma once

#include <string_view>

#include "vorn/terms.hpp"

namespace Vorn::Compiler {

// The lambda-free equivalent of the term, built from new pool nodes; the input
// is never changed. A null term or a bad node kind is a Constraint_Error.
Terms::Term Compile(Terms::Term t);

// A term A such that A applied to the value of the name behaves as the term
// does. The term must have no lambdas left.
Terms::Term Abstract(std::string_view name, Terms::Term t);

}  // namespace Vorn::Compiler
