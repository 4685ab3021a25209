// The process heap: malloc, free and realloc over the pages the process capability's
// heap interface hands out.
//
// The heap is one region that starts at the process's heap bound, as the heap
// interface reports it at the first allocation, and grows upward a page of 4,096
// bytes at a time. Every block begins with a 16-byte header whose first 32-bit word
// holds the block's size (header included) and three flags in its low bits; the
// caller's memory follows the header. Blocks of at most 528 bytes are small and
// kept in 33 size-class lists; larger ones are large, kept in one doubly linked
// free list searched for a best fit and merged with free neighbours. The space at
// the top is handed out by moving Top. Links are 32-bit addresses: the heap lies
// below 4 GiB.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kelm/invocation/invocation.hpp"

namespace Kelm::Crtl {

inline constexpr std::size_t Page_Size = 4096;
// The largest request malloc takes.
inline constexpr std::size_t Max_Request = 0x7FFFFFDF;

// n usable bytes, or null: n = 0, n above Max_Request, no heap, or no room.
void* malloc(std::size_t n);
// Null is ignored, and so is a block that is free already.
void free(void* address);
// As malloc for null; the same address when the block's usable size holds n
// (a block never shrinks); else a new block with the old contents, the old
// block freed. Null when no new block can be had, the old block left as it was.
void* realloc(void* address, std::size_t n);
// malloc that raises Storage_Error instead of answering null.
void* Allocate_Storage(std::size_t n);

// Process state.
bool Heap_Started();
bool Have_Heap();
Kelm::Capability Current_Bound_Cap();
Kelm::Capability Request_Bound_Cap();

// Fetches the heap interface's two capabilities and takes the current bound as
// the start of the heap; runs once.
void Start_Heap();
// The bound in bytes (pages x 4,096); 0 when the query fails.
std::uintptr_t Current_Bound();
// Asks for the pages that cover New_Top and answers the bound then.
std::uintptr_t Grow_Heap(std::uintptr_t new_top);

// Forgets the heap (its lists, Top, Bound and capabilities): a fresh process, for tests.
void Reset_Heap();

}  // namespace Kelm::Crtl

namespace Kelm::Crtl::Blocks {

inline constexpr std::size_t Header_Size = 16;
inline constexpr std::uint32_t Free = 0x1;
inline constexpr std::uint32_t Small = 0x2;
inline constexpr std::uint32_t Previous_Free = 0x4;
inline constexpr std::size_t Largest_Small = 528;
inline constexpr int Class_Count = 33;  // class 0 is never used

// The block size of a request of n bytes: n rounded up to 16, plus the header.
std::size_t Block_Size(std::size_t n);
// A block for n bytes (the heap started), or null.
void* Allocate(std::size_t n);

// The first byte never handed out and the end of the pages obtained.
std::uintptr_t Top();
std::uintptr_t Bound();
// The heads of the lists (0 when empty).
std::uintptr_t Small_Free(int size_class);
std::uintptr_t Large_Free();
// The header word of the block whose memory starts at Address.
std::uint32_t Header_Of(const void* address);

}  // namespace Kelm::Crtl::Blocks
