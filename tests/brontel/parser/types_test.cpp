// Tests of the types parser: atomic types, applications and arrows, tuples and lists, contexts of known classes,
// type constructor resolution with its deferred references, and their check.
#include "brontel/parser/types.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brontel/foundations/scopes.hpp"
#include "brontel/parser/lexical.hpp"
#include "tests/brontel/parser/parse_support.hpp"

namespace P = Brontel::Parser;
namespace PT = Brontel::Parser::Types;
namespace X = Brontel::Parser::Lexical;
namespace Src = Brontel::Source;
namespace ST = Brontel::Syntax::Types;
using namespace Parse_Support;

namespace {

struct Case {
  const char* Text;
  const char* Result;  // the type's text, or "raised"
  std::vector<std::string> Messages = {};
  const char* Rest = "EOF";  // the token left current: its text, or EOF
};

class Types : public Parse_Test {
 protected:
  // TEXT through PARSER, as the result's text or "raised".
  template <class Parser>
  void Check(const std::vector<Case>& cases, Parser parser) {
    for (const Case& c : cases) {
      Brontel::Errors::End_Collect();
      Brontel::Errors::Begin_Collect(false);
      Open(c.Text);
      std::string result;
      try {
        result = parser();
      } catch (const P::Parse_Error&) {
        result = "raised";
      }
      EXPECT_EQ(result, c.Result) << c.Text;
      EXPECT_EQ(Messages(), c.Messages) << c.Text;
      const std::string rest = X::Current_Kind() == P::TOK_END_OF_FILE ? "EOF" : X::Current_Text();
      EXPECT_EQ(rest, c.Rest) << c.Text;
    }
  }
  void Check_Types(const std::vector<Case>& cases) {
    Check(cases, [this] { return PT::Parse_Type(context_)->Show(); });
  }
  void Check_Qualified(const std::vector<Case>& cases) {
    Check(cases, [this] { return PT::Parse_Qualified_Type(context_)->Show(); });
  }

  // The bare structure of a syntax type: every application as "(f x)".
  static std::string Structure(ST::Reference t) {
    if (const auto* a = dynamic_cast<const ST::Applications::Instance*>(t))
      return "(" + Structure(a->Left) + " " + Structure(a->Right) + ")";
    if (const auto* c = dynamic_cast<const ST::Constructors::Instance*>(t)) return "C:" + N::To_String(c->Name);
    return "V:" + N::To_String(dynamic_cast<const ST::Variables::Instance&>(*t).Name);
  }
  std::string Structure_Of(std::string_view text) {
    Open(text);
    return Structure(PT::Parse_Type(context_));
  }
};

}  // namespace

TEST_F(Types, Shapes) {
  // Arrows nest to the right, applications to the left, and the special
  // constructors carry their fixed names.
  EXPECT_EQ(Structure_Of("a -> b -> c"), "((C:(->) V:a) ((C:(->) V:b) V:c))");
  EXPECT_EQ(Structure_Of("(a -> b) -> c"), "((C:(->) ((C:(->) V:a) V:b)) V:c)");
  EXPECT_EQ(Structure_Of("f a b"), "((V:f V:a) V:b)");
  EXPECT_EQ(Structure_Of("[a]"), "(C:[] V:a)");
  EXPECT_EQ(Structure_Of("(a, b, c)"), "(((C:(,,) V:a) V:b) V:c)");
  EXPECT_EQ(Structure_Of("(Maybe a)"), "(C:Maybe V:a)");  // parentheses leave no node
  EXPECT_EQ(Structure_Of("(->) a"), "(C:(->) V:a)");
  EXPECT_EQ(Structure_Of("M.T x"), "(C:M.T V:x)");  // qualified, no scope to resolve it
  EXPECT_EQ(Structure_Of("m.t"), "V:m");            // a variable is never a qualifier
}

TEST_F(Types, EachArrowStandsAtItsLeftOperand) {
  Open("a -> [b] -> c");
  ST::Reference t = PT::Parse_Type(context_);
  const auto& outer = dynamic_cast<const ST::Applications::Instance&>(*t);
  EXPECT_EQ(Src::Column(outer.Location), 1);
  EXPECT_EQ(Src::Column(outer.Left->Location), 1);
  const auto& inner = dynamic_cast<const ST::Applications::Instance&>(*outer.Right);  // [b] -> c
  EXPECT_EQ(Src::Column(inner.Location), 6);
  EXPECT_EQ(Src::Column(dynamic_cast<const ST::Applications::Instance&>(*inner.Left).Right->Location), 6);
}

