// Messages to the kernel: building records, entering the kernel, reading replies, one-call operations.
#include "kelm/invocation/system_calls.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "kelm/invocation/kernel_entry.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::System_Calls {

namespace {

using F = Invocation_Flag;
using E = Invocation_Error;

// The invoke buffer of the process.
struct Invoke_Buffer {
  // A null address or a zero length both mean that no buffer is registered; Have_Buffer tests the
  // two together, and functions that touch the buffer rely on that test having been made first.
  std::byte* Address = nullptr;
  std::size_t Length = 0;
};
Invoke_Buffer invoke_buffer;

// The well-known system capabilities given at launch.
Capability create_endpoint_cap = 0;
// 0 stands for "not given" in all four of these, and the operations that need one return without
// entering the kernel while it is 0.
Capability rescind_cap_cap = 0;
Capability create_signal_cap = 0;
Capability handle_signal_cap = 0;

// The 32-bit form of an address that crosses a record.
std::uint32_t Address_Word(const void* address) {
  // The range is checked on the full-width value, before the cast. Narrowing alone would turn
  // 0x100001000 into 0x1000 and point the kernel at other memory.
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  Require(value <= std::numeric_limits<std::uint32_t>::max(), "a buffer that crosses a record lies below 4 GiB");
  return static_cast<std::uint32_t>(value);
}

std::byte* Address_Of(std::uint32_t address) {
  return reinterpret_cast<std::byte*>(static_cast<std::uintptr_t>(address));
}

// A buffer length read from a record; a negative one reads as 0.
std::size_t Length_Of(std::int32_t length) { return length < 0 ? 0 : static_cast<std::size_t>(length); }

// Records a local error: ERROR, the code, CAP 0; the rest stays.
void Local_Error(Invocation_Record& params, E code) {
  // CAP becomes 0 so that the record looks like an error reply and no longer names its target.
  // Invoke_Capability recognises the code and stays out of the kernel; Enter_Kernel makes no such
  // test.
  params.CONTROL.Set(F::ERROR);
  params.CONTROL.Set_ERROR(static_cast<std::uint32_t>(code));
  params.CAP = 0;
}

// Lists the codes that building a record can produce here. A new local code must be added, or
// Invoke_Capability would take its record for one to be sent.
bool Is_Local_Error(std::uint32_t code) {
  return code == static_cast<std::uint32_t>(E::NO_INVOKE_BUFFER) ||
         code == static_cast<std::uint32_t>(E::BUFFER_TOO_SMALL) ||
         code == static_cast<std::uint32_t>(E::TOO_MANY_CAPABILITIES) ||
         code == static_cast<std::uint32_t>(E::TOO_MANY_WORDS);
}

// Puts the invoke buffer into the record as its buffer, zero-filled.
void Offer_Invoke_Buffer(Invocation_Record& params, std::size_t length) {
  // The whole buffer is cleared, not just the offered length, so bytes of an earlier message
  // cannot pass for part of the reply. One buffer serves both directions: a text already copied in
  // for sending is erased here too.
  std::memset(invoke_buffer.Address, 0, invoke_buffer.Length);
  params.CONTROL.Set(F::WRITABLE_BUFFER);
  params.CONTROL.Set(F::SEND_BUFFER);
  params.BUFFER_ADDRESS = Address_Word(invoke_buffer.Address);
  params.BUFFER_LENGTH = static_cast<std::int32_t>(length);
}

// The length is checked before anything is written, so a throw leaves both record and buffer as
// they were. The source must not lie inside the invoke buffer, because that is zeroed before the
// copy. The cast to 32 bits holds because Use_Buffer limits the registered length to what
// BUFFER_LENGTH can express.
void Copy_To_Invoke_Buffer(Invocation_Record& params, const void* bytes, std::size_t length) {
  if (length > invoke_buffer.Length) throw Constraint_Error("more bytes than the invoke buffer holds");
  std::memset(invoke_buffer.Address, 0, invoke_buffer.Length);
  if (length > 0) std::memcpy(invoke_buffer.Address, bytes, length);
  params.CONTROL.Set(F::SEND_BUFFER);
  params.BUFFER_ADDRESS = Address_Word(invoke_buffer.Address);
  params.BUFFER_LENGTH = static_cast<std::int32_t>(length);
}

// BUFFER_LENGTH doubles as the write position: each item goes at that offset and then moves it on.
// An item of 5 bytes in an empty buffer takes 4 + 4 * ((5 + 3) / 4) = 12 bytes: 4 of length, 5 of
// data, 3 of padding. The next item starts at offset 12.
void Append_Item(Invocation_Record& params, const void* bytes, std::size_t length) {
  if (!Have_Buffer()) {
    Report_No_Buffer(params);
    return;
  }
  // An earlier error stops all later items. Otherwise a small item could still fit after a large
  // one was refused, and the items would be numbered wrongly for the reader.
  if (params.CONTROL.Has(F::ERROR)) return;
  // Keeps the used length within the buffer, which the subtraction below needs in order not to
  // wrap around.
  Require(params.BUFFER_LENGTH >= 0 && static_cast<std::size_t>(params.BUFFER_LENGTH) <= invoke_buffer.Length,
          "buffer items follow Start_Items");
  const std::size_t used = static_cast<std::size_t>(params.BUFFER_LENGTH);
  const std::size_t size = 4 + 4 * ((length + 3) / 4);
  if (invoke_buffer.Length - used < size) {
    Local_Error(params, E::BUFFER_TOO_SMALL);
    return;
  }
  std::byte* at = invoke_buffer.Address + used;
  const auto l = static_cast<std::uint32_t>(length);
  // The length is written low byte first whatever the byte order of the machine, as
  // Get_Buffer_Item reads it: 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::byte>((l >> (8 * i)) & 0xFF);
  if (length > 0) std::memcpy(at + 4, bytes, length);
  // Start_Items does not clear the buffer, so the padding is zeroed here; otherwise old bytes
  // would travel with the item.
  std::memset(at + 4 + length, 0, size - 4 - length);
  params.BUFFER_LENGTH = static_cast<std::int32_t>(used + size);
}

}  // namespace

