// Tests of the console over Linux: key decoding, a real pseudo-terminal in raw
// mode, its size and output, the restore of its mode on every way out of the
// process, and the line-mode console over a pipe.
#include "kelm/host/linux_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelm/host/pty_fixture.hpp"

namespace {

using namespace Kelm::Host;
using namespace Kelm::Host::Linux_Terminal;

// Bytes of a text, given one by one; "soon" bytes come from the same text.
class Text_Source final : public Byte_Source {
 public:
  explicit Text_Source(std::string text) : text_(std::move(text)) {}
  int Next() override { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : -1; }
  int Next_Soon() override { return Next(); }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

std::vector<Key> Decode_All(const std::string& text) {
  Text_Source source(text);
  Key_Decoder decoder;
  std::vector<Key> keys;
  Key key;
  while (decoder.Decode(source, key)) keys.push_back(key);
  return keys;
}

TEST(Key_Decoder_Test, SequencesOfCommonTerminals) {
  struct Case {
    const char* bytes;
    std::uint32_t code;
    std::uint32_t flags;
  } cases[] = {
      {"\x1b[A", KEY_UP, 0},        {"\x1b[B", KEY_DOWN, 0},     {"\x1b[C", KEY_RIGHT, 0},
      {"\x1b[D", KEY_LEFT, 0},      {"\x1bOA", KEY_UP, 0},       {"\x1bOD", KEY_LEFT, 0},
      {"\x1b[H", KEY_HOME, 0},      {"\x1b[1~", KEY_HOME, 0},    {"\x1b[7~", KEY_HOME, 0},
      {"\x1bOH", KEY_HOME, 0},      {"\x1b[F", KEY_END, 0},      {"\x1b[4~", KEY_END, 0},
      {"\x1b[8~", KEY_END, 0},      {"\x1bOF", KEY_END, 0},      {"\x1b[3~", KEY_DELETE, 0},
      {"\x1b[2~", KEY_INSERT, 0},   {"\x1b[5~", KEY_PAGE_UP, 0}, {"\x1b[6~", KEY_PAGE_DOWN, 0},
      {"\x1b[1;5C", KEY_RIGHT, 0},  {"\x1bOP", KEY_F1, 0},       {"\x1b[15~", KEY_F1 + 4, 0},
      {"\x1b[24~", KEY_F1 + 11, 0}, {"\x1b[[A", KEY_F1, 0},      {"\x1b[99~", KEY_UNKNOWN, FLAG_IGNORED},
      {"\x1b[Z", KEY_UNKNOWN, FLAG_IGNORED},
      {"\x1bx", 'x', FLAG_IGNORED},  // Alt-x
      {"\x1b", 27, 0},               // a lone Escape
      {"\x01", 1, 0},               {"\x03", 3, 0},              {"\x04", 4, 0},
      {"\t", 9, 0},                 {"\r", 13, 0},               {"\x7f", 127, 0},
      {"a", 'a', 0},                {"\xc3\xa9", 0xE9, 0},       {"\xe2\x82\xac", 0x20AC, 0},
      {"\xf0\x9f\x98\x80", 0x1F600, 0},
      {"\xe0\x80\xaf", REPLACEMENT_CHARACTER, 0},  // overlong
      {"\xed\xa0\x80", REPLACEMENT_CHARACTER, 0},  // a surrogate
      {"\xff", REPLACEMENT_CHARACTER, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    std::vector<Key> keys = Decode_All(c.bytes);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].code, c.code);
    EXPECT_EQ(keys[0].flags, c.flags);
  }
}

TEST(Key_Decoder_Test, KeysAfterABrokenSequenceAreKept) {
  std::vector<Key> keys = Decode_All("\xc3" "a\x1b\x1b[Dz");
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].code, REPLACEMENT_CHARACTER);
  EXPECT_EQ(keys[1].code, 'a');
  EXPECT_EQ(keys[2].code, 27u);
  EXPECT_EQ(keys[3].code, KEY_LEFT);
  EXPECT_EQ(keys[4].code, 'z');
}

