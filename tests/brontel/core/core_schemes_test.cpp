// Type schemes: quantification order, instantiation, sharing under Apply.
#include "brontel/core/core_schemes.hpp"

#include <gtest/gtest.h>

#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/foundations/core_substitutions.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace Pr = Brontel::Core::Predicates;
namespace QT = Brontel::Core::Qualified_Types;
namespace Sch = Brontel::Core::Schemes;
namespace Tv = Brontel::Core::Tyvars;

namespace {
// Keeps the variables in the order written, which lets a test pass them in an order other than
// that of their occurrence.
Tv::Tyvar_Array Vars(std::initializer_list<Tv::Instance> vs) { return Tv::Tyvar_Array(std::vector<Tv::Instance>(vs)); }
}  // namespace

TEST(Core_Schemes, Quantify_Numbers_Variables_In_Order_Of_Occurrence) {
  const Tv::Instance a = Tv::Tyvar(N("a"), 0), b = Tv::Tyvar(N("b"), 1);
  const auto* q = QT::Qualified_Type(Pr::Predicate_Array({Pr::Predicate("Eq", CT::Variable_Type(a))}),
                                     Fn(CT::Variable_Type(a), CT::Variable_Type(b)));
  // The list only says which variables may be quantified. Numbers follow the walk through the
  // qualified type: a occurs first, in "Eq a", and becomes 1 with kind 0, and b becomes 2 with
  // kind 1. The unused variable gets no number, so the count is 2 and not 3.
  const auto* s = Sch::Quantify(Vars({b, a, Tv::Tyvar(N("unused"), 0)}), q);
  EXPECT_EQ(s->Count(), 2);
  EXPECT_EQ(s->Ks(1), 0);
  EXPECT_EQ(s->Ks(2), 1);
  EXPECT_EQ(s->Show(), "Eq a => a -> b");
  // A function type is the arrow applied to its argument and then to its result, so
  // Left()->Right() is the argument, here the generic that replaced a.
  EXPECT_EQ(s->Scheme_Type()->Left()->Right()->Index(), 1);
  EXPECT_TRUE(s->Tyvars().Is_Empty());
  EXPECT_FALSE(s->Contains(a));  // quantified: a generic index now
  // Partial quantification leaves the other variable free, matched by name and kind.
  const auto* partial = Sch::Generalize(Vars({a}), Pr::Predicate_Array(), Fn(CT::Variable_Type(a), CT::Variable_Type(b)));
  EXPECT_EQ(partial->Count(), 1);
  EXPECT_TRUE(partial->Contains(b));
  EXPECT_FALSE(partial->Contains(Tv::Tyvar(N("b"), 0)));
}

TEST(Core_Schemes, Monomorphic_Schemes) {
  const auto* s = Sch::To_Scheme(CT::Int_Type());
  EXPECT_EQ(s->Show(), "Int");
  EXPECT_EQ(s->Count(), 0);
  EXPECT_EQ(s->QT->Qualifier, Brontel::Core::Qualifiers::Empty());
  EXPECT_EQ(s->Scheme_Type(), CT::Int_Type());
  EXPECT_NE(s->Instantiate(), s->Instantiate());  // new every time
  // The wrapper is new each time, but with no generics to replace, the type inside is still the
  // same node.
  EXPECT_EQ(s->Instantiate()->QT, CT::Int_Type());
}

