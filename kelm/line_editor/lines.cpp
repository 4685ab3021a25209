// The line buffer: edits at UTF-8 character boundaries, and the key table.
#include "kelm/line_editor/lines.hpp"

#include <algorithm>
#include <cstring>

#include "kelm/base/exceptions.hpp"

namespace Kelm::Line_Editors::Lines {

namespace {

// Matches bytes whose top two bits are 10, the form of the second to fourth bytes of a UTF-8
// sequence: 0xA9 passes, while 0x41 and the lead byte 0xC3 do not.
bool Is_Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string_view Image(Command command) {
  switch (command) {
    case Command::NO_COMMAND: return "NO_COMMAND";
    case Command::INSERT_CHARACTER: return "INSERT_CHARACTER";
    case Command::MOVE_LEFT: return "MOVE_LEFT";
    case Command::MOVE_RIGHT: return "MOVE_RIGHT";
    case Command::MOVE_HOME: return "MOVE_HOME";
    case Command::MOVE_END: return "MOVE_END";
    case Command::DELETE_BACK: return "DELETE_BACK";
    case Command::DELETE_FORWARD: return "DELETE_FORWARD";
    case Command::DELETE_TO_START: return "DELETE_TO_START";
    case Command::DELETE_WORD: return "DELETE_WORD";
    case Command::ACCEPT_LINE: return "ACCEPT_LINE";
  }
  // Reached when a value cast from outside the enumeration matches none of the cases.
  throw Constraint_Error("not a command");
}

// The old bytes stay in the buffer; Length alone decides what counts as the line.
void Clear(Line& line) {
  line.Length = 0;
  line.Cursor = 0;
}

std::string Text(const Line& line) { return std::string(line.Text.data(), line.Length); }
std::size_t Length(const Line& line) { return line.Length; }
std::size_t Cursor(const Line& line) { return line.Cursor; }

// Checks the range but not the character boundary, so the caller has to pass a position that is
// already one, such as a result of Next_Boundary.
void Set_Cursor(Line& line, std::size_t p) {
  Require(p <= line.Length, "the cursor goes beyond the line");
  line.Cursor = p;
}

std::size_t Fitting_Length(std::string_view t, std::size_t n) {
  // Besides being the quick answer, this makes t[n] below a valid index.
  if (t.size() <= n) return t.size();
  // Cut back while the first byte left out continues a sequence.
  while (n > 0 && Is_Continuation(t[n])) --n;
  return n;
}

void Insert(Line& line, std::string_view t) {
  // Length stays within Capacity, so the subtraction can't wrap. A typed character that does not
  // fit whole gives 0 here and the line stays as it was.
  const std::size_t n = Fitting_Length(t, line.Capacity - line.Length);
  if (n == 0) return;
  char* at = line.Text.data() + line.Cursor;
  // The tail moves up before the new bytes go in; the ranges overlap, hence memmove.
  std::memmove(at + n, at, line.Length - line.Cursor);
  std::memcpy(at, t.data(), n);
  line.Length += n;
  line.Cursor += n;
}

void Delete(Line& line, std::size_t from, std::size_t count) {
  // Compared by subtraction because From + Count could wrap around for huge values and pass the
  // test.
  Require(count <= line.Length && from <= line.Length - count, "the deletion goes beyond the line");
  char* at = line.Text.data() + from;
  std::memmove(at, at + count, line.Length - from - count);
  line.Length -= count;
  line.Cursor = from;
}

void Set(Line& line, std::string_view t, std::size_t p) {
  const std::size_t n = Fitting_Length(t, line.Capacity);
  // memmove allows T to be a view into this same line's text.
  std::memmove(line.Text.data(), t.data(), n);
  line.Length = n;
  // A P beyond the new text means its end.
  line.Cursor = std::min(p, n);
}

std::size_t Next_Boundary(const Line& line, std::size_t p) {
  if (p >= line.Length) return line.Length;
  // Steps over the byte at P, then over its continuation bytes: in "aé" (61 C3 A9) position 1
  // leads to 3, not 2.
  std::size_t q = p + 1;
  while (q < line.Length && Is_Continuation(line.Text[q])) ++q;
  return q;
}

std::size_t Previous_Boundary(const Line& line, std::size_t p) {
  std::size_t q = std::min(p, line.Length);
  if (q == 0) return 0;
  // Goes back at least one byte, then on to the lead byte: in "aé" position 3 passes A9 and stops
  // at 1.
  --q;
  while (q > 0 && Is_Continuation(line.Text[q])) --q;
  return q;
}

// With "ab cd  " and the cursor at 7, the first loop stops at 5 and the second at 3. Testing
// single bytes is enough because no byte of a multi-byte UTF-8 sequence equals a space.
std::size_t Word_Start(const Line& line) {
  std::size_t q = line.Cursor;
  while (q > 0 && line.Text[q - 1] == ' ') --q;
  while (q > 0 && line.Text[q - 1] != ' ') --q;
  return q;
}

Command Command_Of(std::uint32_t key, std::uint32_t modifiers) {
  // This test comes first, so bit 2 of the modifiers disables the movement and deletion keys too.
  if ((modifiers & 4) != 0 || key > 0x1100FF) return Command::NO_COMMAND;
  switch (key) {
    case 0x110002: return Command::MOVE_LEFT;
    case 0x110003: return Command::MOVE_RIGHT;
    case 0x110004:
    case 1: return Command::MOVE_HOME;
    case 0x110005:
    case 5: return Command::MOVE_END;
    case 0x110009: return Command::DELETE_FORWARD;
    default: break;
  }
  // The codes above the last Unicode code point that the first switch did not take end here;
  // further down they would be inserted as text.
  if (key > 0x10FFFF) return Command::NO_COMMAND;
  switch (key) {
    case 10:
    case 13: return Command::ACCEPT_LINE;
    case 8:
    case 127: return Command::DELETE_BACK;
    case 21: return Command::DELETE_TO_START;
    case 23: return Command::DELETE_WORD;
    default: break;
  }
  // The control codes with a meaning were taken above. What is left of them, and the surrogates,
  // which UTF-8 can't encode, must not reach the line.
  if (key <= 0x1F || (key >= 0x80 && key <= 0x9F) || (key >= 0xD800 && key <= 0xDFFF)) return Command::NO_COMMAND;
  // Bit 1 marks a key that types nothing; only insertion is refused for it.
  if ((modifiers & 2) != 0) return Command::NO_COMMAND;
  return Command::INSERT_CHARACTER;
}

void Apply(Line& line, Command command, std::uint32_t key) {
  switch (command) {
    case Command::NO_COMMAND:
    case Command::ACCEPT_LINE:
      return;
    case Command::INSERT_CHARACTER: {
      // Apply does not check the key again: it relies on Command_Of having let through an
      // encodable code point.
      char bytes[4];
      std::size_t n;
      if (key < 0x80) {
        bytes[0] = static_cast<char>(key);
        n = 1;
      } else if (key < 0x800) {
        // Five bits go in the lead byte and six in the next: 0xE9 becomes C3 A9.
        bytes[0] = static_cast<char>(0xC0 | (key >> 6));
        bytes[1] = static_cast<char>(0x80 | (key & 0x3F));
        n = 2;
      } else if (key < 0x10000) {
        // Four, six and six bits: 0x20AC becomes E2 82 AC.
        bytes[0] = static_cast<char>(0xE0 | (key >> 12));
        bytes[1] = static_cast<char>(0x80 | ((key >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (key & 0x3F));
        n = 3;
      } else {
        bytes[0] = static_cast<char>(0xF0 | ((key >> 18) & 0x07));
        bytes[1] = static_cast<char>(0x80 | ((key >> 12) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | ((key >> 6) & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (key & 0x3F));
        n = 4;
      }
      Insert(line, std::string_view(bytes, n));
      return;
    }
    case Command::MOVE_LEFT: line.Cursor = Previous_Boundary(line, line.Cursor); return;
    case Command::MOVE_RIGHT: line.Cursor = Next_Boundary(line, line.Cursor); return;
    case Command::MOVE_HOME: line.Cursor = 0; return;
    case Command::MOVE_END: line.Cursor = line.Length; return;
    case Command::DELETE_BACK: {
      // At the start of the line b equals the cursor, so the deletion has a count of 0 and changes
      // nothing.
      const std::size_t b = Previous_Boundary(line, line.Cursor);
      Delete(line, b, line.Cursor - b);
      return;
    }
    case Command::DELETE_FORWARD: {
      // At the end of the line e equals the cursor, and again nothing is removed.
      const std::size_t e = Next_Boundary(line, line.Cursor);
      Delete(line, line.Cursor, e - line.Cursor);
      return;
    }
    case Command::DELETE_TO_START: Delete(line, 0, line.Cursor); return;
    case Command::DELETE_WORD: {
      // The blanks after the word go with it: "ab cd  " with the cursor at the end becomes "ab ".
      const std::size_t w = Word_Start(line);
      Delete(line, w, line.Cursor - w);
      return;
    }
  }
}

}  // namespace Kelm::Line_Editors::Lines
