// Standard output and error text over the stream layer's streams 2 and 3:
// output goes at each line end, error at the end of every call.
#include "kelm/runtime/text_output.hpp"

#include <string>

#include "kelm/runtime/crtl_streams.hpp"

namespace Kelm::Text_Output {

namespace {
void Write(Kelm::Crtl::Stream stream, std::string_view text) {
  if (!text.empty()) Kelm::Crtl::fwrite(text.data(), 1, text.size(), stream);
}
}  // namespace

void Put(std::string_view text) { Write(Kelm::Crtl::Stdout(), text); }

void Put_Line(std::string_view text) {
  Write(Kelm::Crtl::Stdout(), text);
  Kelm::Crtl::fputc('\n', Kelm::Crtl::Stdout());
}

void Put_Error(std::string_view text) { Write(Kelm::Crtl::Stderr(), text); }

void Put_Line_Error(std::string_view text) {
  // One call, so that the line goes to its service in one piece.
  std::string line(text);
  line += '\n';
  Write(Kelm::Crtl::Stderr(), line);
}

void Flush() {
  Kelm::Crtl::fflush(Kelm::Crtl::Stdout());
  Kelm::Crtl::fflush(Kelm::Crtl::Stderr());
}

}  // namespace Kelm::Text_Output
