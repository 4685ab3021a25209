// Predicates, qualifiers and qualified types: texts, variables, sharing.
#include "brontel/core/core_qualified_types.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/core_substitutions.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace Pr = Brontel::Core::Predicates;
namespace Q = Brontel::Core::Qualifiers;
namespace QT = Brontel::Core::Qualified_Types;
namespace S = Brontel::Core::Substitutions;

namespace {
// An empty list gives an empty array, which is how the tests below ask for a type without
// predicates.
Pr::Predicate_Array Preds(std::initializer_list<Pr::Instance> ps) { return Pr::Predicate_Array(std::vector<Pr::Instance>(ps)); }
}  // namespace

TEST(Core_Qualified_Types, Texts) {
  const auto a = Var("a"), b = Var("b");
  EXPECT_EQ(Pr::Predicate("Eq", a).Show(), "Eq a");
  EXPECT_EQ(Pr::Predicate("Num", CT::Integer_Type()).Show(), "Num Integer");
  EXPECT_EQ(Pr::Predicate("Show", CT::List_Of(a)).Show(), "Show [a]");
  EXPECT_EQ(Pr::Class_Name(Pr::Predicate("Ord", a)), "Ord");
  // The text depends on the number of predicates: none leaves out the arrow "=>" altogether, one
  // stands without parentheses, and several are put in parentheses with a comma and no blank
  // between them.
  EXPECT_EQ(QT::Qualified_Type(Preds({}), Fn(a, a))->Show(), "a -> a");
  EXPECT_EQ(QT::Qualified_Type(Preds({Pr::Predicate("Eq", a)}), Fn(a, Fn(a, Con("Bool"))))->Show(),
            "Eq a => a -> a -> Bool");
  EXPECT_EQ(QT::Qualified_Type(Preds({Pr::Predicate("Eq", a), Pr::Predicate("Show", a)}), Fn(a, CT::String_Type()))->Show(),
            "(Eq a,Show a) => a -> [Char]");
  EXPECT_EQ(Q::Qualifier(Preds({Pr::Predicate("Eq", a), Pr::Predicate("Ord", b)}))->Show(), "(Eq a,Ord b)");
  EXPECT_EQ(Q::Empty()->Show(), "");
}

TEST(Core_Qualified_Types, Equality_Compares_Type_Nodes_By_Identity) {
  const auto a = Var("a");
  EXPECT_TRUE(Pr::Predicate("Eq", a) == Pr::Predicate("Eq", a));
  // The second Var("a") makes another node with the same name, so the two predicates differ
  // although both show as "Eq a". Tests that compare predicates must reuse one node.
  EXPECT_FALSE(Pr::Predicate("Eq", a) == Pr::Predicate("Eq", Var("a")));
  EXPECT_FALSE(Pr::Predicate("Eq", a) == Pr::Predicate("Ord", a));
  EXPECT_TRUE(*Q::Qualifier(Preds({})) == *Q::Empty());
  // An empty qualifier built from an array equals Empty() in value but is a different object, so
  // comparing addresses is no test for emptiness.
  EXPECT_NE(Q::Qualifier(Preds({})), Q::Empty());
  // A zero class name, a null type and a null qualifier are all refused on construction, so later
  // code need not test for them.
  EXPECT_THROW(Pr::Predicate(0, a), Kelm::Assertion_Error);
  EXPECT_THROW(Pr::Predicate("Eq", nullptr), Kelm::Assertion_Error);
  EXPECT_THROW(QT::Qualified_Type(Q::Empty(), nullptr), Kelm::Assertion_Error);
  EXPECT_THROW(QT::Qualified_Type(nullptr, a), Kelm::Assertion_Error);
}

