// Image queries: the export and import names, the annotations and the
// fingerprint of an image file, read without loading it.
#include <set>

#include "vorn/images/images.hpp"
#include "vorn/images/stream_files.hpp"

namespace Vorn::Handles::Images {

Name_Array Section_Names_Of(const Byte_Vectors& bytes, bool exports) {
  const Section_Offsets offsets = Read_Header(bytes);
  std::int64_t position = exports ? offsets.Exports : offsets.Imports;
  Name_Array names;
  // Only imports can end here, because Read_Header refuses an image without exports.
  if (position < 0) return names;
  std::int64_t count = Read_Count(bytes, position, 9, exports ? "export count" : "import count");
  std::set<std::string> taken;
  for (std::int64_t k = 0; k < count; ++k) {
    std::uint32_t reference;
    if (exports) {
      reference = Read_U32(bytes, position);
      std::uint8_t code = Read_U8(bytes, position);
      // The exported object is stepped over, not decoded: its payload is 8 bytes for a float and 4
      // otherwise. The code itself is not checked here.
      std::uint64_t payload = code == Float_Code ? 8 : 4;
      Require(bytes, position, payload);
      position += static_cast<std::int64_t>(payload);
    } else {
      // The 4-byte cell index and the side byte come before the name reference.
      Require(bytes, position, 5);
      position += 5;
      reference = Read_U32(bytes, position);
    }
    std::string name = Read_String(bytes, offsets.Strings + static_cast<std::int64_t>(reference));
    // Keeps the first appearance of each name in file order, so f, g, f gives f, g. One name may
    // fill several import slots and is still listed once.
    if (taken.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

Name_Array Section_Names(std::string_view file_name, bool exports) {
  return Section_Names_Of(Stream_Files::Read_Whole_File(file_name), exports);
}

Name_Array Exports(std::string_view file_name) { return Section_Names(file_name, true); }
Name_Array Imports(std::string_view file_name) { return Section_Names(file_name, false); }

void Read_Annotations(std::string_view file_name, const Annotation_Callback& callback) {
  Byte_Vectors bytes = Stream_Files::Read_Whole_File(file_name);
  // The header is checked even when the callback is empty, so a malformed header still throws.
  Section_Offsets offsets = Read_Header(bytes);
  if (callback) Read_Annotation_Section(bytes, offsets, callback);
}

// Only the table is read: no size, checksum, magic or version check.
std::uint32_t Fingerprint_Of(const Byte_Vectors& bytes) {
  // The section count is the last field of the 20-byte header, so reading its two bytes leaves
  // position at the first table entry.
  std::int64_t position = 18;
  std::uint16_t section_count = Read_U16(bytes, position);
  std::int64_t fingerprint = -1;
  for (std::uint32_t k = 0; k < section_count; ++k) {
    std::uint16_t kind = Read_U16(bytes, position);
    std::int64_t offset = Read_Section_Offset(bytes, position);
    Read_U64(bytes, position);
    // The last entry of this kind wins, as in Read_Header.
    if (kind == Fingerprint_Section) fingerprint = offset;
  }
  if (fingerprint < 0) throw Image_Error("image has no fingerprint");
  position = fingerprint;
  // Two bytes precede the 32-bit value and are read only to move past them.
  Read_U8(bytes, position);
  Read_U8(bytes, position);
  return Read_U32(bytes, position);
}

std::uint32_t Fingerprint(std::string_view file_name) { return Fingerprint_Of(Stream_Files::Read_Whole_File(file_name)); }

// The held bytes serve the loader as well as these queries, since both read through
// Read_Whole_File.
void Hold_File(std::string_view file_name) { Stream_Files::Hold_File(file_name); }

void Release_File(std::string_view file_name) { Stream_Files::Release_File(file_name); }

}  // namespace Vorn::Handles::Images
