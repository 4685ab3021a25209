// Equations of one name: guards falling through, nested and as-patterns, the column-by-column match compiler, shown and run on the machine.
#include <gtest/gtest.h>

#include "brontel/foundations/prelude_names.hpp"
#include "brontel/syntax/syntax_bindings_guards.hpp"
#include "brontel/syntax/syntax_bindings_transform.hpp"
#include "tests/brontel/syntax/syntax_machine_support.hpp"

using namespace Syntax_Machine_Support;
namespace Guards = Brontel::Syntax::Bindings::Guards;
namespace Transform = Brontel::Syntax::Bindings::Transform;

namespace {

SB::Instance* Group() {
  return SB::New_Bindings(SB::Context::Binding_Context, Brontel::Core::Predicates::Predicate_Array(), false);
}

// if C then T else E as the parser builds it: let s True = T; s False = E in s C.
SE::Reference If(SE::Reference c, SE::Reference t, SE::Reference e, Brontel::Source::Source_Location at = Here) {
  SB::Instance* g = SB::New_Bindings(SB::Context::Binding_Context, Brontel::Core::Predicates::Predicate_Array(), true);
  const std::string s = N::To_String(N::New_Name());
  g->Add_Equation(at, s, Ps({PC(Brontel::Prelude_Names::Prelude_Name("True"))}), t, "");
  g->Add_Equation(at, s, Ps({PC(Brontel::Prelude_Names::Prelude_Name("False"))}), e, "");
  return SE::Let(at, g, Ap(SE::Variable(at, s), {c}));
}

// A guarded right-hand side: | c1 = e1 | c2 = e2 .., falling through to a
// fresh variable whose name the equation carries.
struct Guarded {
  SE::Reference Expr;
  std::string Fallthrough;
};
Guarded Guards_Of(std::vector<std::pair<SE::Reference, SE::Reference>> guards, Brontel::Source::Source_Location at) {
  const std::string f = N::To_String(N::New_Name());
  SE::Reference e = SE::Variable(at, f);
  for (auto g = guards.rbegin(); g != guards.rend(); ++g) e = If(g->first, g->second, e, at);
  return {e, f};
}

SE::Reference Less(SE::Reference a, SE::Reference b) { return Ap(V("<"), {a, b}); }
SE::Reference Plus(SE::Reference a, SE::Reference b) { return Ap(V("+"), {a, b}); }

SB::Binding_Record Row(std::vector<SP::Reference> patterns, SE::Reference e, std::string fallthrough = "") {
  return {static_cast<std::int32_t>(patterns.size()), Ps(std::move(patterns)), e, std::move(fallthrough)};
}

class Equations : public On_The_Machine {};

}  // namespace

