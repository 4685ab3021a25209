// The handle-signal capability: handling, ignoring and taking named signals,
// and the requests it refuses.
#include "kelm/host/signals.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <initializer_list>

#include "kelm/invocation/system_calls.hpp"
#include "tests/kelm/invocation/kernel_fixture.hpp"

namespace {

namespace SC = Kelm::System_Calls;
namespace Signals = Kelm::Host::Signals;
using E = Kelm::Invocation::Invocation_Error;
using F = Kelm::Invocation::Invocation_Flag;

// A null new action makes sigaction only report the current one, so asking leaves the disposition
// as it was.
void (*Disposition(int signal_number))(int) {
  struct sigaction action {};
  sigaction(signal_number, nullptr, &action);
  return action.sa_handler;
}

// The capability under test sits in the fifth slot given to Use_Capabilities, where the
// named-signal calls of the system-call layer find it. Ask goes around those calls and invokes
// cap_ itself, so that it can send requests they would not form.
class Signals_Test : public Kelm::Testing::Kernel_Fixture {
 protected:
  void SetUp() override {
    Kernel_Fixture::SetUp();
    cap_ = Kelm::Host::Install(Signals::Make_Handle_Signal());
    ASSERT_NE(cap_, 0u);
    SC::Use_Capabilities(0, 0, 0, 0, cap_);
    // Pending signals are kept for the process and not per capability, so one left by an earlier
    // test would show up in this one.
    Signals::Take_Pending();
  }
  void TearDown() override {
    // Dispositions belong to the process and outlive the kernel's objects. Without this, a test
    // that expects SIG_DFL at its start would depend on which tests ran before it. A test that
    // handles a further signal must add it here.
    for (int s : {SIGINT, SIGUSR1, SIGUSR2}) {
      struct sigaction action {};
      action.sa_handler = SIG_DFL;
      sigaction(s, &action, nullptr);
    }
    Kernel_Fixture::TearDown();
  }
  // Sends Words to the capability; answers the reply's error code (0 for none) and its word 0.
  std::pair<std::uint32_t, Kelm::Word> Ask(std::initializer_list<Kelm::Word> words) {
    Kelm::Invocation::Invocation_Record params{};
    SC::Initialize_Send(params, cap_);
    for (Kelm::Word w : words) SC::Send_Word(params, w);
    SC::Receive_Words(params, 1);
    SC::Invoke_Capability(params);
    // The error code is read only under the ERROR flag; 0 then stands for success, so a reply of
    // {0, 0} means no error and a word of zero.
    const std::uint32_t error = params.CONTROL.Has(F::ERROR) ? Kelm::Invocation::Error_Code(params) : 0;
    return {error, SC::Get_Word_32(params, 0)};
  }
  Kelm::Capability cap_ = 0;
};

TEST_F(Signals_Test, NamedSignalsAreLinuxSignals) {
  const int expected[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGWINCH, SIGCONT};
  for (Kelm::Word n = 0; n < 8; ++n) EXPECT_EQ(Signals::Linux_Signal(n), expected[n]) << n;
  // The names run from 0 to 7, so 8 is the first number past them.
  EXPECT_EQ(Signals::Linux_Signal(8), -1);
}

TEST_F(Signals_Test, AnIgnoredInterruptDoesNothing) {
  EXPECT_TRUE(SC::Ignore_Named_Signal(Signals::INTERRUPT));
  EXPECT_EQ(Disposition(SIGINT), SIG_IGN);
  // The default action of SIGINT would end the test process here, so merely reaching the next line
  // is part of the check.
  raise(SIGINT);  // the test goes on
  EXPECT_FALSE(SC::Take_Interrupt());
}

TEST_F(Signals_Test, AHandledSignalIsPendingUntilTaken) {
  EXPECT_TRUE(SC::Handle_Named_Signal(Signals::INTERRUPT));
  // Asking for a signal to be handled must not by itself make it pending.
  EXPECT_FALSE(SC::Take_Interrupt());
  raise(SIGINT);
  EXPECT_TRUE(SC::Take_Interrupt());
  EXPECT_FALSE(SC::Take_Interrupt());
  EXPECT_TRUE(SC::Handle_Named_Signal(Signals::USER_1));
  EXPECT_TRUE(SC::Handle_Named_Signal(Signals::USER_2));
  raise(SIGUSR2);
  raise(SIGUSR1);
  raise(SIGUSR1);
  // The bit is the signal's name as a number: USER_1 is 4 and USER_2 is 5, giving 16 + 32 = 48.
  // Two raises of SIGUSR1 leave one bit, and the order of arrival is not kept.
  EXPECT_EQ(Signals::Take_Pending(), (1u << 4) | (1u << 5));
  EXPECT_EQ(Signals::Take_Pending(), 0u);
}

TEST_F(Signals_Test, PendingSignalsArriveAsOneMessageOnTheSignalEndpoint) {
  auto queue = Kelm::Host::Make_Receive_Queue();
  const Kelm::Capability receive = Kelm::Host::Install(Kelm::Host::As_Object(queue));
  EXPECT_FALSE(Signals::Queue_Pending(*queue));
  EXPECT_TRUE(SC::Handle_Named_Signal(Signals::INTERRUPT));
  EXPECT_TRUE(SC::Handle_Named_Signal(Signals::USER_2));
  raise(SIGUSR2);
  raise(SIGINT);
  EXPECT_TRUE(Signals::Queue_Pending(*queue));
  // The first call took the pending set into its message, so a second finds nothing and adds no
  // empty message.
  EXPECT_FALSE(Signals::Queue_Pending(*queue));
  ASSERT_EQ(Kelm::Host::Queued_Messages(*queue), 1u);
  Kelm::Invocation::Invocation_Record params{};
  SC::Initialize_Receive(params, receive);
  SC::Receive_Words(params, 8);
  SC::Invoke_Capability(params);
  ASSERT_FALSE(params.CONTROL.Has(F::ERROR));
  EXPECT_EQ(params.ENDPOINT, Signals::Signal_Endpoint);
  // INTERRUPT is bit 0 and USER_2 is bit 5, so the one word is 1 + 32 = 33.
  EXPECT_EQ(SC::Get_Word_32(params, 0), (1u << 0) | (1u << 5));
}

TEST_F(Signals_Test, BadRequestsAreRefused) {
  EXPECT_EQ(Ask({}).first, static_cast<std::uint32_t>(E::MISSING_DATA));
  EXPECT_EQ(Ask({8}).first, static_cast<std::uint32_t>(E::REQUEST_ERROR));
  EXPECT_EQ(Ask({8, 2}).first, static_cast<std::uint32_t>(E::REQUEST_ERROR));
  // Signal 0 is a valid name, as the handling tests show, so here it is the second word that is
  // refused.
  EXPECT_EQ(Ask({0, 3}).first, static_cast<std::uint32_t>(E::REQUEST_ERROR));
  EXPECT_EQ(Ask({0, 0}).first, static_cast<std::uint32_t>(E::REQUEST_ERROR));
  // The refused requests named signal 0, and none of them may have touched it on the way to the
  // error.
  EXPECT_EQ(Disposition(SIGINT), SIG_DFL);
  // Taking a signal that never came answers 0 and changes nothing.
  EXPECT_EQ(Ask({5, 1}), (std::pair<std::uint32_t, Kelm::Word>{0, 0}));
  EXPECT_EQ(Disposition(SIGUSR2), SIG_DFL);
}

}  // namespace
