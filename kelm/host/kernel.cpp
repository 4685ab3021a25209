// The host kernel: the one entry, the capability table, message delivery and memory below 4 GiB.
//
// It carries out calls, receives and replies, joins CONTINUED parts, and knows the
// memory below 4 GiB that buffers must lie in.
//
// Invariants: a slot holds at most one reference to a host object and every slot
// is independent (deleting one never touches another); the kernel reads or writes
// a program buffer only after Accessible() accepted its whole range; a reply never
// points BUFFER_ADDRESS anywhere but into the buffer the caller offered.
#include "kelm/host/kernel.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "kelm/host/standard_stream_set.hpp"
#include "kelm/base/exceptions.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define KELM_HOST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELM_HOST_ASAN 1
#endif
#endif

#ifdef KELM_HOST_ASAN
// Under AddressSanitizer the kernel also refuses memory that belongs to no object
// of the program (red zones between static arrays), which it could not tell apart
// from a buffer overrun otherwise.
extern "C" void* __asan_region_is_poisoned(void* begin, std::size_t size);
#endif

// The bounds of the program image, from the linker.
extern "C" {
// Only the addresses of these two symbols carry meaning: Read_Image takes them as the first byte
// of the image and the byte after its last, and does not read what is stored there.
extern char __executable_start;
extern char _end;
}

