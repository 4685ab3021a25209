// End to end: Core built by hand, inferred, translated to calculus and run on the machine with test primitives.
#include <gtest/gtest.h>

#include "brontel/core/core_expressions_inference.hpp"
#include "brontel/core/core_expressions_translation.hpp"
#include "brontel/core/core_inference_defaulting.hpp"
#include "tests/brontel/core/data_type_support.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/core/environment_support.hpp"
#include "tests/brontel/core/inference_support.hpp"
#include "tests/brontel/core/translation_support.hpp"

using namespace Inference_Support;
namespace Calc = Brontel::Calculus;
namespace D = Brontel::Data_Types;
namespace CE = Brontel::Core::Expressions;
namespace Defaulting = Brontel::Core::Inference::Defaulting;

namespace {

// Calculus builders for the runtime definitions.
Calc::Term R(const std::string& name) { return Calc::Reference_Named(name); }
// Binds by name: a reference made by R with the same text inside the body is the bound variable,
// so these definitions must avoid reusing a name that they need from outside.
Calc::Term Lm(const std::string& v, Calc::Term body) { return Calc::Lambda_Named(v, body); }
// Applies from the left, one argument at a time: Call(f, {x, y}) is (f x) y, and an empty list
// gives f itself.
Calc::Term Call(Calc::Term f, std::initializer_list<Calc::Term> xs) {
  for (Calc::Term x : xs) f = Calc::Apply(f, x);
  return f;
}

// The order matters: the fixture takes True as constructor 1 and False as constructor 2.
const D::Instance* Bool_Type() {
  return Data_Type_Support::Build(Bool(), {{"True", Bool()}, {"False", Bool()}});
}
// The empty list is constructor 1 and ":" is constructor 2, as the machine definitions in the
// fixture expect.
const D::Instance* List_Type() {
  const CT::Reference list_a = CT::List_Of(Var("a"));
  return Data_Type_Support::Build(list_a, {{"[]", list_a}, {":", Fn(Var("a"), Fn(list_a, list_a))}});
}

// A Prelude of lists, Bool and Maybe; Eq, Ord over Eq and Num with their Int
// (and Char) instances. A dictionary is a tuple \s. s m1 .. mn of its
// methods (an Ord dictionary holds its Eq dictionary), and an accessor picks
// its component.
class On_The_Machine : public testing::Test {
 protected:
  // Fills three places that must agree on names: env for translation, types for inference and
  // machine for running. A name known to inference but neither bound nor defined on the machine
  // can still fail when the term runs.
  On_The_Machine() {
    env.Classes = Class_Environment_Support::Standard_Classes();
    // An instance added here needs its dictionary on the machine, as "<Num Int>" and "<Ord Int>"
    // below, before a term using it can run.
    env.Classes.Add_Instance(Pred("Num", CT::Int_Type()));
    env.Classes.Add_Instance(Pred("Ord", CT::Int_Type()));
    env.Add(bool_type);
    env.Add(list_type);
    env.Add(Data_Type_Support::Maybe());

    const CT::Reference a = Var("a");
    // Insert_Named returns the extended environment, so the result has to be stored back or the
    // entry is lost.
    auto add = [this](const std::string& name, const Sch::Instance* s) { types = TE::Insert_Named(types, name, s); };
    // Taking the schemes from the data types themselves keeps inference in step with the
    // constructors that env hands to translation.
    for (const D::Instance* dt : {bool_type, list_type, Data_Type_Support::Maybe()})
      for (std::int32_t i = 1; i <= dt->Con_Count; ++i)
        add(Brontel::Names::To_String(D::Con_Name(*dt, i)), D::Con_Type(*dt, i));
    for (const char* op : {"+", "-", "*"}) add(op, Over({Pred("Num", a)}, Fn(a, Fn(a, a))));
    add("==", Over({Pred("Eq", a)}, Fn(a, Fn(a, Bool()))));

    const Calc::Term true_value = D::Con_Defn(*bool_type, 1);
    const Calc::Term false_value = D::Con_Defn(*bool_type, 2);
    // Define only records a term; it is installed when its name is first looked up. The
    // definitions may therefore stand in any order and refer to one another.
    machine.Define("[]", D::Con_Defn(*list_type, 1));
    machine.Define(":", D::Con_Defn(*list_type, 2));
    // The order fixes each method's place in a Num dictionary and must match the tuple built for
    // "<Num Int>".
    const char* num_methods[] = {"+", "-", "*", "fromInteger"};
    for (int i = 1; i <= 4; ++i) {
      // Hands the dictionary a selector for component i of 4. For "*", i is 3: the dictionary
      // applies the selector to #add, #sub, #mul and the identity, and #mul comes out.
      const Calc::Term accessor = Lm("d", Calc::Apply(R("d"), CE::Selector(i, 4)));
      machine.Define(CE::Method_Accessor_Name("Num", num_methods[i - 1]), accessor);
      // The three operators are also defined under their plain names; fromInteger is reachable
      // only through its accessor name.
      if (i < 4) machine.Define(num_methods[i - 1], accessor);
    }
    // At Int, fromInteger is the identity.
    machine.Define("<Num Int>", Lm("s", Call(R("s"), {R("#add"), R("#sub"), R("#mul"), Lm("n", R("n"))})));
    const Calc::Term equal = Lm("d", Calc::Apply(R("d"), CE::Selector(1, 1)));
    machine.Define("$method:Eq:==", equal);
    machine.Define("==", equal);
    // #eq forces x and y only and returns one of the two remaining arguments, so the comparison
    // yields a Bool value directly.
    const Calc::Term eq_int =
        Lm("s", Calc::Apply(R("s"), Lm("x", Lm("y", Call(R("#eq"), {R("x"), R("y"), true_value, false_value})))));
    machine.Define("<Eq Int>", eq_int);
    // Char shares the Int dictionary, which holds as long as characters reach #eq in a form that
    // reads as an integer.
    machine.Define("<Eq Char>", eq_int);
    // Its single component is the Eq dictionary. There are no comparison methods in it, so a test
    // using "<" would have to extend it.
    machine.Define("<Ord Int>", Lm("s", Calc::Apply(R("s"), R("<Eq Int>"))));
    machine.Define("$super:Ord:Eq", Lm("d", Calc::Apply(R("d"), CE::Selector(1, 1))));
  }

