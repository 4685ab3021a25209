// Tests of the lexer: positions and indents, comments, names and reserved texts, literals and their diagnostics.
#include "brontel/parser/lexer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace P = Brontel::Parser;
namespace L = Brontel::Parser::Lexer;
using namespace std::string_literals;

namespace {

// Both results of one scan: the tokens, closed by the end-of-file token, and the diagnostics
// reported on the way.
struct Scanned {
  L::Token_Vectors tokens;
  L::Diagnostic_Vectors diagnostics;
};

// Runs the lexer on vectors that already hold an entry. Scan must replace their contents, not
// append: with the stale comma left in, the empty text would give two tokens instead of one, and
// the checks for no diagnostics would fail.
Scanned Scan(std::string_view text) {
  Scanned s;
  s.tokens.push_back(L::Token{P::TOK_COMMA, "stale", 9, 9, 9});
  s.diagnostics.push_back(L::Diagnostic{9, 9, "stale"});
  L::Scan(text, s.tokens, s.diagnostics);
  return s;
}

// The tokens' texts separated by blanks, the end-of-file token left out.
std::string Texts(std::string_view text) {
  Scanned s = Scan(text);
  std::string result;
  // Writing i + 1 < size instead of i < size - 1 keeps the bound right for an empty vector, where
  // the unsigned subtraction would wrap around.
  for (std::size_t i = 0; i + 1 < s.tokens.size(); ++i) {
    if (!result.empty()) result += ' ';
    result += s.tokens[i].Text;
  }
  return result;
}

// The one token a text scans to, and the diagnostics.
L::Token Only(std::string_view text, L::Diagnostic_Vectors* diagnostics = nullptr) {
  Scanned s = Scan(text);
  // EXPECT and not ASSERT, because ASSERT can only return from a void function. The count of two
  // is the token itself plus the end of the file. A caller that passes no vector leaves the
  // diagnostics unchecked.
  EXPECT_EQ(s.tokens.size(), 2u) << text;
  if (diagnostics != nullptr) *diagnostics = s.diagnostics;
  return s.tokens.front();
}

}  // namespace

TEST(Lexer, KindImagesFollowTheTableOrder) {
  // Kinds run from 0 to 45, so 46 is the first value outside the table, and the one that Image and
  // Spelling must refuse with an assertion. A new kind changes these numbers here and in the
  // spelling test.
  EXPECT_EQ(P::Token_Kind_Count, 46);
  EXPECT_EQ(P::TOK_RIGHT_BRACE, 45);
  EXPECT_EQ(P::Image(P::TOK_NONE), "TOK_NONE");
  EXPECT_EQ(P::Image(P::TOK_FOREIGN), "TOK_FOREIGN");
  EXPECT_EQ(P::Image(P::TOK_RIGHT_PAREN), "TOK_RIGHT_PAREN");
  EXPECT_EQ(P::Image(P::TOK_RIGHT_BRACE), "TOK_RIGHT_BRACE");
  EXPECT_THROW(P::Image(static_cast<P::Token_Kind>(46)), Kelm::Assertion_Error);
}

TEST(Lexer, KindSpellingsForMessagesFollowTheTableOrder) {
  // A keyword or punctuation mark as written, in quotes; every reserved
  // text's spelling is that text quoted.
  const std::vector<std::pair<P::Token_Kind, std::string_view>> reserved = {
      {P::TOK_ELSE, "else"}, {P::TOK_FOREIGN, "foreign"}, {P::TOK_EQUAL, "="},    {P::TOK_LAMBDA, "\\"},
      {P::TOK_RIGHT_ARROW, "->"}, {P::TOK_COLON_COLON, "::"}, {P::TOK_LEFT_PAREN, "("}, {P::TOK_BACK_TICK, "`"},
      {P::TOK_RIGHT_BRACE, "}"},
  };
  for (const auto& [kind, text] : reserved) EXPECT_EQ(P::Spelling(kind), "'" + std::string(text) + "'") << text;
  // Kinds without one fixed text are described in words and carry no quotes.
  EXPECT_EQ(P::Spelling(P::TOK_END_OF_FILE), "the end of the text");
  EXPECT_EQ(P::Spelling(P::TOK_IDENTIFIER), "a name");
  EXPECT_EQ(P::Spelling(P::TOK_STRING_LITERAL), "a string");
  EXPECT_THROW(P::Spelling(static_cast<P::Token_Kind>(46)), Kelm::Assertion_Error);
}

