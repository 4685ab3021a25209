// Diagnostics state: flag, count, collecting depth, echo flag and the list.
#include "brontel/foundations/errors.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/sources.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/text_output.hpp"

namespace Brontel::Errors {

namespace {

// The instance belongs to the current compilation state. Depth is the number of open collecting
// levels. List outlives the outermost End_Collect and is emptied when the next outermost
// Begin_Collect runs, which lets a caller read it after collecting has ended.
struct Diagnostics_State {
  Diagnostic_Vectors List;
  bool Error_Flag = false;
  std::int32_t Count = 0;
  std::int32_t Depth = 0;
  bool Echo = true;
};

Diagnostics_State& State() { return Compilation::Current_Part<Diagnostics_State>(); }

void Add_Error(Diagnostics_State& state) {
  // Tested before either field changes, so an overflow leaves flag and count as they were.
  Kelm::Require(state.Count < std::numeric_limits<std::int32_t>::max(), "error count overflow");
  state.Error_Flag = true;
  ++state.Count;
}

bool Is_Word_Character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '\'';
}

// The length of the compiler's type variable "$t_N" at I, 0 when none is.
std::size_t Type_Variable_At(std::string_view text, std::size_t i) {
  if (text.substr(i, 3) != "$t_") return 0;
  std::size_t end = i + 3;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // At least one digit is needed: "$t_17" gives 5, while a bare "$t_" gives 0 and is copied as
  // plain text.
  return end > i + 3 ? end - i : 0;
}

// The Nth name of a type variable, as a type's text names them: a to z,
// then a1 to z1, and so on.
std::string Variable_Name(std::size_t n) {
  // N counts from 0: 0 gives a, 25 gives z, 26 gives a1 and 52 gives a2.
  std::string name(1, static_cast<char>('a' + n % 26));
  if (n >= 26) name += std::to_string(n / 26);
  return name;
}

}  // namespace

// Works in two passes, because a word late in the message must already bar a name chosen early.
// "$t_5 -> a -> $t_9 -> $t_5" becomes "b -> a -> c -> b": a is taken, and the second $t_5 finds
// its entry in the map.
std::string Name_Type_Variables(std::string_view message) {
  // The words the message has already; a name is not given twice.
  std::set<std::string, std::less<>> words;
  for (std::size_t i = 0; i < message.size();) {
    if (const std::size_t n = Type_Variable_At(message, i)) {
      i += n;
    } else if (Is_Word_Character(message[i])) {
      const std::size_t start = i;
      while (i < message.size() && Is_Word_Character(message[i])) ++i;
      words.emplace(message.substr(start, i - start));
    } else {
      ++i;
    }
  }
  std::map<std::string, std::string, std::less<>> names;
  std::size_t next = 0;
  std::string result;
  for (std::size_t i = 0; i < message.size();) {
    const std::size_t n = Type_Variable_At(message, i);
    if (n == 0) {
      result += message[i++];
      continue;
    }
    const std::string_view variable = message.substr(i, n);
    auto named = names.find(variable);
    if (named == names.end()) {
      // The number moves on past skipped names too, so two variables never share one.
      std::string name = Variable_Name(next++);
      while (words.count(name) != 0) name = Variable_Name(next++);
      named = names.emplace(std::string(variable), std::move(name)).first;
    }
    result += named->second;
    i += n;
  }
  return result;
}

void Error(std::string_view file, std::int32_t line, std::int32_t column, std::string_view message,
           bool is_warning) {
  Kelm::Require(line >= 0 && column >= 0, "diagnostic with a negative line or column");
  Diagnostics_State& state = State();
  // Variables are renamed before the comparison below, so collected reports that differ only in
  // fresh numbers, such as $t_4 against $t_9, become equal and the second is dropped.
  Diagnostic d{{std::string(file), line, column}, Name_Type_Variables(message), is_warning};
  // Counted before the repeat test, so a dropped repeat still counts.
  if (!is_warning) Add_Error(state);
  if (state.Depth >= 1) {
    // Equality covers file, line, column, message and severity, so the same text at another column
    // is kept. A repeat returns here and is not written again even with echo on.
    if (std::find(state.List.begin(), state.List.end(), d) != state.List.end()) return;
    state.List.push_back(d);
    if (!state.Echo) return;
  }
  Kelm::Text_Output::Put_Line_Error(Format(d));
}

void Count_Error() { Add_Error(State()); }

bool Has_Errors() { return State().Error_Flag; }

std::int32_t Error_Count() { return State().Count; }

void Clear_Error_Flag() { State().Error_Flag = false; }

void Begin_Collect(bool echo) {
  Diagnostics_State& state = State();
  Kelm::Require(state.Depth < std::numeric_limits<std::int32_t>::max(), "collecting depth overflow");
  if (state.Depth == 0) {
    state.List.clear();
    state.Echo = echo;
  }
  ++state.Depth;
}

bool End_Collect() {
  Diagnostics_State& state = State();
  Kelm::Require(state.Depth > 0, "End_Collect without Begin_Collect");
  --state.Depth;
  return state.Depth == 0;
}

Diagnostic_Vectors Diagnostics() { return State().List; }

std::string Format(const Diagnostic& diagnostic) {
  const Source_Position& p = diagnostic.Position;
  std::string result;
  if (!p.File.empty()) {
    result += Sources::Display_Simple_Name(p.File);
    result += ':';
  }
  if (p.Line != 0) {
    result += std::to_string(p.Line);
    result += ':';
    if (p.Column != 0) {
      result += std::to_string(p.Column);
      result += ':';
    }
  }
  if (!result.empty()) result += ' ';
  if (diagnostic.Is_Warning) result += "warning: ";
  result += diagnostic.Message;
  return result;
}

}  // namespace Brontel::Errors
