// Derived instances: what each deriver declares, its methods run on the test machine, and the refusals.
#include "brontel/syntax/syntax_deriving.hpp"

#include <gtest/gtest.h>

#include <map>

#include "brontel/foundations/prelude_names.hpp"
#include "tests/brontel/syntax/syntax_machine_support.hpp"

using namespace Syntax_Machine_Support;
namespace Deriving = Brontel::Syntax::Deriving;

namespace {

// The parse as the derivers see it: the environment and a fixity table.
class Test_Parse : public Brontel::Syntax::Parse_Context_Abstraction {
 public:
  explicit Test_Parse(Env::Reference env) : Env_Value(env) {}
  Env::Reference Environment() const override { return Env_Value; }
  std::int32_t Fixity_Priority(std::string_view op) const override {
    const auto found = Priorities.find(std::string(op));
    if (found != Priorities.end()) return found->second;
    return op == ":" ? 5 : 9;
  }
  std::map<std::string, std::int32_t> Priorities;

 private:
  Env::Reference Env_Value;
};

const CT::Reference Int_T = CT::Int_Type();

class Derived : public On_The_Machine {
 protected:
  Derived() {
    // data Shape = Dot | Pair Int Int | One Int
    const CT::Reference shape_t = Con("Shape");
    shape = Build(shape_t, {{"Dot", shape_t}, {"Pair", Fn(Int_T, Fn(Int_T, shape_t))}, {"One", Fn(Int_T, shape_t)}});
    Declare(shape);
    // data Color = Red | Green | Blue
    const CT::Reference color_t = Con("Color");
    color = Build(color_t, {{"Red", color_t}, {"Green", color_t}, {"Blue", color_t}});
    Declare(color);
    parse.Priorities[":+"] = 6;
  }

  // The body under the methods of the last declared instance, bound as a let.
  std::int32_t Run_Methods(SE::Reference body) {
    return machine.Run_Int(Translate(CE::Let(Here, env.Instances.back().Methods, body->To_Core())));
  }
  std::string Failure_Methods(SE::Reference body) {
    return machine.Run_Failure(Translate(CE::Let(Here, env.Instances.back().Methods, body->To_Core())));
  }
  const Machine_Environment::Declared& Last() const { return env.Instances.back(); }

  const D::Instance* shape = nullptr;
  const D::Instance* color = nullptr;
  Test_Parse parse{&env};
  const Brontel::Source::Source_Location clause = At(12, 3);
};

SE::Reference Pair(const char* a, const char* b) { return Ap(KE("Pair"), {I(a), I(b)}); }
SE::Reference One(const char* a) { return Ap(KE("One"), {I(a)}); }

}  // namespace

