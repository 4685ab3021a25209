// The open-file table of the stream layer (file slots 4 to 11) and the one
// registered provider that opens, reads, writes and closes files by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Kelm::File_Streams {

inline constexpr int First_Slot = 4;
inline constexpr int Last_Slot = 11;

enum class File_Mode : std::uint8_t { READ_FILE, WRITE_FILE, APPEND_FILE };
enum class Open_Result : std::uint8_t { OPENED, NOT_FOUND, NOT_ALLOWED, FAILED };

struct Size_Result {
  std::int64_t Size = 0;
  bool Known = false;
};

// Opens, reads, writes, sizes and closes the files of slots 4..11.
class File_Provider {
 public:
  virtual ~File_Provider() = default;
  virtual Open_Result Open(int slot, std::string_view name, File_Mode mode) = 0;
  virtual bool Exists(std::string_view name) = 0;
  // The slot's file again from its start.
  virtual Open_Result Reopen(int slot, File_Mode mode) = 0;
  // Number of bytes read; 0 at the end.
  virtual std::size_t Read(int slot, std::span<std::uint8_t> buffer) = 0;
  virtual bool Write(int slot, std::span<const std::uint8_t> bytes) = 0;
  virtual Size_Result Size(int slot) = 0;
  virtual bool Close(int slot, bool commit) = 0;
};

// The provider belongs to its registrar and lives until the program ends.
void Set_Provider(File_Provider* provider);
// Constraint_Error when none is registered.
File_Provider& Provider();
bool Has_Provider();

bool Is_Open(int slot);
bool Is_Released(int slot);
File_Mode Mode(int slot);
// These three refuse a slot outside 4..11 with Constraint_Error.
void Set_Open(int slot, File_Mode mode);
void Set_Mode(int slot, File_Mode mode);
void Set_Closed(int slot);
// Marks an open slot 4..11 to be committed when it is closed; nothing otherwise.
void Commit_On_Close(int slot);
// The Commit flag, which is then cleared.
bool Take_Commit(int slot);
// Releases every open file without committing it; harmless to repeat.
void Release_All();

}  // namespace Kelm::File_Streams
