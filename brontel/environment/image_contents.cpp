// Loading a module image's entries and judging them: the header decoded,
// the recorded source key compared with the source as it is now.
#include "brontel/environment/image_contents.hpp"

#include "brontel/foundations/source_records.hpp"
#include "brontel/foundations/sources.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/directories.hpp"
#include "vorn/images/images.hpp"

namespace Brontel::Images {

// Reads an image file's entries and judges whether the image still fits its source. Load hands the
// entries that the reader reports to Read_Entry, which stores them and, on a header of the current
// format, fills the decoded fields and sets Valid. The queries that follow read those fields and
// fail unless Valid is set, so a successful Load has to come first.
void Contents::Load(std::string_view path) {
  Contents& self = *this;
  self = Contents();
  try {
    if (!Kelm::Directories::Exists(path)) return;
    Vorn::Handles::Images::Read_Annotations(path, [&](const std::string& name, const Vorn::Byte_Array& bytes) {
      Read_Entry(name, Byte_Array(bytes, 1));
    });
  } catch (...) {
    // A damaged image is no image: the module is compiled from its source.
    self = Contents();
  }
}

void Contents::Read_Entry(const std::string& name, const Byte_Array& bytes) {
  Names.push_back(name);
  Bytes.push_back(bytes);
  // The emptiness test must precede the look at the first byte. An entry that stops here is still
  // kept in Names and Bytes.
  if (!Has_Prefix(name, Header_Prefix) || bytes.Is_Empty() || bytes(bytes.First()) != Format_Version) return;
  // Decoded into a local first: if this raises, Valid has not been set by this entry.
  Header_Start header = Read_Header_Start(bytes);
  Source = std::move(header.Source);
  Module_Hash_Field = header.Module_Hash;
  for (Import_Declaration& import : header.Imports) Imports_Field.push_back(std::move(import));
  Valid = true;
}

bool Contents::Is_Current(std::string_view source) const {
  // Outside the try, so that a misuse raises instead of passing for an outdated image.
  Kelm::Require(Valid, "Is_Current of an image that is not valid");
  try {
    if (!Sources::Exists(source)) return false;
    const Byte_Array key = Source_Records::Source_Key(source);
    if (key.Length() != Source.size()) return false;
    std::size_t i = 0;
    // The lengths are equal here, so i stays in range. The cast matters where char is signed: byte
    // 233 would otherwise compare as -23.
    for (const Byte_Buffers::Byte b : key.Elements())
      if (static_cast<unsigned char>(Source[i++]) != b) return false;
    return true;
  } catch (...) {
    return false;
  }
}

std::uint64_t Contents::Module_Hash() const {
  Kelm::Require(Valid, "Module_Hash of an image that is not valid");
  return Module_Hash_Field;
}

Import_Array Contents::Imports() const {
  Kelm::Require(Valid, "Imports of an image that is not valid");
  return Import_Array(Imports_Field, 1);
}

}  // namespace Brontel::Images
