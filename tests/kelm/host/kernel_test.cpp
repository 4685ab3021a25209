// The host kernel: buffer checks, receives of host messages, replies, CONTINUED parts, slots.
#include "kelm/host/kernel.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "kelm/invocation/system_calls.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/kelm/invocation/kernel_fixture.hpp"

namespace {

using namespace Kelm::Host;
using Kelm::Invocation::Invocation_Record;
namespace SC = Kelm::System_Calls;
using F = Kelm::Invocation::Invocation_Flag;
using E = Kelm::Invocation::Invocation_Error;

#if defined(__SANITIZE_ADDRESS__)
// GCC and Clang announce AddressSanitizer in different ways, by a macro and through __has_feature.
// The second test is nested because a compiler without __has_feature could not parse the call,
// even in a condition already false.
constexpr bool Address_Sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Address_Sanitizer = true;
#else
constexpr bool Address_Sanitizer = false;
#endif
#else
constexpr bool Address_Sanitizer = false;
#endif

// CONTROL.ERROR() is compared as a plain number, so the enumerator is cast here once for all the
// tests.
constexpr std::uint32_t Code(E e) { return static_cast<std::uint32_t>(e); }

// Static memory of the program, below 4 GiB.
alignas(16) std::byte Static_Buffer[256];
// Constant data, so a call that offers it as a writable buffer has to be refused while a reading
// call is served. Its first four bytes, "read", are also the reply bytes in the last test.
const char Read_Only[] = "read-only text";

// GoogleTest builds a new fixture object for each test, so Calls starts at 0 every time. The
// handler made by Echo captures this, so its capability is for use inside the test that installed
// it.
class Kernel_Test : public Kelm::Testing::Kernel_Fixture {
 protected:
  // A service that counts its calls and echoes the bytes it got.
  Capability Echo() {
    // The handler runs only once the kernel has let a request through. A count that stays at 0
    // therefore shows that a bad request was stopped before the service saw it.
    return Install(Make_Operation([this](const Request& q, Reply& r) {
      ++Calls;
      r.Send_Bytes(q.Bytes);
    }));
  }
  int Calls = 0;
};

// A call on Cap with the buffer (Address, Length); answers the reply record.
Invocation_Record Call_With_Buffer(Capability cap, std::uint32_t address, std::int32_t length, bool writable) {
  // The buffer fields are set by hand because the bad cases need addresses that belong to no
  // object, and even a negative length. The same record carries the request in and the reply out,
  // so the caller gets it back by value to inspect.
  Invocation_Record params;
  SC::Initialize_Send(params, cap);
  params.CONTROL.Set(F::SEND_BUFFER);
  params.CONTROL.Set(F::WRITABLE_BUFFER, writable);
  params.BUFFER_ADDRESS = address;
  params.BUFFER_LENGTH = length;
  SC::Receive_Words(params, 1);
  SC::Invoke_Capability(params);
  return params;
}

// Each bad buffer must come back as an ordinary error reply with NO_ACCESS. The test process
// touches none of these addresses itself, and good calls at the end show that it survived the
// refusals.
TEST_F(Kernel_Test, BadBuffersAreRefusedWithAnErrorReply) {
  const Capability echo = Echo();
  const std::uint32_t buffer = Low_Address(Static_Buffer);
  const std::uint32_t text = Low_Address(Read_Only);
  struct Case {
    const char* What;
    std::uint32_t Address;
    std::int32_t Length;
    bool Writable;
  };
  // The wrapping case starts at 0xFFFFFFF0 and adds 0x100, which gives 0x1000000F0; in 32 bits
  // that end would be 0xF0, below the start, and an unwidened comparison could miss it. The
  // read-only case fails on its Writable flag alone: the same address and length are accepted
  // below for reading.
  const Case bad[] = {
      {"the null page", 0x10, 16, false},
      {"unmapped memory below the program", 0x1000, 4, false},
      {"a negative length", buffer, -1, false},
      {"past the end of every region", buffer, 0x7FFFFFFF, false},
      {"wrapping past 4 GiB", 0xFFFFFFF0u, 0x100, false},
      {"writing into read-only data", text, 4, true},
  };
  // The list is copied into a vector so that one more case can join it at run time. That case asks
  // for 272 bytes of a 256-byte array; without AddressSanitizer the 16 bytes beyond may be
  // ordinary readable static memory, so no refusal could be demanded.
  std::vector<Case> cases(std::begin(bad), std::end(bad));
  // Only AddressSanitizer tells where a static array ends.
  if (Address_Sanitizer) cases.push_back({"into the red zone after a static array", buffer, 256 + 16, false});
  // EXPECT is used with the case's text, so one failure neither hides the cases after it nor
  // leaves in doubt which buffer caused it.
  for (const Case& c : cases) {
    const Invocation_Record reply = Call_With_Buffer(echo, c.Address, c.Length, c.Writable);
    EXPECT_TRUE(reply.CONTROL.Has(F::ERROR)) << c.What;
    EXPECT_EQ(reply.CONTROL.ERROR(), Code(E::NO_ACCESS)) << c.What;
  }
  EXPECT_EQ(Calls, 0);
  // The process is still sound: good buffers still work.
  std::memcpy(Static_Buffer, "abc", 3);
  // Three good shapes follow: writable static memory, constant data for reading, and address 0
  // with length 0. The last shows that an empty buffer is accepted even though the null page is
  // refused for 16 bytes, and Calls reaches 3.
  EXPECT_FALSE(Call_With_Buffer(echo, buffer, 3, true).CONTROL.Has(F::ERROR));
  EXPECT_FALSE(Call_With_Buffer(echo, text, 4, false).CONTROL.Has(F::ERROR));
  EXPECT_FALSE(Call_With_Buffer(echo, 0, 0, false).CONTROL.Has(F::ERROR));
  EXPECT_EQ(Calls, 3);
}

// A refusal has to come before any side effect. The receive must leave its message in the queue
// and the reply must leave its capability usable, so the caller can try again with a good buffer.
TEST_F(Kernel_Test, BadReceiveAndReplyBuffersAreRefusedToo) {
  auto queue = Make_Receive_Queue();
  const Capability receive = Install(As_Object(queue));
  // The message has a sink although nothing looks at the answer: without On_Reply no reply
  // capability would arrive, and the second half of the test needs one.
  Queue_Message(*queue, Host_Message{.Words = {1}, .On_Reply = [](const Reply_Message&) {}});
  Invocation_Record params;
  SC::Initialize_Receive(params, receive);
  params.CONTROL.Set(F::SEND_BUFFER);
  params.CONTROL.Set(F::WRITABLE_BUFFER);
  params.BUFFER_ADDRESS = 0x2000;
  params.BUFFER_LENGTH = 64;
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::NO_ACCESS));
  EXPECT_EQ(Queued_Messages(*queue), 1u);  // nothing was taken

  // The record still holds the refused request and its error, so it is initialized again. This
  // time no buffer is offered, and the message that stayed in the queue is delivered.
  SC::Initialize_Receive(params, receive);
  SC::Invoke_Capability(params);
  const Capability reply_cap = params.REPLY_CAP;
  ASSERT_NE(reply_cap, 0u);
  SC::Initialize_Reply(params, reply_cap);
  // The pointer is just the number 0x3000 in pointer form. The test never dereferences it; the
  // kernel has to find out that nothing readable is there.
  SC::Send_Buffer(params, 8, reinterpret_cast<void*>(std::uintptr_t{0x3000}), false);
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::NO_ACCESS));
  EXPECT_NE(Object_At(reply_cap), nullptr);  // not consumed
}

