// Tests of the value lists: literals, quoted texts and 64-bit integers.
#include "kelm/invocation/value_lists.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

namespace Values = Kelm::Lists::Values;

// Checks how values turn into text and back, with failures compared by their exact message through
// Failure. Literals are named in one string separated by blanks, and a name's position there
// stands for its value, so the enumeration helpers rest on the two literal functions. The quoted
// texts and integers are checked at their limits, including which complaint wins when a text is
// wrong in two ways.
constexpr const char* Tree_Kinds = "branch leaf other";
// Two names share the ending "_file", which lets the failure tests show that a part of a name does
// not match.
constexpr const char* File_Kinds = "directory ordinary_file special_file";

// Returns the message of the Format_Error that the call throws, or "no error" if it returns
// normally. An exception of another type passes through and fails the test.
std::string Failure(const std::function<void()>& call) {
  try {
    call();
  } catch (const Kelm::Lists::Format_Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(Values_Literal_Image, ByPosition) {
  EXPECT_EQ(Values::Literal_Image(0, Tree_Kinds), "\"branch\"");
  EXPECT_EQ(Values::Literal_Image(1, Tree_Kinds), "\"leaf\"");
  EXPECT_EQ(Values::Literal_Image(2, Tree_Kinds), "\"other\"");
  EXPECT_EQ(Values::Literal_Image(0, "only"), "\"only\"");
  // Positions count from 0, so 3 is one past the end of three names. The blank after "trailing"
  // does not start a second, empty name.
  struct Case {
    std::size_t position;
    const char* literals;
  } failures[] = {{3, Tree_Kinds}, {0, ""}, {5, ""}, {1, "only"}, {1, "trailing "}};
  for (const Case& c : failures) {
    EXPECT_EQ(Failure([&] { (void)Values::Literal_Image(c.position, c.literals); }),
              "no literal at that position")
        << c.position << " in '" << c.literals << "'";
  }
}

TEST(Values_Literal_Position, ByName) {
  struct Case {
    const char* text;
    const char* literals;
    std::size_t position;
  } cases[] = {
      {"\"branch\"", Tree_Kinds, 0},
      {"\"LEAF\"", Tree_Kinds, 1},
      {" \"Other\" ", Tree_Kinds, 2},
      {"\"special_file\"", File_Kinds, 2},
      {"\"ORDINARY_FILE\"", File_Kinds, 1},
      {"\"\\u0064irectory\"", File_Kinds, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Values::Literal_Position(c.text, c.literals), c.position) << c.text;
}

TEST(Values_Literal_Position, Failures) {
  // The name in the message is in lower case, so "TWIG" is reported as twig. "leaf other" fails
  // although the list contains that very run of characters, because it spans two names.
  struct Case {
    const char* text;
    const char* literals;
    const char* message;
  } cases[] = {
      {"leaf", Tree_Kinds, "expected '\"'"},
      {"\"twig\"", Tree_Kinds, "no literal twig"},
      {"\"TWIG\"", Tree_Kinds, "no literal twig"},
      {"\"file\"", File_Kinds, "no literal file"},  // whole names only
      {"\"leaf other\"", Tree_Kinds, "no literal leaf other"},
      {"\"\"", Tree_Kinds, "no literal "},
      {"\"leaf\"", "", "no literal leaf"},
      {"\"leaf\" x", Tree_Kinds, "text after the value"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure([&] { (void)Values::Literal_Position(c.text, c.literals); }), c.message) << c.text;
  }
}

// The enumerators must stand in the order of Tree_Kinds: Leaf has value 1 and "leaf" is at
// position 1.
enum class Sample_Kind { Branch, Leaf, Other };

TEST(Values_Enumeration, ImageAndValuePair) {
  for (Sample_Kind k : {Sample_Kind::Branch, Sample_Kind::Leaf, Sample_Kind::Other}) {
    EXPECT_EQ(Values::Enumeration_Value<Sample_Kind>(Values::Enumeration_Image(k, Tree_Kinds), Tree_Kinds), k);
  }
  // The round trip above would also hold if image and value were wrong in the same way, so one
  // spelling is checked directly.
  EXPECT_EQ(Values::Enumeration_Image(Sample_Kind::Leaf, Tree_Kinds), "\"leaf\"");
}

TEST(Values_Quote, QuoteAndUnquote) {
  EXPECT_EQ(Values::Quote(""), "\"\"");
  EXPECT_EQ(Values::Quote("a\"b\n"), "\"a\\\"b\\n\"");
  EXPECT_EQ(Values::Unquote(" \"a\\\"b\\n\" "), "a\"b\n");
  // Unquote takes exactly one string, so even a comma after the closing quote is refused.
  EXPECT_EQ(Failure([] { (void)Values::Unquote("\"a\","); }), "text after the value");
  EXPECT_EQ(Failure([] { (void)Values::Unquote("\"a"); }), "a string with no end");
  EXPECT_EQ(Failure([] { (void)Values::Unquote("a"); }), "expected '\"'");
}

TEST(Values_Integer_Value, Range) {
  // The lowest value has a magnitude one above the highest, so 9223372036854775808 is accepted
  // with a minus sign and refused without it.
  EXPECT_EQ(Values::Integer_Value("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Values::Integer_Value(" 9223372036854775807 "), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Values::Integer_Value("-0"), 0);
  EXPECT_EQ(Values::Integer_Value("\t-17\n"), -17);
  // Two limits give two messages: 18446744073709551615 still fits in 64 unsigned bits and is out
  // of range, while one more is too large. Being too large is reported even before a bad tail.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"9223372036854775808", "a number out of range"},
      {"-9223372036854775809", "a number out of range"},
      {"18446744073709551615", "a number out of range"},
      {"18446744073709551616", "a number too large"},
      {"1 2", "text after the value"},
      {"99999999999999999999x", "a number too large"},
      {"9223372036854775808x", "text after the value"},  // the tail is judged before the range
      {"1.0", "a number with a fraction or an exponent"},
      {"", "expected a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(Failure([&] { (void)Values::Integer_Value(c.text); }), c.message) << c.text;
}

TEST(Values_Unsigned_Value, Range) {
  EXPECT_EQ(Values::Unsigned_Value("-0"), 0u);
  EXPECT_EQ(Values::Unsigned_Value(" 18446744073709551615 "), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(Failure([] { (void)Values::Unsigned_Value("-1"); }), "a negative number");
  // The tail is judged before the sign, so this is not reported as a negative number.
  EXPECT_EQ(Failure([] { (void)Values::Unsigned_Value("-1 x"); }), "text after the value");
  EXPECT_EQ(Failure([] { (void)Values::Unsigned_Value("18446744073709551616"); }), "a number too large");
}

TEST(Values_Unsigned_Image, Digits) {
  EXPECT_EQ(Values::Unsigned_Image(0), "0");
  EXPECT_EQ(Values::Unsigned_Image(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  // The value needs more than 32 bits, so a cut to 32 bits in either direction would show.
  EXPECT_EQ(Values::Unsigned_Value(Values::Unsigned_Image(1234567890123u)), 1234567890123u);
}

}  // namespace
