// Pattern binds of do blocks: which patterns can fail, and the local function with its fail branch.
#include "brontel/syntax/syntax_pattern_binds.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/prelude_names.hpp"
#include "tests/brontel/syntax/syntax_test_support.hpp"

using namespace Syntax_Test_Support;
using namespace Data_Type_Support;
namespace PB = Brontel::Syntax::Expressions::Pattern_Binds;

namespace {

// Checks how a bind `pattern <- m; rest` in a do block is lowered: the pattern and `rest` become a
// local function that is passed to `>>=`, with a second equation calling `fail` when the pattern
// may not match. Whether that equation is needed is decided by `Can_Fail`, which looks
// constructors up in an environment. Two data types serve as the contrast, T with two constructors
// and P with one.
const Brontel::Source::Source_Location Here = At(1, 1);
SP::Reference PV(const std::string& name) { return SP::Variable(Here, name); }
SP::Reference PC(const std::string& name, std::vector<SP::Reference> args = {}) {
  return SP::Constructor(Here, name, SP::Reference_Array(std::move(args)));
}

const CT::Reference Int_T = Con("Int");
// data T = A Int | B
const D::Instance* Two() {
  // Built on the first call and kept for the whole run, so all tests declare the same type object.
  static const D::Instance* t = Build(Con("T"), {{"A", Fn(Int_T, Con("T"))}, {"B", Con("T")}});
  return t;
}
// data P = P { px :: Int, py :: T }
const D::Instance* One() {
  static const D::Instance* p = Build(Con("P"), {{"P", Fn(Int_T, Fn(Con("T"), Con("P"))), {"px", "py"}}});
  return p;
}

class Pattern_Binds : public Syntax_Test {
 protected:
  void SetUp() override {
    Syntax_Test::SetUp();
    // `Can_Fail` can only judge constructors it finds here. The name `Unknown` used below is left
    // undeclared on purpose of the test case.
    env.Declare(Two());
    env.Declare(One());
  }
  // A x <- m; rest, lowered, with the Prelude's bind and fail.
  Brontel::Core::Expressions::Instance* Lower(SP::Reference pattern, Env::Reference e) {
    SE::Reference bind = SE::Variable(Here, Brontel::Prelude_Names::Prelude_Name(">>="));
    SE::Reference fail = SE::Variable(Here, Brontel::Prelude_Names::Prelude_Name("fail"));
    // The bind alone sits at 3:5, so that position in the message and in the Core location must
    // come from the bind and not from its parts. The `>>=` and `fail` expressions are handed in
    // ready made.
    return SE::Pattern_Bind(At(3, 5), pattern, SE::Variable(Here, "m"), SE::Variable(Here, "rest"), bind, fail, e)
        ->To_Core();
  }
  Table_Environment env;
};

}  // namespace

TEST_F(Pattern_Binds, Which_Patterns_Can_Fail) {
  std::vector<SP::Record_Field> py{{N::To_Name("py"), PV("t")}};
  struct Case {
    SP::Reference Pattern;
    bool Fails;
  };
  // Variables and wildcards always match, and an as-pattern is as fallible as what it wraps. A
  // constructor pattern can fail if its type has other constructors, if it is unknown, or if one
  // of its arguments can fail. The check goes by shape and not by type: a P nested where P expects
  // an Int is still judged as a P.
  const Case cases[] = {
      {PV("x"), false},
      {SP::Wildcard(Here), false},
      {SP::As_Pattern(Here, "a", PV("x")), false},
      {SP::As_Pattern(Here, "a", SP::Wildcard(Here)), false},
      {SP::As_Pattern(Here, "a", SP::Integer_Literal(Here, "0")), true},
      {SP::Integer_Literal(Here, "0"), true},
      {SP::String_Literal(Here, ""), true},
      {PC("P", {PV("a"), PV("b")}), false},
      {PC("P", {SP::Integer_Literal(Here, "1"), PV("b")}), true},
      {PC("P", {PV("a"), PC("B")}), true},
      {PC("P", {SP::As_Pattern(Here, "q", PC("P", {PV("c"), PV("d")})), PV("b")}), false},
      {PC("A", {PV("x")}), true},
      {PC("Unknown", {PV("x")}), true},
      {SP::Record_Pattern(Here, "P", SP::Record_Field_Array(py), &env), false},
  };
  for (const Case& c : cases) EXPECT_EQ(PB::Can_Fail(c.Pattern, &env), c.Fails) << c.Pattern->Show();
  // Without an environment nothing shows that P is the only constructor, so the cautious answer is
  // that it can fail. A variable needs no lookup and stays infallible.
  EXPECT_TRUE(PB::Can_Fail(PC("P", {PV("a"), PV("b")}), nullptr));
  EXPECT_FALSE(PB::Can_Fail(PV("x"), nullptr));
}

