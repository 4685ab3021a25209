// The Common.Transactional interface: changes made visible or dropped as a whole.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Common::Transactional {

inline constexpr std::string_view Operations[] = {"Commit", "Rollback"};
inline constexpr Objects::Interface_Description Description{"Common.Transactional", {}, Operations};

namespace Remote {
using Commit = Objects::Operation<Description, "Commit", void()>;
using Rollback = Objects::Operation<Description, "Rollback", void()>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Common::Transactional
