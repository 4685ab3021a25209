// The image files over the runtime's stream layer: whole-file reads for the
// loader and the queries, one create, write and close for the writer, and
// the files held in memory once read.
#include "vorn/images/stream_files.hpp"

#include <map>
#include <mutex>
#include <new>
#include <stdexcept>

#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/file_streams.hpp"

namespace Vorn::Handles::Images::Stream_Files {

namespace Crtl = Kelm::Crtl;

namespace {

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// Why the stream layer refused an open, from its error number.
std::string Refusal(std::string_view name, const char* action) {
  // Called straight after the failed open, while the error number still belongs to it. A missing
  // provider is tested before that number is looked at. A typical result is 'a.img': the file
  // can't be opened (not found).
  std::string reason;
  if (!Kelm::File_Streams::Has_Provider()) reason = "the program has no files";
  else if (Crtl::Error_Number() == Crtl::ENOENT_Number) reason = "not found";
  else if (Crtl::Error_Number() == Crtl::EACCES_Number) reason = "not allowed";
  else if (Crtl::Error_Number() == Crtl::EMFILE_Number) reason = "every file slot is in use";
  else if (Crtl::Error_Number() == Crtl::ENAMETOOLONG_Number) reason = "the name is too long";
  else reason = "the open failed";
  return Quoted(name) + ": the file can't be " + action + " (" + reason + ")";
}

}  // namespace

Stream_File::~Stream_File() {
  // Reached with the file open when Close_Stream_File has not run, for example when an exception
  // leaves Read_File_Now.
  if (Is_Stream_File_Open(*this)) Abandon_Stream_File(*this);
}

void Open_Stream_File(Stream_File& file, std::string_view name) {
  Kelm::Require(!Is_Stream_File_Open(file), "open of a stream file already open");
  Crtl::Stream s = Crtl::fopen(name, "rb");
  if (s == Crtl::No_Stream) throw Kelm::Name_Error(Refusal(name, "opened"));
  // Set only after the open succeeded, so a refused open leaves the object closed and usable for
  // another try.
  file.Stream = s;
  file.Name = std::string(name);
}

std::int64_t Stream_File_Size(Stream_File& file) {
  Kelm::Require(Is_Stream_File_Open(file), "size of a stream file that is not open");
  // Measures by seeking to the end and asking for the position, then seeks back to the start;
  // without the return, the read that follows would find no bytes.
  if (Crtl::fseek64(file.Stream, 0, 2) != 0) throw Kelm::Use_Error(Quoted(file.Name) + ": the size is not known");
  std::int64_t size = Crtl::ftell64(file.Stream);
  if (size < 0 || Crtl::fseek64(file.Stream, 0, 0) != 0)
    throw Kelm::Use_Error(Quoted(file.Name) + ": the size is not known");
  return size;
}

std::size_t Read_Stream_File(Stream_File& file, std::span<std::uint8_t> buffer) {
  Kelm::Require(Is_Stream_File_Open(file), "read of a stream file that is not open");
  if (buffer.empty()) return 0;
  std::size_t count = Crtl::fread(buffer.data(), 1, buffer.size(), file.Stream);
  // A short count alone is no error, as the file may have ended; ferror tells the two apart.
  if (Crtl::ferror(file.Stream) != 0) throw Kelm::Use_Error(Quoted(file.Name) + ": the file can't be read");
  return count;
}

void Create_Stream_File(Stream_File& file, std::string_view name) {
  Kelm::Require(!Is_Stream_File_Open(file), "create of a stream file already open");
  Crtl::Stream s = Crtl::fopen(name, "wb");
  if (s == Crtl::No_Stream) throw Kelm::Name_Error(Refusal(name, "created"));
  Kelm::File_Streams::Commit_On_Close(s);
  file.Stream = s;
  file.Name = std::string(name);
}

void Write_Stream_File(Stream_File& file, std::span<const std::uint8_t> bytes) {
  Kelm::Require(Is_Stream_File_Open(file), "write of a stream file that is not open");
  if (bytes.empty()) return;
  // A partial write counts as a failure; there is no retry for the rest.
  if (Crtl::fwrite(bytes.data(), 1, bytes.size(), file.Stream) != bytes.size())
    throw Kelm::Use_Error(Quoted(file.Name) + ": the file can't be written");
}

void Close_Stream_File(Stream_File& file) {
  Kelm::Require(Is_Stream_File_Open(file), "close of a stream file that is not open");
  Crtl::Stream s = file.Stream;
  // Cleared before fclose so that, if the throw below happens, the destructor doesn't close the
  // same stream again. The close can fail with a write error because buffered bytes may only be
  // written then.
  file.Stream = Crtl::No_Stream;
  if (Crtl::fclose(s) != 0) throw Kelm::Use_Error(Quoted(file.Name) + ": the file can't be written");
}

void Abandon_Stream_File(Stream_File& file) {
  if (!Is_Stream_File_Open(file)) return;
  Crtl::Stream s = file.Stream;
  file.Stream = Crtl::No_Stream;
  // Must come before fclose, after which s may no longer be used. The result of the close is
  // ignored, since the destructor also comes through here and has no way to report it.
  Kelm::File_Streams::Take_Commit(s);
  Crtl::fclose(s);
}

bool Is_Stream_File_Open(const Stream_File& file) { return file.Stream != Crtl::No_Stream; }

namespace {

std::vector<std::uint8_t> Read_File_Now(std::string_view name) {
  Stream_File file;
  Open_Stream_File(file, name);
  std::int64_t size = Stream_File_Size(file);
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    throw Kelm::Storage_Error(Quoted(name) + ": the file is too large to hold in memory");
  } catch (const std::length_error&) {
    throw Kelm::Storage_Error(Quoted(name) + ": the file is too large to hold in memory");
  }
  // Read_Stream_File finishes filling the buffer before the outer resize cuts it to the count
  // read: a file measured at 100 bytes that yields 80 gives 80, with no zero bytes at the end.
  bytes.resize(Read_Stream_File(file, bytes));
  Close_Stream_File(file);
  return bytes;
}

// Lock guards Files, and every access takes it. std::less<> lets the map be searched by
// string_view without building a string.
struct Held_Files {
  std::mutex Lock;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> Files;
};

Held_Files& The_Held_Files() {
  // Created on first use and never deleted, so it stays usable while other static objects are
  // being destroyed at exit.
  static Held_Files* held = new Held_Files();
  return *held;
}

}  // namespace

