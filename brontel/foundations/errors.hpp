// Diagnostics: errors and warnings of every compiler phase, counted, collected and printed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brontel::Errors {

// Where a diagnostic applies: the file as the reporter named it (empty when
// none), a line and a column (0 when none).
struct Source_Position {
  std::string File;
  std::int32_t Line = 0;
  std::int32_t Column = 0;
  friend bool operator==(const Source_Position&, const Source_Position&) = default;
};

struct Diagnostic {
  Source_Position Position;
  std::string Message;  // without position or severity prefix
  bool Is_Warning = false;
  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

using Diagnostic_Vectors = std::vector<Diagnostic>;

// Reports one diagnostic: an error sets the flag and counts; while collecting
// it is stored unless an equal one is already stored, and written on
// standard error unless the collection is silent; outside collection it is
// always written and never stored. Line and column must not be negative.
void Error(std::string_view file, std::int32_t line, std::int32_t column, std::string_view message,
           bool is_warning = false);
// The message with the compiler's own type variables ("$t_17") named as a
// type's text names its variables: a, b, ... by first occurrence, skipping a
// name the message has already. Error reports every message so.
std::string Name_Type_Variables(std::string_view message);
// Counts an error that is neither stored nor written.
void Count_Error();
bool Has_Errors();
std::int32_t Error_Count();
// Clears the flag; the count stays.
void Clear_Error_Flag();
// Enters a collecting level; the outermost level empties the list and takes
// the echo flag, inner levels change neither.
void Begin_Collect(bool echo);
// Leaves a collecting level; true when it was the outermost one. The list is
// kept for the caller. Precondition: a level is open.
bool End_Collect();
// A copy of the collected diagnostics, in the order they were reported.
Diagnostic_Vectors Diagnostics();
// The printed form: "file:line:col: ", "warning: " for a warning, then the
// message. The file is shown by its simple name, which never fails (a
// supplied module shows its own simple name).
std::string Format(const Diagnostic& diagnostic);

}  // namespace Brontel::Errors
