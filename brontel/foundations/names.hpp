// Interned names: every identifier the compiler handles, as a small integer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brontel::Names {

// A positive integer that stands for one text for the life of the process;
// name N is the N-th distinct text interned. There is no name 0.
using Name = std::int32_t;

// An array of names with any first index (results of this package start at 1).
class Name_Array {
 public:
  Name_Array() = default;
  explicit Name_Array(std::vector<Name> elements, std::int64_t first = 1);

  std::int64_t First() const { return first_; }
  std::int64_t Last() const { return first_ + (static_cast<std::int64_t>(elements_.size()) - 1); }
  std::size_t Length() const { return elements_.size(); }
  bool Is_Empty() const { return elements_.empty(); }
  // The element at an index between First and Last; any other index is a
  // constraint error.
  Name operator()(std::int64_t index) const;
  // The names in order; a temporary array hands them out by value, so a
  // loop over the names of a returned array never dangles.
  const std::vector<Name>& Elements() const& { return elements_; }
  std::vector<Name> Elements() && { return std::move(elements_); }
  std::vector<Name> Elements() const&& { return elements_; }

  // Equal when both hold the same names in the same order, whatever the bounds.
  friend bool operator==(const Name_Array& a, const Name_Array& b) { return a.elements_ == b.elements_; }

 private:
  std::int64_t first_ = 1;
  std::vector<Name> elements_;
};

// The name of a text; interns the text on first use.
Name To_Name(std::string_view text);
// A copy of the text of an issued name. Precondition: the name was issued.
std::string To_String(Name name);
// A fresh name "_N" whose text has never been interned before, so that it
// can neither capture nor be captured by a name the program spells itself.
Name New_Name();
// Whether a text has the form New_Name makes ("_" and digits), possibly
// qualified or behind a "$group" prefix.
bool Is_Generated_Name(std::string_view text);
// "export<" & text & ">": the binding that carries a foreign export.
std::string Export_Name(std::string_view text);
bool Is_Export_Name(std::string_view text);
// The Haskell name inside an export name. Precondition: Is_Export_Name.
std::string Strip_Export(std::string_view text);
// The names of A that also occur in B, each once, in their order in A.
Name_Array Intersection(const Name_Array& a, const Name_Array& b);

}  // namespace Brontel::Names
