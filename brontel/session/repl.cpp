// The read-eval-print session: commands, expressions typed and then run as
// IO actions, every failure shown as text, and completion of the word before
// the cursor from the commands or the names in scope.
#include "brontel/session/repl.hpp"

#include <algorithm>
#include <cstdio>

#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/text_output.hpp"
#include "kelm/runtime/utf_8.hpp"

namespace Brontel::Repl {

namespace {

bool Is_Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Word_Character(char c) { return Is_Letter(c) || Is_Digit(c) || c == '_' || c == '\'' || c == '.'; }

// Output_Interface of the session's IO for the time of one line, also when
// the line's last hand-over fails.
struct Output_Scope {
  Session_IO& io;
  Output_Scope(Session_IO& session_io, Output_Interface& output) : io(session_io) { io.Output = &output; }
  ~Output_Scope() { io.Output = nullptr; }
};

// The line's characters, one byte each. The console gives UTF-8 and the
// language has Latin-1's characters: the first character beyond them (bad
// UTF-8 decodes to U+FFFD) is told in Refused, with its column, and nothing
// is given.
bool To_Latin_1(std::string_view line, std::string& text, std::string& refused) {
  Kelm::UTF_8::Decoder decoder;
  std::size_t column = 0;
  auto take = [&](Kelm::UTF_8::Code_Point c) {
    ++column;
    if (c > 0xFF && refused.empty()) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      refused = "user input:1:" + std::to_string(column) + ": the character " + code +
                (c == Kelm::Code_Points::Replacement_Character ? " (or bytes that are not UTF-8)" : "") +
                " is beyond Latin-1, and a line holds only Latin-1's characters\n";
    }
    text += static_cast<char>(c);
  };
  for (char byte : line) {
    const Kelm::UTF_8::Replaced r = Kelm::UTF_8::Decode_Or_Replace(decoder, static_cast<std::uint8_t>(byte));
    for (int i = 0; i < r.Count; ++i) take(r.Values[static_cast<std::size_t>(i)]);
  }
  if (Kelm::UTF_8::In_Sequence(decoder)) take(Kelm::Code_Points::Replacement_Character);
  return refused.empty();
}

// The session's own texts hold the language's characters; the console shows UTF-8.
std::string To_UTF_8(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char c : text) {
    const Kelm::UTF_8::Encoding e = Kelm::UTF_8::Encode(static_cast<unsigned char>(c));
    bytes.append(reinterpret_cast<const char*>(e.Bytes.data()), static_cast<std::size_t>(e.Length));
  }
  return bytes;
}

}  // namespace

bool Has_Errors(const Diagnostic_Array& diagnostics) {
  for (const Errors::Diagnostic& d : diagnostics)
    if (!d.Is_Warning) return true;
  return false;
}

bool Is_Name_Text(std::string_view text) {
  if (text.empty() || !(Is_Letter(text[0]) || text[0] == '_')) return false;
  return std::all_of(text.begin(), text.end(), Is_Word_Character);
}

void Session::Start(std::uint32_t core_size, bool report) {
  Handle = language_.Create(core_size);
  language_.Set_Timing(Handle, report);
  // The session shows the diagnostics itself.
  language_.Set_Echo(Handle, false);
  language_.Set_IO(Handle, IO);
  Ended = false;
}

void Session::Finish() { language_.Finish(Handle); }

std::string Session::Prompt() { return language_.Current_Module(Handle) + "> "; }

void Session::End() { Ended = true; }

int Session::Execute(std::string_view line, Output_Interface& output) {
  if (Ended) return Line_Quit;
  Output_Scope scope(IO, output);
  std::string text;
  std::string refused;
  if (!To_Latin_1(line, text, refused)) {
    Write_Output(IO, refused, true);
    Flush_Output(IO);
    return Line_Failed;
  }
  const int result = Execute_Line(text);
  // No value outlives a line, so a file it left open (a failed line, a file
  // not read to its end) can only hold a stream slot: it goes uncommitted.
  IO.Release_Files();
  Flush_Output(IO);
  return result;
}

void Session::Show_Text(std::string_view text, bool is_error) { Write_Output(IO, To_UTF_8(text), is_error); }

namespace {

// The place in the line of a place in its wrapping: a column in the wrapping
// is where the line's text begins.
template <class Place>
void To_Line_Place(Place& place, std::int32_t shift, std::int32_t start) {
  const auto column = static_cast<std::int32_t>(place.Column);
  if (shift > 0 && place.File == "user input" && place.Line == 1 && column > 0)
    place.Column = static_cast<decltype(place.Column)>(column > shift ? column - shift : start);
}

}  // namespace

void Session::Show_Diagnostics(std::int32_t shift, std::int32_t start) {
  for (Errors::Diagnostic d : language_.Diagnostics(Handle)) {
    To_Line_Place(d.Position, shift, start);
    Show_Text(Brontel::Format(d) + "\n", true);
  }
}

