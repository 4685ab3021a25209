// Tests of the console service through the terminal client, over a pseudo-terminal.
#include "kelm/host/stream_services.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kelm/host/kernel.hpp"
#include "kelm/host/service_interfaces.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "tests/kelm/host/pty_fixture.hpp"

namespace {

using namespace Kelm::Host;
using Kelm::Interfaces::Screens::Terminal::Client::Terminal_Client;

alignas(16) std::byte Invoke_Buffer[4096];

// Calls go from the client through an installed capability to a console on the terminal side,
// while the test plays the user on the other side. TearDown checks the restored mode after every
// test, whatever the test did to it.
class Terminal_Service_Test : public Kelm::Testing::Pty_Fixture {
 protected:
  void SetUp() override {
    Reset();
    Kelm::System_Calls::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
    Pty_Fixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so without this check the
    // console would be opened on a bad descriptor.
    if (HasFatalFailure()) return;
    std::unique_ptr<Linux_Terminal::Tty_Console> console;
    ASSERT_EQ(Linux_Terminal::Tty_Console::Open(slave_, false, console), Fault::NONE);
    // The service takes over the console and the test keeps no pointer to it, so Reset in TearDown
    // can destroy it.
    terminal_ = std::make_unique<Terminal_Client>(Terminal_Client::New_Client(
        Install(Stream_Services::Make_Terminal(std::shared_ptr<Linux_Terminal::Console>(std::move(console))))));
  }
  void TearDown() override {
    // The client is null when SetUp stopped early.
    if (terminal_) terminal_->Close();
    Reset();  // the console goes, and with it the raw mode
    struct termios now {};
    // The mode has to be read after Reset, which restores it, and before the base TearDown, which
    // closes slave_.
    EXPECT_EQ(tcgetattr(slave_, &now), 0);
    EXPECT_EQ(now.c_lflag, original_.c_lflag);
    EXPECT_EQ(now.c_iflag, original_.c_iflag);
    Pty_Fixture::TearDown();
  }

  std::unique_ptr<Terminal_Client> terminal_;
};

TEST_F(Terminal_Service_Test, RawKeysOneByOne) {
  // This comes before the typing: in the original mode the keys would wait for a line end, and
  // \x03 could raise a signal instead of arriving as a key.
  terminal_->Disable_Line_Editing();
  Type("\x1b[A\x1b[D\x1b[3~\x1bOF\x03q\r");
  // Up, Left, Delete and End come first, each decoded from several bytes into one code. Codes from
  // 0x110000 lie just past the last Unicode character, 0x10FFFF, so they cannot clash with typed
  // text.
  const Kelm::Word expected[] = {0x110000, 0x110002, 0x110009, 0x110005, 3, 'q', 13};
  for (Kelm::Word code : expected) {
    auto key = terminal_->Read_Key();
    EXPECT_EQ(key.Code, code);
    EXPECT_EQ(key.Modifiers, 0u);
  }
  EXPECT_EQ(Drain().find('q'), std::string::npos);  // no echo
  terminal_->Enable_Line_Editing();
  terminal_->Enable_Echo();
  struct termios now {};
  ASSERT_EQ(tcgetattr(slave_, &now), 0);
  EXPECT_NE(now.c_lflag & ICANON, 0u);
  EXPECT_NE(now.c_lflag & ECHO, 0u);
}

TEST_F(Terminal_Service_Test, SizeWritesAndScreenOperations) {
  struct winsize size {};
  size.ws_col = 91;
  size.ws_row = 33;
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  auto screen = terminal_->Get_Size();
  EXPECT_EQ(screen.Width, 91u);
  EXPECT_EQ(screen.Height, 33u);
  size.ws_col = 40;
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  // The second answer shows that the size is asked for anew and not remembered from the first
  // call.
  EXPECT_EQ(terminal_->Get_Size().Width, 40u);
  const std::string text = "Prelude> ";
  terminal_->Write(std::span<const std::byte>(reinterpret_cast<const std::byte*>(text.data()), text.size()));
  terminal_->Set_Attributes(false, false);
  terminal_->Move_Cursor(0, 0);
  terminal_->Clear_To_End_Of_Line();
  // Attributes that are both off send only the reset, and the cursor position counts from 0 here
  // but from 1 in the sequence, so (0, 0) becomes 1;1.
  EXPECT_EQ(Drain(), "Prelude> \x1b[0m\x1b[1;1H\x1b[K");
  terminal_->Set_Interrupt(0);  // the line editor's way of clearing it
}

TEST_F(Terminal_Service_Test, ReadGivesALineInCanonicalMode) {
  terminal_->Disable_Echo();
  Type("a line\n");
  std::byte buffer[32];
  // The read returns at the line end with 7 bytes, the newline included, although the buffer has
  // room for 32.
  std::size_t count = terminal_->Read(buffer);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), count), "a line\n");
  terminal_->Enable_Echo();
}

}  // namespace
