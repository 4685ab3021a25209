// Bounded texts: construction, copying out and conversion.
#include "kelm/runtime/texts.hpp"

#include <algorithm>
#include <cstring>

namespace Kelm::Texts {

Text To_Text(std::string_view source) {
  Text text;
  // A source of 1,030 characters gives Length 1,024 and fills Data, leaving no zero byte after the
  // text; Length alone marks its end.
  text.Length = std::min(source.size(), Max_Length);
  if (text.Length > 0) std::memcpy(text.Data, source.data(), text.Length);
  return text;
}

std::string To_String(const Text& text) { return std::string(text.Data, text.Length); }

// The view points into text.Data, so it must not outlive the text.
std::string_view View(const Text& text) { return std::string_view(text.Data, text.Length); }

std::size_t Length(const Text& text) { return text.Length; }

std::size_t Get(const Text& text, char* target, std::size_t target_length) {
  return Copy(View(text), target, target_length);
}

// Adds no terminating zero, and the two ranges must not overlap because memcpy copies them.
std::size_t Copy(std::string_view source, char* target, std::size_t target_length) {
  std::size_t n = std::min(source.size(), target_length);
  if (n > 0) std::memcpy(target, source.data(), n);
  return n;
}

}  // namespace Kelm::Texts
