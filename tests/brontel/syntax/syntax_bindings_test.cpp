// Syntax binding groups: equations by name, type declarations, and the Core group with its explicit bindings and dependency components.
#include "brontel/syntax/syntax_bindings.hpp"

#include <gtest/gtest.h>

#include "brontel/core/core_bindings.hpp"
#include "brontel/syntax/syntax_types.hpp"
#include "tests/brontel/syntax/syntax_test_support.hpp"

using namespace Syntax_Test_Support;
namespace BG = Brontel::Core::Binding_Groups;
namespace CB = Brontel::Core::Bindings;
namespace ST = Brontel::Syntax::Types;
namespace SQ = Brontel::Syntax::Qualified_Types;
namespace Pr = Brontel::Core::Predicates;

namespace {

// Builds syntax binding groups by hand, lowers them with To_Core, and checks the Core group that
// comes out or the text of the failure. The helpers below make expressions, patterns and types;
// Group makes an empty group, to which a test adds equations and type declarations in source
// order. Names with a type declaration come out in one explicit array, the others in implicit
// arrays, one for each dependency component, and Explicit_Names and Implicit_Names turn these into
// plain names to compare. The last tests nest 5,000 groups in each other to check lowering and
// failure texts at depth.
const Brontel::Source::Source_Location Here = At(1, 1);
SE::Reference V(const std::string& name) { return SE::Variable(Here, name); }
SE::Reference Int(const std::string& image) { return SE::Integer_Literal(Here, image); }
SB::Pattern_Array Ps(std::vector<SP::Reference> patterns) { return SB::Pattern_Array(std::move(patterns)); }
SP::Reference PV(const std::string& name) { return SP::Variable(Here, name); }

// The defaults give an ordinary group: no predicates, and implicit bindings that are not
// monomorphic.
SB::Instance* Group(SB::Context context = SB::Context::Binding_Context, std::vector<Pr::Instance> predicates = {},
                    bool monomorphic = false) {
  return SB::New_Bindings(context, Pr::Predicate_Array(std::move(predicates)), monomorphic);
}

// a -> b as a syntax type, at a location.
ST::Reference Arrow(ST::Reference a, ST::Reference b, Brontel::Source::Source_Location at = Here) {
  // The arrow is a constructor applied to one argument at a time, ((->) a) b, and all three new
  // nodes get the location AT.
  return ST::Application(at, ST::Application(at, ST::Constructor(at, "(->)"), a), b);
}
SQ::Reference Qualified(ST::Reference t, std::vector<Pr::Instance> predicates = {}) {
  return SQ::Qualified_Type(Pr::Predicate_Array(std::move(predicates)), t);
}
// A test that expects a failure at a type gives a location of its own here, to tell it from the
// 1:1 of everything else.
ST::Reference TC(const std::string& name, Brontel::Source::Source_Location at = Here) { return ST::Constructor(at, name); }
ST::Reference TV(const std::string& name) { return ST::Variable(Here, name); }

std::vector<std::string> Names_Of(const BG::Binding_Array& bindings) {
  std::vector<std::string> names;
  for (const CB::Instance* b : bindings.Elements()) names.push_back(N::To_String(b->Name()));
  return names;
}
// The outer order is the order of the components, which the dependency tests rely on.
std::vector<std::vector<std::string>> Implicit_Names(const BG::Instance& g) {
  std::vector<std::vector<std::string>> names;
  for (const BG::Binding_Array& component : g.Implicit_Bindings) names.push_back(Names_Of(component));
  return names;
}
std::vector<std::string> Explicit_Names(const BG::Instance& g) {
  // EXPECT_EQ lets the test go on after a mismatch, so the next line still has to guard front()
  // against an empty list.
  EXPECT_EQ(g.Explicit_Bindings.size(), 1u) << "one explicit array, even an empty one";
  return g.Explicit_Bindings.empty() ? std::vector<std::string>() : Names_Of(g.Explicit_Bindings.front());
}

template <class Exception>
std::string Failure_Of(const SB::Instance* group) {
  // Only the exception type asked for is caught. Another type leaves the function and fails the
  // test, so each use checks the type along with the text.
  try {
    group->To_Core();
  } catch (const Exception& e) {
    return e.what();
  }
  return "no failure";
}

class Binding_Groups : public Syntax_Test {};

}  // namespace

