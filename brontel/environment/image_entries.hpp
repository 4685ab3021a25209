// Module image entries: the named annotations of a compiled module's machine
// image that let the compiler use the module again without its source. The
// header (format, source key, module hash, imports, exports), one entry per
// class, data type and instance, the fixity, synonym and foreign-export
// entries and one scheme entry per binding; their names, writers and the
// import record's reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/byte_buffers.hpp"
#include "brontel/syntax/syntax_modules.hpp"

namespace Brontel::Images {

using Byte_Buffers::Byte_Array;
using Syntax::Modules::Import_Declaration;

// The first byte of every header this compiler writes or decodes.
inline constexpr int Format_Version = 13;

// An entry's kind is told by the start of its name; every other name is a
// binding's scheme.
inline constexpr std::string_view Header_Prefix = "__brontel_meta__:";
inline constexpr std::string_view Class_Prefix = "class:";
inline constexpr std::string_view Data_Type_Prefix = "datatype:";
inline constexpr std::string_view Instance_Prefix = "instance:";
inline constexpr std::string_view Fixity_Prefix = "fixity:";
inline constexpr std::string_view Synonym_Prefix = "synonym:";
inline constexpr std::string_view Foreign_Export_Prefix = "foreign-export:";

// Import declarations, as the header records them, indexed from 1.
using Import_Array = Bounded_Array<Import_Declaration>;
using Import_Vectors = std::vector<Import_Declaration>;

// Whether the text is at least as long as the prefix and starts with it.
bool Has_Prefix(std::string_view text, std::string_view prefix);

// One import record: module, alias (empty when none or equal to the
// module), the qualified, list and hiding flags, the names with their
// subordinate flags, the wildcards.
void Write_Import(Byte_Buffers::Writer& writer, const Import_Declaration& import);
// Reads one import record at the position. An alias comes back only when it
// is not empty, and hiding only with a list. Damaged bytes fail with a
// constraint error; counts are checked against the bytes before anything is
// reserved for them.
Byte_Buffers::Read_Result<Import_Declaration> Read_Import(const Byte_Array& bytes, std::int64_t position);

// The start of a header after its format byte: the source key's bytes as
// one text, the module hash, the imports, and where the exports begin.
struct Header_Start {
  std::string Source;
  std::uint64_t Module_Hash = 0;
  Import_Vectors Imports;
  std::int64_t Next = 0;
};
// Reads it from the byte after the format byte; damaged bytes fail with a
// constraint error.
Header_Start Read_Header_Start(const Byte_Array& bytes);

// The header: the format byte, the source key's bytes as given, the module
// hash, the imports, the exports-all flag, the exported type and value
// names, the re-exported type and value names with their origins. The key is
// the one of the bytes that were compiled, recorded when they were read, so
// that an image never claims a source changed since.
Byte_Array Header_Entry(const Byte_Array& source_key, std::uint64_t module_hash, const Import_Array& imports,
                        const Environment::Abstraction& env);
// The fixities that the module declares (defining module equal to Module)
// from the global fixity table, in the table's order.
Byte_Array Fixity_Entry(std::string_view module);
// The synonyms that the module declares, each under its qualified name, its
// arity and its definition from the global synonym table.
Byte_Array Synonym_Entry(const Environment::Abstraction& env);
// The foreign exports that the module itself declares, each with its
// declared type.
Byte_Array Foreign_Export_Entry(const Environment::Abstraction& env);

// The names of the fixed entries and of the numbered ones (N from 1).
std::string Header_Name(std::string_view module);
std::string Fixity_Name(std::string_view module);
std::string Synonym_Name(std::string_view module);
std::string Foreign_Export_Name(std::string_view module);
std::string Numbered_Name(std::string_view prefix, std::string_view module, std::int64_t n);
// The number after the last ':' of a numbered entry's name: at least 1, else
// a constraint error; a name without ':' is a program error.
std::int64_t Entry_Index(std::string_view name);

// The classes and data types that the module declares itself: those of its
// tables held under their own names that the module owns. Imported ones are
// never written, so that an image cannot install them as the module's own.
Environment::Class_Array Module_Classes(const Environment::Abstraction& env);
Environment::Data_Type_Array Module_Data_Types(const Environment::Abstraction& env);

// Everything the image of one module is written from; the record lists are
// fixed when it is made, so that names and bytes agree on the numbering.
struct Module_Entries {
  const Environment::Abstraction* Env = nullptr;
  Byte_Array Source_Key;
  std::uint64_t Module_Hash = 0;
  Import_Array Imports;
  Environment::Class_Array Classes;
  Environment::Data_Type_Array Data_Types;
  Core::Type_Classes::Instance_Array Instances;
};

Module_Entries Make_Module_Entries(const Environment::Abstraction& env, const Byte_Array& source_key,
                                   std::uint64_t module_hash, const Import_Array& imports);
// The names to export from the image, in order: the values' global names as
// given, the class, data type and instance entries, then the fixity,
// synonym, header and foreign-export entries.
std::vector<std::string> Entry_Names(const Module_Entries& entries, const std::vector<std::string>& value_names);
// The bytes of one entry by its name. A value's entry is the scheme its
// unqualified name has in the type environment, or no bytes when it has none
// (a selector or a dictionary: its name is still an export of the image).
Byte_Array Entry_Bytes(const Module_Entries& entries, std::string_view name);

// Whether a machine name that an image of the environment's module meets
// belongs to another module, so that the image names it as an import instead
// of copying its graph: never for a generated name, else when one of the
// modules the environment imports has the value. (The interpreter handle
// asks its own table of names loaded from images first.)
bool Is_External_Name(const Environment::Abstraction& env, std::string_view name);

}  // namespace Brontel::Images