// A pseudo-terminal whose terminal side the test keeps open, so that its mode
// can be read after a child process that used it has ended.
class Pty_Test : public Kelm::Testing::Pty_Fixture {
 protected:
  // Runs BODY in a child process that has the pseudo-terminal as its
  // controlling terminal; BODY reports through the pipe end it is given.
  pid_t Spawn(const std::function<void(int report)>& body, int& report) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
      close(pipe_fds[0]);
      setsid();
      int fd = open(name_.c_str(), O_RDWR);  // becomes the controlling terminal
      if (fd < 0) _exit(90);
      ioctl(fd, TIOCSCTTY, 0);
      body(pipe_fds[1]);
      _exit(0);
    }
    close(pipe_fds[1]);
    report = pipe_fds[0];
    return child;
  }
  // A line the child reported, or "<timeout>".
  static std::string Report_Line(int report, int timeout_ms = 2000) {
    std::string line;
    struct pollfd p {report, POLLIN, 0};
    while (poll(&p, 1, timeout_ms) > 0) {
      char c;
      if (read(report, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return "<timeout>";
  }
  static void Say(int report, const std::string& text) {
    std::string line = text + "\n";
    if (write(report, line.data(), line.size()) < 0) _exit(91);
  }
  // The child's console over the controlling terminal, in raw mode.
  static std::unique_ptr<Tty_Console> Raw_Console() {
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY);
    std::unique_ptr<Tty_Console> console;
    if (fd < 0 || Tty_Console::Open(fd, true, console) != Fault::NONE) _exit(92);
    if (console->Disable_Line_Editing() != Fault::NONE) _exit(93);
    return console;
  }
};

TEST_F(Pty_Test, KeysArriveOneByOneInRawModeWithoutEcho) {
  int report = -1;
  pid_t child = Spawn(
      [](int report_fd) {
        auto console = Raw_Console();
        Say(report_fd, "ready");
        for (;;) {
          Key key;
          if (console->Read_Key(key) != Fault::NONE) _exit(94);
          char text[32];
          std::snprintf(text, sizeof text, "%x %x", key.code, key.flags);
          Say(report_fd, text);
          if (key.code == 'q') break;
        }
        const char* bye = "bye\n";
        console->Write(reinterpret_cast<const std::byte*>(bye), 4);
      },
      report);
  ASSERT_GT(child, 0);
  ASSERT_EQ(Report_Line(report), "ready");
  // One key alone arrives without any line end after it.
  Type("a");
  EXPECT_EQ(Report_Line(report), "61 0");
  // A lone Escape, once the rest of a sequence has not come.
  Type("\x1b");
  EXPECT_EQ(Report_Line(report), "1b 0");
  struct {
    const char* bytes;
    const char* report;
  } keys[] = {{"\x1b[A", "110000 0"}, {"\x1b[B", "110001 0"}, {"\x1b[D", "110002 0"}, {"\x1b[C", "110003 0"},
              {"\x1b[H", "110004 0"}, {"\x1b[F", "110005 0"}, {"\x1bOH", "110004 0"}, {"\x1b[4~", "110005 0"},
              {"\x1b[3~", "110009 0"}, {"\x01", "1 0"},       {"\x03", "3 0"},         {"\x04", "4 0"},
              {"\x1a", "1a 0"},        {"\x11", "11 0"},      {"\x7f", "7f 0"},        {"\r", "d 0"},
              {"\xc3\xa9", "e9 0"}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.report);
    Type(key.bytes);
    EXPECT_EQ(Report_Line(report), key.report);
  }
  Type("q");
  EXPECT_EQ(Report_Line(report), "71 0");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  close(report);
  // Nothing typed was echoed; the write came out with its line end made CR LF.
  EXPECT_EQ(Drain(), "bye\r\n");
  EXPECT_TRUE(Same_Mode_As_Original());
}