// ---------------------------------------------------------------- the invoke buffer

void Use_Buffer(void* address, std::size_t length) {
  // A null address or zero length skips the checks and is stored as given, which leaves the
  // process without a registered buffer.
  if (address != nullptr && length > 0) {
    // Called only for its check of the start address; the result is not needed.
    Address_Word(address);
    // Tests the last byte, not the one after it, so a buffer may end exactly at 4 GiB: 0xFFFFF000
    // with length 0x1000 has its last byte at 0xFFFFFFFF and passes.
    Require(reinterpret_cast<std::uintptr_t>(address) + length - 1 <= std::numeric_limits<std::uint32_t>::max(),
            "the invoke buffer lies below 4 GiB");
    // BUFFER_LENGTH is a signed 32-bit field. This limit is what lets the other functions cast any
    // length within the invoke buffer without a further check.
    Require(length <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
            "the invoke buffer fits a buffer length");
  }
  invoke_buffer.Address = static_cast<std::byte*>(address);
  invoke_buffer.Length = length;
}

bool Have_Buffer() { return invoke_buffer.Address != nullptr && invoke_buffer.Length > 0; }
std::byte* Buffer_Address() { return invoke_buffer.Address; }
std::size_t Buffer_Length() { return invoke_buffer.Length; }

// ---------------------------------------------------------------- preparing a record

void Initialize_Send(Invocation_Record& params, Capability cap) {
  // Replaces the whole record, so this must come before any word, capability, buffer or reply
  // request is added; a later call discards them, along with any recorded error.
  params = Invocation_Record{};
  params.CAP = cap;
  params.CONTROL.Set(F::SEND);
  params.CONTROL.Set(F::BLOCK);
  params.CONTROL.Set(F::CREATE_REPLY_CAP);
}

void Initialize_Receive(Invocation_Record& params, Capability cap) {
  params = Invocation_Record{};
  params.CAP = cap;
  params.CONTROL.Set(F::RECEIVE);
  params.CONTROL.Set(F::BLOCK);
}

// Sets neither BLOCK nor CREATE_REPLY_CAP. The REPLY flag also matters in Invoke_Capability, where
// it lets a record with a server's error through.
void Initialize_Reply(Invocation_Record& params, Capability reply_cap) {
  params = Invocation_Record{};
  params.CAP = reply_cap;
  params.CONTROL.Set(F::REPLY);
}

// ---------------------------------------------------------------- data words

void Send_Word(Invocation_Record& params, Word value) {
  // LAST_SENT_WORD is an index, not a count, so its 0 could mean no word or one word. The
  // SEND_WORDS flag tells them apart: without it the next index is 0, with it and LAST_SENT_WORD 0
  // the next is 1.
  unsigned index = 0;
  if (params.CONTROL.Has(F::SEND_WORDS)) {
    // Index 7 is the last of the eight words. The value is dropped and the index stays at 7, so
    // further calls end here as well.
    if (params.CONTROL.LAST_SENT_WORD() == 7) {
      Local_Error(params, E::TOO_MANY_WORDS);
      return;
    }
    index = params.CONTROL.LAST_SENT_WORD() + 1;
  } else {
    params.CONTROL.Set(F::SEND_WORDS);
  }
  params.CONTROL.Set_LAST_SENT_WORD(index);
  params.DATA[index] = value;
}

