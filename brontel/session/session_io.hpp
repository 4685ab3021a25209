// The program IO of a read-eval-print session: what a running program writes
// on its output and error handles, and what the session shows itself, is
// gathered one side at a time and handed on line by line to the output
// object of the line being run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brontel/session/io.hpp"

namespace Brontel::Repl {

// Where a session's text goes; Is_Error is True for error text.
class Output_Interface {
 public:
  virtual ~Output_Interface() = default;
  virtual void Put_Output(std::string_view text, bool is_error) = 0;
};

// Writes output on the process's standard output (flushed) and error text on
// its standard error.
class Text_Output final : public Output_Interface {
 public:
  void Put_Output(std::string_view text, bool is_error) override;
};

class Session_IO final : public IO::Local_IO_Type {
 public:
  // Handles 1 and 2, while an output object is set, go through the session
  // as UTF-8; everything else is the local IO's.
  void Put(std::uint32_t handle, std::uint32_t code) override;
  // Standard input, while an output object is set, is read only after what is
  // pending has been handed over, so that a prompt without a line end shows
  // before the program waits for its answer.
  std::int32_t Get(std::uint32_t handle) override;
  // As Get: what is gathered goes out before standard input is looked at.
  std::int32_t Peek(std::uint32_t handle) override;

  // Closes every file the program left open, committing none of them, as the
  // end of a process does; their handles become free.
  void Release_Files();

  Output_Interface* Output = nullptr;
  std::string Pending;
  bool Error = false;
};

void Write_Output(Session_IO& io, std::string_view text, bool is_error);
// Hands Pending to the output object; nothing when it is empty.
void Flush_Output(Session_IO& io);

}  // namespace Brontel::Repl