TEST_F(Binding_Groups, Equations_Of_A_Name_Make_One_Binding) {
  SB::Instance* g = Group();
  g->Add_Equation(Here, "f", Ps({PV("x")}), Int("1"), "");
  g->Add_Equation(Here, "f", Ps({PV("y")}), Int("2"), "");
  // An equation can also be given by a head that holds the name and its patterns; here there are
  // none, so this is h = 3.
  g->Add_Equation(Here, SB::Function_Head("h", Ps({})), Int("3"), "");
  const BG::Instance* core = g->To_Core();
  EXPECT_EQ(Explicit_Names(*core), std::vector<std::string>{});
  // Neither name mentions the other, so each is a component of its own.
  ASSERT_EQ(Implicit_Names(*core), (std::vector<std::vector<std::string>>{{"f"}, {"h"}}));
  // In Core the two equations have become two alternatives of one binding, in the order they were
  // added, while the syntax group still shows them apart.
  EXPECT_EQ(BG::Binding(*core, N::To_Name("f"))->Show(), "f=x -> 1;y -> 2");
  EXPECT_EQ(g->Show(), "f x = 1; f y = 2; h = 3");
  EXPECT_TRUE(g->Has_Binding("f"));
  EXPECT_FALSE(g->Has_Binding("g"));
}

// Each group has a single fault, so the text can come from no other rule. The group of wildcards
// has none and must lower.
TEST_F(Binding_Groups, Equations_Of_A_Name_That_Do_Not_Follow_Each_Other_Or_Differ_In_Arity_Fail) {
  // f x = 1; g = 2; f y = 3
  SB::Instance* apart = Group();
  apart->Add_Equation(Here, "f", Ps({PV("x")}), Int("1"), "");
  apart->Add_Equation(Here, "g", Ps({}), Int("2"), "");
  apart->Add_Equation(Here, "f", Ps({PV("y")}), Int("3"), "");
  EXPECT_EQ(Failure_Of<SB::Binding_Error>(apart), "problem in binding for f: it is defined again after other declarations");
  // f x = 1; f x y = 2 would lose a pattern.
  SB::Instance* arities = Group();
  arities->Add_Equation(Here, "f", Ps({PV("x")}), Int("1"), "");
  arities->Add_Equation(Here, "f", Ps({PV("x"), PV("y")}), Int("2"), "");
  EXPECT_EQ(Failure_Of<SB::Binding_Error>(arities),
            "problem in binding for f: its equations take different numbers of arguments");
  // v = 1; v = 2: the second would never be used.
  SB::Instance* twice = Group();
  // Both equations take no arguments, so the rule on equal numbers of arguments does not catch
  // them; a name without patterns may have just one equation.
  twice->Add_Equation(Here, "v", Ps({}), Int("1"), "");
  twice->Add_Equation(Here, "v", Ps({}), Int("2"), "");
  EXPECT_EQ(Failure_Of<SB::Binding_Error>(twice), "problem in binding for v: it is defined more than once");
  // f x (Just x) = x and f y@(Just y) = y bind a variable twice; the
  // wildcard, written twice, binds nothing.
  SB::Instance* repeated = Group();
  // One x is a whole argument and the other sits inside Just, so the check has to go down into
  // nested patterns.
  repeated->Add_Equation(Here, "f", Ps({PV("x"), SP::Constructor(Here, "Just", SP::Reference_Array({PV("x")}))}), Int("1"), "");
  EXPECT_EQ(Failure_Of<SB::Binding_Error>(repeated), "problem in binding for f: x is bound twice in one equation");
  SB::Instance* as_twice = Group();
  // The name of an as-pattern counts as bound too, together with those of the pattern under it.
  as_twice->Add_Equation(Here, "f", Ps({SP::As_Pattern(Here, "y", SP::Constructor(Here, "Just", SP::Reference_Array({PV("y")})))}), Int("1"), "");
  EXPECT_EQ(Failure_Of<SB::Binding_Error>(as_twice), "problem in binding for f: y is bound twice in one equation");
  SB::Instance* wildcards = Group();
  wildcards->Add_Equation(Here, "w", Ps({SP::Wildcard(Here), SP::Wildcard(Here)}), Int("1"), "");
  EXPECT_NO_THROW((void)wildcards->To_Core());
  // The failure of a name's lowering (here a first-column as-pattern
  // reaching the match compiler) is reported for that name.
  SB::Instance* lambda = Group();
  // The equation has no patterns of its own; the fault lies in its right side, a lambda over the
  // constructor K. The text ends at the name, with no reason after a colon.
  lambda->Add_Equation(Here, "k", Ps({}), SE::Lambda(Here, SP::Constructor(Here, "K", SP::Reference_Array()), V("x")), "");
  EXPECT_EQ(Failure_Of<SB::Binding_Error>(lambda), "problem in binding for k");
}