// The casts to Word are essential: an uncast std::uint64_t would select the template form, which
// calls back here without end. The value 0x100000002 is sent as 2, then 1. With seven words
// already present the low half takes index 7 and the high half records TOO_MANY_WORDS. The
// qualified name keeps argument-dependent lookup from bringing in Kelm::Invocation::Send_Word.
void Send_Word_64(Invocation_Record& params, std::uint64_t value) {
  System_Calls::Send_Word(params, static_cast<Word>(value));
  System_Calls::Send_Word(params, static_cast<Word>(value >> 32));
}

// The bit pattern is kept, so -1 travels as 0xFFFFFFFF and Get_Integer_32 turns it back into -1.
void Send_Integer_32(Invocation_Record& params, std::int32_t value) {
  System_Calls::Send_Word(params, static_cast<Word>(value));
}

void Send_Integer_64(Invocation_Record& params, std::int64_t value) {
  System_Calls::Send_Word_64(params, static_cast<std::uint64_t>(value));
}

// Too large a value is a caller's mistake and throws with the record unchanged, unlike a ninth
// word, which is recorded in the record.
void Send_Native_Word(Invocation_Record& params, std::size_t value) {
  if (value > std::numeric_limits<Word>::max()) throw Constraint_Error("a machine word has 32 bits");
  System_Calls::Send_Word(params, static_cast<Word>(value));
}

// The sign is tested before the cast, since a negative offset would become a huge unsigned value
// and be reported as that instead.
void Send_Storage_Offset(Invocation_Record& params, std::ptrdiff_t value) {
  if (value < 0) throw Constraint_Error("a byte offset is not negative");
  Send_Native_Word(params, static_cast<std::size_t>(value));
}

void Send_Object_Id(Invocation_Record& params, Object_Id id) { Kelm::Invocation::Send_Object_Id(params, id); }
void Send_Endpoint(Invocation_Record& params, Object_Id id) { Kelm::Invocation::Send_Object_Id(params, id); }

// ---------------------------------------------------------------- capabilities

void Send_Cap(Invocation_Record& params, Capability cap) {
  // Works as Send_Word does: LAST_SENT_CAP is an index and SEND_CAPS tells an empty list from a
  // list of one. Index 3 is the last of the four places.
  unsigned index = 0;
  if (params.CONTROL.Has(F::SEND_CAPS)) {
    if (params.CONTROL.LAST_SENT_CAP() == 3) {
      Local_Error(params, E::TOO_MANY_CAPABILITIES);
      return;
    }
    index = params.CONTROL.LAST_SENT_CAP() + 1;
  } else {
    params.CONTROL.Set(F::SEND_CAPS);
  }
  params.CONTROL.Set_LAST_SENT_CAP(index);
  params.CAPS[index] = cap;
}

// The parts enter the kernel during this call, so CAP must already be set, and Params must be
// invoked afterwards to end the message. Ten capabilities go as 0..3 and 4..7 in two parts, with 8
// and 9 appended to Params. Capabilities already in Params use up its four places, so the appended
// rest can still record TOO_MANY_CAPABILITIES.
void Send_Caps(Invocation_Record& params, std::span<const Capability> caps) {
  std::size_t next = 0;
  // The test is "more than 4", not "at least 4", so a list that is not empty always leaves one to
  // four for Params: eight capabilities make one part and four appended.
  while (caps.size() - next > 4) {
    Invocation_Record part{};
    part.CAP = params.CAP;
    for (F flag : {F::SEND, F::BLOCK, F::CREATE_REPLY_CAP, F::SEND_CAPS, F::CONTINUED}) part.CONTROL.Set(flag);
    part.CONTROL.Set_LAST_SENT_CAP(3);
    for (int i = 0; i < 4; ++i) part.CAPS[i] = caps[next + i];
    // The kernel's answer replaces the contents of the part, which is why each round builds a new
    // one.
    Enter_Kernel(part);
    if (part.CONTROL.Has(F::ERROR)) {
      // The remaining capabilities are not sent. Params takes over the error with CAP 0, which
      // makes a following Invoke_Capability return at once instead of completing a broken message.
      params.CONTROL.Set(F::ERROR);
      params.CONTROL.Set_ERROR(part.CONTROL.ERROR());
      params.CAP = 0;
      return;
    }
    next += 4;
  }
  for (; next < caps.size(); ++next) System_Calls::Send_Cap(params, caps[next]);
}

// ---------------------------------------------------------------- errors

void Send_Error(Invocation_Record& params, Invocation_Error error) {
  // CAP is kept, in contrast to Local_Error, because the error must still reach the holder at the
  // other end of the reply capability.
  params.CONTROL.Set(F::ERROR);
  params.CONTROL.Set_ERROR(static_cast<std::uint32_t>(error));
}

