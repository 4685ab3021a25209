// Tests of the parser core: name classes, token tests, name readers, qualified names, contexts and Parse_Error.
#include "brontel/parser/parser.hpp"

#include <gtest/gtest.h>

#include <map>
#include <type_traits>

#include "brontel/foundations/errors.hpp"
#include "brontel/parser/lexical.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/parser/parse_support.hpp"
#include "tests/brontel/parser/token_stream.hpp"

namespace P = Brontel::Parser;
namespace X = Brontel::Parser::Lexical;
namespace Err = Brontel::Errors;
namespace Src = Brontel::Source;
using Brontel::Environment::Namespace;

namespace {

// Fixture for tests that call the parser's functions directly on the tokens of a short text. Open
// makes the text the current session, the function under test reads from it, and Stream_To_End
// then shows which tokens it left, while Printed and Diagnostics show what it reported.
class Parser_Core : public Test_Support::Diagnostics_Test {
 protected:
  // Opens TEXT as the only session.
  static void Open(std::string_view text) {
    while (X::Current_Session() != nullptr) X::Close_Source();
    // Sessions stack up, and rows that expect an exception leave theirs unread, so the older ones
    // are closed first.
    X::Open_Text(text);
  }
};

// A module environment reduced to a name and the names it exports, each
// under its own qualified name.
class Test_Environment : public Brontel::Environment::Exports_Abstraction {
 public:
  // Offers just what a scope needs of a module it imports. Tests that put an environment into a
  // Parse_Context use the fuller Parse_Support::Test_Environment.
  explicit Test_Environment(std::string name, std::vector<std::string> exports = {})
      : name_(std::move(name)), exports_(std::move(exports)) {}
  std::string Name() override { return name_; }
  // Ignores the namespace: a listed name counts as exported both as a value and as a type.
  bool Is_Exported(std::string_view text, Namespace) override {
    for (const std::string& e : exports_)
      if (e == text) return true;
    return false;
  }
  // Does not look at the export list; for the module Data.Things, "f" gives "Data.Things.f".
  std::string Export_Origin(std::string_view text, Namespace) override { return name_ + "." + std::string(text); }

 private:
  std::string name_;
  std::vector<std::string> exports_;
};

// A table of loaded modules that records one scope per environment.
class Test_Loaded_Modules : public P::Loaded_Modules_Abstraction {
 public:
  // Counts every question, also one about an environment that is not in the table, which is
  // answered with null.
  Brontel::Scopes::Instance* Module_Scope(P::Environment_Reference env) override {
    ++questions;
    auto found = scopes.find(env);
    return found == scopes.end() ? nullptr : found->second;
  }
  // Plain pointers: the test that fills the map owns the scopes and the environments.
  std::map<P::Environment_Reference, Brontel::Scopes::Instance*> scopes;
  // Lets a test show that no lookup took place, which the returned scope alone could not tell.
  int questions = 0;
};

}  // namespace

// Parse_Error can be raised only by the operations that report first.
static_assert(!std::is_constructible_v<P::Parse_Error, std::string>);
// Lets a handler for Kelm::Exception catch parse errors too.
static_assert(std::is_base_of_v<Kelm::Exception, P::Parse_Error>);

// The two classes are opposites: each text passes one test and fails the other.
TEST_F(Parser_Core, NameClasses) {
  // The bytes lie at the edges of the letter ranges: \xD6 and \xD8 are letters but \xD7 between
  // them is not, and the same holds for \xF6, \xF8 and \xF7.
  for (const char* text : {"x", "Xy", "_", "#add", "\xC0", "\xD6", "\xD8", "\xF6", "\xF8", "\xFF"}) {
    EXPECT_TRUE(P::Is_Alphanumeric_Name(text)) << text;
    EXPECT_FALSE(P::Is_Symbolic_Name(text)) << text;
  }
  // Whatever is not alphanumeric counts as symbolic, even "1" and "'", so a caller must already
  // know that it holds a name.
  for (const char* text : {"+", ":", ".", "\xD7", "\xF7", "\xBF", "\x80", "1", "'"}) {
    EXPECT_FALSE(P::Is_Alphanumeric_Name(text)) << text;
    EXPECT_TRUE(P::Is_Symbolic_Name(text)) << text;
  }
  // The first character decides: an ASCII capital or a colon. So "+:" is no constructor, and
  // neither is "\xC0", though it is alphanumeric.
  for (const char* text : {"Just", "A", ":", ":+"}) EXPECT_TRUE(P::Is_Constructor_Name(text)) << text;
  for (const char* text : {"just", "_A", "+:", "\xC0", "#A"}) EXPECT_FALSE(P::Is_Constructor_Name(text)) << text;
  // A name must not be empty; breaking this is an assertion failure, not an answer of false.
  EXPECT_THROW(P::Is_Alphanumeric_Name(""), Kelm::Assertion_Error);
  EXPECT_THROW(P::Is_Constructor_Name(""), Kelm::Assertion_Error);
}

