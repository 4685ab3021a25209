// Tests of the layout rule and the lexing sessions: virtual braces and semicolons, the parse-error rule, look-ahead, recovery.
#include "brontel/parser/lexical.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"

#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/sources.hpp"
#include "tests/brontel/parser/token_stream.hpp"

namespace P = Brontel::Parser;
namespace X = Brontel::Parser::Lexical;
namespace Err = Brontel::Errors;
using Test_Support::Module_Stream;
using Test_Support::Stream_To_End;

namespace {

class Layout : public Test_Support::Diagnostics_Test {};
class Sessions : public Test_Support::Diagnostics_Test {};

std::string Text_Stream(std::string_view text) {
  X::Open_Text(text);
  std::string result = Stream_To_End();
  X::Close_Source();
  return result;
}

// Advances over N tokens.
void Skip(int n) {
  for (int i = 0; i < n; ++i) X::Advance();
}

}  // namespace

TEST_F(Layout, ModuleSources) {
  struct Case {
    const char* text;
    const char* stream;
  } cases[] = {
      {"x = 1\ny = 2", "{ x = 1 ; y = 2 } EOF"},
      {"module M where\nx = 1", "module M where { x = 1 } EOF"},
      {"module M where x = 1", "module M where { x = 1 } EOF"},
      {"f = do\n  a\n  b\ng = c", "{ f = do { a ; b } ; g = c } EOF"},
      {"f = do\n  x = do\n    a\ng", "{ f = do { x = do { a } } ; g } EOF"},
      {"f = do\n  x = do\n    a\n  b", "{ f = do { x = do { a } ; b } } EOF"},
      // Explicit braces: no virtual token, and line breaks mean nothing inside.
      {"f = do { a ; b }", "{ f = do {! a ;! b }! } EOF"},
      {"f = do { a\n b\n}\ng", "{ f = do {! a b }! ; g } EOF"},
      {"{ x = 1\n; y = 2 }", "{! x = 1 ;! y = 2 }! EOF"},
      // Empty blocks: at the end of the text, and before a line no further right.
      {"", "{ } EOF"},
      {"module M where", "module M where { } EOF"},
      {"module M where\nf = x where", "module M where { f = x where { } } EOF"},
      {"module M where\nf = x where\ng = y", "module M where { f = x where { } ; g = y } EOF"},
      {"module M where\n  f = x where\n g = y", "module M where { f = x where { } } g = y EOF"},
      {"f = case x of\ng", "{ f = case x of { } ; g } EOF"},
      // Indents: a tab is column 9, as are eight blanks; seven blanks are left of it.
      {"f = do\n\ta\n        b\n       c", "{ f = do { a ; b } c } EOF"},
      // A line continues a block item when it is further right.
      {"f = do\n  a\n    b\n  c", "{ f = do { a b ; c } } EOF"},
      // A string with a gap counts on the line where it begins: y starts a new item.
      {"f = do\n  x \"a\\\n\\\"y", "{ f = do { x a ; y } } EOF"},
      // An explicit block never closed: only the implicit ones are.
      {"module M where {\nf = do\n  a", "module M where {! f = do { a } EOF"},
  };
  for (const Case& c : cases) EXPECT_EQ(Module_Stream(c.text), c.stream) << c.text;
  EXPECT_TRUE(Err::Diagnostics().empty());
}

TEST_F(Layout, TextsAreNoBlockUntilAKeywordOpensOne) {
  EXPECT_EQ(Text_Stream("f x\n  y"), "f x y EOF");
  EXPECT_EQ(Text_Stream("let x = 1 in x"), "let { x = 1 in x } EOF");
  EXPECT_EQ(Text_Stream("do a\n   b"), "do { a ; b } EOF");
  EXPECT_EQ(Text_Stream(""), "EOF");
}

TEST_F(Layout, VirtualTokensStandAtTheTokenAfterThem) {
  Test_Support::Open_Module_Text("module M where\n  x = 1\n  y");
  Skip(3);
  EXPECT_EQ(X::Current_Kind(), P::TOK_LEFT_BRACE);
  EXPECT_TRUE(X::Current_Is_Virtual());
  EXPECT_EQ(X::Current_Text(), "");
  EXPECT_EQ(X::Current_Line(), 2);
  EXPECT_EQ(X::Current_Column(), 3);
  EXPECT_EQ(X::Current_Indent(), 3);
  Skip(4);
  EXPECT_EQ(X::Current_Kind(), P::TOK_SEMI);
  EXPECT_EQ(X::Current_Line(), 3);
  Skip(2);
  // The closing at the end stands at the end-of-file token: its line, column 0;
  // a diagnostic there is shown just after the last token.
  EXPECT_EQ(X::Current_Kind(), P::TOK_RIGHT_BRACE);
  EXPECT_TRUE(X::Current_Is_Virtual());
  EXPECT_EQ(X::Current_Line(), 4);
  EXPECT_EQ(X::Current_Column(), 0);
  X::Error("here");
  EXPECT_EQ(Printed(), std::vector<std::string>{"Test.hs:3:4: here"});
}