namespace Kelm::Host {

namespace {

using Kelm::Invocation::Invocation_Record;
using F = Kelm::Invocation::Invocation_Flag;
using E = Kelm::Invocation::Invocation_Error;

// Kept in 64 bits because it is an exclusive bound: a range may end exactly here, and that end
// does not fit in 32 bits.
constexpr std::uint64_t Four_GiB = std::uint64_t{1} << 32;

// ================================================================ memory

struct Region {
  // Half-open: Start belongs to the region and End does not, so a region from 0x1000 to 0x2000
  // holds 0x1fff but not 0x2000, and two regions that touch share no byte.
  std::uintptr_t Start;
  std::uintptr_t End;
  bool Writable;
};

struct Memory {
  // Set on the first Read_Image, so the image list is filled once and a mapping that the loader
  // adds later does not appear in it.
  bool image_read = false;
  std::vector<Region> image;    // the program's own mappings below 4 GiB
  std::vector<Region> mapped;   // regions this kernel mapped
  // Start address to length. The order by address is what lets Low_Free find both neighbours of a
  // block. Blocks here do not touch within one chunk after a free, because Low_Free joins them.
  std::map<std::uintptr_t, std::size_t> free_blocks;  // of the low arena
  // Start address to the rounded length. Low_Free takes the length from here, so its callers pass
  // only the address.
  std::map<std::uintptr_t, std::size_t> used_blocks;
};

// Never destroyed: objects that other statics hold may free low blocks at exit.
Memory& The_Memory() {
  static Memory* memory = new Memory;
  return *memory;
}

// Reads the program's mappings once: those that overlap the image between
// __executable_start and _end and lie below 4 GiB.
void Read_Image(Memory& memory) {
  // Set before the file is opened: if the read yields nothing, the image list stays empty and
  // later calls do not try again.
  memory.image_read = true;
  const auto first = reinterpret_cast<std::uintptr_t>(&__executable_start);
  const auto last = reinterpret_cast<std::uintptr_t>(&_end);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // A line begins like "00400000-00452000 r-xp". The two hexadecimal numbers, the dash and the
    // permissions are read, and the rest of the line is ignored.
    std::istringstream in(line);
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::string perms;
    in >> std::hex >> start >> dash >> end >> perms;
    if (!in || dash != '-' || perms.size() < 2 || perms[0] != 'r') continue;
    // Clips the mapping to the image. With an image from 0x400100 to 0x405000, a mapping
    // 0x400000-0x402000 is kept as 0x400100-0x402000; a mapping wholly outside gives s >= e and is
    // skipped.
    const std::uintptr_t s = std::max(start, first);
    const std::uintptr_t e = std::min(end, last);
    if (s >= e || e > Four_GiB) continue;
    memory.image.push_back(Region{s, e, perms[1] == 'w'});
  }
}

// True when every byte of [Start, End) lies in one of Regions (with write access
// when Writable).
bool Covered(const std::vector<Region>& a, const std::vector<Region>& b, std::uintptr_t start, std::uintptr_t end,
             bool writable) {
  // The walk starts at the first byte and jumps to the end of whichever region holds it, until it
  // reaches End or a full pass over both lists moves nothing. Regions may therefore be unsorted
  // and a range may span several that touch: with [0x1000,0x2000) and [0x2000,0x3000), the range
  // 0x1800 to 0x2800 goes to 0x2000, then 0x3000, and is covered.
  std::uintptr_t at = start;
  bool moved = true;
  while (at < end && moved) {
    moved = false;
    for (const auto* list : {&a, &b}) {
      for (const Region& r : *list) {
        // A read-only region does not advance a writable walk, so a range that begins in writable
        // data and runs into read-only data fails as a whole.
        if (r.Start <= at && at < r.End && (r.Writable || !writable)) {
          at = r.End;
          moved = true;
        }
      }
    }
  }
  return at >= end;
}

void* Map_32(std::size_t size) {
  // MAP_32BIT asks Linux for an address in the low part of the address space. The kernel's records
  // hold buffer addresses in 32 bits, so memory from elsewhere could not be named in them.
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  // Checks the end and not just the start, so that the last byte can be named in 32 bits too. A
  // mapping that fails this is given back before null is returned.
  if (reinterpret_cast<std::uintptr_t>(p) + size > Four_GiB) {
    munmap(p, size);
    return nullptr;
  }
  return p;
}

std::size_t Page_Size() {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

// Integer division does the rounding, so To need not be a power of two: 17 to 16 gives 32, and 32
// to 16 stays 32. To must not be zero.
std::size_t Round_Up(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// One MiB: the least that Low_Allocate maps at a time, so that many small blocks share one
// mapping.
constexpr std::size_t Arena_Chunk = std::size_t{1} << 20;

// ================================================================ objects

// One method of one service: the table is shared by every capability of it.
struct Service_Table {
  // Held as a plain pointer, so the description must outlive every capability that shares the
  // table.
  const Interface_Description* Interface = nullptr;
  // Sized by Make_Interface to the whole method list, ancestors included. An empty entry is an
  // operation the service gave no handler for, and calling it answers OPERATION_NOT_IMPLEMENTED.
  std::vector<Handler> Handlers;  // by method index of Interface
};

class Method_Object final : public Object {
 public:
  Method_Object(std::shared_ptr<const Service_Table> table, std::size_t index)
      : table_(std::move(table)), index_(index) {}
  void Call(const Request& request, Reply& reply) override {
    const Handler& handler = table_->Handlers[index_];
    if (!handler) {
      reply.Send_Error(E::OPERATION_NOT_IMPLEMENTED);
      return;
    }
    handler(request, reply);
  }

 private:
  // Shared ownership: a method capability keeps the handlers alive after the interface capability
  // it came from has been deleted.
  std::shared_ptr<const Service_Table> table_;
  std::size_t index_;
};

class Operation_Object final : public Object {
 public:
  explicit Operation_Object(Handler handler) : handler_(std::move(handler)) {}
  void Call(const Request& request, Reply& reply) override {
    if (!handler_) {
      reply.Send_Error(E::OPERATION_NOT_IMPLEMENTED);
      return;
    }
    handler_(request, reply);
  }

 private:
  Handler handler_;
};

// The interface capability of a service as seen through View (the service's own
// interface or one of its ancestors). Map takes View's method indexes to the
// table's.
class Interface_Object final : public Object {
 public:
  Interface_Object(std::shared_ptr<const Service_Table> table, const Interface_Description* view)
      : table_(std::move(table)), view_(view) {
    // Methods are matched by their owner and their index within that owner, not by position, since
    // an ancestor's method may stand elsewhere in the full list. If a view's two methods stand at
    // places 3 and 4 of the service's list, map_ becomes {3, 4}.
    const auto& full = Kelm::Interfaces::Objects::Layout(*table_->Interface).Methods;
    for (const auto& entry : Kelm::Interfaces::Objects::Layout(*view_).Methods) {
      std::size_t index = 0;
      while (index < full.size() && !(full[index].Owner == entry.Owner && full[index].Own_Index == entry.Own_Index))
        ++index;
      map_.push_back(index);  // always found: View is the interface or one of its ancestors
    }
  }

  void Call(const Request& request, Reply& reply) override {
    // The request {0, first, count} asks for one to four method capabilities starting at index
    // First of the view. The limit of four matches the number of capabilities Write_Reply can
    // place in one record.
    if (request.Words.size() == 3 && request.Words[0] == 0) {
      const Word first = request.Words[1];
      const Word count = request.Words[2];
      if (count < 1 || count > 4) {
        reply.Send_Error(E::REQUEST_ERROR);
        return;
      }
      for (Word j = 0; j < count; ++j) {
        // Added in 64 bits so that a First near the top of the 32-bit range runs past the end of
        // the list and does not wrap round to method 0.
        const std::uint64_t index = std::uint64_t{first} + j;
        // With six methods, {0, 4, 4} answers the capabilities of methods 4 and 5 and stops. A
        // First at or past the end gives a reply without capabilities, not an error, which a
        // client can take as the end of the list.
        if (index >= map_.size()) break;  // a short page
        reply.Send_Cap(std::make_shared<Method_Object>(table_, map_[index]));
      }
      return;
    }
    // The request {k} asks for the k-th ancestor of the view, counted from 1 because a leading 0
    // belongs to the method request.
    if (request.Words.size() == 1 && request.Words[0] >= 1) {
      const auto& ancestors = Kelm::Interfaces::Objects::Layout(*view_).Ancestors;
      const Word k = request.Words[0];
      if (k > ancestors.size()) {
        reply.Send_Error(E::REQUEST_ERROR);
        return;
      }
      // The new view shares the same table, so a method reached through an ancestor runs the same
      // handler as one reached through the service's own interface.
      reply.Send_Cap(std::make_shared<Interface_Object>(table_, ancestors[k - 1]));
      return;
    }
    reply.Send_Error(E::UNKNOWN_REQUEST);
  }

 private:
  std::shared_ptr<const Service_Table> table_;
  const Interface_Description* view_;
  std::vector<std::size_t> map_;
};

// Memory of the low arena that a delivered message's buffer lives in.
struct Low_Block {
  void* Address = nullptr;
  std::size_t Length = 0;
  Low_Block(const Low_Block&) = delete;
  Low_Block& operator=(const Low_Block&) = delete;
  // At least one byte is asked for, so an empty block still has an address of its own; Length
  // keeps the size that was requested.
  explicit Low_Block(std::size_t length) : Address(Low_Allocate(std::max<std::size_t>(length, 1))), Length(length) {}
  ~Low_Block() { Low_Free(Address); }
};

// A one-shot reply capability for a message that host code queued.
class Reply_Object final : public Object {
 public:
  // Set by Do_Receive only when the last part of a message is delivered. On the reply capability
  // of a CONTINUED part it stays empty, so a reply there just uses up the capability.
  Reply_Sink Sink;
  std::shared_ptr<Low_Block> Block;        // the delivered buffer, when the kernel made it
  // Stays 0 with a zero length when the message brought no buffer. Do_Reply uses the two fields to
  // show the sender what the receiver left in the buffer.
  std::uintptr_t Buffer_Start = 0;         // the message buffer as delivered
  std::size_t Buffer_Length = 0;
};

class Endpoint_Object final : public Object {
 public:
  Endpoint_Object(std::weak_ptr<Receive_Queue> queue, std::uint64_t endpoint, std::uint32_t identifier)
      : Queue(std::move(queue)), Endpoint(endpoint), Identifier(identifier) {}
  void Call(const Request&, Reply& reply) override {
    // Only the caller's own thread could receive it, and it is here.
    reply.Send_Error(E::REQUEST_WOULD_BLOCK);
  }
  // Weak, so an endpoint capability does not keep its queue alive.
  std::weak_ptr<Receive_Queue> Queue;
  std::uint64_t Endpoint;
  std::uint32_t Identifier;
};

}  // namespace

class Receive_Queue final : public Object {
 public:
  // The front message stays here until its last part is delivered, so a receive that fails for
  // lack of slots can be repeated.
  std::deque<Host_Message> Messages;
  std::size_t Front_Caps_Delivered = 0;  // caps of the front message given in CONTINUED parts
  // Called by Do_Receive when the queue is empty, as the one chance for host code to queue a
  // message before the receive answers CLOSED.
  std::function<void()> Idle;
  std::shared_ptr<Low_Block> Last_Buffer;  // a delivered buffer without a reply capability
};

namespace {

// ================================================================ the process

struct Process {
  // The slots below First_Free_Slot exist from the start but are empty. Install does not give them
  // out; they are filled with Install_At.
  std::vector<Object_Ref> slots = std::vector<Object_Ref>(First_Free_Slot);
  // From First_Free_Slot up to this slot, none is empty. Install and Do_Next_Slot start their
  // search here, and Remove lowers it when it empties an earlier slot.
  Capability free_hint = First_Free_Slot;
  std::map<Capability, std::vector<Object_Ref>> pending;  // CONTINUED caps by target slot
  std::function<void(const Invocation_Record&)> observer;
  // Makers of objects for slots that are still empty when a message is first sent to them. Do_Send
  // installs what the maker returns, so later calls find the same object.
  std::map<Capability, std::function<Object_Ref()>> empty_slot_makers = {
      {2, Standard_Stream_Set::Make_Unlaunched_Channel}};
};

Process& The_Process() {
  static Process process;
  return process;
}

Object_Ref Lookup(Capability slot) {
  Process& p = The_Process();
  if (slot == 0 || slot >= p.slots.size()) return nullptr;
  return p.slots[slot];
}

// ================================================================ records

// Makes Params an error reply with Code and nothing else.
void Fail(Invocation_Record& params, E code) {
  params = Invocation_Record{};
  params.CONTROL.Set(F::ERROR);
  params.CONTROL.Set_ERROR(static_cast<std::uint32_t>(code));
}

unsigned Accepted_Words(const Invocation_Record& params) {
  // The control word holds the index of the last word, not a count, so index 0 means one word. The
  // flag is needed to tell that case from accepting none.
  return params.CONTROL.Has(F::RECV_WORDS) ? params.CONTROL.LAST_RECV_WORD() + 1 : 0;
}
unsigned Accepted_Caps(const Invocation_Record& params) {
  return params.CONTROL.Has(F::RECV_CAPS) ? params.CONTROL.LAST_RECV_CAP() + 1 : 0;
}

std::byte* Pointer(std::uintptr_t address) { return reinterpret_cast<std::byte*>(address); }

// The caps of a record as host objects; false when one names an empty slot.
bool Decode_Caps(const Invocation_Record& params, std::vector<Object_Ref>& caps) {
  const unsigned count = Kelm::Invocation::Sent_Cap_Count(params);
  for (unsigned i = 0; i < count; ++i) {
    const Capability slot = params.CAPS[i];
    // Slot 0 stands for "no capability" and is passed on as null, keeping its position. A nonzero
    // slot that is empty fails the whole message.
    if (slot == 0) {
      caps.push_back(nullptr);
      continue;
    }
    Object_Ref object = Lookup(slot);
    if (!object) return false;
    caps.push_back(std::move(object));
  }
  return true;
}

// Installs Objects as new slots; on a full table removes those already made.
bool Install_All(const std::vector<Object_Ref>& objects, std::vector<Capability>& slots) {
  for (const Object_Ref& object : objects) {
    if (!object) {
      slots.push_back(0);
      continue;
    }
    const Capability slot = Install(object);
    if (slot == 0) {
      // Undoes the slots made so far, so a failure leaves the table as it was. Entries of 0 for
      // null objects are in the list too; Remove ignores them.
      for (Capability made : slots) Remove(made);
      slots.clear();
      return false;
    }
    slots.push_back(slot);
  }
  return true;
}

// Writes Reply into Params as what the caller accepts. Offered is the writable
// buffer the caller offered (address, length).
void Write_Reply(Invocation_Record& params, const Reply& reply, unsigned accepted_words, unsigned accepted_caps,
                 std::uint32_t offered_address, std::size_t offered_length) {
  // An error replaces the whole reply: words, bytes and capabilities that the handler had already
  // added are dropped.
  if (reply.Error()) {
    Fail(params, *reply.Error());
    return;
  }
  std::vector<Word> words = reply.Words();
  std::size_t placed = 0;
  const bool has_bytes = reply.Bytes().has_value();
  if (has_bytes) {
    // Bytes beyond the offered length are cut off. A reply of 10 bytes to a caller that offered 4
    // places 4.
    placed = std::min(reply.Bytes()->size(), offered_length);
    if (placed > 0) std::memcpy(Pointer(offered_address), reply.Bytes()->data(), placed);
    // The count of bytes placed becomes the first word and moves the handler's own words back by
    // one. It takes one of the words the caller accepts: with one accepted word, the caller sees
    // the count and nothing else.
    words.insert(words.begin(), static_cast<Word>(placed));
  }
  // Capabilities the caller does not accept are dropped before Install_All, so they take no slot
  // that the caller could not learn of.
  const std::size_t cap_count = std::min<std::size_t>({reply.Caps().size(), accepted_caps, 4});
  std::vector<Capability> slots;
  if (!Install_All(std::vector<Object_Ref>(reply.Caps().begin(), reply.Caps().begin() + cap_count), slots)) {
    Fail(params, E::OUT_OF_CAPABILITIES);
    return;
  }
  params = Invocation_Record{};
  const std::size_t word_count = std::min<std::size_t>({words.size(), accepted_words, 8});
  if (word_count > 0) {
    params.CONTROL.Set(F::SEND_WORDS);
    params.CONTROL.Set_LAST_SENT_WORD(static_cast<std::uint32_t>(word_count - 1));
    std::copy(words.begin(), words.begin() + word_count, params.DATA);
  }
  if (!slots.empty()) {
    params.CONTROL.Set(F::SEND_CAPS);
    params.CONTROL.Set_LAST_SENT_CAP(static_cast<std::uint32_t>(slots.size() - 1));
    std::copy(slots.begin(), slots.end(), params.CAPS);
  }
  // The buffer goes back to the caller only when it offered a writable one; otherwise the address
  // is 0. An empty byte reply still names the buffer, with length 0.
  if (has_bytes && offered_address != 0) {
    params.CONTROL.Set(F::SEND_BUFFER);
    params.BUFFER_ADDRESS = offered_address;
    params.BUFFER_LENGTH = static_cast<std::int32_t>(placed);
  }
}

// Runs a handler; what a std::exception leaves it becomes EXCEPTION_RAISED.
void Run(Object& target, const Request& request, Reply& reply) {
  try {
    target.Call(request, reply);
  } catch (const std::exception&) {
    // Starts again with an empty reply, so nothing the handler added before the exception reaches
    // the caller.
    reply = Reply{};
    reply.Send_Error(E::EXCEPTION_RAISED);
  }
}

// ================================================================ invocations

void Do_Delete(Invocation_Record& params) {
  Process& p = The_Process();
  const Capability slot = params.CAP;
  // This reference keeps the object alive past Remove, so that the reply capability below can
  // still be examined.
  Object_Ref object = Lookup(slot);
  if (!object) {
    Fail(params, E::INVALID_CAPABILITY);
    return;
  }
  Remove(slot);
  // Parts joined for this slot go with it; otherwise they would be added to the first message for
  // the next object installed there.
  p.pending.erase(slot);
  params = Invocation_Record{};
  if (auto* reply = dynamic_cast<Reply_Object*>(object.get()); reply && reply->Sink) {
    // The receiver dropped the call unanswered: its sender learns of it.
    Reply_Sink sink = std::move(reply->Sink);
    // The sink runs last, when the slot is free and the record is written, so host code called
    // from it finds the table in its final state.
    Reply_Message message;
    message.Error = true;
    message.Error_Code = static_cast<std::uint32_t>(E::CLOSED);
    sink(message);
  }
}

void Do_Next_Slot(Invocation_Record& params) {
  if (!Lookup(params.CAP)) {
    Fail(params, E::INVALID_CAPABILITY);
    return;
  }
  Process& p = The_Process();
  // The slot is found but not reserved: asking twice without an install or a removal in between
  // gives the same number. It is the slot Install would use next, and may lie just past the end of
  // the table, which Install then grows.
  Capability slot = p.free_hint;
  while (slot < p.slots.size() && p.slots[slot]) ++slot;
  if (slot >= Slot_Limit) {
    Fail(params, E::OUT_OF_CAPABILITIES);
    return;
  }
  params = Invocation_Record{};
  params.CONTROL.Set(F::SEND_WORDS);
  params.DATA[0] = slot;
}

void Do_Send(Invocation_Record& params) {
  Process& p = The_Process();
  const Capability target_slot = params.CAP;
  Object_Ref target = Lookup(target_slot);
  if (!target) {
    auto maker = p.empty_slot_makers.find(target_slot);
    // The maker may return null; the target then stays null and the send fails as one to any empty
    // slot does.
    if (maker != p.empty_slot_makers.end() && (target = maker->second())) Install_At(target_slot, target);
  }
  if (!target) {
    Fail(params, E::INVALID_CAPABILITY);
    return;
  }
  std::vector<Object_Ref> caps;
  if (!Decode_Caps(params, caps)) {
    // The message is lost: its earlier parts must not join a later one.
    p.pending.erase(target_slot);
    Fail(params, E::INVALID_CAPABILITY);
    return;
  }
  const bool waiting = params.CONTROL.Has(F::BLOCK);
  if (params.CONTROL.Has(F::CONTINUED)) {
    // Only capabilities are kept from a CONTINUED part; its words and buffer are not looked at.
    // With parts of 4 and 4 and a final message of 2, the handler sees one request with 10
    // capabilities in the order sent.
    auto& joined = p.pending[target_slot];
    joined.insert(joined.end(), caps.begin(), caps.end());
    // A blocking sender gets an empty record as acknowledgement. No handler has run yet.
    if (waiting) params = Invocation_Record{};
    return;
  }
  if (auto found = p.pending.find(target_slot); found != p.pending.end()) {
    // Earlier parts go in front of this message's own. The entry is erased before the checks that
    // follow, so if one of them fails the sender has to send all the parts again.
    caps.insert(caps.begin(), found->second.begin(), found->second.end());
    p.pending.erase(found);
  }
  if (dynamic_cast<Endpoint_Object*>(target.get()) != nullptr) {
    // Only the caller's own thread could receive it, and it is here.
    Fail(params, E::REQUEST_WOULD_BLOCK);
    return;
  }

  Request request;
  // The words are viewed in place in the caller's record, not copied. That is why the record must
  // stay unchanged until the handler has returned, and Write_Reply comes after Run.
  request.Words = std::span<const Word>(params.DATA, Kelm::Invocation::Sent_Word_Count(params));
  request.Caps = std::move(caps);
  request.Accepted_Words = Accepted_Words(params);
  request.Accepted_Caps = Accepted_Caps(params);
  std::uint32_t offered_address = 0;
  if (params.CONTROL.Has(F::SEND_BUFFER)) {
    const bool writable = params.CONTROL.Has(F::WRITABLE_BUFFER);
    // Nothing of the buffer is touched before this check. Write access is asked for only when the
    // caller marked the buffer writable, so constants in read-only memory can be sent.
    if (!Accessible(params.BUFFER_ADDRESS, params.BUFFER_LENGTH, writable)) {
      Fail(params, E::NO_ACCESS);
      return;
    }
    const auto length = static_cast<std::size_t>(params.BUFFER_LENGTH);
    request.Bytes = std::span<const std::byte>(Pointer(params.BUFFER_ADDRESS), length);
    // A writable buffer serves twice: its content is the request's bytes, and the same memory
    // later takes the reply's bytes. For a read-only one the address stays 0 and the reply names
    // no buffer.
    if (writable) {
      request.Offered = length;
      offered_address = params.BUFFER_ADDRESS;
    }
  }
  Reply reply;
  Run(*target, request, reply);
  // Without BLOCK the handler has run all the same, but its reply is dropped and the record is
  // left as the caller wrote it.
  if (waiting) Write_Reply(params, reply, request.Accepted_Words, request.Accepted_Caps, offered_address,
                           request.Offered);
}

void Do_Receive(Invocation_Record& params) {
  Object_Ref object = Lookup(params.CAP);
  // The cast of a null pointer gives null, so the empty slot is tested first below:
  // INVALID_CAPABILITY means nothing is there, INVALID_OPERATION that something other than a queue
  // is.
  auto* queue = dynamic_cast<Receive_Queue*>(object.get());
  if (!object) {
    Fail(params, E::INVALID_CAPABILITY);
    return;
  }
  if (!queue) {
    Fail(params, E::INVALID_OPERATION);
    return;
  }
  // In a receive, SEND_BUFFER says that the caller wants the message's buffer. With
  // WRITABLE_BUFFER it supplies the memory itself; without, the kernel allocates a low block for
  // it.
  const bool wants_buffer = params.CONTROL.Has(F::SEND_BUFFER);
  const bool offers_buffer = wants_buffer && params.CONTROL.Has(F::WRITABLE_BUFFER);
  if (offers_buffer && !Accessible(params.BUFFER_ADDRESS, params.BUFFER_LENGTH, true)) {
    Fail(params, E::NO_ACCESS);
    return;
  }
  if (queue->Messages.empty() && queue->Idle) queue->Idle();
  // Waiting would not help, because messages are queued by host code on this same path; an empty
  // queue after the idle handler is therefore answered with CLOSED.
  if (queue->Messages.empty()) {
    Fail(params, E::CLOSED);
    return;
  }
  // A buffer delivered without a reply capability lives until here, the next receive that finds a
  // message. The program must be done with it by then.
  queue->Last_Buffer.reset();
  const unsigned accepted_words = Accepted_Words(params);
  const unsigned accepted_caps = Accepted_Caps(params);
  // Taken from the record now, like the accepted counts, because the record is overwritten before
  // the buffer is filled.
  const std::uint32_t offered_address = params.BUFFER_ADDRESS;
  const std::size_t offered_length = offers_buffer ? static_cast<std::size_t>(params.BUFFER_LENGTH) : 0;

  Host_Message& message = queue->Messages.front();
  const std::size_t remaining = message.Caps.size() - queue->Front_Caps_Delivered;
  const std::size_t take = std::min<std::size_t>(remaining, accepted_caps);
  // A message with 6 capabilities for a receiver that accepts 4 comes as a part with 4 and a last
  // delivery with 2 and the words and buffer. A receiver that accepts none gets no parts: the
  // message comes at once and its capabilities are dropped, since parts could not make progress.
  const bool part = accepted_caps > 0 && remaining > take;

  std::vector<Capability> slots;
  const auto first = message.Caps.begin() + static_cast<std::ptrdiff_t>(queue->Front_Caps_Delivered);
  if (!Install_All(std::vector<Object_Ref>(first, first + static_cast<std::ptrdiff_t>(take)), slots)) {
    Fail(params, E::OUT_OF_CAPABILITIES);
    return;
  }
  // Each part of a message that expects a reply gets a reply capability of its own. Its Sink is
  // filled in only at the last part.
  auto reply = message.On_Reply ? std::make_shared<Reply_Object>() : nullptr;
  Capability reply_slot = 0;
  if (reply) {
    reply_slot = Install(reply);
    if (reply_slot == 0) {
      // Takes back the capabilities just installed. The message and its delivered count are
      // unchanged, so the same part can be received again once slots are free.
      for (Capability made : slots) Remove(made);
      Fail(params, E::OUT_OF_CAPABILITIES);
      return;
    }
  }

  params = Invocation_Record{};
  params.REPLY_CAP = reply_slot;
  params.ENDPOINT = message.Endpoint;
  params.IDENTIFIER = message.Identifier;
  if (!slots.empty()) {
    params.CONTROL.Set(F::SEND_CAPS);
    params.CONTROL.Set_LAST_SENT_CAP(static_cast<std::uint32_t>(slots.size() - 1));
    std::copy(slots.begin(), slots.end(), params.CAPS);
  }
  if (part) {
    // Only capabilities travel in a CONTINUED part; its reply is an acknowledgement.
    params.CONTROL.Set(F::CONTINUED);
    // The message stays at the front, and the next receive goes on with the capability after the
    // last one delivered.
    queue->Front_Caps_Delivered += take;
    return;
  }

  const std::size_t word_count = std::min<std::size_t>({message.Words.size(), accepted_words, 8});
  if (word_count > 0) {
    params.CONTROL.Set(F::SEND_WORDS);
    params.CONTROL.Set_LAST_SENT_WORD(static_cast<std::uint32_t>(word_count - 1));
    std::copy(message.Words.begin(), message.Words.begin() + static_cast<std::ptrdiff_t>(word_count), params.DATA);
  }
  // The buffer may be larger than the content, which leaves room for the receiver to write. With
  // 10 bytes of content and a Buffer_Length of 64, the receiver gets 64 bytes, the first 10 filled
  // and the rest zero.
  const std::size_t length = std::max(message.Bytes.size(), message.Buffer_Length);
  const bool has_buffer = !message.Bytes.empty() || message.Buffer_Length > 0;
  if (has_buffer && wants_buffer) {
    std::uintptr_t start = 0;
    std::size_t given = 0;
    if (offers_buffer) {
      start = offered_address;
      given = std::min(length, offered_length);
      // Clears the whole part that is handed over, so the receiver does not find its own old data
      // behind the content. A kernel block needs no such step because Low_Allocate returns zeroed
      // memory.
      std::memset(Pointer(start), 0, given);
      std::memcpy(Pointer(start), message.Bytes.data(), std::min(message.Bytes.size(), given));
    } else {
      auto block = std::make_shared<Low_Block>(length);
      start = reinterpret_cast<std::uintptr_t>(block->Address);
      given = length;
      if (!message.Bytes.empty()) std::memcpy(block->Address, message.Bytes.data(), message.Bytes.size());
      // The block must live as long as the receiver may use it: with the reply capability when
      // there is one, until that is answered or deleted, and otherwise with the queue until a
      // later receive.
      if (reply) {
        reply->Block = block;
      } else {
        queue->Last_Buffer = block;
      }
    }
    params.CONTROL.Set(F::SEND_BUFFER);
    params.CONTROL.Set(F::WRITABLE_BUFFER, message.Writable);
    params.BUFFER_ADDRESS = static_cast<std::uint32_t>(start);
    params.BUFFER_LENGTH = static_cast<std::int32_t>(given);
    if (reply) {
      reply->Buffer_Start = start;
      reply->Buffer_Length = given;
    }
  }
  // Message refers to the front of the queue, so its sink is moved out before pop_front destroys
  // it.
  if (reply) reply->Sink = std::move(message.On_Reply);
  queue->Messages.pop_front();
  queue->Front_Caps_Delivered = 0;
}

void Do_Reply(Invocation_Record& params) {
  Object_Ref object = Lookup(params.CAP);
  if (!object) {
    Fail(params, E::INVALID_CAPABILITY);
    return;
  }
  auto reply = std::dynamic_pointer_cast<Reply_Object>(object);
  if (!reply) {
    Fail(params, E::INVALID_OPERATION);
    return;
  }
  Reply_Message message;
  // The checks from here to the buffer's come before the reply capability is removed. A reply that
  // fails in one of them leaves it in place, and the receiver can answer again.
  if (!Decode_Caps(params, message.Caps)) {
    Fail(params, E::INVALID_CAPABILITY);
    return;
  }
  if (params.CONTROL.Has(F::SEND_BUFFER)) {
    if (!Accessible(params.BUFFER_ADDRESS, params.BUFFER_LENGTH, false)) {
      Fail(params, E::NO_ACCESS);
      return;
    }
    const std::byte* from = Pointer(params.BUFFER_ADDRESS);
    // The reply's bytes are copied into the message, so the sink does not depend on the program's
    // buffer.
    message.Bytes.assign(from, from + params.BUFFER_LENGTH);
  }
  message.Error = params.CONTROL.Has(F::ERROR);
  message.Error_Code = message.Error ? params.CONTROL.ERROR() : 0;
  const unsigned words = Kelm::Invocation::Sent_Word_Count(params);
  message.Words.assign(params.DATA, params.DATA + words);
  // The message buffer as the receiver left it; the kernel's own block is always
  // readable, a buffer the receiver offered is checked again.
  if (reply->Buffer_Length > 0 &&
      (reply->Block || Accessible(static_cast<std::uint32_t>(reply->Buffer_Start),
                                  static_cast<std::int64_t>(reply->Buffer_Length), false))) {
    // A view, not a copy. The local reference to the reply object keeps the kernel's block mapped
    // and allocated until the sink has returned.
    message.Message_Buffer = std::span<const std::byte>(Pointer(reply->Buffer_Start), reply->Buffer_Length);
  }
  Remove(params.CAP);  // one-shot
  The_Process().pending.erase(params.CAP);
  // Called after the removal, so host code run by the sink can install objects, even in the slot
  // just freed.
  Reply_Sink sink = std::move(reply->Sink);
  if (sink) sink(message);
}

}  // namespace

// ================================================================ requests and replies

std::optional<std::span<const std::byte>> Request::Item(std::size_t index) const {
  // Items are counted from 1 and stored one after another: four bytes of length, lowest byte
  // first, then the content, padded to a multiple of four.
  if (index < 1 || Bytes.size() < 4) return std::nullopt;
  const std::uint64_t total = Bytes.size();
  std::uint64_t offset = 0;
  for (std::size_t number = 1;; ++number) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= std::to_integer<std::uint32_t>(Bytes[offset + i]) << (8 * i);
    // The subtraction cannot go below zero: at least four bytes are left at Offset, by the first
    // test for item 1 and by the last test of the loop for later ones. A length that reaches past
    // the end makes the item absent.
    if (length > total - offset - 4) return std::nullopt;
    if (number == index) return Bytes.subspan(offset + 4, length);
    // Skips the length, the content and its padding: an item of 5 bytes at offset 0 takes 4 + 8,
    // so the next begins at 12. The 64-bit arithmetic keeps a length near 4 GiB from wrapping.
    offset += 4 + 4 * ((std::uint64_t{length} + 3) / 4);
    // The last item may lack its padding and can still be read itself, since this test only
    // concerns items after it.
    if (offset > total || total - offset < 4) return std::nullopt;
  }
}

void Reply::Send_Word(Word value) { words_.push_back(value); }
void Reply::Send_Word_64(std::uint64_t value) {
  // The low half goes first: 0x100000002 is sent as the words 2 and 1.
  words_.push_back(static_cast<Word>(value));
  words_.push_back(static_cast<Word>(value >> 32));
}
void Reply::Send_Cap(Object_Ref object) { caps_.push_back(std::move(object)); }
// A reply has one run of bytes. A second Send_Bytes or Send_Text replaces the first and does not
// add to it. An empty span still counts as a byte reply, with a count of 0.
void Reply::Send_Bytes(std::span<const std::byte> bytes) { bytes_.emplace(bytes.begin(), bytes.end()); }
void Reply::Send_Text(std::string_view text) {
  const auto* first = reinterpret_cast<const std::byte*>(text.data());
  bytes_.emplace(first, first + text.size());
}
// Wins over anything else in the reply, whether that was added before or after.
void Reply::Send_Error(Invocation_Error code) { error_ = code; }

// ================================================================ host objects

Object::~Object() = default;

// What an object without a Call of its own answers, such as a receive queue or a reply capability
// that a program sends to.
void Object::Call(const Request&, Reply& reply) { reply.Send_Error(E::INVALID_OPERATION); }

namespace {

// The place of a typed operation in Interface's method list, by its owner.
std::size_t Typed_Method_Index(const Interface_Description& interface, const Method& method) {
  const auto& methods = Kelm::Interfaces::Objects::Layout(interface).Methods;
  for (std::size_t i = 0; i < methods.size(); ++i)
    if (methods[i].Owner == method.Owner && methods[i].Own_Index == method.Own_Index) return i;
  Require(false, "an operation of the interface or of one of its ancestors");
  return 0;
}

}  // namespace

Object_Ref Make_Interface(const Interface_Description& interface, std::vector<Method> methods) {
  auto table = std::make_shared<Service_Table>();
  table->Interface = &interface;
  // The table covers the inherited methods too, so handlers for an ancestor's operations are given
  // in the same list as the service's own.
  table->Handlers.resize(Kelm::Interfaces::Objects::Layout(interface).Methods.size());
  for (Method& method : methods) {
    // A method names its operation either by owner and index or, when Owner is null, by name.
    const std::size_t index = method.Owner != nullptr ? Typed_Method_Index(interface, method)
                                                      : Kelm::Interfaces::Objects::Method_Index(interface, method.Name);
    Require(!table->Handlers[index], "one handler for each operation");
    table->Handlers[index] = std::move(method.Call);
  }
  return std::make_shared<Interface_Object>(std::move(table), &interface);
}

Object_Ref Make_Operation(Handler handler) { return std::make_shared<Operation_Object>(std::move(handler)); }

// ================================================================ the capability table

Capability Install(Object_Ref object) {
  Require(object != nullptr, "an object to install");
  Process& p = The_Process();
  Capability slot = std::max(p.free_hint, First_Free_Slot);
  while (slot < p.slots.size() && p.slots[slot]) ++slot;
  // The table is full; 0 is no valid slot, so callers use it as the sign of failure.
  if (slot >= Slot_Limit) return 0;
  // The table grows only when no slot inside it is free, and then by one, as the search stops at
  // its end.
  if (slot >= p.slots.size()) p.slots.resize(slot + 1);
  p.slots[slot] = std::move(object);
  p.free_hint = slot + 1;
  return slot;
}

void Install_At(Capability slot, Object_Ref object) {
  Require(slot >= 1 && slot < Slot_Limit, "a slot of the table");
  Require(object != nullptr, "an object to install");
  Process& p = The_Process();
  // May leave empty slots between the old end and this one. Install finds them later, since its
  // search tests every slot from the hint on.
  if (slot >= p.slots.size()) p.slots.resize(slot + 1);
  // An object already in the slot is replaced. The free hint needs no change, because filling a
  // slot cannot make an empty one below it.
  p.slots[slot] = std::move(object);
}

Object_Ref Object_At(Capability slot) { return Lookup(slot); }

void Set_Empty_Slot_Maker(Capability slot, std::function<Object_Ref()> maker) {
  Require(slot >= 1 && slot < Slot_Limit, "a slot of the table");
  Process& p = The_Process();
  if (maker) {
    p.empty_slot_makers[slot] = std::move(maker);
  } else {
    p.empty_slot_makers.erase(slot);
  }
}

void Set_Entry_Observer(std::function<void(const Kelm::Invocation::Invocation_Record&)> observer) {
  The_Process().observer = std::move(observer);
}

bool Remove(Capability slot) {
  Process& p = The_Process();
  if (slot == 0 || slot >= p.slots.size() || !p.slots[slot]) return false;
  Object_Ref dropped = std::move(p.slots[slot]);  // destroyed after the table is consistent
  p.slots[slot] = nullptr;
  // Reserved slots do not lower the hint, so Install cannot hand out a low number that a program
  // expects to mean a fixed role.
  if (slot >= First_Free_Slot) p.free_hint = std::min(p.free_hint, slot);
  return true;
}

std::size_t Used_Slots() {
  const Process& p = The_Process();
  return static_cast<std::size_t>(std::count_if(p.slots.begin(), p.slots.end(), [](const Object_Ref& o) {
    return o != nullptr;
  }));
}

void Reset() {
  Process& p = The_Process();
  // The old objects are moved out and destroyed at the end of the function, when the table is
  // already fresh, so a destructor that calls back into the kernel finds it consistent. The
  // empty-slot makers are kept.
  std::vector<Object_Ref> slots = std::move(p.slots);
  std::map<Capability, std::vector<Object_Ref>> pending = std::move(p.pending);
  p.slots = std::vector<Object_Ref>(First_Free_Slot);
  p.pending.clear();
  p.free_hint = First_Free_Slot;
  p.observer = nullptr;
  for (Object_Ref& object : slots) {
    // Drops the sinks of calls still unanswered without calling them; unlike Do_Delete, a reset
    // does not report CLOSED to the senders.
    if (auto* reply = dynamic_cast<Reply_Object*>(object.get())) reply->Sink = nullptr;
  }
}

// ================================================================ messages from host code

std::shared_ptr<Receive_Queue> Make_Receive_Queue() { return std::make_shared<Receive_Queue>(); }

Object_Ref As_Object(const std::shared_ptr<Receive_Queue>& queue) { return queue; }

void Queue_Message(Receive_Queue& queue, Host_Message message) {
  // A record carries eight words, and words, unlike capabilities, are not spread over several
  // parts.
  Require(message.Words.size() <= 8, "at most 8 words in a message");
  Require(message.Buffer_Length <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) &&
              message.Bytes.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
          "a message buffer fits a buffer length");
  queue.Messages.push_back(std::move(message));
}