TEST_F(Parser_Core, TokenTests) {
  struct Case {
    const char* text;
    // The other tests are combinations of these three. For "(:+)", prefix and constructor are
    // true, so At_Prefix_Constructor must hold and At_Variable must not.
    bool prefix, infix, constructor;
    const char* name;  // Current_Name when At_Name
  } cases[] = {
      {"(+)", true, false, false, "+"},
      {"( + )", true, false, false, "+"},
      {"(x)", false, false, false, nullptr},
      {"`div`", false, true, false, "div"},
      {"` div `", false, true, false, "div"},
      {"`+`", false, false, false, nullptr},
      {"Just", true, false, true, "Just"},
      {":", false, true, true, ":"},
      {"(:+)", true, false, true, ":+"},
      {"`Cons`", false, true, true, "Cons"},
      {"map", true, false, false, "map"},
      {"_x", true, false, false, "_x"},
      {"#add", true, false, false, "#add"},
      {"+", false, true, false, "+"},
      {"(", false, false, false, nullptr},
      {"(+", false, false, false, nullptr},
      {"1", false, false, false, nullptr},
      {"if", false, false, false, nullptr},
  };
  // An operator in parentheses is a prefix name and a word in backquotes an infix one. The reverse
  // forms, "(x)" and "`+`", are neither, and nor is "(+" without its closing parenthesis.
  for (const Case& c : cases) {
    Open(c.text);
    // The tests only look ahead and consume nothing, so all of them can be asked about the same
    // opened text.
    EXPECT_EQ(P::At_Prefix_Name(), c.prefix) << c.text;
    EXPECT_EQ(P::At_Infix_Name(), c.infix) << c.text;
    EXPECT_EQ(P::At_Name(), c.prefix || c.infix) << c.text;
    EXPECT_EQ(P::At_Constructor(), c.constructor) << c.text;
    // The check for prefix or infix is needed here: "(" is no constructor either, yet it must not
    // pass as a variable.
    EXPECT_EQ(P::At_Variable(), (c.prefix || c.infix) && !c.constructor) << c.text;
    EXPECT_EQ(P::At_Prefix_Constructor(), c.prefix && c.constructor) << c.text;
    EXPECT_EQ(P::At_Infix_Constructor(), c.infix && c.constructor) << c.text;
    EXPECT_EQ(P::At_Prefix_Variable(), c.prefix && !c.constructor) << c.text;
    EXPECT_EQ(P::At_Infix_Variable(), c.infix && !c.constructor) << c.text;
    if (c.name != nullptr) {
      EXPECT_EQ(P::Current_Name(), c.name) << c.text;
    } else {
      // Both readers require At_Name; without it they throw and report no syntax error.
      EXPECT_THROW(P::Current_Name(), Kelm::Assertion_Error) << c.text;
      EXPECT_THROW(P::Parse_Name(), Kelm::Assertion_Error) << c.text;
    }
  }
  Open("x");
  // At_Identifier asks about the current token alone, so a parenthesis in front is enough to make
  // it false.
  EXPECT_TRUE(P::At_Identifier());
  Open("(x)");
  EXPECT_FALSE(P::At_Identifier());
}

// The quotes or parentheses belong to the name: "`div`" uses up three tokens and leaves y as the
// next, while the text returned is just "div".
TEST_F(Parser_Core, ParseNameConsumesItsTokens) {
  struct Case {
    const char* text;
    const char* name;
    const char* rest;
  } cases[] = {{"`div` y", "div", "y EOF"}, {"(+) z", "+", "z EOF"}, {"x y", "x", "y EOF"}, {"+ 1", "+", "1 EOF"}};
  for (const Case& c : cases) {
    Open(c.text);
    EXPECT_EQ(P::Parse_Name(), c.name) << c.text;
    EXPECT_EQ(Test_Support::Stream_To_End(), c.rest) << c.text;
  }
}

