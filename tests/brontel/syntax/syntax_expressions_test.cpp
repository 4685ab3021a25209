// Expression nodes: spine queries, reading as patterns, negated literals, texts, and lowering to Core.
#include "brontel/syntax/syntax_expressions.hpp"

#include <gtest/gtest.h>

#include "brontel/core/core_expressions.hpp"
#include "tests/brontel/syntax/syntax_test_support.hpp"

using namespace Syntax_Test_Support;
namespace S = Brontel::Syntax;

namespace {

// Builds small expression trees with short builder functions and compares their spine queries,
// pattern readings, Core lowering and printed text with exact expectations. Diagnostics go to a
// shared record that `Messages()` reads back, so a test can check both the result that recovery
// leaves and what was reported, in order. Most nodes sit at `Here`. A node with another position
// is there to show whose location ends up in a result or message.
const Brontel::Source::Source_Location Here = At(1, 1);
SE::Reference V(const std::string& name, Brontel::Source::Source_Location at = Here) { return SE::Variable(at, name); }
SE::Reference C(const std::string& name, Brontel::Source::Source_Location at = Here) { return SE::Constructor(at, name); }
// The application node is put at `Here` whatever the positions of its parts. Tests that follow the
// application's own location call `SE::Apply` directly.
SE::Reference Ap(SE::Reference f, SE::Reference x) { return SE::Apply(Here, f, x); }
SE::Reference Int(const std::string& image) { return SE::Integer_Literal(Here, image); }

class Expressions : public Syntax_Test {};

}  // namespace

TEST_F(Expressions, Spine_Queries) {
  SE::Reference a = V("a"), b = V("b");
  EXPECT_TRUE(SE::Arguments(*V("f")).Is_Empty());
  // References are pointers, so this compares identity: the query has to hand back the very nodes
  // of the tree, not equal copies.
  EXPECT_EQ(SE::Arguments(*Ap(V("f"), a)).Elements(), std::vector<SE::Reference>{a});
  const auto args = SE::Arguments(*Ap(Ap(V("f"), a), b));
  EXPECT_EQ(args.Elements(), (std::vector<SE::Reference>{a, b}));
  // The argument array counts from 1, while the vector from `Elements()` is indexed from 0 as
  // usual.
  EXPECT_EQ(args.First(), 1);

  EXPECT_EQ(SE::Head_Name(*Ap(Ap(V("f"), a), b)), "f");
  // A name comes back only for a variable at the head. A lambda head and a constructor head both
  // give the same nameless answer.
  EXPECT_EQ(SE::Head_Name(*Ap(SE::Lambda(Here, SP::Variable(Here, "x"), V("x")), a)), "");
  EXPECT_EQ(SE::Head_Name(*Ap(C("K"), a)), "");
  EXPECT_EQ(SE::Constructors::Constructor_Name(*C("K")), "K");
  // `Constructor_Name` looks at the node itself and does not walk down the spine, so applying K to
  // an argument already hides the name.
  EXPECT_EQ(SE::Constructors::Constructor_Name(*Ap(C("K"), a)), "");
}