std::size_t Queued_Messages(const Receive_Queue& queue) { return queue.Messages.size(); }

void Set_Idle_Handler(Receive_Queue& queue, std::function<void()> handler) { queue.Idle = std::move(handler); }

Object_Ref Make_Endpoint(const std::shared_ptr<Receive_Queue>& queue, std::uint64_t endpoint,
                         std::uint32_t identifier) {
  return std::make_shared<Endpoint_Object>(queue, endpoint, identifier);
}

// ================================================================ memory below 4 GiB

void* Low_Allocate(std::size_t size, std::size_t alignment) {
  Require(alignment > 0 && (alignment & (alignment - 1)) == 0 && alignment <= Page_Size(),
          "an alignment that is a power of two, at most a page");
  Memory& m = The_Memory();
  // Sizes are multiples of 16: 20 bytes take 32. As chunks start on a page, blocks then start on
  // multiples of 16 even when a smaller alignment is asked for.
  const std::size_t want = Round_Up(std::max<std::size_t>(size, 1), 16);
  // The first round searches the free blocks; if none fits, a new chunk is mapped and the second
  // round finds room in it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (auto it = m.free_blocks.begin(); it != m.free_blocks.end(); ++it) {
      const std::uintptr_t start = it->first;
      const std::uintptr_t end = start + it->second;
      const std::uintptr_t at = Round_Up(start, alignment);
      // With a free block from 0x1010 to 0x1400, alignment 0x100 and 32 bytes wanted, At is
      // 0x1100. The block is then split: 0x1010 to 0x1100 and 0x1120 to 0x1400 stay free.
      if (at + want > end) continue;
      m.free_blocks.erase(it);
      if (at > start) m.free_blocks.emplace(start, at - start);
      if (at + want < end) m.free_blocks.emplace(at + want, end - (at + want));
      m.used_blocks.emplace(at, want);
      std::memset(Pointer(at), 0, want);
      return Pointer(at);
    }
    // Large enough for the block wherever the alignment puts it, so the second round cannot miss.
    // Recording the chunk in Mapped is what makes Accessible accept buffers inside it.
    const std::size_t chunk = Round_Up(std::max(want + alignment, Arena_Chunk), Page_Size());
    void* region = Map_32(chunk);
    if (region == nullptr) break;
    const auto start = reinterpret_cast<std::uintptr_t>(region);
    m.mapped.push_back(Region{start, start + chunk, true});
    m.free_blocks.emplace(start, chunk);
  }
  throw Storage_Error("no memory below 4 GiB");
}