// Memory handed out by the arena or mapped as a region must pass the same access check that guards
// message buffers, and must stop passing it once it is unmapped.
TEST_F(Kernel_Test, LowArenaMemoryIsKnownToTheKernel) {
  auto* block = static_cast<std::byte*>(Low_Allocate(100));
  EXPECT_TRUE(Accessible(Low_Address(block), 100, true));
  // An alignment of 64 is asked for, so the address must divide by 64 without remainder. The size
  // of 5000 is no multiple of 64, so the alignment cannot come from the size.
  auto* second = static_cast<std::byte*>(Low_Allocate(5000, 64));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % 64, 0u);
  EXPECT_NE(block, second);
  Low_Free(block);
  Low_Free(second);
  void* region = Map_Low_Region(10000);
  EXPECT_TRUE(Accessible(Low_Address(region), 10000, true));
  // The length given back is the one that was mapped. Afterwards region serves only as a number
  // for Accessible and must not be read through.
  Unmap_Low_Region(region, 10000);
  EXPECT_FALSE(Accessible(Low_Address(region), 16, false));
  // Static_Buffer lies in low memory too but did not come from the arena, so freeing it must be
  // caught as an assertion and not damage the arena.
  EXPECT_THROW(Low_Free(Static_Buffer), Kelm::Assertion_Error);
}

