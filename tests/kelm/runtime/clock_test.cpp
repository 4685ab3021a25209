// The process's clock over a clock service, and its failures.
#include <gtest/gtest.h>

#include "kelm/host/kernel.hpp"
#include "kelm/invocation/clock_client.hpp"
#include "kelm/invocation/objects.hpp"
#include "kelm/runtime/clock.hpp"
#include "kelm/runtime/clock_source.hpp"
#include "kelm/base/exceptions.hpp"

namespace {

namespace Host = Kelm::Host;
using Kelm::Invocation::Invocation_Error;

// Monotonic answers 5 ns, Realtime fails, Realtime_Is_Trusted is interrupted.
Host::Object_Ref Make_Odd_Clock() {
  return Host::Make_Interface(Kelm::Interfaces::Time::Clock::Description,
                           {{"Monotonic", [](const Host::Request&, Host::Reply& r) { r.Send_Word_64(5); }},
                            {"Realtime", [](const Host::Request&, Host::Reply& r) { r.Send_Error(Invocation_Error::UNKNOWN_ERROR); }},
                            {"Realtime_Is_Trusted",
                             [](const Host::Request&, Host::Reply& r) { r.Send_Error(Invocation_Error::INTERRUPTED); }}});
}

TEST(Clock, ReadingsAndTheirFailures) {
  EXPECT_FALSE(Kelm::Clock::Is_Open());
  EXPECT_THROW(Kelm::Clock::Monotonic(), Kelm::Assertion_Error);
  try {
    Kelm::Clock_Source::Realtime();
    FAIL() << "no exception";
  } catch (const Kelm::Program_Error& e) {
    EXPECT_EQ(e.Message(), "the clock has not been opened");
  }
  Kelm::Clock::Open(Host::Install(Make_Odd_Clock()));
  EXPECT_TRUE(Kelm::Clock::Is_Open());
  EXPECT_EQ(Kelm::Clock::Monotonic(), 5);
  try {
    Kelm::Clock_Source::Realtime();  // the registered source is the clock's realtime
    FAIL() << "no exception";
  } catch (const Kelm::Program_Error& e) {
    EXPECT_EQ(e.Message(), "Kelm.Clock: the clock can't be reached");
  }
  EXPECT_THROW(Kelm::Clock::Realtime_Is_Trusted(), Kelm::Interfaces::Objects::Interrupted);
  try {
    Kelm::Clock::Delay(1);
  } catch (const Kelm::Program_Error& e) {
    EXPECT_EQ(e.Message(), "a delay is not supported yet");
  }
  Host::Reset();
}

}  // namespace
