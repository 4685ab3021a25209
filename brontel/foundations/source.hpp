// Source locations: file number, line and column; file 0 is the compiler's own text, "internal".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Brontel::Source {

struct Source_Location {
  std::int32_t File = 0;  // index into the file name table
  std::int32_t Line = 0;  // 0 and up
  std::int32_t Col = 1;   // 1 and up
  friend bool operator==(const Source_Location&, const Source_Location&) = default;
};

// What every node with a location offers.
class Has_Source_Location {
 public:
  virtual ~Has_Source_Location() = default;
  virtual Source_Location Location() const = 0;
};

// The location in the named file; interns the file name on first use.
// Preconditions: line 0 and up, column 1 and up.
Source_Location To_Location(std::string_view file_name, std::int32_t line, std::int32_t column);
std::int32_t Line(const Source_Location& location);
std::int32_t Column(const Source_Location& location);
// The simple name of the location's file ("internal" for file 0).
std::string File_Name(const Source_Location& location);
// "internal" for file 0, else "simple-name:line:column".
std::string Show(const Source_Location& location);
std::string Show_Location(const Has_Source_Location& object);
// Reports an error at the location: file 0 carries no position; any other
// file its stored full name, the line and the column.
void Error(const Source_Location& location, std::string_view message);
void Error_At(const Has_Source_Location& object, std::string_view message);

}  // namespace Brontel::Source
