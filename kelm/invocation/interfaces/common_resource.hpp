// The Common.Resource interface: something the holder releases when done with it.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Common::Resource {

inline constexpr std::string_view Operations[] = {"Release"};
inline constexpr Objects::Interface_Description Description{"Common.Resource", {}, Operations};

namespace Remote {
using Release = Objects::Operation<Description, "Release", void()>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Common::Resource
