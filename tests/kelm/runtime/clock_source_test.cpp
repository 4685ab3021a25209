#include "kelm/runtime/clock_source.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"

namespace {

std::int64_t Fixed_Time() { return 1234567890123456789; }

TEST(Clock_Source, UnsetFailsThenReadsTheRegisteredSource) {
  Kelm::Clock_Source::Set(nullptr);
  EXPECT_FALSE(Kelm::Clock_Source::Has_Source());
  try {
    Kelm::Clock_Source::Realtime();
    FAIL() << "no exception";
  } catch (const Kelm::Program_Error& e) {
    EXPECT_STREQ(e.what(), "the clock has not been opened");
  }
  Kelm::Clock_Source::Set(&Fixed_Time);
  EXPECT_TRUE(Kelm::Clock_Source::Has_Source());
  EXPECT_EQ(Kelm::Clock_Source::Realtime(), 1234567890123456789);
  Kelm::Clock_Source::Set(nullptr);
}

}  // namespace
