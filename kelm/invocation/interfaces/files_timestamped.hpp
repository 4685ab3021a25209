// The Files.Timestamped interface: when something was made and last changed.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Files::Timestamped {

inline constexpr std::string_view Operations[] = {"Created", "Modified"};
inline constexpr Objects::Interface_Description Description{"Files.Timestamped", {}, Operations};

namespace Remote {
using Created = Objects::Operation<Description, "Created", Messages::Time()>;
using Modified = Objects::Operation<Description, "Modified", Messages::Time()>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Files::Timestamped
