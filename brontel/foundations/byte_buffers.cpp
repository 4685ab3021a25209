// Byte buffer writer and readers; readers check every index before reading.
#include "brontel/foundations/byte_buffers.hpp"

#include <limits>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Byte_Buffers {

namespace {

// Appends integers and strings to a growing byte vector and decodes them again, least significant
// byte first. On the writing side a string goes through the word and byte writers, and To_Bytes
// hands out a copy of what has been gathered. The readers keep no cursor: each takes a position
// and returns the value with the position for the next read, so fields must be read in the order
// they were written. Values the writer cannot encode fail a Require, while bad data met by a
// reader raises a constraint error.
constexpr std::int64_t Max_Word_32 = 2'147'483'647;

// The position after Count bytes from Position, refusing an advance that
// would pass the largest 64-bit integer.
std::int64_t Advance(std::int64_t position, std::int64_t count) {
  // Tested by subtraction, because adding first could overflow a signed integer, which is
  // undefined. The callers pass no negative count, so the subtraction itself cannot overflow.
  if (position > std::numeric_limits<std::int64_t>::max() - count)
    throw Kelm::Constraint_Error("byte buffer position overflow");
  return position + count;
}

// Reads Count bytes little-endian from Position; each index is checked
// before it is read, so the failure names the first byte outside.
std::uint64_t Read_Little_Endian(const Byte_Array& bytes, std::int64_t position, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) {
    std::int64_t index = Advance(position, i);
    // Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513. The cast comes before the shift, since shifts of 32
    // and more do not fit an int.
    value |= static_cast<std::uint64_t>(bytes(index)) << (8 * i);
  }
  return value;
}

}  // namespace

void Writer::Write_Byte(int value) {
  Kelm::Require(value >= 0 && value <= 255, "Write_Byte of a value outside 0 .. 255");
  Data.push_back(static_cast<Byte>(value));
}

void Writer::Write_Word_32(std::int64_t value) {
  Kelm::Require(value >= 0 && value <= Max_Word_32, "Write_Word_32 of a value outside 0 .. 2**31 - 1");
  // The bound above keeps the top bit of the fourth byte clear, which Read_Word_32 insists on.
  for (int i = 0; i < 4; ++i) Data.push_back(static_cast<Byte>((value >> (8 * i)) & 255));
}

void Writer::Write_Word_64(std::uint64_t value) {
  for (int i = 0; i < 8; ++i) Data.push_back(static_cast<Byte>((value >> (8 * i)) & 255));
}

void Writer::Write_String(std::string_view text) {
  // A text too long for a word 32 fails here, before any of its bytes is appended. An empty text
  // is just four zero bytes.
  Write_Word_32(static_cast<std::int64_t>(text.size()));
  // Where char is signed, a byte above 127 would be negative and refused by Write_Byte without
  // this cast.
  for (char c : text) Write_Byte(static_cast<unsigned char>(c));
}

Byte_Array Writer::To_Bytes() const { return Byte_Array(Data, 1); }

Read_Result<Byte> Read_Byte(const Byte_Array& bytes, std::int64_t position) {
  return {bytes(position), Advance(position, 1)};
}

Read_Result<std::int32_t> Read_Word_32(const Byte_Array& bytes, std::int64_t position) {
  std::uint64_t value = Read_Little_Endian(bytes, position, 4);
  // The value is still unsigned here, so bytes 0, 0, 0, 128 are seen as 2**31 and refused instead
  // of turning negative.
  if (value > static_cast<std::uint64_t>(Max_Word_32))
    throw Kelm::Constraint_Error("word 32 out of range: top bit set");
  return {static_cast<std::int32_t>(value), Advance(position, 4)};
}

Read_Result<std::uint64_t> Read_Word_64(const Byte_Array& bytes, std::int64_t position) {
  return {Read_Little_Endian(bytes, position, 8), Advance(position, 8)};
}

Read_Result<std::string> Read_String(const Byte_Array& bytes, std::int64_t position) {
  auto [length, start] = Read_Word_32(bytes, position);
  // A length read from the data is checked against what remains before
  // anything is allocated for it.
  if (length > Remaining(bytes, start)) {
    // The first index a byte-by-byte read would fail at. With bytes 1 to 6 and a length of 5 read
    // at 1, the text starts at 5, only 2 bytes remain, and index 7 is named.
    std::int64_t first_outside = bytes.Last() < start ? start : bytes.Last() + 1;
    throw Kelm::Constraint_Error("byte index " + std::to_string(first_outside) + " out of range: string of " +
                                 std::to_string(length) + " characters passes the end");
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(length));
  for (std::int64_t i = 0; i < length; ++i) text.push_back(static_cast<char>(bytes(start + i)));
  return {std::move(text), Advance(start, length)};
}

std::int64_t Remaining(const Byte_Array& bytes, std::int64_t position) {
  if (position < bytes.First()) throw Kelm::Constraint_Error("byte position before the first index");
  // A position just past the end is normal after the last field. An empty array also ends here, as
  // its Last is First - 1.
  if (position > bytes.Last()) return 0;
  return bytes.Last() - position + 1;
}

void Require_Count(const Byte_Array& bytes, std::int64_t position, std::int64_t count, std::int64_t element_size) {
  Kelm::Require(element_size >= 1, "Require_Count with an element size below 1");
  if (count < 0) throw Kelm::Constraint_Error("negative count");
  // Dividing avoids the overflow that count * element_size could cause. With 10 bytes left and
  // elements of 4, 10 / 4 is 2, so a count of 3 is refused.
  if (count > Remaining(bytes, position) / element_size)
    throw Kelm::Constraint_Error("count of " + std::to_string(count) + " exceeds the bytes that remain");
}

Read_Result<std::int32_t> Read_Count(const Byte_Array& bytes, std::int64_t position, std::int64_t element_size) {
  const auto count = Read_Word_32(bytes, position);
  // Measured from after the count word, so the count's own four bytes are not taken as room for
  // elements.
  Require_Count(bytes, count.Next, count.Value, element_size);
  return count;
}

}  // namespace Brontel::Byte_Buffers
