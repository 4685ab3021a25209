// Code points and the UTF-8 encoder and byte-at-a-time decoders.
#pragma once

#include <array>
#include <cstdint>

namespace Kelm::Code_Points {

// 0 .. 0x10FFFF without the surrogates 0xD800 .. 0xDFFF.
using Code_Point = std::uint32_t;

inline constexpr Code_Point Replacement_Character = 0xFFFD;

constexpr bool Is_Code_Point(std::uint64_t n) { return n <= 0x10FFFF && (n < 0xD800 || n > 0xDFFF); }

}  // namespace Kelm::Code_Points

namespace Kelm::UTF_8 {

using Kelm::Code_Points::Code_Point;

// The state kept between bytes; all zero at the start and after each
// completed or abandoned sequence.
struct Decoder {
  std::uint32_t Value = 0;      // the bits gathered so far
  std::uint8_t Remaining = 0;   // continuation bytes still expected
  std::uint8_t Length = 0;      // length of the sequence being decoded
};

enum class Decode_Status : std::uint8_t { INCOMPLETE = 0, DECODED = 1, NOT_UTF_8 = 2 };

struct Encoding {
  std::array<std::uint8_t, 4> Bytes{};
  int Length = 0;
};

struct Decoded {
  Code_Point Value = 0;
  Decode_Status Status = Decode_Status::INCOMPLETE;
};

// What Decode_Or_Replace produces for one byte: Count (0, 1 or 2) code points.
struct Replaced {
  std::array<Code_Point, 2> Values{};
  int Count = 0;
};

// 1 below 0x80, 2 below 0x800, 3 below 0x10000, else 4; Constraint_Error above 0x10FFFF.
int Encoded_Length(std::uint32_t c);
// The 1 to 4 bytes of c. A surrogate fails the precondition (Assertion_Error);
// a value above 0x10FFFF is a Constraint_Error.
Encoding Encode(std::uint32_t c);
bool In_Sequence(const Decoder& d);
// Reports a bad sequence as NOT_UTF_8 with 0xFFFD; the byte that broke a
// sequence is not decoded.
Decoded Decode_Byte(Decoder& d, std::uint8_t b);
// Never reports an error: replaces a bad sequence with 0xFFFD and goes on with
// the byte that broke it.
Replaced Decode_Or_Replace(Decoder& d, std::uint8_t b);

}  // namespace Kelm::UTF_8
