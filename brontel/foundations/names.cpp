// The process-wide name table and the fresh-name counter.
#include "brontel/foundations/names.hpp"

#include <algorithm>
#include <limits>

#include "brontel/foundations/text_maps.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Names {

namespace {

// Element N - 1 of Name_Vectors is the text of name N; Name_Maps holds the
// same texts keyed by text. Both only grow.
struct Name_Table {
  std::vector<std::string> Name_Vectors;
  Text_Maps<Name> Name_Maps;
  std::int32_t Fresh_Counter = 0;
};

Name_Table& Table() {
  // Never deleted, so destructors of static objects that run at exit can still look names up.
  static Name_Table* table = new Name_Table();  // lives until the process ends
  return *table;
}

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Name To_Name(std::string_view text) {
  Name_Table& table = Table();
  auto found = table.Name_Maps.find(text);
  if (found != table.Name_Maps.end()) return found->second;
  Kelm::Require(table.Name_Vectors.size() < static_cast<std::size_t>(std::numeric_limits<Name>::max()),
                "name table full");
  table.Name_Vectors.emplace_back(text);
  // The size after the append is the name, so the first text gets 1 and 0 stays unused.
  Name name = static_cast<Name>(table.Name_Vectors.size());
  table.Name_Maps.emplace(std::string(text), name);
  return name;
}

std::string To_String(Name name) {
  const Name_Table& table = Table();
  Kelm::Require(name >= 1 && static_cast<std::size_t>(name) <= table.Name_Vectors.size(),
                "To_String of a name that was never issued");
  return table.Name_Vectors[static_cast<std::size_t>(name) - 1];
}

Name New_Name() {
  Name_Table& table = Table();
  for (;;) {
    Kelm::Require(table.Fresh_Counter < std::numeric_limits<std::int32_t>::max(), "fresh-name counter exhausted");
    std::string text = "_" + std::to_string(table.Fresh_Counter);
    // Advanced before the test, so the loop does not try a taken text again. The first candidate
    // is _0.
    ++table.Fresh_Counter;
    // A text the program already spelled (an identifier _3) is passed over.
    if (table.Name_Maps.find(text) == table.Name_Maps.end()) return To_Name(text);
  }
}

Name Last_Name() { return static_cast<Name>(Table().Name_Vectors.size()); }

// Only what follows the last dot is judged, and then a "$group" prefix is dropped: "M._12" and
// "$group_3" both reduce to an underscore and digits. A lone "_" is refused by the length test,
// because all_of would accept its empty rest.
bool Is_Generated_Name(std::string_view text) {
  std::size_t dot = text.rfind('.');
  std::string_view s = dot == std::string_view::npos ? text : text.substr(dot + 1);
  if (s.size() >= 7 && s.substr(0, 6) == "$group") s.remove_prefix(6);
  if (s.size() < 2 || s[0] != '_') return false;
  return std::all_of(s.begin() + 1, s.end(), Is_Digit);
}

std::string Export_Name(std::string_view text) {
  std::string result = "export<";
  result.append(text);
  result.push_back('>');
  return result;
}

bool Is_Export_Name(std::string_view text) {
  // The brackets and prefix take 8 characters, so 9 demands at least one inside: "export<>" is
  // refused.
  return text.size() >= 9 && text.substr(0, 7) == "export<" && text.back() == '>';
}

std::string Strip_Export(std::string_view text) {
  Kelm::Require(Is_Export_Name(text), "Strip_Export of a text that is not an export name");
  // The 8 dropped characters are the prefix and the closing bracket: "export<f>" has 9, leaving
  // the one character at index 7.
  return std::string(text.substr(7, text.size() - 8));
}

Name_Array Intersection(const Name_Array& a, const Name_Array& b) {
  std::vector<Name> result;
  result.reserve(a.Length() + b.Length());
  const std::vector<Name>& in_b = b.Elements();
  for (Name n : a.Elements()) {
    // Drops a name already kept: A = 3, 5, 3, 7 with B = 7, 3 gives 3, 7. Both tests are linear
    // scans, so the cost grows with the product of the lengths.
    if (std::find(result.begin(), result.end(), n) != result.end()) continue;
    if (std::find(in_b.begin(), in_b.end(), n) != in_b.end()) result.push_back(n);
  }
  return Name_Array(std::move(result));
}

}  // namespace Brontel::Names
