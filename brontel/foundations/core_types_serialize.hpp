// The byte encodings of kinds and types: names as text, kinds as structure.
#pragma once

#include <cstdint>

#include "brontel/foundations/byte_buffers.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_types.hpp"

namespace Brontel::Core::Types::Serialize {

// Star is the byte 0; a kind function the byte 1, its left and its right.
void Write_Kind(Byte_Buffers::Writer& writer, Kinds::Kind k);
// The tag byte (the node's form), then: TVAR and TCON the name as a string
// and the kind; TGEN the index as a word 32; TAPP the left and right types.
void Write_Type(Byte_Buffers::Writer& writer, Reference t);

// Any non-zero byte is a kind function; the kind comes back through KFun, so
// it has the running program's number for that kind.
Byte_Buffers::Read_Result<Kinds::Kind> Read_Kind(const Byte_Buffers::Byte_Array& bytes, std::int64_t position);
// The predefined constructor names come back as the predefined nodes; other
// nodes are new, in the pool's current area. A tag above 3 fails with
// «bad type tag 4»; a generic index of 0 fails; data cut short fails as the
// byte readers do.
Byte_Buffers::Read_Result<Reference> Read_Type(const Byte_Buffers::Byte_Array& bytes, std::int64_t position);

}  // namespace Brontel::Core::Types::Serialize
