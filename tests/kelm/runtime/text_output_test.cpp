// Text output in a process that was never launched: the standard streams are
// loaded from capability 2 and reach the Linux descriptors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/standard_streams.hpp"
#include "kelm/runtime/text_output.hpp"
#include "tests/support/messages.hpp"

namespace {

// Runs Body with descriptor Fd sent to a temporary file, and answers what was written.
template <typename Body>
std::string Captured(int fd, Body body) {
  char name[] = "/tmp/text_output_testXXXXXX";
  int file = ::mkstemp(name);
  EXPECT_GE(file, 0);
  int saved = ::dup(fd);
  ::dup2(file, fd);
  body();
  ::dup2(saved, fd);
  ::close(saved);
  std::string text;
  ::lseek(file, 0, SEEK_SET);
  char buffer[256];
  for (ssize_t n; (n = ::read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(file);
  ::unlink(name);
  return text;
}

TEST(Text_Output, WorksWithoutALaunch) {
  EXPECT_FALSE(Kelm::Standard_Streams::Known());
  std::string out = Captured(1, [] {
    Kelm::Text_Output::Put("par");
    Kelm::Text_Output::Put_Line("tial");
    Kelm::Text_Output::Put("held");
  });
  EXPECT_TRUE(Kelm::Standard_Streams::Known());
  EXPECT_NE(Kelm::Standard_Streams::Standard_Output(), 0u);
  EXPECT_EQ(out, "partial\n");  // the rest waits for a line end or a flush
  out = Captured(1, [] { Kelm::Text_Output::Flush(); });
  EXPECT_EQ(out, "held");
  std::string err = Captured(2, [] {
    Kelm::Text_Output::Put_Error("at once");
    Kelm::Text_Output::Put_Line_Error(", and a line");
  });
  EXPECT_EQ(err, "at once, and a line\n");
}

// Runs Body with descriptor Fd on a device that refuses every write.
template <typename Body>
void On_Full_Device(int fd, Body body) {
  int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  int saved = ::dup(fd);
  ::dup2(full, fd);
  ::close(full);
  body();
  ::dup2(saved, fd);
  ::close(saved);
}

TEST(Text_Output, AFailedWriteIsAUseErrorNamingTheStream) {
  using Test_Support::Message_Of;
  // Output goes at the line end, so that is where its failure shows; a flush
  // of what a Put left fails the same way.
  On_Full_Device(1, [] {
    Kelm::Text_Output::Put("not yet");
    EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { Kelm::Text_Output::Put_Line(", now"); }),
              "standard output: a write failed");
    EXPECT_EQ(Kelm::Crtl::ferror(Kelm::Crtl::Stdout()), 1);
  });
  Kelm::Crtl::Reset_All_Streams();
  On_Full_Device(1, [] {
    Kelm::Text_Output::Put("held");
    EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { Kelm::Text_Output::Flush(); }), "standard output: a write failed");
  });
  Kelm::Crtl::Reset_All_Streams();
  On_Full_Device(2, [] {
    EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { Kelm::Text_Output::Put_Error("at once"); }),
              "standard error: a write failed");
  });
  Kelm::Crtl::Reset_All_Streams();
  // The streams work again once their service takes the bytes.
  EXPECT_EQ(Captured(1, [] { Kelm::Text_Output::Put_Line("fine"); }), "fine\n");
}

}  // namespace
