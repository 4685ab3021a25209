// The invocation record's layout, control word and small operations.
#include "kelm/invocation/invocation.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "kelm/base/exceptions.hpp"

namespace {

using namespace Kelm::Invocation;
using F = Invocation_Flag;

TEST(Invocation_Record, DefaultIsEightyZeroBytes) {
  Invocation_Record params;
  // Copying the object's bytes checks any padding as well as the fields, which matters for a
  // record that is handed over as raw memory.
  unsigned char bytes[sizeof params];
  std::memcpy(bytes, &params, sizeof params);
  for (unsigned char b : bytes) EXPECT_EQ(b, 0);
  EXPECT_EQ(Sent_Word_Count(params), 0u);
  EXPECT_EQ(Sent_Cap_Count(params), 0u);
  EXPECT_EQ(params.CAP, 0u);
}

// Each value has distinct bytes at its ends, so a field that moves or is stored in another byte
// order fails. The offsets hold for a little-endian machine.
TEST(Invocation_Record, FieldsLieAtTheirBytes) {
  Invocation_Record params;
  params.CONTROL.Value = 0x04030201;
  params.ENDPOINT = 0x1122334455667788;
  params.DATA[7] = 0xAABBCCDD;
  params.BUFFER_LENGTH = -2;
  unsigned char bytes[80];
  std::memcpy(bytes, &params, sizeof bytes);
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[3], 0x04);
  EXPECT_EQ(bytes[12], 0x88);  // ENDPOINT, low byte first, unaligned
  EXPECT_EQ(bytes[19], 0x11);
  // DATA begins at byte 24 and its eighth word lies 7 * 4 = 28 bytes further on.
  EXPECT_EQ(bytes[24 + 28], 0xDD);
  // BUFFER_LENGTH is signed: -2 is 0xFFFFFFFE, so its low byte is 0xFE and its high byte 0xFF.
  EXPECT_EQ(bytes[76], 0xFE);
  EXPECT_EQ(bytes[79], 0xFF);
}

TEST(Invocation_Record, EightWordsThenTheNinthWraps) {
  Invocation_Record params;
  for (Kelm::Word w = 1; w <= 8; ++w) Send_Word(params, w * 10);
  EXPECT_EQ(Sent_Word_Count(params), 8u);
  // The control word holds the index of the last word, not the count, so eight words give 7. Zero
  // words and one word both have index 0 and need the SEND_WORDS flag to tell them apart.
  EXPECT_EQ(params.CONTROL.LAST_SENT_WORD(), 7u);
  EXPECT_EQ(params.DATA[7], 80u);
  // The index goes from 7 back to 0, so the first word is overwritten and the count falls to 1. No
  // error is set, so a sender has to keep to eight words itself.
  Send_Word(params, 99);
  EXPECT_EQ(params.DATA[0], 99u);
  EXPECT_EQ(Sent_Word_Count(params), 1u);
  EXPECT_FALSE(params.CONTROL.Has(F::ERROR));
}

// As with words, the fifth capability replaces the first and the count restarts at 1.
TEST(Invocation_Record, CapsWrapAfterTheFourth) {
  Invocation_Record params;
  for (Kelm::Capability c = 1; c <= 5; ++c) Send_Cap(params, c);
  EXPECT_EQ(params.CAPS[0], 5u);
  EXPECT_EQ(Sent_Cap_Count(params), 1u);
}

TEST(Invocation_Record, UnsentWordsAndCapsReadAsZero) {
  Invocation_Record params;
  // Put directly into the array, past what is sent below. The reads must go by the sent count and
  // give 0, never these leftovers.
  params.DATA[3] = 7;  // stale
  params.CAPS[2] = 9;
  for (int i = 0; i < 3; ++i) Send_Word(params, 1);
  Send_Cap(params, 4);
  Send_Cap(params, 4);
  EXPECT_EQ(Sent_Word(params, 3), 0u);
  EXPECT_EQ(Sent_Word(params, 2), 1u);
  EXPECT_EQ(Sent_Cap(params, 2), 0u);
  EXPECT_EQ(Sent_Cap(params, 1), 4u);
  std::vector<Kelm::Word> seen;
  // Visits the three sent words and stops before the stale one in DATA[3].
  For_Each_Sent_Word(params, [&](Kelm::Word w) { seen.push_back(w); });
  EXPECT_EQ(seen.size(), 3u);
}

TEST(Invocation_Record, ObjectIdTravelsLowWordFirst) {
  Invocation_Record params;
  Send_Object_Id(params, (Kelm::Object_Id{1} << 32) | 2);
  EXPECT_EQ(params.DATA[0], 2u);
  EXPECT_EQ(params.DATA[1], 1u);
  EXPECT_EQ(Get_Object_Id(params, 0), (Kelm::Object_Id{1} << 32) | 2);
  // An id that starts at the last word takes its high half from DATA[0]: 5 is the low word and 6
  // the high one.
  params.DATA[7] = 5;
  params.DATA[0] = 6;
  EXPECT_EQ(Get_Object_Id(params, 7), (Kelm::Object_Id{6} << 32) | 5);  // wraps to DATA(0)
}

