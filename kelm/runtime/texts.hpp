// Bounded texts of the Kelm library: at most 1,024 characters held inside the
// record, for names and messages passed between library units without a heap.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kelm::Texts {

inline constexpr std::size_t Max_Length = 1024;

struct Text {
  std::size_t Length = 0;
  char Data[Max_Length] = {};
};

// The first min(length, 1,024) characters of the string; longer ones are cut.
Text To_Text(std::string_view source);
std::string To_String(const Text& text);
std::string_view View(const Text& text);
std::size_t Length(const Text& text);

// Copies min(Length, target length) characters to the start of the target and
// returns the number written (the index after the last character written,
// counting from 0, so 0 means none).
std::size_t Get(const Text& text, char* target, std::size_t target_length);
// Copies min(source length, target length) characters to the start of target
// and returns the number written.
std::size_t Copy(std::string_view source, char* target, std::size_t target_length);

}  // namespace Kelm::Texts
