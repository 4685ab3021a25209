// Text lines on the process's standard output and standard error, as the
// machine's reports and the compiler's diagnostics write them. A write the
// stream's service refuses is a Use_Error naming the stream.
#pragma once

#include <string_view>

namespace Kelm::Text_Output {

// Writes the text on standard output.
void Put(std::string_view text);
// Writes the text and a line end on standard output.
void Put_Line(std::string_view text);
// Writes the text on standard error.
void Put_Error(std::string_view text);
// Writes the text and a line end on standard error.
void Put_Line_Error(std::string_view text);
// Hands what the two streams still hold to their services.
void Flush();

}  // namespace Kelm::Text_Output
