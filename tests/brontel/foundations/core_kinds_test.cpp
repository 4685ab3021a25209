// Kinds: numbering by table search and their text.
#include "brontel/foundations/core_kinds.hpp"

#include <gtest/gtest.h>

#include <string>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kn = Brontel::Core::Kinds;

TEST(Core_Kinds, The_Types_Start_Up_Makes_Kinds_One_And_Two) {
  // Whatever asks first, the predefined list and arrow constructors have
  // the kinds 1 and 2.
  EXPECT_EQ(Brontel::Core::Types::List_Type_Constructor()->Kind(), 1);
  EXPECT_EQ(Brontel::Core::Types::Arrow_Type()->Kind(), 2);
  EXPECT_EQ(Kn::KFun(Kn::Star, Kn::Star), 1);
  EXPECT_EQ(Kn::KFun(Kn::Star, 1), 2);
}

TEST(Core_Kinds, Equal_Kinds_Get_Equal_Numbers) {
  const Kn::Kind a = Kn::KFun(2, 1);
  const Kn::Kind b = Kn::KFun(2, 1);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Kn::KFun(2, 2), a + 1);  // the table grew by one entry for (2, 1)
  EXPECT_NE(Kn::KFun(1, 0), Kn::KFun(0, 1));
  EXPECT_EQ(Kn::Left(a), 2);
  EXPECT_EQ(Kn::Right(a), 1);
}

TEST(Core_Kinds, Texts) {
  const Kn::Kind s2s = Kn::KFun(0, 0);
  EXPECT_EQ(Kn::Show(0), "*");
  EXPECT_EQ(Kn::Show(s2s), "*->*");
  EXPECT_EQ(Kn::Show(Kn::KFun(0, s2s)), "*->(*->*)");
  EXPECT_EQ(Kn::Show(Kn::KFun(s2s, 0)), "*->*->*");
  EXPECT_EQ(Kn::Show(Kn::KFun(s2s, Kn::KFun(0, s2s))), "*->*->(*->(*->*))");
  EXPECT_TRUE(Kn::Is_Star(0));
  EXPECT_FALSE(Kn::Is_Star(s2s));
}

TEST(Core_Kinds, Sides_Of_Star_And_Unknown_Kinds_Fail) {
  EXPECT_THROW(Kn::Left(Kn::Star), Kelm::Assertion_Error);
  EXPECT_THROW(Kn::Right(Kn::Star), Kelm::Assertion_Error);
  EXPECT_THROW(Kn::KFun(0, 1'000'000), Kelm::Assertion_Error);
  EXPECT_THROW(Kn::Show(-1), Kelm::Assertion_Error);
}

// Kinds a million deep on either side: entering each costs a look-up, and the
// text is written without native recursion.
TEST(Core_Kinds, A_Million_Deep_Kind) {
  constexpr int depth = 1'000'000;
  Kn::Kind right = Kn::Star, left = Kn::Star;
  for (int k = 0; k < depth; ++k) {
    right = Kn::KFun(Kn::Star, right);
    left = Kn::KFun(left, Kn::Star);
  }
  EXPECT_EQ(Kn::KFun(Kn::Star, Kn::Right(right)), right);  // entered once
  std::string right_text;
  for (int k = 1; k < depth; ++k) right_text += "*->(";
  right_text += "*->*" + std::string(depth - 1, ')');
  EXPECT_EQ(Kn::Show(right), right_text);
  std::string left_text = "*";
  for (int k = 0; k < depth; ++k) left_text += "->*";
  EXPECT_EQ(Kn::Show(left), left_text);
}
