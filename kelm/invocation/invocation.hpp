// The invocation record: the kernel's only argument, its control word, flags and error codes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace Kelm {

// A 32-bit data word of a message.
using Word = std::uint32_t;
// A capability slot number of the process; 0 means none.
using Capability = std::uint32_t;
// A 64-bit identifier that travels as two data words, the low word first.
using Object_Id = std::uint64_t;

}  // namespace Kelm

namespace Kelm::Invocation {

using Kelm::Capability;
using Kelm::Object_Id;
using Kelm::Word;

inline constexpr int Object_Id_Words = 2;
inline constexpr bool Object_Fits_In_Word = false;

// The sixteen flags of the control word; the value of each is its bit position.
enum class Invocation_Flag : std::uint32_t {
  WRITABLE_BUFFER = 0,
  SEND_BUFFER = 1,
  NO_TRACE = 2,
  ERROR = 3,
  SEND = 4,
  RECEIVE = 5,
  REPLY = 6,
  BLOCK = 7,
  CREATE_REPLY_CAP = 8,
  SEND_WORDS = 9,
  RECV_WORDS = 10,
  SEND_CAPS = 11,
  RECV_CAPS = 12,
  CONTINUED = 13,
  DELETE = 14,
  NEXT_SLOT = 15,
};
inline constexpr int Invocation_Flag_Count = 16;

// The image of a flag: its literal name.
const char* Image(Invocation_Flag flag);

// The codes of the control word's ERROR field; 23 to 31 are not codes.
enum class Invocation_Error : std::uint32_t {
  OK = 0,
  INVALID_CAPABILITY = 1,
  OUT_OF_CAPABILITIES = 2,
  OUT_OF_ENDPOINTS = 3,
  UNKNOWN_REQUEST = 4,
  REQUEST_ERROR = 5,
  NO_ACCESS = 6,
  REQUEST_WOULD_BLOCK = 7,
  CLOSED = 8,
  INVALID_ENDPOINT = 9,
  INVALID_OPERATION = 10,
  INVALID_OBJECT = 11,
  OPERATION_NOT_IMPLEMENTED = 12,
  MISSING_DATA = 13,
  UNKNOWN_ERROR = 14,
  UNDEFINED_ERROR = 15,
  NO_INVOKE_BUFFER = 16,
  BUFFER_TOO_SMALL = 17,
  EXCEPTION_RAISED = 18,
  TOO_MANY_CAPABILITIES = 19,
  TOO_MANY_WORDS = 20,
  INTERRUPTED = 21,
  BUFFER_TOO_LARGE = 22,
};
inline constexpr std::uint32_t Invocation_Error_Count = 23;

// The image of an error code: its literal name ("INTERRUPTED"); a value of 23
// or above is not a code and raises Constraint_Error.
const char* Image(Invocation_Error error);

// The bit of FLAGS that holds Flag.
constexpr std::uint32_t Flag_Bit(Invocation_Flag flag) {
  return std::uint32_t{1} << static_cast<std::uint32_t>(flag);
}

// The 32-bit control word. Its fields are read and written by the accessors
// named after them, so the bit layout below is the only one in the code:
//   0-15 FLAGS, 16 RESERVED, 17-19 LAST_SENT_WORD, 20-22 LAST_RECV_WORD,
//   23-24 LAST_SENT_CAP, 25-26 LAST_RECV_CAP, 27-31 ERROR.
struct Control_Word {
  std::uint32_t Value = 0;

  constexpr std::uint32_t FLAGS() const { return Field(0, 16); }
  constexpr std::uint32_t RESERVED() const { return Field(16, 1); }
  constexpr std::uint32_t LAST_SENT_WORD() const { return Field(17, 3); }
  constexpr std::uint32_t LAST_RECV_WORD() const { return Field(20, 3); }
  constexpr std::uint32_t LAST_SENT_CAP() const { return Field(23, 2); }
  constexpr std::uint32_t LAST_RECV_CAP() const { return Field(25, 2); }
  constexpr std::uint32_t ERROR() const { return Field(27, 5); }

