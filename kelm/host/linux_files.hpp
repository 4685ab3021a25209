// Directories, files, versions, readers and writers over real Linux folders,
// each confined to the folder it was handed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/host/linux_fault.hpp"

namespace Kelm::Host::Linux_Files {

// What a directory object may do to its folder. A fixed directory hands out its
// files for writing but cannot add, rename or delete entries; a read-only one
// changes nothing. Every object handed out inherits at most its parent's level.
enum class Access { READ_ONLY, FIXED, WRITABLE };

// Entry kinds, numbered as the directory interface answers them.
enum class Kind : std::uint32_t { DIRECTORY = 0, ORDINARY_FILE = 1, SPECIAL_FILE = 2 };

// True when NAME names one entry of a folder: not empty, not "." or "..", no
// '/' and no NUL, and not the name of this host's own temporary files.
bool Is_Entry_Name(std::string_view name);

// Versions keep their contents in unnamed temporary files (O_TMPFILE) where
// the file system allows, so that nothing is left behind even by a crash;
// else in hidden named ones. False makes them named always (for tests).
void Allow_Unnamed_Temporaries(bool allowed);

// How many entries the folder listings of this process have read so far,
// for tests that count the work a sequence of operations takes.
std::uint64_t Listed_Entries();

// The largest size or count a 32-bit natural word can carry.
inline constexpr std::uint64_t NATURAL_LAST = 0x7FFFFFFF;

// An open Linux file description shared by the readers and writers made from it.
// A version retires its temporary file at commit, rollback and release; writers
// over a retired one are closed, so nothing reaches a committed file by the back door.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Fd() const { return fd_; }
  bool Retired() const { return retired_; }
  void Retire() { retired_ = true; }

 private:
  int fd_;
  bool retired_ = false;
};

// A reader from the start of a file (or a special file), optionally seekable.
class Reader {
 public:
  Reader(std::shared_ptr<Descriptor> descriptor, bool positioned)
      : descriptor_(std::move(descriptor)), positioned_(positioned) {}
  // Reads at most LENGTH bytes into DATA; COUNT = 0 at the end.
  Fault Read(std::byte* data, std::size_t length, std::size_t& count);
  // Moves the cursor; past the end every read answers 0 bytes.
  Fault Seek(std::uint64_t position);
  Fault Release();

 private:
  std::shared_ptr<Descriptor> descriptor_;
  bool positioned_;  // pread at the cursor (files) or plain read (special files)
  std::uint64_t position_ = 0;
};

// A writer over a file description: the file's own (emptied or opened for
// appending) or a version's temporary file, which is always opened for appending.
class Writer {
 public:
  explicit Writer(std::shared_ptr<Descriptor> descriptor) : descriptor_(std::move(descriptor)) {}
  Fault Write(const std::byte* data, std::size_t length);
  Fault Release();

 private:
  std::shared_ptr<Descriptor> descriptor_;
};

class Directory;
class Version;

// A file of a directory, known by its name there. Each operation opens the name
// afresh, confined beneath the folder, so a committed version is seen at once.
class File {
 public:
  File(std::shared_ptr<Directory> directory, std::string name, bool writable)
      : directory_(std::move(directory)), name_(std::move(name)), writable_(writable) {}
  bool Writable() const { return writable_; }
  const std::string& Name() const { return name_; }

  Fault Open_Reader(std::shared_ptr<Reader>& reader);
  Fault Created(std::int64_t& time);
  Fault Modified(std::int64_t& time);
  Fault Size(std::uint32_t& size);
  // Writing straight into the file (not transactional).
  Fault Append(std::shared_ptr<Writer>& writer);
  Fault Rewrite(std::shared_ptr<Writer>& writer);
  // A new version: the current contents until changed, the file's only at Commit.
  Fault New_Version(std::shared_ptr<Version>& version);

 private:
  std::shared_ptr<Directory> directory_;
  std::string name_;
  bool writable_;
};

// A new version of a file, kept in a temporary file in the file's own folder and
// renamed over the file at Commit. Until its first change it is the file's
// current contents and has no temporary file at all.
class Version {
 public:
  Version(std::shared_ptr<Directory> directory, std::string name)
      : directory_(std::move(directory)), name_(std::move(name)) {}
  ~Version();
  Version(const Version&) = delete;
  Version& operator=(const Version&) = delete;

