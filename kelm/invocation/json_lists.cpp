// The JSON reader and writer: escapes, UTF-8 validation, integers and the skip over values.
#include "kelm/invocation/json_lists.hpp"

namespace Kelm::Lists::Json {

namespace {

// The length of the UTF-8 sequence that starts at the 0-based index I of Text,
// or 0 when it is not a valid sequence: no overlong form, no surrogate, nothing
// at or above 0x110000, and no sequence that runs past the text.
std::size_t Sequence_Length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // ASCII is a sequence of its own, so text without accents takes this path for each character.
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint32_t code;
  // The bytes 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0x80 to 0xBF are
  // followers that cannot start a sequence. All of them reach the return of 0 below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto follower = static_cast<unsigned char>(text[i + k]);
    if (follower < 0x80 || follower > 0xBF) return 0;
    // Each follower adds six low bits. For E2 82 AC the lead gives 2, the first follower makes
    // 0x82 and the second 0x20AC.
    code = (code << 6) | (follower & 0x3F);
  }
  // Overlong forms: E0 80 80 would decode to 0, which one byte already covers. Two-byte sequences
  // need no such test because their leads start at 0xC2.
  if (length == 3 && code < 0x800) return 0;
  if (length == 4 && code < 0x10000) return 0;
  if (code >= 0xD800 && code <= 0xDFFF) return 0;
  // The lead 0xF4 still admits values that are too high: F4 90 80 80 decodes to exactly 0x110000
  // and is refused here.
  if (code >= 0x110000) return 0;
  return length;
}

// Being noreturn, it lets callers treat a failed check as the end of the path, as the default case
// of the escapes in Read_String does.
[[noreturn]] void Fail(const char* message) { throw Format_Error(message); }

// The character at the 1-based Position; the caller has checked the end.
unsigned char At(const Cursor& cursor) {
  return static_cast<unsigned char>(cursor.Text[cursor.Position - 1]);
}

bool Is_Whitespace(unsigned char c) { return c == 9 || c == 10 || c == 13 || c == 32; }

