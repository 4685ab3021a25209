// Vorn machine images: one checksummed file holding the part of a machine's
// graph that a set of exported names reaches, the field readers and header
// check every reader uses, the loader, the queries and the writer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "vorn/handles.hpp"
#include "vorn/objects.hpp"

namespace Vorn::Handles::Images {

// A malformed image, or one that cannot be saved; the message says which.
KELM_DECLARE_EXCEPTION(Image_Error, Kelm::Exception, "VORN.HANDLES.IMAGES.IMAGE_ERROR");

// Names, element k - 1 holding the name the format calls k. A copy is a copy
// of every name.
using Name_Array = std::vector<std::string>;

// Machine objects indexed by an image's own cell, symbol or foreign numbers.
using Object_Vectors = std::vector<Object>;
using Byte_Vectors = std::vector<std::uint8_t>;

enum Section_Kind : std::uint16_t {
  Strings_Section = 0,
  Cells_Section = 1,
  Exports_Section = 2,
  Imports_Section = 3,
  Symbols_Section = 4,
  Annotations_Section = 5,
  Foreign_Objects_Section = 6,
  Fingerprint_Section = 7,
};

enum Object_Code : std::uint8_t {
  Cell_Code = 0,
  Integer_Code = 1,
  Float_Code = 2,
  Constant_Code = 3,
  Symbol_Code = 4,
  Foreign_Code = 5,
};

inline constexpr std::uint16_t Format_Version = 1;
inline constexpr std::int64_t Header_Size = 20;
inline constexpr std::int64_t Table_Entry_Size = 18;
inline constexpr std::int64_t Trailer_Size = 6;
inline constexpr std::int64_t Minimum_Image_Size = Header_Size + Trailer_Size;
inline constexpr std::uint32_t FNV_Offset_Basis = 2166136261u;
inline constexpr std::uint32_t FNV_Prime = 16777619u;

// FNV-1a 32 of the bytes, continuing from hash.
std::uint32_t FNV_1a(const std::uint8_t* bytes, std::size_t count, std::uint32_t hash = FNV_Offset_Basis);

// The offset of the last table entry of each kind, -1 when there is none.
struct Section_Offsets {
  std::int64_t Strings = -1;
  std::int64_t Cells = -1;
  std::int64_t Exports = -1;
  std::int64_t Imports = -1;
  std::int64_t Symbols = -1;
  std::int64_t Foreign_Objects = -1;
  std::int64_t Annotations = -1;
};

// Field readers. Each reads at position and moves it past what it read; every
// value taken from the bytes is checked, unsigned, against what they can hold.
void Require(const Byte_Vectors& bytes, std::int64_t position, std::uint64_t count);
std::uint8_t Read_U8(const Byte_Vectors& bytes, std::int64_t& position);
std::uint16_t Read_U16(const Byte_Vectors& bytes, std::int64_t& position);
std::uint32_t Read_U32(const Byte_Vectors& bytes, std::int64_t& position);
std::uint64_t Read_U64(const Byte_Vectors& bytes, std::int64_t& position);
double Read_Float(const Byte_Vectors& bytes, std::int64_t& position);
// A count below 2^31 whose entries of at least minimum_entry_size bytes fit in
// the bytes after it; else "<count name> larger than the image".
std::int64_t Read_Count(const Byte_Vectors& bytes, std::int64_t& position, std::int64_t minimum_entry_size,
                        std::string_view count_name);
// An index below limit; else "<index name> index out of range".
std::int64_t Read_Index(const Byte_Vectors& bytes, std::int64_t& position, std::int64_t limit,
                        std::string_view index_name);
std::int64_t Read_Section_Offset(const Byte_Vectors& bytes, std::int64_t& position);
std::int64_t Read_Byte_Length(const Byte_Vectors& bytes, std::int64_t& position);
// The string record at position (a section offset plus a string reference).
std::string Read_String(const Byte_Vectors& bytes, std::int64_t position);
Object Read_Constant(std::uint32_t code);
Object Read_Object(const Byte_Vectors& bytes, std::int64_t& position, const Object_Vectors& cell_map,
                   const Object_Vectors& symbol_map, const Object_Vectors& foreign_map);
// The checks of the trailer, header and section table; the section offsets.
Section_Offsets Read_Header(const Byte_Vectors& bytes);

// Loader.

// Takes an annotation's name and bytes; empty for none.
using Annotation_Callback = std::function<void(const std::string& name, const Byte_Array& bytes)>;

// One file's load: its bytes, its cells in the loading machine, and where its
// imports and strings are once its other sections are loaded.
struct Load_Context {
  Byte_Vectors Bytes;
  Object_Vectors Cell_Map;
  std::int64_t Imports_Offset = -1;
  std::int64_t Strings_Offset = -1;
};

void Load(const Handle& handle, std::string_view file_name, const Annotation_Callback& callback = nullptr);
// Every file's sections first, then every file's imports, so that the files
// may import each other's exports in any order.
void Load_Images(const Handle& handle, const Name_Array& files, const Annotation_Callback& callback = nullptr);
// Reads the file into the context and loads all but its imports.
void Load_Sections(const Handle& handle, std::string_view file_name, Load_Context& context,
                   const Annotation_Callback& callback);
// As Load_Sections, over the bytes already in the context.
void Load_Section_Bytes(const Handle& handle, Load_Context& context, const Annotation_Callback& callback);
void Read_Import_Section(const Handle& handle, Load_Context& context);
void Read_Annotation_Section(const Byte_Vectors& bytes, const Section_Offsets& offsets,
                             const Annotation_Callback& callback);

// Holding: the file's bytes, read now, serve every later load and query of
// that name in this process, so that a file replaced or deleted by another
// process meanwhile changes nothing for a reader that chose it. What the
// read raises (Name_Error for a file that is gone) passes on, and the name
// is then not held. A write of the name releases it.
void Hold_File(std::string_view file_name);
void Release_File(std::string_view file_name);

// Queries: each reads the file anew (or its held bytes) and loads nothing.
Name_Array Exports(std::string_view file_name);
Name_Array Imports(std::string_view file_name);
Name_Array Section_Names(std::string_view file_name, bool exports);
void Read_Annotations(std::string_view file_name, const Annotation_Callback& callback);
std::uint32_t Fingerprint(std::string_view file_name);
// The same over bytes in memory.
Name_Array Section_Names_Of(const Byte_Vectors& bytes, bool exports);
std::uint32_t Fingerprint_Of(const Byte_Vectors& bytes);

// Writer.

// The annotation of an exported name; empty for none.
using Annotation_Function = std::function<Byte_Array(const std::string& name)>;
// Whether the cell a name is bound to belongs to another image.
using Import_Predicate = std::function<bool(const std::string& name)>;

void Write(const Handle& handle, std::string_view file_name, const Name_Array& exports, std::string_view image_name,
           const Annotation_Function& annotation = nullptr, const Import_Predicate& is_import = nullptr);
// The bytes Write would hand to the file.
Byte_Vectors Image_Bytes(const Handle& handle, const Name_Array& exports, std::string_view image_name,
                         const Annotation_Function& annotation = nullptr, const Import_Predicate& is_import = nullptr);

// Appenders, little-endian.
void Put_U16(Byte_Vectors& v, std::uint16_t x);
void Put_U32(Byte_Vectors& v, std::uint32_t x);
void Put_U64(Byte_Vectors& v, std::uint64_t x);
void Put_Float(Byte_Vectors& v, double x);

}  // namespace Vorn::Handles::Images
