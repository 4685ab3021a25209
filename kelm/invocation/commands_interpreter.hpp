// The interface between a line-oriented driver and an interpreter in the same process.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kelm/invocation/runtime_interfaces.hpp"

namespace Kelm::Interfaces::Commands::Interpreter {

// The answer of an execution.
enum class Status {
  DONE,         // executed; read the next line
  MORE,         // incomplete; the driver calls Continue before the next prompt
  FAILED,       // executed and failed; read the next line
  INTERRUPTED,  // the execution was interrupted
  FINISHED,     // the interpreter has finished; the driver ends its loop
};

// The names of the literals of Status, in order.
inline constexpr std::string_view Status_Literals = "done more failed interrupted finished";

// The JSON string of the value's lower-case name ("\"finished\"").
std::string Image(Status status);
// The value whose name the JSON string Text holds, letters in any case;
// Kelm::Lists::Format_Error for a name that is not a literal.
Status Value(std::string_view text);

// An interpreter that a driver (the terminal line editor) calls by dispatching.
class Interpreter_Object {
 public:
  virtual ~Interpreter_Object() = default;
  // Both implementations answer 0; the line editor does not call it.
  virtual std::size_t Initial_Status() = 0;
  // Executes one line, writing what it produces to Output.
  virtual Status Execute(std::string_view line, Kelm::Interfaces::Streams::Writer::Writer_Object& output) = 0;
  // The prompt to show before the next line.
  virtual std::string Prompt() = 0;
  // Prepares the completions of the word that ends at position Cursor of Line;
  // answers how many candidates there are.
  virtual std::size_t Complete(std::string_view line, std::size_t cursor) = 0;
  // After Complete: the number of characters of the line before the word.
  virtual std::size_t Completion_Start() = 0;
  // Candidate Index (from 1) of the last Complete.
  virtual std::string Completion(std::size_t index) = 0;
  // What to put after candidate Index when it is the only one.
  virtual std::string Completion_Suffix(std::size_t index) = 0;
  // Called before the next prompt when Execute answered MORE.
  virtual void Continue() = 0;
  // Input has ended; the driver then executes an empty line, which answers FINISHED.
  virtual void End() = 0;
};

}  // namespace Kelm::Interfaces::Commands::Interpreter
