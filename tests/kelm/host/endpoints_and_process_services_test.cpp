// Tests of the host's create-endpoint capability, the process's receive queue, and
// the heap and publishing methods of the process capability: each operation and its errors.
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "kelm/host/endpoints.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/host/process_services.hpp"
#include "kelm/invocation/system_calls.hpp"

namespace {

namespace Host = Kelm::Host;
namespace SC = Kelm::System_Calls;
using Kelm::Invocation::Invocation_Record;
using E = Kelm::Invocation::Invocation_Error;
using F = Kelm::Invocation::Invocation_Flag;

// Both fixtures in this file hand this buffer to SC::Use_Buffer in SetUp, so the tests share it
// and cannot run in parallel threads.
alignas(16) std::byte Buffer[4096];

// The error field is read only when the ERROR flag is set, so a successful call gives 0 whatever
// the field holds.
std::uint32_t Code(const Invocation_Record& r) { return r.CONTROL.Has(F::ERROR) ? r.CONTROL.ERROR() : 0; }

// Starts each test with an empty kernel, no endpoints and a fresh create-endpoint capability in
// Create. Tests reach that capability through Ask, which returns the whole record, so that a
// refusal can be read with Code instead of being thrown.
class Host_Endpoints_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Host::Reset();
    Host::Endpoints::Reset();
    SC::Use_Buffer(Buffer, sizeof Buffer);
    // A test that unexpectedly has to wait fails with this exception instead of hanging. Tests
    // that do expect a wait replace the function with one that returns a signal number at once.
    Host::Endpoints::Set_Signal_Wait([]() -> int { throw std::logic_error("nothing may be waited for"); });
    Create = Host::Install(Host::Endpoints::Make_Create_Endpoint());
  }
  void TearDown() override {
    Host::Reset();
    Host::Endpoints::Reset();
  }
  // A request to the create-endpoint capability with Words, accepting Caps capabilities.
  Invocation_Record Ask(std::initializer_list<Kelm::Word> words, int caps = 1) {
    Invocation_Record r;
    SC::Initialize_Send(r, Create);
    for (Kelm::Word w : words) SC::Send_Word(r, w);
    SC::Receive_Caps(r, caps);
    SC::Invoke_Capability(r);
    return r;
  }
  Kelm::Capability Create = 0;
};

TEST_F(Host_Endpoints_Test, EndpointsAndTheReceiveCapability) {
  // The low half of the endpoint comes first: 0x9ABC and 0x1234 make 0x0000123400009ABC. The third
  // word is not part of the endpoint.
  Invocation_Record made = Ask({0x9ABC, 0x1234, 7});
  ASSERT_EQ(Code(made), 0u);
  ASSERT_TRUE(made.CONTROL.Has(F::SEND_CAPS));
  EXPECT_TRUE(Host::Endpoints::Has_Endpoint(0x0000123400009ABCull));
  EXPECT_EQ(Host::Endpoints::Endpoint_Count(), 1u);
  // The same two halves with another third word name the endpoint that already exists, so the
  // count stays at 1.
  Ask({0x9ABC, 0x1234, 8});
  EXPECT_EQ(Host::Endpoints::Endpoint_Count(), 1u);

  // A request without words does not make an endpoint but yields the capability of the process's
  // receive queue.
  Invocation_Record receive = Ask({});
  ASSERT_EQ(Code(receive), 0u);
  const Kelm::Capability queue = receive.CAPS[0];
  EXPECT_EQ(Host::Object_At(queue), Host::As_Object(Host::Endpoints::Process_Queue()));

  // A send to the endpoint cannot be delivered while the process runs ...
  Invocation_Record send{};
  send.CONTROL.Value = 0x10;
  send.CAP = made.CAPS[0];
  SC::Invoke_Capability(send);
  EXPECT_EQ(Code(send), static_cast<std::uint32_t>(E::REQUEST_WOULD_BLOCK));
  // ... and a message the host queues arrives with the endpoint and identifier.
  Host::Host_Message m;
  m.Endpoint = 0x0000123400009ABCull;
  m.Identifier = 7;
  m.Words = {5};
  // The message has to be queued before the receive below, because an empty queue would call the
  // signal wait, which throws in this fixture.
  Host::Queue_Message(*Host::Endpoints::Process_Queue(), m);
  Invocation_Record got;
  SC::Initialize_Receive(got, queue);
  // Room for eight words is offered although one arrives; the receive does not need an exact
  // match.
  SC::Receive_Words(got, 8);
  SC::Invoke_Capability(got);
  EXPECT_EQ(static_cast<std::uint64_t>(got.ENDPOINT), 0x0000123400009ABCull);
  EXPECT_EQ(got.IDENTIFIER, 7u);
  EXPECT_EQ(got.DATA[0], 5u);
}

