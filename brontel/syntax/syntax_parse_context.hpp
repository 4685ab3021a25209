// What the derived instances ask of the parse they run in: the module's environment and the priorities of the fixity table. The parser's parse context implements it.
#pragma once

#include <cstdint>
#include <string_view>

#include "brontel/core/environment_abstraction.hpp"

namespace Brontel::Syntax {

class Parse_Context_Abstraction {
 public:
  virtual ~Parse_Context_Abstraction() = default;
  // The environment of the module being parsed; it receives the derived
  // instances.
  virtual Environment::Reference Environment() const = 0;
  // The priority, 0 to 9, that the fixity table holds for the operator (a
  // constructor's name as written, symbolic or not); 5 for ":" and 9 for
  // any other operator without a fixity.
  virtual std::int32_t Fixity_Priority(std::string_view op) const = 0;
};

}  // namespace Brontel::Syntax
