// The last chance of a process: the handler that answers the launch when an
// exception escapes the main procedure, and the exception of a program's own failures.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "kelm/base/exceptions.hpp"

namespace Kelm::Last_Chance {

// A program's own failure; its message is the whole text to report.
KELM_DECLARE_EXCEPTION(Failed, Kelm::Exception, "KELM.LAST_CHANCE.FAILED");

using Handler_Type = void (*)(std::string_view text);

void Set_Handler(Handler_Type handler);
// Null when none is set.
Handler_Type Handler();

// The failure texts of a failed write to standard output and to standard
// error; the launcher knows them and adds the reason, which only the host
// can tell.
inline constexpr std::string_view Standard_Output_Write_Failed = "standard output: write failed";
inline constexpr std::string_view Standard_Error_Write_Failed = "standard error: write failed";

// The text an escaping exception reaches the launcher with: a Failed's message
// alone, else "unhandled exception " and the full name, and ": " and the
// message when there is one.
std::string Failure_Text(const std::exception_ptr& occurrence);

}  // namespace Kelm::Last_Chance