void Report_No_Buffer(Invocation_Record& params) { Local_Error(params, E::NO_INVOKE_BUFFER); }
void Report_Too_Many_Words(Invocation_Record& params) { Local_Error(params, E::TOO_MANY_WORDS); }

// ---------------------------------------------------------------- buffers

void Send_Buffer(Invocation_Record& params, std::size_t length, const void* address, bool writable) {
  // Nothing is copied: the record holds the caller's address, so the memory must stay valid and
  // unchanged until the invocation. A length above 31 bits would read as negative in
  // BUFFER_LENGTH. The record has room for one buffer, so this replaces any set earlier.
  if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw Constraint_Error("a buffer length has 31 bits");
  params.CONTROL.Set(F::SEND_BUFFER);
  params.CONTROL.Set(F::WRITABLE_BUFFER, writable);
  params.BUFFER_ADDRESS = Address_Word(address);
  params.BUFFER_LENGTH = static_cast<std::int32_t>(length);
}

// The bytes stay in the shared invoke buffer until the record is invoked, so preparing a second
// record with a buffer before that overwrites the first one's bytes.
void Send_Storage_Array(Invocation_Record& params, std::span<const std::byte> bytes, bool writable) {
  if (!Have_Buffer()) {
    Report_No_Buffer(params);
    return;
  }
  Copy_To_Invoke_Buffer(params, bytes.data(), bytes.size());
  params.CONTROL.Set(F::WRITABLE_BUFFER, writable);
}

// An empty text still sets SEND_BUFFER, with BUFFER_LENGTH 0, so the receiver sees an empty buffer
// rather than none.
void Send_Text(Invocation_Record& params, std::string_view text) {
  if (!Have_Buffer()) {
    Report_No_Buffer(params);
    return;
  }
  Copy_To_Invoke_Buffer(params, text.data(), text.size());
}

// Must precede the first item, since Append_Item takes BUFFER_LENGTH 0 as its starting offset.
// Calling it again starts over and the next items overwrite the old ones.
void Start_Items(Invocation_Record& params) {
  if (!Have_Buffer()) {
    Report_No_Buffer(params);
    return;
  }
  params.CONTROL.Set(F::SEND_BUFFER);
  params.BUFFER_ADDRESS = Address_Word(invoke_buffer.Address);
  params.BUFFER_LENGTH = 0;
}

void Send_Storage_Item(Invocation_Record& params, std::span<const std::byte> bytes) {
  Append_Item(params, bytes.data(), bytes.size());
}

void Send_Text_Item(Invocation_Record& params, std::string_view text) {
  Append_Item(params, text.data(), text.size());
}

// ---------------------------------------------------------------- asking for a reply

void Receive_Words(Invocation_Record& params, int count) {
  // The field holds the last index wanted, so a count of 3 is stored as 2. A count of 0 has no
  // such index and is expressed by clearing the flag.
  if (count > 8) throw Constraint_Error("at most 8 words are received");
  if (count <= 0) {
    params.CONTROL.Clear(F::RECV_WORDS);
    return;
  }
  params.CONTROL.Set(F::RECV_WORDS);
  params.CONTROL.Set_LAST_RECV_WORD(static_cast<std::uint32_t>(count - 1));
}

void Receive_Caps(Invocation_Record& params, int count) {
  if (count > 4) throw Constraint_Error("at most 4 capabilities are received");
  if (count <= 0) {
    params.CONTROL.Clear(F::RECV_CAPS);
    return;
  }
  params.CONTROL.Set(F::RECV_CAPS);
  params.CONTROL.Set_LAST_RECV_CAP(static_cast<std::uint32_t>(count - 1));
}

void Receive_Buffer(Invocation_Record& params) {
  if (!Have_Buffer()) {
    Report_No_Buffer(params);
    return;
  }
  Offer_Invoke_Buffer(params, invoke_buffer.Length);
}

void Receive_Buffer(Invocation_Record& params, std::size_t max_length) {
  if (!Have_Buffer()) {
    Report_No_Buffer(params);
    return;
  }
  // A request for more than the buffer holds is shortened, not refused.
  Offer_Invoke_Buffer(params, std::min(max_length, invoke_buffer.Length));
}

// Sets the flag alone; it needs no registered invoke buffer and leaves address and length as they
// are.
void Expect_Buffer(Invocation_Record& params) { params.CONTROL.Set(F::SEND_BUFFER); }

// ---------------------------------------------------------------- entering the kernel

void Enter_Kernel(Invocation_Record& params) { Kelm::Kernel_Entry(&params); }

void Invoke_Capability(Invocation_Record& params) {
  if (params.CONTROL.Has(F::ERROR)) {
    if (Is_Local_Error(params.CONTROL.ERROR())) return;
    // A failed CONTINUED part left its error here with CAP 0: keep that error
    // instead of the kernel's answer for capability 0. A server's error reply
    // always names its reply capability, so it still goes to the kernel.
    if (params.CAP == 0 && !params.CONTROL.Has(F::REPLY)) return;
  }
  // The answer comes back in the same record, over the request. To send again, the record must be
  // prepared anew.
  Enter_Kernel(params);
}

