// Substitutions: composition order, merging, lookup and their text.
#include "brontel/foundations/core_substitutions.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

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
  copy = S::Without(copy, Brontel::Names::Name_Array({N("a")}, 1));
  EXPECT_EQ(copy.Show(), "{b:Char}");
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

TEST(Core_Substitutions, Compose_Rebuilds_A_Part_Shared_By_Bindings_Once) {
  const T::Reference list_a = T::List_Of(Var("a"));
  const S::Instance s2(S::Subst_Lists{{N("b"), list_a}, {N("c"), T::Pair_Type(list_a, T::Int_Type())}});
  const S::Instance s = S::Compose(One("a", T::Int_Type()), s2);
  EXPECT_EQ(s.Show(), "{b:[Int];c:([Int],Int);a:Int}");
  ASSERT_EQ(s.Size(), 3u);
  // [a] became [Int] once, and both results hold that one node.
  EXPECT_EQ(s.begin()->Ref, std::next(s.begin())->Ref->Left()->Right());
}

namespace {

// The bindings v<from> .. v<to - 1>, each to the type.
S::Instance Names_To(int from, int to, T::Reference t) {
  S::Subst_Lists list;
  for (int k = from; k < to; ++k) list.push_back({N("v" + std::to_string(k)), t});
  return S::Instance(std::move(list));
}

S::Instance Then(const S::Instance& s, const char* name, T::Reference t) {
  S::Subst_Lists list = s.Bindings();
  list.push_back({N(name), t});
  return S::Instance(std::move(list));
}

}  // namespace

// Past a few bindings the common names are found by hashing: the outcome
// must be the one the short lists give.
TEST(Core_Substitutions, Merge_Of_Long_Substitutions) {
  const T::Reference i = T::Int_Type(), c = T::Char_Type();
  const S::Instance low = Names_To(0, 20, i);
  struct Case {
    const char* what;
    S::Instance s1, s2;
    bool success;
  };
  const Case cases[] = {
      {"overlap agreeing", low, Names_To(10, 30, i), true},
      {"overlap with one disagreeing", low, Then(Names_To(20, 30, i), "v15", c), false},
      {"disjoint", low, Names_To(20, 40, c), true},
      // Only a name's first binding counts, on either side.
      {"second binding of s1 differs", Then(low, "v5", c), Names_To(5, 15, i), true},
      {"first binding of s2 differs", low, Then(Then(Names_To(20, 30, i), "v5", c), "v5", i), false},
      {"second binding of s2 differs", low, Then(Then(Names_To(20, 30, i), "v5", i), "v5", c), true},
  };
  for (const Case& k : cases) {
    const S::Merge_Result m = S::Merge(k.s1, k.s2);
    EXPECT_EQ(m.Success, k.success) << k.what;
    if (!k.success) {
      EXPECT_TRUE(S::Is_Empty(m.Subst)) << k.what;
      continue;
    }
    // S1's bindings, then S2's, none dropped (nothing to apply: no type has a variable).
    const std::string first = k.s1.Show(), second = k.s2.Show();
    EXPECT_EQ(m.Subst.Show(), first.substr(0, first.size() - 1) + ";" + second.substr(1)) << k.what;
  }
}