TEST_F(Pty_Test, SizeFollowsWindowChangesAndWritesAppear) {
  std::unique_ptr<Tty_Console> console;
  ASSERT_EQ(Tty_Console::Open(slave_, false, console), Fault::NONE);
  struct winsize size {};
  size.ws_col = 100;
  size.ws_row = 40;
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  std::uint32_t width = 0, height = 0;
  ASSERT_EQ(console->Get_Size(width, height), Fault::NONE);
  EXPECT_EQ(width, 100u);
  EXPECT_EQ(height, 40u);
  size.ws_col = 132;
  size.ws_row = 50;
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  ASSERT_EQ(console->Get_Size(width, height), Fault::NONE);
  EXPECT_EQ(width, 132u);
  EXPECT_EQ(height, 50u);
  size = {};
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  ASSERT_EQ(console->Get_Size(width, height), Fault::NONE);
  EXPECT_EQ(width, 80u);  // unknown: the width the editor would take anyway
  EXPECT_EQ(height, 24u);

  const char* text = "hello\n";
  ASSERT_EQ(console->Write(reinterpret_cast<const std::byte*>(text), 6), Fault::NONE);
  EXPECT_EQ(Drain(), "hello\r\n");
  ASSERT_EQ(console->Move_Cursor(4, 2), Fault::NONE);
  ASSERT_EQ(console->Clear_To_End_Of_Line(), Fault::NONE);
  ASSERT_EQ(console->Scroll(-2), Fault::NONE);
  ASSERT_EQ(console->Set_Attributes(false, false), Fault::NONE);
  ASSERT_EQ(console->Set_Attributes(true, true), Fault::NONE);
  EXPECT_EQ(Drain(), "\x1b[3;5H\x1b[K\x1b[2T\x1b[0m\x1b[0m\x1b[1m\x1b[7m");
}

TEST_F(Pty_Test, EchoAndLineEditingSwitchAsAsked) {
  std::unique_ptr<Tty_Console> console;
  ASSERT_EQ(Tty_Console::Open(slave_, false, console), Fault::NONE);
  struct termios mode {};
  ASSERT_EQ(console->Disable_Line_Editing(), Fault::NONE);
  ASSERT_EQ(tcgetattr(slave_, &mode), 0);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
  ASSERT_EQ(console->Enable_Echo(), Fault::NONE);  // keys are never echoed while raw
  ASSERT_EQ(tcgetattr(slave_, &mode), 0);
  EXPECT_EQ(mode.c_lflag & ECHO, 0u);
  ASSERT_EQ(console->Enable_Line_Editing(), Fault::NONE);
  ASSERT_EQ(tcgetattr(slave_, &mode), 0);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), static_cast<tcflag_t>(ICANON | ECHO | ISIG));
  ASSERT_EQ(console->Disable_Echo(), Fault::NONE);
  ASSERT_EQ(tcgetattr(slave_, &mode), 0);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON));
  // A line typed in canonical mode is read whole, and not echoed.
  Type("two words\n");
  std::byte buffer[64];
  std::size_t count = 0;
  ASSERT_EQ(console->Read(buffer, sizeof buffer, count), Fault::NONE);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), count), "two words\n");
  EXPECT_EQ(Drain(200), "");
  console.reset();
  EXPECT_TRUE(Same_Mode_As_Original());
}

// The ways a process can end while its terminal is raw.
enum class Ending { NORMAL_EXIT, FAILURE_EXIT, SIGTERM_KILL, SIGINT_KILL, SIGHUP_KILL, ABORT };

class Restore_Test : public Pty_Test, public ::testing::WithParamInterface<Ending> {};

