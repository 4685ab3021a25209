// The standard streams and the clock over Linux descriptors and clock_gettime.
#include "kelm/host/linux_streams.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace Kelm::Host::Linux_Streams {

// Overwrites the whole buffer, so callers come here only when first_ == last_; unread bytes would
// be lost. Both indexes are zeroed first, so a failure or the end of input leaves the buffer
// empty. The end is answered as NONE with last_ still 0.
Fault Input_Buffer::Fill() {
  first_ = 0;
  last_ = 0;
  for (;;) {
    ssize_t n = read(fd_, buffer_.data(), buffer_.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EIO) return Fault::NONE;  // a terminal that hung up: the end
      return Fault_Of_Errno(errno);
    }
    last_ = static_cast<std::size_t>(n);
    return Fault::NONE;
  }
}

Fault Input_Buffer::Read(std::byte* data, std::size_t length, std::size_t& count) {
  count = 0;
  if (length == 0) return Fault::NONE;
  if (first_ == last_) {
    Fault fault = Fill();
    if (fault != Fault::NONE) return fault;
  }
  // At most one line, as a terminal in canonical mode answers: the lines
  // after it stay here for the console, which reads the same input.
  count = std::min(length, last_ - first_);
  const auto* begin = buffer_.data() + first_;
  const auto* line_end = std::find(begin, begin + count, std::byte{'\n'});
  if (line_end != begin + count) count = static_cast<std::size_t>(line_end - begin) + 1;
  std::memcpy(data, begin, count);
  first_ += count;
  return Fault::NONE;
}

int Input_Buffer::Next_Byte() {
  if (first_ == last_ && (Fill() != Fault::NONE || last_ == 0)) return -1;
  // Going through unsigned char keeps byte 0xFF at 255, distinct from the -1 that means no byte.
  return static_cast<int>(std::to_integer<unsigned char>(buffer_[first_++]));
}

Input_Buffer& Standard_Input() {
  static Input_Buffer input(0);
  return input;
}

namespace {

// The errno of the last failed write, indexed by descriptor; slot 0 stays unused, and a later
// successful write does not clear an entry.
int Write_Failures[3] = {0, 0, 0};

}  // namespace

std::string Write_Failure_Reason(int fd) {
  if (fd < 1 || fd > 2 || Write_Failures[fd] == 0) return {};
  std::string reason = std::strerror(Write_Failures[fd]);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  return reason;
}

Fault Write_All(int fd, const std::byte* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (fd == 1 || fd == 2) Write_Failures[fd] = errno;
      return Fault_Of_Errno(errno);
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  return Fault::NONE;
}

namespace {

// Whether descriptor FD is the terminal that descriptor 2 is.
bool On_Error_Terminal(int fd) {
  // Worked out once, at the first call; redirecting descriptor 2 afterwards does not change the
  // answer.
  static const bool error_terminal = isatty(2) == 1;
  if (!error_terminal) return false;
  if (fd == 2) return true;
  static const bool shared = [] {
    struct stat output {}, error {};
    // st_rdev identifies the terminal device itself, so two descriptors opened separately on one
    // terminal still match.
    return isatty(1) == 1 && fstat(1, &output) == 0 && fstat(2, &error) == 0 && output.st_rdev == error.st_rdev;
  }();
  return fd == 1 && shared;
}

bool Console_Line_Open = false;

std::int64_t Read_Clock(clockid_t clock) {
  struct timespec now {};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

void Note_Written(int fd, const std::byte* data, std::size_t length) {
  // Only the last byte counts: "a\nb" leaves the line open, "ab\n" closes it, and an empty write
  // changes nothing.
  if (length > 0 && On_Error_Terminal(fd)) Console_Line_Open = data[length - 1] != std::byte{'\n'};
}

void End_Console_Line() {
  if (!Console_Line_Open) return;
  // Cleared before the write, so a second call adds no further line end even if this write fails.
  Console_Line_Open = false;
  const std::byte line_end{'\n'};
  (void)Write_All(2, &line_end, 1);
}

std::int64_t Monotonic() { return Read_Clock(CLOCK_MONOTONIC); }
std::int64_t Realtime() { return Read_Clock(CLOCK_REALTIME); }

}  // namespace Kelm::Host::Linux_Streams
