// Tests of parsing from text and of the fixity entry points: results, the two failure messages, the session
// around each parse, and the fixity table as the rest of the system sees it.
#include "brontel/parser/parser_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brontel/foundations/core_tycons.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/parser/expressions.hpp"
#include "brontel/parser/lexical.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/parser/parse_support.hpp"

namespace P = Brontel::Parser;
namespace PE = Brontel::Parser::Expressions;
namespace X = Brontel::Parser::Lexical;
namespace CT = Brontel::Core::Types;
using namespace Parse_Support;

namespace {

// Each helper turns a failing parse into its message, so a test compares one string. A parse that
// unexpectedly succeeds yields "none", which matches no expected failure message and so fails the
// comparison.
class Parser_Text : public Parse_Test {
 protected:
  // The message of the Parse_Error that parsing TEXT raises, or "none".
  template <class Parse>
  static std::string Failure(Parse parse) {
    // Only Parse_Error is turned into text. An exception of an unrelated type leaves the helper
    // and fails the test.
    try {
      parse();
    } catch (const P::Parse_Error& e) {
      return e.what();
    }
    return "none";
  }
  std::string Expression_Failure(std::string_view text) {
    return Failure([&] { (void)P::Parse_Expression(context_, text); });
  }
  std::string Type_Failure(std::string_view text) {
    return Failure([&] { (void)P::Parse_Type(context_, text); });
  }
};

// Gives every name the kind Star, even Maybe, which the test of types applies to an argument.
CT::Reference Named(std::string_view name) {
  return CT::Constructor_Type(Brontel::Core::Tycons::Tycon(N::To_Name(name), Brontel::Core::Kinds::Star));
}

}  // namespace

TEST_F(Parser_Text, Expressions) {
  EXPECT_EQ(P::Parse_Expression(context_, "1 + 2")->Show(), "(+) 1 2");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(X::Current_Session(), nullptr);
}

TEST_F(Parser_Text, ExpressionFailuresCarryTheText) {
  // A parse that gives up, one that reports and goes on, and the empty text.
  for (const char* text : {"1 +", "(a, b", "then", ""}) {
    // The message repeats the whole text, not the token at fault. For the empty text it is
    // therefore just the prefix with its trailing blank.
    EXPECT_EQ(Expression_Failure(text), "syntax error: " + std::string(text)) << text;
    EXPECT_EQ(X::Current_Session(), nullptr) << text;
  }
  // The diagnostics stay behind for the caller, under the name of the text.
  const auto diagnostics = Brontel::Errors::Diagnostics();
  // Must hold before front() is called below, since front() on an empty vector is undefined.
  ASSERT_FALSE(diagnostics.empty());
  for (const auto& d : diagnostics) EXPECT_EQ(d.Position.File, "user input") << d.Message;
  // Diagnostics pile up in the order of the loop, so the front one belongs to "1 +", whose second
  // operand is missing.
  EXPECT_EQ(diagnostics.front().Message, "expected an expression at the end of the text");
}

TEST_F(Parser_Text, TextAfterTheExpressionIsAnErrorAtItsPlace) {
  struct Case {
    const char* Text;
    int Column;
  };
  // Columns count from 1 and name the first token left over. In "1 2   then" the application ends
  // at column 3, three blanks follow, and the word stands at 7.
  for (const Case& c : {Case{"f x )", 5}, Case{"length [1,2] ]]", 14}, Case{"a ; b", 3}, Case{"1 2   then", 7}}) {
    // Earlier cases leave their diagnostics in place, so each case is measured against the count
    // before it. Exactly one more may appear, even for "]]", where two tokens are left over.
    const std::size_t before = Messages().size();
    EXPECT_EQ(Expression_Failure(c.Text), "syntax error: " + std::string(c.Text)) << c.Text;
    const auto diagnostics = Brontel::Errors::Diagnostics();
    ASSERT_EQ(diagnostics.size(), before + 1) << c.Text;
    EXPECT_EQ(diagnostics.back().Message, "unexpected text after the expression") << c.Text;
    EXPECT_EQ(diagnostics.back().Position.Column, c.Column) << c.Text;
    EXPECT_EQ(X::Current_Session(), nullptr) << c.Text;
  }
}

