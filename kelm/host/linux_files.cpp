// Directories and files over Linux folders: confined names, stable entry
// snapshots, and new versions that become the file only by rename at commit.
#include "kelm/host/linux_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "kelm/host/linux_streams.hpp"

namespace Kelm::Host::Linux_Files {

namespace {

// Temporary files of versions that cannot be made unnamed carry this prefix;
// listings never show them and no program may name them.
constexpr std::string_view TEMPORARY_PREFIX = ".kelm-version-";

struct Facts {
  Kind kind = Kind::SPECIAL_FILE;
  std::uint64_t size = 0;
  std::int64_t created = 0;   // 0 when the file system does not keep it
  std::int64_t modified = 0;
};

std::int64_t Nanoseconds(const struct statx_timestamp& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(t.tv_nsec);
}

Fault Statx(int fd, const char* name, int flags, Facts& facts, bool& is_link) {
  struct statx sx {};
  if (statx(fd, name, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return Fault_Of_Errno(errno);
  is_link = S_ISLNK(sx.stx_mode);
  if (S_ISDIR(sx.stx_mode)) {
    facts.kind = Kind::DIRECTORY;
  } else if (S_ISREG(sx.stx_mode)) {
    facts.kind = Kind::ORDINARY_FILE;
  } else {
    facts.kind = Kind::SPECIAL_FILE;
  }
  facts.size = facts.kind == Kind::ORDINARY_FILE ? sx.stx_size : 0;
  facts.created = (sx.stx_mask & STATX_BTIME) != 0 ? Nanoseconds(sx.stx_btime) : 0;
  facts.modified = Nanoseconds(sx.stx_mtime);
  return Fault::NONE;
}

Fault Facts_Of_Fd(int fd, Facts& facts) {
  bool is_link = false;
  return Statx(fd, "", AT_EMPTY_PATH, facts, is_link);
}

// The facts of entry NAME of folder DIRECTORY_FD. A symbolic link counts as what
// it leads to when it stays inside the folder, else as a special file.
Fault Entry_Facts(int directory_fd, const std::string& name, Facts& facts) {
  bool is_link = false;
  Fault fault = Statx(directory_fd, name.c_str(), AT_SYMLINK_NOFOLLOW, facts, is_link);
  if (fault != Fault::NONE || !is_link) return fault;
  int fd = Open_Beneath(directory_fd, name, O_PATH);
  if (fd < 0) return Fault::NONE;  // leads out or nowhere: a special file that cannot be opened
  Facts target;
  if (Facts_Of_Fd(fd, target) == Fault::NONE) facts = target;
  close(fd);
  return Fault::NONE;
}

Fault Size_Word(std::uint64_t size, std::uint32_t& word) {
  if (size > NATURAL_LAST) return Fault::REQUEST_ERROR;  // never wrapped into a wrong size
  word = static_cast<std::uint32_t>(size);
  return Fault::NONE;
}

// Opens the ordinary file NAME of the folder for reading.
Fault Open_Ordinary(int directory_fd, const std::string& name, int& fd) {
  fd = Open_Beneath(directory_fd, name, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return Fault_Of_Errno(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    fd = -1;
    return Fault::REQUEST_ERROR;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return Fault::NONE;
}

Fault File_Facts(int directory_fd, const std::string& name, Facts& facts) {
  int fd = -1;
  Fault fault = Open_Ordinary(directory_fd, name, fd);
  if (fault != Fault::NONE) return fault;
  fault = Facts_Of_Fd(fd, facts);
  close(fd);
  return fault;
}

Fault Copy_Contents(int from, int to) {
  std::byte buffer[65536];
  for (;;) {
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fault_Of_Errno(errno);
    }
    if (n == 0) return Fault::NONE;
    Fault fault = Linux_Streams::Write_All(to, buffer, static_cast<std::size_t>(n));
    if (fault != Fault::NONE) return fault;
  }
}

std::string Temporary_Name() {
  static std::atomic<unsigned> counter{0};
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  char text[64];
  std::snprintf(text, sizeof text, "%d-%lx-%u", static_cast<int>(getpid()),
                static_cast<unsigned long>(now.tv_nsec), counter.fetch_add(1));
  return std::string(TEMPORARY_PREFIX) + text;
}

bool unnamed_temporaries = true;

std::atomic<std::uint64_t> listed_entries{0};

}  // namespace

void Allow_Unnamed_Temporaries(bool allowed) { unnamed_temporaries = allowed; }

std::uint64_t Listed_Entries() { return listed_entries.load(); }

bool Is_Entry_Name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  return name.substr(0, TEMPORARY_PREFIX.size()) != TEMPORARY_PREFIX;
}

int Open_Beneath(int directory_fd, const std::string& name, int flags, unsigned mode) {
  struct open_how how {};
  how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
  how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  long fd = syscall(SYS_openat2, directory_fd, name.c_str(), &how, sizeof how);
  if (fd < 0 && errno == ENOSYS) {
    // An older kernel: follow no symbolic link at all.
    return openat(directory_fd, name.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
  }
  return static_cast<int>(fd);
}

// ---------------------------------------------------------------- Descriptor

Descriptor::~Descriptor() {
  if (fd_ >= 0) close(fd_);
}

// ---------------------------------------------------------------- Reader, Writer

namespace {

// Waits until the special file has data, its end or an error to report. A
// pipe opened before any writer reports none of these until a writer has
// come (a read would give 0 at once, which is no end); "no data yet" is never
// taken for the end.
Fault Wait_Readable(int fd) {
  for (;;) {
    struct pollfd wanted {};
    wanted.fd = fd;
    wanted.events = POLLIN;
    const int ready = poll(&wanted, 1, -1);
    if (ready > 0) return Fault::NONE;
    if (ready < 0 && errno != EINTR) return Fault_Of_Errno(errno);
  }
}

}  // namespace

Fault Reader::Read(std::byte* data, std::size_t length, std::size_t& count) {
  count = 0;
  if (!descriptor_) return Fault::CLOSED;
  if (length == 0) return Fault::NONE;
  for (;;) {
    if (!positioned_) {
      const Fault fault = Wait_Readable(descriptor_->Fd());
      if (fault != Fault::NONE) return fault;
    }
    ssize_t n = positioned_ ? pread(descriptor_->Fd(), data, length, static_cast<off_t>(position_))
                            : read(descriptor_->Fd(), data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && !positioned_) continue;  // waited on above
      return Fault_Of_Errno(errno);
    }
    count = static_cast<std::size_t>(n);
    position_ += count;
    return Fault::NONE;
  }
}

Fault Reader::Seek(std::uint64_t position) {
  if (!descriptor_) return Fault::CLOSED;
  if (!positioned_) return Fault::OPERATION_NOT_IMPLEMENTED;
  if (position > static_cast<std::uint64_t>(INT64_MAX)) return Fault::REQUEST_ERROR;
  position_ = position;
  return Fault::NONE;
}

Fault Reader::Release() {
  descriptor_.reset();
  return Fault::NONE;
}

Fault Writer::Write(const std::byte* data, std::size_t length) {
  if (!descriptor_ || descriptor_->Retired()) return Fault::CLOSED;
  return Linux_Streams::Write_All(descriptor_->Fd(), data, length);
}

Fault Writer::Release() {
  descriptor_.reset();
  return Fault::NONE;
}

// ---------------------------------------------------------------- File

Fault File::Open_Reader(std::shared_ptr<Reader>& reader) {
  int fd = -1;
  Fault fault = Open_Ordinary(directory_->Fd(), name_, fd);
  if (fault != Fault::NONE) return fault;
  reader = std::make_shared<Reader>(std::make_shared<Descriptor>(fd), true);
  return Fault::NONE;
}

Fault File::Created(std::int64_t& time) {
  Facts facts;
  Fault fault = File_Facts(directory_->Fd(), name_, facts);
  if (fault == Fault::NONE) time = facts.created;
  return fault;
}

Fault File::Modified(std::int64_t& time) {
  Facts facts;
  Fault fault = File_Facts(directory_->Fd(), name_, facts);
  if (fault == Fault::NONE) time = facts.modified;
  return fault;
}

Fault File::Size(std::uint32_t& size) {
  Facts facts;
  Fault fault = File_Facts(directory_->Fd(), name_, facts);
  if (fault != Fault::NONE) return fault;
  return Size_Word(facts.size, size);
}

namespace {

// Opens the ordinary file NAME for writing; TRUNCATE empties it once its kind
// is checked (O_TRUNC would act before the check).
Fault Open_Writer(int directory_fd, const std::string& name, int extra, std::shared_ptr<Writer>& writer,
                  bool truncate) {
  int fd = Open_Beneath(directory_fd, name, O_WRONLY | O_NONBLOCK | extra);
  if (fd < 0) return Fault_Of_Errno(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Fault::REQUEST_ERROR;
  }
  if (truncate && ftruncate(fd, 0) != 0) {
    int error_number = errno;
    close(fd);
    return Fault_Of_Errno(error_number);
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  writer = std::make_shared<Writer>(std::make_shared<Descriptor>(fd));
  return Fault::NONE;
}

}  // namespace

Fault File::Append(std::shared_ptr<Writer>& writer) {
  if (!writable_) return Fault::NO_ACCESS;
  return Open_Writer(directory_->Fd(), name_, O_APPEND, writer, false);
}

Fault File::Rewrite(std::shared_ptr<Writer>& writer) {
  if (!writable_) return Fault::NO_ACCESS;
  return Open_Writer(directory_->Fd(), name_, 0, writer, true);
}

Fault File::New_Version(std::shared_ptr<Version>& version) {
  if (!writable_) return Fault::NO_ACCESS;
  Facts facts;
  Fault fault = File_Facts(directory_->Fd(), name_, facts);
  if (fault != Fault::NONE) return fault;
  version = std::make_shared<Version>(directory_, name_);
  return Fault::NONE;
}

// ---------------------------------------------------------------- Version

Version::~Version() { Discard(); }

void Version::Discard() {
  if (!temporary_) return;
  temporary_->Retire();
  if (!temporary_name_.empty()) unlinkat(directory_->Fd(), temporary_name_.c_str(), 0);
  temporary_.reset();
  temporary_name_.clear();
}

Fault Version::Ensure_Temporary(bool copy) {
  if (released_) return Fault::CLOSED;
  if (temporary_) return Fault::NONE;
  int directory_fd = directory_->Fd();
  std::string named;
  // An unnamed file is named at commit through /proc; without /proc it could
  // never be committed, so a named one is made from the start.
  const bool can_name_unnamed = unnamed_temporaries && access("/proc/self/fd", X_OK) == 0;
  int fd = can_name_unnamed ? openat(directory_fd, ".", O_TMPFILE | O_RDWR | O_APPEND | O_CLOEXEC, 0666) : -1;
  if (fd < 0) {
    if (can_name_unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
      return Fault_Of_Errno(errno);
    }
    // This file system cannot make unnamed files: use a hidden named one.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
      named = Temporary_Name();
      fd = openat(directory_fd, named.c_str(), O_CREAT | O_EXCL | O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC,
                  0666);
      if (fd < 0 && errno != EEXIST) return Fault_Of_Errno(errno);
    }
    if (fd < 0) return Fault::UNKNOWN_ERROR;
  }
  auto descriptor = std::make_shared<Descriptor>(fd);
  int source = -1;
  Fault fault = Open_Ordinary(directory_fd, name_, source);
  if (fault == Fault::NONE) {
    struct stat st {};
    if (fstat(source, &st) == 0) fchmod(fd, st.st_mode & 07777);  // the new file keeps the old one's mode
    if (copy) fault = Copy_Contents(source, fd);
    close(source);
  } else if (fault == Fault::REQUEST_ERROR) {
    fault = Fault::NONE;  // the file is gone: the version starts empty
  }
  if (fault != Fault::NONE) {
    if (!named.empty()) unlinkat(directory_fd, named.c_str(), 0);
    return fault;
  }
  temporary_ = std::move(descriptor);
  temporary_name_ = std::move(named);
  return Fault::NONE;
}

Fault Version::Open_Reader(std::shared_ptr<Reader>& reader) {
  if (released_) return Fault::CLOSED;
  if (temporary_) {
    int fd = dup(temporary_->Fd());
    if (fd < 0) return Fault_Of_Errno(errno);
    reader = std::make_shared<Reader>(std::make_shared<Descriptor>(fd), true);
    return Fault::NONE;
  }
  File file(directory_, name_, false);
  return file.Open_Reader(reader);
}

Fault Version::Created(std::int64_t& time) {
  if (released_) return Fault::CLOSED;
  Facts facts;
  Fault fault = File_Facts(directory_->Fd(), name_, facts);
  time = fault == Fault::NONE ? facts.created : 0;
  return temporary_ ? Fault::NONE : fault;
}

Fault Version::Modified(std::int64_t& time) {
  if (released_) return Fault::CLOSED;
  Facts facts;
  Fault fault = temporary_ ? Facts_Of_Fd(temporary_->Fd(), facts) : File_Facts(directory_->Fd(), name_, facts);
  if (fault == Fault::NONE) time = facts.modified;
  return fault;
}

Fault Version::Size(std::uint32_t& size) {
  if (released_) return Fault::CLOSED;
  Facts facts;
  Fault fault = temporary_ ? Facts_Of_Fd(temporary_->Fd(), facts) : File_Facts(directory_->Fd(), name_, facts);
  if (fault != Fault::NONE) return fault;
  return Size_Word(facts.size, size);
}

Fault Version::Append(std::shared_ptr<Writer>& writer) {
  Fault fault = Ensure_Temporary(true);
  if (fault != Fault::NONE) return fault;
  writer = std::make_shared<Writer>(temporary_);  // the temporary is opened for appending
  return Fault::NONE;
}

Fault Version::Rewrite(std::shared_ptr<Writer>& writer) {
  if (released_) return Fault::CLOSED;
  Discard();  // writers of the old contents stop here
  Fault fault = Ensure_Temporary(false);
  if (fault != Fault::NONE) return fault;
  writer = std::make_shared<Writer>(temporary_);
  return Fault::NONE;
}

Fault Version::New_Version(std::shared_ptr<Version>& version) {
  if (released_) return Fault::CLOSED;
  version = std::make_shared<Version>(directory_, name_);
  return Fault::NONE;
}

Fault Version::Commit() {
  if (released_) return Fault::CLOSED;
  if (!temporary_) return Fault::NONE;  // unchanged: the file already holds this version
  int directory_fd = directory_->Fd();
  if (fsync(temporary_->Fd()) != 0 && errno != EINVAL) return Fault_Of_Errno(errno);
  std::string linked = temporary_name_;
  if (linked.empty()) {
    // Give the unnamed file a hidden name first; rename is what replaces the file.
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", temporary_->Fd());
    for (int attempt = 0; attempt < 16; ++attempt) {
      linked = Temporary_Name();
      if (linkat(AT_FDCWD, path, directory_fd, linked.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
      if (errno != EEXIST) return Fault_Of_Errno(errno);
      linked.clear();
    }
    if (linked.empty()) return Fault::UNKNOWN_ERROR;
  }
  if (renameat(directory_fd, linked.c_str(), directory_fd, name_.c_str()) != 0) {
    int error_number = errno;
    if (temporary_name_.empty()) unlinkat(directory_fd, linked.c_str(), 0);
    return Fault_Of_Errno(error_number);
  }
  fsync(directory_fd);
  temporary_->Retire();
  temporary_.reset();
  temporary_name_.clear();
  directory_->Note_Entry(name_, true);
  return Fault::NONE;
}

Fault Version::Rollback() {
  if (released_) return Fault::CLOSED;
  Discard();
  return Fault::NONE;
}

Fault Version::Release() {
  if (released_) return Fault::CLOSED;
  Discard();
  released_ = true;
  return Fault::NONE;
}

// ---------------------------------------------------------------- Directory

Fault Directory::Open(const std::string& path, Access access, std::shared_ptr<Directory>& result) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fault_Of_Errno(errno);
  result = std::make_shared<Directory>(fd, access);
  return Fault::NONE;
}

Directory::~Directory() {
  if (fd_ >= 0) close(fd_);
}

Fault Directory::Refresh() {
  int fd = openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fault_Of_Errno(errno);
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    int error_number = errno;
    close(fd);
    return Fault_Of_Errno(error_number);
  }
  std::vector<std::string> names;
  errno = 0;
  while (struct dirent* entry = readdir(dir)) {
    std::string_view name(entry->d_name);
    if (Is_Entry_Name(name)) names.emplace_back(name);
  }
  closedir(dir);
  listed_entries += names.size();
  std::sort(names.begin(), names.end());
  names_ = std::move(names);
  listed_ = true;
  partial_ = false;
  return Fault::NONE;
}

// A change made through this directory is written into the snapshot, which
// stays sorted, instead of listing the folder again.
std::uint32_t Directory::Snapshot_Index(std::string_view name) const {
  const auto found = std::lower_bound(names_.begin(), names_.end(), name);
  return found != names_.end() && *found == name ? static_cast<std::uint32_t>(found - names_.begin()) + 1 : 0;
}

void Directory::Note_Entry(const std::string& name, bool present) {
  if (!listed_ && !partial_) return;
  auto found = std::lower_bound(names_.begin(), names_.end(), name);
  const bool known = found != names_.end() && *found == name;
  if (present && !known) names_.insert(found, name);
  if (!present && known) names_.erase(found);
}

// An index comes from the latest snapshot, full or partial; the folder is
// listed here only when there is none.
Fault Directory::Name_At(std::uint32_t index, std::string& name) {
  if (!listed_ && !partial_) {
    Fault fault = Refresh();
    if (fault != Fault::NONE) return fault;
  }
  if (index == 0 || index > names_.size()) return Fault::REQUEST_ERROR;
  name = names_[index - 1];
  return Fault::NONE;
}

Fault Directory::Require_Changes() const {
  return access_ == Access::WRITABLE ? Fault::NONE : Fault::NO_ACCESS;
}

Fault Directory::Entry_Count(std::uint32_t& count) {
  Fault fault = Refresh();
  if (fault != Fault::NONE) return fault;
  return Size_Word(names_.size(), count);
}

Fault Directory::Entry_Name(std::uint32_t index, std::string& name) { return Name_At(index, name); }

// The folder is asked about the one name, and listed only when a full
// snapshot disagrees with it: a look-up costs the same however many entries
// the folder has, where a listing for each would make a program of many
// modules in one folder load in time quadratic in their number. Without a
// full snapshot the answer goes into a partial one, which holds just the
// names asked for, so that the index answered names the entry.
Fault Directory::Find_Entry(std::string_view name, std::uint32_t& index) {
  index = 0;
  if (!Is_Entry_Name(name)) return Fault::REQUEST_ERROR;
  const std::string text(name);
  struct stat st {};
  const bool exists = fstatat(fd_, text.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists || errno == ENOENT) {
    const bool known = Snapshot_Index(name) != 0;
    if (known != exists && !listed_) {
      // Without a full listing the snapshot holds what was asked for.
      partial_ = true;
      Note_Entry(text, exists);
    }
    if (known == exists || !listed_) {
      index = Snapshot_Index(name);
      return Fault::NONE;
    }
  }
  Fault fault = Refresh();
  if (fault != Fault::NONE) return fault;
  index = Snapshot_Index(name);
  return Fault::NONE;
}

namespace {

// Takes the facts of entry INDEX and hands them to TAKE.
template <typename Take>
Fault With_Facts(Directory& directory, std::uint32_t index, Take take) {
  std::string name;
  Fault fault = directory.Entry_Name(index, name);
  if (fault != Fault::NONE) return fault;
  Facts facts;
  fault = Entry_Facts(directory.Fd(), name, facts);
  if (fault != Fault::NONE) return fault;
  return take(facts);
}

}  // namespace

Fault Directory::Entry_Kind(std::uint32_t index, Kind& kind) {
  return With_Facts(*this, index, [&](const Facts& f) { kind = f.kind; return Fault::NONE; });
}

Fault Directory::Entry_Size(std::uint32_t index, std::uint32_t& size) {
  return With_Facts(*this, index, [&](const Facts& f) { return Size_Word(f.size, size); });
}

Fault Directory::Entry_Created(std::uint32_t index, std::int64_t& time) {
  return With_Facts(*this, index, [&](const Facts& f) { time = f.created; return Fault::NONE; });
}

Fault Directory::Entry_Modified(std::uint32_t index, std::int64_t& time) {
  return With_Facts(*this, index, [&](const Facts& f) { time = f.modified; return Fault::NONE; });
}

Fault Directory::Created(std::int64_t& time) {
  Facts facts;
  Fault fault = Facts_Of_Fd(fd_, facts);
  if (fault == Fault::NONE) time = facts.created;
  return fault;
}

Fault Directory::Modified(std::int64_t& time) {
  Facts facts;
  Fault fault = Facts_Of_Fd(fd_, facts);
  if (fault == Fault::NONE) time = facts.modified;
  return fault;
}

Fault Directory::Get_Directory(std::uint32_t index, Access access, std::shared_ptr<Directory>& result) {
  if (static_cast<int>(access) > static_cast<int>(access_)) return Fault::NO_ACCESS;
  std::string name;
  Fault fault = Name_At(index, name);
  if (fault != Fault::NONE) return fault;
  int fd = Open_Beneath(fd_, name, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return Fault_Of_Errno(errno);
  result = std::make_shared<Directory>(fd, access);
  return Fault::NONE;
}

Fault Directory::Get_File(std::uint32_t index, bool writable, std::shared_ptr<File>& result) {
  if (writable && access_ == Access::READ_ONLY) return Fault::NO_ACCESS;
  std::string name;
  Fault fault = Name_At(index, name);
  if (fault != Fault::NONE) return fault;
  Facts facts;
  fault = File_Facts(fd_, name, facts);
  if (fault != Fault::NONE) return fault;
  result = std::make_shared<File>(shared_from_this(), name, writable);
  return Fault::NONE;
}

Fault Directory::Get_Special_Reader(std::uint32_t index, std::shared_ptr<Reader>& result) {
  std::string name;
  Fault fault = Name_At(index, name);
  if (fault != Fault::NONE) return fault;
  int fd = Open_Beneath(fd_, name, O_RDONLY | O_NONBLOCK);  // a pipe without writer must not block here
  if (fd < 0) return Fault_Of_Errno(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return Fault::REQUEST_ERROR;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  result = std::make_shared<Reader>(std::make_shared<Descriptor>(fd), S_ISREG(st.st_mode));
  return Fault::NONE;
}

Fault Directory::Create_File(std::string_view name, std::shared_ptr<File>& result) {
  Fault fault = Require_Changes();
  if (fault != Fault::NONE) return fault;
  if (!Is_Entry_Name(name)) return Fault::REQUEST_ERROR;
  std::string text(name);
  // Read-only and non-blocking: an existing pipe of that name is neither
  // opened for writing nor waited on; it is then refused below.
  int fd = Open_Beneath(fd_, text, O_RDONLY | O_CREAT | O_NONBLOCK, 0666);
  if (fd < 0) return Fault_Of_Errno(errno);
  struct stat st {};
  bool ordinary = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  Note_Entry(text, true);
  if (!ordinary) return Fault::REQUEST_ERROR;
  result = std::make_shared<File>(shared_from_this(), std::move(text), true);
  return Fault::NONE;
}

Fault Directory::Create_Directory(std::string_view name, std::shared_ptr<Directory>& result) {
  Fault fault = Require_Changes();
  if (fault != Fault::NONE) return fault;
  if (!Is_Entry_Name(name)) return Fault::REQUEST_ERROR;
  std::string text(name);
  if (mkdirat(fd_, text.c_str(), 0777) != 0 && errno != EEXIST) return Fault_Of_Errno(errno);
  Note_Entry(text, true);
  int fd = Open_Beneath(fd_, text, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return Fault_Of_Errno(errno);
  result = std::make_shared<Directory>(fd, Access::WRITABLE);
  return Fault::NONE;
}

Fault Directory::Rename(std::string_view old_name, std::string_view new_name) {
  Fault fault = Require_Changes();
  if (fault != Fault::NONE) return fault;
  if (!Is_Entry_Name(old_name) || !Is_Entry_Name(new_name)) return Fault::REQUEST_ERROR;
  std::string from(old_name), to(new_name);
  if (renameat(fd_, from.c_str(), fd_, to.c_str()) != 0) return Fault_Of_Errno(errno);
  if (from != to) {
    Note_Entry(from, false);
    Note_Entry(to, true);
  }
  return Fault::NONE;
}

Fault Directory::Delete_File(std::string_view name) {
  Fault fault = Require_Changes();
  if (fault != Fault::NONE) return fault;
  if (!Is_Entry_Name(name)) return Fault::REQUEST_ERROR;
  std::string text(name);
  if (unlinkat(fd_, text.c_str(), 0) != 0) return Fault_Of_Errno(errno);
  Note_Entry(text, false);
  return Fault::NONE;
}

Fault Directory::Delete_Directory(std::string_view name) {
  Fault fault = Require_Changes();
  if (fault != Fault::NONE) return fault;
  if (!Is_Entry_Name(name)) return Fault::REQUEST_ERROR;
  std::string text(name);
  if (unlinkat(fd_, text.c_str(), AT_REMOVEDIR) != 0) return Fault_Of_Errno(errno);
  Note_Entry(text, false);
  return Fault::NONE;
}

}  // namespace Kelm::Host::Linux_Files