namespace {

// The shared body of the three array forms. It builds a record directly instead of through
// Send_Word and Send_Cap, so the size checks must come first: std::copy into the fixed arrays of
// the record has no bound of its own.
void General_Invoke(Capability cap, std::initializer_list<Invocation_Flag> flags, std::span<const Word> send_words,
                    std::span<const Capability> send_caps, std::span<Word> recv_words,
                    std::span<Capability> recv_caps) {
  if (send_words.size() > 8 || recv_words.size() > 8) throw Constraint_Error("at most 8 words");
  if (send_caps.size() > 4 || recv_caps.size() > 4) throw Constraint_Error("at most 4 capabilities");
  Invocation_Record params{};
  params.CAP = cap;
  for (F flag : flags) {
    // An enum object can hold a number that has no enumerator, so the value is checked before it
    // is used on CONTROL.
    if (static_cast<std::uint32_t>(flag) >= Kelm::Invocation::Invocation_Flag_Count)
      throw Constraint_Error("not an invocation flag");
    params.CONTROL.Set(flag);
  }
  // The guard against an empty span also protects size() - 1, which would wrap around for 0. Three
  // words give a last index of 2.
  if (!send_words.empty()) {
    params.CONTROL.Set(F::SEND_WORDS);
    std::copy(send_words.begin(), send_words.end(), params.DATA);
    params.CONTROL.Set_LAST_SENT_WORD(static_cast<std::uint32_t>(send_words.size() - 1));
  }
  if (!send_caps.empty()) {
    params.CONTROL.Set(F::SEND_CAPS);
    std::copy(send_caps.begin(), send_caps.end(), params.CAPS);
    params.CONTROL.Set_LAST_SENT_CAP(static_cast<std::uint32_t>(send_caps.size() - 1));
  }
  if (!recv_words.empty()) {
    params.CONTROL.Set(F::RECV_WORDS);
    params.CONTROL.Set_LAST_RECV_WORD(static_cast<std::uint32_t>(recv_words.size() - 1));
  }
  if (!recv_caps.empty()) {
    params.CONTROL.Set(F::RECV_CAPS);
    params.CONTROL.Set_LAST_RECV_CAP(static_cast<std::uint32_t>(recv_caps.size() - 1));
  }
  Invoke_Capability(params);
  // After the call the "sent" counts describe what the replier sent. With two words in the reply
  // and room for five, only the first two elements are written.
  const std::size_t words = Kelm::Invocation::Sent_Word_Count(params);
  for (std::size_t i = 0; i < std::min(words, recv_words.size()); ++i) recv_words[i] = params.DATA[i];
  const std::size_t caps = Kelm::Invocation::Sent_Cap_Count(params);
  for (std::size_t i = 0; i < std::min(caps, recv_caps.size()); ++i) recv_caps[i] = params.CAPS[i];
}

}  // namespace

void Invoke(Capability cap, std::initializer_list<Invocation_Flag> flags, std::span<const Word> send_words,
            std::span<const Capability> send_caps, std::span<Word> recv_words, std::span<Capability> recv_caps) {
  General_Invoke(cap, flags, send_words, send_caps, recv_words, recv_caps);
}

void Invoke_Blocking_Send(Capability cap, std::span<const Word> send_words, std::span<const Capability> send_caps,
                          std::span<Word> recv_words, std::span<Capability> recv_caps) {
  General_Invoke(cap, {F::SEND, F::BLOCK, F::CREATE_REPLY_CAP}, send_words, send_caps, recv_words, recv_caps);
}

void Invoke_Reply(Capability cap, std::span<const Word> send_words, std::span<const Capability> send_caps,
                  std::span<Word> recv_words, std::span<Capability> recv_caps) {
  General_Invoke(cap, {F::REPLY}, send_words, send_caps, recv_words, recv_caps);
}

// ---------------------------------------------------------------- reading a reply

Word Get_Word(const Invocation_Record& params, unsigned index) {
  return index < 8 ? Kelm::Invocation::Sent_Word(params, index) : 0;
}
Word Get_Word_32(const Invocation_Record& params, unsigned index) { return Get_Word(params, index); }
std::int32_t Get_Integer_32(const Invocation_Record& params, unsigned index) {
  return static_cast<std::int32_t>(Get_Word(params, index));
}