TEST_F(Parser_Text, Types) {
  EXPECT_TRUE(CT::Equal(P::Parse_Type(context_, "Int -> Int"), CT::Function_Type(CT::Int_Type(), CT::Int_Type())));
  // The expected types take their variables from separate parses, so a variable of one text must
  // equal the variable of the same name in another.
  EXPECT_TRUE(CT::Equal(P::Parse_Type(context_, "[Maybe a]"),
                        CT::List_Of(CT::Application(Named("Maybe"), P::Parse_Type(context_, "a")))));
  EXPECT_TRUE(CT::Equal(P::Parse_Type(context_, "(Char, b) -> ()"),
                        CT::Function_Type(CT::Pair_Type(CT::Char_Type(), P::Parse_Type(context_, "b")), CT::Unit_Type())));
  // An arrow without parentheses nests to the right, so the first text means a -> (b -> c).
  EXPECT_FALSE(CT::Equal(P::Parse_Type(context_, "a -> b -> c"), P::Parse_Type(context_, "(a -> b) -> c")));
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(Parser_Text, TypeFailuresCarryTheText) {
  EXPECT_EQ(Type_Failure("Int Int )"), "not a type: Int Int )");
  // Compares the complete list, so it has to run before the loop below adds further diagnostics.
  EXPECT_EQ(Messages(), std::vector<std::string>{"unexpected text after the type"});
  EXPECT_EQ(Brontel::Errors::Diagnostics().back().Position.Column, 9);
  for (const char* text : {"", "->", "[Int", "Int ->"}) {
    EXPECT_EQ(Type_Failure(text), "not a type: " + std::string(text)) << text;
    EXPECT_EQ(X::Current_Session(), nullptr) << text;
  }
}

TEST_F(Parser_Text, TheSessionOfTheTextIsTheOnlyOneTouched) {
  // A text parsed while a source is being read leaves that source where it
  // was, after a success and after a failure.
  Open("outer tokens");
  // Moves off the first token, so that a source wrongly restarted from its beginning would show
  // "outer" instead of "tokens".
  X::Advance();
  (void)P::Parse_Expression(context_, "a b c");
  EXPECT_EQ(X::Current_Text(), "tokens");
  (void)Expression_Failure("(");
  (void)Type_Failure("(");
  EXPECT_EQ(X::Current_Text(), "tokens");
  // Parsed texts are reported under this same name, so it cannot tell the two sources apart; the
  // token compared above does.
  EXPECT_EQ(X::Current_File_Name(), "user input");
  X::Close_Source();
  // Closing the one outer source must leave no session, which shows that neither failed parse left
  // its own behind.
  EXPECT_EQ(X::Current_Session(), nullptr);
}

TEST_F(Parser_Text, FixityPriorities) {
  Test_Environment main("Main");
  // The operator is written "$" but its fixity is stored under "Prelude.$". The lookup finds the
  // priority 0 only by way of this origin.
  main.Origins = {{"$", "Prelude.$"}};
  P::Parse_Context in_main;
  in_main.Env = &main;
  P::Set_Fixity("Prelude.$", "Prelude", 1, 0);
  EXPECT_EQ(P::Fixity_Priority(in_main, "$"), 0);
  EXPECT_EQ(P::Fixity_Priority(in_main, "<&&>"), 9);  // no entry
  EXPECT_EQ(P::Fixity_Priority(in_main, ":"), 5);
  // The priority parses with: $ below every default.
  EXPECT_EQ(P::Parse_Expression(in_main, "f $ g x <&&> y")->Show(), "($) f ((<&&>) (g x) y)");
}

TEST_F(Parser_Text, SetFixityChecksItsRanges) {
  PE::Fixity_Table().clear();  // this test looks at the whole table
  EXPECT_EQ(P::Iterate_Fixities().Length(), 0u);
  EXPECT_EQ(P::Iterate_Fixities().First(), 1);
  struct Bad {
    std::int32_t Associativity;
    std::int32_t Priority;
  };
  // Each pair breaks one limit and keeps the other value valid: priority runs from 0 to 9,
  // associativity from 0 to 2.
  for (const Bad& b : {Bad{0, 10}, Bad{0, -1}, Bad{3, 5}, Bad{-1, 5}}) {
    EXPECT_THROW(P::Set_Fixity("<+>", "M", b.Associativity, b.Priority), Kelm::Constraint_Error)
        << b.Associativity << " " << b.Priority;
  }
  // A refused call must leave no entry behind, not even a partly filled one.
  EXPECT_EQ(P::Iterate_Fixities().Length(), 0u);

  P::Set_Fixity("M.<+>", "M", 2, 4);
  P::Set_Fixity("M.<->", "", 0, 9);
  // Same name as the first call, so 1 and 3 take the place of 2 and 4, and the table ends with two
  // entries rather than three.
  P::Set_Fixity("M.<+>", "M", 1, 3);  // replaces
  const P::Fixity_Definition_Array first = P::Iterate_Fixities();
  ASSERT_EQ(first.Length(), 2u);
  const P::Fixity_Definition_Array second = P::Iterate_Fixities();
  // The bounds are inclusive and start at 1. Two calls must agree on the order, but no particular
  // order is required, hence the choice by name below.
  for (std::int64_t i = first.First(); i <= first.Last(); ++i) {
    EXPECT_EQ(first(i).Name, second(i).Name);
    const P::Fixity_Definition& d = first(i);
    if (d.Name == "M.<+>") {
      EXPECT_EQ(d.Module, "M");
      EXPECT_EQ(d.Associativity, 1);
      EXPECT_EQ(d.Priority, 3);
    } else {
      EXPECT_EQ(d.Name, "M.<->");
      EXPECT_EQ(d.Module, "");
      EXPECT_EQ(d.Associativity, 0);
      EXPECT_EQ(d.Priority, 9);
    }
  }
  PE::Fixity_Table().clear();
}