TEST_F(Equations, Simple_And_Directly_Matchable_Shapes) {
  struct Case {
    const char* What;
    SP::Reference Pattern;
    bool Simple;
  };
  const Case simple[] = {
      {"a variable", PV("x"), true},
      {"a wildcard", PW(), true},
      {"a literal", PI("0"), true},
      {"a constructor over variables and wildcards", PC("Just", {PW()}), true},
      {"a constructor over a literal", PC("Just", {PI("1")}), false},
      {"a constructor over a constructor", PC(":", {PV("x"), PC("[]")}), false},
      {"an as-pattern", SP::As_Pattern(Here, "a", PV("x")), false},
      {"a string", SP::String_Literal(Here, "ab"), false},
      {"the empty string, which is []", SP::String_Literal(Here, ""), true},
  };
  for (const Case& c : simple) EXPECT_EQ(Guards::Is_Simple_Pattern(*c.Pattern), c.Simple) << c.What;

  struct Rows {
    const char* What;
    SB::Binding_Record_Lists List;
    bool Matchable;
  };
  const SE::Reference e = I("0");
  const Rows lists[] = {
      {"one column repeating a literal", {Row({PI("0")}, e), Row({PI("0")}, e)}, true},
      {"different constructors, then variables", {Row({PC("Nothing"), PV("y")}, e), Row({PC("Just", {PV("x")}), PV("y")}, e),
                                                  Row({PV("z"), PV("y")}, e)}, true},
      {"a repeated constructor", {Row({PC("Just", {PV("x")}), PI("0")}, e), Row({PC("Just", {PV("x")}), PI("1")}, e)}, false},
      {"a constructor after a variable", {Row({PV("z"), PI("0")}, e), Row({PC("Nothing"), PI("1")}, e)}, false},
      {"a literal after the first column beside a variable row", {Row({PC("Nothing"), PI("0")}, e), Row({PV("z"), PV("y")}, e)}, false},
      {"variable rows whose next column is matchable", {Row({PV("a"), PI("0")}, e), Row({PV("b"), PI("1")}, e)}, true},
      {"variable rows whose next column repeats", {Row({PV("a"), PI("0"), PV("p")}, e), Row({PV("b"), PI("0"), PV("q")}, e)}, false},
      // One value written twice is one key: 1 and 01, 'a' and 'a' by code.
      {"an integer written two ways", {Row({PI("1"), PI("0")}, e), Row({PI("01"), PI("1")}, e)}, false},
      {"two characters", {Row({SP::Character_Literal(Here, 'a'), PI("0")}, e), Row({SP::Character_Literal(Here, 'b'), PI("1")}, e)}, true},
      {"an as-pattern in the first column", {Row({SP::As_Pattern(Here, "a", PC("Nothing")), PV("y")}, e), Row({PV("x"), PV("y")}, e)}, false},
  };
  for (const Rows& r : lists) EXPECT_EQ(Guards::Is_Directly_Matchable(r.List), r.Matchable) << r.What;
}

TEST_F(Equations, Lists_That_Need_No_Lowering_Stay_As_They_Are) {
  SB::Binding_Record_Lists flat{Row({PC("Nothing"), PV("y")}, I("1")), Row({PC("Just", {PW()}), PV("y")}, I("2"))};
  const SB::Binding_Record_Lists before = flat;
  Guards::Lower_Equations(N::To_Name("f"), flat);
  ASSERT_EQ(flat.size(), 2u);
  for (std::size_t i = 0; i < flat.size(); ++i) {
    EXPECT_EQ(flat[i].Expr, before[i].Expr);
    EXPECT_EQ(flat[i].Pats, before[i].Pats);
  }
}

TEST_F(Equations, The_Match_Compiler_Goes_Column_By_Column) {
  auto shown = [](const SB::Binding_Record_Lists& rows) {
    std::string text;
    for (const auto* alt : Transform::Transform_Equations(rows).Elements()) text += (text.empty() ? "" : " | ") + alt->Show();
    return Renumbered(text);
  };
  // Without patterns only the first equation counts.
  EXPECT_EQ(shown({Row({}, I("1")), Row({}, I("2"))}), "1");
  // One column: one alternative per equation, no local functions.
  EXPECT_EQ(shown({Row({PC("True")}, KE("False")), Row({PC("False")}, KE("True"))}), "True -> False | False -> True");
  // f 0 y = A; f n y = B.
  EXPECT_EQ(shown({Row({PI("0"), PV("y")}, KE("A")), Row({PV("n"), PV("y")}, KE("B"))}),
            "0 -> let {_1=y -> A} in _1 | n -> \\_2 -> let {_3=y -> B} in _3 _2");
  // f _ 0 = A; f _ 1 = B: the common variable is fresh, drawn last.
  EXPECT_EQ(shown({Row({PW(), PI("0")}, KE("A")), Row({PW(), PI("1")}, KE("B"))}),
            "_1 -> \\_2 -> let {_3=0 -> A;1 -> B} in _3 _2");
  // Three columns: a chain of local functions per row.
  EXPECT_EQ(shown({Row({PC("Nothing"), PV("a"), PV("b")}, V("a")), Row({PV("m"), PV("c"), PV("d")}, V("d"))}),
            "Nothing -> let {_1=a -> \\_2 -> let {_3=b -> a} in _3 _2} in _1 | "
            "m -> \\_4 -> let {_5=c -> \\_6 -> let {_7=d -> d} in _7 _6} in _5 _4");
  // A constructor's argument names, the wildcard among them.
  EXPECT_EQ(shown({Row({PC(":", {PV("x"), PW()}), PV("y")}, V("x"))}), ": x _ -> let {_1=y -> x} in _1");

  const SB::Binding_Record_Lists as_first{Row({SP::As_Pattern(Here, "a", PV("x")), PV("y")}, I("0"))};
  try {
    Transform::Transform_Equations(as_first);
    FAIL() << "no failure";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.what(), "unknown pattern type");
  }
}

