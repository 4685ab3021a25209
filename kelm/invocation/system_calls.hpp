// Messages to the kernel: building, sending and reading them, and the one-call operations.
//
// Also the invoke buffer, the well-known system capabilities, interface capability
// pages and the one-call clients.
#pragma once

#include <cstddef>
#include <cstdint>
#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "kelm/invocation/invocation.hpp"

namespace Kelm::System_Calls {

using Kelm::Capability;
using Kelm::Object_Id;
using Kelm::Word;
using Kelm::Invocation::Invocation_Error;
using Kelm::Invocation::Invocation_Flag;
using Kelm::Invocation::Invocation_Record;

// ---------------------------------------------------------------- the invoke buffer
// The one buffer of the process through which texts and byte arrays travel. It
// must lie below 4 GiB (a static array of the program, or low-arena memory) and
// stay alive for the life of the process. It counts as registered when its
// address is not null and its length is above 0.
void Use_Buffer(void* address, std::size_t length);
bool Have_Buffer();
std::byte* Buffer_Address();
std::size_t Buffer_Length();

// ---------------------------------------------------------------- preparing a record
// Each first sets all 80 bytes to zero.
void Initialize_Send(Invocation_Record& params, Capability cap);       // 0x190
void Initialize_Receive(Invocation_Record& params, Capability cap);    // 0xA0
void Initialize_Reply(Invocation_Record& params, Capability reply_cap);  // 0x40

// ---------------------------------------------------------------- data words
// Append at the next free index; a ninth word records TOO_MANY_WORDS instead.
void Send_Word(Invocation_Record& params, Word value);
// The 64-bit form: two words, the low word first, each appended by the same rule.
// Chosen only for an argument of exactly std::uint64_t, so that a literal or an
// int goes to the one-word form.
void Send_Word_64(Invocation_Record& params, std::uint64_t value);
template <typename T>
  requires std::same_as<T, std::uint64_t>
void Send_Word(Invocation_Record& params, T value) {
  Send_Word_64(params, value);
}
void Send_Integer_32(Invocation_Record& params, std::int32_t value);
void Send_Integer_64(Invocation_Record& params, std::int64_t value);
// A machine word; it must fit in 32 bits (Constraint_Error otherwise).
void Send_Native_Word(Invocation_Record& params, std::size_t value);
// A byte offset: not negative and below 2**32 (Constraint_Error otherwise).
void Send_Storage_Offset(Invocation_Record& params, std::ptrdiff_t value);
// The two-word appends of Kelm::Invocation::Send_Object_Id, which wrap.
void Send_Object_Id(Invocation_Record& params, Object_Id id);
void Send_Endpoint(Invocation_Record& params, Object_Id id);

// ---------------------------------------------------------------- capabilities
// Appends one capability; a fifth records TOO_MANY_CAPABILITIES instead.
void Send_Cap(Invocation_Record& params, Capability cap);
// Sends any number of capabilities to CAP of Params: all but the last one to four
// travel first in CONTINUED invocations of four each; the rest are appended to
// Params, whose own invocation completes the message. A failed part leaves the
// part's error in Params with CAP 0.
void Send_Caps(Invocation_Record& params, std::span<const Capability> caps);

// ---------------------------------------------------------------- errors
// Sets ERROR and the code; nothing else changes (a server's error reply).
void Send_Error(Invocation_Record& params, Invocation_Error error);
void Report_No_Buffer(Invocation_Record& params);
void Report_Too_Many_Words(Invocation_Record& params);

// ---------------------------------------------------------------- buffers
// A buffer of the caller's own (below 4 GiB).
void Send_Buffer(Invocation_Record& params, std::size_t length, const void* address, bool writable);
// A copy of Bytes through the zero-filled invoke buffer; NO_INVOKE_BUFFER without
// one; more bytes than the invoke buffer holds is a Constraint_Error.
void Send_Storage_Array(Invocation_Record& params, std::span<const std::byte> bytes, bool writable);
// The same for a text, one byte a character; WRITABLE_BUFFER is not touched.
void Send_Text(Invocation_Record& params, std::string_view text);
// Begins a buffer of items in the invoke buffer (BUFFER_LENGTH 0).
void Start_Items(Invocation_Record& params);
// Append one item (4-byte length, the bytes, zero padding to a multiple of 4);
// BUFFER_TOO_SMALL when it does not fit; nothing once ERROR is set.
void Send_Storage_Item(Invocation_Record& params, std::span<const std::byte> bytes);
void Send_Text_Item(Invocation_Record& params, std::string_view text);

// ---------------------------------------------------------------- asking for a reply
// Count above 0: accept up to Count words (at most 8) or capabilities (at most 4);
// more is a Constraint_Error; 0 or less clears the flag.
void Receive_Words(Invocation_Record& params, int count);
void Receive_Caps(Invocation_Record& params, int count);
// Offers the zero-filled invoke buffer, writable, for the reply's bytes (all of it,
// or at most Max_Length of it).
void Receive_Buffer(Invocation_Record& params);
void Receive_Buffer(Invocation_Record& params, std::size_t max_length);
// In a receive record: accept a buffer that arrives with the message.
void Expect_Buffer(Invocation_Record& params);

// ---------------------------------------------------------------- entering the kernel
// The one way into the kernel, with the record's address.
void Enter_Kernel(Invocation_Record& params);
// Enter_Kernel unless the record carries a local error (16, 17, 19, 20), or an
// error on capability 0 that is not a reply (a failed CONTINUED part): then it
// returns at once and the record reads as that error reply.
void Invoke_Capability(Invocation_Record& params);
// A whole invocation from arrays. At most 8 words and 4 capabilities each way
// (Constraint_Error otherwise). Received words and capabilities are copied into
// Recv_Words and Recv_Caps from their first element, as many as the reply carries
// and they hold; the rest keep their contents.
void Invoke(Capability cap, std::initializer_list<Invocation_Flag> flags, std::span<const Word> send_words,
            std::span<const Capability> send_caps, std::span<Word> recv_words, std::span<Capability> recv_caps);
// Invoke with SEND, BLOCK and CREATE_REPLY_CAP.
void Invoke_Blocking_Send(Capability cap, std::span<const Word> send_words, std::span<const Capability> send_caps,
                          std::span<Word> recv_words, std::span<Capability> recv_caps);
// Invoke with REPLY.
void Invoke_Reply(Capability cap, std::span<const Word> send_words, std::span<const Capability> send_caps,
                  std::span<Word> recv_words, std::span<Capability> recv_caps);

// ---------------------------------------------------------------- reading a reply
// A part the reply does not carry reads as 0.
Word Get_Word(const Invocation_Record& params, unsigned index);
Word Get_Word_32(const Invocation_Record& params, unsigned index);
std::int32_t Get_Integer_32(const Invocation_Record& params, unsigned index);
std::uint64_t Get_Word_64(const Invocation_Record& params, unsigned index);
std::int64_t Get_Integer_64(const Invocation_Record& params, unsigned index);
Object_Id Get_Object_Id(const Invocation_Record& params, unsigned index);

// One item of a received buffer of items; Address is null when there is none.
struct Buffer_Item {
  const std::byte* Address = nullptr;
  std::size_t Length = 0;
};
// The Index-th item (from 1) of the record's buffer.
Buffer_Item Get_Buffer_Item(const Invocation_Record& params, std::size_t index);
// Copies CAPS(Start) .. CAPS(LAST_SENT_CAP) of the reply into Caps from its first
// element, stopping when either runs out; answers how many were written (so the
// index of the last one written, counting Caps from 1).
std::size_t Copy_Received_Caps(const Invocation_Record& params, unsigned start, std::span<Capability> caps);
// Copies the smaller of Storage's length and BUFFER_LENGTH bytes from the reply's
// buffer to the start of Storage; answers the count.
std::size_t Copy_Storage_Array(const Invocation_Record& params, std::span<std::byte> storage);
// Copies a text of the reply into Text: from the reply's own buffer when it sent
// one (Length ignored), else Length bytes of the invoke buffer (the replier wrote
// them into the buffer that Receive_Buffer offered); each limited by what Text and
// the source hold. Answers the number of characters copied.
std::size_t Copy_Text(const Invocation_Record& params, std::size_t length, std::span<char> text);
// The same into a new text, at most the invoke buffer's length long.
std::string Copy_Text(const Invocation_Record& params, std::size_t length);
// Copies min(Length, invoke buffer length) bytes of the invoke buffer to To.
void Copy_Received_Buffer(std::size_t length, void* to);

// ---------------------------------------------------------------- system capabilities
enum class Local_Cap_Type { CREATE_ENDPOINT, RESCIND_CAP };

// Stores each of Create_Endpoint, Rescind_Cap, Create_Signal and Handle_Signal that
// is not 0; Delete_Cap is ignored (a capability is deleted by invoking it).
void Use_Capabilities(Capability create_endpoint, Capability delete_cap, Capability rescind_cap,
                      Capability create_signal, Capability handle_signal);
Capability Create_Endpoint_Capability();
Capability Delete_Cap_Capability();  // always 0
Capability Rescind_Cap_Capability();
Capability Create_Signal_Capability();
Capability Handle_Signal_Capability();
Capability Local_Capability(Local_Cap_Type type);

// One-invocation operations: each enters the kernel directly.
void Delete_Cap(Capability cap);                   // 0x4190; nothing for 0
Word Next_Slot(Capability cap);                     // 0x8190; 0 on ERROR
void Rescind_Cap(Capability cap);                   // 0x990 on the rescind capability
Capability Create_Signal_Cap(Word signal);          // 0x1390; signal 8..31
bool Handle_Named_Signal(Word signal);              // 0x390; signal 0..7
bool Ignore_Named_Signal(Word signal);              // 0x20390: words Signal, 2
bool Take_Interrupt();                              // 0x20790: words 0, 1; accept one word

// ---------------------------------------------------------------- interface capability pages
// Caps all 0, then the method capabilities Start .. Start + length - 1 of the
// interface capability Cap (at most 4: Constraint_Error otherwise).
void Get_Page(Capability cap, Word start, std::span<Capability> caps);
// The method capability of Index; 0 when it fails.
Capability Get_Interface_Cap(Capability cap, Word index);
// All of Caps from index 0, in pages of at most four; a failed page leaves zeros.
void Get_Interface_Caps(Capability cap, std::span<Capability> caps);

}  // namespace Kelm::System_Calls

// Services that answer one word or capability, or take a string.
namespace Kelm::System_Calls::Client {

// What Get_Value answers when the reply carries no word.
inline constexpr Word No_Value = 0xBAADF00D;
// The size of the static buffer of Send_String.
inline constexpr std::size_t String_Buffer_Length = 4096;

Capability Get_Capability(Capability cap, std::span<const Word> words);
Word Get_Value(Capability cap, std::span<const Word> words);
Word Get_Value(Capability cap, Word word);
void Send(Capability cap, std::span<const Word> words);
void Send(Capability cap, Word word);
void Send_Caps(Capability cap, std::span<const Capability> caps);
// Sends Text (at most 4,096 characters) as the message's buffer (control 0x192).
void Send_String(Capability cap, std::string_view text);

}  // namespace Kelm::System_Calls::Client
