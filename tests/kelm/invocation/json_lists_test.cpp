// Tests of the JSON reader and writer, with their exact failure messages.
#include "kelm/invocation/json_lists.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

namespace Json = Kelm::Lists::Json;

// Returns only what Put_String added, after checking that the text already in the target is still
// there.
std::string Put(const std::string& s) {
  std::string target = "x";  // Put_String appends; the prefix must stay.
  Json::Put_String(target, s);
  EXPECT_EQ(target.substr(0, 1), "x");
  return target.substr(1);
}

// Runs Read on a cursor over Text and returns the Format_Error message, or
// "no error".
template <typename Read>
std::string Failure(const std::string& text, Read read) {
  Json::Cursor cursor = Json::Make_Cursor(text);
  try {
    read(cursor);
  } catch (const Kelm::Lists::Format_Error& e) {
    return e.what();
  }
  return "no error";
}

// The writer never fails on bad UTF-8. It puts the replacement character, EF BF BD, for each byte
// it can't use and tries again at the next byte: F4 90 80 80 gives four of them and the "a" after
// it survives. Strings containing a zero byte need an explicit length, or the literal would end
// there.
TEST(Json_Put_String, EscapesAndUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", "\"\""},
      {"plain / text", "\"plain / text\""},
      {"\x08\x09\x0A\x0C\x0D", "\"\\b\\t\\n\\f\\r\""},
      {"\"\\", "\"\\\"\\\\\""},
      {std::string("\0\x01\x07\x0B\x0E\x1F", 6), "\"\\u0000\\u0001\\u0007\\u000b\\u000e\\u001f\""},
      {"\x7F", "\"\x7F\""},
      {"\xC3", "\"\xEF\xBF\xBD\""},                    // lead byte without follower
      {"\xC3\xA9", "\"\xC3\xA9\""},                    // é unchanged
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},    // four bytes unchanged
      {"\xC0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},    // invalid lead, then a stray follower
      {"\xE0\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // overlong three bytes
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // encoded surrogate
      {"\xF4\x90\x80\x80" "a", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "a\""},  // above 0x10FFFF
      {"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},    // cut short at the end
  };
  for (const Case& c : cases) EXPECT_EQ(Put(c.in), c.out) << c.in;
}

TEST(Json_Image, Integers) {
  EXPECT_EQ(Json::Image(std::uint64_t{0}), "0");
  EXPECT_EQ(Json::Image(std::uint64_t{10}), "10");
  EXPECT_EQ(Json::Image(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(Json::Image(std::int64_t{0}), "0");
  EXPECT_EQ(Json::Image(std::int64_t{-42}), "-42");
  EXPECT_EQ(Json::Image(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
  // The least value has no positive counterpart in 64 signed bits, so an image made by negating it
  // as a signed number would overflow.
  EXPECT_EQ(Json::Image(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(Json_Cursor, WhitespaceCurrentAndExpect) {
  // Six characters, with positions counted from 1. Last is the position of the final character, so
  // the cursor is at the end when Position is 7.
  Json::Cursor cursor = Json::Make_Cursor(" \t\r\n:\f");
  EXPECT_EQ(cursor.Position, 1u);
  EXPECT_EQ(cursor.Last, 6u);
  // The result tells whether anything was skipped, not whether text remains: the second call gives
  // false though the colon is still ahead.
  EXPECT_TRUE(Json::Skip_Whitespace(cursor));
  EXPECT_EQ(Json::Current(cursor), ':');
  EXPECT_FALSE(Json::Skip_Whitespace(cursor));
  // Expect moves past the character it finds, leaving the form feed as the current one.
  Json::Expect(cursor, ':');
  // A form feed is not whitespace.
  EXPECT_FALSE(Json::Skip_Whitespace(cursor));
  EXPECT_FALSE(Json::At_End(cursor));
  ++cursor.Position;
  EXPECT_TRUE(Json::At_End(cursor));
  // Past the end Current gives a zero character instead of reading outside the text. A zero
  // character may also stand in the text, so only At_End is proof of the end.
  EXPECT_EQ(Json::Current(cursor), '\0');
  EXPECT_EQ(Failure("  x", [](Json::Cursor& c) { Json::Expect(c, ','); }), "expected ','");
  EXPECT_EQ(Failure("", [](Json::Cursor& c) { Json::Expect(c, '"'); }), "expected '\"'");
  // Trailing whitespace is allowed after a value, anything else isn't.
  EXPECT_EQ(Failure(" \n ", [](Json::Cursor& c) { Json::Expect_End(c); }), "no error");
  EXPECT_EQ(Failure(" x", [](Json::Cursor& c) { Json::Expect_End(c); }), "text after the value");
}

// Sign and magnitude are kept apart, so one type covers the least signed and the greatest unsigned
// 64-bit number, and "-0" keeps its sign. Leading whitespace is skipped.
TEST(Json_Read_Number, Values) {
  struct Case {
    std::string text;
    bool negative;
    std::uint64_t magnitude;
  } cases[] = {
      {"0", false, 0},
      {"-0", true, 0},
      {"  42 ", false, 42},
      {"-9223372036854775808", true, 9223372036854775808u},
      {"18446744073709551615", false, 18446744073709551615u},
  };
  for (const Case& c : cases) {
    Json::Cursor cursor = Json::Make_Cursor(c.text);
    const Json::Number n = Json::Read_Number(cursor);
    EXPECT_EQ(n.Negative, c.negative) << c.text;
    EXPECT_EQ(n.Magnitude, c.magnitude) << c.text;
  }
}

// The number ends where the digits do, and what follows is left for the caller to judge. So "12a"
// is no error for Read_Number and only Expect_End refuses it.
TEST(Json_Read_Number, StopsBeforeOtherCharacters) {
  Json::Cursor cursor = Json::Make_Cursor("12a");
  EXPECT_EQ(Json::Read_Number(cursor).Magnitude, 12u);
  EXPECT_EQ(Json::Current(cursor), 'a');
  EXPECT_EQ(cursor.Position, 3u);
  try {
    Json::Expect_End(cursor);
    FAIL();
  } catch (const Kelm::Lists::Format_Error& e) {
    EXPECT_STREQ(e.what(), "text after the value");
    EXPECT_EQ(cursor.Position, 3u);  // left where the failure was found
  }
}

// The two numbers that are too large overflow at different steps. 1844674407370955161 * 10 still
// fits in 64 bits and adding 6 goes over, whereas 9999999999999999999 * 10 is already too much.
// The last row, "100", makes sure that zeros after the first digit aren't taken for leading ones.
TEST(Json_Read_Number, Failures) {
  auto read = [](Json::Cursor& c) { (void)Json::Read_Number(c); };
  struct Case {
    std::string text, message;
  } cases[] = {
      {"", "expected a number"},
      {"-", "expected a number"},
      {"- 1", "expected a number"},
      {"x", "expected a number"},
      {"01", "a number with a leading zero"},
      {"-00", "a number with a leading zero"},
      {"18446744073709551616", "a number too large"},
      {"99999999999999999999", "a number too large"},
      {"12e", "a number with a fraction or an exponent"},
      {"1E5", "a number with a fraction or an exponent"},
      {"3.5", "a number with a fraction or an exponent"},
      {"0.5", "a number with a fraction or an exponent"},
      {"100", "no error"},
  };
  for (const Case& c : cases) EXPECT_EQ(Failure(c.text, read), c.message) << c.text;
}

// A surrogate pair gives one character: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four bytes in
// UTF-8. Hex digits may be in either case.
TEST(Json_Read_String, Values) {
  struct Case {
    std::string text, value;
  } cases[] = {
      {"\"\"", ""},
      {"  \"abc\"", "abc"},
      {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\/\b\f\n\r\t"},
      {"\"\\u0041\\u00e9\\u00E9\"", "A\xC3\xA9\xC3\xA9"},
      {"\"\\u20ac\"", "\xE2\x82\xAC"},
      {"\"\\u0000\"", std::string("\0", 1)},
      {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
      {"\"\xC3\xA9\xF0\x9F\x98\x80\"", "\xC3\xA9\xF0\x9F\x98\x80"},
      {"\"\x7F\"", "\x7F"},
  };
  for (const Case& c : cases) {
    // The added mark shows that the cursor stops right behind the closing quote, and that the
    // reader doesn't need the text to end there.
    Json::Cursor cursor = Json::Make_Cursor(c.text + "!");
    EXPECT_EQ(Json::Read_String(cursor), c.value) << c.text;
    EXPECT_EQ(Json::Current(cursor), '!') << c.text;
  }
}

// The reader is stricter than the writer: bad UTF-8 is refused where Put_String would replace it.
// Several rows end inside an escape, so the reader has to check for the end before each character
// it takes. A high surrogate must be followed at once by an escaped low one.
TEST(Json_Read_String, Failures) {
  auto read = [](Json::Cursor& c) { (void)Json::Read_String(c); };
  struct Case {
    std::string text, message;
  } cases[] = {
      {"abc", "expected '\"'"},
      {"\"abc", "a string with no end"},
      {"\"a\nb\"", "a control character in a string"},
      {"\"\x1F\"", "a control character in a string"},
      {"\"\xC3\"", "a string that isn't UTF-8"},
      {"\"\xC3(\"", "a string that isn't UTF-8"},
      {"\"\xED\xA0\x80\"", "a string that isn't UTF-8"},
      {"\"\\", "a bad escape"},
      {"\"\\x\"", "a bad escape"},
      {"\"\\u12\"", "a bad \\u escape"},
      {"\"\\u12", "a bad \\u escape"},
      {"\"\\u12g4\"", "a bad \\u escape"},
      {"\"\\ude00\"", "a lone surrogate"},
      {"\"\\ud83d\"", "a lone surrogate"},
      {"\"\\ud83dx\"", "a lone surrogate"},
      {"\"\\ud83d\\u0041\"", "a lone surrogate"},
      {"\"\\ud83d\\ud83d\"", "a lone surrogate"},
  };
  for (const Case& c : cases) EXPECT_EQ(Failure(c.text, read), c.message) << c.text;
}

// Skip_Value finds where a value ends without checking all of it: "1-2-3" passes as a number, and
// in "nullx" the x is left unread. Leading whitespace is skipped but trailing isn't, so the object
// with a space on either side ends at 21, on its last space.
TEST(Json_Skip_Value, PassesWholeValues) {
  struct Case {
    std::string text;
    std::size_t rest;  // 1-based position after the value
  } cases[] = {
      {"[1]", 4},
      {" {\"a\": [true, null]} ", 21},
      {"\"s\\\"t\"", 7},
      {"-1.5e+3,", 8},  // not validated, the comma stays
      {"1-2-3", 6},
      {"[]", 3},
      {"{ }", 4},
      {"[[], {}, [[\"x\"]]]", 18},
      {"false", 6},
      {"nullx", 5},
      {"{\"k\" : {\"l\":[1,2,{\"m\":\"n\"}]}, \"o\":0}", 37},
  };
  for (const Case& c : cases) {
    Json::Cursor cursor = Json::Make_Cursor(c.text);
    Json::Skip_Value(cursor);
    EXPECT_EQ(cursor.Position, c.rest) << c.text;
  }
}

// Brackets, commas, keys and string escapes are checked while skipping, though numbers aren't.
// Text that ends inside an array reports the missing comma, because neither a comma nor a closing
// bracket was found.
TEST(Json_Skip_Value, Failures) {
  auto skip = [](Json::Cursor& c) { Json::Skip_Value(c); };
  struct Case {
    std::string text, message;
  } cases[] = {
      {"", "expected a value"},
      {"nul", "expected a value"},
      {"True", "expected a value"},
      {"[1,]", "expected a value"},
      {"[1 2]", "expected ','"},
      {"{\"a\" 1}", "expected ':'"},
      {"{1:2}", "expected '\"'"},
      {"{\"a\":1,}", "expected '\"'"},
      {"[1", "expected ','"},
      {"[\"\\q\"]", "a bad escape"},
  };
  for (const Case& c : cases) EXPECT_EQ(Failure(c.text, skip), c.message) << c.text;
}

TEST(Json_Skip_Value, DeepNestingFailsWithoutExhaustingTheStack) {
  // A million open brackets would need as many nested calls in a plain recursive skip; the limit
  // has to end it with a Format_Error first.
  const std::string deep(1000000, '[');
  EXPECT_EQ(Failure(deep, [](Json::Cursor& c) { Json::Skip_Value(c); }), "a value nested too deeply");
  // Exactly Max_Nesting levels are still accepted, so the limit itself is part of the allowed
  // range.
  std::string allowed = std::string(Json::Max_Nesting, '[') + std::string(Json::Max_Nesting, ']');
  EXPECT_EQ(Failure(allowed, [](Json::Cursor& c) { Json::Skip_Value(c); }), "no error");
}

TEST(Json_Round_Trip, PutThenRead) {
  // The texts are all valid UTF-8, since the writer would replace bad bytes and the result would
  // differ. The explicit length keeps the zero byte in the third one.
  const std::string texts[] = {"", "a\"b\\c", std::string("\0\x1f\x7f", 3), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"};
  for (const std::string& t : texts) {
    std::string json;
    Json::Put_String(json, t);
    Json::Cursor cursor = Json::Make_Cursor(json);
    EXPECT_EQ(Json::Read_String(cursor), t);
    // Shows that the writer leaves nothing behind the closing quote.
    Json::Expect_End(cursor);
  }
}

}  // namespace
