// The session's program IO: one side gathered until a line end or until the
// other side is written, then handed to the output object.
#include "brontel/session/session_io.hpp"

#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/text_output.hpp"
#include "kelm/runtime/utf_8.hpp"

namespace Brontel::Repl {

void Text_Output::Put_Output(std::string_view text, bool is_error) {
  if (is_error) {
    Kelm::Text_Output::Put_Error(text);
  } else {
    Kelm::Text_Output::Put(text);
    // Standard output may be buffered, so without the flush this text could show up later than
    // error text written after it.
    Kelm::Crtl::fflush(Kelm::Crtl::Stdout());
  }
}

void Session_IO::Put(std::uint32_t handle, std::uint32_t code) {
  if (Output != nullptr && (handle == 1 || handle == 2)) {
    Check_Open(handle);
    // The code point may encode to several bytes, such as 233 to two. None of those bytes equals a
    // line end, so the flush in Write_Output cannot split a character.
    const Kelm::UTF_8::Encoding bytes = Kelm::UTF_8::Encode(code);
    Write_Output(*this, std::string_view(reinterpret_cast<const char*>(bytes.Bytes.data()),
                                         static_cast<std::size_t>(bytes.Length)),
                 handle == 2);
    return;
  }
  IO::Local_IO_Type::Put(handle, code);
}

std::int32_t Session_IO::Get(std::uint32_t handle) {
  // Output is tested first because Flush_Output throws when text is pending and no object is set.
  if (handle == 0 && Output != nullptr) Flush_Output(*this);
  return IO::Local_IO_Type::Get(handle);
}

std::int32_t Session_IO::Peek(std::uint32_t handle) {
  if (handle == 0 && Output != nullptr) Flush_Output(*this);
  return IO::Local_IO_Type::Peek(handle);
}

void Session_IO::Release_Files() {
  for (std::unique_ptr<IO::Text_File>& file : Files) {
    if (!file || file->Stream == Kelm::Crtl::No_Stream) continue;
    // Taking ownership before closing means the file object is destroyed even when fclose throws,
    // and the loop goes on to the next file.
    const std::unique_ptr<IO::Text_File> closing = std::move(file);
    try {
      // Without Commit_On_Close the stream layer releases what was written.
      Kelm::Crtl::fclose(closing->Stream);
    } catch (const std::exception&) {
    }
  }
  Files.clear();
}

void Write_Output(Session_IO& io, std::string_view text, bool is_error) {
  if (is_error != io.Error) {
    // What is pending belongs to the old side, so it must go out before Error changes, since
    // Flush_Output passes Error along.
    Flush_Output(io);
    io.Error = is_error;
  }
  for (char c : text) {
    io.Pending += c;
    if (c == '\n') Flush_Output(io);
  }
}

void Flush_Output(Session_IO& io) {
  if (io.Pending.empty()) return;
  if (io.Output == nullptr) throw Kelm::Constraint_Error("null access: no output object for the session's text");
  // Pending is emptied before the call, so text whose Put_Output throws is not handed over a
  // second time.
  const std::string piece = std::move(io.Pending);
  io.Pending.clear();
  io.Output->Put_Output(piece, io.Error);
}

}  // namespace Brontel::Repl
