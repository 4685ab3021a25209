// Type variables: fresh names, the set operations, the builder, Replace_All.
#include "brontel/foundations/core_tyvars.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace Tv = Brontel::Core::Tyvars;

namespace {

Tv::Tyvar_Array Vars(std::initializer_list<const char*> names, std::int64_t first = 1) {
  std::vector<Tv::Instance> elements;
  for (const char* n : names) elements.push_back(Tv::Tyvar(N(n), 0));
  return Tv::Tyvar_Array(std::move(elements), first);
}

std::string Text(const Tv::Tyvar_Array& a) {
  std::string text;
  for (const Tv::Instance& v : a.Elements()) text += (text.empty() ? "" : ",") + v.Show();
  return text;
}

}  // namespace

// Runs first in this process: the fresh counter starts at 1.
TEST(Core_Tyvars, A_Fresh_Process_Names_Fresh_Variables_From_One) {
  const Tv::Instance v1 = Tv::Fresh_Tyvar(0);
  const Tv::Instance v2 = Tv::Instance::New_Fresh_Tyvar(1);
  EXPECT_EQ(v1.Show(), "$t_1");
  EXPECT_EQ(v2.Show(), "$t_2");
  EXPECT_EQ(v1.Kind(), 0);
  EXPECT_EQ(v2.Tyvar_Kind(), 1);
  EXPECT_EQ(CT::Fresh_Variable()->Show(), "$t_3");
  // A text interned earlier is shared by the fresh variable that makes it.
  const auto earlier = N("$t_4");
  EXPECT_EQ(Tv::Fresh_Tyvar(0).Id(), earlier);
  EXPECT_THROW(Tv::Fresh_Tyvar(-1), Kelm::Assertion_Error);
}

TEST(Core_Tyvars, Set_Operations_Compare_Names_And_Index_From_One) {
  EXPECT_EQ(Text(Tv::Union(Vars({"a", "b", "a"}), Vars({"b", "c"}))), "a,b,c");
  EXPECT_EQ(Text(Tv::Difference(Vars({"a", "b", "a"}), Vars({"b"}))), "a,a");
  EXPECT_EQ(Text(Tv::Intersection(Vars({"a", "b", "a"}), Vars({"a"}))), "a,a");
  const Tv::Tyvar_Array from5 = Tv::Union(Vars({"x", "y"}, 5), Vars({"z"}, -2));
  EXPECT_EQ(from5.First(), 1);
  EXPECT_EQ(Text(from5), "x,y,z");
  EXPECT_EQ(Tv::Difference(Vars({"x"}, 5), Vars({})).First(), 1);
  EXPECT_EQ(Tv::Union(Vars({}), Vars({})).Last(), 0);
  // a of kind 0 and a of kind 1 are one member for the array operations.
  const Tv::Tyvar_Array mixed({Tv::Tyvar(N("a"), 0), Tv::Tyvar(N("a"), 1)});
  const Tv::Tyvar_Array u = Tv::Union(mixed, Vars({}));
  ASSERT_EQ(u.Length(), 1u);
  EXPECT_EQ(u(1).Kind(), 0);
  // A first argument indexed from 0 or below fails.
  EXPECT_THROW(Tv::Difference(Vars({"a"}, 0), Vars({})), Kelm::Assertion_Error);
  EXPECT_THROW(Tv::Intersection(Vars({"a"}, -1), Vars({})), Kelm::Assertion_Error);
  EXPECT_THROW(Tv::Union(Vars({}, 0), Vars({"a"}, 0)), Kelm::Assertion_Error);
}