void Low_Free(void* address) {
  if (address == nullptr) return;
  Memory& m = The_Memory();
  auto used = m.used_blocks.find(reinterpret_cast<std::uintptr_t>(address));
  // The address must be the start of a block in use, exactly as Low_Allocate returned it; an
  // address inside a block or one already freed is not found.
  Require(used != m.used_blocks.end(), "a block of the low arena");
  std::uintptr_t start = used->first;
  std::size_t length = used->second;
  m.used_blocks.erase(used);
  // Join with the free neighbours.
  auto next = m.free_blocks.lower_bound(start);
  // Freeing 0x1020 to 0x1040 between free blocks 0x1000 to 0x1020 and 0x1040 to 0x1100 first takes
  // in the right one, then the left, and leaves a single block from 0x1000 to 0x1100.
  if (next != m.free_blocks.end() && next->first == start + length) {
    length += next->second;
    next = m.free_blocks.erase(next);
  }
  if (next != m.free_blocks.begin()) {
    // Next is now the first free block after the freed one, or the end, so the one before it is
    // the only candidate on the left.
    auto previous = std::prev(next);
    if (previous->first + previous->second == start) {
      start = previous->first;
      length += previous->second;
      m.free_blocks.erase(previous);
    }
  }
  m.free_blocks.emplace(start, length);
}