TEST(Lexer, EmptyTextIsOneEndOfFileToken) {
  Scanned s = Scan("");
  // ASSERT stops the test here, since the next check indexes the first token.
  ASSERT_EQ(s.tokens.size(), 1u);
  // The fields are kind, text, line, column and indent. The end-of-file token has column and
  // indent 0, which no real token has, as those count from 1.
  EXPECT_EQ(s.tokens[0], (L::Token{P::TOK_END_OF_FILE, "", 1, 0, 0}));
  EXPECT_TRUE(s.diagnostics.empty());
}

TEST(Lexer, EndOfFileLine) {
  // The end-of-file token stands one line past the last line of the text. A closing line feed ends
  // its line without starting another, so "a" and "a\n" both give 2, while "a\nb" gives 3.
  struct Case {
    const char* text;
    int line;
  } cases[] = {{"a", 2}, {"a\n", 2}, {"a\nb", 3}, {"\n\n", 3}, {"x -- comment", 2}, {"  ", 2}};
  for (const Case& c : cases) {
    Scanned s = Scan(c.text);
    EXPECT_EQ(s.tokens.back(), (L::Token{P::TOK_END_OF_FILE, "", c.line, 0, 0})) << c.text;
  }
}

TEST(Lexer, ColumnsAndTabExpandedIndents) {
  // Column counts bytes, a tab being one; indent moves a tab on to the next stop at 9, 17 and so
  // on. In " \tx" the x is the third byte, so column 3, but the tab carries it to indent 9. The
  // indent belongs to the token itself, not to its line: in "ab\tx" the x also has 9.
  struct Case {
    const char* text;
    int line, column, indent;
  } cases[] = {
      {"\tx", 1, 2, 9},
      {"\t\tx", 1, 3, 17},
      {" \tx", 1, 3, 9},
      {"       \tx", 1, 9, 9},
      {"ab\tx", 1, 4, 9},
      {"\n\n   x", 3, 4, 4},
      {"\r\x0B\x0Cx", 1, 4, 4},  // only a line feed ends a line
      {"\"a\\\n  \\\"\n x", 3, 2, 2},  // lines counted inside a string gap
      {"\xEF\xBB\xBFx", 1, 1, 1},  // a leading byte order mark is skipped
      {"\xEF\xBB\xBF  x", 1, 3, 3},
      {"\xEF\xBB\xBF\n x", 2, 2, 2},
  };
  for (const Case& c : cases) {
    Scanned s = Scan(c.text);
    ASSERT_GE(s.tokens.size(), 2u) << c.text;
    // The x is the last token before the end of the file. It is taken from the back because the
    // string gap case has a string token in front of it.
    const L::Token& x = s.tokens[s.tokens.size() - 2];
    EXPECT_EQ(x.Text, "x") << c.text;
    EXPECT_EQ(x.Line, c.line) << c.text;
    EXPECT_EQ(x.Column, c.column) << c.text;
    EXPECT_EQ(x.Indent, c.indent) << c.text;
  }
}

