// The decimal image of a number, as reports and messages print it.
#pragma once

#include <concepts>
#include <string>
#include <type_traits>

namespace Kelm {

// The decimal digits of Value after a blank when it is not negative, after a
// minus when it is: 7 gives " 7", -7 gives "-7". Every integer type, so that
// the largest unsigned and the most negative signed values keep their digits.
template <std::integral Number>
  requires(!std::same_as<Number, bool>)
std::string Image(Number value) {
  std::string digits = std::to_string(value);
  if constexpr (std::is_signed_v<Number>) {
    if (value < 0) return digits;
  }
  return " " + digits;
}

}  // namespace Kelm