TEST_F(Kernel_Test, CallsToHostObjects) {
  // CAP 0, an empty slot and a cap argument naming an empty slot.
  Invocation_Record params;
  // Invoke_Capability refuses capability 0 by itself, so the record goes straight to Kernel_Entry
  // to reach the kernel's own check.
  SC::Initialize_Send(params, 0);
  Kelm::Kernel_Entry(&params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::INVALID_CAPABILITY));
  SC::Initialize_Send(params, 999);
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::INVALID_CAPABILITY));
  const Capability echo = Echo();
  SC::Initialize_Send(params, echo);
  // The target exists here and only the argument names an empty slot. The whole call must fail
  // before the handler runs, which is why Calls is still 0 afterwards.
  SC::Send_Cap(params, 998);
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::INVALID_CAPABILITY));
  EXPECT_EQ(Calls, 0);

  // A handler that throws answers EXCEPTION_RAISED.
  const Capability thrower =
      Install(Make_Operation([](const Request&, Reply&) { throw Kelm::Use_Error("broken service"); }));
  // The exception must end inside the kernel and turn into an error reply. If it unwound out of
  // Invoke_Capability, the test would fail before reaching the check.
  SC::Initialize_Send(params, thrower);
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::EXCEPTION_RAISED));

  // Reply caps beyond what the caller accepts are dropped, not left in slots.
  const Capability giver = Install(Make_Operation([](const Request&, Reply& r) {
    for (int i = 0; i < 4; ++i) r.Send_Cap(Make_Operation(nullptr));
  }));
  // Taken after giver is installed, so its own slot is already counted. The handler offers four
  // capabilities and the caller accepts one, so the count may grow by exactly one; the other three
  // objects must not occupy slots.
  const std::size_t before = Used_Slots();
  SC::Initialize_Send(params, giver);
  SC::Receive_Caps(params, 1);
  SC::Invoke_Capability(params);
  EXPECT_EQ(Kelm::Invocation::Sent_Cap_Count(params), 1u);
  EXPECT_EQ(Used_Slots(), before + 1);
}

// A send to an endpoint made by the host has nobody to take it. Both ways of sending must say so
// at once, and neither may leave a message in the queue.
TEST_F(Kernel_Test, EndpointsAnswerWouldBlock) {
  auto queue = Make_Receive_Queue();
  const Capability endpoint = Install(Make_Endpoint(queue, 0x42521924, 7));
  Invocation_Record params;
  // CAP and the SEND flag are set by hand to build a send that does not wait; Initialize_Send
  // below builds the usual one. Both must get the same answer.
  params.CAP = endpoint;
  params.CONTROL.Set(F::SEND);  // 0x10, not waiting
  Kelm::Kernel_Entry(&params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::REQUEST_WOULD_BLOCK));
  SC::Initialize_Send(params, endpoint);
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::REQUEST_WOULD_BLOCK));
  EXPECT_EQ(Queued_Messages(*queue), 0u);
}