TEST_F(Parser_Core, QualifiedOperators) {
  struct Case {
    const char* text;
    // Counted in tokens, not characters, with 0 for no qualified operator. "`M.f`" has 5: quote,
    // M, dot, f, quote. "M.+" has 2, because the lexer reads ".+" as one token, and "M.N.+" has 4:
    // M, dot, N and ".+".
    std::size_t length;
    const char* name;
  } cases[] = {
      {"`M.f` x", 5, "M.f"},     {"`M.Con` x", 5, "M.Con"}, {"`M.N.f` x", 7, "M.N.f"}, {"` M.f ` x", 5, "M.f"},
      {"M.+ x", 2, "M.+"},       {"M.N.+ x", 4, "M.N.+"},   {"M.<.> x", 2, "M.<.>"},   {"M.f", 0, nullptr},
      {"M . +", 0, nullptr},     {"M .+", 0, nullptr},      {"`f`", 0, nullptr},       {"m.+", 0, nullptr},
      {"Prelude..", 0, nullptr}, {"M...x", 0, nullptr},     {"`M.+`", 0, nullptr},     {"`M.f", 0, nullptr},
      {"M.\n+", 0, nullptr},     {"M.N . +", 0, nullptr},
  };
  // The rows with 0 show the limits: no space or line break around the dots, a capitalized
  // qualifier, a closing quote, and a word, not a symbol, between the quotes.
  for (const Case& c : cases) {
    Open(c.text);
    EXPECT_EQ(P::Qualified_Operator_Length(), c.length) << c.text;
    EXPECT_EQ(P::At_Qualified_Operator(), c.length > 0) << c.text;
    if (c.name != nullptr) {
      EXPECT_EQ(P::Parse_Qualified_Operator(), c.name) << c.text;
      EXPECT_EQ(Test_Support::Stream_To_End(), "x EOF") << c.text;
    } else {
      // Parsing requires a length above 0, so callers ask At_Qualified_Operator first.
      EXPECT_THROW(P::Parse_Qualified_Operator(), Kelm::Assertion_Error) << c.text;
    }
  }
}

// A dot continues the name only when it is glued to a capitalized part before it. "x.y" therefore
// ends at x, and "M.x.y" ends at M.x, since the lower-case x closes the chain. In "M..+" the lexer
// takes "..+" as one operator, so only M is read.
TEST_F(Parser_Core, QualifiedNames) {
  struct Case {
    const char* text;
    const char* name;
    const char* rest;
  } cases[] = {
      {"Data.List.map x", "Data.List.map", "x EOF"},
      {"M.N.Con", "M.N.Con", "EOF"},
      {"Data.Maybe.Just y", "Data.Maybe.Just", "y EOF"},
      {"Prelude.+ 1", "Prelude.+", "1 EOF"},
      {"M.:+", "M.:+", "EOF"},
      {"M . f", "M", ". f EOF"},
      {"x.y", "x", ". y EOF"},
      {"False..", "False", ".. EOF"},
      {"M..+", "M", "..+ EOF"},
      {"M.x.y", "M.x", ". y EOF"},
      {"M.\nf", "M", "f EOF"},  // the dot is glued, its name is not
  };
  // Messages pile up over the rows and are checked once after the loop, so a row that reports
  // something new changes that check.
  for (const Case& c : cases) {
    Open(c.text);
    EXPECT_EQ(P::Parse_Qualified_Name(), c.name) << c.text;
    EXPECT_EQ(Test_Support::Stream_To_End(), c.rest) << c.text;
  }
  // Only the last case's glued dot lacked a name.
  EXPECT_EQ(Printed(), std::vector<std::string>{"user input:2:1: expected a name after '.'"});
  // The glued dot is consumed before the missing name is noticed. The error stands at the
  // parenthesis in column 6, and parsing can go on from there with the name read so far.
  Open("Just.(f)");
  EXPECT_EQ(P::Parse_Qualified_Name(), "Just");
  EXPECT_EQ(X::Current_Kind(), Brontel::Parser::TOK_LEFT_PAREN);
  EXPECT_EQ(Printed().back(), "user input:1:6: expected a name after '.'");
  // A qualified name must start at an identifier; a name in parentheses is for Parse_Name.
  Open("(x)");
  EXPECT_THROW(P::Parse_Qualified_Name(), Kelm::Assertion_Error);
}

