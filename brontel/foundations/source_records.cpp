// Source keys and stamps, written with the byte buffer writer.
#include "brontel/foundations/source_records.hpp"

#include <chrono>
#include <string>

#include "brontel/foundations/sources.hpp"
#include "kelm/runtime/directories.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Source_Records {

std::uint64_t Hash_Bytes(std::uint64_t state, const Byte_Buffers::Byte_Array& bytes) {
  for (Byte_Buffers::Byte b : bytes.Elements()) state = (state ^ b) * Prime;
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

namespace {

// A file's stamp: where it lies and when it last changed, without reading it.
Byte_Buffers::Byte_Array File_Stamp(std::string_view path) {
  using namespace std::chrono;
  Kelm::Directories::Time time = Kelm::Directories::Modification_Time(path);
  sys_days day = floor<days>(time);
  year_month_day date{day};
  int year = static_cast<int>(date.year());
  if (year < 1901 || year > 2399) {
    throw Kelm::Constraint_Error(std::string(path) + ": the modification time is outside the years 1901 to 2399");
  }
  std::int64_t of_day = duration_cast<nanoseconds>(time - day).count();
  Byte_Buffers::Writer w;
  w.Write_String(Kelm::Directories::Full_Name(path));
  w.Write_Word_64(Kelm::Directories::Size(path));
  w.Write_Word_32(year);
  w.Write_Byte(static_cast<int>(static_cast<unsigned>(date.month())));
  w.Write_Byte(static_cast<int>(static_cast<unsigned>(date.day())));
  w.Write_Word_64(static_cast<std::uint64_t>(of_day));
  return w.To_Bytes();
}

}  // namespace

Byte_Buffers::Byte_Array Source_Stamp(std::string_view path) {
  if (!Sources::Is_Supplied(path)) return File_Stamp(path);
  Byte_Buffers::Writer w;
  w.Write_String(path);
  w.Write_Word_64(static_cast<std::uint64_t>(Sources::Size(path)));
  w.Write_Word_64(Content_Hash(path));
  return w.To_Bytes();
}

}  // namespace Brontel::Source_Records
