// Cell memory: the two semispaces of application cells, the Cheney copying
// collector's primitive operations and the memory statistics.
#pragma once

#include <cstddef>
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

// The cells of a memory, in storage that the system hands out zeroed, so
// that a page is touched only when a cell on it is first written and a large
// memory costs nothing until it is used. A cell that has never been written
// holds zero words, not nil: the memory's accessors answer nil for it, and
// the machine reads only cells it has allocated.
class Cell_Store {
 public:
  // Fails with Kelm::Storage_Error when the storage cannot be had.
  explicit Cell_Store(std::size_t count);
  ~Cell_Store();
  Cell_Store(const Cell_Store&) = delete;
  Cell_Store& operator=(const Cell_Store&) = delete;

  Cell& operator[](std::size_t i) { return cells_[i]; }
  const Cell& operator[](std::size_t i) const { return cells_[i]; }
  Cell* data() { return cells_; }
  const Cell* data() const { return cells_; }
  std::size_t size() const { return count_; }

 private:
  Cell* cells_;
  std::size_t count_;
};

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
  // Kelm::Storage_Error. The cells read as nil through Left, Right and
  // Cell_At until they are written.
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
  // One past the highest cell written in the lower and the upper semispace,
  // as far as the latest flip: cells from there up have never been written.
  // The current to-space's mark is this or Free, whichever is higher.
  Cell_Index_Type High_Water[2] = {0, 0};
  Cell_Store Core;
  // The sides naming a foreign object that the scans of this collection have
  // met, in the order of their cells (left side first): the machine marks
  // those objects from here instead of walking to-space again.
  std::vector<Object> Foreign_Seen;
};

void Initialise(Memory_Record& m);

// Precondition: Free /= Top and both sides valid objects.
Object Allocate(Memory_Record& m, Object left, Object right);

// Precondition: index <= Last. A cell never written reads as nil.
Object Left(const Memory_Record& m, Cell_Index_Type index);
Object Right(const Memory_Record& m, Cell_Index_Type index);
// The cell To_Space + i (nil when never written).
const Cell& Cell_At(const Memory_Record& m, Cell_Index_Type i);
// Whether the cell has ever been written, and so holds what was stored.
bool Is_Written(const Memory_Record& m, Cell_Index_Type index);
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
// Forwards every cell of a list along its right sides, from its first cell
// in from-space, and the entry each holds, as they are. Called for the
// machine's list registers before the scan, so that the scan's passing over
// indirections never takes a list cell that holds I for one, nor changes
// what a register holds.
void Forward_List(Memory_Record& m, Object list);
// Forwards the sides of the copied cells; a side that names an indirection
// (I y) not yet copied is given y, up to 100 in a row.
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
