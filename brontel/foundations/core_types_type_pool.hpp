// The type pool of the compilation state: a permanent area that only grows
// while the state lives and a scratch area emptied in one step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kelm/base/line_sink.hpp"

namespace Brontel::Core::Types {

inline constexpr std::int32_t Chunk_Size = 1'048'576;
inline constexpr std::int32_t Chunk_Table_Size = 8'192;

// One area: chunks of 1 MiB obtained from the heap; offsets count over the
// chunks end to end. A new area has every entry null and every number 0.
struct Storage_Area {
  std::byte* Chunks[Chunk_Table_Size] = {};  // entry k - 1 is chunk k
  std::int32_t Limit = 0;                    // Chunk_Count times Chunk_Size
  std::int32_t Next = 0;                     // offset of the next free byte
  std::int32_t Chunk_Start = 0;              // offset at which the current chunk begins
  std::int32_t Chunk_Count = 0;              // chunks obtained so far
};

// Storage for S bytes aligned to A (reckoned on the area's offsets), in a new
// chunk when the current one cannot hold them. Preconditions: A > 0 and S at
// most one chunk. Fails when the heap is exhausted or the area full.
void* Allocate(Storage_Area& area, std::size_t size, std::size_t alignment);
// Gives every chunk back to the heap and makes the area new again.
void Release(Storage_Area& area);

// The pool's statistics, as Report_Type_Pool writes them.
struct Pool_Statistics {
  std::int64_t Permanent_Bytes;
  std::int64_t Permanent_Allocations;
  std::int64_t Scratch_Bytes;
  std::int64_t Scratch_Allocations;  // never reset
  std::int64_t Scratch_High_Water;
  std::int32_t Scratch_Depth;
  std::int32_t Permanent_Blocks;
  std::int32_t Scratch_Blocks;
};

// Opens a scratch level: new nodes go to the scratch area.
void Enter_Scratch();
// Closes a level; closing the outermost one releases every node made in
// scratch. Precondition: a level is open.
void Leave_Scratch();
// Writes the pool's seven statistics lines to the sink.
void Report_Type_Pool(const Kelm::Line_Sink& put_line);
Pool_Statistics Type_Pool_Statistics();

}  // namespace Brontel::Core::Types

namespace Brontel::Core::Types::Type_Pool {

// Storage for one node in the current area.
void* Allocate(std::size_t size, std::size_t alignment);
// Nodes are never freed one by one.
void Deallocate(void* address, std::size_t size, std::size_t alignment);
std::int32_t Storage_Size();

}  // namespace Brontel::Core::Types::Type_Pool
