// The console over Linux: termios modes with restore on every way out, key
// decoding, and the line-mode console for pipes.
#include "kelm/host/linux_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Kelm::Host::Linux_Terminal {

namespace {

// How long the rest of an escape sequence may take to arrive before the
// Escape counts as a key of its own.
constexpr int SEQUENCE_WAIT_MS = 100;

// ---------------------------------------------------------------- restoring

// The original modes of the terminals this process changed. The signal
// handler reads this table, so an entry is filled before its descriptor is
// published, and nothing here allocates.
constexpr int RESTORE_SLOTS = 8;
struct Restore_Entry {
  std::atomic<int> fd{-1};
  struct termios original {};
};
Restore_Entry restore_table[RESTORE_SLOTS];

// Every signal whose default action ends the process (SIGKILL aside, which
// no handler sees), the faults among them too: a handler still runs for a
// fault that leaves the stack usable. The real-time signals follow.
constexpr int RESTORED_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,
                                    SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM,
                                    SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};

extern "C" void Restore_And_Raise(int signal_number) {
  int saved = errno;
  Restore_Modes();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  errno = saved;
  // Delivered with the default action once the handler returns; a fault
  // raised by an instruction also comes again when the instruction does.
  raise(signal_number);
}

extern "C" void Restore_At_Exit() { Restore_Modes(); }

// At each terminal taken over: a signal whose action went back to the
// default since the last one gets the restorer again.
void Install_Restorers() {
  static bool at_exit = false;
  if (!at_exit) std::atexit(Restore_At_Exit);
  at_exit = true;
  auto install = [](int signal_number) {
    struct sigaction old {};
    if (sigaction(signal_number, nullptr, &old) != 0) return;
    // A signal that is ignored or already handled is someone else's choice.
    if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = Restore_And_Raise;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal_number, &action, nullptr);
  };
  for (int signal_number : RESTORED_SIGNALS) install(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) install(signal_number);
}

int Register_Terminal(int fd, const struct termios& original) {
  Install_Restorers();
  for (int slot = 0; slot < RESTORE_SLOTS; ++slot) {
    if (restore_table[slot].fd.load() >= 0) continue;
    restore_table[slot].original = original;
    int expected = -1;
    if (restore_table[slot].fd.compare_exchange_strong(expected, fd)) return slot;
  }
  return -1;
}

void Unregister_Terminal(int slot) {
  if (slot < 0) return;
  int fd = restore_table[slot].fd.load();
  if (fd >= 0) tcsetattr(fd, TCSANOW, &restore_table[slot].original);
  restore_table[slot].fd.store(-1);
}

// What a console answers once its input has ended: an Enter that ends the line
// being typed (a Ctrl-D typed last may have stood on a line with text, where it
// ends nothing), then Ctrl-D, which ends an empty line. An editor that still
// reads after a few of those is told that the console is closed, rather than
// kept reading keys that no one types.
constexpr int Most_Ended_Keys = 4;

Fault Ended_Key(std::uint32_t& last_code, int& given, Key& key) {
  if (given == Most_Ended_Keys) return Fault::CLOSED;
  key = Key{given == 0 && last_code != 13 ? 13u : 4u, 0};
  ++given;
  last_code = key.code;
  return Fault::NONE;
}

Fault Write_Text(int fd, const std::string& text) {
  return Linux_Streams::Write_All(fd, reinterpret_cast<const std::byte*>(text.data()), text.size());
}

}  // namespace

void Restore_Modes() noexcept {
  for (auto& entry : restore_table) {
    int fd = entry.fd.load();
    if (fd >= 0) tcsetattr(fd, TCSANOW, &entry.original);
  }
}

// ---------------------------------------------------------------- decoding

int Key_Decoder::Take(Byte_Source& source, bool soon) {
  if (pending_ >= 0) {
    int byte = pending_;
    pending_ = -1;
    return byte;
  }
  return soon ? source.Next_Soon() : source.Next();
}

bool Key_Decoder::Decode(Byte_Source& source, Key& key) {
  int byte = Take(source, false);
  if (byte < 0) return false;
  key = byte == 0x1B ? Escape(source) : Character(source, byte);
  return true;
}

