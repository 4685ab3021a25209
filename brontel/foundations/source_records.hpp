// Source keys and stamps, and the FNV-1a 64 hash that matches module images with sources.
#pragma once

#include <cstdint>
#include <string_view>

#include "brontel/foundations/byte_buffers.hpp"

namespace Brontel::Source_Records {

inline constexpr std::uint64_t Offset_Basis = 0xCBF29CE484222325ULL;
inline constexpr std::uint64_t Prime = 0x100000001B3ULL;

// The FNV-1a 64 state after the bytes, continuing from the given state.
std::uint64_t Hash_Bytes(std::uint64_t state, const Byte_Buffers::Byte_Array& bytes);
// The same over the text's 8-bit character codes.
std::uint64_t Hash_Text(std::uint64_t state, std::string_view text);
// The hash from the offset basis over all bytes of the source.
std::uint64_t Content_Hash(std::string_view path);
// What the source contains, wherever it lies: its simple name, its size and
// its content hash. A supplied text and a file with the same simple name and
// bytes have the same key.
Byte_Buffers::Byte_Array Source_Key(std::string_view path);
// Where the source lies and as it was last changed: for a supplied text its
// path, size and content hash; for a file its full name, size and
// modification time (without reading it).
Byte_Buffers::Byte_Array Source_Stamp(std::string_view path);

}  // namespace Brontel::Source_Records
