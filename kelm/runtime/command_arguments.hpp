// The process's command name, argument list and exit status, in static storage.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kelm::Command_Arguments {

inline constexpr std::size_t Max_Arguments = 1024;
inline constexpr std::size_t Text_Size = 4096;
inline constexpr std::size_t Name_Size = 128;

// Appends an argument; Storage_Error when 1,024 arguments or 4,096 characters
// in all are already held.
void Add_Argument(std::string_view text);
// Argument n (from 1); the empty text when n > Argument_Count. Constraint_Error
// for n < 1 or n > 1,024.
std::string Argument(int n);
int Argument_Count();
// Keeps the first 128 characters.
void Set_Command_Name(std::string_view name);
std::string Command_Name();
void Set_Exit_Status(int status);
int Exit_Status();

// Back to the initial state (no name, no arguments, status 0); for tests.
void Reset();

}  // namespace Kelm::Command_Arguments