TEST_F(Derived, The_Instance_Has_The_Class_On_Every_Type_Variable_A_Field_Holds) {
  // data T a b = T a | U, deriving Eq and Ord: Eq a => Eq (T a b), b left
  // out since no field holds it (T Int (Int -> Int) is in Eq); two
  // independent instances.
  const CT::Reference t_ab = App(Con("T", 2), {Var("a"), Var("b")});
  const D::Instance* t = Build(t_ab, {{"T", Fn(Var("a"), t_ab)}, {"U", t_ab}});
  Declare(t);
  Deriving::Derive_Eq(parse, clause, *t);
  Deriving::Derive_Ord(parse, clause, *t);
  ASSERT_EQ(env.Instances.size(), 2u);
  EXPECT_EQ(env.Instances[0].Class, "Eq");
  EXPECT_EQ(env.Instances[0].Context, "Eq a");
  EXPECT_EQ(env.Instances[0].Type, "T a b");
  EXPECT_EQ(env.Instances[1].Class, "Ord");
  EXPECT_EQ(env.Instances[1].Context, "Ord a");
  EXPECT_NE(env.Instances[0].Methods, env.Instances[1].Methods);
  // data Q a b c = Q c b: the parameters the fields hold, in the head's order.
  const CT::Reference q_abc = App(Con("Q", 3), {Var("a"), Var("b"), Var("c")});
  const D::Instance* q = Build(q_abc, {{"Q", Fn(Var("c"), Fn(Var("b"), q_abc))}});
  Declare(q);
  Deriving::Derive_Eq(parse, clause, *q);
  EXPECT_EQ(Last().Context, "Eq b,Eq c");
  // A type without variables: an empty context.
  Deriving::Derive_Show(parse, clause, *shape);
  EXPECT_EQ(Last().Class, "Show");
  EXPECT_EQ(Last().Context, "");
  EXPECT_EQ(Last().Type, "Shape");
  // Enum of a phantom type: no context at all.
  const CT::Reference phantom = App(Con("Tag", 1), {Var("p")});
  const D::Instance* tag = Build(phantom, {{"A", phantom}, {"B", phantom}});
  Declare(tag);
  Deriving::Derive_Enum(parse, clause, *tag);
  Deriving::Derive_Bounded(parse, clause, *tag);
  EXPECT_EQ(env.Instances[env.Instances.size() - 2].Context, "");
  EXPECT_EQ(Last().Class, "Bounded");
  EXPECT_EQ(Last().Context, "");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Derived, Eq_Compares_Constructors_And_Then_Fields) {
  Deriving::Derive_Eq(parse, clause, *shape);
  auto equal = [&](SE::Reference a, SE::Reference b) { return Run_Methods(Ap(V("toInt"), {Ap(V("=="), {a, b})})); };
  EXPECT_EQ(equal(KE("Dot"), KE("Dot")), 1);
  EXPECT_EQ(equal(KE("Dot"), One("1")), 0);
  EXPECT_EQ(equal(Pair("1", "2"), Pair("1", "2")), 1);
  EXPECT_EQ(equal(Pair("1", "2"), Pair("1", "3")), 0);
  EXPECT_EQ(equal(Pair("1", "2"), Pair("4", "2")), 0);
  EXPECT_EQ(equal(One("4"), One("4")), 1);
  EXPECT_EQ(equal(One("4"), Pair("4", "4")), 0);
  // a /= b = not (a == b) through the class's ==: shown here at Int, since
  // the class's instance for Shape is the environment's to make.
  EXPECT_EQ(Run_Methods(Ap(V("toInt"), {Ap(V("/="), {I("1"), I("2")})})), 1);
  EXPECT_EQ(Run_Methods(Ap(V("toInt"), {Ap(V("/="), {I("3"), I("3")})})), 0);
}

TEST_F(Derived, Ord_Follows_Declaration_Order_Then_Fields_Left_To_Right) {
  Deriving::Derive_Ord(parse, clause, *shape);
  auto compare = [&](SE::Reference a, SE::Reference b) { return Run_Methods(Ap(V("ordInt"), {Ap(V("compare"), {a, b})})); };
  EXPECT_EQ(compare(KE("Dot"), Pair("9", "9")), -1);
  EXPECT_EQ(compare(One("0"), Pair("9", "9")), 1);
  EXPECT_EQ(compare(KE("Dot"), KE("Dot")), 0);
  EXPECT_EQ(compare(Pair("1", "5"), Pair("1", "3")), 1);
  EXPECT_EQ(compare(Pair("1", "3"), Pair("2", "0")), -1);
  EXPECT_EQ(compare(Pair("2", "2"), Pair("2", "2")), 0);
  EXPECT_EQ(compare(One("3"), One("4")), -1);
}

TEST_F(Derived, Ord_Of_An_Enumeration_Compares_Directly) {
  // Color = Red | Green | Blue: compare and its own <, <=, > and >=.
  Deriving::Derive_Ord(parse, clause, *color);
  for (const char* method : {"<", "<=", ">", ">="})
    EXPECT_NE(Brontel::Core::Binding_Groups::Binding(*Last().Methods, N::To_Name(method)), nullptr) << method;
  struct Case {
    const char* Left;
    const char* Right;
    std::int32_t Order;  // of compare: -1, 0, 1
  };
  const Case cases[] = {{"Red", "Blue", -1}, {"Blue", "Red", 1}, {"Green", "Green", 0}, {"Red", "Green", -1}};
  for (const Case& c : cases) {
    auto test = [&](const char* method) { return Run_Methods(Ap(V("toInt"), {Ap(V(method), {KE(c.Left), KE(c.Right)})})); };
    EXPECT_EQ(Run_Methods(Ap(V("ordInt"), {Ap(V("compare"), {KE(c.Left), KE(c.Right)})})), c.Order) << c.Left << c.Right;
    EXPECT_EQ(test("<"), c.Order < 0 ? 1 : 0) << c.Left << " < " << c.Right;
    EXPECT_EQ(test("<="), c.Order <= 0 ? 1 : 0) << c.Left << " <= " << c.Right;
    EXPECT_EQ(test(">"), c.Order > 0 ? 1 : 0) << c.Left << " > " << c.Right;
    EXPECT_EQ(test(">="), c.Order >= 0 ? 1 : 0) << c.Left << " >= " << c.Right;
  }
}