TEST_F(Expressions, Constructor_Spine_Becomes_A_Constructor_Pattern_In_Source_Order) {
  // The outermost application holds the last argument, y, so a walk from the root meets the
  // arguments backwards and the result must be put back in source order. Only the head carries
  // 2:7, which shows that the pattern takes its location from the constructor and not from the
  // applications at 1:1.
  SP::Reference p = Ap(Ap(C("K", At(2, 7)), V("x")), V("y"))->To_Pattern();
  ASSERT_TRUE(p->Is_Constructor());
  EXPECT_EQ(p->Constructor_Name(), "K");
  EXPECT_EQ(p->Location, At(2, 7));
  const auto args = p->Arguments().Elements();
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0]->Variable_Name(), "x");
  EXPECT_EQ(args[1]->Variable_Name(), "y");
  // Nested spines, as-patterns and literals on the way.
  EXPECT_EQ(Ap(Ap(C(":"), SE::As_Pattern(Here, "h", Ap(C("Just"), V("z")))), Ap(C("Left"), Int("-1")))
                ->To_Pattern()
                ->Show(),
            "(:) h@(Just z) (Left (-1))");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Expressions, A_Non_Constructor_Head_Is_Reported_At_The_Head) {
  // Application and head get different columns because both are used: the message points at the
  // head, 4:2, and the replacement pattern stands at the application, 4:1.
  SE::Reference app = SE::Apply(At(4, 1), V("f", At(4, 2)), V("x"));
  SP::Reference p = app->To_Pattern();
  // A wildcard is a variable pattern whose name is `_`, so `Is_Variable` does not tell it from a
  // real binder.
  EXPECT_TRUE(p->Is_Variable());
  EXPECT_EQ(p->Variable_Name(), "_");
  EXPECT_EQ(p->Location, At(4, 1));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Main.hs:4:2: invalid pattern: only a constructor can be applied in a pattern"});
}

TEST_F(Expressions, Kinds_That_Are_No_Pattern_Give_A_Wildcard) {
  SP::Reference p = SE::Lambda(At(5, 3), SP::Variable(Here, "x"), V("x"))->To_Pattern();
  EXPECT_EQ(p->Variable_Name(), "_");
  EXPECT_EQ(p->Location, At(5, 3));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Main.hs:5:3: invalid pattern"});
}

TEST_F(Expressions, Literals_Read_As_Patterns) {
  SP::Reference s = SE::String_Literal(Here, "ab")->To_Pattern();
  EXPECT_EQ(s->Literal_Class(), S::Literal_Class::String_Literal);
  EXPECT_EQ(s->Literal_Image(), "ab");
  EXPECT_EQ(SE::String_Literal(Here, "")->To_Pattern()->Constructor_Name(), "[]");
  SP::Reference c = SE::Character_Literal(Here, 97)->To_Pattern();
  EXPECT_EQ(c->Literal_Class(), S::Literal_Class::Character_Literal);
  // The character is carried as its code, and the image of that number keeps a leading blank: 97
  // gives " 97", not "97". A comparison without the blank would fail.
  EXPECT_EQ(c->To_Core()->Literal().Image, " 97");
  EXPECT_EQ(SE::Float_Literal(Here, "-2.5")->To_Pattern()->Literal_Image(), "-2.5");
  EXPECT_EQ(Int("7")->To_Pattern()->Literal_Class(), S::Literal_Class::Integer_Literal);
}

TEST_F(Expressions, Negated_Toggles_The_Sign_Of_Numbers_Only) {
  SE::Reference five = SE::Integer_Literal(At(3, 4), "5");
  // Negation changes the image alone. The class and the position 3:4 carry over to the result.
  SE::Reference minus = five->Negated();
  ASSERT_NE(minus, nullptr);
  const auto* lit = dynamic_cast<const SE::Literals::Instance*>(minus);
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit->Image, "-5");
  EXPECT_EQ(lit->Class, S::Literal_Class::Integer_Literal);
  EXPECT_EQ(lit->Location, At(3, 4));
  // A second negation takes the sign off again instead of adding one: "5" becomes "-5", then "5",
  // never "--5".
  EXPECT_EQ(dynamic_cast<const SE::Literals::Instance*>(minus->Negated())->Image, "5");
  const auto* f = dynamic_cast<const SE::Literals::Instance*>(SE::Float_Literal(Here, "1.5")->Negated());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Image, "-1.5");
  EXPECT_EQ(f->Class, S::Literal_Class::Float_Literal);
  // Null is the answer for a node that has no negation, so a caller must test the result before
  // using it. A character is refused too, although it is held as a number.
  EXPECT_EQ(SE::Character_Literal(Here, 97)->Negated(), nullptr);
  EXPECT_EQ(SE::String_Literal(Here, "x")->Negated(), nullptr);
  EXPECT_EQ(V("x")->Negated(), nullptr);
}