std::vector<std::uint8_t> Read_Whole_File(std::string_view name) {
  {
    Held_Files& held = The_Held_Files();
    const std::lock_guard<std::mutex> lock(held.Lock);
    const auto found = held.Files.find(name);
    // The copy is made while the lock is held, so a release on another thread can't remove the
    // bytes midway. For a name not held, the block ends first and the file is read without the
    // lock.
    if (found != held.Files.end()) return found->second;
  }
  return Read_File_Now(name);
}

void Hold_File(std::string_view name) {
  // Releasing first makes a failed read leave the name not held. It must also happen before the
  // lock below is taken, because Release_File takes the same non-recursive mutex.
  Release_File(name);
  std::vector<std::uint8_t> bytes = Read_File_Now(name);
  Held_Files& held = The_Held_Files();
  const std::lock_guard<std::mutex> lock(held.Lock);
  // Replaces an entry that another thread may have added for this name while the file was being
  // read.
  held.Files.insert_or_assign(std::string(name), std::move(bytes));
}

void Release_File(std::string_view name) {
  Held_Files& held = The_Held_Files();
  const std::lock_guard<std::mutex> lock(held.Lock);
  const auto found = held.Files.find(name);
  // Releasing a name that is not held does nothing. Copies already returned by Read_Whole_File are
  // unaffected.
  if (found != held.Files.end()) held.Files.erase(found);
}

}  // namespace Vorn::Handles::Images::Stream_Files
