// The small operations on an invocation record: counts, reads and wrapping appends.
#include "kelm/invocation/invocation.hpp"

#include "kelm/base/exceptions.hpp"

namespace Kelm::Invocation {

namespace {
using F = Invocation_Flag;
}

const char* Image(Invocation_Flag flag) {
  // The bit position is the index, so the order must follow the enum. Too many names would not
  // compile, but a missing one would leave a null pointer at the end.
  static constexpr const char* names[Invocation_Flag_Count] = {
      "WRITABLE_BUFFER", "SEND_BUFFER", "NO_TRACE", "ERROR",     "SEND",        "RECEIVE",
      "REPLY",           "BLOCK",       "CREATE_REPLY_CAP",      "SEND_WORDS",  "RECV_WORDS",
      "SEND_CAPS",       "RECV_CAPS",   "CONTINUED",             "DELETE",      "NEXT_SLOT"};
  const auto position = static_cast<std::uint32_t>(flag);
  if (position >= Invocation_Flag_Count) throw Constraint_Error("not an invocation flag");
  return names[position];
}

const char* Image(Invocation_Error error) {
  // Indexed by code, so each name must stand at its enum value: INTERRUPTED is code 21 and the
  // twenty-second entry.
  static constexpr const char* names[Invocation_Error_Count] = {
      "OK",
      "INVALID_CAPABILITY",
      "OUT_OF_CAPABILITIES",
      "OUT_OF_ENDPOINTS",
      "UNKNOWN_REQUEST",
      "REQUEST_ERROR",
      "NO_ACCESS",
      "REQUEST_WOULD_BLOCK",
      "CLOSED",
      "INVALID_ENDPOINT",
      "INVALID_OPERATION",
      "INVALID_OBJECT",
      "OPERATION_NOT_IMPLEMENTED",
      "MISSING_DATA",
      "UNKNOWN_ERROR",
      "UNDEFINED_ERROR",
      "NO_INVOKE_BUFFER",
      "BUFFER_TOO_SMALL",
      "EXCEPTION_RAISED",
      "TOO_MANY_CAPABILITIES",
      "TOO_MANY_WORDS",
      "INTERRUPTED",
      "BUFFER_TOO_LARGE"};
  const auto code = static_cast<std::uint32_t>(error);
  // The ERROR field has five bits and can hold 23 to 31, so a code cast straight from a record can
  // fail here.
  if (code >= Invocation_Error_Count) throw Constraint_Error("not an invocation error code");
  return names[code];
}

bool Waiting(const Invocation_Record& params) {
  return params.CONTROL.Has(F::RECEIVE) || params.CONTROL.Has(F::BLOCK);
}

// The field holds the last index, not a count: 0 with SEND_WORDS set means one word, and only the
// clear flag means none.
unsigned Sent_Word_Count(const Invocation_Record& params) {
  return params.CONTROL.Has(F::SEND_WORDS) ? params.CONTROL.LAST_SENT_WORD() + 1 : 0;
}

unsigned Sent_Cap_Count(const Invocation_Record& params) {
  return params.CONTROL.Has(F::SEND_CAPS) ? params.CONTROL.LAST_SENT_CAP() + 1 : 0;
}

unsigned Sent_Buffer_Length(const Invocation_Record& params) {
  // Negative lengths must be caught before the cast, which would turn -1 into 4294967295.
  if (!params.CONTROL.Has(F::SEND_BUFFER) || params.BUFFER_LENGTH < 0) return 0;
  return static_cast<unsigned>(params.BUFFER_LENGTH);
}

// The three-bit field limits the count to 8, so this test also keeps the read inside DATA. A value
// left in an uncounted word reads as 0.
Word Sent_Word(const Invocation_Record& params, unsigned index) {
  return index < Sent_Word_Count(params) ? params.DATA[index] : 0;
}

Capability Sent_Cap(const Invocation_Record& params, unsigned index) {
  return index < Sent_Cap_Count(params) ? params.CAPS[index] : 0;
}

Object_Id Detail::Get_Object_Id(const Invocation_Record& params, unsigned index) {
  const Word low = params.DATA[index % 8];
  const Word high = params.DATA[(index + 1) % 8];
  // High is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  return low | (Object_Id{high} << 32);
}

void Detail::Send_Word(Invocation_Record& params, Word word) {
  unsigned index = 0;
  if (params.CONTROL.Has(F::SEND_WORDS)) {
    // LAST_SENT_WORD doubles as the append position. After index 7 comes (7 + 1) % 8 = 0, so a
    // ninth word replaces the first and the count falls back to 1.
    index = (params.CONTROL.LAST_SENT_WORD() + 1) % 8;
  } else {
    params.CONTROL.Set(F::SEND_WORDS);
  }
  params.CONTROL.Set_LAST_SENT_WORD(index);
  params.DATA[index] = word;
}

void Detail::Send_Cap(Invocation_Record& params, Capability cap) {
  unsigned index = 0;
  if (params.CONTROL.Has(F::SEND_CAPS)) {
    // Works as in Send_Word but with four slots: after index 3 the next capability goes to slot 0.
    index = (params.CONTROL.LAST_SENT_CAP() + 1) % 4;
  } else {
    params.CONTROL.Set(F::SEND_CAPS);
  }
  params.CONTROL.Set_LAST_SENT_CAP(index);
  params.CAPS[index] = cap;
}

void Detail::Send_Object_Id(Invocation_Record& params, Object_Id id) {
  // Low word first, as Get_Object_Id reads it: 0x0000000100000002 is sent as 2, then 1.
  Detail::Send_Word(params, static_cast<Word>(id));
  Detail::Send_Word(params, static_cast<Word>(id >> 32));
}

void Set_Error(Invocation_Record& params, Invocation_Error error, Word word_1, Word word_2, Word word_3) {
  const auto code = static_cast<std::uint32_t>(error);
  params.DATA[0] = code;
  params.DATA[1] = word_1;
  params.DATA[2] = word_2;
  params.DATA[3] = word_3;
  // This replaces all sixteen flags, so SEND, REPLY or any other flag the message needs must be
  // set after this call. Capabilities and buffer fields keep their values but no longer count as
  // sent.
  params.CONTROL.Set_FLAGS(Flag_Bit(F::ERROR) | Flag_Bit(F::SEND_WORDS));
  params.CONTROL.Set_LAST_SENT_WORD(3);
  params.CONTROL.Set_ERROR(code);
}

}  // namespace Kelm::Invocation