// The high word is the next one, and after index 7 that is index 0, in keeping with the wrapping
// of Send_Object_Id. Words 2 and 1 read as 0x100000002. The high word is widened before the shift,
// as a 32-bit value cannot be shifted by 32.
std::uint64_t Get_Word_64(const Invocation_Record& params, unsigned index) {
  if (index >= 8) return 0;
  return Get_Word(params, index) | (std::uint64_t{Get_Word(params, (index + 1) % 8)} << 32);
}
std::int64_t Get_Integer_64(const Invocation_Record& params, unsigned index) {
  return static_cast<std::int64_t>(Get_Word_64(params, index));
}
Object_Id Get_Object_Id(const Invocation_Record& params, unsigned index) { return Get_Word_64(params, index); }

// Items differ in size, so the walk starts at the first one each time and follows the lengths. The
// result points into the buffer itself and holds only until that memory is reused. The test for a
// length below 4 also turns away negative lengths.
Buffer_Item Get_Buffer_Item(const Invocation_Record& params, std::size_t index) {
  if (!params.CONTROL.Has(F::SEND_BUFFER) || index < 1 || params.BUFFER_LENGTH < 4 || params.BUFFER_ADDRESS == 0)
    return {};
  const std::byte* base = Address_Of(params.BUFFER_ADDRESS);
  // The sums are done in 64 bits, so that a 32-bit item length from the buffer cannot make the
  // offset overflow.
  const std::uint64_t total = static_cast<std::uint64_t>(params.BUFFER_LENGTH);
  std::uint64_t offset = 0;
  for (std::size_t number = 1;; ++number) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= std::to_integer<std::uint32_t>(base[offset + i]) << (8 * i);
    // At least 4 bytes remain after the offset whenever the loop gets here, so the subtraction
    // cannot wrap. With 12 bytes in total and a first length of 5, the test is 5 against 8 and
    // passes; a length of 9 ends the search.
    if (length > total - offset - 4) return {};
    if (number == index) return {base + offset + 4, length};
    offset += 4 + 4 * ((std::uint64_t{length} + 3) / 4);
    // The offset can pass the end if the last item came without its padding: 9 bytes holding an
    // item of 5 give offset 12. That is tested first, because total - offset would wrap.
    if (offset > total || total - offset < 4) return {};
  }
}

// With four capabilities in the reply, a start of 1 and room for two, CAPS[1] and CAPS[2] are
// written and the answer is 2. A start past the last one gives 0.
std::size_t Copy_Received_Caps(const Invocation_Record& params, unsigned start, std::span<Capability> caps) {
  const unsigned count = Kelm::Invocation::Sent_Cap_Count(params);
  std::size_t written = 0;
  for (unsigned i = start; i < count && written < caps.size(); ++i) caps[written++] = params.CAPS[i];
  return written;
}

// Goes by the address alone and does not look at SEND_BUFFER, unlike Copy_Text. The answer 0
// covers a missing buffer as well as an empty one.
std::size_t Copy_Storage_Array(const Invocation_Record& params, std::span<std::byte> storage) {
  if (params.BUFFER_ADDRESS == 0) return 0;
  const std::size_t count = std::min(storage.size(), Length_Of(params.BUFFER_LENGTH));
  if (count > 0) std::memcpy(storage.data(), Address_Of(params.BUFFER_ADDRESS), count);
  return count;
}

// No terminating zero is written; the returned count is the only mark of the end. Length matters
// only in the second case, where the record names no buffer and the caller must know the size.
std::size_t Copy_Text(const Invocation_Record& params, std::size_t length, std::span<char> text) {
  std::size_t count = 0;
  const std::byte* from = nullptr;
  if (params.CONTROL.Has(F::SEND_BUFFER)) {
    if (params.BUFFER_ADDRESS == 0) return 0;
    from = Address_Of(params.BUFFER_ADDRESS);
    count = std::min(Length_Of(params.BUFFER_LENGTH), text.size());
  } else {
    if (!Have_Buffer()) return 0;
    from = invoke_buffer.Address;
    count = std::min({length, invoke_buffer.Length, text.size()});
  }
  if (count > 0) std::memcpy(text.data(), from, count);
  return count;
}

std::string Copy_Text(const Invocation_Record& params, std::size_t length) {
  // Never more than the invoke buffer holds, whatever the reply's length says.
  std::string text(std::min(length, invoke_buffer.Length), '\0');
  // The text is first made as long as the source could require, then cut to the count really
  // copied. A length of 100 with a reply buffer of 10 bytes gives 10 characters. The invoke
  // buffer's length caps both cases, so with a length of 0 the result is empty.
  if (params.CONTROL.Has(F::SEND_BUFFER)) text.resize(std::min(Length_Of(params.BUFFER_LENGTH), invoke_buffer.Length));
  text.resize(Copy_Text(params, length, std::span<char>(text.data(), text.size())));
  return text;
}

