// Tests of the term text parser: the grammar, the tokens, definitions and the
// failure messages.
#include "vorn/parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/terms.hpp"

namespace {

using namespace Vorn;
using Terms::Term;

class Parser_Test : public ::testing::Test {
 protected:
  // The terms a case parses are its own, freed when it ends.
  const Terms::Pool_Scope pool;
  static std::string Parsed(std::string_view text) { return Terms::Image(Parser::Parse(text)); }
  // Returns the message as a string of its own, since what() points into the exception. Only
  // Parse_Error is caught; another exception type leaves the helper and fails the test.
  static std::string Parse_Error_Of(std::string_view text) {
    try {
      Parser::Parse(text);
    } catch (const Parser::Parse_Error& e) {
      return e.what();
    }
    return "no error";
  }
};

// Comparing images checks parsing and printing together. Image writes a blank before an integer,
// hence the doubled blanks in the sum. It also leaves out the parentheses around a lambda in head
// position, so an image does not always parse back to the same term. Only the space separates
// tokens here: a tab, a newline or an inner carriage return becomes part of the name, while one
// carriage return at the end is dropped. An unmatched closing parenthesis after a complete
// expression ends the parse, and the rest is ignored.
TEST_F(Parser_Test, Grammar) {
  struct Case {
    const char* text;
    const char* image;
  };
  const Case cases[] = {
      {"f x y", "f x y"},
      {"f (x y)", "f (x y)"},
      {"  f   x  ", "f x"},
      {"((f))", "f"},
      {"\\x.x", "\\x.x"},
      {"\\x x", "\\x.x"},
      {"\\x.\\y.x", "\\x.\\y.x"},
      {"\\x.f x", "\\x.f x"},
      {"(\\x.f x) y", "\\x.f x y"},
      {"\\x . x", "\\x.x"},
      {"f ) g", "f"},
      {"42", " 42"},
      {"007", " 7"},
      {"4x", "4x"},
      {"#add 1 2", "#add  1  2"},
      {"#equal?\tx", "#equal?\tx"},
      {"B* (B K) C (C I)", "B* (B K) C (C I)"},
      {"f x\r", "f x"},
      {"f\rx", "f\rx"},
      {"f x\n", "f x\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.image) << c.text;
}

// A combinator is recognised only when the whole token matches, case included; near misses such as
// SK or B** are ordinary symbols.
TEST_F(Parser_Test, Tokens) {
  struct Case {
    const char* text;
    Combinator combinator;
  };
  const Case combinators[] = {
      {"S", Combinator::Comb_S}, {"K", Combinator::Comb_K},       {"I", Combinator::Comb_I},
      {"B", Combinator::Comb_B}, {"C", Combinator::Comb_C},       {"Y", Combinator::Comb_Y},
      {"B*", Combinator::Comb_B_Star}, {"C'", Combinator::Comb_C_Prime},
  };
  for (const Case& c : combinators) EXPECT_TRUE(Terms::Is_Object(Parser::Parse(c.text), Combinator_Object(c.combinator))) << c.text;
  for (const char* name : {"S'", "k", "SK", "B**", "C''", "x", "#add", "S'"}) {
    Term t = Parser::Parse(name);
    ASSERT_TRUE(Terms::Is_Symbol(t)) << name;
    EXPECT_EQ(Terms::Symbol_Name(t), name);
  }
  Term n = Parser::Parse("42");
  ASSERT_EQ(Terms::Kind_Of(n), Terms::Term_Kind::Const_Integer);
  EXPECT_EQ(Terms::Integer_Value(n), 42);
  // A term holds the full positive 32-bit range, wider than the 30 bits of an integer object.
  EXPECT_EQ(Terms::Integer_Value(Parser::Parse("2147483647")), 2147483647);
}

// Application groups to the left, so f x y is (f x) y: the right side of the root is y, and f lies
// two steps down the left.
TEST_F(Parser_Test, Application_Structure) {
  Term t = Parser::Parse("f x y");
  ASSERT_TRUE(Terms::Is_Apply(t));
  EXPECT_EQ(Terms::Symbol_Name(Terms::Right(t)), "y");
  ASSERT_TRUE(Terms::Is_Apply(Terms::Left(t)));
  EXPECT_EQ(Terms::Symbol_Name(Terms::Left(Terms::Left(t))), "f");
  Term lam = Parser::Parse("\\x.\\y.x");
  ASSERT_TRUE(Terms::Is_Lambda(lam));
  EXPECT_EQ(Terms::Lambda_Name(lam), "x");
  ASSERT_TRUE(Terms::Is_Lambda(Terms::Body(lam)));
  EXPECT_EQ(Terms::Symbol_Name(Terms::Body(Terms::Body(lam))), "x");
  // A dot straight after the backslash gives a variable with an empty name, which the parser
  // accepts.
  Term empty_var = Parser::Parse("\\.y");
  EXPECT_EQ(Terms::Lambda_Name(empty_var), "");
}

TEST_F(Parser_Test, Definitions_Are_Compiled_And_Passed_On) {
  std::vector<std::pair<std::string, std::string>> seen;
  // Copies the name and renders the term during the call, so the checks below need neither
  // argument afterwards.
  auto define = [&](std::string_view name, Term term) { seen.emplace_back(std::string(name), Terms::Image(term)); };
  Term r = Parser::Parse("!#id \\x.x", define);
  EXPECT_TRUE(Terms::Is_Object(r, Nil));
  Parser::Parse("  !#false \\x.\\y.y", define);
  Parser::Parse("!#true \\x.\\y.x", define);
  Parser::Parse("!#cons B* (B K) C (C I)", define);
  Parser::Parse("!#eq \\x.\\y.#choose (#equal? x y) #false #true", define);
  // The blank right after the exclamation mark ends the name at once, so the procedure is called
  // with an empty name.
  Parser::Parse("! x", define);
  // Stops the test on a wrong count, because the lines below index into the vector.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"#id", "I"}));
  EXPECT_EQ(seen[1], (std::pair<std::string, std::string>{"#false", "K I"}));
  EXPECT_EQ(seen[2], (std::pair<std::string, std::string>{"#true", "K"}));
  EXPECT_EQ(seen[3], (std::pair<std::string, std::string>{"#cons", "B* (B K) C (C I)"}));
  EXPECT_EQ(seen[4].first, "#eq");
  // Checks only that no lambda is left, so this case does not depend on the exact combinators
  // chosen.
  EXPECT_EQ(seen[4].second.find('\\'), std::string::npos);
  EXPECT_EQ(seen[5], (std::pair<std::string, std::string>{"", "x"}));
  // Without a procedure a definition only yields nil.
  EXPECT_TRUE(Terms::Is_Object(Parser::Parse("!#id \\x.x"), Nil));
}

// The body is parsed to its end before the procedure is called, so a caller never receives a name
// whose definition is broken.
TEST_F(Parser_Test, A_Failed_Definition_Calls_Nothing) {
  int calls = 0;
  auto define = [&](std::string_view, Term) { ++calls; };
  EXPECT_THROW(Parser::Parse("!f (x", define), Parser::Parse_Error);
  EXPECT_EQ(calls, 0);
}

// Positions count from 1, and running out of text is reported one past the last character: "(f"
// has two characters and fails at 3. A trailing carriage return is removed before counting, so "(f
// x\r" fails at 5, not 6.
TEST_F(Parser_Test, Parse_Error_Messages) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"(f", "Position 3: expected ')'"},
      {"   ", "Position 4: expected expression"},
      {"(", "Position 2: expected expression"},
      {"\\x.", "Position 4: expected expression"},
      {"\\x", "Position 3: expected expression"},
      {"f (g (h x)", "Position 11: expected ')'"},
      {"(f x\r", "Position 5: expected ')'"},
      {"\r", "Position 1: expected expression"},
      {"!", "Position 2: expected expression"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse_Error_Of(c.text), c.message) << c.text;
}

// A character that cannot stand where it is found, and a number above 2147483647, end in this
// exception. 4294967296 is 2^32 and would become 0 if it wrapped in 32 bits.
TEST_F(Parser_Test, Other_Malformed_Texts_Are_Constraint_Errors) {
  for (const char* text : {"()", "f.g", ")", ".", "4294967296", "2147483648"})
    EXPECT_THROW(Parser::Parse(text), Kelm::Constraint_Error) << text;
  // Wholly empty text ends here too, unlike blanks or a lone carriage return, which give a message
  // with a position.
  EXPECT_THROW(Parser::Parse(""), Kelm::Constraint_Error);
}

// With one native call per level, 200000 levels could exhaust the stack, so parentheses, lambdas
// and nested arguments are each taken to that depth.
TEST_F(Parser_Test, Deep_Nesting_Costs_No_Native_Stack) {
  const int depth = 200000;
  std::string deep = std::string(depth, '(') + "x" + std::string(depth, ')');
  EXPECT_EQ(Parsed(deep), "x");
  // The text has depth + 1 characters, so its end is reported at depth + 2, here 200002.
  EXPECT_EQ(Parse_Error_Of(std::string(depth, '(') + "x"), "Position " + std::to_string(depth + 2) + ": expected ')'");
  EXPECT_EQ(Parse_Error_Of(std::string(depth, '(')), "Position " + std::to_string(depth + 1) + ": expected expression");
  std::string lambdas;
  for (int k = 0; k < depth; ++k) lambdas += "\\x.";
  Term t = Parser::Parse(lambdas + "x");
  int count = 0;
  // Walks down in a loop, so that the test itself does not recurse either.
  while (Terms::Is_Lambda(t)) {
    t = Terms::Body(t);
    ++count;
  }
  EXPECT_EQ(count, depth);
  EXPECT_EQ(Terms::Symbol_Name(t), "x");
  // Nested arguments: f (f (.. (f x))).
  std::string right;
  // Opens depth - 1 parentheses, which the next line closes again; a depth of 3 would give f (f (f
  // x)). Image has to print this nesting as well.
  for (int k = 1; k < depth; ++k) right += "f (";
  right += "f x" + std::string(depth - 1, ')');
  EXPECT_TRUE(Parsed(right) == right);  // not EXPECT_EQ: the texts are long
}

// The limit holds for symbols and lambda variables alike: 200 characters pass, and the 201st is
// refused rather than cut off.
TEST_F(Parser_Test, Names_Hold_At_Most_200_Characters) {
  std::string name(200, 'n');
  Term t = Parser::Parse(name);
  EXPECT_EQ(Terms::Symbol_Name(t), name);
  EXPECT_THROW(Parser::Parse(name + "n"), Kelm::Constraint_Error);
  EXPECT_THROW(Parser::Parse("\\" + name + "n.x"), Kelm::Constraint_Error);
}

}  // namespace