TEST_F(Equations, A_Renamed_First_Argument_Is_Never_Captured) {
  // f x 0 = 10; f y x = y: the second row's x must not hide the first
  // argument that y stands for.
  SB::Instance* g = Group();
  g->Add_Equation(Here, "f", Ps({PV("x"), PI("0")}), I("10"), "");
  g->Add_Equation(Here, "f", Ps({PV("y"), PV("x")}), V("y"), "");
  EXPECT_EQ(Run(SE::Let(Here, g, Ap(V("f"), {I("5"), I("7")}))), 5);
  EXPECT_EQ(Run(SE::Let(Here, g, Ap(V("f"), {I("5"), I("0")}))), 10);
  // Rows that agree on the name keep it.
  const SB::Binding_Record_Lists same{Row({PV("x"), PI("0")}, V("x")), Row({PV("x"), PV("z")}, V("z"))};
  const auto alts = Transform::Transform_Equations(same);
  ASSERT_EQ(alts.Length(), 1u);
  EXPECT_EQ(alts(1)->Pat()->Show(), "x");
}

TEST_F(Equations, One_Value_Written_Two_Ways_Is_One_Literal_Key) {
  // f 1 0 = 10; f 01 1 = 20: the second row is tried when the first one's
  // second column fails.
  SB::Instance* g = Group();
  g->Add_Equation(Here, "f", Ps({PI("1"), PI("0")}), I("10"), "");
  g->Add_Equation(Here, "f", Ps({PI("01"), PI("1")}), I("20"), "");
  EXPECT_EQ(Run(SE::Let(Here, g, Ap(V("f"), {I("1"), I("1")}))), 20);
  EXPECT_EQ(Run(SE::Let(Here, g, Ap(V("f"), {I("1"), I("0")}))), 10);
}

TEST_F(Equations, A_String_Pattern_Is_One_Equality_Test) {
  // f "..." = 1; f _ = 0, lowered: one (==) of the argument and the whole
  // literal, so the lowered text grows with the literal alone, where a cons
  // pattern per character nested one case per character.
  auto lowered = [](std::size_t length) {
    SB::Binding_Record_Lists rows{Row({SP::String_Literal(Here, std::string(length, 'a'))}, I("1")), Row({PW()}, I("0"))};
    Guards::Lower_Equations(N::To_Name("f"), rows);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.front().Pats(1)->Is_Variable());
    return Renumbered(rows.front().Expr->Show());
  };
  const std::string small = lowered(3);
  EXPECT_NE(small.find("\"aaa\""), std::string::npos) << small;
  EXPECT_NE(small.find(Brontel::Prelude_Names::Prelude_Name("==")), std::string::npos) << small;
  EXPECT_EQ(small.find(':'), std::string::npos) << small;
  const std::string n = lowered(500);
  const std::string twice = lowered(1000);
  EXPECT_EQ(twice.size() - n.size(), 500u);
  EXPECT_EQ(n.size() - small.size(), 497u);
}

