// The byte record of a class instance: its head and its context.
#pragma once

#include "brontel/core/core_type_instances.hpp"
#include "brontel/foundations/byte_buffers.hpp"

namespace Brontel::Core::Type_Instances::Serialize {

// The head's class name (a string) and type, a word 32 count of context
// predicates and each one's class name and type.
Byte_Buffers::Byte_Array To_Bytes(const Instance& instance);
// A new instance read from the first byte. The count is checked against the
// bytes that remain and the predicates are read one by one, so damaged data
// fails as the byte and type readers fail; bytes after the record are not
// looked at.
const Instance* From_Bytes(const Byte_Buffers::Byte_Array& bytes);

}  // namespace Brontel::Core::Type_Instances::Serialize