// This follows one message the whole way: the host queues it, the receiver takes it and writes
// into its buffer, the reply comes back through the sink, and the reply capability is then used
// up.
TEST_F(Kernel_Test, AQueuedMessageIsReceivedAndItsReplyReachesTheSink) {
  auto queue = Make_Receive_Queue();
  Install_At(2, As_Object(queue));
  auto service = Make_Operation(nullptr);
  std::optional<Reply_Message> got;
  std::string buffer_after;
  Host_Message message;
  message.Words = {10, 20, 30};
  // The empty reference keeps its place in the list: it arrives as capability 0 and still counts,
  // so two capabilities are reported.
  message.Caps = {service, nullptr};
  message.Bytes = {std::byte{'h'}, std::byte{'i'}};
  // The buffer is longer than the contents: two bytes are given for a length of 32. The receiver
  // sees the full 32, and the byte after "hi" must read as zero.
  message.Buffer_Length = 32;
  message.Writable = true;
  message.Endpoint = 0x1122334455667788;
  message.Identifier = 9;
  // The sink refers to locals of this test, so the reply has to come before they go out of scope.
  // It copies five bytes of the buffer while it runs, which is when the receiver's "fail!" must be
  // visible.
  message.On_Reply = [&](const Reply_Message& reply) {
    got = reply;
    buffer_after.assign(reinterpret_cast<const char*>(reply.Message_Buffer.data()), 5);
  };
  Queue_Message(*queue, std::move(message));

  Invocation_Record params;
  SC::Initialize_Receive(params, 2);
  SC::Expect_Buffer(params);
  // Two words are accepted while the message has three, so 10 and 20 arrive and 30 is cut off
  // without an error.
  SC::Receive_Words(params, 2);
  SC::Receive_Caps(params, 4);
  SC::Invoke_Capability(params);
  ASSERT_FALSE(params.CONTROL.Has(F::ERROR));
  EXPECT_EQ(Kelm::Invocation::Sent_Word_Count(params), 2u);  // only as far as accepted
  EXPECT_EQ(params.DATA[1], 20u);
  ASSERT_EQ(Kelm::Invocation::Sent_Cap_Count(params), 2u);
  EXPECT_EQ(Object_At(params.CAPS[0]), service);
  EXPECT_EQ(params.CAPS[1], 0u);
  EXPECT_EQ(params.ENDPOINT, 0x1122334455667788u);
  EXPECT_EQ(params.IDENTIFIER, 9u);
  EXPECT_TRUE(params.CONTROL.Has(F::WRITABLE_BUFFER));
  EXPECT_EQ(params.BUFFER_LENGTH, 32);
  ASSERT_TRUE(Accessible(params.BUFFER_ADDRESS, 32, true));
  // The record holds a 32-bit address, so it is widened through uintptr_t before it becomes a
  // pointer.
  auto* delivered = reinterpret_cast<char*>(static_cast<std::uintptr_t>(params.BUFFER_ADDRESS));
  EXPECT_EQ(std::string(delivered, 3), std::string("hi\0", 3));
  std::memcpy(delivered, "fail!", 5);  // the receiver writes into the sender's buffer

  const Capability reply_cap = params.REPLY_CAP;
  ASSERT_NE(reply_cap, 0u);
  Invocation_Record reply;
  SC::Initialize_Reply(reply, reply_cap);
  SC::Send_Word(reply, 1);
  SC::Send_Word(reply, 5);
  // The receiver names the service by its own slot number. The sink must get the object behind it,
  // the very one the message carried.
  SC::Send_Cap(reply, params.CAPS[0]);
  SC::Invoke_Capability(reply);
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->Error);
  EXPECT_EQ(got->Words, (std::vector<Kelm::Word>{1, 5}));
  ASSERT_EQ(got->Caps.size(), 1u);
  EXPECT_EQ(got->Caps[0], service);
  EXPECT_EQ(buffer_after, "fail!");
  // The reply capability served once.
  EXPECT_EQ(Object_At(reply_cap), nullptr);
  SC::Initialize_Reply(reply, reply_cap);
  SC::Invoke_Capability(reply);
  EXPECT_EQ(reply.CONTROL.ERROR(), Code(E::INVALID_CAPABILITY));
}

