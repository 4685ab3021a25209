// The small JSON reader and writer: strings, 64-bit integers and a skip over any value.
//
// There are no floating-point numbers and no tree of values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kelm/invocation/lists.hpp"

namespace Kelm::Lists::Json {

// A text being read. Position is the 1-based index of the next character; the
// cursor is at its end when Position is above Last. Reading operations move
// Position and change nothing else.
struct Cursor {
  std::string Text;
  std::size_t Last = 0;
  std::size_t Position = 1;
};

// A cursor at the first character of Text.
Cursor Make_Cursor(std::string_view text);

// What Read_Number returns. A minus sign before 0 keeps Negative set.
struct Number {
  bool Negative = false;
  std::uint64_t Magnitude = 0;
};

// Appends S to Target as one JSON string, quotes included. Bytes that are not
// valid UTF-8 become U+FFFD; never fails.
void Put_String(std::string& target, std::string_view s);

// The decimal digits of Value: no sign, no blank, no leading zeros.
std::string Image(std::uint64_t value);
// The image of the magnitude, with a minus sign when Value is negative.
std::string Image(std::int64_t value);

bool At_End(const Cursor& cursor);
// The next character, or the character 0 at the end; does not move.
char Current(const Cursor& cursor);
// Moves past tab, line feed, carriage return and space; True when it moved.
bool Skip_Whitespace(Cursor& cursor);
// Skips whitespace, then passes Wanted; anything else raises "expected 'W'".
void Expect(Cursor& cursor, char wanted);
// Skips whitespace; anything left raises "text after the value".
void Expect_End(Cursor& cursor);
// Reads an integer: no fraction, no exponent, no leading zero, at most 2^64 - 1.
Number Read_Number(Cursor& cursor);
// Reads a JSON string and returns its characters as UTF-8.
std::string Read_String(Cursor& cursor);
// Passes one JSON value of any kind; numbers are not validated.
void Skip_Value(Cursor& cursor);

// The deepest nesting of arrays and objects that Skip_Value passes; deeper
// texts fail instead of exhausting the stack.
inline constexpr int Max_Nesting = 512;

}  // namespace Kelm::Lists::Json
