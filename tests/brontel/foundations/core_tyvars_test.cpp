// Type variables: fresh names, the set operations, the builder, Replace_All.
#include "brontel/foundations/core_tyvars.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace V = Brontel::Core::Tyvars;

namespace {

V::Tyvar_Array Vars(std::initializer_list<const char*> names, std::int64_t first = 1) {
  std::vector<V::Instance> elements;
  for (const char* n : names) elements.push_back(V::Tyvar(N(n), 0));
  return V::Tyvar_Array(std::move(elements), first);
}

std::string Text(const V::Tyvar_Array& a) {
  std::string text;
  for (const V::Instance& v : a.Elements()) text += (text.empty() ? "" : ",") + v.Show();
  return text;
}

}  // namespace

// Runs first in this process: the fresh counter starts at 1.
TEST(Core_Tyvars, A_Fresh_Process_Names_Fresh_Variables_From_One) {
  const V::Instance v1 = V::Fresh_Tyvar(0);
  const V::Instance v2 = V::Instance::New_Fresh_Tyvar(1);
  EXPECT_EQ(v1.Show(), "$t_1");
  EXPECT_EQ(v2.Show(), "$t_2");
  EXPECT_EQ(v1.Kind(), 0);
  EXPECT_EQ(v2.Tyvar_Kind(), 1);
  EXPECT_EQ(T::Fresh_Variable()->Show(), "$t_3");
  // A text interned earlier is shared by the fresh variable that makes it.
  const auto earlier = N("$t_4");
  EXPECT_EQ(V::Fresh_Tyvar(0).Id(), earlier);
  EXPECT_THROW(V::Fresh_Tyvar(-1), Kelm::Assertion_Error);
}

TEST(Core_Tyvars, Set_Operations_Compare_Names_And_Index_From_One) {
  EXPECT_EQ(Text(V::Union(Vars({"a", "b", "a"}), Vars({"b", "c"}))), "a,b,c");
  EXPECT_EQ(Text(V::Difference(Vars({"a", "b", "a"}), Vars({"b"}))), "a,a");
  EXPECT_EQ(Text(V::Intersection(Vars({"a", "b", "a"}), Vars({"a"}))), "a,a");
  const V::Tyvar_Array from5 = V::Union(Vars({"x", "y"}, 5), Vars({"z"}, -2));
  EXPECT_EQ(from5.First(), 1);
  EXPECT_EQ(Text(from5), "x,y,z");
  EXPECT_EQ(V::Difference(Vars({"x"}, 5), Vars({})).First(), 1);
  EXPECT_EQ(V::Union(Vars({}), Vars({})).Last(), 0);
  // a of kind 0 and a of kind 1 are one member for the array operations.
  const V::Tyvar_Array mixed({V::Tyvar(N("a"), 0), V::Tyvar(N("a"), 1)});
  const V::Tyvar_Array u = V::Union(mixed, Vars({}));
  ASSERT_EQ(u.Length(), 1u);
  EXPECT_EQ(u(1).Kind(), 0);
  // A first argument indexed from 0 or below fails.
  EXPECT_THROW(V::Difference(Vars({"a"}, 0), Vars({})), Kelm::Assertion_Error);
  EXPECT_THROW(V::Intersection(Vars({"a"}, -1), Vars({})), Kelm::Assertion_Error);
  EXPECT_THROW(V::Union(Vars({}, 0), Vars({"a"}, 0)), Kelm::Assertion_Error);
}

TEST(Core_Tyvars, Builder_Compares_Name_And_Kind) {
  V::Tyvar_Array_Builder builder;
  EXPECT_EQ(builder.To_Array().First(), 1);
  EXPECT_EQ(builder.To_Array().Last(), 0);
  builder.Include(V::Tyvar(N("b"), 0));
  builder.Include(V::Tyvar(N("a"), 0));
  builder.Include(V::Tyvar(N("b"), 0));
  EXPECT_EQ(Text(builder.To_Array()), "b,a");
  builder.Include_All(V::Tyvar_Array({V::Tyvar(N("a"), 1), V::Tyvar(N("c"), 0)}));
  const V::Tyvar_Array all = builder.To_Array();
  EXPECT_EQ(Text(all), "b,a,a,c");
  EXPECT_EQ(all(3).Kind(), 1);
  const V::Tyvar_Array_Builder copy = builder;
  builder.Include(V::Tyvar(N("d"), 0));
  EXPECT_EQ(copy.To_Array().Length(), 4u);
}

TEST(Core_Tyvars, Replace_All_Turns_Free_Variables_Into_Generics) {
  const auto t = Fn(Var("x"), App(Con("Either", 2), {Var("y"), Var("x")}));
  const auto* replaced = dynamic_cast<const T::Instance*>(V::Replace_All(*t));
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->Show(), "a -> Either b a");
  EXPECT_TRUE(replaced->Tyvars().Is_Empty());
  EXPECT_EQ(replaced->Left()->Right()->Index(), 1);
  EXPECT_EQ(V::Replace_All(*T::Int_Type()), T::Int_Type());
}

TEST(Core_Tyvars, Preconditions) {
  EXPECT_THROW(V::Tyvar(0, 0), Kelm::Assertion_Error);
  EXPECT_THROW(V::Tyvar(N("a"), -1), Kelm::Assertion_Error);
  EXPECT_EQ(V::Instance::New_Tyvar(N("a"), 2).Show(), "a");
  EXPECT_TRUE(V::Tyvar(N("a"), 0) == V::Tyvar(N("a"), 0));
  EXPECT_FALSE(V::Tyvar(N("a"), 0) == V::Tyvar(N("a"), 1));
}

TEST(Core_Tyvars, Looping_Over_The_Variables_Of_A_Temporary_Array_Is_Safe) {
  // The Tyvars result dies at the end of the range initialiser; the loop must
  // own the variables it walks.
  std::string text;
  for (const V::Instance& v : Fn(Var("p"), App(Var("q"), {Var("p")}))->Tyvars().Elements()) text += v.Show();
  EXPECT_EQ(text, "pq");
}