Key Key_Decoder::Character(Byte_Source& source, int first) {
  if (first < 0x80) return {static_cast<std::uint32_t>(first), 0};
  int continuations;
  std::uint32_t code;
  std::uint32_t least;
  if (first >= 0xC2 && first <= 0xDF) {
    continuations = 1, code = first & 0x1F, least = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    continuations = 2, code = first & 0x0F, least = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    continuations = 3, code = first & 0x07, least = 0x10000;
  } else {
    return {REPLACEMENT_CHARACTER, 0};
  }
  for (int i = 0; i < continuations; ++i) {
    int byte = Take(source, true);
    if (byte < 0) return {REPLACEMENT_CHARACTER, 0};
    if ((byte & 0xC0) != 0x80) {
      pending_ = byte;  // the start of the next key
      return {REPLACEMENT_CHARACTER, 0};
    }
    code = (code << 6) | static_cast<std::uint32_t>(byte & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {REPLACEMENT_CHARACTER, 0};
  return {code, 0};
}

namespace {

constexpr Key UNKNOWN{KEY_UNKNOWN, FLAG_IGNORED};

// The key of a final letter common to the CSI and SS3 forms.
Key Letter_Key(int letter) {
  switch (letter) {
    case 'A': return {KEY_UP, 0};
    case 'B': return {KEY_DOWN, 0};
    case 'C': return {KEY_RIGHT, 0};
    case 'D': return {KEY_LEFT, 0};
    case 'H': return {KEY_HOME, 0};
    case 'F': return {KEY_END, 0};
    case 'P': case 'Q': case 'R': case 'S':
      return {KEY_F1 + static_cast<std::uint32_t>(letter - 'P'), 0};
    default: return UNKNOWN;
  }
}

// The key of "ESC [ number ~".
Key Tilde_Key(unsigned number) {
  switch (number) {
    case 1: case 7: return {KEY_HOME, 0};
    case 2: return {KEY_INSERT, 0};
    case 3: return {KEY_DELETE, 0};
    case 4: case 8: return {KEY_END, 0};
    case 5: return {KEY_PAGE_UP, 0};
    case 6: return {KEY_PAGE_DOWN, 0};
    default: break;
  }
  if (number >= 11 && number <= 15) return {KEY_F1 + (number - 11), 0};
  if (number >= 17 && number <= 21) return {KEY_F1 + 5 + (number - 17), 0};
  if (number == 23 || number == 24) return {KEY_F1 + 10 + (number - 23), 0};
  return UNKNOWN;
}

}  // namespace

Key Key_Decoder::Escape(Byte_Source& source) {
  int next = Take(source, true);
  if (next < 0) return {27, 0};
  if (next == 0x1B) {
    pending_ = next;  // Escape twice: two Escape keys
    return {27, 0};
  }
  if (next == 'O') {
    int letter = Take(source, true);
    return letter < 0 ? UNKNOWN : Letter_Key(letter);
  }
  if (next != '[') {
    Key key = Character(source, next);  // Alt with a key
    key.flags |= FLAG_IGNORED;
    return key;
  }
  unsigned number = 0;
  bool in_first = true;
  int parameters = 0;
  for (;;) {
    int byte = Take(source, true);
    if (byte < 0) return UNKNOWN;
    if (byte >= 0x30 && byte <= 0x3F) {  // parameter bytes: "1;5" in ESC [ 1 ; 5 C
      if (++parameters > 16) return UNKNOWN;
      if (byte == ';') in_first = false;
      else if (in_first && byte >= '0' && byte <= '9') number = number * 10 + static_cast<unsigned>(byte - '0');
      continue;
    }
    if (byte >= 0x20 && byte <= 0x2F) continue;  // intermediate bytes
    if (byte == '~') return Tilde_Key(number);
    if (byte == '[' && parameters == 0) {  // the Linux console's F1 to F5: ESC [ [ A to E
      int letter = Take(source, true);
      if (letter >= 'A' && letter <= 'E') return {KEY_F1 + static_cast<std::uint32_t>(letter - 'A'), 0};
      return UNKNOWN;
    }
    return Letter_Key(byte);
  }
}

// ---------------------------------------------------------------- terminal

// Bytes that standard input has already taken from this terminal come first:
// keys pasted after a line that reads its input reach standard input's
// buffer with that input, and the lines after it are still the editor's.
class Tty_Console::Source final : public Byte_Source {
 public:
  Source(int fd, bool shares_input) : fd_(fd), shares_input_(shares_input) {}
  int Next() override {
    if (shares_input_ && Linux_Streams::Standard_Input().Buffered() > 0)
      return Linux_Streams::Standard_Input().Next_Byte();
    unsigned char byte;
    for (;;) {
      ssize_t n = read(fd_, &byte, 1);
      if (n == 1) return byte;
      if (n < 0 && errno == EINTR) continue;
      return -1;  // the end, a hang-up or a failure
    }
  }
  int Next_Soon() override {
    if (shares_input_ && Linux_Streams::Standard_Input().Buffered() > 0) return Next();
    struct pollfd poll_fd {fd_, POLLIN, 0};
    for (;;) {
      int ready = poll(&poll_fd, 1, SEQUENCE_WAIT_MS);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return -1;
      return Next();
    }
  }

 private:
  int fd_;
  bool shares_input_;
};

Fault Tty_Console::Open(int fd, bool owns_fd, std::unique_ptr<Tty_Console>& result) {
  struct termios original {};
  if (tcgetattr(fd, &original) != 0) return Fault::REQUEST_ERROR;
  int slot = Register_Terminal(fd, original);
  if (slot < 0) return Fault::UNKNOWN_ERROR;
  result.reset(new Tty_Console(fd, owns_fd, slot));
  result->line_editing_ = (original.c_lflag & ICANON) != 0;
  result->echo_ = (original.c_lflag & ECHO) != 0;
  struct stat console {}, input {};
  // /dev/tty is a device of its own name: standard input is the same
  // terminal when it is the session's controlling one.
  result->shares_input_ = isatty(0) == 1 && ((fstat(fd, &console) == 0 && fstat(0, &input) == 0 &&
                                              console.st_rdev == input.st_rdev) ||
                                             tcgetsid(0) == getsid(0));
  return Fault::NONE;
}

Tty_Console::Tty_Console(int fd, bool owns_fd, int restore_slot)
    : fd_(fd), owns_fd_(owns_fd), restore_slot_(restore_slot), line_editing_(true), echo_(true) {}

Tty_Console::~Tty_Console() {
  Unregister_Terminal(restore_slot_);
  if (owns_fd_) close(fd_);
}

Fault Tty_Console::Apply() {
  struct termios mode = restore_table[restore_slot_].original;
  if (line_editing_) {
    mode.c_lflag |= ICANON | ISIG;
    if (echo_) mode.c_lflag |= ECHO;
    else mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  } else {
    // Raw keys: every key at once, none echoed (the editor draws the line
    // itself), Ctrl-C and Ctrl-Z as keys; output stays cooked so that a line
    // feed still starts a new line. Enter still comes as a line feed (read as
    // 13), so that keys typed ahead of a line that reads standard input end
    // its lines when canonical input takes them.
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    mode.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR | IXON);
    mode.c_iflag |= ICRNL;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
  }
  if (tcsetattr(fd_, TCSANOW, &mode) != 0) return Fault_Of_Errno(errno);
  return Fault::NONE;
}

Fault Tty_Console::Read(std::byte* data, std::size_t length, std::size_t& count) {
  count = 0;
  for (;;) {
    ssize_t n = read(fd_, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EIO) return Fault::NONE;  // hung up: the end
      return Fault_Of_Errno(errno);
    }
    count = static_cast<std::size_t>(n);
    return Fault::NONE;
  }
}

