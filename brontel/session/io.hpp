// Program IO: the five operations through which a program on the machine
// reaches the outside world (put and get a character, name, open and close a
// file), over the process's standard streams and the files of its Directory.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/crtl_streams.hpp"

namespace Brontel::IO {

// Whether NAME, a path relative to the program's Directory, leaves it: a
// name from the root, or one whose ".." climbs above the Directory.
bool Leaves_The_Directory(std::string_view name);

// 0 read, 1 write (create or truncate), 2 append (create when missing).
using Open_Mode = std::uint32_t;
inline constexpr Open_Mode Read_Mode = 0;
inline constexpr Open_Mode Write_Mode = 1;
inline constexpr Open_Mode Append_Mode = 2;

// Handles 0, 1 and 2 are standard input, output and error; 3 and up are the
// files the program opened.
class Abstraction {
 public:
  virtual ~Abstraction() = default;
  virtual void Put(std::uint32_t handle, std::uint32_t code) = 0;
  // The code of the next character, or -1.
  virtual std::int32_t Get(std::uint32_t handle) = 0;
  // Adds a character to the pending file name; First starts a new name.
  virtual void Name_Char(std::uint32_t code, bool first) = 0;
  // The code of the next character, left to be read, or -1 at the end.
  virtual std::int32_t Peek(std::uint32_t) { return -1; }
  // A new handle (3 or more), -1 for a name that is not found, -3 when as
  // many files are open as the stream layer holds, -4 for a name outside
  // the program's Directory, -5 for a folder, -6 for a name that no file
  // can have, -2 for any other refusal.
  // A mode above 2 is a Constraint_Error.
  virtual std::int32_t Open(Open_Mode mode) = 0;
  virtual void Close(std::uint32_t handle) = 0;
  // Called when an evaluation starts: a file name left half-sent by an
  // abandoned evaluation must not be opened later.
  virtual void Begin_Evaluation() {}
};

// The use of a handle the program has closed: its message is Haskell's IO
// error for it.
KELM_DECLARE_EXCEPTION(Closed_Handle, Kelm::Exception, "BRONTEL.IO.CLOSED_HANDLE");

// One file the program opened: its stream and how it was opened; a closed
// file keeps its record without a stream.
struct Text_File {
  Kelm::Crtl::Stream Stream = Kelm::Crtl::No_Stream;
  std::string Name;
  bool Writing = false;
  // Bytes read ahead while a bracketed code was looked for.
  std::deque<int> Ahead;
};

using File_Vectors = std::vector<std::unique_ptr<Text_File>>;

// Over the standard streams and the files by name of the current directory.
class Local_IO_Type : public Abstraction {
 public:
  Local_IO_Type() = default;
  Local_IO_Type(const Local_IO_Type&) = delete;
  Local_IO_Type& operator=(const Local_IO_Type&) = delete;
  // The stream layer's few file slots are the process's: the files the
  // program left open give theirs back, a file it was writing dropped
  // uncommitted, as it would be when the process ended.
  ~Local_IO_Type() override;

  void Put(std::uint32_t handle, std::uint32_t code) override;
  std::int32_t Get(std::uint32_t handle) override;
  std::int32_t Peek(std::uint32_t handle) override;
  void Name_Char(std::uint32_t code, bool first) override;
  std::int32_t Open(Open_Mode mode) override;
  // A second close of a handle does nothing, as in Haskell.
  void Close(std::uint32_t handle) override;
  // An evaluation starts with the standard handles open.
  void Begin_Evaluation() override;

  // Handle n (n >= 3) is Files[n - 3]. A number is never handed out again,
  // so that a closed handle stays closed: its record, without a stream,
  // refuses every use but a close.
  File_Vectors Files;
  // The pending file name.
  std::string Path;
  // Standard input, output and error, closed by the program.
  std::array<bool, 3> Standard_Closed{};
  // Bytes read ahead from standard input while a bracketed code was looked
  // for: this program's, not another handle's.
  std::deque<int> Input_Ahead;

 protected:
  // Raises Closed_Handle when the handle is closed.
  void Check_Open(std::uint32_t handle) const;

 private:
  // The open file of the handle, or null.
  Text_File* File_Of(std::uint32_t handle) const;
  // Get and Peek: the next character of HANDLE, taken or left to be read.
  std::int32_t Read(std::uint32_t handle, bool take);
};

// Does nothing: Get and Open answer -1.
class Null_IO_Instance : public Abstraction {
 public:
  void Put(std::uint32_t, std::uint32_t) override {}
  std::int32_t Get(std::uint32_t) override { return -1; }
  void Name_Char(std::uint32_t, bool) override {}
  std::int32_t Open(Open_Mode mode) override;
  void Close(std::uint32_t) override {}
};

// The default program IO of the compilation state (each interpreter handle
// has its own: the files its program opened, its pending name, its input
// look-ahead), and the null one, which holds nothing.
Local_IO_Type& Local_IO();
Null_IO_Instance& Null_IO();

// The bracket notation of a code above 0xFF: «["03BB"]», with 4, 6 or 8
// upper-case hexadecimal digits; a code up to 0xFF is its one byte.
std::string Encode_Code(std::uint32_t code);

}  // namespace Brontel::IO
