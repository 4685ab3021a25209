// Object images for debugging: the text of one object, and of the graph of
// cells behind it with shared and cyclic cells printed once.
#pragma once

#include <string>

#include "vorn/memory.hpp"
#include "vorn/objects.hpp"

namespace Vorn::Debug {

// The text of one object, without looking into any cell: "42", "K", "nil",
// «<prim 3>», «(17)». A symbol numbered above 158, which has no character,
// prints as «<symbol 159>».
std::string Object_Image(Object object);

// The text of the graph the object reaches in the memory: applications to the
// left, an argument that is an application bracketed, a cell met again in the
// same call as "[recursive]". Every cell reached must be allocated.
std::string Image(const Memory::Memory_Record& memory, Object object);

}  // namespace Vorn::Debug