// The destination must have room for the smaller of the two lengths. Without a registered buffer
// it is left untouched, and nothing tells the caller so.
void Copy_Received_Buffer(std::size_t length, void* to) {
  if (!Have_Buffer()) return;
  const std::size_t count = std::min(length, invoke_buffer.Length);
  if (count > 0) std::memcpy(to, invoke_buffer.Address, count);
}

// ---------------------------------------------------------------- system capabilities

void Use_Capabilities(Capability create_endpoint, Capability /*delete_cap*/, Capability rescind_cap,
                      Capability create_signal, Capability handle_signal) {
  // A 0 keeps the earlier value, so the capabilities can be supplied over several calls, but none
  // can be taken back to 0 this way.
  if (create_endpoint != 0) create_endpoint_cap = create_endpoint;
  if (rescind_cap != 0) rescind_cap_cap = rescind_cap;
  if (create_signal != 0) create_signal_cap = create_signal;
  if (handle_signal != 0) handle_signal_cap = handle_signal;
}

Capability Create_Endpoint_Capability() { return create_endpoint_cap; }
Capability Delete_Cap_Capability() { return 0; }
Capability Rescind_Cap_Capability() { return rescind_cap_cap; }
Capability Create_Signal_Capability() { return create_signal_cap; }
Capability Handle_Signal_Capability() { return handle_signal_cap; }

Capability Local_Capability(Local_Cap_Type type) {
  // Any type other than CREATE_ENDPOINT answers the rescind capability, so a new enumerator needs
  // a case of its own.
  return type == Local_Cap_Type::CREATE_ENDPOINT ? create_endpoint_cap : rescind_cap_cap;
}

// The capability is itself the target and the DELETE flag names the operation, so no system
// capability has to be registered. The kernel's answer is not passed on.
void Delete_Cap(Capability cap) {
  if (cap == 0) return;
  Invocation_Record params{};
  Initialize_Send(params, cap);
  params.CONTROL.Set(F::DELETE);
  Enter_Kernel(params);
}

Word Next_Slot(Capability cap) {
  Invocation_Record params{};
  Initialize_Send(params, cap);
  params.CONTROL.Set(F::NEXT_SLOT);
  Enter_Kernel(params);
  // A first word of 0 and an error give the same answer, so callers cannot tell them apart.
  return params.CONTROL.Has(F::ERROR) ? 0 : params.DATA[0];
}

// Here the capability travels as an argument to the registered rescind capability; until
// Use_Capabilities has supplied that, the call does nothing.
void Rescind_Cap(Capability cap) {
  if (cap == 0 || rescind_cap_cap == 0) return;
  Invocation_Record params{};
  Initialize_Send(params, rescind_cap_cap);
  Kelm::Invocation::Send_Cap(params, cap);
  Enter_Kernel(params);
}

Capability Create_Signal_Cap(Word signal) {
  // The range 8..31 complements the 0..7 of Signal_Request: a signal belongs to just one of the
  // two mechanisms.
  if (create_signal_cap == 0 || signal < 8 || signal > 31) return 0;
  Invocation_Record params{};
  Initialize_Send(params, create_signal_cap);
  Kelm::Invocation::Send_Word(params, signal);
  Receive_Caps(params, 1);
  Enter_Kernel(params);
  // A reply without ERROR may still carry no capability; only SEND_CAPS says that CAPS[0] was
  // sent.
  if (params.CONTROL.Has(F::ERROR) || !params.CONTROL.Has(F::SEND_CAPS)) return 0;
  return params.CAPS[0];
}

namespace {

// The second word selects the request: none to handle the signal, 2 to ignore it, while
// Take_Interrupt sends 1 on the same capability. Handling signal 3 sends the word 3; ignoring it
// sends 3 and 2.
bool Signal_Request(Word signal, bool ignore) {
  if (handle_signal_cap == 0 || signal > 7) return false;
  Invocation_Record params{};
  Initialize_Send(params, handle_signal_cap);
  Kelm::Invocation::Send_Word(params, signal);
  if (ignore) Kelm::Invocation::Send_Word(params, 2);
  Enter_Kernel(params);
  return !params.CONTROL.Has(F::ERROR);
}

}  // namespace

bool Handle_Named_Signal(Word signal) { return Signal_Request(signal, false); }
bool Ignore_Named_Signal(Word signal) { return Signal_Request(signal, true); }

bool Take_Interrupt() {
  if (handle_signal_cap == 0) return false;
  Invocation_Record params{};
  Initialize_Send(params, handle_signal_cap);
  Kelm::Invocation::Send_Word(params, 0);
  Kelm::Invocation::Send_Word(params, 1);
  Receive_Words(params, 1);
  Enter_Kernel(params);
  // False covers an error as well as no interrupt. The request put 0 in DATA[0], so a reply that
  // leaves it alone also reads as false.
  return !params.CONTROL.Has(F::ERROR) && params.DATA[0] != 0;
}

