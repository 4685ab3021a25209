// Module source texts: Haskell source from a file or supplied in memory under its module name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brontel/foundations/byte_buffers.hpp"

namespace Brontel::Sources {

// Supplied texts, in the current compilation state's table keyed by module
// name. The origin names the text in diagnostics and may be empty.
void Supply(std::string_view module_name, std::string_view text, std::string_view origin);
// Removes a record; a name without one is ignored.
void Remove(std::string_view module_name);
void Clear();
bool Is_Supplied_Module(std::string_view module_name);
// "supplied:" & the module name with "/" for "." & ".hs".
// Precondition: Is_Supplied_Module.
std::string Supplied_Path(std::string_view module_name);
// Whether a path is a supplied path: "supplied:" and at least one character.
bool Is_Supplied(std::string_view path);
// The module name of a supplied path. Precondition: Is_Supplied.
std::string Module_Of_Path(std::string_view path);

// Operations on a path of either kind. For a file path they use the
// process's directory operations and its stream layer, whose failures pass on.
bool Exists(std::string_view path);
// The size in bytes (characters of a supplied text); at most 2,147,483,647.
std::int64_t Size(std::string_view path);
std::string Full_Name(std::string_view path);
// A supplied module Data.Map has the simple name "Map.hs" and the base name
// "Map", exactly as a file Data/Map.hs would.
std::string Simple_Name(std::string_view path);
std::string Base_Name(std::string_view path);
// Empty for a supplied path.
std::string Directory_Of(std::string_view path);
// The name under which diagnostics show the source: a supplied module's
// origin when it has one, else the path.
std::string Origin_Name(std::string_view path);
// The source's bytes, indexed from 1.
Byte_Buffers::Byte_Array Source_Bytes(std::string_view path);
// Decode_Text of Source_Bytes.
std::string Read_Text(std::string_view path);

// One character per byte, except that a carriage return directly followed by
// a line feed is dropped.
std::string Decode_Text(const Byte_Buffers::Byte_Array& bytes);
// The module name that the text's header declares, or the empty text.
std::string Module_Name_Of(std::string_view text);
// The line (from 1) where the text's module header begins; 0 when it has
// none.
std::int32_t Header_Line_Of(std::string_view text);

// The simple name under which a diagnostic or a location shows a file; it
// never fails: a supplied path shows its Simple_Name, any other name its
// last component as the directory operations' Simple_Name gives it (the text
// after its last "/", a single trailing "/" set aside, a "//" root whole),
// whether or not it is a valid name for them.
std::string Display_Simple_Name(std::string_view path);

}  // namespace Brontel::Sources
