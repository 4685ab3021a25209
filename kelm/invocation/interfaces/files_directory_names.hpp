// The Files.Directory_Names interface: directories by name.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Files::Directory_Names {

// Describes one operation that takes a name and returns a capability. Files.Directory has an
// operation of the same name that takes an index, and the Description in each alias keeps the two
// apart.
inline constexpr std::string_view Operations[] = {"Get_Directory"};
inline constexpr Objects::Interface_Description Description{"Files.Directory_Names", {}, Operations};

namespace Remote {
using Get_Directory = Objects::Operation<Description, "Get_Directory", Messages::Cap(Messages::Text)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Files::Directory_Names
