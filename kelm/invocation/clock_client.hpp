// The clock interface and its client: monotonic count, time of day and its trust.
#pragma once

#include <cstdint>

#include "kelm/invocation/client_core.hpp"
#include "kelm/invocation/interfaces/time_clock.hpp"

namespace Kelm::Interfaces::Time::Clock {

class Clock_Object {
 public:
  virtual ~Clock_Object() = default;
  virtual Capability Clock_Cap() = 0;
  // Both from two reply words, low first, each half 0 when absent.
  virtual std::int64_t Monotonic() = 0;
  virtual std::int64_t Realtime() = 0;
  virtual bool Realtime_Is_Trusted() = 0;
};

namespace Client {

class Clock_Operations : public virtual Clock_Object, public virtual Clients::Client_Core {
 public:
  Capability Clock_Cap() override;
  std::int64_t Monotonic() override;
  std::int64_t Realtime() override;
  bool Realtime_Is_Trusted() override;
  Capability Monotonic_Cap();
  Capability Realtime_Cap();
  Capability Realtime_Is_Trusted_Cap();
};

class Clock_Client final : public Clock_Operations {
 public:
  Clock_Client();
  static Clock_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Time::Clock