Fault Tty_Console::Write(const std::byte* data, std::size_t length) {
  return Linux_Streams::Write_All(fd_, data, length);
}

Fault Tty_Console::Write_Text(const char* text) { return Linux_Terminal::Write_Text(fd_, text); }

Fault Tty_Console::Get_Size(std::uint32_t& width, std::uint32_t& height) {
  struct winsize size {};
  if (ioctl(fd_, TIOCGWINSZ, &size) != 0) size = {};
  // The editor takes the width as the length of a screen line: never 0.
  width = size.ws_col != 0 ? size.ws_col : 80;
  height = size.ws_row != 0 ? size.ws_row : 24;
  return Fault::NONE;
}

Fault Tty_Console::Move_Cursor(std::uint32_t column, std::uint32_t row) {
  char text[48];
  std::snprintf(text, sizeof text, "\x1b[%llu;%lluH", static_cast<unsigned long long>(row) + 1,
                static_cast<unsigned long long>(column) + 1);
  return Write_Text(text);
}

Fault Tty_Console::Clear() { return Write_Text("\x1b[H\x1b[2J"); }

Fault Tty_Console::Clear_To_End_Of_Line() { return Write_Text("\x1b[K"); }

Fault Tty_Console::Scroll(std::int32_t count) {
  if (count == 0) return Fault::NONE;
  char text[32];
  long long lines = count;
  std::snprintf(text, sizeof text, "\x1b[%lld%c", lines > 0 ? lines : -lines, lines > 0 ? 'S' : 'T');
  return Write_Text(text);
}

Fault Tty_Console::Set_Attributes(bool bold, bool reverse) {
  std::string text = "\x1b[0m";
  if (bold) text += "\x1b[1m";
  if (reverse) text += "\x1b[7m";
  return Linux_Terminal::Write_Text(fd_, text);
}

