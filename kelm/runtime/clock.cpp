// The process's clock over the clock service of the "Time.Clock_Service" role.
#include "kelm/runtime/clock.hpp"

#include "kelm/invocation/clock_client.hpp"
#include "kelm/invocation/objects.hpp"
#include "kelm/runtime/clock_source.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::Clock {

namespace {

Kelm::Interfaces::Time::Clock::Client::Clock_Client& Client() {
  static Kelm::Interfaces::Time::Clock::Client::Clock_Client client;
  return client;
}
bool Opened = false;

void Check_Open() { Require(Opened, "Kelm.Clock: the clock is not open"); }

// A reading whose service answers with an error is a Program_Error; an
// interrupted call passes through as it is.
template <typename Reading>
auto Read(Reading reading) {
  Check_Open();
  try {
    return reading();
  } catch (const Kelm::Interfaces::Objects::Invocation_Error&) {
    throw Program_Error("Kelm.Clock: the clock can't be reached");
  }
}

std::int64_t Source() { return Realtime(); }

}  // namespace

void Open(Kelm::Capability cap) {
  Client().Init(cap);
  Opened = true;
  Kelm::Clock_Source::Set(Source);
}

bool Is_Open() { return Opened; }

std::int64_t Monotonic() {
  return Read([] { return Client().Monotonic(); });
}

std::int64_t Realtime() {
  return Read([] { return Client().Realtime(); });
}

bool Realtime_Is_Trusted() {
  return Read([] { return Client().Realtime_Is_Trusted(); });
}

void Delay(std::int64_t) { throw Program_Error("a delay is not supported yet"); }

}  // namespace Kelm::Clock
