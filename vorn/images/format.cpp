// The image file format's readers: bounds-checked little-endian fields, the
// encoded objects, and the header check that every reading operation runs first.
#include <bit>
#include <cmath>
#include <cstring>

#include "vorn/images/images.hpp"

namespace Vorn::Handles::Images {

namespace {

// The bytes left from position on; position is known to lie in 0 .. size.
std::uint64_t Left_From(const Byte_Vectors& bytes, std::int64_t position) {
  return static_cast<std::uint64_t>(bytes.size()) - static_cast<std::uint64_t>(position);
}

// Builds the value from the highest byte down: bytes 34 12 (hex) give 0x12, then 0x1200 | 0x34 =
// 0x1234. Nothing is checked here, so callers run Require for the same width first.
std::uint64_t Little_Endian(const Byte_Vectors& bytes, std::int64_t position, int width) {
  std::uint64_t x = 0;
  for (int k = width - 1; k >= 0; --k) x = (x << 8) | bytes[static_cast<std::size_t>(position) + k];
  return x;
}

[[noreturn]] void Fail(std::string message) { throw Image_Error(std::move(message)); }

}  // namespace

// The product wraps modulo 2^32. Passing one call's result as hash for the next bytes gives the
// same value as one call over both runs.
std::uint32_t FNV_1a(const std::uint8_t* bytes, std::size_t count, std::uint32_t hash) {
  for (std::size_t k = 0; k < count; ++k) hash = (hash ^ bytes[k]) * FNV_Prime;
  return hash;
}

void Require(const Byte_Vectors& bytes, std::int64_t position, std::uint64_t count) {
  // A negative position must be refused before the cast, and one past the end before Left_From
  // subtracts, or the unsigned result would wrap. With 10 bytes and position 8, a count of 2
  // passes and 3 throws.
  if (position < 0 || static_cast<std::uint64_t>(position) > bytes.size() || Left_From(bytes, position) < count)
    Fail("image truncated");
}

std::uint8_t Read_U8(const Byte_Vectors& bytes, std::int64_t& position) {
  Require(bytes, position, 1);
  return bytes[static_cast<std::size_t>(position++)];
}

std::uint16_t Read_U16(const Byte_Vectors& bytes, std::int64_t& position) {
  Require(bytes, position, 2);
  std::uint16_t x = static_cast<std::uint16_t>(Little_Endian(bytes, position, 2));
  position += 2;
  return x;
}

std::uint32_t Read_U32(const Byte_Vectors& bytes, std::int64_t& position) {
  Require(bytes, position, 4);
  std::uint32_t x = static_cast<std::uint32_t>(Little_Endian(bytes, position, 4));
  position += 4;
  return x;
}

std::uint64_t Read_U64(const Byte_Vectors& bytes, std::int64_t& position) {
  Require(bytes, position, 8);
  std::uint64_t x = Little_Endian(bytes, position, 8);
  position += 8;
  return x;
}

double Read_Float(const Byte_Vectors& bytes, std::int64_t& position) {
  // NaN and infinities come through here; Read_Object does the range check.
  return std::bit_cast<double>(Read_U64(bytes, position));
}

std::int64_t Read_Count(const Byte_Vectors& bytes, std::int64_t& position, std::int64_t minimum_entry_size,
                        std::string_view count_name) {
  Kelm::Require(minimum_entry_size > 0, "a minimum entry size must be positive");
  std::uint64_t count = Read_U32(bytes, position);
  // Position is already past the count, so only the bytes after it are weighed: with 100 left and
  // entries of 10, a count of 10 passes and 11 fails. This bound lets callers reserve memory from
  // the count before reading an entry.
  if (count >= (std::uint64_t{1} << 31) ||
      count * static_cast<std::uint64_t>(minimum_entry_size) > Left_From(bytes, position))
    Fail(std::string(count_name) + " larger than the image");
  return static_cast<std::int64_t>(count);
}

std::int64_t Read_Index(const Byte_Vectors& bytes, std::int64_t& position, std::int64_t limit,
                        std::string_view index_name) {
  std::uint64_t index = Read_U32(bytes, position);
  // A limit of 0, as from an empty map, refuses even index 0. The limit is tested before its cast,
  // since a negative one would become a huge bound.
  if (limit <= 0 || index >= static_cast<std::uint64_t>(limit)) Fail(std::string(index_name) + " index out of range");
  return static_cast<std::int64_t>(index);
}

// Compared unsigned, so that a stored value of 2^63 or more is refused rather
// than read as a negative position.
std::int64_t Read_Section_Offset(const Byte_Vectors& bytes, std::int64_t& position) {
  std::uint64_t offset = Read_U64(bytes, position);
  if (offset >= bytes.size()) Fail("section offset out of range");
  return static_cast<std::int64_t>(offset);
}

std::int64_t Read_Byte_Length(const Byte_Vectors& bytes, std::int64_t& position) {
  std::uint64_t length = Read_U64(bytes, position);
  // A length equal to the bytes left is accepted. Position ends at the string's first byte, so the
  // caller must step over the length itself.
  if (length > Left_From(bytes, position)) Fail("byte string longer than the image");
  return static_cast<std::int64_t>(length);
}

// Position is taken by value, so the caller's place in its own section stays put while the 16-bit
// length is read.
std::string Read_String(const Byte_Vectors& bytes, std::int64_t position) {
  std::uint16_t length = Read_U16(bytes, position);
  Require(bytes, position, length);
  return std::string(reinterpret_cast<const char*>(bytes.data()) + position, length);
}

Object Read_Constant(std::uint32_t code) {
  if (code > 11) Fail("unknown combinator code " + std::to_string(code));
  return Object{0x40000000u | code};
}

// An object is one code byte and a payload, 8 bytes for a float and 4 for the other kinds, so it
// takes at least 5 bytes. Indexes are checked against the maps' present sizes, so a map still
// being filled allows only its earlier entries.
Object Read_Object(const Byte_Vectors& bytes, std::int64_t& position, const Object_Vectors& cell_map,
                   const Object_Vectors& symbol_map, const Object_Vectors& foreign_map) {
  std::uint8_t code = Read_U8(bytes, position);
  switch (code) {
    case Cell_Code:
      return cell_map[static_cast<std::size_t>(
          Read_Index(bytes, position, static_cast<std::int64_t>(cell_map.size()), "cell"))];
    case Integer_Code:
      return Vorn_Representation::To_Integer_Object(static_cast<std::int32_t>(Read_U32(bytes, position)));
    case Float_Code: {
      double value = Read_Float(bytes, position);
      // The bound is the largest finite float; the cast below has no defined result for a double
      // beyond the float range.
      if (!std::isfinite(value) || std::fabs(value) > 3.4028234663852886e38) Fail("float out of range");
      return Vorn_Representation::Pack_Float(static_cast<float>(value));
    }
    case Constant_Code:
      return Read_Constant(Read_U32(bytes, position));
    case Symbol_Code:
      return symbol_map[static_cast<std::size_t>(
          Read_Index(bytes, position, static_cast<std::int64_t>(symbol_map.size()), "symbol"))];
    case Foreign_Code:
      return foreign_map[static_cast<std::size_t>(
          Read_Index(bytes, position, static_cast<std::int64_t>(foreign_map.size()), "foreign object"))];
    default:
      Fail("bad object kind " + std::to_string(code));
  }
}

Section_Offsets Read_Header(const Byte_Vectors& bytes) {
  const std::int64_t size = static_cast<std::int64_t>(bytes.size());
  // Keeps the trailer position below from going negative and the magic comparison within the
  // bytes.
  if (size < Minimum_Image_Size) Fail("image too short");
  std::int64_t position = size - Trailer_Size;
  Read_U8(bytes, position);
  Read_U8(bytes, position);
  std::uint32_t stored = Read_U32(bytes, position);
  // The checksum covers the bytes before the trailer and is tested before the magic and version,
  // so damage to those fields is normally reported as a mismatch.
  if (FNV_1a(bytes.data(), static_cast<std::size_t>(size - Trailer_Size)) != stored) Fail("checksum mismatch");
  if (std::memcmp(bytes.data(), "VRNX", 4) != 0) Fail("bad magic");
  position = 4;
  std::uint16_t version = Read_U16(bytes, position);
  Read_U16(bytes, position);
  std::uint8_t object_width = Read_U8(bytes, position);
  Read_U8(bytes, position);
  std::uint8_t representation_1 = Read_U8(bytes, position);
  std::uint8_t representation_2 = Read_U8(bytes, position);
  Read_U16(bytes, position);
  Read_U32(bytes, position);
  std::uint16_t section_count = Read_U16(bytes, position);
  if (version != Format_Version) Fail("unsupported format version");
  if (representation_1 != 0 || representation_2 != 0 || object_width != 32) Fail("unsupported object representation");
  Section_Offsets offsets;
  if (section_count == 0) Fail("missing required section");
  position = Header_Size;
  // An entry is a 16-bit kind, a 64-bit offset and a 64-bit value read only to step over it, 18
  // bytes in all. A later entry of the same kind replaces an earlier one, and kinds without a case
  // are passed over.
  for (std::uint32_t k = 0; k < section_count; ++k) {
    std::uint16_t kind = Read_U16(bytes, position);
    std::int64_t offset = Read_Section_Offset(bytes, position);
    Read_U64(bytes, position);
    switch (kind) {
      case Strings_Section: offsets.Strings = offset; break;
      case Cells_Section: offsets.Cells = offset; break;
      case Exports_Section: offsets.Exports = offset; break;
      case Imports_Section: offsets.Imports = offset; break;
      case Symbols_Section: offsets.Symbols = offset; break;
      case Annotations_Section: offsets.Annotations = offset; break;
      case Foreign_Objects_Section: offsets.Foreign_Objects = offset; break;
      default: break;
    }
  }
  // The other offsets may stay -1, so their readers must test them before use.
  if (offsets.Strings < 0 || offsets.Cells < 0 || offsets.Exports < 0) Fail("missing required section");
  return offsets;
}

}  // namespace Vorn::Handles::Images
