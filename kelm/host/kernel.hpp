// The in-process kernel that stands in for Kelm's, and the API host services are written on.
//
// The program enters the kernel only through Kelm::Kernel_Entry with an invocation
// record. The kernel keeps the capability table of the process: each slot is bound
// to a reference-counted host object (an interface of a service, a method, an
// endpoint, a receive queue, a reply capability). A service is written as a table
// of operations over an interface description (kelm/invocation/objects.hpp):
//
//   Object_Ref Make_Clock() {
//     namespace Clock = Kelm::Interfaces::Time::Clock;
//     return Make_Interface(Clock::Description, {
//       Serve<Clock::Remote::Monotonic>([](std::int64_t& now) { now = Now(); }),
//       Serve<Clock::Remote::Realtime_Is_Trusted>([](bool& trusted) { trusted = true; }),
//     });
//   }
//   Capability slot = Install(Make_Clock());
//
// The interface object answers the method-capability pages and the ancestor
// requests itself; a method without a handler answers OPERATION_NOT_IMPLEMENTED.
// State of a service object is captured by its handlers (a shared_ptr to it).
//
// One thread: a call to a host object runs its handler at once and returns with the
// reply in the record; a receive takes the next message that host code queued on
// the receive queue (Queue_Message).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/invocation/invocation.hpp"
#include "kelm/invocation/kernel_entry.hpp"
#include "kelm/invocation/objects.hpp"

namespace Kelm::Host {

using Kelm::Capability;
using Kelm::Word;
using Kelm::Interfaces::Objects::Interface_Description;
using Kelm::Invocation::Invocation_Error;

class Object;
// A host object; a slot holds one reference, host code may hold more.
using Object_Ref = std::shared_ptr<Object>;

// ---------------------------------------------------------------- requests and replies

// The message a handler is asked to answer, decoded and checked by the kernel.
// Every view is valid only while the handler runs.
struct Request {
  std::span<const Word> Words;            // the words sent, 0 to 8
  std::vector<Object_Ref> Caps;           // the caps sent (CONTINUED parts joined); null for cap 0
  std::span<const std::byte> Bytes;       // the buffer sent, empty without one
  std::size_t Offered = 0;                // bytes the caller offers for the reply (writable buffer)
  unsigned Accepted_Words = 0;            // how many reply words the caller takes
  unsigned Accepted_Caps = 0;             // how many reply caps the caller takes

  // Word Index, 0 when not sent.
  Word Word_At(unsigned index) const { return index < Words.size() ? Words[index] : 0; }
  // Words Index (low) and Index + 1 (high), each 0 when not sent.
  std::uint64_t Word_64_At(unsigned index) const {
    return Word_At(index) | (std::uint64_t{Word_At(index + 1)} << 32);
  }
  // Cap Index, null when not sent.
  Object_Ref Cap_At(std::size_t index) const { return index < Caps.size() ? Caps[index] : nullptr; }
  // The buffer as a text, one character a byte.
  std::string_view Text() const {
    return {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()};
  }
  // Buffer item Index (from 1) when the buffer is a list of items, else nothing.
  std::optional<std::span<const std::byte>> Item(std::size_t index) const;
};

// What a handler answers. Words and caps beyond what the caller accepts are
// dropped by the kernel. Bytes go to the start of the buffer the caller offered
// (at most Offered of them) and the reply's word 0 then becomes their count, the
// words sent with Send_Word following it.
class Reply {
 public:
  void Send_Word(Word value);
  void Send_Word_64(std::uint64_t value);  // low word first
  void Send_Cap(Object_Ref object);        // installed as a new slot of the caller; null sends 0
  void Send_Bytes(std::span<const std::byte> bytes);
  void Send_Text(std::string_view text);
  // Makes the reply an error reply with Code (nothing else is sent).
  void Send_Error(Invocation_Error code);

  const std::vector<Word>& Words() const { return words_; }
  const std::vector<Object_Ref>& Caps() const { return caps_; }
  const std::optional<std::vector<std::byte>>& Bytes() const { return bytes_; }
  std::optional<Invocation_Error> Error() const { return error_; }