void* Map_Low_Region(std::size_t size) {
  const std::size_t length = Round_Up(std::max<std::size_t>(size, 1), Page_Size());
  void* region = Map_32(length);
  if (region == nullptr) throw Storage_Error("no memory below 4 GiB");
  const auto start = reinterpret_cast<std::uintptr_t>(region);
  // Entered in Mapped but not in the free blocks, so the region counts as accessible while
  // Low_Allocate does not take memory from it.
  The_Memory().mapped.push_back(Region{start, start + length, true});
  return region;
}

void Unmap_Low_Region(void* address, std::size_t size) {
  // Rounded exactly as Map_Low_Region does, so the caller passes the same size it asked for. Only
  // a whole region matches; part of one cannot be unmapped.
  const std::size_t length = Round_Up(std::max<std::size_t>(size, 1), Page_Size());
  Memory& m = The_Memory();
  const auto start = reinterpret_cast<std::uintptr_t>(address);
  auto found = std::find_if(m.mapped.begin(), m.mapped.end(),
                            [&](const Region& r) { return r.Start == start && r.End == start + length; });
  Require(found != m.mapped.end(), "a region that Map_Low_Region made");
  m.mapped.erase(found);
  munmap(address, length);
}

std::uint32_t Low_Address(const void* address) {
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  Require(value < Four_GiB, "an address below 4 GiB");
  return static_cast<std::uint32_t>(value);
}

