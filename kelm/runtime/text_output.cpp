// Standard output and error text; provisional direct writes until the stream
// layer takes them over.
#include "kelm/runtime/text_output.hpp"

#include <unistd.h>

namespace Kelm::Text_Output {

namespace {
void Write_All(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}
}  // namespace

void Put(std::string_view text) { Write_All(1, text); }
void Put_Line(std::string_view text) { Write_All(1, text); Write_All(1, "\n"); }
void Put_Error(std::string_view text) { Write_All(2, text); }
void Put_Line_Error(std::string_view text) { Write_All(2, text); Write_All(2, "\n"); }
void Flush() {}

}  // namespace Kelm::Text_Output