  // let BINDINGS in BODY as the interpreter handle runs an expression:
  // inferred, defaulted, brought up to date and translated.
  Calc::Term Translate(std::vector<const CB::Instance*> explicit_bindings,
                       std::vector<std::vector<const CB::Instance*>> components, CE::Instance* body) {
    // The steps below work on this one expression in place, and their order counts: inference
    // first, defaulting of the predicates it left over, then the type update, and only then
    // translation, which reads the result.
    CE::Instance* x = Let(Group_Of(std::move(explicit_bindings), std::move(components)), body);
    Inf::Inference_Context ctx = Inf::Initial_Context(types);
    ctx.Set_Classes(&env);
    Brontel::Core::Expressions::Inference::Infer(ctx, *x);
    Defaulting::Default_Group(ctx, ctx.Predicates(), Brontel::Core::Tyvars::Tyvar_Array());
    Defaulting::Default(ctx, ctx.Predicates(), Brontel::Core::Tyvars::Tyvar_Array(), nullptr);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has a
    // result; after a failure the translation is still attempted.
    EXPECT_TRUE(ctx.Success()) << ctx.Error_Message();
    EXPECT_FALSE(ctx.Rejected());
    ctx.Update_Types(*x);
    return CE::To_Calculus(*x, ctx, env);
  }

  // The list of the expressions.
  CE::Instance* List(std::initializer_list<CE::Instance*> xs) {
    // Builds from the last item back, so {1, 2} becomes 1 : (2 : []), and no items give "[]".
    std::vector<CE::Instance*> items(xs);
    CE::Instance* l = C("[]");
    for (auto x = items.rbegin(); x != items.rend(); ++x) l = Ap(C(":"), {*x, l});
    return l;
  }
  // toInt: True -> 1; False -> 0.
  const CB::Instance* To_Int() {
    // Turns a Bool result into a number, since Run_Int accepts nothing but an integer.
    return Implicit("toInt", {Alt(PC("True"), Int("1")), Alt(PC("False"), Int("0"))});
  }

  Diagnostics_Support::Collector collector;
  // Declared before env, which keeps pointers to the data types; the constructor's body needs both
  // of them ready.
  const D::Instance* bool_type = Bool_Type();
  const D::Instance* list_type = List_Type();
  Environment_Support::Test_Environment env;
  const TE::Instance* types = TE::Empty();
  // GoogleTest makes a new fixture for each test, so definitions installed by one test are not
  // seen by another.
  Translation_Support::Test_Machine machine;
};

}  // namespace