TEST_F(Types, AtomicFormsAndTheirErrors) {
  Check_Types({
      {"[]", "[]"},
      {"()", "()"},
      {"(,)", "(,)"},
      {"(,,) a", "(,,) a"},
      {"(->)", "(->)"},
      {"[] Int", "[Int]"},
      {"Either a (b -> c)", "Either a (b -> c)"},
      {"+", "+"},
      {":+", ":+"},
      {"(+)", "+"},
      {"[a", "[a]", {"missing ']'"}},
      {"[a ; -> b", "[a] -> b", {"missing ']'"}},
      {"(,, a", "(,,) a", {"missing ')'"}},
      {"(a b ; -> c", "a b -> c", {"missing ')'"}},
      {"(a, b", "(a, b)", {"missing ')'"}},
      {"(a, b ; c", "(a, b)", {"missing ')'"}, ";"},
      {")", "raised", {"expected an atomic type at ')'"}, ")"},
      {"a -> ", "raised", {"expected an atomic type at the end of the text"}},
      {"a `b` c", "a", {}, "`"},  // a back-quoted name does not continue the chain
      {"Int Int )", "Int Int", {}, ")"},
  });
}

TEST_F(Types, AtAtomicType) {
  for (auto [text, expected] : std::vector<std::pair<const char*, bool>>{
           {"a", true}, {"Maybe", true}, {"(", true}, {"[", true}, {"(+)", true}, {"+", false}, {"`f`", false},
           {"->", false}, {"1", false}}) {
    Open(text);
    EXPECT_EQ(PT::At_Atomic_Type(), expected) << text;
  }
}

TEST_F(Types, ConstructorsResolveAgainstTheModule) {
  Test_Environment env("Main");
  env.Type_Constructors = {{"T", "Main.T"}, {"Data.Things.Box", "Data.Things.Box"}};
  env.Synonyms = {{"S", "Main.S"}};
  Test_Environment things("Data.Things");
  things.Exports = {"Box", "Gone"};
  auto scope = Brontel::Scopes::Create("Main");
  scope->Add_Module("D", &things);
  context_.Env = &env;
  context_.Scope = scope.get();
  Check_Types({
      {"T", "Main.T"},
      {"S a", "Main.S a"},
      {"D.Box", "Data.Things.Box"},
      {"D.Gone", "Data.Things.Gone"},  // resolved, so not deferred, though no table holds it
      {"Later Int", "Later Int"},
      {"E.X", "E.X", {"no imported module is named E"}},
      {"D.Missing", "D.Missing", {"module D does not export Missing"}},
  });
  // Only the names that resolved to themselves wait for the check: Later,
  // Int, E.X and D.Missing.
  std::vector<std::string> deferred;
  scope->Iterate_Deferred_Types([&](std::string_view name, const Src::Source_Location& l) {
    deferred.push_back(std::string(name) + "@" + std::to_string(Src::Column(l)));
  });
  EXPECT_EQ(deferred, (std::vector<std::string>{"Later@1", "Int@7", "E.X@1", "D.Missing@1"}));

  // After the declarations, Later is a type; E.X and D.Missing name nothing
  // and each is reported at its own location.
  Brontel::Errors::End_Collect();
  Brontel::Errors::Begin_Collect(false);
  env.Type_Constructors["Later"] = "Main.Later";
  Brontel::Parser::Modules::Check_Deferred_Types(context_);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"unknown type constructor: E.X", "unknown type constructor: D.Missing"}));
}

TEST_F(Types, DeferredCheckAcceptsClassesSynonymsAndBasicTypes) {
  Test_Environment env("Main");
  auto scope = Brontel::Scopes::Create("Main");
  context_.Env = &env;
  context_.Scope = scope.get();
  Open("C -> Syn -> Char -> Int -> Integer -> Float -> Double -> Nope");
  (void)PT::Parse_Type(context_);
  env.Classes["C"] = "C";
  env.Synonyms["Syn"] = "Main.Syn";
  Brontel::Parser::Modules::Check_Deferred_Types(context_);
  const auto diagnostics = Brontel::Errors::Diagnostics();
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].Message, "unknown type constructor: Nope");
  EXPECT_EQ(diagnostics[0].Position.Column, 58);
  // Without a scope nothing was deferred and nothing is checked.
  Brontel::Parser::Parse_Context bare;
  bare.Env = &env;
  Brontel::Parser::Modules::Check_Deferred_Types(bare);
  EXPECT_EQ(Brontel::Errors::Diagnostics().size(), 1u);
}

TEST_F(Types, Contexts) {
  Test_Environment env("Main");
  env.Classes = {{"Eq", "Eq"}, {"Show", "Show"}};
  context_.Env = &env;
  Check_Qualified({
      {"Eq a => a -> Bool", "Eq a => a -> Bool"},
      {"(Eq a, Show b) => a -> b", "(Eq a,Show b) => a -> b"},
      {"(Eq a) => a", "Eq a => a"},
      {"a -> a", "a -> a"},
      {"(Eq a Show b) => b", "(Eq a,Show b) => b", {"missing ','"}},
      {"(Eq a, ) => a", "Eq a => a", {"expected a predicate", "missing ')'"}},
      {"Eq a -> a", "Eq a => a", {"missing '=>'"}},
      // Not a context: an unknown class, a constructor where the variable
      // goes, and the empty context, each read as a type.
      {"Ord a => a", "Ord a", {}, "=>"},
      {"Eq Int => a", "Eq Int", {}, "=>"},
      {"() => a", "()", {}, "=>"},
  });
  // The predicate's variable has the kind of types.
  Open("Eq f => f");
  const Brontel::Core::Predicates::Predicate_Array predicates = PT::Parse_Constraint(context_);
  ASSERT_EQ(predicates.Length(), 1u);
  EXPECT_EQ(predicates(1).Show(), "Eq f");
  EXPECT_EQ(X::Current_Text(), "f");
}

