// Typed-object numbers.
#include "brontel/foundations/core_typeable.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/core_tyvars.hpp"

TEST(Core_Typeable, The_First_Numbers_Of_A_Process_Are_One_And_Two) {
  EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 1);
  EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 2);
  EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 3);
}

// The numbers and the fresh type variables of a compilation state are its
// own: a new state starts from 1 again, whatever another has used, and the
// one before goes on from where it was.
TEST(Core_Typeable, Each_Compilation_State_Numbers_From_One) {
  namespace Tyvars = Brontel::Core::Tyvars;
  Brontel::Compilation::State first;
  Brontel::Compilation::State second;
  {
    const Brontel::Compilation::Activation active(first);
    EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 1);
    EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 2);
    EXPECT_EQ(Tyvars::Fresh_Tyvar(0).Show(), "$t_1");
    EXPECT_EQ(Tyvars::Fresh_Tyvar(0).Show(), "$t_2");
  }
  {
    const Brontel::Compilation::Activation active(second);
    EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 1);
    EXPECT_EQ(Tyvars::Fresh_Tyvar(0).Show(), "$t_1");
  }
  const Brontel::Compilation::Activation active(first);
  EXPECT_EQ(Brontel::Core::Typeable::New_Id(), 3);
  EXPECT_EQ(Tyvars::Fresh_Tyvar(0).Show(), "$t_3");
}
