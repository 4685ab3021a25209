// The runtime's clock: the realtime source that the launch registers when it
// binds a clock, read by the calendar and timing services.
#pragma once

#include <cstdint>

namespace Kelm::Clock_Source {

// A realtime reading: nanoseconds since 1970-01-01 00:00.
using Source = std::int64_t (*)();

void Set(Source source);
bool Has_Source();
// Fails with Program_Error "the clock has not been opened" when no source is set.
std::int64_t Realtime();

}  // namespace Kelm::Clock_Source
