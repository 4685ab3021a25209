// Images and values of the interpreter's execution status.
#include "kelm/invocation/commands_interpreter.hpp"

#include "kelm/invocation/value_lists.hpp"

namespace Kelm::Interfaces::Commands::Interpreter {

std::string Image(Status status) {
  return Kelm::Lists::Values::Literal_Image(static_cast<std::size_t>(status), Status_Literals);
}

Status Value(std::string_view text) {
  return static_cast<Status>(Kelm::Lists::Values::Literal_Position(text, Status_Literals));
}

}  // namespace Kelm::Interfaces::Commands::Interpreter