// A signature's context whose class the module does not know yet is said
// so, and the type after the arrow is read; known contexts and plain types
// are read as Parse_Qualified_Type reads them.
TEST_F(Types, SignatureTypesNameAnUnknownClass) {
  Test_Environment env("Main");
  env.Classes = {{"Eq", "Eq"}};
  env.Type_Constructors = {{"T", "T"}};
  context_.Env = &env;
  Check(
      {
          {"Eq a => a -> Bool", "Eq a => a -> Bool"},
          {"a -> a", "a -> a"},
          {"Sized a => a -> Int", "a -> Int", {"unknown class Sized (a class is known only after its declaration)"}},
          {"(Foo a, Eq a) => a", "a", {"unknown class Foo (a class is known only after its declaration)"}},
          {"a => a", "a", {"expected a class in the context"}},
          {"T a => a", "a", {"expected a class in the context"}},  // a type, not a class
      },
      [this] { return PT::Parse_Signature_Type(context_)->Show(); });
}

// A constructor given more type arguments than it takes, or fewer where a
// type of values stands, is said so at the application; what the parser
// cannot tell (a type not declared yet, an applied variable, a constructor
// as the argument of another) passes.
TEST_F(Types, ConstructorsAreGivenTheirNumberOfArguments) {
  Test_Environment env("Main");
  env.Type_Constructors = {{"T", "T"}};  // a type without parameters
  context_.Env = &env;
  Check_Qualified({
      {"[Int] -> (Int, T)", "[Int] -> (Int, T)"},
      {"f Int -> Later Int Int", "f Int -> Later Int Int"},
      {"f [] -> g (->) T", "f [] -> g (->) T"},
      {"[] -> Int", "[] -> Int", {"the type constructor [] needs 1 type argument here"}},
      {"Int -> (,) Int", "Int -> (,) Int", {"the type constructor (,) takes 2 type arguments, but (,) Int gives it 1"}},
      {"[T Int]", "[T Int]", {"the type constructor T takes no type arguments, but T Int gives it 1"}},
      {"(Int Char, [Int] Int)", "(Int Char, [Int] Int)",
       {"the type constructor Int takes no type arguments, but Int Char gives it 1",
        "the type constructor [] takes 1 type argument, but [Int] Int gives it 2"}},
  });
}

TEST_F(Types, QualifiedClassesResolveThroughTheScope) {
  Test_Environment env("Main");
  env.Classes = {{"Data.Things.Container", "Container"}};
  Test_Environment things("Data.Things");
  things.Exports = {"Container", "Other"};
  auto scope = Brontel::Scopes::Create("Main");
  scope->Add_Module("D", &things);
  context_.Env = &env;
  // Without a scope a qualified class is no predicate.
  Check_Qualified({{"D.Container f => f", "D.Container f", {}, "=>"}});
  context_.Scope = scope.get();
  Check_Qualified({
      {"D.Container f => f", "Container f => f"},          // the class's own name
      {"D.Other f => f", "Data.Things.Other f => f"},      // resolved, not in the tables
      {"D.Nothing f => f", "D.Nothing f", {"module D does not export Nothing"}, "=>"},
  });
}

TEST_F(Types, AtContext) {
  Test_Environment env("Main");
  env.Classes = {{"Eq", "Eq"}};
  context_.Env = &env;
  for (auto [text, expected] : std::vector<std::pair<const char*, bool>>{
           {"Eq a => a", true}, {"Eq a", false}, {"(anything", true}, {"Ord a => a", false}, {"a", false}}) {
    Open(text);
    EXPECT_EQ(PT::At_Context(context_), expected) << text;
  }
  Open("Eq a => a");
  EXPECT_EQ(PT::Predicate_Length(context_, 0), 2u);
  Open("( Eq a , Eq b ) => a");
  EXPECT_EQ(PT::Predicate_Length(context_, 1), 2u);
  EXPECT_EQ(PT::Predicate_Length(context_, 4), 2u);
  EXPECT_EQ(PT::Predicate_Length(context_, 0), 0u);
}

TEST_F(Types, DeepNestingEndsWithADiagnostic) {
  for (const char* open : {"[", "(", "a -> ("}) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += open;
    Open(text + "a");
    EXPECT_THROW((void)PT::Parse_Type(context_), P::Parse_Error) << open;
    EXPECT_EQ(Messages().back(), "nested too deeply") << open;
  }
  // A long flat arrow chain and a long application need no nesting.
  std::string arrows = "a";
  std::string application = "T";
  for (int i = 0; i < 20000; ++i) {
    arrows += " -> a";
    application += " a";
  }
  const std::size_t before = Messages().size();
  for (const std::string& text : {arrows, application}) {
    Open(text);
    EXPECT_NO_THROW((void)PT::Parse_Type(context_));
  }
  EXPECT_EQ(Messages().size(), before);
}