TEST_F(Host_Endpoints_Test, OtherRequestsAreRefused) {
  EXPECT_EQ(Code(Ask({1})), static_cast<std::uint32_t>(E::REQUEST_ERROR));
  EXPECT_EQ(Code(Ask({1, 2, 3, 4})), static_cast<std::uint32_t>(E::REQUEST_ERROR));
  EXPECT_EQ(Code(Ask({1, 2, 3}, 2)), static_cast<std::uint32_t>(E::REQUEST_ERROR));  // the second form
  // None of the refused requests may leave an endpoint behind.
  EXPECT_EQ(Host::Endpoints::Endpoint_Count(), 0u);
}

TEST_F(Host_Endpoints_Test, AnEmptyQueueWaitsForASignal) {
  const Kelm::Capability queue = Ask({}).CAPS[0];
  // The start value of -1 tells "never ended" apart from an end with status 0.
  int ended = -1;
  Host::Endpoints::Set_Process_End([&](int status) { ended = status; });
  // The test installs no handler for SIGINT, so the signal leads to the end of the process, with
  // status 0, and not to a message.
  Host::Endpoints::Set_Signal_Wait([] { return SIGINT; });
  Invocation_Record got;
  SC::Initialize_Receive(got, queue);
  SC::Invoke_Capability(got);
  EXPECT_EQ(ended, 0);
  // The end came back here (a test's end does not end): the receive finds nothing.
  EXPECT_EQ(Code(got), static_cast<std::uint32_t>(E::CLOSED));
}

TEST_F(Host_Endpoints_Test, AHandledSignalIsAMessageOnTheSignalEndpoint) {
  const Kelm::Capability queue = Ask({}).CAPS[0];
  // The low half again comes first, so these words make the endpoint 0x01E64FF278E89D49 that the
  // received message must carry.
  Ask({0x78E89D49, 0x01E64FF2, 0});  // the signal endpoint
  struct sigaction handled {}, old {};
  // The handler does nothing and no signal is raised; what counts is that SIGTERM has a handler,
  // which turns the signal number returned by the wait into a message.
  handled.sa_handler = [](int) {};
  sigaction(SIGTERM, &handled, &old);
  Host::Endpoints::Set_Signal_Wait([] { return SIGTERM; });
  Invocation_Record got;
  SC::Initialize_Receive(got, queue);
  SC::Receive_Words(got, 8);
  SC::Invoke_Capability(got);
  // The earlier disposition is put back before the checks, so the test program does not keep the
  // empty handler.
  sigaction(SIGTERM, &old, nullptr);
  EXPECT_EQ(Code(got), 0u);
  EXPECT_EQ(static_cast<std::uint64_t>(got.ENDPOINT), 0x01E64FF278E89D49ull);
  EXPECT_EQ(got.DATA[0], 2u);  // named signal 1
}