TEST_F(Binding_Groups, A_Type_Declaration_Makes_The_Binding_Explicit) {
  // The declaration of f comes before its equation in one round and after it in the other; the
  // outcome must be the same.
  for (bool before : {true, false}) {
    SB::Instance* g = Group();
    auto declare = [&] { g->Add_Type_Binding(Here, "f", Qualified(Arrow(TC("Int"), TC("Int")))); };
    if (before) declare();
    g->Add_Equation(Here, "f", Ps({PV("x")}), V("x"), "");
    if (!before) declare();
    g->Add_Equation(Here, "id", Ps({PV("y")}), V("y"), "");
    g->Add_Type_Binding(Here, "id", Qualified(Arrow(TV("a"), TV("a"))));
    const BG::Instance* core = g->To_Core();
    EXPECT_EQ(Explicit_Names(*core), (std::vector<std::string>{"f", "id"}));
    EXPECT_TRUE(core->Implicit_Bindings.empty());
    // Int -> Int has no type variable, so there is nothing to quantify.
    EXPECT_EQ(BG::Binding(*core, N::To_Name("f"))->Scheme()->Count(), 0);
    const auto* id = BG::Binding(*core, N::To_Name("id"))->Scheme();
    EXPECT_EQ(id->Count(), 1);  // quantified over a
    // Once a is quantified it is no longer free in the scheme.
    EXPECT_TRUE(id->Tyvars().Is_Empty());
    EXPECT_TRUE(g->Has_Binding("id"));
  }
  // Only a type declaration: the group has the name, and outside a class it
  // has no value.
  SB::Instance* alone = Group();
  alone->Add_Type_Binding(Here, "v", Qualified(TC("Int", At(6, 8))));
  EXPECT_TRUE(alone->Has_Binding("v"));
  // The place is that of the declared type, 6:8, and not the location passed to Add_Type_Binding.
  EXPECT_EQ(Failure_Of<Kelm::Constraint_Error>(alone), "Main.hs:6:8: no value for type binding");
  // A second type declaration of a name fails the same way.
  SB::Instance* twice = Group();
  twice->Add_Equation(Here, "w", Ps({}), Int("1"), "");
  twice->Add_Type_Binding(Here, "w", Qualified(TC("Int")));
  // The text names 7:3, the type of the second declaration: the value of w serves one declaration,
  // and the repeated one is left without.
  twice->Add_Type_Binding(Here, "w", Qualified(TC("Int", At(7, 3))));
  EXPECT_EQ(Failure_Of<Kelm::Constraint_Error>(twice), "Main.hs:7:3: no value for type binding");
}

TEST_F(Binding_Groups, A_Class_Group_Puts_Its_Predicates_First_And_Keeps_Methods_Without_Defaults) {
  const Brontel::Core::Types::Reference a = Data_Type_Support::Var("a");
  // The predicate of the class, which ends up in the type of each method below.
  SB::Instance* g = Group(SB::Context::Class_Context, {Pr::Predicate("Eq", a)});
  g->Add_Type_Binding(Here, "==", Qualified(Arrow(TV("a"), Arrow(TV("a"), TC("Bool")))));
  g->Add_Type_Binding(Here, "elem", Qualified(Arrow(TV("a"), TV("b")), {Pr::Predicate("Show", Data_Type_Support::Var("b"))}));
  g->Add_Equation(Here, "elem", Ps({PV("x")}), V("x"), "");
  const BG::Instance* core = g->To_Core();
  EXPECT_EQ(Explicit_Names(*core), (std::vector<std::string>{"==", "elem"}));
  const CB::Instance* eq = BG::Binding(*core, N::To_Name("=="));
  // In a class a method without an equation lowers to a binding with no alternatives, where an
  // ordinary group would fail.
  EXPECT_TRUE(eq->Alts().Is_Empty());
  EXPECT_EQ(eq->Scheme()->QT->Show(), "Eq a => a -> a -> Bool");
  // The class predicate Eq a stands before the method's own Show b.
  EXPECT_EQ(BG::Binding(*core, N::To_Name("elem"))->Scheme()->QT->Show(), "(Eq a,Show b) => a -> b");
  EXPECT_EQ(BG::Binding(*core, N::To_Name("elem"))->Alts().Length(), 1u);
  // A second declaration of a method is refused.
  g->Add_Type_Binding(Here, "==", Qualified(TV("a")));
  // The same group lowered without failure above; a new call of To_Core takes in what was added
  // since.
  EXPECT_THROW(g->To_Core(), Kelm::Constraint_Error);
}

