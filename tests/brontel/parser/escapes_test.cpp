// Tests of escape decoding: every escape form, the first-error rule and each message.
#include "brontel/parser/escapes.hpp"

#include <gtest/gtest.h>

namespace X = Brontel::Parser::Escapes;
using namespace std::string_literals;

namespace {

// The content is the text between the quotes, before decoding. An empty error means success;
// otherwise result is what had been decoded before the error.
struct String_Case {
  std::string content;
  std::string result;
  std::string error;
};

}  // namespace

TEST(Escapes, StringTable) {
  // Backslashes are doubled for C++, so "\\65" is the escape \65, and 65, x41 and o101 all give A.
  // Results with a zero byte carry the s suffix, because a plain literal would end at that byte.
  // Numeric escapes read as many digits as follow: \123x is { and then x, and \x0000100 is 256,
  // one above the largest code.
  const String_Case cases[] = {
      {"a\\tb", "a\tb", ""},
      {"\\65\\x41\\o101", "AAA", ""},
      {"\\a\\b\\f\\n\\r\\t\\v\\\\\\\"\\'", "\a\b\f\n\r\t\v\\\"'", ""},
      {"\\SOH", "\x01", ""},
      {"\\SOX", "\x0EX", ""},  // the longest match wins: SO, then X
      {"\\SO", "\x0E", ""},
      {"\\DEL\\SP\\NUL\\US", "\x7F \0\x1F"s, ""},
      {"\\^[\\^@\\^A\\^_", "\x1B\0\x01\x1F"s, ""},
      {"a\\&b", "ab", ""},
      {"\\xFF\\255\\o377", "\xFF\xFF\xFF", ""},
      {"\\0\\000", "\0\0"s, ""},
      {"\\123x", "{x", ""},
      {"a\\\n   \\z", "az", ""},
      {"a\\ \t\\b", "ab", ""},
      {"\xE9\x80\t\x01", "\xE9\x80\t\x01", ""},  // every byte stands for itself
      {"\\256", "", "character code 256 is out of range (Latin-1 only)"},
      {"\\1234567", "", "character code 1234567 is out of range (Latin-1 only)"},
      {"\\x1FFFF", "", "character code \\x1FFFF is out of range (Latin-1 only)"},
      {"\\o7777", "", "character code \\o7777 is out of range (Latin-1 only)"},
      {"\\x0000100z", "", "character code \\x0000100 is out of range (Latin-1 only)"},
      {"ab\\q", "ab", "unknown escape \\q"},
      {"\\Q", "", "unknown escape \\Q"},
      {"x\\", "x", "unterminated escape"},
      {"a\\\n   z", "a", "unterminated string gap"},
      {"a\\   ", "a", "unterminated string gap"},
      {"\\^", "", "bad control escape \\^"},
      {"\\^a", "", "bad control escape \\^"},
      {"\\x", "", "missing digits in numeric escape"},
      {"\\o8", "", "missing digits in numeric escape"},
      // Decoding stops at the first error: later ones are not reported.
      {"a\\qb\\256", "a", "unknown escape \\q"},
  };
  for (const String_Case& c : cases) {
    // Both outputs start with a wrong value, so the test fails if the decoder appends to them or
    // leaves either untouched, also on success.
    std::string result = "stale", error = "stale";
    X::Decode_String(c.content, result, error);
    // Checked for failing rows too: "ab\\q" must leave ab, the part before the bad escape.
    EXPECT_EQ(result, c.result) << c.content;
    EXPECT_EQ(error, c.error) << c.content;
  }
}

TEST(Escapes, CharacterTable) {
  // A failing row expects a blank as its value. Characters are single bytes, so \xE9 is one
  // character, while the two bytes C3 A9 are refused as more than one.
  struct Case {
    std::string content;
    char value;
    std::string error;
  } cases[] = {
      {"a", 'a', ""},
      {"\\'", '\'', ""},
      {"\\n", '\n', ""},
      {"\\NUL", '\0', ""},
      {"\\xE9", '\xE9', ""},
      {"\xE9", '\xE9', ""},
      {"\\&", ' ', "\\& is only allowed in a string"},
      {"\\&a", ' ', "\\& is only allowed in a string"},
      {"ab", ' ', "character literal holds more than one character"},
      {"\xC3\xA9", ' ', "character literal holds more than one character"},
      {"", ' ', "empty character literal"},
      {"\\1234", ' ', "character code 1234 is out of range (Latin-1 only)"},
      {"\\ \\", ' ', "a gap is only allowed in a string"},
      {"\\\n", ' ', "a gap is only allowed in a string"},
      {"\\", ' ', "unterminated escape"},
  };
  for (const Case& c : cases) {
    // Reset for every row, so a successful decode has to clear the message itself.
    std::string error = "stale";
    EXPECT_EQ(X::Decode_Character(c.content, error), c.value) << c.content;
    EXPECT_EQ(error, c.error) << c.content;
  }
}
