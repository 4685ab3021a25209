// The process heap: size classes, the large free list with merging, and Top.
//
// Invariants: every block address and size is a multiple of 16; a free large block
// never touches Top (freeing one that ends at Top moves Top down instead) and never
// has a free large block just below or above it (they are merged); the
// Previous_Free bit of a block is set exactly when the block below it is a free
// large block, whose footer (its last word) then holds its size.
#include "kelm/runtime/crtl_heap.hpp"

#include <array>
#include <cstring>
#include <limits>

#include "kelm/invocation/interfaces/processes_heap.hpp"
#include "kelm/invocation/interfaces/processes_process.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::Crtl {

namespace {

namespace SC = Kelm::System_Calls;
using F = Kelm::Invocation::Invocation_Flag;
using namespace Kelm::Crtl::Blocks;

constexpr std::uint32_t Flag_Bits = 0xF;
// One step above Largest_Small (528 + 16), so a split never leaves a free remainder that is the
// size of a small block.
constexpr std::size_t Split_Least = 544;  // a remainder this large becomes a free block
namespace Process_Interface = Kelm::Interfaces::Processes::Process;
namespace Heap_Interface = Kelm::Interfaces::Processes::Heap;
using Kelm::Interfaces::Objects::Method_Index_In;

// Zero stands for "none" in every address and capability here, so a default-constructed state is a
// heap not yet started.
struct Heap_State {
  bool started = false;
  bool have_heap = false;
  Capability current_bound_cap = 0;
  Capability request_bound_cap = 0;
  std::uintptr_t top = 0;
  std::uintptr_t bound = 0;
  std::array<std::uintptr_t, Class_Count> small_free{};
  std::uintptr_t large_free = 0;
};

// The function-local static is built on first use, so an allocation made while other globals are
// being initialized still finds its state.
Heap_State& Heap() {
  static Heap_State state;
  return state;
}

// Words of the heap; links are 32-bit addresses.
std::uint32_t& Word_At(std::uintptr_t address) { return *reinterpret_cast<std::uint32_t*>(address); }

// A size must stay below 0x80000000. Max_Request gives the largest block, 0x7FFFFFF0, so a set top
// bit means the word is not a header written for a request.
std::uint32_t Header(std::uintptr_t block) {
  const std::uint32_t word = Word_At(block);
  if ((word & 0x80000000u) != 0) throw Constraint_Error("a heap block header with its top bit set");
  return word;
}
std::size_t Size_Of(std::uint32_t header) { return header & ~Flag_Bits; }

// Throws instead of truncating, because a shortened link would lead a list into unrelated memory.
std::uint32_t Link(std::uintptr_t address) {
  if (address > std::numeric_limits<std::uint32_t>::max()) throw Constraint_Error("a heap address above 4 GiB");
  return static_cast<std::uint32_t>(address);
}

// The large list: next in the first word after the header, previous in the second.
std::uintptr_t Next(std::uintptr_t block) { return Word_At(block + Header_Size); }
std::uintptr_t Previous(std::uintptr_t block) { return Word_At(block + Header_Size + 4); }
void Set_Next(std::uintptr_t block, std::uintptr_t next) { Word_At(block + Header_Size) = Link(next); }
void Set_Previous(std::uintptr_t block, std::uintptr_t previous) { Word_At(block + Header_Size + 4) = Link(previous); }

// Only the neighbours' links and the list head change. The block keeps its old header and footer,
// so the caller must write a new header or absorb the block into another.
void Unlink(std::uintptr_t block) {
  Heap_State& h = Heap();
  const std::uintptr_t next = Next(block);
  const std::uintptr_t previous = Previous(block);
  if (previous != 0) {
    Set_Next(previous, next);
  } else {
    h.large_free = next;
  }
  if (next != 0) Set_Previous(next, previous);
}

// Makes [Block, Block + Size) a free large block at the head of the list.
void Push_Large(std::uintptr_t block, std::size_t size) {
  Heap_State& h = Heap();
  // Previous_Free can be left clear: Free_Block has already merged a free block below, and after a
  // split the block below is the one being handed out.
  Word_At(block) = static_cast<std::uint32_t>(size) | Free;
  Word_At(block + size - 4) = static_cast<std::uint32_t>(size);
  Set_Next(block, h.large_free);
  Set_Previous(block, 0);
  if (h.large_free != 0) Set_Previous(h.large_free, block);
  h.large_free = block;
}

// S bytes at Top; 0 when the system gives no more pages.
std::uintptr_t Take_Top(std::size_t s) {
  Heap_State& h = Heap();
  // Rejects a size that would make top + s wrap round to a low address and seem to fit under the
  // bound.
  if (h.top > std::numeric_limits<std::uintptr_t>::max() - s) return 0;
  const std::uintptr_t end = h.top + s;
  if (end > h.bound) {
    const std::uintptr_t grown = Grow_Heap(end);
    // Grow_Heap answers 0 when the bound query fails, so the known bound is only ever raised.
    // Growth may also fall short of the request, hence the second test.
    if (grown > h.bound) h.bound = grown;
    if (end > h.bound) return 0;
  }
  const std::uintptr_t block = h.top;
  h.top = end;
  return block;
}

void Free_Block(std::uintptr_t block) {
  Heap_State& h = Heap();
  const std::uint32_t header = Header(block);
  if ((header & Free) != 0) return;
  std::size_t size = Size_Of(header);
  if ((header & Small) != 0) {
    // Size 32 gives class 1 and size 528 gives class 32. Small blocks are never merged, so a block
    // stays in its class for good.
    const std::size_t size_class = size / 16 - 1;
    Word_At(block) = static_cast<std::uint32_t>(size) | Free | Small;
    // The link takes the first word of what was the caller's memory; the list is last in, first
    // out.
    Word_At(block + Header_Size) = Link(h.small_free[size_class]);
    h.small_free[size_class] = block;
    return;
  }
  std::uintptr_t start = block;
  const std::uintptr_t above = block + size;
  // A block that ends at Top has no header above it to read.
  if (above < h.top) {
    const std::uint32_t above_header = Header(above);
    // A free small block also has Free set, but it sits in a singly linked class list that Unlink
    // cannot handle, so it is left alone.
    if ((above_header & Free) != 0 && (above_header & Small) == 0) {
      Unlink(above);
      size += Size_Of(above_header);
    }
  }
  if ((header & Previous_Free) != 0) {
    // The footer is valid only while Previous_Free is set; otherwise this word is the lower
    // block's own data. With block 0x11000 and footer 544, the lower block starts at 0x10DE0.
    const std::size_t below_size = Word_At(block - 4);
    const std::uintptr_t below = block - below_size;
    Unlink(below);
    start = below;
    size += below_size;
  }
  // Tested after both merges, so a free block below goes back to Top as well. The bound stays, and
  // Take_Top can reuse the pages without asking again.
  if (start + size == h.top) {
    h.top = start;  // given back to the top, not listed
    return;
  }
  Push_Large(start, size);
  Word_At(start + size) |= Previous_Free;
}

}  // namespace

