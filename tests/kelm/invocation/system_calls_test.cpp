// Building, sending and reading messages against the host kernel, and the one-call operations.
#include "kelm/invocation/system_calls.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "kelm/base/exceptions.hpp"
#include "tests/kelm/invocation/kernel_fixture.hpp"

namespace {

using namespace Kelm::System_Calls;
using Kelm::Capability;
using Kelm::Word;
using Kelm::Host::Reply;
using Kelm::Host::Request;
using F = Kelm::Invocation::Invocation_Flag;
using E = Kelm::Invocation::Invocation_Error;

// What a fake service saw of one call.
struct Seen {
  // Copied out of the request, so the record stays valid after the call has ended.
  std::vector<Word> Words;
  std::size_t Caps = 0;
  // The objects behind the capabilities, not slot numbers. Tests compare them with Object_At of
  // the sender's slots.
  std::vector<Kelm::Host::Object_Ref> Cap_Objects;
  std::string Bytes;
  // The number of reply bytes the caller had room for, or 0 when the message offered no buffer.
  std::size_t Offered = 0;
};

class System_Calls_Test : public Kelm::Testing::Kernel_Fixture {
 protected:
  // Installs a service that records each call and answers with Answer.
  Capability Service(std::function<void(const Request&, Reply&)> answer = nullptr) {
    // The operation keeps a pointer to the fixture, and an answer that captures by reference also
    // points at the test's locals. Both must live as long as the capability may be invoked.
    return Kelm::Host::Install(Kelm::Host::Make_Operation([this, answer](const Request& q, Reply& r) {
      Seen s;
      s.Words.assign(q.Words.begin(), q.Words.end());
      s.Caps = q.Caps.size();
      s.Cap_Objects = q.Caps;
      s.Bytes.assign(q.Text());
      s.Offered = q.Offered;
      // Recorded before the answer runs, so Calls has the request even if the answer fails.
      Calls.push_back(s);
      if (answer) answer(q, r);
    }));
  }
  std::vector<Seen> Calls;
};

// Copies from the start of the invoke buffer without checking n, which must not exceed
// Buffer_Length().
std::string Buffer_Bytes(std::size_t n) {
  return std::string(reinterpret_cast<const char*>(Buffer_Address()), n);
}

TEST_F(System_Calls_Test, PreparedRecordsHaveTheirControlWords) {
  Invocation_Record params;
  // A leftover value, to show that Initialize_Send clears the data words and does not only set the
  // header.
  params.DATA[4] = 3;
  Initialize_Send(params, 9);
  EXPECT_EQ(params.CONTROL.Value, 0x190u);
  EXPECT_EQ(params.CAP, 9u);
  EXPECT_EQ(params.DATA[4], 0u);
  // The same record is prepared three times, and each control word must replace the one before.
  // Bits left over from 0x190 would spoil the 0xA0 expected here.
  Initialize_Receive(params, 2);
  EXPECT_EQ(params.CONTROL.Value, 0xA0u);
  Initialize_Reply(params, 5);
  EXPECT_EQ(params.CONTROL.Value, 0x40u);
}

// A record has room for eight words. The ninth sets ERROR with code 20 and clears CAP, and
// Invoke_Capability then returns without entering the kernel. Callers can therefore build a whole
// message without checks and look at the error once, after the invocation.
TEST_F(System_Calls_Test, NinthWordIsALocalErrorThatNeverReachesTheKernel) {
  const Capability cap = Service();
  Invocation_Record params;
  Initialize_Send(params, cap);
  for (Word w = 0; w < 9; ++w) Send_Word(params, 100 + w);
  // The words before the failing one stay in place; only 108, the ninth, is dropped.
  for (Word w = 0; w < 8; ++w) EXPECT_EQ(params.DATA[w], 100 + w);
  EXPECT_TRUE(params.CONTROL.Has(F::ERROR));
  EXPECT_EQ(params.CONTROL.ERROR(), 20u);
  EXPECT_EQ(params.CAP, 0u);
  Invoke_Capability(params);
  EXPECT_TRUE(Entered.empty());
  EXPECT_EQ(params.CONTROL.ERROR(), 20u);
}

// A 64-bit value takes two words, low half first. With seven words used, the low half 6 fills
// DATA[7] and the high half 5 finds no room, so the record ends up in error 20 with half the value
// in it.
TEST_F(System_Calls_Test, SixtyFourBitWordOnSevenStoresItsLowHalfOnly) {
  Invocation_Record params;
  Initialize_Send(params, 1);
  for (int i = 0; i < 7; ++i) Send_Word(params, 0u);
  Send_Word(params, std::uint64_t{0x0000000500000006});
  EXPECT_EQ(params.DATA[7], 6u);
  EXPECT_EQ(params.CONTROL.ERROR(), 20u);
  Invocation_Record one;
  Send_Word(one, 5);  // a literal takes the one-word form
  EXPECT_EQ(Kelm::Invocation::Sent_Word_Count(one), 1u);
}

TEST_F(System_Calls_Test, FifthCapabilityIsALocalError) {
  Invocation_Record params;
  Initialize_Send(params, 1);
  // The fifth capability is refused with code 19. It does not overwrite the fourth, which is still
  // 4 in CAPS[3].
  for (Capability c = 1; c <= 5; ++c) Send_Cap(params, c);
  EXPECT_EQ(params.CONTROL.ERROR(), 19u);
  EXPECT_EQ(params.CAPS[3], 4u);
  EXPECT_EQ(params.CAP, 0u);
}

TEST_F(System_Calls_Test, ManyCapabilitiesTravelInContinuedParts) {
  const Capability cap = Service();
  std::vector<Capability> caps;
  for (int i = 0; i < 9; ++i) caps.push_back(Kelm::Host::Install(Kelm::Host::Make_Operation(nullptr)));
  Invocation_Record params;
  Initialize_Send(params, cap);
  // Send_Caps enters the kernel itself when there are more than four: nine go as 4 + 4 in two
  // continued parts, and the last one stays in params for the caller's Invoke_Capability. The
  // target must be set before this call, because the parts already go to it.
  Send_Caps(params, caps);
  ASSERT_EQ(Entered.size(), 2u);
  for (int part = 0; part < 2; ++part) {
    // Compared with a plain send, this has the bits for sent capabilities and for a part to be
    // continued, and 3 as the index of the last capability.
    EXPECT_EQ(Entered[part].CONTROL.Value, 0x1802990u);
    EXPECT_EQ(Entered[part].CAP, cap);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Entered[part].CAPS[i], caps[part * 4 + i]);
  }
  EXPECT_EQ(params.CAPS[0], caps[8]);
  // The field holds the index of the last capability, not a count, so 0 here means that one is
  // present.
  EXPECT_EQ(params.CONTROL.LAST_SENT_CAP(), 0u);
  EXPECT_TRUE(Calls.empty());  // the parts are joined, not delivered one by one
  Invoke_Capability(params);
  ASSERT_EQ(Calls.size(), 1u);
  ASSERT_EQ(Calls[0].Caps, 9u);
  // The nine objects are all different, so this also checks that joining the parts keeps their
  // order.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Calls[0].Cap_Objects[i], Kelm::Host::Object_At(caps[i]));
}

