// The process's clock: a client of the Kelm clock interface over the
// capability of the "Time.Clock_Service" role, and the runtime clock's source.
#pragma once

#include <cstdint>

#include "kelm/invocation/invocation.hpp"

namespace Kelm::Clock {

// Initialises the client on the capability, marks the clock open and
// registers its realtime reading as the runtime clock's source.
void Open(Kelm::Capability cap);
bool Is_Open();
// Each requires the clock to be open (Assertion_Error otherwise). A clock
// service that cannot be reached is a Program_Error "Kelm.Clock: the clock
// can't be reached"; an interrupted call passes through.
std::int64_t Monotonic();
std::int64_t Realtime();
bool Realtime_Is_Trusted();

// The runtime's timed delay, which Kelm does not offer yet: Program_Error
// "a delay is not supported yet".
[[noreturn]] void Delay(std::int64_t nanoseconds);

}  // namespace Kelm::Clock