TEST_F(Pattern_Binds, A_Pattern_That_Can_Fail_Gets_The_Fail_Branch) {
  Brontel::Core::Expressions::Instance* core = Lower(PC("A", {PV("x")}), &env);
  EXPECT_EQ(Renumbered(core->Show()),
            "let {_1=A x -> rest;_ -> Prelude.fail Main.hs:3:5: Pattern match failure in do expression} in "
            "Prelude.>>= m _1");
  // The message is one string literal.
  const auto* binding = Brontel::Core::Binding_Groups::Binding(*core->Let_Bindings, core->Let_Body->Right->Var_Id);
  ASSERT_NE(binding, nullptr);
  ASSERT_EQ(binding->Alt_Count, 2);
  const auto* fail_call = binding->Alts_Value[1]->Expr();
  // The printed text shows the message without quotes, so only the tag and the value prove that it
  // is a single literal. Index 1 is the second equation, the one for `_`.
  EXPECT_EQ(fail_call->Right->Tag, Brontel::Core::Expressions::Expression_Tag::ELIT);
  EXPECT_EQ(fail_call->Right->Literal_Value,
            Brontel::Core::Literals::String_Literal("Main.hs:3:5: Pattern match failure in do expression"));
  EXPECT_EQ(core->Loc, At(3, 5));
}

TEST_F(Pattern_Binds, A_Pattern_That_Cannot_Fail_Has_One_Equation) {
  EXPECT_EQ(Renumbered(Lower(PC("P", {PV("a"), PV("b")}), &env)->Show()),
            "let {_1=P a b -> rest} in Prelude.>>= m _1");
  // The same pattern lowered without an environment gets the extra equation: it is harmless if
  // never reached, whereas leaving it out could lose a failure.
  EXPECT_EQ(Renumbered(Lower(PC("P", {PV("a"), PV("b")}), nullptr)->Show()),
            "let {_1=P a b -> rest;_ -> Prelude.fail Main.hs:3:5: Pattern match failure in do expression} in "
            "Prelude.>>= m _1");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Pattern_Binds, A_Record_Pattern_Reports_Its_Errors_Once) {
  std::vector<SP::Record_Field> bad{{N::To_Name("nope"), PV("v")}};
  SP::Reference p = SP::Record_Pattern(At(4, 2), "P", SP::Record_Field_Array(bad), &env);
  // Asked twice, and lowered afterwards, to show that repeated use of the pattern does not repeat
  // its error. The count taken after both calls must not move during lowering.
  EXPECT_FALSE(PB::Can_Fail(p, &env));
  EXPECT_FALSE(PB::Can_Fail(p, &env));
  const auto errors = Brontel::Errors::Error_Count();
  // The unknown field is dropped and both real fields become wildcards, so the pattern still has
  // P's full two arguments and cannot fail.
  EXPECT_EQ(Renumbered(Lower(p, &env)->Show()), "let {_1=P _ _ -> rest} in Prelude.>>= m _1");
  EXPECT_EQ(Brontel::Errors::Error_Count(), errors);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Main.hs:4:2: constructor P has no field nope"});
}