// Four is the most that fits one record, so nothing is sent early. Null capabilities still count:
// four zeros give a count of 4.
TEST_F(System_Calls_Test, FourCapabilitiesTravelInTheCallersOwnMessage) {
  Invocation_Record params;
  Initialize_Send(params, Service());
  const std::array<Capability, 4> caps = {0, 0, 0, 0};
  Send_Caps(params, caps);
  EXPECT_TRUE(Entered.empty());
  EXPECT_EQ(Kelm::Invocation::Sent_Cap_Count(params), 4u);
}

// Six capabilities would be one part of four and a rest of two. The first part fails, so the error
// is kept in params, CAP is cleared, and the invocation that follows does not send the remaining
// two as if they were the whole message.
TEST_F(System_Calls_Test, AFailedPartKeepsItsErrorAndStopsTheMessage) {
  std::vector<Capability> caps(6, 0);
  Invocation_Record params;
  Initialize_Send(params, 4000);  // no object there
  Send_Caps(params, caps);
  ASSERT_EQ(Entered.size(), 1u);
  EXPECT_EQ(params.CAP, 0u);
  EXPECT_EQ(params.CONTROL.ERROR(), static_cast<std::uint32_t>(E::INVALID_CAPABILITY));
  Invoke_Capability(params);
  EXPECT_EQ(Entered.size(), 1u);
  EXPECT_EQ(params.CONTROL.ERROR(), static_cast<std::uint32_t>(E::INVALID_CAPABILITY));
}

