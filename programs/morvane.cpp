// morvane's test interpreter: four words to complete, an answer for each line.
#include "programs/morvane.hpp"

#include <algorithm>
#include <array>

#include "kelm/line_editor/line_editors.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::Core::Morvane {

namespace {

namespace Interpreter = Kelm::Interfaces::Commands::Interpreter;

// Answers lines and offers completions from a fixed word list for the console line editor.
// Complete must run first: it stores Start, Count and Matches, which Completion_Start, Completion
// and Completion_Suffix then read. End only sets Done, and the next Execute reports FINISHED.
constexpr std::array<std::string_view, 4> Words = {"apple", "applet", "banana", "docs"};
// The position of "docs" in Words, counted from 1; it must follow any reordering. Matches in the
// header has room for exactly these four words.
constexpr std::size_t Docs = 4;

}  // namespace

std::size_t Test_Interpreter::Initial_Status() { return 0; }

Interpreter::Status Test_Interpreter::Execute(std::string_view line,
                                              Kelm::Interfaces::Streams::Writer::Writer_Object& output) {
  if (Done || line == "quit") return Interpreter::Status::FINISHED;
  std::string answer = "ran ";
  answer.append(line);
  answer += '\n';
  output.Write(std::span<const std::byte>(reinterpret_cast<const std::byte*>(answer.data()), answer.size()));
  return Interpreter::Status::DONE;
}

std::string Test_Interpreter::Prompt() { return "line> "; }

std::size_t Test_Interpreter::Complete(std::string_view line, std::size_t cursor) {
  cursor = std::min(cursor, line.size());
  const std::size_t blank = line.substr(0, cursor).rfind(' ');
  // For "run app" with the cursor at 7 the blank is at 3, so Start is 4 and the word "app" matches
  // numbers 1 and 2. An empty word matches all four.
  Start = blank == std::string_view::npos ? 0 : blank + 1;
  const std::string_view word = line.substr(Start, cursor - Start);
  Count = 0;
  for (std::size_t n = 1; n <= Words.size(); ++n) {
    if (Words[n - 1].starts_with(word)) Matches[Count++] = n;
  }
  return Count;
}

std::size_t Test_Interpreter::Completion_Start() { return Start; }

std::string Test_Interpreter::Completion(std::size_t index) {
  Require(index >= 1 && index <= Count, "a completion index beyond the candidates");
  return std::string(Words[Matches[index - 1] - 1]);
}

std::string Test_Interpreter::Completion_Suffix(std::size_t index) {
  Require(index >= 1 && index <= Count, "a completion index beyond the candidates");
  // "docs" completes like a directory, with a slash instead of a blank.
  return Matches[index - 1] == Docs ? "/" : " ";
}

void Test_Interpreter::Continue() {}

void Test_Interpreter::End() { Done = true; }

void Run(Kelm::Interfaces::Screens::Terminal::Terminal_Object& terminal) {
  Test_Interpreter interpreter;
  Kelm::Line_Editors::Run(terminal, interpreter, 0);
}

}  // namespace Kelm::Core::Morvane