TEST_F(On_The_Machine, A_List_Summed_Through_Foldr) {
  // foldr f z = let go = ([] -> z; (x:xs) -> f x (go xs)) in go
  const CB::Instance* go = Implicit("go", {Alt(PC("[]"), V("z")),
                                          Alt(PC(":", {"x", "xs"}), Ap(V("f"), {V("x"), Ap(V("go"), V("xs"))}))});
  // The inner go takes f and z from the enclosing function, so the test also covers a local
  // recursive binding with free variables.
  const CB::Instance* foldr = Implicit("foldr", {Alt(PV("f"), Lam("z", Let(Group_Of({}, {{go}}), V("go"))))});
  const Calc::Term t = Translate({}, {{foldr}}, Ap(V("foldr"), {V("+"), Int("0"), List({Int("1"), Int("2"), Int("3"), Int("4")})}));
  // 1 + (2 + (3 + (4 + 0))) is 10.
  EXPECT_EQ(machine.Run_Int(t), 10);
}

TEST_F(On_The_Machine, An_Eq_Function_At_Two_Instance_Types) {
  // orElse: True -> \r -> True; False -> \r -> r
  const CB::Instance* or_else = Implicit("orElse", {Alt(PC("True"), Lam("r", C("True"))), Alt(PC("False"), Lam("r", V("r")))});
  // member x = let go = ([] -> False; (y:ys) -> orElse (x == y) (go ys)) in go
  const CB::Instance* go =
      Implicit("go", {Alt(PC("[]"), C("False")),
                      Alt(PC(":", {"y", "ys"}), Ap(V("orElse"), {Ap(V("=="), {V("x"), V("y")}), Ap(V("go"), V("ys"))}))});
  // One member serves both numbers and characters below, so it must stay overloaded and receive a
  // different Eq dictionary at each use.
  const CB::Instance* member = Implicit("member", {Alt(PV("x"), Let(Group_Of({}, {{go}}), V("go")))});
  auto ask = [&](CE::Instance* x, CE::Instance* l) { return Ap(V("toInt"), Ap(V("member"), {x, l})); };
  // 4 * found 3 + 2 * found 'c' + found 'z'
  CE::Instance* body = Ap(V("+"), {Ap(V("+"), {Ap(V("*"), {Int("4"), ask(Int("3"), List({Int("1"), Int("2"), Int("3")}))}),
                                             Ap(V("*"), {Int("2"), ask(Chr('c'), Str("abc"))})}),
                                  ask(Chr('z'), Str("ab"))});
  // 3 and 'c' are found and 'z' is not: 4 * 1 + 2 * 1 + 0 = 6. The weights 4, 2 and 1 give every
  // combination of answers its own sum, so a wrong result tells which search went wrong.
  EXPECT_EQ(machine.Run_Int(Translate({}, {{To_Int()}, {or_else}, {member}}, body)), 6);
}

TEST_F(On_The_Machine, A_Superclass_Selected_From_An_Ord_Dictionary) {
  // same :: Ord a => a -> a -> Bool; same x y = x == y
  const CT::Reference a = Var("a");
  // The signature offers only Ord, while the body needs Eq; the Eq dictionary must come out of the
  // Ord one.
  const CB::Instance* same = Explicit("same", {Alt(PV("x"), Lam("y", Ap(V("=="), {V("x"), V("y")})))},
                                     Over({Pred("Ord", a)}, Fn(a, Fn(a, Bool()))));
  CE::Instance* body = Ap(V("+"), {Ap(V("*"), {Int("2"), Ap(V("toInt"), Ap(V("same"), {Int("4"), Int("4")}))}),
                                  Ap(V("toInt"), Ap(V("same"), {Int("4"), Int("5")}))});
  const Calc::Term t = Translate({same}, {{To_Int()}}, body);
  // Shows that the superclass accessor is really used, which the number alone would not prove.
  EXPECT_TRUE(Calc::Occurs_Free(t, "$super:Ord:Eq"));
  // 2 * 1 for the equal pair plus 0 for the unequal one; swapped answers would give 1.
  EXPECT_EQ(machine.Run_Int(t), 2);
}

