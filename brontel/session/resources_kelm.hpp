// Where the language's own resources live: under the package state, the root
// «//state/» that the launcher binds over the installed library.
#pragma once

#include <string>
#include <string_view>

namespace Brontel_Resources_Kelm {

// A copy of the root; it always ends with '/'.
std::string Resources_Root();
// Precondition: not empty and ends with '/'; otherwise an Assertion_Error and
// the root stays as it was.
void Set_Resources_Root(std::string_view path);

}  // namespace Brontel_Resources_Kelm
