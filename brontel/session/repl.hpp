// One read-eval-print session over one interpreter handle: a line is a
// command (:quit, :report, :type, :compile) or an expression, typed first and
// run as an IO action, wrapped in print when its type does not mention IO.
// Every failure becomes text on the error side and the answer 1; the session
// also completes the word before the cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/session/brontel.hpp"
#include "brontel/session/repl_language.hpp"
#include "brontel/session/session_io.hpp"

namespace Brontel::Repl {

// The answers of a line.
inline constexpr int Line_Done = 0;
inline constexpr int Line_Failed = 1;
inline constexpr int Line_Quit = 2;

// The commands, in the order completion offers them.
inline constexpr std::string_view Commands[] = {"compile", "quit", "report", "type"};

class Session {
 public:
  explicit Session(Language& language = Handle_Language()) : language_(language) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  virtual ~Session() = default;

  virtual void Start(std::uint32_t core_size, bool report);
  virtual void Finish();
  virtual std::string Prompt();
  virtual int Execute(std::string_view line, Output_Interface& output);
  virtual void End();
  virtual void Complete(std::string_view line, std::size_t cursor);
  virtual std::size_t Completion_Start() const;
  virtual std::size_t Completion_Count() const;
  // Index from 1 to Completion_Count (else Assertion_Error).
  virtual std::string Completion(std::size_t index) const;

  int Execute_Line(std::string_view line);
  void Show_Text(std::string_view text, bool is_error);
  // SHIFT is how many columns the text compiled puts before the line's own,
  // START the column where the line's text begins.
  void Show_Diagnostics(std::int32_t shift = 0, std::int32_t start = 1);

  Brontel::Handle Handle;
  Session_IO IO;
  bool Ended = false;
  std::size_t Start_Column = 0;  // characters of the completed line before the word
  std::vector<std::string> Completions;

 private:
  Language& language_;
};

// A name that completion offers: a letter or '_' first, then letters, digits,
// '_', ''' and '.'.
bool Is_Name_Text(std::string_view text);

// A plain loop over standard input and output, without the line editor.
void Console_Loop(std::uint32_t core_size, bool report, Language& language = Handle_Language());

}  // namespace Brontel::Repl
