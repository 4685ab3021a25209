// The line buffer of the console line editor and the key table that turns a
// terminal key into an editing command. Nothing here writes anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kelm::Line_Editors::Lines {

// One line of UTF-8 text in a buffer of fixed size, with a cursor. Positions
// are byte counts; the operations keep the cursor on a character boundary and
// never cut a multi-byte sequence of valid UTF-8 (they do not check validity).
struct Line {
  explicit Line(std::size_t capacity) : Capacity(capacity), Text(capacity) {}

  const std::size_t Capacity;
  std::size_t Length = 0;  // bytes in use, 0 .. Capacity
  std::size_t Cursor = 0;  // bytes before the cursor, 0 .. Length
  std::vector<char> Text;  // Text[0 .. Length) is the line
};

enum class Command {
  NO_COMMAND,
  INSERT_CHARACTER,
  MOVE_LEFT,
  MOVE_RIGHT,
  MOVE_HOME,
  MOVE_END,
  DELETE_BACK,
  DELETE_FORWARD,
  DELETE_TO_START,
  DELETE_WORD,
  ACCEPT_LINE,
};

// The literal's name in capitals ("DELETE_WORD").
std::string_view Image(Command command);

void Clear(Line& line);
// A copy of the line's text.
std::string Text(const Line& line);
std::size_t Length(const Line& line);
std::size_t Cursor(const Line& line);
// Precondition P <= Length (Kelm::Assertion_Error otherwise).
void Set_Cursor(Line& line, std::size_t p);
// Inserts at the cursor the longest prefix of T that fits; the cursor goes after it.
void Insert(Line& line, std::string_view t);
// Precondition From + Count <= Length. Removes Count bytes after From; Cursor := From.
void Delete(Line& line, std::size_t from, std::size_t count);
// Replaces the text by the longest prefix of T that fits; the cursor goes to
// the smaller of P and the new length.
void Set(Line& line, std::string_view t, std::size_t p);
// The first character boundary after P (Length at or beyond the end).
std::size_t Next_Boundary(const Line& line, std::size_t p);
// The last character boundary before P (0 at the start).
std::size_t Previous_Boundary(const Line& line, std::size_t p);
// Where the word before the cursor starts: blanks before the cursor are
// skipped, then the word. Only the space is a blank.
std::size_t Word_Start(const Line& line);
// The key table: the command of a key code with its modifier word.
Command Command_Of(std::uint32_t key, std::uint32_t modifiers);
// Performs Command on the line; Key is the code of the key that gave it.
void Apply(Line& line, Command command, std::uint32_t key);
// The length of the longest prefix of T that fits in N bytes without ending
// inside a multi-byte sequence.
std::size_t Fitting_Length(std::string_view t, std::size_t n);

}  // namespace Kelm::Line_Editors::Lines
