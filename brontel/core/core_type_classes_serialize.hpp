// The byte record of a class: its names, superclasses and methods with their schemes.
#pragma once

#include "brontel/core/core_type_classes.hpp"
#include "brontel/foundations/byte_buffers.hpp"

namespace Brontel::Core::Type_Classes::Serialize {

// The class name and the class variable (strings), a word 32 count of
// superclass predicates and each one's class name and type, a word 32 count
// of methods and, in the order of Methods, each one's name, a byte 1 when it
// has a default definition (else 0) and its scheme record.
Byte_Buffers::Byte_Array To_Bytes(const Instance& c);
// A new class record read from the first byte, its methods explicitly typed
// bindings without alternatives; it joins no environment. Counts are checked
// against the bytes that remain and elements are read one by one, so damaged
// data fails as the byte, type and scheme readers fail (a constraint error);
// bytes after the record are not looked at.
const Instance* From_Bytes(const Byte_Buffers::Byte_Array& bytes);

}  // namespace Brontel::Core::Type_Classes::Serialize
