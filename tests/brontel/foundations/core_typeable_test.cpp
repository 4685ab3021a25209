// Typed-object numbers.
#include "brontel/foundations/core_typeable.hpp"

#include <gtest/gtest.h>

TEST(Core_Typeable, The_First_Numbers_Of_A_Process_Are_One_And_Two) {
  EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 1);
  EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 2);
  EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 3);
}