Fault Tty_Console::Read_Key(Key& key) {
  if (!ended_) {
    Source source(fd_, shares_input_);
    if (decoder_.Decode(source, key)) {
      if (key.code == 10) key.code = 13;  // Enter, as the raw mode hands it over
      last_code_ = key.code;
      return Fault::NONE;
    }
    ended_ = true;
  }
  return Ended_Key(last_code_, ended_keys_, key);
}

Fault Tty_Console::Disable_Line_Editing() {
  line_editing_ = false;
  return Apply();
}

Fault Tty_Console::Enable_Line_Editing() {
  line_editing_ = true;
  return Apply();
}

Fault Tty_Console::Enable_Echo() {
  echo_ = true;
  return Apply();
}

Fault Tty_Console::Disable_Echo() {
  echo_ = false;
  return Apply();
}

// ---------------------------------------------------------------- line mode

namespace {

// The line console holding bytes back, if any (a process has one).
Line_Console* holding_console = nullptr;
// Held bytes go out once this many are held.
constexpr std::size_t Most_Held = 64 * 1024;

extern "C" void Flush_Held_At_Exit() { Flush_Held_Output(); }

}  // namespace

void Flush_Held_Output() noexcept {
  if (holding_console != nullptr) holding_console->Flush_Held();
}

// Before a byte that has to be waited for, what is held goes out: the user
// sees the echo of every key typed so far.
class Line_Console::Source final : public Byte_Source {
 public:
  explicit Source(Line_Console& console) : console_(console) {}
  int Next() override { return Take(); }
  // A pipe has no "soon": the rest of a sequence is in the input or never comes.
  int Next_Soon() override { return Take(); }

 private:
  int Take() {
    if (console_.input_.Buffered() == 0 && !console_.held_.empty()) {
      const Fault fault = console_.Flush_Held();
      if (fault != Fault::NONE) console_.held_fault_ = fault;
    }
    return console_.input_.Next_Byte();
  }
  Line_Console& console_;
};

Line_Console::~Line_Console() { Flush_Held(); }

Fault Line_Console::Flush_Held() {
  if (holding_console == this) holding_console = nullptr;
  if (held_.empty()) return Fault::NONE;
  const Fault fault =
      Linux_Streams::Write_All(output_fd_, reinterpret_cast<const std::byte*>(held_.data()), held_.size());
  held_.clear();
  return fault;
}

Fault Line_Console::Read(std::byte* data, std::size_t length, std::size_t& count) {
  const Fault fault = Flush_Held();
  if (fault != Fault::NONE) return fault;
  return input_.Read(data, length, count);
}

Fault Line_Console::Write(const std::byte* data, std::size_t length) {
  if (held_fault_ != Fault::NONE) {
    const Fault fault = held_fault_;
    held_fault_ = Fault::NONE;
    return fault;
  }
  if (!holding_) return Linux_Streams::Write_All(output_fd_, data, length);
  if (holding_console != this) {
    Flush_Held_Output();  // another console's bytes came first
    static bool at_exit = false;
    if (!at_exit) std::atexit(Flush_Held_At_Exit);
    at_exit = true;
    holding_console = this;
  }
  held_.append(reinterpret_cast<const char*>(data), length);
  return held_.size() >= Most_Held ? Flush_Held() : Fault::NONE;
}

Fault Line_Console::Disable_Line_Editing() {
  holding_ = true;
  return Fault::NONE;
}

// What an interpreter writes with line editing on goes straight out, after
// the echo held so far.
Fault Line_Console::Enable_Line_Editing() {
  holding_ = false;
  return Flush_Held();
}

Fault Line_Console::Get_Size(std::uint32_t& width, std::uint32_t& height) {
  width = 80;
  height = 24;
  return Fault::NONE;
}

Fault Line_Console::Read_Key(Key& key) {
  Source source(*this);
  while (!ended_) {
    if (!decoder_.Decode(source, key)) {
      ended_ = true;
      break;
    }
    bool after_carriage_return = after_carriage_return_;
    after_carriage_return_ = key.code == 13;
    if (key.code == 10) {
      if (after_carriage_return) continue;  // CR LF is one line end
      key.code = 13;
    }
    last_code_ = key.code;
    return Fault::NONE;
  }
  return Ended_Key(last_code_, ended_keys_, key);
}

// ---------------------------------------------------------------- choosing

std::unique_ptr<Console> Open_Console() {
  if (isatty(0)) {
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fd = fcntl(0, F_DUPFD_CLOEXEC, 3);
    std::unique_ptr<Tty_Console> tty;
    if (fd >= 0 && Tty_Console::Open(fd, true, tty) == Fault::NONE) return tty;
    if (fd >= 0) close(fd);
  }
  return std::make_unique<Line_Console>(Linux_Streams::Standard_Input(), 1);
}

}  // namespace Kelm::Host::Linux_Terminal
