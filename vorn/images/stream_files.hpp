// The byte-stream files the images are read from and written to: the runtime's
// stream layer, opened by path, failures raised as the file layer's errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/runtime/crtl_streams.hpp"

namespace Vorn::Handles::Images::Stream_Files {

// An open stream of the runtime; closed without commit if still open when it goes.
struct Stream_File {
  Stream_File() = default;
  Stream_File(const Stream_File&) = delete;
  Stream_File& operator=(const Stream_File&) = delete;
  ~Stream_File();

  Kelm::Crtl::Stream Stream = Kelm::Crtl::No_Stream;
  std::string Name;
};

// Name_Error when the file cannot be opened for reading.
void Open_Stream_File(Stream_File& file, std::string_view name);
// Use_Error when the size cannot be told.
std::int64_t Stream_File_Size(Stream_File& file);
// Until the buffer is full or the file ends; the count read.
std::size_t Read_Stream_File(Stream_File& file, std::span<std::uint8_t> buffer);
// Empty, for output, committed by its close. Name_Error when refused.
void Create_Stream_File(Stream_File& file, std::string_view name);
// Use_Error when the bytes cannot be written.
void Write_Stream_File(Stream_File& file, std::span<const std::uint8_t> bytes);
// Closes and, for a file created for output, commits it; Use_Error when the
// commit fails.
void Close_Stream_File(Stream_File& file);
// Closes without committing what was written.
void Abandon_Stream_File(Stream_File& file);
bool Is_Stream_File_Open(const Stream_File& file);

// The whole file, read once with an array of its size; the held bytes when
// the name is held.
std::vector<std::uint8_t> Read_Whole_File(std::string_view name);
// Reads the file now and serves every later whole-file read of that name
// from these bytes, until released; what the file read raises passes on,
// and the name is then not held.
void Hold_File(std::string_view name);
void Release_File(std::string_view name);

}  // namespace Vorn::Handles::Images::Stream_Files
