// The compilation state's file name table and the showing of locations.
#include "brontel/foundations/source.hpp"

#include <limits>
#include <vector>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/sources.hpp"
#include "brontel/foundations/text_maps.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Source {

namespace {

// Element N of File_Name_Vectors is the name of file N; both only grow, and
// entry 0 is "internal" from the start.
struct File_Table {
  std::vector<std::string> File_Name_Vectors{"internal"};
  Text_Maps<std::int32_t> File_Name_Maps{{"internal", 0}};
};

// A location's file is an index into its compilation state's table.
File_Table& Table() { return Compilation::Current_Part<File_Table>(); }

// The stored name of a location's file, after checking the location.
const std::string& Stored_Name(const Source_Location& location) {
  const File_Table& table = Table();
  Kelm::Require(location.Line >= 0, "source location with a negative line");
  Kelm::Require(location.Col >= 1, "source location with a column below 1");
  Kelm::Require(location.File >= 0 && static_cast<std::size_t>(location.File) < table.File_Name_Vectors.size(),
                "source location with an unknown file");
  return table.File_Name_Vectors[static_cast<std::size_t>(location.File)];
}

}  // namespace

Source_Location To_Location(std::string_view file_name, std::int32_t line, std::int32_t column) {
  Kelm::Require(line >= 0, "To_Location with a negative line");
  Kelm::Require(column >= 1, "To_Location with a column below 1");
  File_Table& table = Table();
  auto found = table.File_Name_Maps.find(file_name);
  std::int32_t file;
  if (found != table.File_Name_Maps.end()) {
    file = found->second;
  } else {
    Kelm::Require(table.File_Name_Vectors.size() < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
                  "file name table full");
    file = static_cast<std::int32_t>(table.File_Name_Vectors.size());
    table.File_Name_Vectors.emplace_back(file_name);
    table.File_Name_Maps.emplace(std::string(file_name), file);
  }
  return Source_Location{file, line, column};
}

std::int32_t Line(const Source_Location& location) {
  Stored_Name(location);
  return location.Line;
}

std::int32_t Column(const Source_Location& location) {
  Stored_Name(location);
  return location.Col;
}

std::string File_Name(const Source_Location& location) {
  const std::string& name = Stored_Name(location);
  if (location.File == 0) return name;
  return Sources::Display_Simple_Name(name);
}

std::string Show(const Source_Location& location) {
  std::string file = File_Name(location);
  if (location.File == 0) return file;
  return file + ":" + std::to_string(location.Line) + ":" + std::to_string(location.Col);
}

std::string Show_Location(const Has_Source_Location& object) { return Show(object.Location()); }

void Error(const Source_Location& location, std::string_view message) {
  const std::string& name = Stored_Name(location);
  if (location.File == 0) {
    Errors::Error("", 0, 0, message, false);
  } else {
    // A copy: reporting may not keep a reference into the growing table.
    Errors::Error(std::string(name), location.Line, location.Col, message, false);
  }
}

void Error_At(const Has_Source_Location& object, std::string_view message) { Error(object.Location(), message); }

}  // namespace Brontel::Source