TEST(Invocation_Record, SetErrorKeepsTheReceiveFields) {
  Invocation_Record params;
  // Sets up a record in the middle of a call, so the test can show which parts Set_Error clears
  // and which it leaves.
  for (F flag : {F::SEND, F::BLOCK, F::CREATE_REPLY_CAP, F::SEND_CAPS, F::RECV_CAPS}) params.CONTROL.Set(flag);
  params.CONTROL.Set_LAST_RECV_CAP(2);
  params.CONTROL.Set_LAST_RECV_WORD(5);
  params.CONTROL.Set_LAST_SENT_CAP(1);
  Set_Error(params, Invocation_Error::CLOSED, 1, 2, 3);
  // The call's flags are all gone. LAST_SENT_CAP still reads 1 below, but without SEND_CAPS it
  // counts for nothing.
  EXPECT_EQ(params.CONTROL.FLAGS(), Flag_Bit(F::ERROR) | Flag_Bit(F::SEND_WORDS));
  EXPECT_EQ(params.CONTROL.LAST_RECV_CAP(), 2u);
  EXPECT_EQ(params.CONTROL.LAST_RECV_WORD(), 5u);
  EXPECT_EQ(params.CONTROL.LAST_SENT_CAP(), 1u);
  // Four words are sent, the error number and the three details, so the last index is 3.
  EXPECT_EQ(params.CONTROL.LAST_SENT_WORD(), 3u);
  EXPECT_EQ(params.CONTROL.ERROR(), 8u);
  // The error number stands twice, in the control word and as the first data word, and both must
  // agree.
  EXPECT_EQ(params.DATA[0], 8u);
  EXPECT_EQ(params.DATA[3], 3u);
}

TEST(Invocation_Record, ControlWordsOfACall) {
  Invocation_Record params;
  for (F flag : {F::SEND, F::BLOCK, F::CREATE_REPLY_CAP}) params.CONTROL.Set(flag);
  EXPECT_EQ(params.CONTROL.Value, 0x190u);
  Send_Word(params, 1);
  // Sending one word adds only the SEND_WORDS flag, 0x200, as its last index is 0.
  EXPECT_EQ(params.CONTROL.Value, 0x390u);
  Invocation_Record caps;
  for (F flag : {F::SEND, F::BLOCK, F::CREATE_REPLY_CAP}) caps.CONTROL.Set(flag);
  for (int i = 0; i < 4; ++i) Send_Cap(caps, 1);
  // Four capabilities add the flag 0x800 and the last index 3, which fills the two bits from 23
  // on.
  EXPECT_EQ(caps.CONTROL.Value, 0x190u | 0x800u | (1u << 23) | (1u << 24));
}

TEST(Invocation_Record, WaitingMeansReceiveOrBlock) {
  Invocation_Record params;
  EXPECT_FALSE(Waiting(params));
  params.CONTROL.Set(F::SEND);
  // A plain send doesn't wait; BLOCK makes it wait, and RECEIVE does so without BLOCK.
  EXPECT_FALSE(Waiting(params));
  params.CONTROL.Set(F::BLOCK);
  EXPECT_TRUE(Waiting(params));
  Invocation_Record receive;
  receive.CONTROL.Set(F::RECEIVE);
  EXPECT_TRUE(Waiting(receive));
}

TEST(Invocation_Record, SentBufferLengthNeedsTheFlag) {
  Invocation_Record params;
  params.BUFFER_LENGTH = 12;
  EXPECT_EQ(Sent_Buffer_Length(params), 0u);
  params.CONTROL.Set(F::SEND_BUFFER);
  EXPECT_EQ(Sent_Buffer_Length(params), 12u);
  // A negative length counts as 0 even with the flag set; turned straight into an unsigned number
  // it would be enormous.
  params.BUFFER_LENGTH = -1;
  EXPECT_EQ(Sent_Buffer_Length(params), 0u);
}

TEST(Invocation_Record, ImagesAreTheLiteralNames) {
  EXPECT_STREQ(Image(F::CREATE_REPLY_CAP), "CREATE_REPLY_CAP");
  EXPECT_STREQ(Image(F::NEXT_SLOT), "NEXT_SLOT");
  EXPECT_STREQ(Image(Invocation_Error::OK), "OK");
  EXPECT_STREQ(Image(Invocation_Error::INTERRUPTED), "INTERRUPTED");
  EXPECT_STREQ(Image(Invocation_Error::BUFFER_TOO_LARGE), "BUFFER_TOO_LARGE");
  // A number without a name raises an error, so callers never get a null or made-up string for it.
  EXPECT_THROW(Image(static_cast<Invocation_Error>(23)), Kelm::Constraint_Error);
}

}  // namespace