TEST(Lexer, OperatorsAndComments) {
  // Two or more dashes start a comment only when no other operator character touches them: "--a"
  // is a comment, "-->" and "--|" are operators. Block comments nest, and quotes or dashes inside
  // them mean nothing, so "{--}" is complete and separates a from b.
  struct Case {
    const char* text;
    const char* texts;
  } cases[] = {
      {"x+y", "x + y"},
      {"x+-y", "x +- y"},
      {"x -- y", "x"},
      {"x --- y\nz", "x z"},
      {"x --> y", "x --> y"},
      {"x --| y", "x --| y"},
      {"x ---> y", "x ---> y"},
      {"x --", "x"},
      {"x --a", "x"},
      {"{- a {- b -} c -} d", "d"},
      {"{-# LANGUAGE X #-} d", "d"},
      {"{- \" ' -- -} d", "d"},
      {"a{--}b", "a b"},
      {"(x,y);[z]`f`{}", "( x , y ) ; [ z ] ` f ` { }"},
      {"f' x'' a#b #add _x _", "f' x'' a#b #add _x _"},
      {"a'b'", "a'b'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(c.text), c.texts) << c.text;
}

TEST(Lexer, UnterminatedBlockCommentEndsTheScan) {
  Scanned s = Scan("x\n  {- a {- b -}");
  ASSERT_EQ(s.tokens.size(), 2u);
  EXPECT_EQ(s.tokens[0].Text, "x");
  EXPECT_EQ(s.tokens[1].Kind, P::TOK_END_OF_FILE);
  EXPECT_EQ(s.tokens[1].Line, 3);
  ASSERT_EQ(s.diagnostics.size(), 1u);
  EXPECT_EQ(s.diagnostics[0], (L::Diagnostic{2, 3, "unterminated block comment"}));
}

TEST(Lexer, ReservedTextsAndIdentifiers) {
  const char* reserved[] = {"else",  "if",     "then",   "case",    "of",   "do",       "type",    "class",
                            "where", "instance", "data", "deriving", "import", "in",     "infix",   "infixl",
                            "infixr", "let",   "module", "newtype", "foreign", "=",      "\\",      "..",
                            "|",     "->",     "<-",     "=>",      "::"};
  // The array must keep the order of the kinds from TOK_ELSE on, because the expected kind is
  // computed from the index. A new reserved text needs its place in the array and a higher bound
  // here.
  for (int i = 0; i < 29; ++i) {
    L::Token t = Only(reserved[i]);
    EXPECT_EQ(t.Kind, P::TOK_ELSE + i) << reserved[i];
    EXPECT_EQ(t.Text, reserved[i]);
  }
  // A reserved text counts only as a whole token and in its exact case: "=>>" is one operator, not
  // "=>" and ">". Operators share the identifier kind with names.
  for (const char* text : {"If", "IF", "==", "\\\\", ":", "as", "hiding", "qualified", "_", "-", "!", "~", ".", "@",
                           "...", "elsewhere", "lets", "=>>", "::="}) {
    L::Token t = Only(text);
    EXPECT_EQ(t.Kind, P::TOK_IDENTIFIER) << text;
    EXPECT_EQ(t.Text, text);
  }
  // Qualified names are not joined by the lexer. A dot followed by a letter stands alone, while
  // one followed by an operator character becomes part of that operator.
  EXPECT_EQ(Texts("A.b"), "A . b");
  EXPECT_EQ(Texts("M.+"), "M .+");
}

TEST(Lexer, NumberTable) {
  // Hexadecimal and octal values are rewritten in decimal, while decimal digits stay as written,
  // at any length and with leading zeros. Hexadecimal reaches 9223372036854775807, octal only
  // 4611686018427387903; beyond that the value is 0 with a diagnostic. Floats gain a missing
  // fraction and a capital E, so "1e10" becomes "1.0E10", but keep a plus sign and zeros.
  struct Case {
    const char* text;
    P::Token_Kind kind;
    const char* value;
    const char* error;
  } cases[] = {
      {"0x1F", P::TOK_INTEGER_LITERAL, "31", ""},
      {"0XfF", P::TOK_INTEGER_LITERAL, "255", ""},
      {"0o17", P::TOK_INTEGER_LITERAL, "15", ""},
      {"0O0", P::TOK_INTEGER_LITERAL, "0", ""},
      {"007", P::TOK_INTEGER_LITERAL, "007", ""},
      {"123456789012345678901234567890", P::TOK_INTEGER_LITERAL, "123456789012345678901234567890", ""},
      {"0x7FFFFFFFFFFFFFFF", P::TOK_INTEGER_LITERAL, "9223372036854775807", ""},
      {"0x00000000000000000001", P::TOK_INTEGER_LITERAL, "1", ""},
      {"0x8000000000000000", P::TOK_INTEGER_LITERAL, "0", "integer literal is too large"},
      {"0o377777777777777777777", P::TOK_INTEGER_LITERAL, "4611686018427387903", ""},
      {"0o400000000000000000000", P::TOK_INTEGER_LITERAL, "0", "integer literal is too large"},
      {"1.5", P::TOK_FLOAT_LITERAL, "1.5", ""},
      {"1e10", P::TOK_FLOAT_LITERAL, "1.0E10", ""},
      {"2e3", P::TOK_FLOAT_LITERAL, "2.0E3", ""},
      {"2.5e-3", P::TOK_FLOAT_LITERAL, "2.5E-3", ""},
      {"1.5e-3", P::TOK_FLOAT_LITERAL, "1.5E-3", ""},
      {"3E+7", P::TOK_FLOAT_LITERAL, "3.0E+7", ""},
      {"00.50e007", P::TOK_FLOAT_LITERAL, "00.50E007", ""},
  };
  for (const Case& c : cases) {
    L::Diagnostic_Vectors d;
    L::Token t = Only(c.text, &d);
    EXPECT_EQ(t.Kind, c.kind) << c.text;
    EXPECT_EQ(t.Text, c.value) << c.text;
    if (*c.error == '\0') {
      EXPECT_TRUE(d.empty()) << c.text;
    } else {
      EXPECT_EQ(d, (L::Diagnostic_Vectors{{1, 1, c.error}})) << c.text;
    }
  }
}

TEST(Lexer, NumbersThatStopEarly) {
  // A dot, exponent or base prefix joins the number only if a fitting digit follows; otherwise the
  // number ends before it and scanning resumes there. In "1e+" no digit follows the sign, so 1, e
  // and + come out separately.
  struct Case {
    const char* text;
    const char* texts;
  } cases[] = {
      {"1..5", "1 .. 5"}, {"1.x", "1 . x"},   {"1e", "1 e"},     {"1e+", "1 e +"}, {"1E-x", "1 E - x"},
      {"0b1", "0 b1"},    {"0x", "0 x"},      {"0xg", "0 xg"},   {"0o8", "0 o8"},  {"1.5.2", "1.5 . 2"},
      {"1.0e5x", "1.0E5 x"}, {"12ab", "12 ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(c.text), c.texts) << c.text;
}

TEST(Lexer, CharacterAndStringLiterals) {
  // The fields are std::string because some cases hold a zero byte, which would cut a C string
  // short. After an error a character literal has a blank as its value, while a string keeps what
  // was read before the trouble, as "ab" for the unknown escape. Characters are single bytes, so a
  // two-byte UTF-8 letter counts as more than one.
  struct Case {
    std::string text;
    P::Token_Kind kind;
    std::string value;
    std::string error;
  } cases[] = {
      {"'a'", P::TOK_CHARACTER_LITERAL, "a", ""},
      {"'\\n'", P::TOK_CHARACTER_LITERAL, "\n", ""},
      {"'\\''", P::TOK_CHARACTER_LITERAL, "'", ""},
      // The character after \^ never ends the literal, even when it is no control.
      {"'\\^''", P::TOK_CHARACTER_LITERAL, " ", "bad control escape \\^"},
      {"'\"'", P::TOK_CHARACTER_LITERAL, "\"", ""},
      {"'ab'", P::TOK_CHARACTER_LITERAL, " ", "character literal holds more than one character"},
      {"''", P::TOK_CHARACTER_LITERAL, " ", "empty character literal"},
      {"'\xC3\xA9'", P::TOK_CHARACTER_LITERAL, " ", "character literal holds more than one character"},
      {"'\xE9'", P::TOK_CHARACTER_LITERAL, "\xE9", ""},
      {"'\\1234'", P::TOK_CHARACTER_LITERAL, " ", "character code 1234 is out of range (Latin-1 only)"},
      {"'a", P::TOK_CHARACTER_LITERAL, " ", "unterminated character literal"},
      {"'\\", P::TOK_CHARACTER_LITERAL, " ", "unterminated character literal"},
      {"\"abc\"", P::TOK_STRING_LITERAL, "abc", ""},
      {"\"\"", P::TOK_STRING_LITERAL, "", ""},
      {"\"a\\\"b\\\\\"", P::TOK_STRING_LITERAL, "a\"b\\", ""},
      {"\"ab\\\n    \\cd\"", P::TOK_STRING_LITERAL, "abcd", ""},
      {"\"\0\xFF\x80\""s, P::TOK_STRING_LITERAL, "\0\xFF\x80"s, ""},
      {"\"ab\\q\"", P::TOK_STRING_LITERAL, "ab", "unknown escape \\q"},
      {"\"abc", P::TOK_STRING_LITERAL, "abc", "unterminated string literal"},
      // An unterminated literal reports only that, whatever its content.
      {"\"a\\q", P::TOK_STRING_LITERAL, "a", "unterminated string literal"},
  };
  for (const Case& c : cases) {
    L::Diagnostic_Vectors d;
    L::Token t = Only(c.text, &d);
    EXPECT_EQ(t.Kind, c.kind) << c.text;
    EXPECT_EQ(t.Text, c.value) << c.text;
    if (c.error.empty()) {
      EXPECT_TRUE(d.empty()) << c.text;
    } else {
      EXPECT_EQ(d, (L::Diagnostic_Vectors{{1, 1, c.error}})) << c.text;
    }
  }
}

TEST(Lexer, LiteralsEndAtALineFeed) {
  // An unterminated literal stops before the line feed, so y and z are scanned on their own lines
  // with correct positions. Unlike an open block comment, it does not end the scan.
  Scanned s = Scan("x = 'a\n  y \"bc\n z");
  ASSERT_EQ(s.tokens.size(), 7u);
  EXPECT_EQ(s.tokens[2], (L::Token{P::TOK_CHARACTER_LITERAL, " ", 1, 5, 5}));
  EXPECT_EQ(s.tokens[3], (L::Token{P::TOK_IDENTIFIER, "y", 2, 3, 3}));
  EXPECT_EQ(s.tokens[4], (L::Token{P::TOK_STRING_LITERAL, "bc", 2, 5, 5}));
  EXPECT_EQ(s.tokens[5], (L::Token{P::TOK_IDENTIFIER, "z", 3, 2, 2}));
  EXPECT_EQ(s.diagnostics, (L::Diagnostic_Vectors{{1, 5, "unterminated character literal"},
                                                   {2, 5, "unterminated string literal"}}));
}

TEST(Lexer, BytesOutsideLiteralsAreBadCharacters) {
  // Each bad byte becomes a token of its own holding that byte, with no diagnostic from the lexer,
  // and takes one column, which puts b at 7. The s suffix keeps the zero byte and the b after it
  // in the text.
  Scanned s = Scan("a\xE9 \x01\x7F\0b"s);
  ASSERT_EQ(s.tokens.size(), 7u);
  const std::string bad[] = {"\xE9", "\x01", "\x7F", "\0"s};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.tokens[1 + i].Kind, P::TOK_BAD_CHARACTER) << i;
    EXPECT_EQ(s.tokens[1 + i].Text, bad[i]) << i;
  }
  EXPECT_EQ(s.tokens[0].Text, "a");
  EXPECT_EQ(s.tokens[5].Text, "b");
  EXPECT_EQ(s.tokens[5].Column, 7);
  EXPECT_TRUE(s.diagnostics.empty());
  // A byte order mark is skipped only at the very start of the text.
  EXPECT_EQ(Scan("x\xEF\xBB\xBF").tokens.size(), 5u);
  EXPECT_EQ(Scan(" \xEF\xBB\xBF").tokens.front().Kind, P::TOK_BAD_CHARACTER);
  // Inside comments every byte stands for itself.
  EXPECT_EQ(Texts("x -- \xE9\0\n{- \xFF -} y"s), "x y");
}
