// Prelude names: Prelude entities named qualified everywhere but inside the Prelude.
#pragma once

#include <string>
#include <string_view>

namespace Brontel::Prelude_Names {

// The module being compiled; empty until first set, never reset.
void Set_Current_Module(std::string_view name);
std::string Current_Module();
// The name unchanged inside the module "Prelude", else "Prelude." & name.
std::string Prelude_Name(std::string_view name);
// Whether the name is exactly "runIO", the Prelude function that runs an IO
// action.
bool Is_Run_IO(std::string_view name);

}  // namespace Brontel::Prelude_Names
