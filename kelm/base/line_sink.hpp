// Where a report's lines go: the libraries that report (the machine, the
// Core allocators, the type pool) write no text themselves; each caller
// hands them a sink, such as Kelm::Text_Output::Put_Line for standard output.
#pragma once

#include <functional>
#include <string_view>

namespace Kelm {

// Called once per line, in order, with the line's text and no line end.
using Line_Sink = std::function<void(std::string_view)>;

}  // namespace Kelm