// Later components may be in lower case, so "Data.List.map" is read whole. In the first row the
// braces in the rest come from the layout block that "where" opens.
TEST_F(Parser_Core, ModuleNames) {
  struct Case {
    const char* text;
    const char* name;
    const char* rest;
  } cases[] = {
      {"Data.List where", "Data.List", "where { } EOF"},
      {"A.B.C (x)", "A.B.C", "( x ) EOF"},
      {"Data.List.map", "Data.List.map", "EOF"},
      {"Data .List", "Data", ". List EOF"},
      {"M", "M", "EOF"},
  };
  for (const Case& c : cases) {
    Open(c.text);
    EXPECT_EQ(P::Parse_Module_Name(), c.name) << c.text;
    EXPECT_EQ(Test_Support::Stream_To_End(), c.rest) << c.text;
  }
  // Must stand before the next text, which does report an error.
  EXPECT_TRUE(Err::Diagnostics().empty());
  // The space after the dot breaks the name: the dot is consumed, the error points at List in
  // column 7, and List is left unread.
  Open("Data. List");
  EXPECT_EQ(P::Parse_Module_Name(), "Data");
  EXPECT_EQ(Test_Support::Stream_To_End(), "List EOF");
  EXPECT_EQ(Printed(), std::vector<std::string>{"user input:1:7: expected a module name component after '.'"});
  Open("+");
  EXPECT_THROW(P::Parse_Module_Name(), Kelm::Assertion_Error);
}

// These two work on plain text and need no open session.
TEST_F(Parser_Core, TextUtilities) {
  struct Case {
    const char* text;
    const char* unqualified;
    const char* last;
  } cases[] = {
      {"Data.List.map", "map", "map"}, {"M.+", "+", "+"},       {"M..", ".", ""},        {"A.B.", "", ""},
      {"Foo", "Foo", "Foo"},           {"M.N.Con", "M.N.Con", "Con"}, {"Data.List", "Data.List", "List"},
      {"M.<.>", "<.>", ">"},           {".", ".", ""},          {"x.y", "x.y", "y"},     {"", "", ""},
  };
  // Unqualified_Name drops capitalized qualifiers only in front of something that is not
  // capitalized itself, so "M.N.Con" and "Data.List" stay whole. Last_Component simply cuts after
  // the last dot, which turns "M.<.>" into ">" and "M.." into an empty text.
  for (const Case& c : cases) {
    EXPECT_EQ(P::Unqualified_Name(c.text), c.unqualified) << c.text;
    EXPECT_EQ(P::Last_Component(c.text), c.last) << c.text;
  }
}

TEST_F(Parser_Core, LocationsAndErrorAt) {
  while (X::Current_Session() != nullptr) X::Close_Source();
  Src::Source_Location none = P::Current_Location();
  EXPECT_EQ(Src::Line(none), 0);
  EXPECT_EQ(Src::Column(none), 1);
  // The last component of the module name gives the file name that is shown, I.hs.
  Test_Support::Open_Module_Text("module M where\n  x", "Where.Am.I");
  // Moves from "module" in column 1 to M in column 8.
  X::Advance();
  Src::Source_Location at = P::Current_Location();
  EXPECT_EQ(Src::Show(at), "I.hs:1:8");
  P::Error_At(Src::To_Location("some/dir/F.hs", 3, 4), "bad thing");
  // Only the file name of the path is kept; the final false marks an error and not a warning.
  EXPECT_EQ(Err::Diagnostics().back(), (Err::Diagnostic{{"F.hs", 3, 4}, "bad thing", false}));
}

