// A pseudo-terminal for the console tests: the test holds the terminal side open to read its mode.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace Kelm::Testing {

// SetUp opens the pair and keeps the terminal side's mode as it was at first
// (canonical, with echo); TearDown closes both sides.
class Pty_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    name_ = ptsname(master_);
    slave_ = open(name_.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    ASSERT_EQ(tcgetattr(slave_, &original_), 0);
    ASSERT_NE(original_.c_lflag & ICANON, 0u);
    ASSERT_NE(original_.c_lflag & ECHO, 0u);
  }
  void TearDown() override {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    slave_ = master_ = -1;
  }

  // What the terminal side wrote, waiting up to TIMEOUT_MS for the first byte.
  std::string Drain(int timeout_ms = 1000) {
    std::string text;
    struct pollfd p {master_, POLLIN, 0};
    while (poll(&p, 1, text.empty() ? timeout_ms : 50) > 0) {
      char buffer[256];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }
  // Bytes as if typed on the terminal.
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // True when the terminal side's mode is back as it was at SetUp.
  bool Same_Mode_As_Original() {
    struct termios now {};
    if (tcgetattr(slave_, &now) != 0) return false;
    return now.c_lflag == original_.c_lflag && now.c_iflag == original_.c_iflag &&
           now.c_oflag == original_.c_oflag && now.c_cc[VMIN] == original_.c_cc[VMIN] &&
           now.c_cc[VTIME] == original_.c_cc[VTIME];
  }

  int master_ = -1;
  int slave_ = -1;
  std::string name_;
  struct termios original_ {};
};

}  // namespace Kelm::Testing
