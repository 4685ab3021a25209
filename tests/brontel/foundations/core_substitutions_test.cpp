// Substitutions: composition order, merging, lookup and their text.
#include "brontel/foundations/core_substitutions.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace S = Brontel::Core::Substitutions;

namespace {
S::Instance One(const char* name, T::Reference t) { return S::Single(N(name), t); }
}  // namespace

TEST(Core_Substitutions, Compose_With_An_Empty_Side_Copies_The_Other) {
  const S::Instance s = S::Compose(One("a", T::Int_Type()), One("b", T::Char_Type()));
  EXPECT_EQ(s.Show(), "{b:Char;a:Int}");
  EXPECT_EQ(S::Compose(S::Empty(), s).Show(), "{b:Char;a:Int}");
  EXPECT_EQ(S::Compose(s, S::Empty()).Show(), "{b:Char;a:Int}");
  EXPECT_TRUE(S::Is_Empty(S::Compose(S::Empty(), S::Empty())));
  EXPECT_EQ(S::Empty().Show(), "{}");
}

TEST(Core_Substitutions, Compose_Applies_Each_Side_To_The_Other_Once) {
  EXPECT_EQ(S::Compose(One("a", T::Int_Type()), One("b", T::List_Of(Var("a")))).Show(), "{b:[Int];a:Int}");
  const S::Instance both = S::Compose(One("a", T::Int_Type()), One("a", T::Char_Type()));
  EXPECT_EQ(both.Show(), "{a:Char;a:Int}");
  EXPECT_EQ(S::Lookup(both, N("a")), T::Char_Type());
  // Application is not repeated.
  EXPECT_EQ(S::Compose(One("a", Var("b")), One("b", Var("a"))).Show(), "{b:b;a:a}");
}

TEST(Core_Substitutions, Bind_Puts_The_New_Binding_Last) {
  EXPECT_EQ(S::Bind(N("a"), T::Int_Type(), S::Empty()).Show(), One("a", T::Int_Type()).Show());
  EXPECT_EQ(S::Bind(N("a"), T::Int_Type(), One("b", T::List_Of(Var("a")))).Show(), "{b:[Int];a:Int}");
}

TEST(Core_Substitutions, Merge_Succeeds_Exactly_When_Common_Names_Agree) {
  const S::Instance s12 = S::Compose(One("b", T::Char_Type()), One("a", T::Int_Type()));
  ASSERT_EQ(s12.Show(), "{a:Int;b:Char}");
  // Structurally equal but distinct nodes agree.
  const S::Merge_Result ok = S::Merge(One("a", T::List_Of(T::Int_Type())), One("a", T::List_Of(T::Int_Type())));
  EXPECT_TRUE(ok.Success);
  const S::Merge_Result m = S::Merge(One("a", T::Int_Type()), s12);
  EXPECT_TRUE(m.Success);
  EXPECT_EQ(m.Subst.Show(), "{a:Int;a:Int;b:Char}");
  const S::Merge_Result bad = S::Merge(One("a", T::Int_Type()), One("a", T::Char_Type()));
  EXPECT_FALSE(bad.Success);
  EXPECT_TRUE(S::Is_Empty(bad.Subst));
  const S::Merge_Result disjoint = S::Merge(One("x", T::Int_Type()), One("y", T::Char_Type()));
  EXPECT_TRUE(disjoint.Success);
  EXPECT_EQ(disjoint.Subst.Show(), "{x:Int;y:Char}");
}

TEST(Core_Substitutions, Lookup_Without_And_Iterate) {
  const S::Instance s = S::Compose(One("b", T::Char_Type()), One("a", T::Int_Type()));
  EXPECT_EQ(S::Lookup(s, N("zz")), nullptr);
  EXPECT_EQ(S::Without(s, Brontel::Names::Name_Array()).Show(), s.Show());
  EXPECT_EQ(S::Without(s, Brontel::Names::Name_Array({N("a")}, 7)).Show(), "{b:Char}");
  std::string walk;
  S::Iterate(s, [&](Brontel::Names::Name n, T::Reference t) { walk += Brontel::Names::To_String(n) + t->Show(); });
  EXPECT_EQ(walk, "aIntbChar");
  // Copies are independent values.
  S::Instance copy = s;
  copy.List.pop_front();
  EXPECT_EQ(s.Show(), "{a:Int;b:Char}");
}

TEST(Core_Substitutions, Preconditions) {
  EXPECT_THROW(S::Single(0, T::Int_Type()), Kelm::Assertion_Error);
  EXPECT_THROW(S::Lookup(S::Empty(), 0), Kelm::Assertion_Error);
  const S::Instance broken(S::Subst_Lists{{N("a"), nullptr}});
  EXPECT_THROW(S::Compose(One("b", T::Int_Type()), broken), Kelm::Assertion_Error);
  EXPECT_THROW(S::Iterate(broken, [](Brontel::Names::Name, T::Reference) {}), Kelm::Assertion_Error);
  EXPECT_THROW(S::Merge(broken, broken), Kelm::Assertion_Error);
}