TEST_F(Parser_Core, ResolveName) {
  const Src::Source_Location at = Src::To_Location("src/Main.hs", 7, 9);
  P::Parse_Context context;
  // With no scope in the context nothing can be resolved, so the name comes back as written and
  // nothing is reported.
  EXPECT_EQ(P::Resolve_Name(context, "Q.f", P::Namespace::Value_Space, at), "Q.f");
  Test_Environment m("Data.Things", {"f"});
  auto scope = Brontel::Scopes::Create("Main");
  // T is the local name and Data.Things the real one, so the result for T.f shows that the alias
  // is replaced.
  scope->Add_Module("T", &m);
  P::Set_Scope(context, scope.get());
  EXPECT_EQ(P::Resolve_Name(context, "T.f", P::Namespace::Value_Space, at), "Data.Things.f");
  // A name without a qualifier is returned unchanged, even when no import offers it, and without a
  // message.
  EXPECT_EQ(P::Resolve_Name(context, "g", P::Namespace::Value_Space, at), "g");
  EXPECT_TRUE(Err::Diagnostics().empty());
  int before = Err::Error_Count();
  // A failed lookup reports an error and returns the name as written, so the caller can go on
  // parsing.
  EXPECT_EQ(P::Resolve_Name(context, "Q.f", P::Namespace::Value_Space, at), "Q.f");
  EXPECT_EQ(P::Resolve_Name(context, "T.g", P::Namespace::Value_Space, at), "T.g");
  EXPECT_EQ(Err::Error_Count(), before + 2);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"Main.hs:7:9: no imported module is named Q",
                                                 "Main.hs:7:9: module T does not export g"}));
}

// Follows the pair of environment and scope through Create_Context, which looks the scope up in
// the loaded modules, and through the two setters, which store what they are given.
TEST_F(Parser_Core, Contexts) {
  Parse_Support::Test_Environment a("A"), b("B");
  auto scope = Brontel::Scopes::Create("A");
  P::Parse_Context context;
  EXPECT_EQ(P::Context_Environment(context), nullptr);
  EXPECT_EQ(P::Context_Scope(context), nullptr);
  // Without a table of loaded modules no scope is known.
  P::Create_Context(context, &a);
  EXPECT_EQ(P::Context_Environment(context), &a);
  EXPECT_EQ(P::Context_Scope(context), nullptr);
  Test_Loaded_Modules table;
  table.scopes[&a] = scope.get();
  P::Set_Loaded_Modules(&table);
  P::Create_Context(context, &a);
  EXPECT_EQ(P::Context_Scope(context), scope.get());
  // The context still holds the scope of a; as b is not in the table, the scope must become null
  // and not stay behind.
  P::Create_Context(context, &b);
  EXPECT_EQ(P::Context_Environment(context), &b);
  EXPECT_EQ(P::Context_Scope(context), nullptr);
  int asked = table.questions;
  P::Create_Context(context, nullptr);
  EXPECT_EQ(P::Context_Scope(context), nullptr);
  EXPECT_EQ(table.questions, asked);  // a null environment is not looked up
  // Setting the environment and the scope one by one restores the pair after the null context.
  P::Set_Environment(context, &a);
  P::Set_Scope(context, scope.get());
  EXPECT_EQ(P::Context_Environment(context), &a);
  EXPECT_EQ(P::Context_Scope(context), scope.get());
}

// Every raise of Parse_Error leaves an error diagnostic behind, so that a
// parse judged by the error count can never pass when it was cut short.
TEST_F(Parser_Core, ParseErrorsAreAlwaysReported) {
  // Two spaces put y in column 4, the position expected in the messages below.
  Open("x  y");
  X::Advance();
  int before = Err::Error_Count();
  try {
    P::Raise_Parse_Error("expected an atomic expression");
    // Reached only if nothing was thrown; without it the test would pass when the exception is
    // missing.
    FAIL() << "no exception";
  } catch (const P::Parse_Error& e) {
    EXPECT_STREQ(e.what(), "expected an atomic expression");
    EXPECT_STREQ(e.Full_Name(), "BRONTEL.PARSER.PARSE_ERROR");
  }
  EXPECT_EQ(Err::Error_Count(), before + 1);
  EXPECT_EQ(Printed(), std::vector<std::string>{"user input:1:4: expected an atomic expression"});

  // Raised for errors reported before: nothing is added.
  before = Err::Error_Count() - 1;
  // The count passed in is one less than the present one, as if taken before the error above. The
  // present count is higher, so the failure counts as reported.
  EXPECT_THROW(P::Raise_Reported_Parse_Error("syntax error: x  y", before), P::Parse_Error);
  EXPECT_EQ(Printed().size(), 1u);

  // Raised with no error reported since: "syntax error" at the current token.
  before = Err::Error_Count();
  EXPECT_THROW(P::Raise_Reported_Parse_Error("syntax error: x  y", before), P::Parse_Error);
  EXPECT_EQ(Err::Error_Count(), before + 1);
  // The diagnostic says only "syntax error"; the longer text given to the call is not part of it.
  EXPECT_EQ(Printed().back(), "user input:1:4: syntax error");
}