TEST_F(Layout, DeepNestingClosesEveryBlockAtTheEnd) {
  std::string text;
  const int depth = 5000;
  for (int i = 0; i < depth; ++i) text += std::string(static_cast<std::size_t>(i), ' ') + "do\n";
  text += std::string(depth, ' ') + "x";
  Test_Support::Open_Module_Text(text);
  int opened = 0, closed = 0;
  while (!(X::Current_Kind() == P::TOK_END_OF_FILE && !X::Current_Is_Virtual())) {
    if (X::Current_Is_Virtual() && X::Current_Kind() == P::TOK_LEFT_BRACE) ++opened;
    if (X::Current_Is_Virtual() && X::Current_Kind() == P::TOK_RIGHT_BRACE) ++closed;
    X::Advance();
  }
  EXPECT_EQ(opened, depth + 1);
  EXPECT_EQ(closed, depth + 1);
}

TEST_F(Sessions, WithoutASession) {
  ASSERT_EQ(X::Current_Session(), nullptr);
  EXPECT_EQ(X::Current_Kind(), P::TOK_END_OF_FILE);
  EXPECT_EQ(X::Current_Text(), "");
  EXPECT_EQ(X::Current_Line(), 0);
  EXPECT_EQ(X::Current_Column(), 0);
  EXPECT_EQ(X::Current_Indent(), 0);
  EXPECT_EQ(X::Current_Character(), '\0');
  EXPECT_FALSE(X::Current_Is_Virtual());
  EXPECT_EQ(X::Current_File_Name(), "");
  EXPECT_EQ(X::Kind_At(3), P::TOK_END_OF_FILE);
  EXPECT_EQ(X::Text_At(1), "");
  EXPECT_EQ(X::Line_At(1), 0);
  X::Advance();
  X::Close_Source();
  EXPECT_FALSE(X::Close_Implicit_Block());
  int before = Err::Error_Count();
  X::Error("nowhere");
  X::Warning("careful");
  EXPECT_EQ(Err::Error_Count(), before + 1);
  EXPECT_EQ(Err::Diagnostics(), (Err::Diagnostic_Vectors{{{"", 0, 0}, "nowhere", false}, {{"", 0, 0}, "careful", true}}));
}

TEST_F(Sessions, FirstTokens) {
  X::Open_Text("");
  EXPECT_EQ(X::Current_Kind(), P::TOK_END_OF_FILE);
  EXPECT_FALSE(X::Current_Is_Virtual());
  EXPECT_EQ(X::Current_File_Name(), "user input");
  X::Close_Source();
  // A source whose first token is module or an explicit brace is no implicit block.
  EXPECT_EQ(Module_Stream("module M where {}"), "module M where {! }! EOF");
  EXPECT_EQ(Module_Stream("{}"), "{! }! EOF");
  EXPECT_EQ(Module_Stream("-- only a comment\n"), "{ } EOF");
}

TEST_F(Sessions, LookAheadCountsVirtualTokensAndStopsAtTheEnd) {
  Test_Support::Open_Module_Text("module M where\nx = 'c'");
  EXPECT_EQ(X::Kind_At(1), P::TOK_IDENTIFIER);
  EXPECT_EQ(X::Kind_At(3), P::TOK_LEFT_BRACE);
  EXPECT_EQ(X::Text_At(4), "x");
  EXPECT_EQ(X::Line_At(4), 2);
  EXPECT_EQ(X::Column_At(6), 5);
  EXPECT_EQ(X::Kind_At(7), P::TOK_RIGHT_BRACE);
  EXPECT_EQ(X::Kind_At(8), P::TOK_END_OF_FILE);
  EXPECT_EQ(X::Kind_At(1000), P::TOK_END_OF_FILE);
  EXPECT_EQ(X::Text_At(0), "module");
  EXPECT_THROW(X::Kind_At(0), Kelm::Assertion_Error);
  Skip(6);
  EXPECT_EQ(X::Current_Kind(), P::TOK_CHARACTER_LITERAL);
  EXPECT_EQ(X::Current_Character(), 'c');
  Skip(1);
  EXPECT_EQ(X::Current_Character(), '\0');
  Skip(10);
  EXPECT_EQ(X::Current_Kind(), P::TOK_END_OF_FILE);
  EXPECT_EQ(X::Current_Line(), 3);
  X::Advance();
  EXPECT_EQ(X::Current_Kind(), P::TOK_END_OF_FILE);
}