int Session::Execute_Line(std::string_view line) {
  if (line == ":quit") {
    Ended = true;
    return Line_Quit;
  }
  if (line.find_first_not_of(' ') == std::string_view::npos) return Line_Done;
  try {
    if (line[0] == ':') {
      if (line == ":report") {
        language_.Report(Handle);
        return Line_Done;
      }
      // A command is its word, then its argument after blanks.
      const std::size_t word_end = std::min(line.find(' '), line.size());
      const std::string_view word = line.substr(0, word_end);
      const std::size_t argument_start = std::min(line.find_first_not_of(' ', word_end), line.size());
      const std::string_view argument = line.substr(argument_start);
      if ((word == ":type" || word == ":compile") && argument.empty()) {
        Show_Text("usage: " + std::string(word) + " EXPR (" +
                      (word == ":type" ? "the type of an expression" : "the combinator code of an expression") + ")\n",
                  true);
        return Line_Failed;
      }
      if (word == ":type") {
        const std::string type = language_.Type_Of(Handle, argument);
        if (Has_Errors(language_.Diagnostics(Handle))) {
          Show_Diagnostics();
          return Line_Failed;
        }
        Show_Text(type + "\n", false);
        return Line_Done;
      }
      if (word == ":compile") {
        Show_Text(language_.Compile(Handle, argument) + "\n", false);
        return Line_Done;
      }
      Show_Text(std::string(line) + ": unknown command; the commands are :type EXPR, :compile EXPR, :report and :quit\n",
                true);
      return Line_Failed;
    }
    const std::string type = language_.Type_Of(Handle, line);
    if (Has_Errors(language_.Diagnostics(Handle))) {
      Show_Diagnostics();
      return Line_Failed;
    }
    const bool mentions_io = type.find("IO") != std::string::npos;
    const std::string_view wrapper = "print (";
    const std::string text = mentions_io ? std::string(line) : std::string(wrapper) + std::string(line) + ")";
    const std::int32_t shift = mentions_io ? 0 : static_cast<std::int32_t>(wrapper.size());
    const std::int32_t start = static_cast<std::int32_t>(line.find_first_not_of(' ')) + 1;
    const Evaluation_Result result = language_.Evaluate_Line(Handle, text);
    if (result.Success) {
      Show_Diagnostics(shift, start);
      if (mentions_io && type != "IO ()") Show_Text(result.Value + "\n", false);
      return Line_Done;
    }
    if (result.Kind == Error_Kind::Compile_Failure) {
      Show_Diagnostics(shift, start);
    } else if (Position place = Position_Of(result.Message);
               result.Kind == Error_Kind::Match_Failure && place.File == "user input") {
      // The compiler wrote the place of a failed match into its message.
      To_Line_Place(place, shift, start);
      const std::string_view rest = std::string_view(result.Message).substr(result.Message.find(": "));
      Show_Text("user input:" + std::to_string(place.Line) + ":" + std::to_string(place.Column) +
                    std::string(rest) + "\n",
                true);
    } else {
      Show_Text(result.Message + "\n", true);
    }
    return Line_Failed;
  } catch (const Compile_Error&) {
    Show_Diagnostics();
    return Line_Failed;
  } catch (const std::exception& e) {
    Show_Text(Full_Name_Of(e) + ": " + e.what() + "\n", true);
    return Line_Failed;
  }
}

void Session::Complete(std::string_view line, std::size_t cursor) {
  const std::size_t end = std::min(cursor, line.size());
  Completions.clear();
  std::size_t start = end;
  while (start >= 1 && Is_Word_Character(line[start - 1])) --start;
  Start_Column = start;
  if (start == end) return;
  if (start == 1 && line[0] == ':') {
    const std::string_view prefix = line.substr(1, end - 1);
    for (std::string_view command : Commands)
      if (command.starts_with(prefix)) Completions.emplace_back(command);
  } else {
    const std::string_view prefix = line.substr(start, end - start);
    language_.Iterate_Names(Handle, [&](std::string_view name) {
      if (Is_Name_Text(name) && name.starts_with(prefix)) Completions.emplace_back(name);
    });
  }
  std::sort(Completions.begin(), Completions.end());
  Completions.erase(std::unique(Completions.begin(), Completions.end()), Completions.end());
}

std::size_t Session::Completion_Start() const { return Start_Column; }

std::size_t Session::Completion_Count() const { return Completions.size(); }

std::string Session::Completion(std::size_t index) const {
  Kelm::Require(index >= 1 && index <= Completions.size(), "a completion index beyond the candidates");
  return Completions[index - 1];
}

void Console_Loop(std::uint32_t core_size, bool report, Language& language) {
  namespace Crtl = Kelm::Crtl;
  Session session(language);
  Text_Output output;
  session.Start(core_size, report);
  for (;;) {
    Kelm::Text_Output::Put(session.Prompt());
    Crtl::fflush(Crtl::Stdout());
    int c = Crtl::fgetc(Crtl::Stdin());
    if (c < 0) {
      Kelm::Text_Output::Put("\n");
      break;
    }
    std::string line;
    while (c >= 0 && c != '\n') {
      if (c != '\r') line += static_cast<char>(c);
      c = Crtl::fgetc(Crtl::Stdin());
    }
    if (session.Execute(line, output) == Line_Quit) break;
  }
  session.Finish();
}

}  // namespace Brontel::Repl