TEST_F(Equations, Guards_Only_On_The_Last_Equation_Fail_With_The_Guards_Message) {
  // f Nothing = 0; f (Just x) | x < 3 = 1 | x < 6 = 2
  const auto guarded = Guards_Of({{Less(V("x"), I("3")), I("1")}, {Less(V("x"), I("6")), I("2")}}, At(5, 9));
  SB::Instance* g = Group();
  g->Add_Equation(Here, "f", Ps({PC("Nothing")}), SE::Integer_Literal(At(4, 13), "0"), "");
  g->Add_Equation(Here, "f", Ps({PC("Just", {PV("x")})}), guarded.Expr, guarded.Fallthrough);
  auto f = [&](SE::Reference arg) { return SE::Let(Here, g, Ap(V("f"), {arg})); };
  EXPECT_EQ(Run(f(KE("Nothing"))), 0);
  EXPECT_EQ(Run(f(Ap(KE("Just"), {I("2")}))), 1);
  EXPECT_EQ(Run(f(Ap(KE("Just"), {I("4")}))), 2);
  // The location is the first equation's right-hand side.
  EXPECT_EQ(Failure(f(Ap(KE("Just"), {I("9")}))), std::string(1, '\0') + "Main.hs:4:13: Non-exhaustive guards in f");

  // A variable binding with guards: v | False = 1.
  const auto only = Guards_Of({{KE("Prelude.False"), I("1")}}, At(7, 5));
  SB::Instance* h = Group();
  h->Add_Equation(Here, "v", Ps({}), only.Expr, only.Fallthrough);
  EXPECT_EQ(Failure(SE::Let(Here, h, V("v"))), std::string(1, '\0') + "Main.hs:7:5: Non-exhaustive guards in v");
}

TEST_F(Equations, A_Failing_Guard_Falls_Through_To_The_Next_Equation) {
  // f x | x < 0 = 1; f 0 = 2; f x | x < 10 = 3; (nothing for 10 and above)
  const auto negative = Guards_Of({{Less(V("x"), I("0")), I("1")}}, At(2, 7));
  const auto small = Guards_Of({{Less(V("x"), I("10")), I("3")}}, At(4, 7));
  SB::Instance* g = Group();
  g->Add_Equation(Here, "f", Ps({PV("x")}), negative.Expr, negative.Fallthrough);
  g->Add_Equation(Here, "f", Ps({PI("0")}), I("2"), "");
  g->Add_Equation(Here, "f", Ps({PV("x")}), small.Expr, small.Fallthrough);
  auto f = [&](const char* arg) { return SE::Let(Here, g, Ap(V("f"), {I(arg)})); };
  EXPECT_EQ(Run(f("-4")), 1);
  EXPECT_EQ(Run(f("0")), 2);
  EXPECT_EQ(Run(f("7")), 3);
  // The last guard fails into the final error, which names the patterns.
  EXPECT_EQ(Failure(f("12")), std::string(1, '\0') + "Main.hs:2:7: Non-exhaustive patterns in f");
}

TEST_F(Equations, Nested_Patterns_Are_Tested_Left_To_Right_And_Fall_Through) {
  // f (Just (Just x)) y = x + y; f (Just Nothing) y = y; f Nothing 0 = 100
  SB::Instance* g = Group();
  // The failure names the first equation's right-hand side.
  const SE::Reference sum = SE::Apply(At(9, 2), SE::Apply(At(9, 2), V("+"), V("x")), V("y"));
  g->Add_Equation(Here, "f", Ps({PC("Just", {PC("Just", {PV("x")})}), PV("y")}), sum, "");
  g->Add_Equation(Here, "f", Ps({PC("Just", {PC("Nothing")}), PV("y")}), V("y"), "");
  g->Add_Equation(Here, "f", Ps({PC("Nothing"), PI("0")}), SE::Integer_Literal(At(11, 2), "100"), "");
  auto f = [&](SE::Reference a, const char* b) { return SE::Let(Here, g, Ap(V("f"), {a, I(b)})); };
  const auto just = [](SE::Reference x) { return Ap(KE("Just"), {x}); };
  EXPECT_EQ(Run(f(just(just(I("3"))), "4")), 7);
  EXPECT_EQ(Run(f(just(KE("Nothing")), "4")), 4);
  EXPECT_EQ(Run(f(KE("Nothing"), "0")), 100);
  EXPECT_EQ(Failure(f(KE("Nothing"), "1")), std::string(1, '\0') + "Main.hs:9:2: Non-exhaustive patterns in f");
}

