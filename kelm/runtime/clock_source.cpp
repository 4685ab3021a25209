// The registered realtime source of the runtime's clock.
#include "kelm/runtime/clock_source.hpp"

#include "kelm/base/exceptions.hpp"

namespace Kelm::Clock_Source {

namespace {
Source The_Source = nullptr;
}

void Set(Source source) { The_Source = source; }

bool Has_Source() { return The_Source != nullptr; }

std::int64_t Realtime() {
  if (The_Source == nullptr) throw Program_Error("the clock has not been opened");
  return The_Source();
}

}  // namespace Kelm::Clock_Source
