// Tests of the standard streams and the clock as services, invoked the way the
// runtime invokes them.
#include "kelm/host/stream_services.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "kelm/host/kernel.hpp"
#include "kelm/host/service_interfaces.hpp"
#include "kelm/invocation/system_calls.hpp"

namespace {

using Kelm::Capability;
namespace SC = Kelm::System_Calls;

alignas(16) std::byte Invoke_Buffer[4096];

// Reset runs on both sides of a test, so that no capability installed by one is left for the next.
class Stream_Services_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Kelm::Host::Reset();
    SC::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
  }
  void TearDown() override { Kelm::Host::Reset(); }
};

// Puts a pipe in the place of descriptor FD while it lives.
class Redirected {
 public:
  explicit Redirected(int fd) : fd_(fd) {
    if (pipe(ends_) != 0) std::abort();
    // The dup keeps the original file open, since dup2 closes whatever fd_ named before.
    saved_ = dup(fd_);
    // Input is replaced by the read end and an output by the write end; ends_ keeps its own copy
    // of that end.
    dup2(fd == 0 ? ends_[0] : ends_[1], fd_);
  }
  ~Redirected() {
    // The original goes back before its saved copy is closed. After Written this repeats a restore
    // already done, which changes nothing.
    dup2(saved_, fd_);
    close(saved_);
    close(ends_[0]);
    close(ends_[1]);
  }
  // What was written to the descriptor (output), or where to write input.
  std::string Written() {
    close(ends_[1]);
    ends_[1] = open("/dev/null", O_WRONLY);
    dup2(saved_, fd_);  // the pipe's last writer is gone once FD is back
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(ends_[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }
  void Feed(const std::string& text) {
    if (write(ends_[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  }
  // With descriptor 0 redirected, ends_[1] is the pipe's only writer, so closing it lets a reader
  // see the end once the pipe is empty. Anything fed afterwards goes to /dev/null.
  void End_Input() {
    close(ends_[1]);
    ends_[1] = open("/dev/null", O_WRONLY);
  }

 private:
  int fd_;
  int ends_[2];
  int saved_;
};

TEST_F(Stream_Services_Test, OutputAndErrorWriteWhatIsSent) {
  for (int fd : {1, 2}) {
    SCOPED_TRACE(fd);
    Capability cap = Kelm::Host::Install(fd == 1 ? Kelm::Host::Stream_Services::Make_Standard_Output()
                                                 : Kelm::Host::Stream_Services::Make_Standard_Error());
    std::string text;
    {
      Redirected redirected(fd);
      SC::Client::Send_String(cap, "first line\n");
      // This string alone is as long as the whole invoke buffer. Nothing reads the pipe until
      // Written, so all 11 + 4096 = 4107 bytes must fit in it, or the write would block.
      SC::Client::Send_String(cap, std::string(4096, 'x'));
      text = redirected.Written();
    }
    EXPECT_EQ(text, "first line\n" + std::string(4096, 'x'));
  }
}

// One read as the stream layer makes it: an empty call offering at most 1,024 bytes.
std::string Fill(Capability cap) {
  Kelm::Invocation::Invocation_Record params{};
  SC::Initialize_Send(params, cap);
  SC::Receive_Buffer(params, 1024);
  SC::Invoke_Capability(params);
  EXPECT_FALSE(params.CONTROL.Has(Kelm::Invocation::Invocation_Flag::ERROR));
  // Word 0 of the reply says how many bytes came; at the end of input it is 0 and the text is
  // empty.
  return SC::Copy_Text(params, SC::Get_Word(params, 0));
}

TEST_F(Stream_Services_Test, InputAnswersWhatOneReadBringsThenTheEnd) {
  Capability cap = Kelm::Host::Install(Kelm::Host::Stream_Services::Make_Standard_Input());
  Redirected redirected(0);
  redirected.Feed("one line\n");
  // The write end is still open, so a service that tried to fill all 1,024 bytes would wait here
  // for ever.
  EXPECT_EQ(Fill(cap), "one line\n");
  std::string long_text(1500, 'y');
  redirected.Feed(long_text);
  redirected.End_Input();
  std::string first = Fill(cap);
  EXPECT_EQ(first.size(), 1024u);  // never more than was offered, nothing lost
  // The second read brings the remaining 1500 - 1024 = 476 bytes.
  EXPECT_EQ(first + Fill(cap), long_text);
  // The end of input is an empty answer and not an error, which Fill checks as well.
  EXPECT_EQ(Fill(cap), "");
}

TEST_F(Stream_Services_Test, ClockReadsTheSystemClocks) {
  auto clock = Kelm::Interfaces::Time::Clock::Client::Clock_Client::New_Client(
      Kelm::Host::Install(Kelm::Host::Stream_Services::Make_Clock()));
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  // The cast comes before the multiplication so that it is done in 64 bits: 2 s and 5 ns give
  // 2,000,000,005.
  std::int64_t system = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  std::int64_t realtime = clock.Realtime();
  // The two readings are taken at different moments, so they are compared within one second.
  EXPECT_LT(std::llabs(realtime - system), 1'000'000'000LL);
  std::int64_t first = clock.Monotonic();
  std::int64_t second = clock.Monotonic();
  EXPECT_GT(first, 0);
  // Equal readings are allowed, as a monotonic clock promises only not to go back.
  EXPECT_GE(second, first);
  clock_gettime(CLOCK_MONOTONIC, &now);
  EXPECT_LT(std::llabs(second - (static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec)),
            1'000'000'000LL);
  EXPECT_TRUE(clock.Realtime_Is_Trusted());
  clock.Close();
}

}  // namespace
