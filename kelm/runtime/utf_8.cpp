// UTF-8: encoding one code point, and the decoding state machine.
#include "kelm/runtime/utf_8.hpp"

#include "kelm/base/exceptions.hpp"

namespace Kelm::UTF_8 {

namespace {

constexpr bool Is_Continuation(std::uint8_t b) { return b >= 0x80 && b <= 0xBF; }

// Starts a sequence at a lead byte; false when b is not a lead byte (ASCII
// is handled by the callers).
bool Start(Decoder& d, std::uint8_t b) {
  // 0xC0 and 0xC1 are left out because they could only begin two-byte forms of values below 0x80.
  if (b >= 0xC2 && b <= 0xDF) {
    d = Decoder{static_cast<std::uint32_t>(b & 0x1F), 1, 2};
  } else if (b >= 0xE0 && b <= 0xEF) {
    d = Decoder{static_cast<std::uint32_t>(b & 0x0F), 2, 3};
  } else if (b >= 0xF0 && b <= 0xF4) {
    // Lead bytes stop at 0xF4, since 0xF5 and above would begin values past 0x10FFFF.
    d = Decoder{static_cast<std::uint32_t>(b & 0x07), 3, 4};
  } else {
    return false;
  }
  return true;
}

// Adds a continuation byte; at the sequence's end judges its value.
Decoded Continue(Decoder& d, std::uint8_t b) {
  // Each continuation byte adds six low bits. For E2 82 AC the value goes from 2 to 130 and then
  // to 8,364, which is 0x20AC.
  d.Value = d.Value * 64 + (b & 0x3F);
  --d.Remaining;
  if (d.Remaining > 0) return {0, Decode_Status::INCOMPLETE};
  // The smallest value that needs this length. E0 80 80 gathers 0, below 0x800, and is refused as
  // an overlong form.
  std::uint32_t minimum = d.Length == 2 ? 0x80 : d.Length == 3 ? 0x800 : 0x10000;
  std::uint32_t value = d.Value;
  // Cleared before the value is judged, so the decoder is ready for a new sequence whether the
  // result is good or bad.
  d = Decoder{};
  if (value < minimum || !Kelm::Code_Points::Is_Code_Point(value))
    return {Kelm::Code_Points::Replacement_Character, Decode_Status::NOT_UTF_8};
  return {value, Decode_Status::DECODED};
}

}  // namespace

// Counts a surrogate as 3 bytes, where Encode refuses it.
int Encoded_Length(std::uint32_t c) {
  if (c > 0x10FFFF) throw Constraint_Error("not a code point");
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

Encoding Encode(std::uint32_t c) {
  if (c > 0x10FFFF) throw Constraint_Error("not a code point");
  Require(c < 0xD800 || c > 0xDFFF, "Kelm.UTF_8.Encode: a surrogate is not a code point");
  Encoding e;
  if (c < 0x80) {
    e.Bytes[0] = static_cast<std::uint8_t>(c);
    e.Length = 1;
  } else if (c < 0x800) {
    // Division and remainder by 64 split off six bits at a time: 0xE9 gives 0xC0 + 3 and 0x80 +
    // 41, the bytes C3 A9.
    e.Bytes[0] = static_cast<std::uint8_t>(0xC0 + c / 64);
    e.Bytes[1] = static_cast<std::uint8_t>(0x80 + c % 64);
    e.Length = 2;
  } else if (c < 0x10000) {
    e.Bytes[0] = static_cast<std::uint8_t>(0xE0 + c / 4096);
    e.Bytes[1] = static_cast<std::uint8_t>(0x80 + (c / 64) % 64);
    e.Bytes[2] = static_cast<std::uint8_t>(0x80 + c % 64);
    e.Length = 3;
  } else {
    e.Bytes[0] = static_cast<std::uint8_t>(0xF0 + c / 262144);
    e.Bytes[1] = static_cast<std::uint8_t>(0x80 + (c / 4096) % 64);
    e.Bytes[2] = static_cast<std::uint8_t>(0x80 + (c / 64) % 64);
    e.Bytes[3] = static_cast<std::uint8_t>(0x80 + c % 64);
    e.Length = 4;
  }
  return e;
}

// True after the last byte of the input means that the text ended inside a sequence; neither
// decoder reports that by itself.
bool In_Sequence(const Decoder& d) { return d.Remaining != 0; }

Decoded Decode_Byte(Decoder& d, std::uint8_t b) {
  if (d.Remaining == 0) {
    if (b <= 0x7F) return {b, Decode_Status::DECODED};
    if (Start(d, b)) return {0, Decode_Status::INCOMPLETE};
    return {Kelm::Code_Points::Replacement_Character, Decode_Status::NOT_UTF_8};
  }
  if (!Is_Continuation(b)) {
    // With the state cleared, the caller can pass the same byte again to have it decoded as a
    // start.
    d = Decoder{};
    return {Kelm::Code_Points::Replacement_Character, Decode_Status::NOT_UTF_8};
  }
  return Continue(d, b);
}

Replaced Decode_Or_Replace(Decoder& d, std::uint8_t b) {
  constexpr Code_Point R = Kelm::Code_Points::Replacement_Character;
  Replaced r;
  if (d.Remaining == 0) {
    if (b <= 0x7F) {
      r.Values[0] = b;
      r.Count = 1;
    } else if (!Start(d, b)) {
      r.Values[0] = R;
      r.Count = 1;
    }
    return r;
  }
  if (!Is_Continuation(b)) {
    d = Decoder{};
    r.Values[0] = R;
    r.Count = 1;
    // The breaking byte is taken as a fresh start. After E2, the byte 41 gives 0xFFFD and 0x41, C3
    // gives one 0xFFFD and begins a new sequence, and FF gives 0xFFFD twice.
    if (b <= 0x7F) {
      r.Values[1] = b;
      r.Count = 2;
    } else if (!Start(d, b)) {
      r.Values[1] = R;
      r.Count = 2;
    }
    return r;
  }
  Decoded x = Continue(d, b);
  if (x.Status != Decode_Status::INCOMPLETE) {
    r.Values[0] = x.Value;
    r.Count = 1;
  }
  return r;
}

}  // namespace Kelm::UTF_8