TEST_P(Restore_Test, ModeIsBackAfterTheProcessEnds) {
  Ending ending = GetParam();
  int report = -1;
  pid_t child = Spawn(
      [ending](int report_fd) {
        auto console = Raw_Console();
        Say(report_fd, "raw");
        Key key;
        console->Read_Key(key);  // waits for the parent's word
        switch (ending) {
          case Ending::NORMAL_EXIT: std::exit(0);
          case Ending::FAILURE_EXIT: std::exit(1);
          case Ending::ABORT: std::abort();
          default: pause(); _exit(95);  // killed meanwhile
        }
      },
      report);
  ASSERT_GT(child, 0);
  ASSERT_EQ(Report_Line(report), "raw");
  ASSERT_FALSE(Same_Mode_As_Original());  // the child did change the mode
  int expected_signal = 0;
  switch (ending) {
    case Ending::SIGTERM_KILL: expected_signal = SIGTERM; break;
    case Ending::SIGINT_KILL: expected_signal = SIGINT; break;
    case Ending::SIGHUP_KILL: expected_signal = SIGHUP; break;
    case Ending::ABORT: expected_signal = SIGABRT; break;
    default: break;
  }
  if (ending == Ending::SIGTERM_KILL || ending == Ending::SIGINT_KILL || ending == Ending::SIGHUP_KILL) {
    usleep(100 * 1000);  // let the child block in its read
    ASSERT_EQ(kill(child, expected_signal), 0);
  } else {
    Type("x");
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(report);
  if (expected_signal != 0) {
    // The signal still ends the process as it would have without the console.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), expected_signal);
  } else {
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), ending == Ending::FAILURE_EXIT ? 1 : 0);
  }
  EXPECT_TRUE(Same_Mode_As_Original());
}

INSTANTIATE_TEST_SUITE_P(Endings, Restore_Test,
                         ::testing::Values(Ending::NORMAL_EXIT, Ending::FAILURE_EXIT, Ending::SIGTERM_KILL,
                                           Ending::SIGINT_KILL, Ending::SIGHUP_KILL, Ending::ABORT));

// The other signals whose default is to end the process, and the faults
// (by a real invalid access for SIGSEGV): each puts the mode back and still
// ends the process as it would have.
struct Ending_Signal {
  int Number;
  bool Real_Fault;
};

class Signal_Restore_Test : public Pty_Test, public ::testing::WithParamInterface<Ending_Signal> {};

TEST_P(Signal_Restore_Test, ModeIsBackAndTheSignalEndsTheProcess) {
  const Ending_Signal ending = GetParam();
  int report = -1;
  pid_t child = Spawn(
      [ending](int report_fd) {
        const struct rlimit no_core {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);  // the signals that dump a core leave none behind
        // The sanitizers catch the faults themselves: the default action is
        // what a process without them has.
        signal(ending.Number, SIG_DFL);
        auto console = Raw_Console();
        Say(report_fd, "raw");
        Key key;
        console->Read_Key(key);  // waits for the parent's word
        if (ending.Real_Fault) {
          void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
          if (page == MAP_FAILED) _exit(96);
          *static_cast<volatile char*>(page) = 1;
        }
        pause();
        _exit(95);  // killed meanwhile
      },
      report);
  ASSERT_GT(child, 0);
  ASSERT_EQ(Report_Line(report), "raw");
  ASSERT_FALSE(Same_Mode_As_Original());
  if (ending.Real_Fault) {
    Type("x");
  } else {
    usleep(100 * 1000);  // let the child block in its read
    ASSERT_EQ(kill(child, ending.Number), 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(report);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), ending.Number);
  EXPECT_TRUE(Same_Mode_As_Original());
}