// Ten bytes are sent to a receiver that offers room for six. The message is cut to the offered
// length, and the data lands in the receiver's own buffer, not in one made by the kernel.
TEST_F(Kernel_Test, AnOfferedReceiveBufferGetsTheBytes) {
  auto queue = Make_Receive_Queue();
  const Capability receive = Install(As_Object(queue));
  Queue_Message(*queue, Host_Message{.Bytes = std::vector<std::byte>(10, std::byte{'x'})});
  Invocation_Record params;
  SC::Initialize_Receive(params, receive);
  SC::Receive_Buffer(params, 6);
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.BUFFER_ADDRESS, Low_Address(SC::Buffer_Address()));
  EXPECT_EQ(params.BUFFER_LENGTH, 6);
  // Seven bytes are compared, one more than was offered. The seventh must be zero, not another
  // 'x', which would mean the copy ran past the offered length.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(SC::Buffer_Address()), 7), "xxxxxx" + std::string(1, '\0'));
  EXPECT_EQ(params.REPLY_CAP, 0u);  // no sink: no reply capability
}

// Nine capabilities with four accepted per receive come as 4, 4 and 1. The word and the byte are
// held back for the last part, whose reply capability is the one that leads to the message's sink.
TEST_F(Kernel_Test, ManyCapabilitiesArriveInContinuedParts) {
  auto queue = Make_Receive_Queue();
  const Capability receive = Install(As_Object(queue));
  std::vector<Object_Ref> objects;
  for (int i = 0; i < 9; ++i) objects.push_back(Make_Operation(nullptr));
  int replies = 0;
  Queue_Message(*queue, Host_Message{.Words = {5}, .Caps = objects, .Bytes = {std::byte{1}},
                                     .On_Reply = [&](const Reply_Message&) { ++replies; }});
  std::vector<Object_Ref> received;
  Invocation_Record params;
  for (int part = 0;; ++part) {
    // Three parts are numbered 0 to 2. The bound stops the test if CONTINUED were never cleared,
    // since the loop has no other end.
    ASSERT_LT(part, 3);
    SC::Initialize_Receive(params, receive);
    SC::Expect_Buffer(params);
    SC::Receive_Words(params, 8);
    SC::Receive_Caps(params, 4);
    SC::Invoke_Capability(params);
    // Slot numbers differ from the sender's references, so each is turned back into its object.
    // The later comparison with objects then checks the order across parts as well.
    for (unsigned i = 0; i < Kelm::Invocation::Sent_Cap_Count(params); ++i) received.push_back(Object_At(params.CAPS[i]));
    if (!params.CONTROL.Has(F::CONTINUED)) break;
    EXPECT_EQ(Kelm::Invocation::Sent_Word_Count(params), 0u);  // parts carry only capabilities
    EXPECT_FALSE(params.CONTROL.Has(F::SEND_BUFFER));
    Invocation_Record ack;
    SC::Initialize_Reply(ack, params.REPLY_CAP);
    SC::Invoke_Capability(ack);
  }
  EXPECT_EQ(received, objects);
  EXPECT_EQ(Kelm::Invocation::Sent_Word_Count(params), 1u);
  EXPECT_TRUE(params.CONTROL.Has(F::SEND_BUFFER));
  EXPECT_EQ(replies, 0);  // the parts' acknowledgements are not the reply
  Invocation_Record reply;
  SC::Initialize_Reply(reply, params.REPLY_CAP);
  SC::Invoke_Capability(reply);
  EXPECT_EQ(replies, 1);
}