TEST_F(Derived, Ord_With_Fields_Has_Its_Own_Comparisons) {
  // Shape's <, <=, > and >= through its own compare, not the class's
  // defaults (their results are run in tests/haskell/deriving_compare_fields,
  // where the instance is the environment's).
  Deriving::Derive_Ord(parse, clause, *shape);
  for (const char* method : {"<", "<=", ">", ">="})
    EXPECT_NE(Brontel::Core::Binding_Groups::Binding(*Last().Methods, N::To_Name(method)), nullptr) << method;
}

TEST_F(Derived, Comparisons_Force_The_Left_Operand_First) {
  // Derived == and compare match their first operand first: of two
  // failing operands, the left one's failure is the one seen.
  auto fails = [](const char* text) { return Ap(V("Prelude.error"), {SE::String_Literal(Here, text)}); };
  struct Case {
    void (*Derive)(Brontel::Syntax::Parse_Context_Abstraction&, const Brontel::Source::Source_Location&,
                   const D::Instance&);
    const D::Instance* const* Type;
    const char* Method;
    const char* Result;  // toInt or ordInt
  };
  const Case cases[] = {
      {&Deriving::Derive_Eq, &color, "==", "toInt"},      {&Deriving::Derive_Eq, &shape, "==", "toInt"},
      {&Deriving::Derive_Ord, &color, "compare", "ordInt"}, {&Deriving::Derive_Ord, &shape, "compare", "ordInt"},
      {&Deriving::Derive_Ord, &color, "<", "toInt"},      {&Deriving::Derive_Ord, &color, "<=", "toInt"},
      {&Deriving::Derive_Ord, &color, ">", "toInt"},      {&Deriving::Derive_Ord, &color, ">=", "toInt"},
  };
  for (const Case& c : cases) {
    c.Derive(parse, clause, **c.Type);
    EXPECT_EQ(Failure_Methods(Ap(V(c.Result), {Ap(V(c.Method), {fails("left"), fails("right")})})), "left") << c.Method;
    // With the left operand a value, the right one is forced.
    const SE::Reference value = *c.Type == color ? KE("Green") : One("1");
    EXPECT_EQ(Failure_Methods(Ap(V(c.Result), {Ap(V(c.Method), {value, fails("right")})})), "right") << c.Method;
  }
}