  constexpr void Set_FLAGS(std::uint32_t v) { Set_Field(0, 16, v); }
  constexpr void Set_RESERVED(std::uint32_t v) { Set_Field(16, 1, v); }
  constexpr void Set_LAST_SENT_WORD(std::uint32_t v) { Set_Field(17, 3, v); }
  constexpr void Set_LAST_RECV_WORD(std::uint32_t v) { Set_Field(20, 3, v); }
  constexpr void Set_LAST_SENT_CAP(std::uint32_t v) { Set_Field(23, 2, v); }
  constexpr void Set_LAST_RECV_CAP(std::uint32_t v) { Set_Field(25, 2, v); }
  constexpr void Set_ERROR(std::uint32_t v) { Set_Field(27, 5, v); }

  constexpr bool Has(Invocation_Flag flag) const { return (Value & Flag_Bit(flag)) != 0; }
  constexpr void Set(Invocation_Flag flag, bool on = true) {
    Value = on ? (Value | Flag_Bit(flag)) : (Value & ~Flag_Bit(flag));
  }
  constexpr void Clear(Invocation_Flag flag) { Set(flag, false); }

 private:
  constexpr std::uint32_t Field(unsigned first, unsigned bits) const {
    return (Value >> first) & ((std::uint32_t{1} << bits) - 1);
  }
  constexpr void Set_Field(unsigned first, unsigned bits, std::uint32_t v) {
    const std::uint32_t mask = ((std::uint32_t{1} << bits) - 1) << first;
    Value = (Value & ~mask) | ((v << first) & mask);
  }
};
static_assert(sizeof(Control_Word) == 4);

// A 64-bit field at an offset that is only 4-byte aligned: kept as two words and
// read and written as a value, so that no misaligned 64-bit access or reference
// can arise from it.
struct Unaligned_64 {
  std::uint32_t Low = 0;
  std::uint32_t High = 0;
  constexpr operator std::uint64_t() const { return Low | (std::uint64_t{High} << 32); }
  constexpr Unaligned_64& operator=(std::uint64_t value) {
    Low = static_cast<std::uint32_t>(value);
    High = static_cast<std::uint32_t>(value >> 32);
    return *this;
  }
};
static_assert(sizeof(Unaligned_64) == 8 && alignof(Unaligned_64) == 4);

// The 80-byte record as the kernel reads it.
struct Invocation_Record {
  Control_Word CONTROL;             // 0
  Capability CAP = 0;               // 4: the capability invoked (receive cap, reply cap)
  Capability REPLY_CAP = 0;         // 8: received: the reply cap made for the receiver
  Unaligned_64 ENDPOINT;            // 12: received: the endpoint of the invoked cap
  std::uint32_t IDENTIFIER = 0;     // 20: received: the identifier the invoked cap carries
  Word DATA[8] = {};                // 24
  Capability CAPS[4] = {};          // 56
  std::uint32_t BUFFER_ADDRESS = 0; // 72: address in the caller's address space
  std::int32_t BUFFER_LENGTH = 0;   // 76: length in bytes
};

static_assert(std::endian::native == std::endian::little, "the record is little-endian");
static_assert(sizeof(Invocation_Record) == 80);
static_assert(offsetof(Invocation_Record, CONTROL) == 0);
static_assert(offsetof(Invocation_Record, CAP) == 4);
static_assert(offsetof(Invocation_Record, REPLY_CAP) == 8);
static_assert(offsetof(Invocation_Record, ENDPOINT) == 12);
static_assert(offsetof(Invocation_Record, IDENTIFIER) == 20);
static_assert(offsetof(Invocation_Record, DATA) == 24);
static_assert(offsetof(Invocation_Record, CAPS) == 56);
static_assert(offsetof(Invocation_Record, BUFFER_ADDRESS) == 72);
static_assert(offsetof(Invocation_Record, BUFFER_LENGTH) == 76);

// Control-word bit checks, so that the layout above is fixed at compile time.
static_assert([] { Control_Word c; c.Set_ERROR(1); return c.Value; }() == (1u << 27));
static_assert([] { Control_Word c; c.Set_LAST_RECV_CAP(3); return c.Value; }() == (3u << 25));
static_assert([] { Control_Word c; c.Set_LAST_SENT_CAP(3); return c.Value; }() == (3u << 23));
static_assert([] { Control_Word c; c.Set_LAST_RECV_WORD(7); return c.Value; }() == (7u << 20));
static_assert([] { Control_Word c; c.Set_LAST_SENT_WORD(7); return c.Value; }() == (7u << 17));
static_assert([] { Control_Word c; c.Set_RESERVED(1); return c.Value; }() == (1u << 16));
static_assert(Flag_Bit(Invocation_Flag::NEXT_SLOT) == 0x8000);

// Flag tests and sets on a record, for brevity.
constexpr bool Has_Flag(const Invocation_Record& params, Invocation_Flag flag) {
  return params.CONTROL.Has(flag);
}
constexpr void Set_Flag(Invocation_Record& params, Invocation_Flag flag, bool on = true) {
  params.CONTROL.Set(flag, on);
}
// The error code of a record whose ERROR flag is set (OK when it is clear).
constexpr std::uint32_t Error_Code(const Invocation_Record& params) {
  return params.CONTROL.Has(Invocation_Flag::ERROR) ? params.CONTROL.ERROR() : 0;
}

// True when RECEIVE or BLOCK is set: the invocation waits in the kernel.
bool Waiting(const Invocation_Record& params);
// LAST_SENT_WORD + 1 when SEND_WORDS is set, else 0.
unsigned Sent_Word_Count(const Invocation_Record& params);
// LAST_SENT_CAP + 1 when SEND_CAPS is set, else 0.
unsigned Sent_Cap_Count(const Invocation_Record& params);
// BUFFER_LENGTH when SEND_BUFFER is set, else 0 (a negative length reads as 0).
unsigned Sent_Buffer_Length(const Invocation_Record& params);
// DATA(Index) when the record carries that word, else 0. Index 0..7.
Word Sent_Word(const Invocation_Record& params, unsigned index);
// CAPS(Index) when the record carries that capability, else 0. Index 0..3.
Capability Sent_Cap(const Invocation_Record& params, unsigned index);
// Calls Process with each word the record carries, in index order.
template <typename Process>
void For_Each_Sent_Word(const Invocation_Record& params, Process&& process) {
  const unsigned count = Sent_Word_Count(params);
  for (unsigned i = 0; i < count; ++i) process(params.DATA[i]);
}
// The four operations below are function objects rather than functions, so that
// argument-dependent lookup never sets them against the checked operations of the
// same names in Kelm::System_Calls (which the rest of the system uses).
namespace Detail {
Object_Id Get_Object_Id(const Invocation_Record& params, unsigned index);
void Send_Word(Invocation_Record& params, Word word);
void Send_Cap(Invocation_Record& params, Capability cap);
void Send_Object_Id(Invocation_Record& params, Object_Id id);
struct Get_Object_Id_Operation {
  Object_Id operator()(const Invocation_Record& params, unsigned index) const { return Get_Object_Id(params, index); }
};
struct Send_Word_Operation {
  void operator()(Invocation_Record& params, Word word) const { Send_Word(params, word); }
};
struct Send_Cap_Operation {
  void operator()(Invocation_Record& params, Capability cap) const { Send_Cap(params, cap); }
};
struct Send_Object_Id_Operation {
  void operator()(Invocation_Record& params, Object_Id id) const { Send_Object_Id(params, id); }
};
}  // namespace Detail

// DATA(Index) low, DATA((Index + 1) mod 8) high, without looking at the flags.
inline constexpr Detail::Get_Object_Id_Operation Get_Object_Id{};
// Appends a data word; the index wraps after the eighth (no overflow check here).
inline constexpr Detail::Send_Word_Operation Send_Word{};
// Appends a capability; the index wraps after the fourth.
inline constexpr Detail::Send_Cap_Operation Send_Cap{};
// Send_Word of the low word, then of the high word.
inline constexpr Detail::Send_Object_Id_Operation Send_Object_Id{};
// Turns the record into an error message: DATA(0) the code, DATA(1..3) the three
// words, only ERROR and SEND_WORDS set, LAST_SENT_WORD 3, ERROR the code.
void Set_Error(Invocation_Record& params, Invocation_Error error, Word word_1 = 0, Word word_2 = 0,
               Word word_3 = 0);

}  // namespace Kelm::Invocation
