// Hashed maps keyed by text that are searched with a string_view, without a temporary string.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Brontel {

struct Text_Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class Value>
using Text_Maps = std::unordered_map<std::string, Value, Text_Hash, std::equal_to<>>;

}  // namespace Brontel