// ================================================================ starting and growing

bool Heap_Started() { return Heap().started; }
bool Have_Heap() { return Heap().have_heap; }
Capability Current_Bound_Cap() { return Heap().current_bound_cap; }
Capability Request_Bound_Cap() { return Heap().request_bound_cap; }

void Start_Heap() {
  Heap_State& h = Heap();
  if (h.started) return;
  // Set before any call that can fail, so a failed start is not retried: have_heap stays false and
  // malloc keeps answering null.
  h.started = true;
  const Capability heap_interface = SC::Get_Interface_Cap(
      Process_Interface::Process_Slot,
      Method_Index_In<Process_Interface::Description, Process_Interface::Remote::Heap_Interface>);
  Kelm::Invocation::Invocation_Record params;
  SC::Initialize_Send(params, heap_interface);
  SC::Receive_Caps(params, 1);
  SC::Invoke_Capability(params);
  if (params.CONTROL.Has(F::ERROR)) return;
  const Capability heap = Kelm::Invocation::Sent_Cap(params, 0);
  Capability caps[Heap_Interface::Description.Operations.size()] = {};
  SC::Get_Interface_Caps(heap, caps);
  h.current_bound_cap = caps[Method_Index_In<Heap_Interface::Description, Heap_Interface::Remote::Current_Bound>];
  h.request_bound_cap = caps[Method_Index_In<Heap_Interface::Description, Heap_Interface::Remote::Request_New_Bound>];
  if (h.current_bound_cap == 0) return;
  const std::uintptr_t bound = Current_Bound();
  h.have_heap = bound != 0;
  if (h.have_heap) {
    // Top equal to the bound means nothing is in hand yet, so the first allocation has to grow the
    // heap.
    h.top = h.bound = bound;
    h.large_free = 0;
    h.small_free.fill(0);
  }
}

std::uintptr_t Current_Bound() {
  Kelm::Invocation::Invocation_Record params;
  SC::Initialize_Send(params, Heap().current_bound_cap);
  SC::Receive_Words(params, 1);
  SC::Invoke_Capability(params);
  if (params.CONTROL.Has(F::ERROR)) return 0;
  return std::uintptr_t{SC::Get_Word_32(params, 0)} * Page_Size;
}

std::uintptr_t Grow_Heap(std::uintptr_t new_top) {
  // Rounds up without adding to new_top, which could overflow: 0x10020 is 16 pages and 32 bytes,
  // so 17 pages are requested.
  const std::uint64_t pages = new_top / Page_Size + (new_top % Page_Size != 0 ? 1 : 0);
  if (pages > std::numeric_limits<Word>::max()) return Current_Bound();
  Kelm::Invocation::Invocation_Record params;
  SC::Initialize_Send(params, Heap().request_bound_cap);
  SC::Send_Word(params, static_cast<Word>(pages));
  SC::Invoke_Capability(params);
  // The request's own error flag is not consulted; a refusal shows up as a bound that still lies
  // below what the caller needs.
  return Current_Bound();
}