// A receive on an empty queue first gives the idle handler a chance to supply a message. The first
// call queues one and that same receive returns it; the second adds nothing, so the receive fails
// with CLOSED instead of waiting.
TEST_F(Kernel_Test, AnEmptyQueueAsksItsIdleHandlerThenFails) {
  auto queue = Make_Receive_Queue();
  const Capability receive = Install(As_Object(queue));
  int idle = 0;
  Set_Idle_Handler(*queue, [&] {
    // The counter goes up on each call, also when nothing is queued, so the final value of 2 shows
    // one call per empty receive.
    if (idle++ == 0) Queue_Message(*queue, Host_Message{.Words = {3}});
  });
  Invocation_Record params;
  SC::Initialize_Receive(params, receive);
  SC::Receive_Words(params, 1);
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.DATA[0], 3u);
  SC::Initialize_Receive(params, receive);
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::CLOSED));
  EXPECT_EQ(idle, 2);
  // Receiving on something that is not a receive capability.
  SC::Initialize_Receive(params, Install(Make_Operation(nullptr)));
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::INVALID_OPERATION));
}

TEST_F(Kernel_Test, DeletingAnUnusedReplyCapTellsTheSender) {
  auto queue = Make_Receive_Queue();
  const Capability receive = Install(As_Object(queue));
  std::optional<Reply_Message> got;
  Queue_Message(*queue, Host_Message{.On_Reply = [&](const Reply_Message& r) { got = r; }});
  Invocation_Record params;
  SC::Initialize_Receive(params, receive);
  SC::Invoke_Capability(params);
  // The receiver gives up its only means of answering. The sender must not wait forever, so the
  // sink is called with an error reply during the deletion.
  SC::Delete_Cap(params.REPLY_CAP);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->Error);
  EXPECT_EQ(got->Error_Code, Code(E::CLOSED));
}