TEST_F(Derived, The_Code_Grows_With_The_Constructors_Not_Their_Square) {
  // Equations of == or compare that each matched the other operand, and a
  // constructor's definition copied wherever Enum names it, both grow with
  // the square of the number of constructors.
  const CT::Reference a = Var("a");
  Add_Type("Prelude.enumFromTo", Scheme(Fn(a, Fn(a, a))));
  Add_Type("Prelude.enumFromThenTo", Scheme(Fn(a, Fn(a, Fn(a, a)))));
  Add_Type("Prelude.fromEnum", Scheme(Fn(a, Int_T)));
  Add_Type("Prelude.>=", Scheme(Fn(Int_T, Fn(Int_T, Con("Bool")))));
  using Deriver = void (*)(Brontel::Syntax::Parse_Context_Abstraction&, const Brontel::Source::Source_Location&,
                           const D::Instance&);
  struct Case {
    const char* Class;
    Deriver Derive;
    std::int32_t With_Fields;  // how many of the constructors take an Int
  };
  const Case cases[] = {
      {"Eq", &Deriving::Derive_Eq, 0},   {"Eq", &Deriving::Derive_Eq, 2},     {"Ord", &Deriving::Derive_Ord, 0},
      {"Ord", &Deriving::Derive_Ord, 2}, {"Enum", &Deriving::Derive_Enum, 0},
      {"Bounded", &Deriving::Derive_Bounded, 0},
  };
  int types = 0;
  for (const Case& c : cases) {
    auto nodes = [&](std::int32_t n) {
      const CT::Reference t = Con("Many" + std::to_string(++types));
      std::vector<Con_Declaration> constructors;
      for (std::int32_t k = 0; k < n; ++k)
        constructors.push_back({"K" + std::to_string(types) + "_" + std::to_string(k), k < c.With_Fields ? Fn(Int_T, t) : t});
      const D::Instance* dt = Build(t, constructors);
      Declare(dt);
      c.Derive(parse, clause, *dt);
      return Calc::Tree_Size(Translate(CE::Let(Here, Last().Methods, I("0")->To_Core())));
    };
    const std::size_t at_n = nodes(40);
    const std::size_t at_2n = nodes(80);
    EXPECT_LE(static_cast<double>(at_2n), 2.2 * static_cast<double>(at_n))
        << c.Class << " with " << c.With_Fields << " fields: " << at_n << " then " << at_2n;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Derived, One_Constructor_Types) {
  // data K = K: == only through its True case, compare EQ, and every Enum
  // and Bounded method gives K.
  const D::Instance* k = Build(Con("K"), {{"K", Con("K")}});
  Declare(k);
  Deriving::Derive_Eq(parse, clause, *k);
  EXPECT_EQ(Run_Methods(Ap(V("toInt"), {Ap(V("=="), {KE("K"), KE("K")})})), 1);
  Deriving::Derive_Ord(parse, clause, *k);
  EXPECT_EQ(Run_Methods(Ap(V("ordInt"), {Ap(V("compare"), {KE("K"), KE("K")})})), 0);
  Deriving::Derive_Bounded(parse, clause, *k);
  EXPECT_EQ(Last().Methods->Show(), "minBound=K;maxBound=K");
  Deriving::Derive_Enum(parse, clause, *k);
  const std::string then = Brontel::Core::Binding_Groups::Binding(*Last().Methods, N::To_Name("enumFromThen"))->Show();
  EXPECT_NE(then.find("Prelude.True -> K;Prelude.False -> K"), std::string::npos) << then;

  // data W = W Int: the one field is compared alone, without && or t.
  const D::Instance* w = Build(Con("W"), {{"W", Fn(Int_T, Con("W"))}});
  Declare(w);
  Deriving::Derive_Eq(parse, clause, *w);
  EXPECT_EQ(Last().Methods->Show().find("&&"), std::string::npos);
  EXPECT_EQ(Run_Methods(Ap(V("toInt"), {Ap(V("=="), {Ap(KE("W"), {I("3")}), Ap(KE("W"), {I("3")})})})), 1);
  Deriving::Derive_Ord(parse, clause, *w);
  EXPECT_EQ(Last().Methods->Show().find("EQ"), std::string::npos);
  EXPECT_EQ(Run_Methods(Ap(V("ordInt"), {Ap(V("compare"), {Ap(KE("W"), {I("3")}), Ap(KE("W"), {I("1")})})})), 1);
}

TEST_F(Derived, Show_Writes_Each_Form_At_Its_Precedence) {
  // data S = Dot | Pair Int Int | Rec {val :: Int, other :: Int} | Int :+ Int
  //        | Int `Plus` Int | (:&) Int, with infixl 6 :+.
  const CT::Reference s_t = Con("S");
  const D::Instance* s = Build(s_t, {{"Dot", s_t},
                                     {"Pair", Fn(Int_T, Fn(Int_T, s_t))},
                                     {"Rec", Fn(Int_T, Fn(Int_T, s_t)), {"val", "other"}},
                                     {":+", Fn(Int_T, Fn(Int_T, s_t)), {}, true},
                                     {"Plus", Fn(Int_T, Fn(Int_T, s_t)), {}, true},
                                     {":&", Fn(Int_T, s_t)}});
  Declare(s);
  // Show at Int for single digits, and the Prelude's functions of shows.
  const CT::Reference a = Var("a");
  const CT::Reference shows = Fn(CT::String_Type(), CT::String_Type());
  auto scheme = [](std::vector<Pr::Instance> predicates, CT::Reference t) {
    const auto* q = Brontel::Core::Qualified_Types::Qualified_Type(Pr::Predicate_Array(std::move(predicates)), t);
    return Brontel::Core::Schemes::Quantify(q->Tyvars(), q);
  };
  Add_Type("Prelude.showsPrec", scheme({Pr::Predicate("Show", a)}, Fn(Int_T, Fn(a, shows))));
  Add_Type("Prelude.showString", scheme({}, Fn(CT::String_Type(), shows)));
  Add_Type("Prelude.showParen", scheme({}, Fn(Con("Bool"), Fn(shows, shows))));
  Add_Type("Prelude..", scheme({}, Fn(Fn(Var("b"), Var("c")), Fn(Fn(a, Var("b")), Fn(a, Var("c"))))));
  Add_Type("Prelude.>", scheme({}, Fn(Int_T, Fn(Int_T, Con("Bool")))));
  Add_Type("Prelude.>=", scheme({}, Fn(Int_T, Fn(Int_T, Con("Bool")))));
  env.Classes.Add_Instance(Pr::Predicate("Show", Int_T));
  const Calc::Term true_value = D::Con_Defn(*bool_type, 1);
  const Calc::Term false_value = D::Con_Defn(*bool_type, 2);
  machine.Define("append", Calc::Apply(Calc::Fixed_Point(), Lm("ap", Lm("xs", Lm("ys", Call(R("xs"), {R("ys"),
      Lm("x", Lm("xt", Call(R(":"), {R("x"), Call(R("ap"), {R("xt"), R("ys")})})))}))))));
  machine.Define("Prelude.showString", R("append"));
  machine.Define("Prelude.showParen", Lm("b", Lm("p", Call(R("b"), {
      Lm("r", Call(R(":"), {Calc::Integer_Constant('('), Calc::Apply(R("p"), Call(R(":"), {Calc::Integer_Constant(')'), R("r")}))})),
      R("p")}))));
  machine.Define("Prelude..", Lm("f", Lm("g", Lm("x", Calc::Apply(R("f"), Calc::Apply(R("g"), R("x")))))));
  machine.Define("Prelude.>", Lm("x", Lm("y", Call(R("#lt"), {R("y"), R("x"), true_value, false_value}))));
  machine.Define("Prelude.>=", Lm("x", Lm("y", Call(R("#lt"), {R("x"), R("y"), false_value, true_value}))));
  machine.Define("Prelude.showsPrec", Lm("d", Calc::Apply(R("d"), CE::Selector(1, 1))));
  machine.Define("<Show Int>", Lm("s", Calc::Apply(R("s"), Lm("p", Lm("n", Lm("r",
      Call(R(":"), {Call(R("#add"), {Calc::Integer_Constant('0'), R("n")}), R("r")})))))));

  Deriving::Derive_Show(parse, clause, *s);
  ASSERT_EQ(Last().Class, "Show");
  auto shown = [&](const char* precedence, SE::Reference value) {
    return Failure_Methods(
        Ap(V("Prelude.error"), {Ap(V("showsPrec"), {I(precedence), value, SE::String_Literal(Here, "")})}));
  };
  auto two = [](const char* con) { return Ap(KE(con), {I("1"), I("2")}); };
  struct Case {
    const char* Precedence;
    SE::Reference Value;
    const char* Text;
  };
  const Case cases[] = {
      {"11", KE("Dot"), "Dot"},
      {"10", two("Pair"), "Pair 1 2"},
      {"11", two("Pair"), "(Pair 1 2)"},
      {"0", two("Rec"), "Rec {val = 1, other = 2}"},
      {"10", two("Rec"), "Rec {val = 1, other = 2}"},
      {"11", two("Rec"), "(Rec {val = 1, other = 2})"},
      {"6", two(":+"), "1 :+ 2"},
      {"7", two(":+"), "(1 :+ 2)"},
      {"9", two("Plus"), "1 `Plus` 2"},
      {"10", two("Plus"), "(1 `Plus` 2)"},
      {"0", Ap(KE(":&"), {I("3")}), "(:&) 3"},
      {"11", Ap(KE(":&"), {I("3")}), "((:&) 3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(c.Precedence, c.Value), c.Text) << c.Text;
}

TEST_F(Derived, Read_Parses_Each_Item_Through_Lex_And_Fields_Through_ReadsPrec) {
  // data P = P Int | Q: readsPrec d s = A1 ++ A2, each alternative a chain
  // of binds over lexemes and fields ending in the constructor's value.
  const CT::Reference p_t = Con("P");
  const D::Instance* p = Build(p_t, {{"P", Fn(Int_T, p_t)}, {"Q", p_t}});
  Declare(p);
  Deriving::Derive_Read(parse, clause, *p);
  ASSERT_EQ(Last().Class, "Read");
  EXPECT_EQ(Last().Context, "");
  const auto* binding = Brontel::Core::Binding_Groups::Binding(*Last().Methods, N::To_Name("readsPrec"));
  ASSERT_NE(binding, nullptr);
  // The names in the order drawn: d s, then Q's alternative (x0 z1 f1), then
  // P's (x0 z1 z2 f2 f1).
  const std::string q_alt =
      "Prelude.readParen Prelude.False (\\_3 -> Prelude.>>= (Prelude.filter (\\_5 -> Prelude.== (Prelude.fst _5) Q) "
      "(Prelude.lex _3)) (\\_4 -> Prelude.return ((,) Q (Prelude.snd _4)))) _2";
  const std::string p_alt =
      "Prelude.readParen (Prelude.> _1 10) (\\_6 -> Prelude.>>= (Prelude.filter (\\_10 -> Prelude.== (Prelude.fst _10) "
      "P) (Prelude.lex _6)) (\\_7 -> Prelude.>>= (Prelude.readsPrec 11 (Prelude.snd _7)) (\\_8 -> Prelude.return "
      "((,) (P (Prelude.fst _8)) (Prelude.snd _8))))) _2";
  // The two arguments go through the match compiler's variable columns.
  EXPECT_EQ(Renumbered(binding->Show()),
            Renumbered("readsPrec=_1 -> \\_12 -> let {_11=_2 -> Prelude.++ (" + p_alt + ") (" + q_alt + ")} in _11 _12"));
}

TEST_F(Derived, Read_Items_Of_Records_Infix_And_Symbolic_Constructors) {
  // data V = V {va :: Int, vb :: Int} | Int :+ Int | Int `Plus` Int | (:&) Int
  const CT::Reference v_t = Con("V");
  const D::Instance* v = Build(v_t, {{"V", Fn(Int_T, Fn(Int_T, v_t)), {"va", "vb"}},
                                     {":+", Fn(Int_T, Fn(Int_T, v_t)), {}, true},
                                     {"Plus", Fn(Int_T, Fn(Int_T, v_t)), {}, true},
                                     {":&", Fn(Int_T, v_t)}});
  Declare(v);
  Deriving::Derive_Read(parse, clause, *v);
  const std::string text =
      Brontel::Core::Binding_Groups::Binding(*Last().Methods, N::To_Name("readsPrec"))->Show();
  // The lexemes in the order they are matched, and the precedences of the
  // fields and of the parenthesis tests.
  std::vector<std::string> lexemes;
  const std::string lexeme_mark = "(Prelude.fst ";
  for (std::size_t at = text.find("Prelude.== " + lexeme_mark); at != std::string::npos;
       at = text.find("Prelude.== " + lexeme_mark, at + 1)) {
    const std::size_t start = text.find(") ", at + 11) + 2;
    lexemes.push_back(text.substr(start, text.find(')', start + 1) - start));  // a lexeme has one character at least
  }
  EXPECT_EQ(lexemes, (std::vector<std::string>{"V", "{", "va", "=", ",", "vb", "=", "}", ":+", "`", "Plus", "`", "(",
                                               ":&", ")"}));
  std::vector<std::string> tests_and_fields;
  for (std::size_t at = text.find("Prelude.readParen (Prelude.> "); at != std::string::npos;
       at = text.find("Prelude.readParen (Prelude.> ", at + 1))
    tests_and_fields.push_back(text.substr(text.find(' ', at + 29) + 1, 2));
  EXPECT_EQ(tests_and_fields, (std::vector<std::string>{"11", "6)", "9)", "10"}));
  EXPECT_NE(text.find("Prelude.readsPrec 7 "), std::string::npos);   // the fields of :+ at 6 + 1
  EXPECT_NE(text.find("Prelude.readsPrec 10 "), std::string::npos);  // of `Plus` at 9 + 1
  EXPECT_NE(text.find("Prelude.readsPrec 0 "), std::string::npos);   // of the record
  EXPECT_NE(text.find("Prelude.readsPrec 11 "), std::string::npos);  // of (:&)

  // One constructor: no ++.
  const D::Instance* w = Build(Con("W"), {{"W", Con("W")}});
  Declare(w);
  Deriving::Derive_Read(parse, clause, *w);
  const std::string single = Brontel::Core::Binding_Groups::Binding(*Last().Methods, N::To_Name("readsPrec"))->Show();
  EXPECT_EQ(single.find("Prelude.++"), std::string::npos);
  EXPECT_NE(single.find("Prelude.readParen Prelude.False"), std::string::npos);
}

TEST_F(Derived, Enum_Numbers_The_Constructors_From_Zero) {
  const CT::Reference a = Var("a");
  auto scheme = [](CT::Reference t) { return Scheme(t); };
  // Stand-ins: enumFromTo x y = y and enumFromThenTo x y z = z show which
  // bound each method asks for.
  Add_Type("Prelude.enumFromTo", scheme(Fn(a, Fn(a, a))));
  Add_Type("Prelude.enumFromThenTo", scheme(Fn(a, Fn(a, Fn(a, a)))));
  Add_Type("Prelude.fromEnum", scheme(Fn(Con("Color"), Int_T)));
  Add_Type("Prelude.>=", scheme(Fn(Int_T, Fn(Int_T, Con("Bool")))));
  Add_Type("colorInt", scheme(Fn(Con("Color"), Int_T)));
  const Calc::Term true_value = D::Con_Defn(*bool_type, 1);
  const Calc::Term false_value = D::Con_Defn(*bool_type, 2);
  machine.Define("Prelude.enumFromTo", Lm("x", Lm("y", R("y"))));
  machine.Define("Prelude.enumFromThenTo", Lm("x", Lm("y", Lm("z", R("z")))));
  machine.Define("colorInt", Lm("c", Call(R("c"), {Calc::Integer_Constant(0), Calc::Integer_Constant(1), Calc::Integer_Constant(2)})));
  machine.Define("Prelude.fromEnum", R("colorInt"));
  machine.Define("Prelude.>=", Lm("x", Lm("y", Call(R("#lt"), {R("x"), R("y"), false_value, true_value}))));

  Deriving::Derive_Enum(parse, clause, *color);
  ASSERT_EQ(Last().Class, "Enum");
  EXPECT_EQ(Run_Methods(Ap(V("fromEnum"), {KE("Blue")})), 2);
  EXPECT_EQ(Run_Methods(Ap(V("fromEnum"), {KE("Red")})), 0);
  EXPECT_EQ(Run_Methods(Ap(V("colorInt"), {Ap(V("toEnum"), {I("1")})})), 1);
  EXPECT_EQ(Failure_Methods(Ap(V("colorInt"), {Ap(V("toEnum"), {I("3")})})), "toEnum: no Color has that number");
  EXPECT_EQ(Run_Methods(Ap(V("colorInt"), {Ap(V("enumFrom"), {KE("Green")})})), 2);
  // Counting up runs to the last constructor, counting down to the first.
  EXPECT_EQ(Run_Methods(Ap(V("colorInt"), {Ap(V("enumFromThen"), {KE("Red"), KE("Green")})})), 2);
  EXPECT_EQ(Run_Methods(Ap(V("colorInt"), {Ap(V("enumFromThen"), {KE("Green"), KE("Red")})})), 0);
  EXPECT_EQ(Run_Methods(Ap(V("colorInt"), {Ap(V("enumFromThen"), {KE("Green"), KE("Green")})})), 2);
}

TEST_F(Derived, Bounded_Of_An_Enumeration_And_Of_A_Product) {
  Add_Type("colorInt", Scheme(Fn(Con("Color"), Int_T)));
  machine.Define("colorInt", Lm("c", Call(R("c"), {Calc::Integer_Constant(0), Calc::Integer_Constant(1), Calc::Integer_Constant(2)})));
  Deriving::Derive_Bounded(parse, clause, *color);
  EXPECT_EQ(Run_Methods(Ap(V("colorInt"), {V("minBound")})), 0);
  EXPECT_EQ(Run_Methods(Ap(V("colorInt"), {V("maxBound")})), 2);

  // data P a b = P a b: P minBound minBound under (Bounded a, Bounded b).
  const CT::Reference p_ab = App(Con("P", 2), {Var("a"), Var("b")});
  const D::Instance* p = Build(p_ab, {{"P", Fn(Var("a"), Fn(Var("b"), p_ab))}});
  Declare(p);
  Deriving::Derive_Bounded(parse, clause, *p);
  EXPECT_EQ(Last().Context, "Bounded a,Bounded b");
  EXPECT_EQ(Brontel::Core::Binding_Groups::Binding(*Last().Methods, N::To_Name("minBound"))->Show(),
            "minBound=P minBound minBound");
  EXPECT_EQ(Brontel::Core::Binding_Groups::Binding(*Last().Methods, N::To_Name("maxBound"))->Show(),
            "maxBound=P maxBound maxBound");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Derived, Refusals_Are_Errors_At_The_Clause_And_Declare_Nothing) {
  // data Wrap f a = Wrap (f a): a context on f and a cannot cover f a.
  const CT::Reference wrap_fa = App(Con("Wrap", 2), {Var("f"), Var("a")});
  const D::Instance* wrap = Build(wrap_fa, {{"Wrap", Fn(App(Var("f"), {Var("a")}), wrap_fa)}});
  // data Box a = Box (Maybe a): a type constructor applied is fine.
  const CT::Reference box_a = App(Con("Box", 1), {Var("a")});
  const D::Instance* box = Build(box_a, {{"Box", Fn(App(Con("Maybe", 1), {Var("a")}), box_a)}});
  // data Mixed = M Int | N, and data One = One Int Int
  const CT::Reference mixed_t = Con("Mixed");
  const D::Instance* mixed = Build(mixed_t, {{"M", Fn(Int_T, mixed_t)}, {"N", mixed_t}});
  const CT::Reference one_t = Con("Single");
  const D::Instance* single = Build(one_t, {{"Single", Fn(Int_T, Fn(Int_T, one_t))}});
  for (const D::Instance* dt : {wrap, box, mixed, single}) Declare(dt);

  using Deriver = void (*)(Brontel::Syntax::Parse_Context_Abstraction&, const Brontel::Source::Source_Location&,
                           const D::Instance&);
  struct Case {
    Deriver Derive;
    const D::Instance* Type;
    const char* Refusal;  // null when the instance is declared
  };
  const Case cases[] = {
      {&Deriving::Derive_Show, wrap, "cannot derive Show for Wrap: a field applies one of its type variables"},
      {&Deriving::Derive_Eq, wrap, "cannot derive Eq for Wrap: a field applies one of its type variables"},
      {&Deriving::Derive_Ord, wrap, "cannot derive Ord for Wrap: a field applies one of its type variables"},
      {&Deriving::Derive_Read, wrap, "cannot derive Read for Wrap: a field applies one of its type variables"},
      {&Deriving::Derive_Bounded, wrap, "cannot derive Bounded for Wrap: a field applies one of its type variables"},
      {&Deriving::Derive_Show, box, nullptr},
      {&Deriving::Derive_Enum, mixed, "cannot derive Enum for Mixed: a constructor has fields"},
      {&Deriving::Derive_Bounded, mixed,
       "cannot derive Bounded for Mixed: it has more than one constructor, and one of them has fields"},
      {&Deriving::Derive_Enum, single, "cannot derive Enum for Single: a constructor has fields"},
      {&Deriving::Derive_Bounded, single, nullptr},
  };
  for (const Case& c : cases) {
    const std::size_t instances = env.Instances.size();
    const std::size_t reports = Messages().size();
    const auto errors = Brontel::Errors::Error_Count();
    c.Derive(parse, clause, *c.Type);
    if (c.Refusal == nullptr) {
      EXPECT_EQ(env.Instances.size(), instances + 1);
      EXPECT_EQ(Messages().size(), reports);
      continue;
    }
    EXPECT_EQ(env.Instances.size(), instances) << c.Refusal;
    ASSERT_EQ(Messages().size(), reports + 1) << c.Refusal;
    EXPECT_EQ(Messages().back(), std::string("Main.hs:12:3: ") + c.Refusal);
    EXPECT_EQ(Brontel::Errors::Error_Count(), errors + 1);
  }
}

TEST_F(Derived, Inside_The_Prelude_Its_Names_Are_Written_Bare) {
  auto text = [](const Brontel::Core::Binding_Groups::Instance* g) { return g->Show(); };
  Deriving::Derive_Eq(parse, clause, *shape);
  const std::string outside = text(Last().Methods);
  for (const char* name : {"Prelude.not", "Prelude.==", "Prelude.&&", "Prelude.False"})
    EXPECT_NE(outside.find(name), std::string::npos) << name;
  Brontel::Prelude_Names::Set_Current_Module("Prelude");
  Deriving::Derive_Eq(parse, clause, *shape);
  Brontel::Prelude_Names::Set_Current_Module("Main");
  const std::string inside = text(Last().Methods);
  EXPECT_EQ(inside.find("Prelude."), std::string::npos);
  EXPECT_NE(inside.find("not"), std::string::npos);
  EXPECT_NE(inside.find("&&"), std::string::npos);
}
