// morvane's test interpreter, driven by the console line editor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kelm/invocation/commands_interpreter.hpp"
#include "kelm/invocation/terminal_client.hpp"

namespace Kelm::Core::Morvane {

// Answers each line with "ran " and the line; completes over four words; ends
// on the line "quit" or once input has ended.
class Test_Interpreter final : public Kelm::Interfaces::Commands::Interpreter::Interpreter_Object {
 public:
  static constexpr std::string_view External_Tag = "KELM.CORE.MORVANE.TEST_INTERPRETER";

  std::size_t Initial_Status() override;
  Kelm::Interfaces::Commands::Interpreter::Status Execute(
      std::string_view line, Kelm::Interfaces::Streams::Writer::Writer_Object& output) override;
  std::string Prompt() override;
  std::size_t Complete(std::string_view line, std::size_t cursor) override;
  std::size_t Completion_Start() override;
  std::string Completion(std::size_t index) override;
  std::string Completion_Suffix(std::size_t index) override;
  void Continue() override;
  void End() override;

 private:
  std::size_t Count = 0;             // the number of matching words, 0 .. 4
  std::size_t Matches[4] = {};       // their word numbers, from 1
  std::size_t Start = 0;             // characters before the word being completed
  bool Done = false;                 // input has ended
};

// Runs the line editor on Terminal with a test interpreter.
void Run(Kelm::Interfaces::Screens::Terminal::Terminal_Object& terminal);

}  // namespace Kelm::Core::Morvane