// A process may end while it holds a call it never answered: the buffer the
// kernel made for that call is given back as the process's table goes, after
// every other static, and the exit is clean (under AddressSanitizer too).
TEST_F(Kernel_Test, AProcessEndingWithACallUnansweredExitsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: its statics made in this test's order
  // The body runs in a child process. Code 3 marks a receive that did not go as planned, and _Exit
  // skips the static destructors there; std::exit(0) runs them, so a crash while the table is torn
  // down changes the exit status and fails the test.
  EXPECT_EXIT(
      {
        auto queue = Make_Receive_Queue();
        Install_At(2, As_Object(queue));
        Queue_Message(*queue, Host_Message{.Bytes = std::vector<std::byte>(100, std::byte{'x'}),
                                           .On_Reply = [](const Reply_Message&) {}});
        Invocation_Record params;
        SC::Initialize_Receive(params, 2);
        SC::Expect_Buffer(params);  // no buffer offered: the kernel makes one below 4 GiB
        SC::Invoke_Capability(params);
        if (params.CONTROL.Has(F::ERROR) || params.REPLY_CAP == 0 || params.BUFFER_LENGTH != 100) std::_Exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Kernel_Test, AnEmptySlotWithAMakerGetsItsObjectAtTheFirstSend) {
  int made = 0;
  auto call = [](Capability cap) {
    Invocation_Record params;
    SC::Initialize_Send(params, cap);
    SC::Receive_Words(params, 1);
    SC::Invoke_Capability(params);
    return params;
  };
  // The maker counts its runs through a reference to the local made, so it has to be taken out
  // again before this test returns.
  Set_Empty_Slot_Maker(9, [&made] {
    ++made;
    return Make_Operation([](const Request&, Reply& reply) { reply.Send_Word(42); });
  });
  // A maker may also decline by returning an empty reference. The send is then refused as for any
  // empty slot, and the slot stays empty.
  Set_Empty_Slot_Maker(10, [] { return Object_Ref(); });
  // The first round makes the object and the second must find it already bound, which is why made
  // is 1 after both.
  for (int round = 0; round < 2; ++round) {
    Invocation_Record params = call(9);
    EXPECT_FALSE(params.CONTROL.Has(F::ERROR));
    EXPECT_EQ(Kelm::Invocation::Sent_Word(params, 0), 42u);
  }
  EXPECT_EQ(made, 1);  // made once, then bound
  EXPECT_EQ(call(10).CONTROL.ERROR(), Code(E::INVALID_CAPABILITY));
  EXPECT_EQ(Object_At(10), nullptr);
  // The makers go before the object does. Otherwise the send after Remove would make a second
  // object in slot 9 and succeed.
  Set_Empty_Slot_Maker(9, nullptr);
  Set_Empty_Slot_Maker(10, nullptr);
  ASSERT_TRUE(Remove(9));
  EXPECT_EQ(call(9).CONTROL.ERROR(), Code(E::INVALID_CAPABILITY));
  EXPECT_EQ(made, 1);
  // A fresh process still finds its standard stream set on slot 2.
  Reset();
  // Slot 2 is empty until something is sent to it. The request below must fill it on demand, just
  // as slot 9 was filled by its maker.
  EXPECT_EQ(Object_At(2), nullptr);
  Invocation_Record params;
  SC::Initialize_Send(params, 2);
  SC::Receive_Caps(params, 3);
  SC::Invoke_Capability(params);
  EXPECT_FALSE(params.CONTROL.Has(F::ERROR));
  EXPECT_NE(Kelm::Invocation::Sent_Cap(params, 1), 0u);
  EXPECT_NE(Object_At(2), nullptr);
}

TEST_F(Kernel_Test, SlotsAreIndependentAndObjectsLiveWhileASlotHoldsThem) {
  // The weak pointer watches the object without keeping it alive. Once the inner block drops the
  // local reference, the two slots are its only owners, so it must last through the first deletion
  // and end with the second.
  std::weak_ptr<Object> watch;
  Capability first = 0, second = 0;
  {
    auto object = Make_Operation([](const Request&, Reply& r) { r.Send_Word(1); });
    watch = object;
    first = Install(object);
    second = Install(object);
  }
  EXPECT_NE(first, second);
  EXPECT_GE(first, First_Free_Slot);
  SC::Delete_Cap(first);
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(Kelm::System_Calls::Client::Get_Value(second, 0), 1u);
  Invocation_Record params;
  SC::Initialize_Send(params, first);
  // The deletion goes directly through Kernel_Entry so that its error reply can be read: a slot
  // that is already empty answers INVALID_CAPABILITY.
  params.CONTROL.Set(F::DELETE);
  Kelm::Kernel_Entry(&params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::INVALID_CAPABILITY));  // already gone
  SC::Delete_Cap(second);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(Install(Make_Operation(nullptr)), first);  // the lowest free slot again
}

TEST_F(Kernel_Test, InterfaceRequestsOfOtherShapesAreRefused) {
  static constexpr std::string_view ops[] = {"One", "Two"};
  static constexpr Kelm::Interfaces::Objects::Interface_Description two{"Test.Two", {}, ops};
  // The description names two operations but only "Two" gets a handler. The interface still hands
  // out a capability for each, in the order of ops, so methods[0] exists and answers
  // OPERATION_NOT_IMPLEMENTED when called.
  const Capability iface = Install(Make_Interface(two, {{"Two", [](const Request&, Reply& r) { r.Send_Word(2); }}}));
  std::array<Capability, 2> methods{};
  SC::Get_Interface_Caps(iface, methods);
  EXPECT_EQ(Kelm::System_Calls::Client::Get_Value(methods[1], 0), 2u);
  Invocation_Record params;
  SC::Initialize_Send(params, methods[0]);  // no handler
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::OPERATION_NOT_IMPLEMENTED));
  const Kelm::Word shapes[][3] = {{0, 0, 5}, {0, 0, 0}};
  for (const auto& words : shapes) {
    SC::Initialize_Send(params, iface);
    for (Kelm::Word w : words) SC::Send_Word(params, w);
    SC::Invoke_Capability(params);
    EXPECT_EQ(params.CONTROL.ERROR(), Code(E::REQUEST_ERROR));
  }
  // A request with no words at all gets a different answer from the malformed ones above:
  // UNKNOWN_REQUEST, not REQUEST_ERROR.
  SC::Initialize_Send(params, iface);
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::UNKNOWN_REQUEST));
  SC::Initialize_Send(params, iface);
  SC::Send_Word(params, 1);  // no ancestor 1
  SC::Invoke_Capability(params);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::REQUEST_ERROR));
  // A handler for a name missing from the description is a mistake of the program, caught when the
  // interface is made and not at the first call.
  EXPECT_THROW(Make_Interface(two, {{"Three", nullptr}}), Kelm::Assertion_Error);
}

}  // namespace

