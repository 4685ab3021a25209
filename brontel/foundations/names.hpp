// Interned names: every identifier the compiler handles, as a small integer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/foundations/bounded_arrays.hpp"

namespace Brontel::Names {

// A positive integer that stands for one text for the life of the process;
// name N is the N-th distinct text interned. There is no name 0.
using Name = std::int32_t;

// An array of names with any first index (results of this package start at 1).
using Name_Array = Bounded_Array<Name>;

// The name of a text; interns the text on first use.
Name To_Name(std::string_view text);
// A copy of the text of an issued name. Precondition: the name was issued.
std::string To_String(Name name);
// A fresh name "_N" whose text has never been interned before, so that it
// can neither capture nor be captured by a name the program spells itself.
Name New_Name();
// The last name issued, 0 before the first: every name issued after a call
// is greater than what it returned.
Name Last_Name();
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
