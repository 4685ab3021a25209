// Type synonyms: declaration, the table, and expansion at the head.
#include "brontel/foundations/core_type_synonyms.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/prelude_names.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace TS = Brontel::Core::Type_Synonyms;
using Brontel::Names::Name_Array;

TEST(Core_Type_Synonyms, Expansion_In_The_Current_Module) {
  Brontel::Prelude_Names::Set_Current_Module("Main");
  const auto a = Var("a");
  TS::Declare(N("Main.Pair"), Name_Array({N("a")}), CT::Pair_Type(a, a));
  EXPECT_EQ(TS::Arity(N("Main.Pair")), 1);
  EXPECT_EQ(TS::Definition(N("Main.Pair"))->Show(), "(a,a)");
  EXPECT_EQ(TS::Expand(App(Con("Pair", 1), {CT::Int_Type()}))->Show(), "(Int,Int)");
  EXPECT_EQ(TS::Expand(App(Con("Main.Pair", 1), {CT::Int_Type()}))->Show(), "(Int,Int)");
  // A qualified name is not qualified again.
  const auto other = App(Con("Other.Pair", 1), {CT::Int_Type()});
  EXPECT_EQ(TS::Expand(other), other);
}

TEST(Core_Type_Synonyms, Partial_Saturated_And_Over_Applied) {
  TS::Declare(N("Fun"), Name_Array({N("a"), N("b")}), Fn(Var("a"), Var("b")));
  const auto fun = Con("Fun", 2);
  const auto partial = App(fun, {CT::Int_Type()});
  EXPECT_EQ(TS::Expand(partial), partial);
  EXPECT_EQ(TS::Expand(App(fun, {CT::Int_Type(), Con("Bool")}))->Show(), "Int -> Bool");
  EXPECT_EQ(TS::Expand(App(fun, {Var("m"), Var("x"), CT::Char_Type()}))->Show(), "m -> x Char");  // the left side is never parenthesised
  // Arity 0: the constructor alone.
  TS::Declare(N("Name"), Name_Array(), CT::String_Type());
  const CT::Reference name = TS::Expand(Con("Name"));
  EXPECT_EQ(name, TS::Definition(N("Name")));  // instantiating a closed type changes nothing
  EXPECT_EQ(name->Show(), "[Char]");
  // Not a synonym, a variable head, a non-synonym application: unchanged.
  const auto maybe = App(Con("Maybe", 1), {CT::Int_Type()});
  EXPECT_EQ(TS::Expand(maybe), maybe);
  const auto var_head = App(Var("m"), {CT::Int_Type()});
  EXPECT_EQ(TS::Expand(var_head), var_head);
}

TEST(Core_Type_Synonyms, Thirty_Three_Arguments_Leave_The_Type_Unchanged) {
  TS::Add(N("Many"), 0, CT::Int_Type());
  CT::Reference t32 = Con("Many");
  for (int i = 0; i < 32; ++i) t32 = CT::Application(t32, CT::Char_Type());
  EXPECT_NE(TS::Expand(t32), t32);  // 32 arguments are still collected
  const CT::Reference t33 = CT::Application(t32, CT::Char_Type());
  EXPECT_EQ(TS::Expand(t33), t33);
}

TEST(Core_Type_Synonyms, Redeclaring_Replaces_In_Place) {
  TS::Declare(N("T1"), Name_Array({N("a")}), Fn(Var("a"), Var("b")));
  // a becomes generic 1, b stays a variable.
  EXPECT_EQ(TS::Definition(N("T1"))->Show(), "a -> b");
  EXPECT_EQ(TS::Definition(N("T1"))->Left()->Right()->Index(), 1);
  EXPECT_TRUE(TS::Definition(N("T1"))->Right()->Is_Variable());
  TS::Declare(N("T1"), Name_Array({N("x"), N("x")}), App(Con("P", 2), {Var("x"), Var("x")}));
  EXPECT_EQ(TS::Arity(N("T1")), 2);
  EXPECT_EQ(TS::Definition(N("T1"))->Right()->Index(), 1);  // first position of a repeated name
  EXPECT_FALSE(TS::Is_Synonym(N("Nope")));
  EXPECT_THROW(TS::Arity(N("Nope")), Kelm::Assertion_Error);
  EXPECT_THROW(TS::Definition(N("Nope")), Kelm::Assertion_Error);
  EXPECT_THROW(TS::Add(0, 0, CT::Int_Type()), Kelm::Assertion_Error);
}

// A synonym whose type is a million deep: its parameter becomes a generic
// type at the bottom, and expansion puts the argument there.
TEST(Core_Type_Synonyms, A_Million_Deep_Definition) {
  constexpr int depth = 1'000'000;
  CT::Reference deep = Var("a"), expected = CT::Int_Type();
  for (int k = 0; k < depth; ++k) {
    deep = CT::List_Of(deep);
    expected = CT::List_Of(expected);
  }
  TS::Declare(N("Deep"), Name_Array({N("a")}), deep);
  CT::Reference definition = TS::Definition(N("Deep"));
  for (int k = 0; k < depth; ++k) definition = definition->Right();
  EXPECT_EQ(definition->Index(), 1);
  EXPECT_TRUE(CT::Equal(TS::Expand(App(Con("Deep", 1), {CT::Int_Type()})), expected));
}