bool Accessible(std::uint32_t address, std::int64_t length, bool writable) {
  if (length < 0) return false;
  // An empty buffer is accepted at any address, 0 included, because nothing will be read or
  // written.
  if (length == 0) return true;
  // Computed in 64 bits: address 0xFFFFFFF0 with length 0x20 ends at 0x100000010 and is refused,
  // where a 32-bit sum would wrap to 0x10.
  const std::uint64_t end = std::uint64_t{address} + static_cast<std::uint64_t>(length);
  if (address == 0 || end > Four_GiB) return false;
  Memory& m = The_Memory();
  if (!m.image_read) Read_Image(m);
  if (!Covered(m.image, m.mapped, address, static_cast<std::uintptr_t>(end), writable)) return false;
#ifdef KELM_HOST_ASAN
  if (__asan_region_is_poisoned(Pointer(address), static_cast<std::size_t>(length)) != nullptr) return false;
#endif
  return true;
}

}  // namespace Kelm::Host

// ================================================================ the kernel entry

namespace Kelm {

void Kernel_Entry(Kelm::Invocation::Invocation_Record* params) {
  using namespace Kelm::Host;
  Require(params != nullptr, "an invocation record");
  Invocation_Record& record = *params;
  // The observer sees the record as the program passed it, before a handler runs or a reply
  // overwrites it.
  if (The_Process().observer) The_Process().observer(record);
  const auto& control = record.CONTROL;
  // The order of the tests decides when several flags are set: DELETE wins over NEXT_SLOT, then
  // REPLY, RECEIVE and SEND. Capability 0 is refused whatever the flags say.
  if (record.CAP == 0) {
    Fail(record, E::INVALID_CAPABILITY);
  } else if (control.Has(F::DELETE)) {
    Do_Delete(record);
  } else if (control.Has(F::NEXT_SLOT)) {
    Do_Next_Slot(record);
  } else if (control.Has(F::REPLY)) {
    Do_Reply(record);
  } else if (control.Has(F::RECEIVE)) {
    Do_Receive(record);
  } else if (control.Has(F::SEND)) {
    Do_Send(record);
  } else {
    Fail(record, E::INVALID_OPERATION);
  }
}

}  // namespace Kelm
