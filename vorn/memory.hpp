// Cell memory: the two semispaces of application cells, the Cheney copying
// collector's primitive operations and the memory statistics.
#pragma once

#include <cstdint>
#include <vector>

#include "kelm/base/line_sink.hpp"
#include "vorn/objects.hpp"

namespace Vorn::Memory {

// Cell indexes and counts are 30-bit naturals.
using Cell_Index_Type = std::uint32_t;

// An application cell: its left object applied to its right object.
struct Cell {
  Object Left;
  Object Right;
};
static_assert(sizeof(Cell) == 8, "a cell is exactly two objects");

struct Statistics {
  std::uint64_t Alloc_Count = 0;
  std::uint64_t Reclaimed = 0;
  std::uint64_t Copied = 0;
  std::uint64_t Static_Copied = 0;
  std::uint64_t Transient_Copied = 0;
  Cell_Index_Type Static_Top = 0;
  std::uint64_t Remembered_Writes = 0;
  std::uint64_t Epoch_Remembered = 0;
  std::uint64_t Max_Remembered = 0;
};

// Cells 0 .. Last in two semispaces of Space_Size cells each.
struct Memory_Record {
  // Makes Last + 1 nil cells, already initialised. Last must be 1 to 2^30
  // (an assertion); a store that cannot be allocated fails with
  // Kelm::Storage_Error.
  explicit Memory_Record(Cell_Index_Type last);

  const Cell_Index_Type Last;
  Cell_Index_Type Top = 0;
  Cell_Index_Type Free = 0;
  Cell_Index_Type From_Space = 0;
  Cell_Index_Type To_Space = 0;
  Cell_Index_Type Space_Size = 0;
  Cell_Index_Type Scan = 0;
  Cell_Index_Type From_Free = 0;
  Statistics Stats;
  std::vector<Cell> Core;
};

void Initialise(Memory_Record& m);

// Precondition: Free /= Top and both sides valid objects.
Object Allocate(Memory_Record& m, Object left, Object right);

// Precondition: index <= Last.
Object Left(const Memory_Record& m, Cell_Index_Type index);
Object Right(const Memory_Record& m, Cell_Index_Type index);
// The cell To_Space + i.
const Cell& Cell_At(const Memory_Record& m, Cell_Index_Type i);
inline Cell_Index_Type Allocated(const Memory_Record& m) { return m.Free - m.To_Space; }
inline Cell_Index_Type Free_Cells(const Memory_Record& m) { return m.Top - m.Free; }

inline bool Is_Valid_Address(const Memory_Record& m, Object x) {
  return Is_Application(x) && Cell_Index(x) >= m.To_Space && Cell_Index(x) < m.Free;
}
inline bool Is_Valid_Object(const Memory_Record& m, Object x) {
  return !Is_Application(x) || Is_Valid_Address(m, x);
}
inline bool Is_From_Space_Address(const Memory_Record& m, Object x) {
  return Is_Application(x) && Cell_Index(x) >= m.From_Space && Cell_Index(x) < m.From_Free;
}
inline bool Is_From_Space_Object(const Memory_Record& m, Object x) {
  return !Is_Application(x) || Is_From_Space_Address(m, x);
}

// The collection, in the order the machine calls these.
void Flip(Memory_Record& m);
Object Forward(Memory_Record& m, Object x);
Object Forward_Root(Memory_Record& m, Object x);
void Scan(Memory_Record& m);
void Finish_Collection(Memory_Record& m);

// Invariants, for assertions and tests.
bool Valid(const Memory_Record& m);
bool Is_Closed(const Memory_Record& m);
bool Collecting(const Memory_Record& m);
inline bool Scan_Complete(const Memory_Record& m) { return m.Scan == m.Free; }

// The five memory lines of the statistics report, to the sink.
void Report(const Memory_Record& m, const Kelm::Line_Sink& put_line);

}  // namespace Vorn::Memory