INSTANTIATE_TEST_SUITE_P(Signals, Signal_Restore_Test,
                         ::testing::Values(Ending_Signal{SIGUSR1, false}, Ending_Signal{SIGUSR2, false},
                                           Ending_Signal{SIGALRM, false}, Ending_Signal{SIGVTALRM, false},
                                           Ending_Signal{SIGPROF, false}, Ending_Signal{SIGXCPU, false},
                                           Ending_Signal{SIGXFSZ, false}, Ending_Signal{SIGQUIT, false},
                                           Ending_Signal{SIGPIPE, false}, Ending_Signal{SIGBUS, false},
                                           Ending_Signal{SIGFPE, false}, Ending_Signal{SIGILL, false},
                                           Ending_Signal{SIGRTMIN + 1, false}, Ending_Signal{SIGSEGV, true}),
                         [](const ::testing::TestParamInfo<Ending_Signal>& info) {
                           const int n = info.param.Number;
                           return std::string(n >= SIGRTMIN ? "realtime_" : "") + (info.param.Real_Fault ? "fault_" : "") +
                                  std::to_string(n);
                         });

// The line-mode console over a pipe standing for standard input.
TEST(Line_Console_Test, KeysAreTheInputsCharactersAndTheEndIsEnterThenCtrlD) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string input = "ab\r\nc\n\xc3\xa9z";
  ASSERT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fds[1]);
  Linux_Streams::Input_Buffer buffer(fds[0]);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  Line_Console console(buffer, out[1]);
  std::vector<std::uint32_t> codes;
  for (int i = 0; i < 10; ++i) {
    Key key;
    ASSERT_EQ(console.Read_Key(key), Fault::NONE);
    EXPECT_EQ(key.flags, 0u);
    codes.push_back(key.code);
  }
  EXPECT_EQ(codes, (std::vector<std::uint32_t>{'a', 'b', 13, 'c', 13, 0xE9, 'z', 13, 4, 4}));
  std::uint32_t width = 0, height = 0;
  ASSERT_EQ(console.Get_Size(width, height), Fault::NONE);
  EXPECT_EQ(width, 80u);
  ASSERT_EQ(console.Move_Cursor(1, 1), Fault::NONE);  // nothing reaches the pipe
  ASSERT_EQ(console.Write(reinterpret_cast<const std::byte*>("ok\n"), 3), Fault::NONE);
  char written[8] = {};
  ASSERT_EQ(read(out[0], written, sizeof written), 3);
  EXPECT_STREQ(written, "ok\n");
  close(out[0]);
  close(out[1]);
  close(fds[0]);
}

// A Ctrl-D typed last on a line with text ends nothing: the end of input still
// brings the Enter that runs that line, and an editor that keeps reading after a
// few Ctrl-Ds is told the console is closed instead of spinning for ever.
TEST(Line_Console_Test, EndAfterCtrlDOnTextIsEnterThenAFewCtrlDsThenClosed) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "x\x04", 2), 2);
  close(fds[1]);
  Linux_Streams::Input_Buffer buffer(fds[0]);
  Line_Console console(buffer, -1);
  std::vector<std::uint32_t> codes;
  Key key;
  Fault fault = Fault::NONE;
  for (int i = 0; i < 20 && (fault = console.Read_Key(key)) == Fault::NONE; ++i) codes.push_back(key.code);
  EXPECT_EQ(fault, Fault::CLOSED);
  EXPECT_EQ(codes, (std::vector<std::uint32_t>{'x', 4, 13, 4, 4, 4}));
  EXPECT_EQ(console.Read_Key(key), Fault::CLOSED);
  close(fds[0]);
}

