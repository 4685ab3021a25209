// The byte record of a type scheme: its kinds, its predicates and its type.
#pragma once

#include <cstdint>
#include <vector>

#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/foundations/byte_buffers.hpp"

namespace Brontel::Core::Schemes::Serialize {

// A predicate list as scheme, class and instance records hold it: a word 32
// count, then each predicate's class name (a string) and type.
void Write_Predicates(Byte_Buffers::Writer& writer, const std::vector<Core::Predicates::Instance>& predicates);
// Reads what Write_Predicates writes, one predicate at a time after the
// count is checked against the bytes that remain. A generic index beyond
// Kind_Count is refused when Kind_Count is not negative.
Byte_Buffers::Read_Result<std::vector<Core::Predicates::Instance>> Read_Predicates(
    const Byte_Buffers::Byte_Array& bytes, std::int64_t position, std::int64_t kind_count = -1);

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