bool Is_Digit(unsigned char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit in either case, or -1.
int Hex_Value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the four hexadecimal digits that follow a "\u".
std::uint32_t Read_Hex4(Cursor& cursor) {
  std::uint32_t value = 0;
  for (int k = 0; k < 4; ++k) {
    // Tested for every digit, since the text may end inside the escape and At does no check of its
    // own.
    if (At_End(cursor)) Fail("a bad \\u escape");
    const int digit = Hex_Value(At(cursor));
    if (digit < 0) Fail("a bad \\u escape");
    // The first digit is the highest: "00e9" gives 0, 0, 14 and then 14 * 16 + 9 = 233.
    value = value * 16 + static_cast<std::uint32_t>(digit);
    ++cursor.Position;
  }
  return value;
}

// Code must be a code point below 0x110000 and no surrogate; nothing is checked here, and
// Read_String sorts those out first. The ranges pick the shortest form: 0xE9 becomes C3 A9, from
// 0xE9 >> 6 = 3 and the low six bits 0x29.
void Append_Utf8(std::string& target, std::uint32_t code) {
  if (code < 0x80) {
    target += static_cast<char>(code);
  } else if (code < 0x800) {
    target += static_cast<char>(0xC0 | (code >> 6));
    target += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    target += static_cast<char>(0xE0 | (code >> 12));
    target += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    target += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    target += static_cast<char>(0xF0 | (code >> 18));
    target += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    target += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    target += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Passes the text Word when the cursor stands on it.
bool Pass_Word(Cursor& cursor, std::string_view word) {
  // At the end Position is Last + 1, so this comes to 0. Position moves only on a full match,
  // which lets a caller try several words in turn from the same place. What follows the word is
  // not looked at: on "nullx" the word "null" passes and the cursor stands on the x.
  const std::size_t left = cursor.Last - cursor.Position + 1;
  if (At_End(cursor) || left < word.size()) return false;
  if (std::string_view(cursor.Text).substr(cursor.Position - 1, word.size()) != word) return false;
  cursor.Position += word.size();
  return true;
}

// The set is loose on purpose of skipping: a run such as "1-2.e" is passed as one number.
bool Is_Number_Character(unsigned char c) {
  return Is_Digit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// Passes one value by its first character, calling itself for the elements of arrays and the
// members of objects. Depth is the number of arrays and objects around this value. A failure
// leaves the cursor where the trouble was found.
void Skip_Value_At(Cursor& cursor, int depth) {
  Skip_Whitespace(cursor);
  // Current gives 0 at the end instead of reading past the text, so this line is valid even when
  // only whitespace was left.
  const unsigned char c = static_cast<unsigned char>(Current(cursor));
  if (!At_End(cursor) && c == '"') {
    (void)Read_String(cursor);
    return;
  }
  if (!At_End(cursor) && (c == '-' || Is_Digit(c))) {
    ++cursor.Position;
    while (!At_End(cursor) && Is_Number_Character(At(cursor))) ++cursor.Position;
    return;
  }
  if (!At_End(cursor) && (c == '[' || c == '{')) {
    // The outermost array has depth 0, so 512 nested levels pass and the 513th, at depth 512,
    // fails before the recursion goes deeper.
    if (depth >= Max_Nesting) Fail("a value nested too deeply");
    const bool object = c == '{';
    const char closing = object ? '}' : ']';
    ++cursor.Position;
    Skip_Whitespace(cursor);
    // An empty array or object is accepted only here, before the first element. After a comma a
    // value or a key must follow, so "[1,]" fails with "expected a value".
    if (!At_End(cursor) && At(cursor) == closing) {
      ++cursor.Position;
      return;
    }
    for (;;) {
      if (object) {
        (void)Read_String(cursor);
        Expect(cursor, ':');
      }
      // The value may itself be an array or object, hence the higher depth. It leaves the cursor
      // right after the value, so whitespace must be skipped before the closing character is
      // compared.
      Skip_Value_At(cursor, depth + 1);
      Skip_Whitespace(cursor);
      if (!At_End(cursor) && At(cursor) == closing) {
        ++cursor.Position;
        return;
      }
      Expect(cursor, ',');
    }
  }
  if (Pass_Word(cursor, "null") || Pass_Word(cursor, "true") || Pass_Word(cursor, "false")) return;
  Fail("expected a value");
}

}  // namespace

// The cursor owns a copy, so the caller's text may go away while reading goes on. An empty text
// gives Last 0 and Position 1, which is at the end from the start.
Cursor Make_Cursor(std::string_view text) {
  return Cursor{std::string(text), text.size(), 1};
}

void Put_String(std::string& target, std::string_view s) {
  static constexpr char digits[] = "0123456789abcdef";
  target += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x80) {
      // Valid sequences are copied unescaped, whole, so that the index lands on the start of the
      // next one.
      const std::size_t length = Sequence_Length(s, i);
      if (length == 0) {
        // Moves one byte only, so that a valid character right after a broken sequence survives:
        // E2 82 41 gives two replacement characters and then "A".
        target += "\xEF\xBF\xBD";
        ++i;
      } else {
        target.append(s.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (b) {
      case 8: target += "\\b"; break;
      case 9: target += "\\t"; break;
      case 10: target += "\\n"; break;
      case 12: target += "\\f"; break;
      case 13: target += "\\r"; break;
      case '"': target += "\\\""; break;
      case '\\': target += "\\\\"; break;
      default:
        if (b < 32) {
          target += "\\u00";
          target += digits[b >> 4];
          target += digits[b & 15];
        } else {
          target += static_cast<char>(b);
        }
    }
    ++i;
  }
  target += '"';
}

std::string Image(std::uint64_t value) {
  // The largest value, 18446744073709551615, has exactly 20 digits. The buffer is filled from its
  // back because the division yields the lowest digit first.
  char buffer[20];
  std::size_t first = sizeof buffer;
  // Stops with one digit left, which is written after the loop; this is how 0 comes out as "0" and
  // not as an empty text.
  while (value >= 10) {
    buffer[--first] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  buffer[--first] = static_cast<char>('0' + value);
  return std::string(buffer + first, sizeof buffer - first);
}

std::string Image(std::int64_t value) {
  // The magnitude as an unsigned value: the most negative value needs no
  // special case.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // Magnitude is unsigned, so both calls go to the other Image and do not recurse. For the lowest
  // value the magnitude is 2^63, which gives "-9223372036854775808".
  return value < 0 ? "-" + Image(magnitude) : Image(magnitude);
}

bool At_End(const Cursor& cursor) { return cursor.Position > cursor.Last; }

char Current(const Cursor& cursor) {
  // A character 0 inside the text looks the same as the end, so callers that must tell them apart
  // ask At_End as well.
  return At_End(cursor) ? '\0' : cursor.Text[cursor.Position - 1];
}

bool Skip_Whitespace(Cursor& cursor) {
  const std::size_t start = cursor.Position;
  while (!At_End(cursor) && Is_Whitespace(At(cursor))) ++cursor.Position;
  return cursor.Position != start;
}

void Expect(Cursor& cursor, char wanted) {
  Skip_Whitespace(cursor);
  // On failure the cursor has passed the whitespace and stands on the unexpected character.
  if (At_End(cursor) || Current(cursor) != wanted) {
    throw Format_Error(std::string("expected '") + wanted + "'");
  }
  ++cursor.Position;
}

void Expect_End(Cursor& cursor) {
  Skip_Whitespace(cursor);
  if (!At_End(cursor)) Fail("text after the value");
}

Number Read_Number(Cursor& cursor) {
  Number result;
  Skip_Whitespace(cursor);
  // Only a minus is taken, and a digit must follow it directly: "+1" and "- 1" both fail for want
  // of a digit.
  if (!At_End(cursor) && At(cursor) == '-') {
    result.Negative = true;
    ++cursor.Position;
  }
  bool any_digit = false;
  bool leading_zero = false;
  while (!At_End(cursor) && Is_Digit(At(cursor))) {
    if (leading_zero) Fail("a number with a leading zero");
    const std::uint64_t digit = At(cursor) - '0';
    // Tested before the multiplication, which would wrap silently. With the magnitude at
    // 1844674407370955161 a next digit of 5 just fits; for 6 the limit drops to
    // 1844674407370955160 and the number is refused.
    if (result.Magnitude > (UINT64_MAX - digit) / 10) Fail("a number too large");
    result.Magnitude = result.Magnitude * 10 + digit;
    // Set only by a first digit of 0, so "0" and "10" pass while "01" fails at its second digit.
    leading_zero = !any_digit && digit == 0;
    any_digit = true;
    ++cursor.Position;
  }
  if (!any_digit) Fail("expected a number");
  // Any other character simply ends the number and stays for the next read: "12]" leaves the
  // cursor on the bracket.
  if (!At_End(cursor)) {
    const unsigned char c = At(cursor);
    if (c == '.' || c == 'e' || c == 'E') Fail("a number with a fraction or an exponent");
  }
  return result;
}

std::string Read_String(Cursor& cursor) {
  Expect(cursor, '"');
  std::string result;
  for (;;) {
    if (At_End(cursor)) Fail("a string with no end");
    const unsigned char c = At(cursor);
    if (c == '"') {
      ++cursor.Position;
      return result;
    }
    if (c < 32) Fail("a control character in a string");
    if (c != '\\') {
      // Takes a whole sequence at once; Position is 1-based and the index 0-based, hence the - 1.
      const std::size_t length = Sequence_Length(cursor.Text, cursor.Position - 1);
      if (length == 0) Fail("a string that isn't UTF-8");
      result.append(cursor.Text, cursor.Position - 1, length);
      cursor.Position += length;
      continue;
    }
    ++cursor.Position;
    if (At_End(cursor)) Fail("a bad escape");
    const unsigned char e = At(cursor);
    ++cursor.Position;
    // A continue here goes on with the loop over the string; only 'u' breaks out of the switch, to
    // the code for the four digits below.
    switch (e) {
      case '"': case '\\': case '/': result += static_cast<char>(e); continue;
      case 'b': result += '\b'; continue;
      case 'f': result += '\f'; continue;
      case 'n': result += '\n'; continue;
      case 'r': result += '\r'; continue;
      case 't': result += '\t'; continue;
      case 'u': break;
      // Steps back so that Position marks the unknown escape character when the error is raised.
      default: --cursor.Position; Fail("a bad escape");
    }
    const std::uint32_t v = Read_Hex4(cursor);
    // A low half can't come first. Testing it here means that a surrogate past the next test must
    // be a high half.
    if (v >= 0xDC00 && v <= 0xDFFF) Fail("a lone surrogate");
    if (v < 0xD800 || v > 0xDFFF) {
      Append_Utf8(result, v);
      continue;
    }
    // A high surrogate: the low half must follow as its own \u escape.
    if (!Pass_Word(cursor, "\\u")) Fail("a lone surrogate");
    const std::uint32_t w = Read_Hex4(cursor);
    if (w < 0xDC00 || w > 0xDFFF) Fail("a lone surrogate");
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0x3D * 1024 + 0x200 = 0x1F600.
    Append_Utf8(result, 0x10000 + (v - 0xD800) * 1024 + (w - 0xDC00));
  }
}

void Skip_Value(Cursor& cursor) { Skip_Value_At(cursor, 0); }

}  // namespace Kelm::Lists::Json