TEST(Core_Schemes, Instantiation_Uses_Fresh_Variables_Of_The_Recorded_Kinds) {
  const Tv::Instance a = Tv::Tyvar(N("a"), 0), m = Tv::Tyvar(N("m"), 1);
  const auto* s = Sch::Generalize(Vars({a, m}), Pr::Predicate_Array(),
                                 Fn(CT::Variable_Type(a), CT::Application(CT::Variable_Type(m), CT::Variable_Type(a))));
  const auto* i1 = s->Instantiate();
  const auto* i2 = s->Instantiate();
  const auto v1 = i1->Tyvars(), v2 = i2->Tyvars();
  ASSERT_EQ(v1.Length(), 2u);
  ASSERT_EQ(v2.Length(), 2u);
  // The variables come back in order of occurrence, a and then m, so the kinds 0 and 1 show that
  // each fresh variable took the kind recorded for its index.
  EXPECT_EQ(v1(1).Kind(), 0);
  EXPECT_EQ(v1(2).Kind(), 1);
  EXPECT_NE(v1(1).Id(), v2(1).Id());
  const std::string first = v1(1).Show(), second = v2(1).Show();
  EXPECT_EQ(first.substr(0, 3), "$t_");
  // The digits after "$t_" are compared as numbers, since as text "10" would sort before "9". The
  // later instance must have the larger number.
  EXPECT_LT(std::stoi(first.substr(3)), std::stoi(second.substr(3)));
}

TEST(Core_Schemes, Apply_Returns_The_Scheme_Itself_When_Nothing_Changes) {
  const Tv::Instance a = Tv::Tyvar(N("a"), 0), b = Tv::Tyvar(N("b"), 0);
  const auto* s = Sch::Generalize(Vars({a}), Pr::Predicate_Array(), Fn(CT::Variable_Type(a), CT::Variable_Type(b)));
  namespace S = Brontel::Core::Substitutions;
  EXPECT_EQ(s->Apply(S::Single(N("a"), CT::Int_Type())), s);  // a is quantified
  const auto* applied = s->Apply(S::Single(N("b"), CT::Int_Type()));
  EXPECT_NE(applied, s);
  EXPECT_EQ(applied->Show(), "a -> Int");
  EXPECT_TRUE(applied->Ks == s->Ks);
  EXPECT_FALSE(*applied == *s);
  // Equality looks at the kinds and the qualified type, so a second scheme object over the same
  // parts is equal although its address differs.
  EXPECT_TRUE(*Sch::New_Scheme(s->Ks, s->QT) == *s);
  // A missing qualified type is refused even when there is no variable to quantify.
  EXPECT_THROW(Sch::Quantify(Vars({}), nullptr), Kelm::Assertion_Error);
}

// A scheme over a type a million deep: generalised, shown, instantiated and
// written and read back through the type walks, with no native recursion.
TEST(Core_Schemes, A_Million_Deep_Type) {
  constexpr int depth = 1'000'000;
  const auto a = Var("a");
  CT::Reference t = a;
  // The type nests to the right, a -> (a -> ...), and shares the single node a throughout, so
  // there is just one variable to quantify.
  for (int k = 0; k < depth; ++k) t = Fn(a, t);
  const Sch::Instance* s = Sch::Generalize(t->Tyvars(), Pr::Predicate_Array({Pr::Instance(N("Eq"), a)}), t);
  ASSERT_EQ(s->Count(), 1);
  const std::string text = s->Show();
  EXPECT_EQ(text.substr(0, 12), "Eq a => a ->");
  // The prefix takes 8 characters, each of the million arrows adds the 5 of "a -> ", and the final
  // a adds 1: 5,000,009 in all.
  EXPECT_EQ(text.size(), std::string("Eq a => ").size() + depth * std::string("a -> ").size() + 1);
  EXPECT_TRUE(s->Tyvars().Is_Empty());
  const QT::Instance* fresh = s->Instantiate();
  const auto vars = fresh->Tyvars();
  ASSERT_EQ(vars.Length(), 1u);
  // The variable of the instance must not be a again, or instances of one scheme would be tied
  // together through it.
  EXPECT_FALSE(CT::Equal(Var("a"), CT::Variable_Type(vars(1))));
  const Sch::Instance* read = Sch::Serialize::From_Bytes(Sch::Serialize::To_Bytes(*s));
  EXPECT_EQ(read->Show(), text);
}
