// Source keys and stamps, written with the byte buffer writer.
#include "brontel/foundations/source_records.hpp"

#include <string>

#include "brontel/foundations/sources.hpp"
#include "kelm/runtime/exceptions.hpp"

namespace Brontel::Source_Records {

std::uint64_t Hash_Bytes(std::uint64_t state, const Byte_Buffers::Byte_Array& bytes) {
  for (Byte_Buffers::Byte b : bytes.Bytes()) state = (state ^ b) * Prime;
  return state;
}

std::uint64_t Hash_Text(std::uint64_t state, std::string_view text) {
  for (char c : text) state = (state ^ static_cast<unsigned char>(c)) * Prime;
  return state;
}

std::uint64_t Content_Hash(std::string_view path) { return Hash_Bytes(Offset_Basis, Sources::Source_Bytes(path)); }

Byte_Buffers::Byte_Array Source_Key(std::string_view path) {
  Byte_Buffers::Writer w;
  w.Write_String(Sources::Simple_Name(path));
  w.Write_Word_64(static_cast<std::uint64_t>(Sources::Size(path)));
  w.Write_Word_64(Content_Hash(path));
  return w.To_Bytes();
}

Byte_Buffers::Byte_Array Source_Stamp(std::string_view path) {
  if (!Sources::Is_Supplied(path)) {
    // A file's stamp is its full name, size and modification time from the
    // process's directory operations, which this build does not have yet.
    throw Kelm::Program_Error(std::string(path) +
                              ": file sources need the directory operations, which are missing");
  }
  Byte_Buffers::Writer w;
  w.Write_String(path);
  w.Write_Word_64(static_cast<std::uint64_t>(Sources::Size(path)));
  w.Write_Word_64(Content_Hash(path));
  return w.To_Bytes();
}

}  // namespace Brontel::Source_Records