// The local function of a later column fails in the name of the equations,
// as the first column does: f Nothing Nothing 0 = 1 (flat, not lowered).
TEST_F(Equations, A_Later_Column_Fails_In_The_Functions_Name) {
  SB::Instance* g = Group();
  g->Add_Equation(Here, "f", Ps({PC("Nothing"), PC("Nothing"), PI("0")}), SE::Integer_Literal(At(3, 17), "1"), "");
  auto f = [&](SE::Reference a, SE::Reference b, const char* c) { return SE::Let(Here, g, Ap(V("f"), {a, b, I(c)})); };
  const auto just = Ap(KE("Just"), {I("2")});
  EXPECT_EQ(Run(f(KE("Nothing"), KE("Nothing"), "0")), 1);
  for (const auto& call : {f(just, KE("Nothing"), "0"), f(KE("Nothing"), just, "0"), f(KE("Nothing"), KE("Nothing"), "1")}) {
    const std::string failure = Failure(call);
    EXPECT_NE(failure.find("Non-exhaustive patterns in f"), std::string::npos) << failure;
  }
}

TEST_F(Equations, An_As_Name_Stands_For_The_Matched_Value) {
  // g n@5 = n + 1; g n = n;  m j@(Just x) = unjust j + x;  unjust (Just y) = y
  SB::Instance* g = Group();
  g->Add_Equation(Here, "g", Ps({SP::As_Pattern(Here, "n", PI("5"))}), Plus(V("n"), I("1")), "");
  g->Add_Equation(Here, "g", Ps({PV("n")}), V("n"), "");
  g->Add_Equation(Here, "unjust", Ps({PC("Just", {PV("y")})}), V("y"), "");
  g->Add_Equation(Here, "m", Ps({SP::As_Pattern(Here, "j", PC("Just", {PV("x")}))}),
                  Plus(Ap(V("unjust"), {V("j")}), V("x")), "");
  EXPECT_EQ(Run(SE::Let(Here, g, Ap(V("g"), {I("5")}))), 6);
  EXPECT_EQ(Run(SE::Let(Here, g, Ap(V("g"), {I("3")}))), 3);
  EXPECT_EQ(Run(SE::Let(Here, g, Ap(V("m"), {Ap(KE("Just"), {I("299")})}))), 598);
}

TEST_F(Equations, Many_Equations_Lower_To_One_Chain) {
  // f (Just 0) = 0; f (Just 1) = 2; ..: nested patterns, so one case on
  // the argument and one on its field. Many of them are lowered; a few are run,
  // since inference of a long chain takes time that grows fast with it.
  auto equations = [](int count) {
    SB::Instance* g = Group();
    for (int k = 0; k < count; ++k)
      g->Add_Equation(Here, "f", Ps({PC("Just", {PI(std::to_string(k))})}), I(std::to_string(2 * k)), "");
    return g;
  };
  const auto* core = equations(3000)->To_Core();
  ASSERT_EQ(core->Implicit_Bindings.size(), 1u);
  EXPECT_EQ(Brontel::Core::Binding_Groups::Binding(*core, N::To_Name("f"))->Alts().Length(), 1u);
  SB::Instance* few = equations(12);
  EXPECT_EQ(Run(SE::Let(Here, few, Ap(V("f"), {Ap(KE("Just"), {I("11")})}))), 22);
  EXPECT_EQ(Run(SE::Let(Here, few, Ap(V("f"), {Ap(KE("Just"), {I("0")})}))), 0);
}

TEST_F(Equations, The_Full_Lowering_Of_The_Worked_Example) {
  // f (Just x) 0 = r1; f y z = r2: one equation over two fresh arguments.
  SB::Binding_Record_Lists rows{Row({PC("Just", {PV("x")}), PI("0")}, V("r1")), Row({PV("y"), PV("z")}, V("r2"))};
  Guards::Lower_Equations(N::To_Name("f"), rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Pat_Count, 2);
  EXPECT_TRUE(rows[0].Fallthrough.empty());
  // The first column is examined once on every path: the second row, with
  // a variable there, goes on under Just after the first and is the other
  // values' alternative, its small body written out in both. The fresh
  // names are the arguments _1 _2, the case _3 and Just's field _4, then
  // the case on the second column _5. The second row always matches, so
  // the final error is not there at all.
  const std::string expected =
      "_1 _2 = let {_3 (Just _4) = let {_5 0 = let {x = _4} in r1; _5 _ = let {y = _1} in let {z = _2} in r2} in _5 _2; "
      "_3 _ = let {y = _1} in let {z = _2} in r2} in _3 _1";
  EXPECT_EQ(Renumbered(rows[0].Pats(1)->Show() + " " + rows[0].Pats(2)->Show() + " = " + rows[0].Expr->Show()),
            Renumbered(expected));
}

