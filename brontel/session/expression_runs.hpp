// The two runs of brontel that are not the loop: evaluating the expression
// given on the command line, and compiling a module with what it imports and
// running its main. Each answers False after it has reported a compile error
// or a runtime error; any other failure passes through.
#pragma once

#include <cstdint>
#include <string_view>

#include "brontel/session/repl_language.hpp"

namespace Brontel::Run {

// Writes the shown value and a line end on standard output, unless the
// machine shows it as I (the unit value).
bool Evaluate_Expression(std::string_view expression, std::uint32_t core_size,
                         Repl::Language& language = Repl::Handle_Language());

// MAIN is the path of the module's source file. The images of the modules
// compiled from source go to the image cache before main runs; with Report
// the machine's statistics follow main's output.
bool Run_Main(std::string_view main, std::uint32_t core_size, bool report,
              Repl::Language& language = Repl::Handle_Language());

}  // namespace Brontel::Run
