// Standard output and error text over the stream layer's streams 2 and 3:
// output goes at each line end, error at the end of every call.
#include "kelm/runtime/text_output.hpp"

#include <string>

#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::Text_Output {

namespace {

// A write the stream layer could not complete ends what the program is doing:
// its output is not what the user asked for.
[[noreturn]] void Failed(Kelm::Crtl::Stream stream) {
  throw Kelm::Use_Error(stream == Kelm::Crtl::Stderr() ? "standard error: a write failed"
                                                       : "standard output: a write failed");
}

void Write(Kelm::Crtl::Stream stream, std::string_view text) {
  if (!text.empty() && Kelm::Crtl::fwrite(text.data(), 1, text.size(), stream) != text.size()) Failed(stream);
}

}  // namespace

void Put(std::string_view text) { Write(Kelm::Crtl::Stdout(), text); }

void Put_Line(std::string_view text) {
  Write(Kelm::Crtl::Stdout(), text);
  if (Kelm::Crtl::fputc('\n', Kelm::Crtl::Stdout()) < 0) Failed(Kelm::Crtl::Stdout());
}

void Put_Error(std::string_view text) { Write(Kelm::Crtl::Stderr(), text); }

void Put_Line_Error(std::string_view text) {
  // One call, so that the line goes to its service in one piece.
  std::string line(text);
  line += '\n';
  Write(Kelm::Crtl::Stderr(), line);
}

void Flush() {
  // Both are flushed before either failure is reported.
  const bool output = Kelm::Crtl::fflush(Kelm::Crtl::Stdout()) == 0;
  const bool error = Kelm::Crtl::fflush(Kelm::Crtl::Stderr()) == 0;
  if (!output) Failed(Kelm::Crtl::Stdout());
  if (!error) Failed(Kelm::Crtl::Stderr());
}

}  // namespace Kelm::Text_Output
