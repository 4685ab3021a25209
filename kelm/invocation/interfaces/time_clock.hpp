// The Time.Clock interface: monotonic count, time of day and its trust.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Time::Clock {

inline constexpr std::string_view Operations[] = {"Monotonic", "Realtime", "Realtime_Is_Trusted"};
inline constexpr Objects::Interface_Description Description{"Time.Clock", {}, Operations};

namespace Remote {
using Monotonic = Objects::Operation<Description, "Monotonic", Messages::Time()>;
using Realtime = Objects::Operation<Description, "Realtime", Messages::Time()>;
using Realtime_Is_Trusted = Objects::Operation<Description, "Realtime_Is_Trusted", bool()>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Time::Clock
