// The run procedure of brontel: it binds the program's directory and the
// image cache, then evaluates the expression, runs the module's main or
// serves the read-eval-print loop at the console through the line editor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brontel/session/repl.hpp"
#include "brontel/session/session_io.hpp"
#include "kelm/invocation/commands_interpreter.hpp"
#include "kelm/invocation/directory_clients.hpp"
#include "kelm/invocation/terminal_client.hpp"

namespace Language::Brontel {

// Fails with Kelm::Last_Chance::Failed: "give an expression or a main, not
// both", "the expression failed", MAIN followed by " failed" or by ": no such
// file", a MAIN from the root with how to run it, and a machine out of memory
// with its figures and Larger_Core.
void Brontel(Kelm::Interfaces::Screens::Terminal::Terminal_Object& terminal, std::string_view expression,
             std::string_view main, Kelm::Interfaces::Files::Directory::Directory_Object& directory,
             std::uint32_t core_size, bool report, ::Brontel::Repl::Language& language = ::Brontel::Repl::Handle_Language());

// The advice that ends a message of a machine out of memory: a core twice
// as large ("; run with a larger core, such as -c 524288 (the core is now
// 262144 cells)"), up to the largest there is.
std::string Larger_Core(std::uint32_t core_size);

// The two classes of the loop; only the run procedure makes them.
namespace Run_Procedure {

// The session's text, output and error alike, to the console writer the line
// editor gave the current line, in writes of at most 1,024 bytes.
class Writer_Output final : public ::Brontel::Repl::Output_Interface {
 public:
  explicit Writer_Output(Kelm::Interfaces::Streams::Writer::Writer_Object& writer) : Writer(&writer) {}
  void Put_Output(std::string_view text, bool is_error) override;
  Kelm::Interfaces::Streams::Writer::Writer_Object* Writer;
};

inline constexpr std::size_t Piece_Size = 1024;

// The session behind the commands interpreter interface of the line editor.
class Brontel_Interpreter final : public Kelm::Interfaces::Commands::Interpreter::Interpreter_Object {
 public:
  explicit Brontel_Interpreter(::Brontel::Repl::Language& language) : Session(language) {}
  std::size_t Initial_Status() override { return 0; }
  Kelm::Interfaces::Commands::Interpreter::Status Execute(
      std::string_view line, Kelm::Interfaces::Streams::Writer::Writer_Object& writer) override;
  std::string Prompt() override { return Session.Prompt(); }
  std::size_t Complete(std::string_view line, std::size_t cursor) override;
  std::size_t Completion_Start() override { return Session.Completion_Start(); }
  std::string Completion(std::size_t index) override { return Session.Completion(index); }
  std::string Completion_Suffix(std::size_t) override { return " "; }
  void Continue() override {}
  void End() override { Session.End(); }

  ::Brontel::Repl::Session Session;
};

}  // namespace Run_Procedure

}  // namespace Language::Brontel
