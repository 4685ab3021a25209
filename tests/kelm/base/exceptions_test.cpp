/*
 * Checks that an exception keeps its message and its own full name when it is caught through a
 * base class, and that Kelm::Require throws on a false condition and stays quiet on a true one.
 */
#include "kelm/base/exceptions.hpp"

#include <gtest/gtest.h>

namespace {

KELM_DECLARE_EXCEPTION(Sample_Error, Kelm::Constraint_Error, "SAMPLE.SAMPLE_ERROR");

TEST(Exceptions, CarryMessageAndFullName) {
  try {
    throw Kelm::Constraint_Error("bad");
  } catch (const Kelm::Exception& e) {
    EXPECT_STREQ(e.what(), "bad");
    EXPECT_STREQ(e.Full_Name(), "CONSTRAINT_ERROR");
  }
}

TEST(Exceptions, DerivedKeepsItsOwnNameAndIsCaughtAsBase) {
  try {
    throw Sample_Error("deep");
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.Full_Name(), "SAMPLE.SAMPLE_ERROR");
    EXPECT_EQ(e.Message(), "deep");
  }
}

TEST(Exceptions, RequireThrowsAssertionError) {
  EXPECT_NO_THROW(Kelm::Require(true, "fine"));
  try {
    Kelm::Require(false, "Index in range");
    // Without this line the test would pass if Require simply returned.
    FAIL() << "no exception";
  } catch (const Kelm::Assertion_Error& e) {
    EXPECT_STREQ(e.what(), "Index in range");
    EXPECT_STREQ(e.Full_Name(), "ASSERTION_ERROR");
  }
}

}  // namespace
