// The console over Linux: a terminal driven through termios with keys decoded
// from escape sequences, or a line-mode console over standard input and output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "kelm/host/linux_fault.hpp"
#include "kelm/host/linux_streams.hpp"

namespace Kelm::Host::Linux_Terminal {

// A key as the terminal interface answers it: a code point (control keys as
// their codes) or one of the codes at 0x110000 and above, and flag bits.
struct Key {
  std::uint32_t code = 0;
  std::uint32_t flags = 0;
};

inline constexpr std::uint32_t KEY_UP = 0x110000;  // previous history
inline constexpr std::uint32_t KEY_DOWN = 0x110001;  // next history
inline constexpr std::uint32_t KEY_LEFT = 0x110002;
inline constexpr std::uint32_t KEY_RIGHT = 0x110003;
inline constexpr std::uint32_t KEY_HOME = 0x110004;
inline constexpr std::uint32_t KEY_END = 0x110005;
inline constexpr std::uint32_t KEY_INSERT = 0x110006;
inline constexpr std::uint32_t KEY_PAGE_UP = 0x110007;
inline constexpr std::uint32_t KEY_PAGE_DOWN = 0x110008;
inline constexpr std::uint32_t KEY_DELETE = 0x110009;  // delete forward
inline constexpr std::uint32_t KEY_F1 = 0x11000A;  // F1 to F12 follow in order
// A sequence this host does not know; the editor ignores codes above 0x1100FF.
inline constexpr std::uint32_t KEY_UNKNOWN = 0x110100;
inline constexpr std::uint32_t FLAG_NOT_TEXT = 2;
inline constexpr std::uint32_t FLAG_IGNORED = 4;  // Alt-x and unknown sequences
inline constexpr std::uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Where the decoder takes its bytes from.
class Byte_Source {
 public:
  virtual ~Byte_Source() = default;
  // The next byte, waiting as long as it takes; -1 at the end of the input.
  virtual int Next() = 0;
  // The next byte if one comes soon (the rest of an escape sequence); -1 if not.
  virtual int Next_Soon() = 0;
};

// Decodes keys: UTF-8 characters, control codes, and the escape sequences of
// common terminals (CSI "ESC [" and SS3 "ESC O" forms). A lone Escape is 27.
class Key_Decoder {
 public:
  // False at the end of the input.
  bool Decode(Byte_Source& source, Key& key);

 private:
  int Take(Byte_Source& source, bool soon);
  Key Escape(Byte_Source& source);
  Key Character(Byte_Source& source, int first);
  int pending_ = -1;  // a byte read ahead that starts the next key
};

// What a console does; the service binding answers the terminal interface with it.
class Console {
 public:
  virtual ~Console() = default;
  virtual Fault Read(std::byte* data, std::size_t length, std::size_t& count) = 0;
  virtual Fault Write(const std::byte* data, std::size_t length) = 0;
  virtual Fault Get_Size(std::uint32_t& width, std::uint32_t& height) = 0;
  // Column A, row B, both from 0 at the top left.
  virtual Fault Move_Cursor(std::uint32_t column, std::uint32_t row) = 0;
  virtual Fault Clear() = 0;
  virtual Fault Clear_To_End_Of_Line() = 0;
  // A positive count scrolls the text up by that many lines, a negative one down.
  virtual Fault Scroll(std::int32_t count) = 0;
  // Bold and reverse video; both False is the plain rendition.
  virtual Fault Set_Attributes(bool bold, bool reverse) = 0;
  virtual Fault Read_Key(Key& key) = 0;
  virtual Fault Disable_Line_Editing() = 0;
  virtual Fault Enable_Line_Editing() = 0;
  virtual Fault Enable_Echo() = 0;
  virtual Fault Disable_Echo() = 0;
};

// A console over a terminal device. Switching line editing off gives raw keys
// (no canonical input, no echo, no signals from keys); the terminal's original
// mode is put back when the console goes, at process exit and on the signals
// that end the process.
class Tty_Console final : public Console {
 public:
  // Takes over the terminal FD (closed at the end when OWNS_FD). Fails with
  // REQUEST_ERROR when FD is not a terminal.
  static Fault Open(int fd, bool owns_fd, std::unique_ptr<Tty_Console>& result);
  ~Tty_Console() override;

