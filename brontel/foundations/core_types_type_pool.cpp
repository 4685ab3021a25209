// The type pool: bump allocation in 1 MiB chunks, nested scratch levels and the report.
#include "brontel/foundations/core_types_type_pool.hpp"

#include <cstdlib>
#include <limits>
#include <string>

#include "kelm/base/exceptions.hpp"
#include "kelm/base/number_images.hpp"

namespace Brontel::Core::Types {

namespace {

struct Pool {
  Storage_Area Permanent;
  Storage_Area Scratch;
  bool In_Scratch = false;
};

// The one pool of the process, never finalised. Constant-initialised, so it
// is ready before any code runs.
Pool The_Pool;

// Statistics counters, wider than the offsets so that a long session never
// overflows them.
std::int64_t Permanent_Bytes = 0;
std::int64_t Permanent_Allocations = 0;
std::int64_t Scratch_Bytes = 0;
std::int64_t Scratch_Allocations = 0;
std::int64_t Scratch_High_Water = 0;
std::int32_t Scratch_Depth = 0;

using Kelm::Image;

}  // namespace

void* Allocate(Storage_Area& area, std::size_t size, std::size_t alignment) {
  Kelm::Require(alignment > 0, "type pool allocation with alignment 0");
  Kelm::Require(size <= static_cast<std::size_t>(Chunk_Size), "type pool request larger than a chunk");
  std::int64_t next = area.Next;
  const std::int64_t a = static_cast<std::int64_t>(alignment);
  if (next % a != 0) next += a - next % a;
  const std::int64_t s = static_cast<std::int64_t>(size);
  // A new area has no chunk yet, not even for a request of 0 bytes.
  if (next + s > area.Limit || area.Chunk_Count == 0) {
    // The rest of the current chunk is abandoned.
    if (area.Chunk_Count >= Chunk_Table_Size ||
        static_cast<std::int64_t>(area.Limit) + Chunk_Size > std::numeric_limits<std::int32_t>::max())
      throw Kelm::Storage_Error("type pool area full");
    std::byte* chunk = static_cast<std::byte*>(std::malloc(Chunk_Size));
    if (chunk == nullptr) throw Kelm::Storage_Error("the heap is exhausted");
    next = area.Limit;
    area.Chunk_Start = area.Limit;
    area.Chunks[area.Chunk_Count] = chunk;
    ++area.Chunk_Count;
    area.Limit += Chunk_Size;
  }
  std::byte* address = area.Chunks[area.Chunk_Count - 1] + (next - area.Chunk_Start);
  area.Next = static_cast<std::int32_t>(next + s);
  return address;
}

void Release(Storage_Area& area) {
  for (std::int32_t k = 0; k < area.Chunk_Count; ++k) std::free(area.Chunks[k]);
  area = Storage_Area();
}

void Enter_Scratch() {
  Kelm::Require(Scratch_Depth < std::numeric_limits<std::int32_t>::max(), "too many scratch levels");
  ++Scratch_Depth;
  The_Pool.In_Scratch = true;
}

void Leave_Scratch() {
  Kelm::Require(Scratch_Depth > 0, "Leave_Scratch with no scratch level open");
  --Scratch_Depth;
  if (Scratch_Depth == 0) {
    Release(The_Pool.Scratch);
    The_Pool.In_Scratch = false;
    Scratch_Bytes = 0;
  }
}

void Report_Type_Pool(const Kelm::Line_Sink& put_line) {
  put_line("type pool:");
  put_line("  permanent size      :" + Image(Permanent_Bytes) + " bytes");
  put_line("  max scratch size    :" + Image(Scratch_High_Water) + " bytes");
  put_line("  total allocations   :" + Image(Permanent_Allocations + Scratch_Allocations));
  put_line("  permanent allocs    :" + Image(Permanent_Allocations));
  put_line("  permanent blocks    :" + Image(The_Pool.Permanent.Chunk_Count));
  put_line("  scratch blocks      :" + Image(The_Pool.Scratch.Chunk_Count));
}

Pool_Statistics Type_Pool_Statistics() {
  return {Permanent_Bytes,    Permanent_Allocations, Scratch_Bytes,
          Scratch_Allocations, Scratch_High_Water,   Scratch_Depth,
          The_Pool.Permanent.Chunk_Count, The_Pool.Scratch.Chunk_Count};
}

}  // namespace Brontel::Core::Types

namespace Brontel::Core::Types::Type_Pool {

void* Allocate(std::size_t size, std::size_t alignment) {
  const std::int64_t s = static_cast<std::int64_t>(size);
  if (The_Pool.In_Scratch) {
    void* address = Types::Allocate(The_Pool.Scratch, size, alignment);
    ++Scratch_Allocations;
    Scratch_Bytes += s;
    if (Scratch_Bytes > Scratch_High_Water) Scratch_High_Water = Scratch_Bytes;
    return address;
  }
  void* address = Types::Allocate(The_Pool.Permanent, size, alignment);
  ++Permanent_Allocations;
  Permanent_Bytes += s;
  return address;
}

void Deallocate(void*, std::size_t, std::size_t) {}

std::int32_t Storage_Size() { return std::numeric_limits<std::int32_t>::max(); }

}  // namespace Brontel::Core::Types::Type_Pool