TEST_F(Expressions, Lowering_Of_Each_Kind) {
  namespace L = Brontel::Core::Literals;
  namespace CE = Brontel::Core::Expressions;
  CE::Instance* c = SE::Character_Literal(Here, 97)->To_Core();
  EXPECT_EQ(c->Tag, CE::Expression_Tag::ELIT);
  EXPECT_EQ(c->Literal_Value, L::Character_Literal(97));
  EXPECT_EQ(SE::Float_Literal(Here, "2.5")->To_Core()->Literal_Value, L::Float_Literal("2.5"));
  EXPECT_EQ(SE::String_Literal(Here, "hi")->To_Core()->Literal_Value, L::String_Literal("hi"));
  EXPECT_EQ(Int("-3")->To_Core()->Literal_Value, L::Integer_Literal("-3"));

  // Only the outer application is at 6:2, so the location check below cannot be met by the inner
  // one. The text shows the grouping: the application on the left needs no parentheses, the lambda
  // as an argument does.
  CE::Instance* app = SE::Apply(At(6, 2), Ap(V("f"), C("K")), SE::Lambda(Here, SP::Wildcard(Here), V("y")))->To_Core();
  EXPECT_EQ(app->Show(), "f K (\\_ -> y)");
  EXPECT_EQ(app->Loc, At(6, 2));
  // `Right` is the lowered lambda. Its wildcard has become an ordinary lambda variable named `_`.
  EXPECT_EQ(app->Right->LVar, N::To_Name("_"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Expressions, An_As_Pattern_Is_Reported_And_Lowered_Without_It) {
  SE::Reference as = SE::As_Pattern(At(7, 3), "x", Ap(C("Just"), V("y")));
  // Lowering goes on after the report with the expression under the as-pattern, so the caller
  // still gets a usable Core tree.
  EXPECT_EQ(as->To_Core()->Show(), "Just y");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Main.hs:7:3: an as-pattern is not an expression"});
}

TEST_F(Expressions, Lowering_Order_Argument_Before_Function_Body_Before_Bindings) {
  // The order shows in the diagnostics of the as-patterns on each side.
  Ap(SE::As_Pattern(At(1, 2), "a", V("x")), SE::As_Pattern(At(1, 9), "b", V("y")))->To_Core();
  auto* group = SB::New_Local_Bindings();
  group->Add_Equation(Here, "g", SB::Pattern_Array(), SE::As_Pattern(At(2, 5), "c", V("z")), "");
  SE::Let(Here, group, SE::As_Pattern(At(2, 20), "d", V("g")))->To_Core();
  // Going left to right would give 1:2, 1:9, 2:5, 2:20. The expected list has each pair the other
  // way round, so a change in the order of lowering shows here even when the resulting Core is the
  // same.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Main.hs:1:9: an as-pattern is not an expression",
                            "Main.hs:1:2: an as-pattern is not an expression",
                            "Main.hs:2:20: an as-pattern is not an expression",
                            "Main.hs:2:5: an as-pattern is not an expression",
                        }));
}

TEST_F(Expressions, A_Lambda_Over_Another_Pattern_Is_Refused) {
  SE::Reference lambda = SE::Lambda(Here, SP::Constructor(At(8, 4), "K", SP::Reference_Array()), V("x"));
  // The exception is caught by hand because its text matters as well as its type: it must name the
  // pattern's position, 8:4, and not that of the lambda.
  try {
    lambda->To_Core();
    FAIL() << "no failure";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.what(), "Main.hs:8:4: only variable patterns supported");
  }
}