// Past a few members the operations look names up in a set; what they give
// stays what the scans gave: first occurrences in order, duplicates of the
// first argument kept by Difference and Intersection.
TEST(Core_Tyvars, Set_Operations_On_Many_Variables_Keep_Order_And_Duplicates) {
  std::vector<Tv::Instance> evens, odds_and_evens;
  std::string odd_text;
  for (int k = 0; k < 40; ++k) {
    const Tv::Instance v = Tv::Tyvar(N(("v" + std::to_string(k)).c_str()), 0);
    if (k % 2 == 0) evens.push_back(v);
    odds_and_evens.push_back(v);
    odds_and_evens.push_back(v);
    if (k % 2 == 1) odd_text += (odd_text.empty() ? "" : ",") + v.Show() + "," + v.Show();
  }
  const Tv::Tyvar_Array a(odds_and_evens);
  const Tv::Tyvar_Array b(evens);
  std::string even_then_odd;
  for (int k = 0; k < 40; k += 2) even_then_odd += (even_then_odd.empty() ? "" : ",") + ("v" + std::to_string(k));
  for (int k = 1; k < 40; k += 2) even_then_odd += ",v" + std::to_string(k);
  EXPECT_EQ(Text(Tv::Union(b, a)), even_then_odd);
  EXPECT_EQ(Tv::Union(a, a).Length(), 40u);
  EXPECT_EQ(Text(Tv::Difference(a, b)), odd_text);
  EXPECT_EQ(Tv::Intersection(a, b).Length(), 40u);
  EXPECT_EQ(Text(Tv::Intersection(b, a)), Text(b));
}

TEST(Core_Tyvars, Builder_Compares_Name_And_Kind) {
  Tv::Tyvar_Array_Builder builder;
  EXPECT_EQ(builder.To_Array().First(), 1);
  EXPECT_EQ(builder.To_Array().Last(), 0);
  builder.Include(Tv::Tyvar(N("b"), 0));
  builder.Include(Tv::Tyvar(N("a"), 0));
  builder.Include(Tv::Tyvar(N("b"), 0));
  EXPECT_EQ(Text(builder.To_Array()), "b,a");
  builder.Include_All(Tv::Tyvar_Array({Tv::Tyvar(N("a"), 1), Tv::Tyvar(N("c"), 0)}));
  const Tv::Tyvar_Array all = builder.To_Array();
  EXPECT_EQ(Text(all), "b,a,a,c");
  EXPECT_EQ(all(3).Kind(), 1);
  const Tv::Tyvar_Array_Builder copy = builder;
  builder.Include(Tv::Tyvar(N("d"), 0));
  EXPECT_EQ(copy.To_Array().Length(), 4u);
}

TEST(Core_Tyvars, Replace_All_Turns_Free_Variables_Into_Generics) {
  const auto t = Fn(Var("x"), App(Con("Either", 2), {Var("y"), Var("x")}));
  const auto* replaced = dynamic_cast<const CT::Instance*>(Tv::Replace_All(*t));
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->Show(), "a -> Either b a");
  EXPECT_TRUE(replaced->Tyvars().Is_Empty());
  EXPECT_EQ(replaced->Left()->Right()->Index(), 1);
  EXPECT_EQ(Tv::Replace_All(*CT::Int_Type()), CT::Int_Type());
}

TEST(Core_Tyvars, Preconditions) {
  EXPECT_THROW(Tv::Tyvar(0, 0), Kelm::Assertion_Error);
  EXPECT_THROW(Tv::Tyvar(N("a"), -1), Kelm::Assertion_Error);
  EXPECT_EQ(Tv::Instance::New_Tyvar(N("a"), 2).Show(), "a");
  EXPECT_TRUE(Tv::Tyvar(N("a"), 0) == Tv::Tyvar(N("a"), 0));
  EXPECT_FALSE(Tv::Tyvar(N("a"), 0) == Tv::Tyvar(N("a"), 1));
}

TEST(Core_Tyvars, Looping_Over_The_Variables_Of_A_Temporary_Array_Is_Safe) {
  // The Tyvars result dies at the end of the range initialiser; the loop must
  // own the variables it walks.
  std::string text;
  for (const Tv::Instance& v : Fn(Var("p"), App(Var("q"), {Var("p")}))->Tyvars().Elements()) text += v.Show();
  EXPECT_EQ(text, "pq");
}