// An item is a four-byte length, low byte first, then the text padded with zeros to a multiple of
// four. "abcde" takes 4 + 8 = 12 bytes, the empty text only its length field, and "wxyz" 4 + 4 = 8
// with no padding. The length field holds the unpadded size.
TEST_F(System_Calls_Test, TextItemsArePaddedToWholeWords) {
  Invocation_Record params;
  Initialize_Send(params, 1);
  Start_Items(params);
  Send_Text_Item(params, "abcde");
  EXPECT_EQ(params.BUFFER_LENGTH, 12);
  // The explicit size is needed because the expected bytes contain zeros, at which a plain literal
  // would end.
  EXPECT_EQ(Buffer_Bytes(12), std::string("\x05\0\0\0abcde\0\0\0", 12));
  Send_Text_Item(params, "");
  Send_Text_Item(params, "wxyz");
  EXPECT_EQ(params.BUFFER_LENGTH, 12 + 4 + 8);
  EXPECT_EQ(Buffer_Bytes(24).substr(12), std::string("\0\0\0\0\x04\0\0\0wxyz", 12));
  EXPECT_EQ(params.BUFFER_ADDRESS, Kelm::Host::Low_Address(Buffer_Address()));
}

TEST_F(System_Calls_Test, AnItemThatDoesNotFitStopsEveryLaterItem) {
  alignas(16) static std::byte small[20];
  Use_Buffer(small, sizeof small);
  Invocation_Record params;
  Initialize_Send(params, 1);
  Start_Items(params);
  Send_Text_Item(params, "abcde");
  Send_Text_Item(params, "fghij");  // needs 12, 8 remain
  EXPECT_EQ(params.CONTROL.ERROR(), static_cast<std::uint32_t>(E::BUFFER_TOO_SMALL));
  EXPECT_EQ(params.BUFFER_LENGTH, 12);
  // This item needs 4 + 4 = 8 bytes, just what remains. Adding it would give it number 2, the
  // place of the item that failed, and a receiver would take it for that one.
  Send_Text_Item(params, "k");  // would fit, but ERROR is set
  EXPECT_EQ(params.BUFFER_LENGTH, 12);
}

// Items are numbered from 1 and found by walking the length fields. The first takes 12 bytes, so
// the second has its length at offset 12 and its text at 16. Numbers 0 and 3 give a null address.
TEST_F(System_Calls_Test, BufferItemsAreFoundByNumber) {
  Invocation_Record params;
  Initialize_Send(params, 1);
  Start_Items(params);
  Send_Text_Item(params, "abcde");
  Send_Text_Item(params, "xy");
  const Buffer_Item second = Get_Buffer_Item(params, 2);
  EXPECT_EQ(second.Address, Buffer_Address() + 16);
  EXPECT_EQ(second.Length, 2u);
  EXPECT_EQ(Get_Buffer_Item(params, 1).Length, 5u);
  EXPECT_EQ(Get_Buffer_Item(params, 3).Address, nullptr);
  EXPECT_EQ(Get_Buffer_Item(params, 0).Address, nullptr);
  // A second length field that claims more than remains: no item.
  Buffer_Address()[12] = std::byte{9};
  EXPECT_EQ(Get_Buffer_Item(params, 2).Address, nullptr);
  // A record may come from elsewhere, so a negative length must also count as no items; read as
  // unsigned it would look like a huge buffer.
  params.BUFFER_LENGTH = -4;
  EXPECT_EQ(Get_Buffer_Item(params, 1).Address, nullptr);
}

