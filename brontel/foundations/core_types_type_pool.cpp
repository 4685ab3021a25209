// The type pool: bump allocation in 1 MiB chunks, nested scratch levels and the report.
#include "brontel/foundations/core_types_type_pool.hpp"

#include <cstdlib>
#include <limits>
#include <string>

#include "brontel/foundations/compilation_state.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/base/number_images.hpp"

namespace Brontel::Core::Types {

namespace {

// The pool of a compilation state: its types go with it.
struct Pool {
  Pool() = default;
  // The areas own their chunks through plain pointers, so a copied pool would free the same chunks
  // twice.
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() {
    Release(Permanent);
    Release(Scratch);
  }
  Storage_Area Permanent;
  Storage_Area Scratch;
  bool In_Scratch = false;
  // Statistics counters, wider than the offsets so that a long session
  // never overflows them.
  std::int64_t Permanent_Bytes = 0;
  std::int64_t Permanent_Allocations = 0;
  // Bytes requested since the outermost scratch level opened, without alignment padding.
  std::int64_t Scratch_Bytes = 0;
  std::int64_t Scratch_Allocations = 0;
  std::int64_t Scratch_High_Water = 0;
  std::int32_t Scratch_Depth = 0;
};

Pool& The_Pool() { return Compilation::Current_Part<Pool>(); }

using Kelm::Image;

}  // namespace

void* Allocate(Storage_Area& area, std::size_t size, std::size_t alignment) {
  Kelm::Require(alignment > 0, "type pool allocation with alignment 0");
  Kelm::Require(size <= static_cast<std::size_t>(Chunk_Size), "type pool request larger than a chunk");
  // 64-bit arithmetic keeps the rounding and the sum below from overflowing the 32-bit offsets.
  std::int64_t next = area.Next;
  const std::int64_t a = static_cast<std::int64_t>(alignment);
  // Rounds up to the next multiple: offset 13 with alignment 8 has remainder 5 and moves by 3 to
  // 16.
  if (next % a != 0) next += a - next % a;
  const std::int64_t s = static_cast<std::int64_t>(size);
  // A new area has no chunk yet, not even for a request of 0 bytes.
  if (next + s > area.Limit || area.Chunk_Count == 0) {
    // The rest of the current chunk is abandoned.
    if (area.Chunk_Count >= Chunk_Table_Size ||
        static_cast<std::int64_t>(area.Limit) + Chunk_Size > std::numeric_limits<std::int32_t>::max())
      throw Kelm::Storage_Error("type pool area full");
    // The 32-bit offsets stop an area at 2047 chunks, before the table is full. Nothing in the
    // area has changed up to here, so a failure leaves it as it was.
    std::byte* chunk = static_cast<std::byte*>(std::malloc(Chunk_Size));
    if (chunk == nullptr) throw Kelm::Storage_Error("the heap is exhausted");
    next = area.Limit;
    area.Chunk_Start = area.Limit;
    area.Chunks[area.Chunk_Count] = chunk;
    ++area.Chunk_Count;
    area.Limit += Chunk_Size;
  }
  // Offsets run on across chunks, so the current chunk's start is taken off: offset 1,048,592 in
  // the second chunk is 16 bytes into it.
  std::byte* address = area.Chunks[area.Chunk_Count - 1] + (next - area.Chunk_Start);
  area.Next = static_cast<std::int32_t>(next + s);
  return address;
}

void Release(Storage_Area& area) {
  for (std::int32_t k = 0; k < area.Chunk_Count; ++k) std::free(area.Chunks[k]);
  // The reset also makes a second release do nothing; without it the pool's destructor would free
  // the scratch chunks again after Leave_Scratch.
  area = Storage_Area();
}

// A nested level only raises the depth; its nodes go into the same area as the outer level's.
void Enter_Scratch() {
  Pool& pool = The_Pool();
  Kelm::Require(pool.Scratch_Depth < std::numeric_limits<std::int32_t>::max(), "too many scratch levels");
  ++pool.Scratch_Depth;
  pool.In_Scratch = true;
}

void Leave_Scratch() {
  Pool& pool = The_Pool();
  Kelm::Require(pool.Scratch_Depth > 0, "Leave_Scratch with no scratch level open");
  --pool.Scratch_Depth;
  // Closing an inner level frees nothing, so its nodes last until the outermost one closes. After
  // that no reference to a scratch node may be used.
  if (pool.Scratch_Depth == 0) {
    Release(pool.Scratch);
    pool.In_Scratch = false;
    // The high-water mark and the allocation count are kept, as they span all scratch levels of
    // the session.
    pool.Scratch_Bytes = 0;
  }
}

void Report_Type_Pool(const Kelm::Line_Sink& put_line) {
  const Pool& pool = The_Pool();
  put_line("type pool:");
  put_line("  permanent size      :" + Image(pool.Permanent_Bytes) + " bytes");
  put_line("  max scratch size    :" + Image(pool.Scratch_High_Water) + " bytes");
  put_line("  total allocations   :" + Image(pool.Permanent_Allocations + pool.Scratch_Allocations));
  put_line("  permanent allocs    :" + Image(pool.Permanent_Allocations));
  put_line("  permanent blocks    :" + Image(pool.Permanent.Chunk_Count));
  // Zero when no scratch level is open, since the outermost Leave_Scratch gives the chunks back.
  put_line("  scratch blocks      :" + Image(pool.Scratch.Chunk_Count));
}

Pool_Statistics Type_Pool_Statistics() {
  const Pool& pool = The_Pool();
  // The values are matched by position and must follow the order of the fields in Pool_Statistics.
  return {pool.Permanent_Bytes,    pool.Permanent_Allocations, pool.Scratch_Bytes,
          pool.Scratch_Allocations, pool.Scratch_High_Water,   pool.Scratch_Depth,
          pool.Permanent.Chunk_Count, pool.Scratch.Chunk_Count};
}

}  // namespace Brontel::Core::Types

namespace Brontel::Core::Types::Type_Pool {

void* Allocate(std::size_t size, std::size_t alignment) {
  Pool& pool = The_Pool();
  const std::int64_t s = static_cast<std::int64_t>(size);
  if (pool.In_Scratch) {
    void* address = Types::Allocate(pool.Scratch, size, alignment);
    // Counted after the allocation, so a request that throws leaves the statistics unchanged.
    ++pool.Scratch_Allocations;
    pool.Scratch_Bytes += s;
    if (pool.Scratch_Bytes > pool.Scratch_High_Water) pool.Scratch_High_Water = pool.Scratch_Bytes;
    return address;
  }
  void* address = Types::Allocate(pool.Permanent, size, alignment);
  ++pool.Permanent_Allocations;
  pool.Permanent_Bytes += s;
  return address;
}

void Deallocate(void*, std::size_t, std::size_t) {}

std::int32_t Storage_Size() { return std::numeric_limits<std::int32_t>::max(); }

}  // namespace Brontel::Core::Types::Type_Pool