// What is in the output pipe now, without waiting.
std::string Pending_In(int fd) {
  std::string text;
  struct pollfd p {fd, POLLIN, 0};
  while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0) {
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// While an editor reads keys (line editing off), the echo of the keys already
// in the input is held back and goes out, unchanged, before a key that has to
// be waited for; with line editing on, or before a standard stream writes,
// nothing waits.
TEST(Line_Console_Test, EchoIsHeldWhileKeysAreAtHandAndWrittenBeforeAWait) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(write(in[1], "ab\n", 3), 3);
  Linux_Streams::Input_Buffer buffer(in[0]);
  Line_Console console(buffer, out[1]);
  auto put = [&](const char* text) {
    EXPECT_EQ(console.Write(reinterpret_cast<const std::byte*>(text), std::strlen(text)), Fault::NONE);
  };
  ASSERT_EQ(console.Write(reinterpret_cast<const std::byte*>("> "), 2), Fault::NONE);
  EXPECT_EQ(Pending_In(out[0]), "> ");  // line editing on: straight out
  ASSERT_EQ(console.Disable_Line_Editing(), Fault::NONE);
  Key key;
  for (const char* echo : {"a", "b\b\bab", "\n"}) {
    ASSERT_EQ(console.Read_Key(key), Fault::NONE);
    put(echo);
  }
  EXPECT_EQ(Pending_In(out[0]), "");  // the rest of the input was at hand
  close(in[1]);  // the next key is waited for: the end of the input, here
  ASSERT_EQ(console.Read_Key(key), Fault::NONE);
  EXPECT_EQ(key.code, 4u);
  EXPECT_EQ(Pending_In(out[0]), "ab\b\bab\n");

  put("held");
  EXPECT_EQ(Pending_In(out[0]), "");
  Flush_Held_Output();
  EXPECT_EQ(Pending_In(out[0]), "held");
  put("more");
  ASSERT_EQ(console.Enable_Line_Editing(), Fault::NONE);
  EXPECT_EQ(Pending_In(out[0]), "more");
  put("now");
  EXPECT_EQ(Pending_In(out[0]), "now");
  close(in[0]);
  close(out[0]);
  close(out[1]);
}

TEST(Line_Console_Test, StandardInputAndConsoleShareOneBuffer) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "k rest\n", 7), 7);
  close(fds[1]);
  Linux_Streams::Input_Buffer buffer(fds[0]);
  Line_Console console(buffer, -1);
  Key key;
  ASSERT_EQ(console.Read_Key(key), Fault::NONE);
  EXPECT_EQ(key.code, 'k');
  std::byte data[16];
  std::size_t count = 0;
  ASSERT_EQ(buffer.Read(data, sizeof data, count), Fault::NONE);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), count), " rest\n");
  ASSERT_EQ(buffer.Read(data, sizeof data, count), Fault::NONE);
  EXPECT_EQ(count, 0u);
  close(fds[0]);
}

// A read of standard input answers one line at most, so that the lines after
// it are left for the console: a program's getLine takes "abc" and the next
// line is still the console's.
TEST(Line_Console_Test, StandardInputReadsOneLineAndLeavesTheRestToTheConsole) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "getLine\nabc\n1+1\n", 16), 16);
  close(fds[1]);
  Linux_Streams::Input_Buffer buffer(fds[0]);
  Line_Console console(buffer, -1);
  Key key;
  std::string typed;
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(console.Read_Key(key), Fault::NONE);
    typed += static_cast<char>(key.code);
  }
  EXPECT_EQ(typed, "getLine\r");
  std::byte data[1024];
  std::size_t count = 0;
  ASSERT_EQ(buffer.Read(data, sizeof data, count), Fault::NONE);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), count), "abc\n");
  typed.clear();
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(console.Read_Key(key), Fault::NONE);
    typed += static_cast<char>(key.code);
  }
  EXPECT_EQ(typed, "1+1\r");
  // A short read gives the front of a line; the rest comes next.
  int more[2];
  ASSERT_EQ(pipe(more), 0);
  ASSERT_EQ(write(more[1], "abcdef\nx", 8), 8);
  close(more[1]);
  Linux_Streams::Input_Buffer second(more[0]);
  ASSERT_EQ(second.Read(data, 3, count), Fault::NONE);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), count), "abc");
  ASSERT_EQ(second.Read(data, sizeof data, count), Fault::NONE);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), count), "def\n");
  ASSERT_EQ(second.Read(data, sizeof data, count), Fault::NONE);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), count), "x");
  close(more[0]);
  close(fds[0]);
}

}  // namespace