TEST_F(Expressions, Let_Lowers_Its_Group) {
  auto* group = SB::New_Local_Bindings();
  group->Add_Equation(Here, "g", SB::Pattern_Array(), Int("1"), "");
  Brontel::Core::Expressions::Instance* let = SE::Let(At(9, 1), group, Ap(V("g"), V("g")))->To_Core();
  // Core prints the binding as `g=1`, whereas the syntax printer writes `g = 1` for the same
  // group.
  EXPECT_EQ(let->Show(), "let {g=1} in g g");
  EXPECT_EQ(let->Loc, At(9, 1));
}

TEST_F(Expressions, Texts) {
  auto* group = SB::New_Local_Bindings();
  group->Add_Equation(Here, "g", SB::Pattern_Array(), Int("1"), "");
  // Covers where parentheses are needed: around compound arguments, negative literals, operators
  // used as names and a lambda at the head. In the string case the C++ literal is split so that
  // the 2 is not read as part of the hex escape, and the length 5 counts a, the quote, the
  // newline, code 1 and 2. The printed `\&` does the same job in the output, since `\1` followed
  // directly by 2 would read as `\12`.
  const std::pair<SE::Reference, const char*> cases[] = {
      {Ap(Ap(V("f"), V("x")), Ap(V("g"), V("y"))), "f x (g y)"},
      {Ap(SE::Lambda(Here, SP::Variable(Here, "x"), V("x")), Int("-1")), "(\\x -> x) (-1)"},
      {SE::Lambda(Here, SP::Constructor(Here, "K", SP::Reference_Array({SP::Wildcard(Here)})), Ap(V("+"), V("x"))),
       "\\(K _) -> (+) x"},
      {Ap(V("f"), SE::Let(Here, group, V("g"))), "f (let {g = 1} in g)"},
      {Ap(C("Just"), SE::Character_Literal(Here, '\'')), "Just '\\''"},
      {SE::String_Literal(Here, std::string("a\"\n\x01" "2", 5)), "\"a\\\"\\n\\1\\&2\""},
      {SE::As_Pattern(Here, "x", Ap(C("Just"), V("y"))), "x@(Just y)"},
  };
  for (const auto& [node, text] : cases) EXPECT_EQ(node->Show(), text);
}

TEST_F(Expressions, Long_Spines_Need_No_Deep_Native_Stack) {
  // 100,000 nested applications and lambdas: lowered, shown and read as a
  // pattern on explicit stacks.
  constexpr int depth = 100000;
  SE::Reference list = C("[]");
  // Each round makes the old list the last argument of a new cons, so the nesting runs down the
  // right side. The lambdas below nest through their bodies instead, which exercises a different
  // path.
  for (int i = 0; i < depth; ++i) list = Ap(Ap(C(":"), V("x")), list);
  SE::Reference body = V("x");
  for (int i = 0; i < depth; ++i) body = SE::Lambda(Here, SP::Variable(Here, "x"), body);
  EXPECT_EQ(list->To_Core()->Tag, Brontel::Core::Expressions::Expression_Tag::EAPP);
  EXPECT_EQ(body->To_Core()->Tag, Brontel::Core::Expressions::Expression_Tag::ELAM);
  const std::string text = list->Show();
  // All levels but the last give 7 characters, the last gives the 8 of "(:) x []", and depth - 1
  // parentheses close them: 7(d - 1) + 8 + (d - 1) = 8d. With depth 2 that is "(:) x ((:) x [])",
  // 16 characters.
  EXPECT_EQ(text.size(), 8u * depth);  // "(:) x (" per level but the last, "[]", the closings
  EXPECT_EQ(text.substr(0, 14), "(:) x ((:) x (");
  // The tail is the 8 characters of the innermost level and depth - 1 closings, together depth +
  // 7, hence the start of the substring.
  EXPECT_EQ(text.substr(text.size() - depth - 7), "(:) x []" + std::string(depth - 1, ')'));
  EXPECT_TRUE(list->To_Pattern()->Is_Constructor());
  // The spine follows the function side only, so the top node has two arguments, x and the
  // remaining list, however deep the list is.
  EXPECT_EQ(SE::Arguments(*list).Length(), 2u);
}