  Fault Open_Reader(std::shared_ptr<Reader>& reader);
  Fault Created(std::int64_t& time);
  Fault Modified(std::int64_t& time);
  Fault Size(std::uint32_t& size);
  Fault Append(std::shared_ptr<Writer>& writer);
  Fault Rewrite(std::shared_ptr<Writer>& writer);
  Fault New_Version(std::shared_ptr<Version>& version);
  Fault Commit();
  // Drops the changes: the version is the file's current contents again.
  Fault Rollback();
  // Drops the changes and the version; every later operation answers CLOSED.
  Fault Release();
  bool Released() const { return released_; }

 private:
  // Makes the temporary file, holding a copy of the file when COPY is set.
  Fault Ensure_Temporary(bool copy);
  void Discard();

  std::shared_ptr<Directory> directory_;
  std::string name_;
  std::shared_ptr<Descriptor> temporary_;
  std::string temporary_name_;  // set only when O_TMPFILE is not available
  bool released_ = false;
};

// A directory over a folder's file descriptor. Entries are numbered from 1 in a
// sorted snapshot of the folder's names, taken again by Entry_Count and
// Find_Entry and after every change the object makes, so that the index a
// program found stays valid for the calls that follow.
class Directory : public std::enable_shared_from_this<Directory> {
 public:
  // Opens PATH, as the launcher was given it, as the root of a confined tree.
  static Fault Open(const std::string& path, Access access, std::shared_ptr<Directory>& result);
  Directory(int fd, Access access) : fd_(fd), access_(access) {}
  ~Directory();
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  Access Access_Level() const { return access_; }
  int Fd() const { return fd_; }

  Fault Entry_Count(std::uint32_t& count);
  Fault Entry_Name(std::uint32_t index, std::string& name);
  // INDEX = 0 when there is no such entry; a name that is not an entry name is refused.
  Fault Find_Entry(std::string_view name, std::uint32_t& index);
  Fault Entry_Kind(std::uint32_t index, Kind& kind);
  Fault Entry_Size(std::uint32_t index, std::uint32_t& size);
  Fault Entry_Created(std::uint32_t index, std::int64_t& time);
  Fault Entry_Modified(std::uint32_t index, std::int64_t& time);
  Fault Created(std::int64_t& time);
  Fault Modified(std::int64_t& time);

  // A subdirectory at ACCESS, which must not exceed this directory's own.
  Fault Get_Directory(std::uint32_t index, Access access, std::shared_ptr<Directory>& result);
  Fault Get_File(std::uint32_t index, bool writable, std::shared_ptr<File>& result);
  Fault Get_Special_Reader(std::uint32_t index, std::shared_ptr<Reader>& result);

  // Creates an empty file, or gives the ordinary file that has the name already.
  Fault Create_File(std::string_view name, std::shared_ptr<File>& result);
  // Creates a directory, or gives the directory that has the name already.
  Fault Create_Directory(std::string_view name, std::shared_ptr<Directory>& result);
  Fault Rename(std::string_view old_name, std::string_view new_name);
  Fault Delete_File(std::string_view name);
  // Refuses a directory that still has entries.
  Fault Delete_Directory(std::string_view name);

  // Takes the snapshot again.
  Fault Refresh();
  // Puts the name into the snapshot, or takes it out, when there is one:
  // a change made through this directory or one of its files, written in
  // without listing the folder again.
  void Note_Entry(const std::string& name, bool present);

 private:
  Fault Name_At(std::uint32_t index, std::string& name);
  Fault Require_Changes() const;
  // The snapshot's index of the name, from 1; 0 when it does not hold it.
  std::uint32_t Snapshot_Index(std::string_view name) const;

  int fd_;
  Access access_;
  // The snapshot, sorted: every entry when listed, else (when partial) the
  // names Find_Entry was asked for that exist.
  std::vector<std::string> names_;
  bool listed_ = false;
  bool partial_ = false;
};

// Opens NAME beneath the folder DIRECTORY_FD: a symbolic link is followed only
// while it stays inside that folder. Answers the descriptor or -1 with errno set.
int Open_Beneath(int directory_fd, const std::string& name, int flags, unsigned mode = 0);

}  // namespace Kelm::Host::Linux_Files
