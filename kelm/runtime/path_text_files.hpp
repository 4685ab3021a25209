// The process's file provider: the stream layer's files opened by name over the
// directories handed to the process. Writing never changes a file in place: it
// goes into a new version, which becomes the file only when the slot is closed
// with Commit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "kelm/runtime/file_streams.hpp"

namespace Kelm::Paths::Text_Files {

class Provider_Type final : public Kelm::File_Streams::File_Provider {
 public:
  Kelm::File_Streams::Open_Result Open(int slot, std::string_view name, Kelm::File_Streams::File_Mode mode) override;
  bool Exists(std::string_view name) override;
  Kelm::File_Streams::Open_Result Reopen(int slot, Kelm::File_Streams::File_Mode mode) override;
  std::size_t Read(int slot, std::span<std::uint8_t> buffer) override;
  bool Write(int slot, std::span<const std::uint8_t> bytes) override;
  Kelm::File_Streams::Size_Result Size(int slot) override;
  bool Close(int slot, bool commit) override;
};

// Registers the one provider object with Kelm::File_Streams the first time.
void Install();

// The longest full name a slot keeps.
inline constexpr std::size_t Max_Name_Length = 256;

}  // namespace Kelm::Paths::Text_Files