// ---------------------------------------------------------------- interface capability pages

void Get_Page(Capability cap, Word start, std::span<Capability> caps) {
  if (caps.size() > 4) throw Constraint_Error("a page has at most 4 capabilities");
  // Zeroed before the invocation, so an error or a short reply leaves 0 in the places not filled.
  // The size check above comes earlier and leaves the array unchanged when it throws.
  std::fill(caps.begin(), caps.end(), 0);
  Invocation_Record params{};
  Initialize_Send(params, cap);
  System_Calls::Send_Word(params, 0);
  System_Calls::Send_Word(params, start);
  System_Calls::Send_Word(params, static_cast<Word>(caps.size()));
  if (!caps.empty()) Receive_Caps(params, static_cast<int>(caps.size()));
  Invoke_Capability(params);
  if (params.CONTROL.Has(F::ERROR)) return;
  // Bounded by both sides: a reply with fewer capabilities leaves the zeros, and one with more
  // cannot write past the span.
  const std::size_t count = std::min<std::size_t>(caps.size(), Kelm::Invocation::Sent_Cap_Count(params));
  for (std::size_t i = 0; i < count; ++i) caps[i] = params.CAPS[i];
}

Capability Get_Interface_Cap(Capability cap, Word index) {
  Capability result[1] = {0};
  Get_Page(cap, index, result);
  return result[0];
}

void Get_Interface_Caps(Capability cap, std::span<Capability> caps) {
  std::fill(caps.begin(), caps.end(), 0);
  // Ten capabilities are asked for as pages at 0, 4 and 8, of 4, 4 and 2. A failed page does not
  // stop the loop, so zeros can stand between valid entries.
  for (std::size_t first = 0; first < caps.size(); first += 4) {
    Get_Page(cap, static_cast<Word>(first), caps.subspan(first, std::min<std::size_t>(4, caps.size() - first)));
  }
}

}  // namespace Kelm::System_Calls

namespace Kelm::System_Calls::Client {

namespace {
// The buffer of Send_String: static, so below 4 GiB in the program.
alignas(16) std::byte string_buffer[String_Buffer_Length];
}  // namespace

Capability Get_Capability(Capability cap, std::span<const Word> words) {
  // Thrown before the record is built; left to Send_Word, a ninth word would only show as an error
  // in the record.
  if (words.size() > 8) throw Constraint_Error("at most 8 words");
  Invocation_Record params{};
  Initialize_Send(params, cap);
  for (Word w : words) System_Calls::Send_Word(params, w);
  Receive_Caps(params, 1);
  Invoke_Capability(params);
  // Success is judged by what the reply carries: without SEND_CAPS the answer is 0, which is also
  // what a locally failed record gives.
  return params.CONTROL.Has(F::SEND_CAPS) ? params.CAPS[0] : 0;
}

Word Get_Value(Capability cap, std::span<const Word> words) {
  if (words.size() > 8) throw Constraint_Error("at most 8 words");
  Invocation_Record params{};
  Initialize_Send(params, cap);
  for (Word w : words) System_Calls::Send_Word(params, w);
  Receive_Words(params, 1);
  Invoke_Capability(params);
  // SEND_WORDS here belongs to the reply, though the request set the same flag for its own words.
  // A service that really answers the value of No_Value cannot be told from one that sent no word.
  return params.CONTROL.Has(F::SEND_WORDS) ? params.DATA[0] : No_Value;
}

Word Get_Value(Capability cap, Word word) { return Get_Value(cap, std::span<const Word>(&word, 1)); }

void Send(Capability cap, std::span<const Word> words) { Invoke_Blocking_Send(cap, words, {}, {}, {}); }
void Send(Capability cap, Word word) { Send(cap, std::span<const Word>(&word, 1)); }
// One invocation with at most four capabilities; more throw. Unlike the System_Calls function of
// the same name, it does not split the list into CONTINUED parts.
void Send_Caps(Capability cap, std::span<const Capability> caps) { Invoke_Blocking_Send(cap, {}, caps, {}, {}); }

// The text may lie above 4 GiB, so it is copied to the static buffer, and no invoke buffer is
// needed. All calls share that buffer, so one must finish before the next begins. Exactly 4096
// characters still fit.
void Send_String(Capability cap, std::string_view text) {
  if (text.size() > String_Buffer_Length) throw Constraint_Error("a string of at most 4096 characters");
  std::memset(string_buffer, 0, sizeof string_buffer);
  if (!text.empty()) std::memcpy(string_buffer, text.data(), text.size());
  Invocation_Record params{};
  Initialize_Send(params, cap);
  Send_Buffer(params, text.size(), string_buffer, false);
  Invoke_Capability(params);
}

}  // namespace Kelm::System_Calls::Client
