// Interface values to and from JSON text, over the JSON reader and writer.
#include "kelm/invocation/value_lists.hpp"

namespace Kelm::Lists::Values {

namespace {

// Reads one JSON number that fills Text but for whitespace around it.
Json::Number Whole_Number(std::string_view text) {
  Json::Cursor cursor = Json::Make_Cursor(text);
  const Json::Number number = Json::Read_Number(cursor);
  Json::Expect_End(cursor);
  return number;
}

}  // namespace

std::string Literal_Image(std::size_t position, std::string_view literals) {
  std::size_t start = 0;
  for (std::size_t passed = 0; passed < position; ++passed) {
    const std::size_t space = literals.find(' ', start);
    // Fewer names than Position + 1, or a space that ends the list.
    if (space == std::string_view::npos || space + 1 == literals.size()) {
      throw Format_Error("no literal at that position");
    }
    start = space + 1;
  }
  if (literals.empty()) throw Format_Error("no literal at that position");
  const std::size_t end = literals.find(' ', start);
  return Quote(literals.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::size_t Literal_Position(std::string_view text, std::string_view literals) {
  std::string name = Unquote(text);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::size_t position = 0;
  std::size_t start = 0;
  while (!literals.empty() && start <= literals.size()) {
    std::size_t end = literals.find(' ', start);
    if (end == std::string_view::npos) end = literals.size();
    if (literals.substr(start, end - start) == name) return position;
    ++position;
    start = end + 1;
  }
  throw Format_Error("no literal " + name);
}

std::string Quote(std::string_view s) {
  std::string result;
  Json::Put_String(result, s);
  return result;
}

std::string Unquote(std::string_view text) {
  Json::Cursor cursor = Json::Make_Cursor(text);
  std::string result = Json::Read_String(cursor);
  Json::Expect_End(cursor);
  return result;
}

std::int64_t Integer_Value(std::string_view text) {
  const Json::Number number = Whole_Number(text);
  constexpr std::uint64_t limit = std::uint64_t{1} << 63;
  if (number.Negative && number.Magnitude <= limit) {
    // Minus the magnitude in unsigned arithmetic: 2^63 gives the most negative value.
    return static_cast<std::int64_t>(0 - number.Magnitude);
  }
  if (!number.Negative && number.Magnitude < limit) return static_cast<std::int64_t>(number.Magnitude);
  throw Format_Error("a number out of range");
}

std::uint64_t Unsigned_Value(std::string_view text) {
  const Json::Number number = Whole_Number(text);
  if (number.Negative && number.Magnitude != 0) throw Format_Error("a negative number");
  return number.Magnitude;
}

std::string Unsigned_Image(std::uint64_t value) { return Json::Image(value); }

}  // namespace Kelm::Lists::Values
