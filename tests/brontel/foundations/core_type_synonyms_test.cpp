// Type synonyms: declaration, the table, and expansion at the head.
#include "brontel/foundations/core_type_synonyms.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/prelude_names.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace Y = Brontel::Core::Type_Synonyms;
using Brontel::Names::Name_Array;

TEST(Core_Type_Synonyms, Expansion_In_The_Current_Module) {
  Brontel::Prelude_Names::Set_Current_Module("Main");
  const auto a = Var("a");
  Y::Declare(N("Main.Pair"), Name_Array({N("a")}), T::Pair_Type(a, a));
  EXPECT_EQ(Y::Arity(N("Main.Pair")), 1);
  EXPECT_EQ(Y::Definition(N("Main.Pair"))->Show(), "(a,a)");
  EXPECT_EQ(Y::Expand(App(Con("Pair", 1), {T::Int_Type()}))->Show(), "(Int,Int)");
  EXPECT_EQ(Y::Expand(App(Con("Main.Pair", 1), {T::Int_Type()}))->Show(), "(Int,Int)");
  // A qualified name is not qualified again.
  const auto other = App(Con("Other.Pair", 1), {T::Int_Type()});
  EXPECT_EQ(Y::Expand(other), other);
}

TEST(Core_Type_Synonyms, Partial_Saturated_And_Over_Applied) {
  Y::Declare(N("Fun"), Name_Array({N("a"), N("b")}), Fn(Var("a"), Var("b")));
  const auto fun = Con("Fun", 2);
  const auto partial = App(fun, {T::Int_Type()});
  EXPECT_EQ(Y::Expand(partial), partial);
  EXPECT_EQ(Y::Expand(App(fun, {T::Int_Type(), Con("Bool")}))->Show(), "Int -> Bool");
  EXPECT_EQ(Y::Expand(App(fun, {Var("m"), Var("x"), T::Char_Type()}))->Show(), "m -> x Char");  // the left side is never parenthesised
  // Arity 0: the constructor alone.
  Y::Declare(N("Name"), Name_Array(), T::String_Type());
  const T::Reference name = Y::Expand(Con("Name"));
  EXPECT_EQ(name, Y::Definition(N("Name")));  // instantiating a closed type changes nothing
  EXPECT_EQ(name->Show(), "[Char]");
  // Not a synonym, a variable head, a non-synonym application: unchanged.
  const auto maybe = App(Con("Maybe", 1), {T::Int_Type()});
  EXPECT_EQ(Y::Expand(maybe), maybe);
  const auto var_head = App(Var("m"), {T::Int_Type()});
  EXPECT_EQ(Y::Expand(var_head), var_head);
}

TEST(Core_Type_Synonyms, Thirty_Three_Arguments_Leave_The_Type_Unchanged) {
  Y::Add(N("Many"), 0, T::Int_Type());
  T::Reference t32 = Con("Many");
  for (int i = 0; i < 32; ++i) t32 = T::Application(t32, T::Char_Type());
  EXPECT_NE(Y::Expand(t32), t32);  // 32 arguments are still collected
  const T::Reference t33 = T::Application(t32, T::Char_Type());
  EXPECT_EQ(Y::Expand(t33), t33);
}

TEST(Core_Type_Synonyms, Redeclaring_Replaces_In_Place) {
  Y::Declare(N("T1"), Name_Array({N("a")}), Fn(Var("a"), Var("b")));
  // a becomes generic 1, b stays a variable.
  EXPECT_EQ(Y::Definition(N("T1"))->Show(), "a -> b");
  EXPECT_EQ(Y::Definition(N("T1"))->Left()->Right()->Index(), 1);
  EXPECT_TRUE(Y::Definition(N("T1"))->Right()->Is_Variable());
  Y::Declare(N("T1"), Name_Array({N("x"), N("x")}), App(Con("P", 2), {Var("x"), Var("x")}));
  EXPECT_EQ(Y::Arity(N("T1")), 2);
  EXPECT_EQ(Y::Definition(N("T1"))->Right()->Index(), 1);  // first position of a repeated name
  EXPECT_FALSE(Y::Is_Synonym(N("Nope")));
  EXPECT_THROW(Y::Arity(N("Nope")), Kelm::Assertion_Error);
  EXPECT_THROW(Y::Definition(N("Nope")), Kelm::Assertion_Error);
  EXPECT_THROW(Y::Add(0, 0, T::Int_Type()), Kelm::Assertion_Error);
}

// A synonym whose type is a million deep: its parameter becomes a generic
// type at the bottom, and expansion puts the argument there.
TEST(Core_Type_Synonyms, A_Million_Deep_Definition) {
  constexpr int depth = 1'000'000;
  T::Reference deep = Var("a"), expected = T::Int_Type();
  for (int k = 0; k < depth; ++k) {
    deep = T::List_Of(deep);
    expected = T::List_Of(expected);
  }
  Y::Declare(N("Deep"), Name_Array({N("a")}), deep);
  T::Reference definition = Y::Definition(N("Deep"));
  for (int k = 0; k < depth; ++k) definition = definition->Right();
  EXPECT_EQ(definition->Index(), 1);
  EXPECT_TRUE(T::Equal(Y::Expand(App(Con("Deep", 1), {T::Int_Type()})), expected));
}