TEST_F(System_Calls_Test, RepliesReadAsZeroWhereTheyCarryNothing) {
  const Capability cap = Service([](const Request&, Reply& r) { r.Send_Word(77); });
  Invocation_Record params;
  Initialize_Send(params, cap);
  Receive_Words(params, 2);
  Invoke_Capability(params);
  EXPECT_EQ(Get_Word_32(params, 0), 77u);
  EXPECT_EQ(Get_Word_32(params, 1), 0u);
  // Words 0 and 1 are joined with word 0 as the low half. The missing word 1 counts as 0, so the
  // value is still 77.
  EXPECT_EQ(Get_Word_64(params, 0), 77u);
  // Index 9 lies beyond the eight data words and yields 0 instead of reading past the array.
  EXPECT_EQ(Get_Word(params, 9), 0u);
}

TEST_F(System_Calls_Test, ReplyWordsAreDeliveredOnlyAsFarAsAccepted) {
  const Capability cap = Service([](const Request&, Reply& r) {
    for (Word w = 1; w <= 5; ++w) r.Send_Word(w);
  });
  Invocation_Record params;
  Initialize_Send(params, cap);
  Receive_Words(params, 3);
  Invoke_Capability(params);
  // The count is that of the words delivered, not of the five sent. The surplus is dropped without
  // an error, so a caller that needs to notice it must accept more words.
  EXPECT_EQ(Kelm::Invocation::Sent_Word_Count(params), 3u);
  EXPECT_EQ(params.DATA[3], 0u);
}

TEST_F(System_Calls_Test, ReceiveBufferWithoutAnInvokeBufferFailsLocally) {
  Use_Buffer(nullptr, 0);
  EXPECT_FALSE(Have_Buffer());
  Invocation_Record params;
  Initialize_Send(params, Service());
  // The missing buffer is noted as an error in the record here, while the message is being built;
  // Invoke_Capability then only hands it back.
  Receive_Buffer(params);
  Invoke_Capability(params);
  EXPECT_TRUE(Entered.empty());
  EXPECT_EQ(params.CONTROL.ERROR(), static_cast<std::uint32_t>(E::NO_INVOKE_BUFFER));
  Invocation_Record text;
  Initialize_Send(text, 1);
  Send_Text(text, "x");
  EXPECT_EQ(text.CONTROL.ERROR(), static_cast<std::uint32_t>(E::NO_INVOKE_BUFFER));
}

TEST_F(System_Calls_Test, ReplyBytesGoToTheStartOfTheOfferedBuffer) {
  const Capability cap = Service([](const Request&, Reply& r) {
    r.Send_Text("hello");
    r.Send_Word(42);
  });
  Invocation_Record params;
  Initialize_Send(params, cap);
  // Two words for one word of answer: the byte count takes word 0 and moves the service's own word
  // to 1. Accepting only one would lose the 42.
  Receive_Words(params, 2);
  Receive_Buffer(params, 100);
  EXPECT_EQ(params.CONTROL.Value & 0x3u, 0x3u);
  Invoke_Capability(params);
  EXPECT_EQ(Calls[0].Offered, 100u);
  EXPECT_EQ(Get_Word(params, 0), 5u);  // the count
  EXPECT_EQ(Get_Word(params, 1), 42u);
  EXPECT_TRUE(params.CONTROL.Has(F::SEND_BUFFER));
  EXPECT_EQ(params.BUFFER_ADDRESS, Kelm::Host::Low_Address(Buffer_Address()));
  EXPECT_EQ(params.BUFFER_LENGTH, 5);
  // The reply carries a buffer, so its own length of 5 decides and the 0 passed here is ignored.
  EXPECT_EQ(Copy_Text(params, 0), "hello");
  std::array<std::byte, 3> three{};
  // The copy stops at the end of the destination: three of the five bytes, "hel".
  EXPECT_EQ(Copy_Storage_Array(params, three), 3u);
  EXPECT_EQ(three[2], std::byte{'l'});
}

