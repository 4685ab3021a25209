// Byte buffers: the one binary encoding of the compiler's persistent records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/foundations/bounded_arrays.hpp"

namespace Brontel::Byte_Buffers {

using Byte = std::uint8_t;
using Byte_Vectors = std::vector<Byte>;

// A contiguous array of bytes with 64-bit signed bounds; positions are
// indexes between First and Last, not offsets. Equal arrays hold the same
// bytes, whatever their bounds.
using Byte_Array = Bounded_Array<Byte>;

// Appends primitive values, little-endian, to a growing byte sequence.
class Writer {
 public:
  Writer() = default;
  virtual ~Writer() = default;
  Writer(const Writer&) = default;
  Writer& operator=(const Writer&) = default;

  // One byte. Precondition: 0 to 255.
  virtual void Write_Byte(int value);
  // Four bytes, least significant first. Precondition: 0 to 2,147,483,647.
  virtual void Write_Word_32(std::int64_t value);
  // Eight bytes, least significant first.
  virtual void Write_Word_64(std::uint64_t value);
  // The length as a word 32, then each character's 8-bit code.
  virtual void Write_String(std::string_view text);
  // A copy of all bytes written so far, indexed from 1.
  virtual Byte_Array To_Bytes() const;

 private:
  Byte_Vectors Data;
};

// A decoded value and the position just after its last byte.
template <typename T>
struct Read_Result {
  T Value;
  std::int64_t Next;
};

// Each reader takes the index of the first byte to read. A byte outside the
// array's bounds is a constraint error, as is a word 32 with its top bit set
// and a string whose length passes the end of the array (checked before any
// byte is copied).
Read_Result<Byte> Read_Byte(const Byte_Array& bytes, std::int64_t position);
Read_Result<std::int32_t> Read_Word_32(const Byte_Array& bytes, std::int64_t position);
Read_Result<std::uint64_t> Read_Word_64(const Byte_Array& bytes, std::int64_t position);
Read_Result<std::string> Read_String(const Byte_Array& bytes, std::int64_t position);

// How many bytes lie from the position to the end of the array (0 when the
// position is past the end; a position before the first index is a
// constraint error).
std::int64_t Remaining(const Byte_Array& bytes, std::int64_t position);
// Checks a count read from the bytes before anything is reserved for it: a
// constraint error unless Count elements of at least Element_Size bytes each
// fit in the bytes that remain from the position.
void Require_Count(const Byte_Array& bytes, std::int64_t position, std::int64_t count,
                   std::int64_t element_size = 1);
// A count as a word 32 at the position, checked with Require_Count against
// the bytes after it, so the caller may reserve room for that many elements.
Read_Result<std::int32_t> Read_Count(const Byte_Array& bytes, std::int64_t position, std::int64_t element_size);

}  // namespace Brontel::Byte_Buffers
