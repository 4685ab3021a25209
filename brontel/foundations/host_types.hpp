// Host types: the types that may cross between a compiled program and its host.
#pragma once

#include <string>

#include "brontel/foundations/core_types.hpp"

namespace Brontel::Host_Types {

using Core::Types::Reference;

// A variable or generic type anywhere in T.
bool Has_Variables(Reference t);
// The text of a constructor node's name; the empty text for any other node.
std::string Constructor_Name(Reference t);
// An application of the constructor "IO".
bool Is_IO_Type(Reference t);
// An application of the constructor "[]".
bool Is_List_Type(Reference t);
// An application of an application of the constructor "(->)".
bool Is_Function_Type(Reference t);
// "(" & n - 1 commas & ")" applied to n >= 2 types.
bool Is_Tuple_Type(Reference t);
// The tuple's component types, indexed from 1. Precondition: Is_Tuple_Type.
Core::Types::Type_Array Argument_Types(Reference t);
// Int, Char, Bool, (), a list of a host type, a tuple of host types.
bool Is_Host_Type(Reference t);
// A host type, or IO applied to a host type.
bool Is_Host_Result(Reference t);
// Arrows over host types ending in a host result.
bool Is_Host_Function(Reference t);

}  // namespace Brontel::Host_Types