TEST_F(System_Calls_Test, ReplyBytesNeverPassTheOfferedLength) {
  const Capability cap = Service([](const Request&, Reply& r) { r.Send_Text("0123456789"); });
  Invocation_Record params;
  Initialize_Send(params, cap);
  Receive_Words(params, 1);
  Receive_Buffer(params, 4);
  Invoke_Capability(params);
  // The count is the number of bytes delivered, 4, not the 10 the service sent, so it can be used
  // as a length within the offered buffer.
  EXPECT_EQ(Get_Word(params, 0), 4u);
  EXPECT_EQ(Buffer_Bytes(6), std::string("0123\0\0", 6));
}

// With no buffer in the reply, the length argument decides how much is taken from the start of the
// invoke buffer. It is cut to Buffer_Length(), so 99999 cannot read past the end.
TEST_F(System_Calls_Test, CopyTextWithoutAReplyBufferTakesLengthBytes) {
  Invocation_Record params;  // a reply without a buffer
  std::memcpy(Buffer_Address(), "abc", 3);
  std::array<char, 10> text{};
  EXPECT_EQ(Copy_Text(params, 2, text), 2u);
  EXPECT_EQ(std::string(text.data(), 2), "ab");
  EXPECT_EQ(Copy_Text(params, 99999).size(), Buffer_Length());
}

TEST_F(System_Calls_Test, SentTextAndBytesArriveWhole) {
  const Capability cap = Service();
  Invocation_Record params;
  Initialize_Send(params, cap);
  Send_Text(params, "name");
  EXPECT_EQ(params.CONTROL.Value, 0x192u);
  Invoke_Capability(params);
  EXPECT_EQ(Calls[0].Bytes, "name");
  EXPECT_EQ(Calls[0].Offered, 0u);
  const std::array<std::byte, 2> bytes = {std::byte{1}, std::byte{2}};
  Initialize_Send(params, cap);
  // The last argument also offers the buffer for the reply, with the same length as the bytes
  // sent, hence 2 offered below. Send_Text offers nothing.
  Send_Storage_Array(params, bytes, true);
  Invoke_Capability(params);
  EXPECT_EQ(Calls[1].Bytes, std::string("\x01\x02", 2));
  EXPECT_EQ(Calls[1].Offered, 2u);
  std::vector<std::byte> too_long(Buffer_Length() + 1);
  // Bytes that exceed the invoke buffer raise Constraint_Error at once, whereas a missing buffer
  // is only noted in the record.
  EXPECT_THROW(Send_Storage_Array(params, too_long, false), Kelm::Constraint_Error);
}

// Counts beyond the record's eight words and four capabilities throw instead of setting ERROR,
// which is kept for messages that run out of room as they are built.
TEST_F(System_Calls_Test, PreconditionsFailLoudly) {
  Invocation_Record params;
  EXPECT_THROW(Receive_Words(params, 9), Kelm::Constraint_Error);
  EXPECT_THROW(Receive_Caps(params, 5), Kelm::Constraint_Error);
  EXPECT_THROW(Send_Storage_Offset(params, -1), Kelm::Constraint_Error);
  std::array<Word, 9> nine{};
  EXPECT_THROW(Invoke_Blocking_Send(1, nine, {}, {}, {}), Kelm::Constraint_Error);
  Receive_Words(params, 3);
  // Three accepted words are stored as last index 2. An index cannot express none, so accepting 0
  // has to clear the RECV_WORDS flag instead.
  EXPECT_EQ(params.CONTROL.LAST_RECV_WORD(), 2u);
  Receive_Words(params, 0);
  EXPECT_FALSE(params.CONTROL.Has(F::RECV_WORDS));
}

