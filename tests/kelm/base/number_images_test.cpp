/*
 * Pins down the text Kelm::Image gives for integers of several widths, where the first character
 * is a blank or a minus sign and the digits follow.
 */
#include "kelm/base/number_images.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(Number_Images, BlankBeforeNotNegativeMinusBeforeNegative) {
  EXPECT_EQ(Kelm::Image(0), " 0");
  EXPECT_EQ(Kelm::Image(7), " 7");
  EXPECT_EQ(Kelm::Image(-7), "-7");
  EXPECT_EQ(Kelm::Image(std::int64_t{1234567890123}), " 1234567890123");
  EXPECT_EQ(Kelm::Image(std::uint32_t{42}), " 42");
}

TEST(Number_Images, ExtremesOfEachWidthKeepTheirDigits) {
  // The magnitude 9223372036854775808 does not fit in int64_t, so an image made by negating the
  // value first would overflow.
  EXPECT_EQ(Kelm::Image(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Kelm::Image(std::numeric_limits<std::int64_t>::max()), " 9223372036854775807");
  EXPECT_EQ(Kelm::Image(std::numeric_limits<std::uint64_t>::max()), " 18446744073709551615");
  EXPECT_EQ(Kelm::Image(std::numeric_limits<int>::min()), "-2147483648");
  // Streams treat 8-bit integers as characters; here they must come out as digits.
  EXPECT_EQ(Kelm::Image(std::numeric_limits<std::uint8_t>::max()), " 255");
  EXPECT_EQ(Kelm::Image(std::numeric_limits<std::int8_t>::min()), "-128");
}

}  // namespace
