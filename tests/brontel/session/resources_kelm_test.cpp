// The resources root: «//state/» until a host moves it, always ending in '/'.
#include <gtest/gtest.h>

#include "brontel/session/resources_kelm.hpp"
#include "kelm/base/exceptions.hpp"

namespace {

// Checks the default root, that a text without a final slash, the empty one included, is refused
// and leaves the root as it was, and that an accepted one replaces it.
TEST(Resources_Root, Starts_At_The_Package_State_And_Keeps_Its_Slash) {
  EXPECT_EQ(Brontel_Resources_Kelm::Resources_Root(), "//state/");
  EXPECT_THROW(Brontel_Resources_Kelm::Set_Resources_Root("//state"), Kelm::Assertion_Error);
  EXPECT_THROW(Brontel_Resources_Kelm::Set_Resources_Root(""), Kelm::Assertion_Error);
  EXPECT_EQ(Brontel_Resources_Kelm::Resources_Root(), "//state/");
  Brontel_Resources_Kelm::Set_Resources_Root("//library/brontel/");
  EXPECT_EQ(Brontel_Resources_Kelm::Resources_Root(), "//library/brontel/");
  // The root outlives the test, so the default is put back.
  Brontel_Resources_Kelm::Set_Resources_Root("//state/");
}

}  // namespace