TEST_F(Sessions, NestedSessionsResumeWhereTheyWere) {
  Test_Support::Open_Module_Text("module A where\nimport B\nx = 1", "A");
  Skip(4);
  EXPECT_EQ(X::Current_Text(), "import");
  EXPECT_EQ(X::Kind_At(2), P::TOK_SEMI);  // look-ahead made before the inner session opens
  Test_Support::Open_Module_Text("module B where\ny = 2", "B", "b-origin.hs");
  EXPECT_EQ(X::Current_File_Name(), "b-origin.hs");
  EXPECT_EQ(Stream_To_End(), "module B where { y = 2 } EOF");
  X::Close_Source();
  EXPECT_EQ(X::Current_File_Name(), "supplied:A.hs");
  EXPECT_EQ(Stream_To_End(), "import B ; x = 1 } EOF");
}

TEST_F(Sessions, LexicalErrorsAreReportedWhenTheSessionOpens) {
  Test_Support::Open_Module_Text("module Bad where\nx = '\n  {- open", "Bad", "bad.hs");
  EXPECT_EQ(X::Current_Text(), "module");
  X::Error("a parse error");
  EXPECT_EQ(Printed(), (std::vector<std::string>{"bad.hs:2:5: unterminated character literal",
                                                 "bad.hs:3:3: unterminated block comment", "bad.hs:1:1: a parse error"}));
}

TEST_F(Sessions, AnUnreadableSourceOpensNoSession) {
  EXPECT_THROW(X::Open_Source("supplied:Not/There.hs"), Kelm::Constraint_Error);
  EXPECT_EQ(X::Current_Session(), nullptr);
}

TEST_F(Sessions, ExpectReportsTheMissingKindAndRecovers) {
  X::Open_Text("a ; ) b");
  X::Expect(P::TOK_RIGHT_PAREN, P::TOK_SEMI);
  EXPECT_EQ(X::Current_Kind(), P::TOK_SEMI);
  X::Close_Source();
  X::Open_Text("  a ) b");
  X::Expect(P::TOK_RIGHT_PAREN, P::TOK_SEMI);
  EXPECT_EQ(X::Current_Text(), "b");
  X::Expect(P::TOK_IDENTIFIER, X::Token_Kind_Array{});
  EXPECT_EQ(X::Current_Kind(), P::TOK_END_OF_FILE);
  X::Expect(P::TOK_THEN, X::Token_Kind_Array{P::TOK_SEMI, P::TOK_ELSE});
  X::Close_Source();
  EXPECT_EQ(Printed(), (std::vector<std::string>{"user input:1:1: missing ')'",
                                                 "user input:1:3: missing ')'",
                                                 "user input:1:8: missing 'then'"}));
}

TEST_F(Sessions, ExpectLeftBrace) {
  X::Open_Text("x { y");
  X::Expect_Left_Brace();
  EXPECT_EQ(X::Current_Text(), "x");
  X::Advance();
  X::Expect_Left_Brace();
  EXPECT_EQ(X::Current_Text(), "y");
  EXPECT_EQ(Printed(), std::vector<std::string>{"user input:1:1: expected '{'"});
}

TEST_F(Sessions, SkipsCountBracesAndStopWithoutConsuming) {
  X::Open_Text("a { b ; c } d ; e");
  X::Skip_To_Recovery();
  EXPECT_EQ(X::Current_Text(), ";");
  EXPECT_EQ(X::Current_Column(), 15);
  X::Close_Source();
  X::Open_Text("a { b } } c");
  X::Skip_To_Recovery();
  EXPECT_EQ(X::Current_Column(), 9);
  X::Close_Source();
  X::Open_Text("a b = c ) d");
  X::Skip_Past(X::Token_Kind_Array{P::TOK_EQUAL}, X::Token_Kind_Array{P::TOK_RIGHT_PAREN});
  EXPECT_EQ(X::Current_Kind(), P::TOK_EQUAL);  // a stop kind is not consumed
  X::Skip_Past(X::Token_Kind_Array{P::TOK_SEMI}, X::Token_Kind_Array{P::TOK_RIGHT_PAREN});
  EXPECT_EQ(X::Current_Text(), "d");  // a skip-over kind is
  X::Skip_To(X::Token_Kind_Array{P::TOK_SEMI});
  EXPECT_EQ(X::Current_Kind(), P::TOK_END_OF_FILE);
  EXPECT_TRUE(Err::Diagnostics().empty());
}