  Fault Read(std::byte* data, std::size_t length, std::size_t& count) override;
  Fault Write(const std::byte* data, std::size_t length) override;
  Fault Get_Size(std::uint32_t& width, std::uint32_t& height) override;
  Fault Move_Cursor(std::uint32_t column, std::uint32_t row) override;
  Fault Clear() override;
  Fault Clear_To_End_Of_Line() override;
  Fault Scroll(std::int32_t count) override;
  Fault Set_Attributes(bool bold, bool reverse) override;
  Fault Read_Key(Key& key) override;
  Fault Disable_Line_Editing() override;
  Fault Enable_Line_Editing() override;
  Fault Enable_Echo() override;
  Fault Disable_Echo() override;

 private:
  Tty_Console(int fd, bool owns_fd, int restore_slot);
  Fault Apply();
  Fault Write_Text(const char* text);

  class Source;
  int fd_;
  bool owns_fd_;
  int restore_slot_;
  bool line_editing_;
  bool echo_;
  bool shares_input_ = false;  // standard input is this terminal too
  Key_Decoder decoder_;
  std::uint32_t last_code_ = 13;
  bool ended_ = false;
  int ended_keys_ = 0;  // keys given since the input ended
};

// A console over standard input and output when there is no terminal, so that
// a program can be driven through a pipe: keys are the input's characters (a
// line end is 13), the screen operations do nothing, and the end of the input
// is an Enter (ending an unfinished last line) and then Ctrl-D.
//
// While line editing is off (an editor reads keys one by one and echoes each)
// what is written is held back and goes out in one write when the next key
// would wait for input, when line editing comes back on, when much is held,
// before the standard streams write (Flush_Held_Output) and at exit: the same
// bytes, without a system call per key.
class Line_Console final : public Console {
 public:
  Line_Console(Linux_Streams::Input_Buffer& input, int output_fd) : input_(input), output_fd_(output_fd) {}
  ~Line_Console() override;
  Line_Console(const Line_Console&) = delete;
  Line_Console& operator=(const Line_Console&) = delete;

  Fault Read(std::byte* data, std::size_t length, std::size_t& count) override;
  Fault Write(const std::byte* data, std::size_t length) override;
  Fault Get_Size(std::uint32_t& width, std::uint32_t& height) override;
  Fault Move_Cursor(std::uint32_t, std::uint32_t) override { return Fault::NONE; }
  Fault Clear() override { return Fault::NONE; }
  Fault Clear_To_End_Of_Line() override { return Fault::NONE; }
  Fault Scroll(std::int32_t) override { return Fault::NONE; }
  Fault Set_Attributes(bool, bool) override { return Fault::NONE; }
  Fault Read_Key(Key& key) override;
  Fault Disable_Line_Editing() override;
  Fault Enable_Line_Editing() override;
  Fault Enable_Echo() override { return Fault::NONE; }
  Fault Disable_Echo() override { return Fault::NONE; }

  // Writes what is held back; the fault of that write.
  Fault Flush_Held();

 private:
  class Source;
  Linux_Streams::Input_Buffer& input_;
  int output_fd_;
  bool holding_ = false;  // line editing is off
  std::string held_;
  Fault held_fault_ = Fault::NONE;  // of a flush that no caller could be told of yet
  Key_Decoder decoder_;
  bool after_carriage_return_ = false;
  std::uint32_t last_code_ = 13;
  bool ended_ = false;
  int ended_keys_ = 0;  // keys given since the input ended
};

// The process's console: the controlling terminal when standard input is a
// terminal, else a line-mode console over standard input and output.
std::unique_ptr<Console> Open_Console();

// Writes what a line-mode console holds back; for the writers of the standard
// streams, so that their bytes keep their place after the console's.
void Flush_Held_Output() noexcept;

// Puts every terminal this process changed back in its original mode.
// Async-signal-safe; also run at exit and on every signal whose default action
// ends the process (SIGINT, SIGTERM, SIGUSR1, SIGALRM, SIGSEGV, ... and the
// real-time ones) while its action is the default one; the signal then ends
// the process as it would have. A launcher that ends the process by _exit or
// installs its own handlers calls it itself.
void Restore_Modes() noexcept;

}  // namespace Kelm::Host::Linux_Terminal
