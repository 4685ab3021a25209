// The standard streams and the clock over Linux: file descriptors 0 to 2 and clock_gettime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kelm/host/linux_fault.hpp"

namespace Kelm::Host::Linux_Streams {

// A buffered reader over one input descriptor. Standard input and the
// line-mode console both read through the one instance over descriptor 0, so
// a byte the console has taken is never lost to the stream, nor the reverse.
class Input_Buffer {
 public:
  explicit Input_Buffer(int fd) : fd_(fd) {}
  // Gives what is buffered, else what one read(2) brings, up to and with the
  // first line end: one line at most, as a terminal in canonical mode gives;
  // COUNT = 0 at the end of the input.
  Fault Read(std::byte* data, std::size_t length, std::size_t& count);
  // The next byte, or -1 at the end of the input (or on a read failure).
  int Next_Byte();
  // The bytes that can be had without reading: 0 when the next one waits.
  std::size_t Buffered() const { return last_ - first_; }
  int Fd() const { return fd_; }

 private:
  Fault Fill();

  int fd_;
  std::vector<std::byte> buffer_ = std::vector<std::byte>(4096);
  std::size_t first_ = 0;
  std::size_t last_ = 0;
};

// The process's one buffer over descriptor 0.
Input_Buffer& Standard_Input();

// Writes all of DATA to FD, going on after short writes and interruptions.
Fault Write_All(int fd, const std::byte* data, std::size_t length);
// Why the last failed write to standard output (FD 1) or standard error
// (FD 2) failed, as the system words it in lower case ("no space left on
// device"); empty when none has failed. The error replies of the stream
// protocol carry only a code, so the launcher adds this to its failure line.
std::string Write_Failure_Reason(int fd);

// The console's line: what the standard streams wrote on the terminal of
// descriptor 2 (through descriptor 1 too when it is the same terminal)
// decides whether a line there is left open.
void Note_Written(int fd, const std::byte* data, std::size_t length);
// Ends that line with a line end on descriptor 2 when it is open, so that a
// failure's message starts on a line of its own without a byte added to the
// program's output.
void End_Console_Line();

// Clock readings in nanoseconds: monotonic since an unspecified start, and
// real time since 1970-01-01 00:00 UTC.
std::int64_t Monotonic();
std::int64_t Realtime();
// The system clock is the only time source here; it is taken as trusted.
inline constexpr bool REALTIME_IS_TRUSTED = true;

}  // namespace Kelm::Host::Linux_Streams
