// The byte record of a type scheme: its kinds, its predicates and its type.
#pragma once

#include <cstdint>

#include "brontel/core/core_schemes.hpp"
#include "brontel/foundations/byte_buffers.hpp"

namespace Brontel::Core::Schemes::Serialize {

// A word 32 count of the quantified variables and each one's kind, a word
// 32 count of predicates and each one's class name (a string) and type, then
// the scheme's type.
void Write_Scheme(Byte_Buffers::Writer& writer, const Instance& scheme);
Byte_Buffers::Byte_Array To_Bytes(const Instance& scheme);
// Reads what Write_Scheme writes; the scheme is made as it is, without
// quantifying again. Counts are checked against the bytes that remain, a
// generic index beyond the kind count is refused, and damaged data fails as
// the byte and type readers fail (a constraint error).
Byte_Buffers::Read_Result<const Instance*> Read_Scheme(const Byte_Buffers::Byte_Array& bytes, std::int64_t position);
const Instance* From_Bytes(const Byte_Buffers::Byte_Array& bytes);

}  // namespace Brontel::Core::Schemes::Serialize
