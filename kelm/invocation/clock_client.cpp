// The clock client: three operations, each one call on its method capability.
#include "kelm/invocation/clock_client.hpp"

namespace Kelm::Interfaces::Time::Clock::Client {

namespace {
const Objects::Interface_Description& Clock_Interface = Clock::Description;
}

Capability Clock_Operations::Clock_Cap() { return Cap_Of(Clock_Interface); }
std::int64_t Clock_Operations::Monotonic() { return Clients::Time_Result(Prepare(Clock_Interface, "Monotonic")); }
std::int64_t Clock_Operations::Realtime() { return Clients::Time_Result(Prepare(Clock_Interface, "Realtime")); }
bool Clock_Operations::Realtime_Is_Trusted() {
  return Clients::Boolean_Result(Prepare(Clock_Interface, "Realtime_Is_Trusted"));
}
Capability Clock_Operations::Monotonic_Cap() { return Method_Cap_Of(Clock_Interface, "Monotonic"); }
Capability Clock_Operations::Realtime_Cap() { return Method_Cap_Of(Clock_Interface, "Realtime"); }
Capability Clock_Operations::Realtime_Is_Trusted_Cap() { return Method_Cap_Of(Clock_Interface, "Realtime_Is_Trusted"); }

Clock_Client::Clock_Client() : Client_Core(Clock_Interface) {}
Clock_Client Clock_Client::New_Client(Capability interface) { return Clients::New<Clock_Client>(interface); }

}  // namespace Kelm::Interfaces::Time::Clock::Client