TEST_F(Equations, Rows_With_A_Variable_Spread_Into_The_Case_Before_Them) {
  // How often the lowering examines the first argument (a case applied to
  // _1), and how often each body is written. A row with a variable in front
  // after rows with constructors goes into every alternative of the one
  // case (and the other values'), its small body copied; a guarded row, or
  // a large body, stays where it is, and the rows from it on are what the
  // case falls through to.
  const auto examined = [](const std::string& text, const std::string& var) {
    std::size_t count = 0;
    for (std::size_t at = text.find(" " + var); at != std::string::npos; at = text.find(" " + var, at + 1)) {
      const std::size_t end = at + 1 + var.size();
      const bool whole = end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
      // A case on VAR is the case's local function applied to it: "in _k VAR".
      const std::size_t in = text.rfind(" in _", at);
      if (whole && in != std::string::npos && text.find(' ', in + 4) == at) ++count;
    }
    return count;
  };
  const auto occurrences = [](const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
  };
  const Guarded guarded = Guards_Of({{Less(V("a"), I("0")), V("r2")}}, Here);
  const SE::Reference large = Plus(Plus(Plus(Plus(V("r2"), I("1")), I("2")), Plus(I("3"), I("4"))),
                                   Plus(Plus(I("5"), I("6")), Plus(I("7"), Plus(I("8"), I("9")))));
  struct Case {
    const char* What;
    SB::Binding_Record_Lists Rows;
    std::size_t First_Examined;
    std::size_t Second_Body;  // how often r2 is written
  };
  const Case cases[] = {
      {"cat-like: Nothing _, _ Nothing, Just _, _ _",
       {Row({PC("Nothing"), PW()}, V("r1")), Row({PW(), PC("Nothing")}, V("r2")),
        Row({PC("Just", {PV("x")}), PW()}, V("r3")), Row({PW(), PW()}, V("r4"))},
       1, 2},
      {"a guarded second row stays: the first argument is examined again after it",
       {Row({PC("Nothing"), PW()}, V("r1")), Row({PV("a"), PC("Nothing")}, guarded.Expr, guarded.Fallthrough),
        Row({PC("Just", {PV("x")}), PW()}, V("r3")), Row({PW(), PW()}, V("r4"))},
       2, 1},
      {"a large second row stays",
       {Row({PC("Nothing"), PW()}, V("r1")), Row({PW(), PC("Nothing")}, large),
        Row({PC("Just", {PV("x")}), PW()}, V("r3")), Row({PW(), PW()}, V("r4"))},
       2, 1},
      {"a variable row that is last copies into each alternative that can fail",
       {Row({PC("Just", {PI("0")}), PW()}, V("r1")), Row({PC("Nothing"), PI("1")}, V("r3")), Row({PV("y"), PV("z")}, V("r2"))},
       1, 3},
  };
  for (const Case& c : cases) {
    SB::Binding_Record_Lists rows = c.Rows;
    Guards::Lower_Equations(N::To_Name("f"), rows);
    ASSERT_EQ(rows.size(), 1u) << c.What;
    const std::string text =
        Renumbered(rows[0].Pats(1)->Show() + " " + rows[0].Pats(2)->Show() + " = " + rows[0].Expr->Show());
    EXPECT_EQ(examined(text, "_1"), c.First_Examined) << c.What << ": " << text;
    EXPECT_EQ(occurrences(text, "r2"), c.Second_Body) << c.What << ": " << text;
  }
}
