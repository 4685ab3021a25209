// Interface values to and from JSON text: enumeration literals, integers and texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kelm/invocation/json_lists.hpp"

namespace Kelm::Lists::Values {

// A literal list is the lower-case names of one enumeration in declaration
// order, separated by single spaces; position 0 is the first name.

// The JSON string of the name at Position; "no literal at that position".
std::string Literal_Image(std::size_t position, std::string_view literals);
// The position of the name that the JSON string Text holds, letters A to Z
// taken as lower case; "no literal " and the name when it is not in the list.
std::size_t Literal_Position(std::string_view text, std::string_view literals);
// The JSON string of S.
std::string Quote(std::string_view s);
// The text that the JSON string Text holds, nothing but whitespace after it.
std::string Unquote(std::string_view text);
// A JSON number that fits in 64 signed bits; else "a number out of range".
std::int64_t Integer_Value(std::string_view text);
// A JSON number that is not negative (a minus sign before 0 gives 0).
std::uint64_t Unsigned_Value(std::string_view text);
// The decimal text of Value, as Json::Image writes it.
std::string Unsigned_Image(std::uint64_t value);

// The image and value pair of an interface enumeration E whose literals are
// those of its literal list, in order. The value is always a literal of E
// because the list holds exactly its literals.
template <typename E>
std::string Enumeration_Image(E value, std::string_view literals) {
  return Literal_Image(static_cast<std::size_t>(value), literals);
}

template <typename E>
E Enumeration_Value(std::string_view text, std::string_view literals) {
  return static_cast<E>(Literal_Position(text, literals));
}

}  // namespace Kelm::Lists::Values
