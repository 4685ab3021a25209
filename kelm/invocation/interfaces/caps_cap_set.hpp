// The Caps.Cap_Set interface: a growing list of capabilities.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Caps::Cap_Set {

// Describes an interface by its name, its parents (none here) and its operation names, then gives
// each operation a typed signature in Remote. Each name stands both in the table and in its alias,
// so a rename must change both.
inline constexpr std::string_view Operations[] = {"Length", "Get_Cap", "Append"};
inline constexpr Objects::Interface_Description Description{"Caps.Cap_Set", {}, Operations};

namespace Remote {
using Length = Objects::Operation<Description, "Length", Messages::Natural()>;
using Get_Cap = Objects::Operation<Description, "Get_Cap", Messages::Cap(Messages::Index)>;
using Append = Objects::Operation<Description, "Append", void(Messages::Cap)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Caps::Cap_Set