namespace {

// Nine capabilities go out in several parts, and the second part fails after the first was
// accepted. The four capabilities already sent must be forgotten: the next message carries one and
// the handler must see 1, not 5.
TEST_F(Kernel_Test, AMessageWhosePartFailedLeavesNothingForTheNext) {
  std::size_t caps_seen = 0;
  const Capability target = Install(Make_Operation([&](const Request& q, Reply&) { caps_seen = q.Caps.size(); }));
  std::vector<Capability> caps;
  for (int i = 0; i < 4; ++i) caps.push_back(Install(Make_Operation(nullptr)));
  caps.push_back(3999);  // the second part names an empty slot
  caps.insert(caps.end(), 4, caps[0]);
  Invocation_Record params;
  SC::Initialize_Send(params, target);
  SC::Send_Caps(params, caps);
  EXPECT_EQ(params.CONTROL.ERROR(), Code(E::INVALID_CAPABILITY));
  SC::Invoke_Capability(params);  // refused locally: CAP is 0
  EXPECT_EQ(caps_seen, 0u);
  SC::Initialize_Send(params, target);
  SC::Send_Cap(params, caps[0]);
  SC::Invoke_Capability(params);
  EXPECT_EQ(caps_seen, 1u);
}

}  // namespace

namespace {

// The receiver's limit sets the size of the parts, so five capabilities at two per receive come as
// 2, 2 and 1. Unlike the nine-capability test, this loop does not answer the parts in between, and
// the next one still comes.
TEST_F(Kernel_Test, PartsFollowWhatTheReceiverAcceptsAndReplyBytesReachTheSink) {
  auto queue = Make_Receive_Queue();
  const Capability receive = Install(As_Object(queue));
  std::vector<Object_Ref> objects;
  for (int i = 0; i < 5; ++i) objects.push_back(Make_Operation(nullptr));
  std::string reply_bytes;
  Queue_Message(*queue, Host_Message{.Caps = objects, .On_Reply = [&](const Reply_Message& r) {
                                       reply_bytes.assign(reinterpret_cast<const char*>(r.Bytes.data()), r.Bytes.size());
                                     }});
  std::vector<unsigned> part_sizes;
  Invocation_Record params;
  do {
    SC::Initialize_Receive(params, receive);
    SC::Receive_Caps(params, 2);
    SC::Invoke_Capability(params);
    part_sizes.push_back(Kelm::Invocation::Sent_Cap_Count(params));
  } while (params.CONTROL.Has(F::CONTINUED));
  EXPECT_EQ(part_sizes, (std::vector<unsigned>{2, 2, 1}));
  Invocation_Record reply;
  SC::Initialize_Reply(reply, params.REPLY_CAP);
  // Here the bytes travel with the reply itself and reach the sink in Bytes. Four are sent, so
  // "read" arrives without the rest of the text.
  SC::Send_Buffer(reply, 4, Read_Only, false);
  SC::Invoke_Capability(reply);
  EXPECT_EQ(reply_bytes, "read");
}

}  // namespace
