// The clock client: three operations, each one call on its method capability.
#include "kelm/invocation/clock_client.hpp"

namespace Kelm::Interfaces::Time::Clock::Client {

// For Clock_Client this is the held interface capability, without a request; a client that has
// Clock as an ancestor requests it.
Capability Clock_Operations::Clock_Cap() { return Cap_Of(Clock::Description); }
std::int64_t Clock_Operations::Monotonic() { return Remote<Clock::Remote::Monotonic>(); }
std::int64_t Clock_Operations::Realtime() { return Remote<Clock::Remote::Realtime>(); }
bool Clock_Operations::Realtime_Is_Trusted() { return Remote<Clock::Remote::Realtime_Is_Trusted>(); }
// Gives the method capability without invoking Monotonic, though it may first have to open the
// client.
Capability Clock_Operations::Monotonic_Cap() { return Method_Cap<Clock::Remote::Monotonic>(); }
Capability Clock_Operations::Realtime_Cap() { return Method_Cap<Clock::Remote::Realtime>(); }
Capability Clock_Operations::Realtime_Is_Trusted_Cap() { return Method_Cap<Clock::Remote::Realtime_Is_Trusted>(); }

// The most derived class constructs the virtual base, so the layout must be named here; otherwise
// the default constructor would leave it null.
Clock_Client::Clock_Client() : Client_Core(Objects::Layout_Of<Clock::Description>) {}
Clock_Client Clock_Client::New_Client(Capability interface) { return Clients::New<Clock_Client>(interface); }

}  // namespace Kelm::Interfaces::Time::Clock::Client