 private:
  std::vector<Word> words_;
  std::vector<Object_Ref> caps_;
  std::optional<std::vector<std::byte>> bytes_;
  std::optional<Invocation_Error> error_;
};

// A handler of one operation. An exception derived from std::exception that leaves
// it becomes the error reply EXCEPTION_RAISED; anything else passes through.
using Handler = std::function<void(const Request&, Reply&)>;

// ---------------------------------------------------------------- host objects

class Object {
 public:
  virtual ~Object();
  // A message sent to this object (SEND). The default answers INVALID_OPERATION.
  virtual void Call(const Request& request, Reply& reply);
};

// One entry of a table of operations. Serve (kelm/host/services.hpp) makes one
// for a typed operation: Owner and Own_Index name it, resolved when the program
// is compiled. Without an Owner, Name is an operation of the interface's method
// list, plain ("Entry_Count") or, when two ancestors share a name, qualified by
// its interface ("Common.Tree.Entry_Count"), looked up when the table is made.
struct Method {
  std::string_view Name;
  Handler Call;
  const Interface_Description* Owner = nullptr;
  std::size_t Own_Index = 0;
};

// The interface capability object of a service: answers the method pages (words 0,
// First, Count; Count 1 to 4) and the ancestor requests (one word k, k >= 1, giving
// the same service seen as ancestor k); its method capabilities run the handlers.
// A name in Methods that the interface does not have, or an operation of an
// interface that is not among its ancestors, is an Assertion_Error.
Object_Ref Make_Interface(const Interface_Description& interface, std::vector<Method> methods);
// A capability that runs Handler for every message sent to it (a method capability
// on its own, such as a standard stream).
Object_Ref Make_Operation(Handler handler);

// ---------------------------------------------------------------- the capability table

// Slots 1 and 2 are kept for the process capability and the launch receive
// capability (Install_At); Install gives the lowest free slot from 3 up.
inline constexpr Capability First_Free_Slot = 3;
inline constexpr Capability Slot_Limit = 65536;  // slots 1 .. Slot_Limit - 1

// Binds Object to a new slot; 0 when the table is full.
Capability Install(Object_Ref object);
// Binds Object to Slot (1 .. Slot_Limit - 1), replacing what was there.
void Install_At(Capability slot, Object_Ref object);
// The object of Slot, null when the slot is empty.
Object_Ref Object_At(Capability slot);
// Empties Slot; false when it was empty.
bool Remove(Capability slot);
// The number of slots in use.
std::size_t Used_Slots();
// Forgets every slot, pending part and the entry observer: a fresh process (for
// tests). Queues that host code still holds keep their messages.
void Reset();
// Makes the object that a send finds in Slot while the slot is empty: Maker's
// object is bound there and takes the send (nothing is bound when it answers
// null). An empty function removes it; Reset keeps them. A process starts with
// one for slot 2: the standard stream set that a process no launcher started
// loads its standard streams from (standard_stream_set.hpp).
void Set_Empty_Slot_Maker(Capability slot, std::function<Object_Ref()> maker);
// Calls Observer with each record as it enters the kernel, before the kernel acts
// on it (for tests and tracing); an empty function removes it.
void Set_Entry_Observer(std::function<void(const Kelm::Invocation::Invocation_Record&)> observer);

// ---------------------------------------------------------------- messages from host code

// What a receiver's REPLY on the reply capability of a queued message carries.
struct Reply_Message {
  bool Error = false;
  std::uint32_t Error_Code = 0;
  std::vector<Word> Words;
  std::vector<Object_Ref> Caps;       // null for cap 0
  std::vector<std::byte> Bytes;       // the reply's own buffer, when it sent one
  // The message's buffer as the receiver left it (it may write into a writable one);
  // valid only during the sink's call.
  std::span<const std::byte> Message_Buffer;
};
using Reply_Sink = std::function<void(const Reply_Message&)>;

// A message that host code queues on a receive queue.
struct Host_Message {
  std::vector<Word> Words = {};       // at most 8
  std::vector<Object_Ref> Caps = {};  // any number: delivered in CONTINUED parts
  std::vector<std::byte> Bytes = {};  // the buffer; none when empty and Buffer_Length is 0
  std::size_t Buffer_Length = 0;      // length of the buffer given (at least Bytes.size())
  bool Writable = false;              // the receiver may write into the buffer
  std::uint64_t Endpoint = 0;         // ENDPOINT of the received record
  std::uint32_t Identifier = 0;       // IDENTIFIER of the received record
  // When set, the receiver gets a reply capability and its REPLY comes here; a
  // deleted, unused reply capability comes here as the error CLOSED.
  Reply_Sink On_Reply = {};
};

class Receive_Queue;
// A receive capability's object: the queue of messages for the process.
std::shared_ptr<Receive_Queue> Make_Receive_Queue();
// The queue as a host object, to bind it to a slot (the launcher's slot 2).
Object_Ref As_Object(const std::shared_ptr<Receive_Queue>& queue);
// Queues Message at the end of Queue.
void Queue_Message(Receive_Queue& queue, Host_Message message);
// The number of messages waiting.
std::size_t Queued_Messages(const Receive_Queue& queue);
// Called when a receive finds Queue empty; it may queue a message (or end the
// process). When the queue is still empty afterwards, the receive gets the error
// CLOSED, since nothing else could ever arrive in the one thread.
void Set_Idle_Handler(Receive_Queue& queue, std::function<void()> handler);
// A capability naming (Endpoint, Identifier) of Queue. Sending to it while nobody
// waits on the queue (always, in the one thread) answers REQUEST_WOULD_BLOCK.
Object_Ref Make_Endpoint(const std::shared_ptr<Receive_Queue>& queue, std::uint64_t endpoint,
                         std::uint32_t identifier);

// ---------------------------------------------------------------- memory below 4 GiB

// Zero-filled memory below 4 GiB that the kernel knows, for buffers that cross a
// record; Storage_Error when none can be had.
void* Low_Allocate(std::size_t size, std::size_t alignment = 16);
void Low_Free(void* address);
// A page-aligned zeroed region below 4 GiB of at least Size bytes (a process heap).
void* Map_Low_Region(std::size_t size);
void Unmap_Low_Region(void* address, std::size_t size);
// The 32-bit address of Address; Assertion_Error when it is not below 4 GiB.
std::uint32_t Low_Address(const void* address);
// True when the kernel would accept [Address, Address + Length) as a buffer: inside
// the program's static data or a region the kernel mapped (and writable when asked).
bool Accessible(std::uint32_t address, std::int64_t length, bool writable);

}  // namespace Kelm::Host
