// Diagnostics state: flag, count, collecting depth, echo flag and the list.
#include "brontel/foundations/errors.hpp"

#include <algorithm>
#include <limits>

#include "brontel/foundations/sources.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/text_output.hpp"

namespace Brontel::Errors {

namespace {

struct Diagnostics_State {
  Diagnostic_Vectors List;
  bool Error_Flag = false;
  std::int32_t Count = 0;
  std::int32_t Depth = 0;
  bool Echo = true;
};

Diagnostics_State& State() {
  static Diagnostics_State* state = new Diagnostics_State();  // lives until the process ends
  return *state;
}

void Add_Error(Diagnostics_State& state) {
  Kelm::Require(state.Count < std::numeric_limits<std::int32_t>::max(), "error count overflow");
  state.Error_Flag = true;
  ++state.Count;
}

}  // namespace

void Error(std::string_view file, std::int32_t line, std::int32_t column, std::string_view message,
           bool is_warning) {
  Kelm::Require(line >= 0 && column >= 0, "diagnostic with a negative line or column");
  Diagnostics_State& state = State();
  Diagnostic d{{std::string(file), line, column}, std::string(message), is_warning};
  // Counted before the repeat test, so a dropped repeat still counts.
  if (!is_warning) Add_Error(state);
  if (state.Depth >= 1) {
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