TEST_F(System_Calls_Test, InvokeCopiesWhatTheReplyCarries) {
  auto target = Kelm::Host::Make_Operation(nullptr);
  const Capability cap = Service([&](const Request& q, Reply& r) {
    r.Send_Word(q.Word_At(0) + 1);
    r.Send_Cap(target);
  });
  const std::array<Word, 1> send = {41};
  // The fillers show what is written: only entries that the reply carries are replaced, and the
  // others keep 7. Callers must set their own defaults beforehand.
  std::array<Word, 3> words = {7, 7, 7};
  std::array<Capability, 2> caps = {7, 7};
  Invoke_Blocking_Send(cap, send, {}, words, caps);
  // Room for three words gives last index 2 at bit 20, and room for two capabilities gives last
  // index 1 at bit 25. The single sent word has index 0 and adds only its flag, 0x200.
  EXPECT_EQ(Entered[0].CONTROL.Value, 0x190u | 0x200u | 0x400u | 0x1000u | (2u << 20) | (1u << 25));
  EXPECT_EQ(words[0], 42u);
  EXPECT_EQ(words[1], 7u);
  EXPECT_NE(caps[0], 0u);
  EXPECT_EQ(caps[1], 7u);
  EXPECT_EQ(Kelm::Host::Object_At(caps[0]), target);
}

// ---------------------------------------------------------------- one-call operations

TEST_F(System_Calls_Test, DeleteAndNextSlot) {
  const Capability cap = Service();
  Delete_Cap(cap);
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x4190u);
  EXPECT_EQ(Kelm::Host::Object_At(cap), nullptr);
  const std::size_t entered = Entered.size();
  // Deleting capability 0 does nothing and stays out of the kernel, so callers need not test for
  // it first.
  Delete_Cap(0);
  EXPECT_EQ(Entered.size(), entered);
  const Capability other = Service();
  // The answer holds only until another capability is installed or deleted, so the Install that
  // checks it comes directly after.
  const Word next = Next_Slot(other);
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x8190u);
  EXPECT_EQ(Kelm::Host::Install(Kelm::Host::Make_Operation(nullptr)), next);
  EXPECT_EQ(Next_Slot(3999), 0u);
}

TEST_F(System_Calls_Test, SignalOperationsAndTheirRecords) {
  bool pending = true;
  const Capability signals = Service([&](const Request& q, Reply& r) {
    // Matches only Take_Interrupt's message, two words with 1 as the second. Ignore_Named_Signal
    // also sends two words but has 2 there, and it must not use up the pending interrupt.
    if (q.Words.size() == 2 && q.Word_At(1) == 1) {
      r.Send_Word(pending ? 1 : 0);
      pending = false;
    }
  });
  const Capability make = Service([](const Request&, Reply& r) { r.Send_Cap(Kelm::Host::Make_Operation(nullptr)); });
  const Capability rescind = Service();
  Use_Capabilities(0, 0, rescind, make, signals);

  const std::size_t before = Entered.size();
  // Create_Signal_Cap refuses 7 and 32 and accepts 8, while Handle_Named_Signal refuses 8 and
  // accepts 3. Numbers out of range are turned down before any invocation, as the unchanged count
  // shows.
  EXPECT_EQ(Create_Signal_Cap(7), 0u);
  EXPECT_EQ(Create_Signal_Cap(32), 0u);
  EXPECT_FALSE(Handle_Named_Signal(8));
  EXPECT_EQ(Entered.size(), before);

  EXPECT_NE(Create_Signal_Cap(8), 0u);
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x1390u);
  EXPECT_TRUE(Handle_Named_Signal(3));
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x390u);
  EXPECT_TRUE(Ignore_Named_Signal(0));
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x20390u);
  EXPECT_EQ(Entered.back().DATA[1], 2u);
  EXPECT_TRUE(Take_Interrupt());
  // Differs from the ignore message by 0x400, since this call accepts a word back: 1 for a pending
  // interrupt, 0 for none.
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x20790u);
  EXPECT_FALSE(Take_Interrupt());
  Rescind_Cap(make);
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x990u);
  // The call goes to the rescind capability, and the one to be rescinded travels as its argument.
  EXPECT_EQ(Entered.back().CAPS[0], make);
}