void Reset_Heap() { Heap() = Heap_State{}; }

// ================================================================ malloc, free, realloc

void* malloc(std::size_t n) {
  if (!Heap().started) Start_Heap();
  if (n == 0 || n > Max_Request || !Heap().have_heap) return nullptr;
  return Allocate(n);
}

void free(void* address) {
  if (address == nullptr) return;
  Free_Block(reinterpret_cast<std::uintptr_t>(address) - Header_Size);
}

void* realloc(void* address, std::size_t n) {
  if (address == nullptr) return malloc(n);
  if (!Heap().started) Start_Heap();
  if (!Heap().have_heap) return nullptr;
  const std::uintptr_t block = reinterpret_cast<std::uintptr_t>(address) - Header_Size;
  // The block's capacity, not the size first asked for: a request of 20 bytes has 32 usable, so
  // growing it to 32 keeps the address. A size of 0 also returns the address unchanged and frees
  // nothing.
  const std::size_t usable = Size_Of(Header(block)) - Header_Size;
  if (usable >= n) return address;
  if (n > Max_Request) return nullptr;
  void* fresh = Allocate(n);
  if (fresh == nullptr) return nullptr;
  std::memcpy(fresh, address, usable);
  // Must follow the copy, since freeing writes list links over the first bytes of the old
  // contents.
  Free_Block(block);
  return fresh;
}

// A request for 0 bytes throws too, because malloc answers null for it.
void* Allocate_Storage(std::size_t n) {
  void* address = malloc(n);
  if (address == nullptr) throw Storage_Error("the heap has no room for " + std::to_string(n) + " bytes");
  return address;
}

}  // namespace Kelm::Crtl

namespace Kelm::Crtl::Blocks {

// For example, 1 gives 32, 512 gives 528 (the last small size) and 513 gives 544.
std::size_t Block_Size(std::size_t n) { return 16 * ((n + 15) / 16 + 1); }

void* Allocate(std::size_t n) {
  Heap_State& h = Heap();
  const std::size_t s = Block_Size(n);
  if (s <= Largest_Small) {
    const std::size_t size_class = s / 16 - 1;
    std::uintptr_t block = h.small_free[size_class];
    if (block != 0) {
      h.small_free[size_class] = Word_At(block + Header_Size);
    } else {
      block = Take_Top(s);
      if (block == 0) return nullptr;
    }
    // Rewriting the header clears Free on a block taken from the list, so that a later free
    // accepts it.
    Word_At(block) = static_cast<std::uint32_t>(s) | Small;
    return reinterpret_cast<void*>(block + Header_Size);
  }
  std::uintptr_t best = 0;
  std::size_t best_size = std::numeric_limits<std::size_t>::max();
  for (std::uintptr_t block = h.large_free; block != 0; block = Next(block)) {
    const std::size_t e = Size_Of(Header(block));
    if (s <= e && e < best_size) {
      best = block;
      best_size = e;
      // A remainder below 544 cannot be split off, so the search ends even if a tighter fit lies
      // further on. For s = 1024, a block of 1536 leaves 512 and is taken whole.
      if (e - s <= Split_Least - 1) break;  // close enough: take it at once
    }
  }
  if (best == 0) {
    const std::uintptr_t block = Take_Top(s);
    if (block == 0) return nullptr;
    Word_At(block) = static_cast<std::uint32_t>(s);
    return reinterpret_cast<void*>(block + Header_Size);
  }
  Unlink(best);
  if (best_size - s >= Split_Least) {
    // The part above S stays free; the block above it keeps its Previous_Free bit.
    Push_Large(best + s, best_size - s);
    Word_At(best) = static_cast<std::uint32_t>(s);
  } else {
    // The caller gets the whole block, and the header records its full size so that realloc can
    // use the slack and free returns all of it.
    Word_At(best) = static_cast<std::uint32_t>(best_size);
    const std::uintptr_t above = best + best_size;
    // The block below is now in use, so its last word may hold caller data and must no longer be
    // read as a footer.
    if (above < h.top) Word_At(above) &= ~Previous_Free;
  }
  return reinterpret_cast<void*>(best + Header_Size);
}

std::uintptr_t Top() { return Heap().top; }
std::uintptr_t Bound() { return Heap().bound; }

std::uintptr_t Small_Free(int size_class) {
  if (size_class < 0 || size_class >= Class_Count) throw Constraint_Error("a size class 0 .. 32");
  return Heap().small_free[static_cast<std::size_t>(size_class)];
}

std::uintptr_t Large_Free() { return Heap().large_free; }

std::uint32_t Header_Of(const void* address) {
  return Header(reinterpret_cast<std::uintptr_t>(address) - Header_Size);
}

}  // namespace Kelm::Crtl::Blocks