TEST_F(Binding_Groups, Implicit_Bindings_Come_In_Dependency_Order) {
  // f uses g, g uses h; k and l use each other.
  SB::Instance* g = Group();
  // The equations are added with users before what they use, so keeping the source order would
  // fail the checks.
  g->Add_Equation(Here, "f", Ps({}), V("g"), "");
  g->Add_Equation(Here, "k", Ps({}), V("l"), "");
  g->Add_Equation(Here, "g", Ps({}), V("h"), "");
  g->Add_Equation(Here, "l", Ps({}), V("k"), "");
  g->Add_Equation(Here, "h", Ps({}), Int("1"), "");
  const auto components = Implicit_Names(*g->To_Core());
  // Five names make four components, since k and l share one.
  ASSERT_EQ(components.size(), 4u);
  // The index of the component that holds the name; equal positions mean the same component.
  auto position = [&](const std::string& name) {
    for (std::size_t c = 0; c < components.size(); ++c)
      for (const std::string& n : components[c])
        if (n == name) return c;
    return components.size();
  };
  // Only the order that the uses demand is checked. Where the component of k and l stands among
  // the others is left open.
  EXPECT_LT(position("h"), position("g"));
  EXPECT_LT(position("g"), position("f"));
  EXPECT_EQ(position("k"), position("l"));
  EXPECT_EQ(components[position("k")].size(), 2u);
}

TEST_F(Binding_Groups, Instance_Methods_Depend_On_Each_Other_Only_When_Both_Mention_The_Other) {
  SB::Instance* one_way = Group(SB::Context::Instance_Context);
  one_way->Add_Equation(Here, "a", Ps({}), V("b"), "");
  one_way->Add_Equation(Here, "b", Ps({}), Int("1"), "");
  // Here a mentions b but b does not mention a, so in an instance they stay apart. Only the number
  // is checked, not which comes first.
  EXPECT_EQ(Implicit_Names(*one_way->To_Core()).size(), 2u);
  SB::Instance* both = Group(SB::Context::Instance_Context);
  both->Add_Equation(Here, "a", Ps({}), V("b"), "");
  both->Add_Equation(Here, "b", Ps({}), V("a"), "");
  EXPECT_EQ(Implicit_Names(*both->To_Core()), (std::vector<std::vector<std::string>>{{"a", "b"}}));
  // In an ordinary group one mention is a dependency.
  SB::Instance* plain = Group();
  plain->Add_Equation(Here, "a", Ps({}), V("b"), "");
  plain->Add_Equation(Here, "b", Ps({}), Int("1"), "");
  // The same equations as in the one-way instance, but now the mention counts: b has to come
  // before a, which uses it.
  EXPECT_EQ(Implicit_Names(*plain->To_Core()), (std::vector<std::vector<std::string>>{{"b"}, {"a"}}));
}

TEST_F(Binding_Groups, A_Monomorphic_Group_Makes_Monomorphic_Implicit_Bindings) {
  for (bool monomorphic : {true, false}) {
    SB::Instance* g = Group(SB::Context::Binding_Context, {}, monomorphic);
    g->Add_Equation(Here, "f", Ps({}), Int("1"), "");
    g->Add_Equation(Here, "t", Ps({}), Int("2"), "");
    g->Add_Type_Binding(Here, "t", Qualified(TC("Int")));
    const BG::Instance* core = g->To_Core();
    // f has no type declaration, so it takes the flag of its group.
    EXPECT_EQ(BG::Binding(*core, N::To_Name("f"))->Monomorphic(), monomorphic);
    // A declared type makes t explicit, and the flag of the group does not reach it.
    EXPECT_FALSE(BG::Binding(*core, N::To_Name("t"))->Monomorphic());
  }
}

TEST_F(Binding_Groups, Lowering_Leaves_The_Group_As_It_Was) {
  // f (Just x) 0 = x; f y z = z needs the full lowering, on a copy.
  SB::Instance* g = Group();
  // A constructor and a literal in the first equation against variables in the second.
  g->Add_Equation(Here, "f", Ps({SP::Constructor(Here, "Just", SP::Reference_Array({PV("x")})), SP::Integer_Literal(Here, "0")}),
                  V("x"), "");
  g->Add_Equation(Here, "f", Ps({PV("y"), PV("z")}), V("z"), "");
  // Taken before any lowering, so patterns rewritten in place would show up as a changed text.
  const std::string before = g->Show();
  const BG::Instance* first = g->To_Core();
  EXPECT_EQ(g->Show(), before);
  const BG::Instance* second = g->To_Core();
  // Each call builds a new Core group; the two agree in their texts once both have gone through
  // Renumbered.
  EXPECT_NE(first, second);
  EXPECT_EQ(Renumbered(first->Show()), Renumbered(second->Show()));
}