TEST(Core_Qualified_Types, Variables_Put_The_Qualifier_First) {
  const auto a = Var("a"), b = Var("b");
  const auto* q = QT::Qualified_Type(Preds({Pr::Predicate("Eq", b), Pr::Predicate("Show", a)}), Fn(a, b));
  // The predicates are walked before the type, so "Eq b" puts b first although a comes first in a
  // -> b. Each variable is listed once, however often it occurs.
  const auto vars = q->Tyvars();
  ASSERT_EQ(vars.Length(), 2u);
  EXPECT_EQ(vars(1).Show(), "b");
  EXPECT_EQ(vars(2).Show(), "a");
  // Contains matches by value: a newly made variable with the same name and kind is found without
  // sharing a node.
  EXPECT_TRUE(q->Contains(Brontel::Core::Tyvars::Tyvar(N("a"), 0)));
  EXPECT_FALSE(q->Contains(Brontel::Core::Tyvars::Tyvar(N("c"), 0)));
  EXPECT_TRUE(Q::Qualifier(Preds({Pr::Predicate("Eq", CT::List_Of(b))}))->Contains(Brontel::Core::Tyvars::Tyvar(N("b"), 0)));
}

TEST(Core_Qualified_Types, Apply_Shares_What_Does_Not_Change) {
  const auto a = Var("a"), b = Var("b");
  const auto* q = QT::Qualified_Type(Preds({Pr::Predicate("Eq", a), Pr::Predicate("Show", b)}), Fn(a, b));
  // No zz occurs in the type, so the same pointer comes back, and a caller can tell by address
  // that nothing changed.
  EXPECT_EQ(q->Apply(S::Single(N("zz"), CT::Int_Type())), q);
  EXPECT_EQ(Q::Empty()->Apply(S::Single(N("a"), CT::Int_Type())), Q::Empty());
  const auto* applied = q->Apply(S::Single(N("b"), CT::Int_Type()));
  EXPECT_NE(applied, q);
  // Replacing b changes "Show b" to "Show Int", which forces a new qualifier, while "Eq a" carries
  // on with its old node.
  EXPECT_NE(applied->Qualifier, q->Qualifier);
  // Square brackets count from 0 here, whereas the parentheses in vars(1) above count from 1.
  EXPECT_EQ(applied->Qualifier->Predicates[0].For_Type, a);  // the untouched predicate keeps its node
  EXPECT_EQ(applied->Show(), "(Eq a,Show Int) => a -> Int");
  // Only the type changes: the qualifier is shared.
  const auto* eq = QT::Qualified_Type(Preds({Pr::Predicate("Eq", a)}), Fn(a, b));
  const auto* type_only = eq->Apply(S::Single(N("b"), a));
  EXPECT_EQ(type_only->Show(), "Eq a => a -> a");
  EXPECT_EQ(type_only->Qualifier, eq->Qualifier);
}

TEST(Core_Qualified_Types, Instantiate_Always_Makes_New_Objects) {
  const auto* plain = QT::Qualified_Type(Q::Empty(), CT::Int_Type());
  const auto* inst = plain->Instantiate(CT::Type_Array());
  EXPECT_NE(inst, plain);
  // Even with no generics to replace, both the type and its qualifier are new objects, unlike
  // Apply, which returns what it was given when nothing changes.
  EXPECT_NE(inst->Qualifier, Q::Empty());
  EXPECT_EQ(inst->Qualifier->Count(), 0);
  const auto* g = QT::Qualified_Type(Preds({Pr::Predicate("Eq", Gen(1))}), Fn(Gen(1), Gen(2)));
  // Generic k takes the k-th type of the array, counted from 1: Gen(1) becomes Int in the
  // predicate and in the type, and Gen(2) becomes Char.
  EXPECT_EQ(g->Instantiate(CT::Type_Array({CT::Int_Type(), CT::Char_Type()}))->Show(), "Eq Int => Int -> Char");
  EXPECT_EQ(QT::Predicates(*g).Length(), 1u);
  EXPECT_EQ(QT::Predicates(*g).First(), 1);
}