// A zero argument means leave as it is, so capabilities can be set in several calls. The second
// call sets 12 and must not wipe out the 11; the price is that this function cannot set one back
// to 0.
TEST_F(System_Calls_Test, UseCapabilitiesKeepsWhatAZeroLeavesOut) {
  Use_Capabilities(11, 0, 0, 0, 0);
  Use_Capabilities(0, 0, 0, 0, 12);
  EXPECT_EQ(Create_Endpoint_Capability(), 11u);
  EXPECT_EQ(Handle_Signal_Capability(), 12u);
  EXPECT_EQ(Local_Capability(Local_Cap_Type::CREATE_ENDPOINT), 11u);
  EXPECT_EQ(Delete_Cap_Capability(), 0u);
}

// An interface of ten methods, for the page operations.
constexpr std::string_view Ten_Operations[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
// Ten is not a multiple of four, so the last page is a partial one.
constexpr Kelm::Interfaces::Objects::Interface_Description Ten{"Test.Ten", {}, Ten_Operations};

TEST_F(System_Calls_Test, InterfaceCapsComeInPagesOfFour) {
  const Capability cap = Kelm::Host::Install(Kelm::Host::Make_Interface(Ten, {}));
  std::array<Capability, 10> caps{};
  Get_Interface_Caps(cap, caps);
  ASSERT_EQ(Entered.size(), 3u);
  // Second word the first index, third the count: ten methods are fetched as 4, 4 and 2. The last
  // request asks only for what is left, not for a full page.
  const Word pages[3][3] = {{0, 0, 4}, {0, 4, 4}, {0, 8, 2}};
  for (int p = 0; p < 3; ++p)
    for (int w = 0; w < 3; ++w) EXPECT_EQ(Entered[p].DATA[w], pages[p][w]);
  EXPECT_EQ(Entered[0].CONTROL.Value, 0x6041390u);
  for (Capability c : caps) EXPECT_NE(c, 0u);
  EXPECT_NE(Get_Interface_Cap(cap, 9), 0u);
  // Index 9 is the last method; one past it gives 0 and no exception.
  EXPECT_EQ(Get_Interface_Cap(cap, 10), 0u);
}

// Get_Page overwrites every entry, so the two the service did not fill turn from 9 to 0.
// Invoke_Blocking_Send differs in leaving such entries alone.
TEST_F(System_Calls_Test, AShortPageLeavesZeros) {
  const Capability cap = Service([](const Request&, Reply& r) {
    r.Send_Cap(Kelm::Host::Make_Operation(nullptr));
    r.Send_Cap(Kelm::Host::Make_Operation(nullptr));
  });
  std::array<Capability, 4> caps = {9, 9, 9, 9};
  Get_Page(cap, 0, caps);
  EXPECT_NE(caps[1], 0u);
  EXPECT_EQ(caps[2], 0u);
  EXPECT_EQ(caps[3], 0u);
  std::array<Capability, 5> five{};
  // A page is one message, and a message holds four capabilities.
  EXPECT_THROW(Get_Page(cap, 0, five), Kelm::Constraint_Error);
}

TEST_F(System_Calls_Test, OneCallClients) {
  const Capability silent = Service();
  // Without a word in the reply, Get_Value returns this fixed value instead of 0, so a missing
  // answer can be told from a real zero, though not from a service that sends this very number.
  EXPECT_EQ(Client::Get_Value(silent, 1), 0xBAADF00Du);
  const Capability answers = Service([](const Request& q, Reply& r) { r.Send_Word(q.Word_At(0) * 2); });
  EXPECT_EQ(Client::Get_Value(answers, 21), 42u);
  EXPECT_EQ(Client::Get_Capability(silent, {}), 0u);
  Client::Send_String(silent, "");
  // An empty string is still sent, as a buffer of length 0; the service is called and sees empty
  // text.
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x192u);
  EXPECT_EQ(Entered.back().BUFFER_LENGTH, 0);
  Client::Send_String(silent, "out");
  EXPECT_EQ(Calls.back().Bytes, "out");
  // One byte more than the 4096 of the test's invoke buffer. Send_String does not split, so it
  // throws.
  EXPECT_THROW(Client::Send_String(silent, std::string(4097, 'x')), Kelm::Constraint_Error);
  const std::array<Word, 2> words = {5, 6};
  Client::Send(silent, words);
  EXPECT_EQ(Calls.back().Words, (std::vector<Word>{5, 6}));
}

}  // namespace