TEST_F(Sessions, CloseBlockEndsALetBlockBeforeIn) {
  X::Open_Text("let x = 1 in x");
  Skip(1);
  X::Expect_Left_Brace();
  Skip(3);
  ASSERT_EQ(X::Current_Kind(), P::TOK_IN);
  // The parse-error rule: a virtual closing at the position of in.
  ASSERT_TRUE(X::Close_Implicit_Block());
  EXPECT_EQ(X::Current_Kind(), P::TOK_RIGHT_BRACE);
  EXPECT_TRUE(X::Current_Is_Virtual());
  EXPECT_EQ(X::Current_Column(), 11);
  X::Advance();
  EXPECT_EQ(Stream_To_End(), "in x EOF");
  X::Close_Source();
  // The same through Close_Block.
  X::Open_Text("let x = 1 in x");
  Skip(1);
  X::Expect_Left_Brace();
  Skip(3);
  X::Close_Block();
  EXPECT_EQ(Stream_To_End(), "in x EOF");
  EXPECT_TRUE(Err::Diagnostics().empty());
}

TEST_F(Sessions, CloseBlockAtALineOfTheEnclosingBlockMadeAgain) {
  // The look-ahead made before the closing is discarded and made again
  // against the enclosing block: b is then a new item of the top block.
  Test_Support::Open_Module_Text("f = let a = 1\n          in a\nb = 2");
  Skip(4);
  X::Expect_Left_Brace();
  Skip(3);
  ASSERT_EQ(X::Current_Kind(), P::TOK_IN);
  EXPECT_EQ(X::Kind_At(2), P::TOK_RIGHT_BRACE);  // b would close the let block by its indent
  EXPECT_EQ(X::Kind_At(3), P::TOK_SEMI);
  X::Close_Block();
  EXPECT_EQ(Stream_To_End(), "in a ; b = 2 } EOF");
}

TEST_F(Sessions, CloseBlockAtAnExplicitBraceClosesTheImplicitBlockFirst) {
  Test_Support::Open_Module_Text("module M where {\nf = do\n  a }");
  Skip(9);
  ASSERT_EQ(X::Current_Text(), "}");
  // The explicit brace was passed on with the implicit block still open.
  const X::Lexing_Session& session = *X::Current_Session();
  EXPECT_EQ(X::Context_Values(session, session.Buffer.front().Before.Contexts), (std::vector<std::int32_t>{0, 3}));
  X::Close_Block();
  EXPECT_EQ(X::Current_Kind(), P::TOK_RIGHT_BRACE);
  EXPECT_FALSE(X::Current_Is_Virtual());
  X::Close_Block();
  EXPECT_EQ(X::Current_Kind(), P::TOK_END_OF_FILE);
  EXPECT_TRUE(Err::Diagnostics().empty());
}

// A diagnostic at the end of the text stands just after the last token (a
// literal's text is its value, so there at the literal), on the last line.
TEST_F(Sessions, ErrorsAtTheEndOfTheTextStandAfterTheLastToken) {
  const struct {
    const char* Text;
    const char* Printed;
  } cases[] = {
      {"1 +", "user input:1:4: here"},
      {"f x\n  where", "user input:2:8: here"},
      {"x = \"ab\"\n", "user input:1:5: here"},
      {"", "user input:1: here"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    Err::End_Collect();
    Err::Begin_Collect(false);
    X::Open_Text(c.Text);
    while (X::Current_Kind() != P::TOK_END_OF_FILE) X::Advance();
    X::Error("here");
    X::Close_Source();
    EXPECT_EQ(Printed(), (std::vector<std::string>{c.Printed}));
  }
}

TEST_F(Sessions, CloseBlockInAnExplicitBlockSkipsToItsBrace) {
  X::Open_Text("{ x y ; z { w ; v } ; u } t");
  Skip(2);
  X::Close_Block();
  EXPECT_EQ(X::Current_Text(), "t");
  X::Close_Block();
  EXPECT_EQ(X::Current_Kind(), P::TOK_END_OF_FILE);
  X::Close_Block();  // at the end of the text nothing more is consumed
  EXPECT_EQ(X::Current_Kind(), P::TOK_END_OF_FILE);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"user input:1:5: missing '}'", "user input:1:27: missing '}'",
                                                 "user input:1:28: missing '}'"}));
}

TEST_F(Sessions, WarningsAreNotCounted) {
  X::Open_Text("  w");
  int before = Err::Error_Count();
  X::Warning("redefinition");
  EXPECT_EQ(Err::Error_Count(), before);
  EXPECT_EQ(Printed(), std::vector<std::string>{"user input:1:3: warning: redefinition"});
}
