// Package libraries: the directory name of a package, and finding a package's
// library directory in the system's fixed "library" directory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kelm/invocation/invocation.hpp"

namespace Kelm::Libraries {

// Each '.' a '-', each ASCII capital letter lower case: Language.Example is
// language-example.
std::string Library_Name(std::string_view package_name);
// One operation capability of an interface (0 when the reply sends none);
// Invocation_Error "Kelm.Libraries: operation cap" on an error reply.
Capability Operation_Cap(Capability interface_cap, std::size_t index);
// The capability of the package's library directory, else of the
// "null-directory", else 0.
Capability Open_Library(Capability libraries, std::string_view package_name);

}  // namespace Kelm::Libraries