// Installs the heap and publishing operations in a fresh kernel. Heap bounds and published objects
// are reset separately from the kernel, so TearDown clears them too; otherwise the next test could
// start with a moved bound or a list that is not empty.
class Process_Services_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Host::Reset();
    Host::Process_Services::Reset_Heap();
    SC::Use_Buffer(Buffer, sizeof Buffer);
    Heap_Method = Host::Install(Host::Make_Operation(Host::Process_Services::Heap_Interface_Handler()));
    Publish = Host::Install(Host::Make_Operation(Host::Process_Services::Publish_Interface_Handler()));
  }
  void TearDown() override {
    Host::Process_Services::Reset_Heap();
    Host::Process_Services::Reset_Published();
    Host::Reset();
  }
  Kelm::Capability Heap_Method = 0;
  Kelm::Capability Publish = 0;
};

TEST_F(Process_Services_Test, TheHeapInterfaceReportsAndMovesTheBound) {
  Invocation_Record r;
  SC::Initialize_Send(r, Heap_Method);
  SC::Receive_Caps(r, 1);
  SC::Invoke_Capability(r);
  ASSERT_TRUE(r.CONTROL.Has(F::SEND_CAPS));
  Kelm::Capability methods[2] = {};
  // The returned capability stands for a pair of methods: the first reports the bound, the second
  // asks for a new one.
  SC::Get_Interface_Caps(r.CAPS[0], methods);
  ASSERT_NE(methods[0], 0u);
  ASSERT_NE(methods[1], 0u);
  // The bound is counted in pages of 4096 bytes, not in bytes.
  auto bound = [&] {
    Invocation_Record q;
    SC::Initialize_Send(q, methods[0]);
    SC::Receive_Words(q, 1);
    SC::Invoke_Capability(q);
    return SC::Get_Word_32(q, 0);
  };
  // Takes a list of words so that a request with no word at all can be sent as well.
  auto request = [&](std::initializer_list<Kelm::Word> words) {
    Invocation_Record q;
    SC::Initialize_Send(q, methods[1]);
    for (Kelm::Word w : words) SC::Send_Word(q, w);
    SC::Invoke_Capability(q);
    return Code(q);
  };
  const Kelm::Word start = bound();
  EXPECT_EQ(std::uintptr_t{start} * 4096, Host::Process_Services::Heap_Start());
  // The start lies below 4 GiB, so its byte address fits in 32 bits.
  EXPECT_LT(std::uint64_t{start} * 4096, std::uint64_t{1} << 32);
  EXPECT_EQ(request({start + 3}), 0u);
  EXPECT_EQ(bound(), start + 3);
  // A request below the present bound succeeds but changes nothing: after start + 3, asking for
  // start + 1 still leaves start + 3.
  EXPECT_EQ(request({start + 1}), 0u);  // never lower
  EXPECT_EQ(bound(), start + 3);
  // The pages are memory the kernel accepts as buffers.
  EXPECT_TRUE(Host::Accessible(start * 4096u, 3 * 4096, true));
  // The region ends at start plus its size in pages; one page more is the smallest request that
  // must fail.
  const Kelm::Word beyond = static_cast<Kelm::Word>(start + Host::Process_Services::Heap_Region_Size / 4096 + 1);
  EXPECT_EQ(request({beyond}), static_cast<std::uint32_t>(E::REQUEST_ERROR));
  EXPECT_EQ(request({}), static_cast<std::uint32_t>(E::MISSING_DATA));
  // Neither the refused request nor the one without data moved the bound.
  EXPECT_EQ(bound(), start + 3);
}

TEST_F(Process_Services_Test, PublishingTakesOneCapability) {
  Invocation_Record none;
  SC::Initialize_Send(none, Publish);
  SC::Invoke_Capability(none);
  EXPECT_EQ(Code(none), static_cast<std::uint32_t>(E::MISSING_DATA));
  Invocation_Record one;
  SC::Initialize_Send(one, Publish);
  // The heap capability merely serves as something to publish.
  SC::Send_Cap(one, Heap_Method);
  SC::Invoke_Capability(one);
  EXPECT_EQ(Code(one), 0u);
  ASSERT_EQ(Host::Process_Services::Published().size(), 1u);
  // The published list holds the object behind the capability, not the slot number that was sent.
  EXPECT_EQ(Host::Process_Services::Published()[0], Host::Object_At(Heap_Method));
}

}  // namespace