namespace {

// The chain a function of N guards becomes: level k is
// let {s<k> True = k; s<k> False = (level k + 1)} in s<k> c, the last level's
// else-branch LAST.
SE::Reference Guard_Chain(int n, SE::Reference last) {
  SE::Reference chain = last;
  for (int k = n - 1; k >= 0; --k) {
    const std::string s = "s" + std::to_string(k);
    SB::Instance* g = Group(SB::Context::Binding_Context, {}, true);
    g->Add_Equation(Here, s, Ps({SP::Constructor(Here, "True", SP::Reference_Array())}), Int(std::to_string(k)), "");
    g->Add_Equation(Here, s, Ps({SP::Constructor(Here, "False", SP::Reference_Array())}), chain, "");
    chain = SE::Let(Here, g, SE::Apply(Here, V(s), V("c")));
  }
  return chain;
}

std::string Lowering_Failure(SE::Reference e) {
  // Catches the common base, since the cases below fail with different exception types.
  try {
    (void)e->To_Core();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no failure";
}

}  // namespace

TEST_F(Binding_Groups, A_Chain_Of_Five_Thousand_Guards_Lowers_Without_A_Native_Frame_Per_Guard) {
  // This N does not get in the way of N::To_Name below: a name before '::' is looked up among
  // namespaces and types only, so the alias is still found.
  constexpr int N = 5000;
  // One native call per nested let would go 5,000 levels deep here and could exhaust the stack.
  const Brontel::Core::Expressions::Instance* e = Guard_Chain(N, V("fall"))->To_Core();
  int levels = 0;
  // Walks down from the outermost let in a loop. At level k the first alternative of s<k> must be
  // True -> k, and the second holds the expression of level k + 1.
  for (;;) {
    ASSERT_EQ(e->Tag, Brontel::Core::Expressions::Expression_Tag::ELET) << levels;
    const std::string s = "s" + std::to_string(levels);
    const CB::Instance* b = BG::Binding(*e->Let_Bindings, N::To_Name(s));
    ASSERT_NE(b, nullptr) << s;
    ASSERT_EQ(b->Alts_Value.size(), 2u) << s;
    EXPECT_EQ(b->Alts_Value[0]->Show(), "True -> " + std::to_string(levels));
    ++levels;
    e = b->Alts_Value[1]->Expr();
    if (levels == N) break;
  }
  // Past the last level only the final else-branch is left, the variable fall.
  EXPECT_EQ(e->Tag, Brontel::Core::Expressions::Expression_Tag::EVAR);
}

TEST_F(Binding_Groups, A_Failure_Deep_In_A_Chain_Of_Guards_Names_The_Innermost_Binding) {
  // As when each group was lowered by a call of its own: a fault of the
  // innermost binding's lowering is named after it, and a failure that
  // already names its place goes out as it is.
  SB::Instance* twice = Group();
  twice->Add_Equation(Here, "v", Ps({}), Int("1"), "");
  twice->Add_Equation(Here, "v", Ps({}), Int("2"), "");
  SB::Instance* untyped = Group();
  untyped->Add_Type_Binding(Here, "t", Qualified(TC("Int", At(4, 9))));
  // In the first case the lambda is the else-branch of the last level, k = 4999, so the text names
  // s4999 and none of the bindings around it. The other two fail inside a group of their own, and
  // no s<k> is added to their texts.
  const struct {
    SE::Reference Last;
    const char* Message;
  } cases[] = {
      {SE::Lambda(Here, SP::Constructor(Here, "K", SP::Reference_Array()), V("x")), "problem in binding for s4999"},
      {SE::Let(Here, twice, V("v")), "problem in binding for v: it is defined more than once"},
      {SE::Let(Here, untyped, V("t")), "Main.hs:4:9: no value for type binding"},
  };
  // Each case gets a newly built chain, so its failure does not depend on an earlier lowering.
  for (const auto& c : cases) EXPECT_EQ(Lowering_Failure(Guard_Chain(5000, c.Last)), c.Message);
}