TEST_F(On_The_Machine, Literal_Pattern_Chains_Overloaded_And_At_Int) {
  // classify: 0 -> 100; 1 -> 200; n -> n + 1, overloaded in its scrutinee,
  // and the same at Int, compared with the primitive equality.
  auto classify = [] {
    // Builds new nodes at each call, so the two bindings, inferred at different types, do not
    // share expressions.
    return std::vector<A::Instance*>{Alt(PI("0"), Int("100")), Alt(PI("1"), Int("200")),
                                     Alt(PV("n"), Ap(V("+"), {V("n"), Int("1")}))};
  };
  const std::vector<A::Instance*> overloaded = classify();
  const CB::Instance* c = CB::New_Implicit(Nm("c"), A::Alt_Array(overloaded), false);
  const std::vector<A::Instance*> at_int = classify();
  const CB::Instance* ci = CB::New_Explicit(Nm("ci"), A::Alt_Array(at_int), Over(Fn(CT::Int_Type(), CT::Int_Type())));
  // 100 + 200 + (7 + 1) = 308 for either function.
  auto sum = [&](const std::string& f) {
    return Ap(V("+"), {Ap(V("+"), {Ap(V(f), Int("0")), Ap(V(f), Int("1"))}), Ap(V(f), Int("7"))});
  };
  const Calc::Term t = Translate({ci}, {{c}}, Ap(V("-"), {sum("c"), sum("ci")}));
  EXPECT_TRUE(Calc::Occurs_Free(t, "$method:Num:fromInteger"));
  // The #eq inside "<Eq Int>" lies in the machine's definitions and not in t, so finding it here
  // shows that the Int version compares with the primitive.
  EXPECT_TRUE(Calc::Occurs_Free(t, "#eq"));
  // The difference, 308 - 308, would also be 0 if both were wrong alike; the next two runs
  // therefore check single values.
  EXPECT_EQ(machine.Run_Int(t), 0);
  EXPECT_EQ(machine.Run_Int(Translate({ci}, {}, Ap(V("ci"), Int("7")))), 8);
  EXPECT_EQ(machine.Run_Int(Translate({}, {{c}}, Ap(V("c"), Int("1")))), 200);
}

TEST_F(On_The_Machine, A_Recursive_Group_Through_Y) {
  // isEven 0 = True; isEven n = isOdd (n - 1); isOdd 0 = False; isOdd n = isEven (n - 1)
  const CB::Instance* is_even =
      Implicit("isEven", {Alt(PI("0"), C("True")), Alt(PV("n"), Ap(V("isOdd"), Ap(V("-"), {V("n"), Int("1")})))});
  const CB::Instance* is_odd =
      Implicit("isOdd", {Alt(PI("0"), C("False")), Alt(PV("n"), Ap(V("isEven"), Ap(V("-"), {V("n"), Int("1")})))});
  CE::Instance* body = Ap(V("+"), {Ap(V("*"), {Int("2"), Ap(V("toInt"), Ap(V("isEven"), Int("10")))}),
                                  Ap(V("toInt"), Ap(V("isOdd"), Int("7")))});
  // The two functions call each other, so they form one component. isEven 10 counts 2 and isOdd 7
  // counts 1, giving 3.
  EXPECT_EQ(machine.Run_Int(Translate({}, {{To_Int()}, {is_even, is_odd}}, body)), 3);
  // A thousand alternating calls end at isEven 0 or isOdd 0; from isOdd 1000 they reach isOdd 0,
  // which is False.
  EXPECT_EQ(machine.Run_Int(Translate({}, {{To_Int()}, {is_even, is_odd}}, Ap(V("toInt"), Ap(V("isOdd"), Int("1000"))))),
            0);
}

TEST_F(On_The_Machine, A_Non_Exhaustive_Match_Fails_With_Its_Location) {
  // Only the file part is wanted; the line and column given here are dropped and the body gets its
  // own.
  const auto file = Brontel::Source::To_Location("M.hs", 1, 1).File;
  // f (Just x) = x, its body at M.hs:3:7.
  const CB::Instance* f = Implicit("f", {Alt(PC("Just", {"x"}), CE::Variable({file, 3, 7}, Nm("x")))});
  // The matching case runs first, to show that f works before its failure is tested.
  EXPECT_EQ(machine.Run_Int(Translate({}, {{f}}, Ap(V("f"), Ap(C("Just"), Int("5"))))), 5);
  // The reported place is that of the alternative's body, 3:7.
  EXPECT_EQ(machine.Run_Failure(Translate({}, {{f}}, Ap(V("f"), C("Nothing")))), "M.hs:3:7: Non-exhaustive patterns in f");
  // The text alone could come from an ordinary error; this flag is set from the chain that
  // #errorRaise received, which must have begun with code -1.
  EXPECT_TRUE(machine.Last_Was_Match_Failure());
}
