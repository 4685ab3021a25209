// The byte form of a data type in a module image and its reading back through the builder.
#pragma once

#include "brontel/core/data_types.hpp"
#include "brontel/foundations/byte_buffers.hpp"

namespace Brontel::Data_Types::Serialize {

Byte_Buffers::Byte_Array Write(const Instance& dt);
// Reads one data type's bytes and builds it again. Bytes that end before the
// label or infix parts read as constructors without labels and not infix.
// Counts are checked against the bytes that remain; damaged data fails as the
// byte, type and scheme readers fail, or in the builder.
const Instance* Read(const Byte_Buffers::Byte_Array& bytes);

}  // namespace Brontel::Data_Types::Serialize
