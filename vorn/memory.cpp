// Cell memory and the Cheney copying collector: allocation by bumping Free,
// flipping the semispaces, forwarding cells with forwarding addresses left in
// the old cells' left sides, and the breadth-first scan of to-space.
#include "vorn/memory.hpp"

#include <cstdlib>
#include <string>

#include "kelm/base/exceptions.hpp"
#include "kelm/base/number_images.hpp"

namespace Vorn::Memory {

namespace {

std::size_t Store_Size(Cell_Index_Type last) {
  // The last cell is never used, so a memory of 2^30 + 1 cells still has
  // every cell it uses addressable by a payload.
  Kelm::Require(last <= Payload_Limit, "cell memory larger than a payload can address");
  return static_cast<std::size_t>(last) + 1;
}


// What a cell never written reads as.
constexpr Cell Nil_Cell{Nil, Nil};

using Kelm::Image;

bool In_To_Space(const Memory_Record& m, Cell_Index_Type i) { return i >= m.To_Space && i < m.Top; }

// Folds the current to-space's Free into its semispace's high-water mark.
void Note_High_Water(Memory_Record& m) {
  Cell_Index_Type& mark = m.High_Water[m.To_Space != 0];
  if (m.Free > mark) mark = m.Free;
}

}  // namespace

// Storage from calloc: a large block comes as fresh pages that the system
// zeroes when they are first touched, so nothing here walks the cells.
Cell_Store::Cell_Store(std::size_t count) : cells_(nullptr), count_(count) {
  cells_ = static_cast<Cell*>(std::calloc(count, sizeof(Cell)));
  if (cells_ == nullptr)
    throw Kelm::Storage_Error("cannot allocate a cell memory of " + std::to_string(count - 1) + " cells");
}

Cell_Store::~Cell_Store() { std::free(cells_); }

Memory_Record::Memory_Record(Cell_Index_Type last) : Last(last), Core(Store_Size(last)) { Initialise(*this); }

void Initialise(Memory_Record& m) {
  Note_High_Water(m);
  m.Space_Size = (m.Last + 1) / 2;
  Kelm::Require(m.Space_Size > 0, "cell memory needs at least two cells");
  Kelm::Require(2ull * m.Space_Size <= static_cast<std::uint64_t>(m.Last) + 1, "semispaces do not fit");
  m.To_Space = 0;
  m.Free = 0;
  m.Scan = 0;
  m.Top = m.Space_Size;
  m.From_Space = m.Space_Size;
  m.From_Free = m.Space_Size;
}

Object Allocate(Memory_Record& m, Object left, Object right) {
  Kelm::Require(m.Free != m.Top, "allocation in a full to-space");
  Kelm::Require(Is_Valid_Object(m, left) && Is_Valid_Object(m, right), "allocation of an invalid object");
  m.Core[m.Free] = Cell{left, right};
  ++m.Stats.Alloc_Count;
  return Object{(static_cast<std::uint32_t>(Application_Object) << Payload_Bits) | m.Free++};
}

bool Is_Written(const Memory_Record& m, Cell_Index_Type index) {
  if (index >= 2ull * m.Space_Size) return false;  // the last cell of an odd count, never used
  const bool upper = index >= m.Space_Size;
  Cell_Index_Type mark = m.High_Water[upper];
  if (upper == (m.To_Space != 0) && m.Free > mark) mark = m.Free;
  return index < mark;
}

Object Left(const Memory_Record& m, Cell_Index_Type index) {
  Kelm::Require(index <= m.Last, "cell index beyond the memory");
  return Is_Written(m, index) ? m.Core[index].Left : Nil;
}

Object Right(const Memory_Record& m, Cell_Index_Type index) {
  Kelm::Require(index <= m.Last, "cell index beyond the memory");
  return Is_Written(m, index) ? m.Core[index].Right : Nil;
}

const Cell& Cell_At(const Memory_Record& m, Cell_Index_Type i) {
  Kelm::Require(static_cast<std::uint64_t>(m.To_Space) + i <= m.Last, "cell index beyond the memory");
  return Is_Written(m, m.To_Space + i) ? m.Core[m.To_Space + i] : Nil_Cell;
}

void Flip(Memory_Record& m) {
  Kelm::Require(Valid(m), "collection of an invalid memory");
  Note_High_Water(m);
  const Cell_Index_Type old_to = m.To_Space;
  m.From_Free = m.Free;
  m.To_Space = m.From_Space;
  m.From_Space = old_to;
  m.Top = m.To_Space + m.Space_Size;
  m.Free = m.To_Space;
  m.Scan = m.To_Space;
  m.Foreign_Seen.clear();
  Statistics& s = m.Stats;
  if (s.Epoch_Remembered > s.Max_Remembered) s.Max_Remembered = s.Epoch_Remembered;
  s.Epoch_Remembered = 0;
  s.Copied = 0;
  s.Static_Copied = 0;
  s.Transient_Copied = 0;
}

Object Forward(Memory_Record& m, Object x) {
  if (!Is_Application(x)) return x;
  const Cell_Index_Type old = Cell_Index(x);
  Kelm::Require(old >= m.From_Space && old < m.From_Space + m.Space_Size, "forwarding a cell outside from-space");
  Cell& cell = m.Core[old];
  if (Is_Application(cell.Left) && In_To_Space(m, Cell_Index(cell.Left))) {
    Kelm::Require(old < m.From_Free && Cell_Index(cell.Left) < m.Free, "inconsistent forwarding address");
    return cell.Left;
  }
  Kelm::Require(m.Free < m.Top, "to-space overflow during a collection");
  ++m.Stats.Copied;
  if (old < m.Stats.Static_Top)
    ++m.Stats.Static_Copied;
  else
    ++m.Stats.Transient_Copied;
  const Cell_Index_Type copy = m.Free++;
  m.Core[copy] = cell;
  const Object address{(static_cast<std::uint32_t>(Application_Object) << Payload_Bits) | copy};
  cell.Left = address;
  return address;
}

void Forward_List(Memory_Record& m, Object list) {
  // Along the old cells' right sides, which forwarding leaves as they were;
  // no list is longer than a semispace, which bounds a cycle.
  for (Cell_Index_Type k = 0; k < m.Space_Size && Is_From_Space_Address(m, list); ++k) {
    const Cell& cell = m.Core[Cell_Index(list)];
    const Object rest = cell.Right;
    Object entry = cell.Left;
    if (Is_Application(entry) && In_To_Space(m, Cell_Index(entry)))
      entry = m.Core[Cell_Index(entry)].Left;  // forwarded before: the copy holds the entry
    else
      Forward(m, list);
    if (Is_From_Space_Address(m, entry)) Forward(m, entry);
    list = rest;
  }
}

Object Forward_Root(Memory_Record& m, Object x) {
  if (Is_Application(x)) Kelm::Require(Is_From_Space_Address(m, x), "stale root");
  const Object result = Forward(m, x);
  Kelm::Require(Is_Valid_Object(m, result), "forwarded root is not a valid object");
  return result;
}

namespace {

constexpr std::uint32_t Application_Word = static_cast<std::uint32_t>(Application_Object) << Payload_Bits;

// What a chain of indirections from x, a from-space cell, leads to: an atom,
// a cell that is no indirection, or the last of Indirection_Limit of them (a
// cycle); Nil for a cell outside from-space. Out of the scan's loop, whose
// registers it would crowd.
[[gnu::noinline]] Object Pass_Indirections(const Cell* core, Cell_Index_Type from_lo, Cell_Index_Type from_hi,
                                           Object x) {
  for (unsigned k = 0; k < Indirection_Limit; ++k) {
    const Cell& cell = core[Cell_Index(x)];
    if (cell.Left != I_Object || cell.Right == Nil || cell.Right == x) return x;
    const Object target = cell.Right;
    if (!Is_Application(target)) return target;
    if (Cell_Index(target) < from_lo || Cell_Index(target) >= from_hi) return Nil;
    x = target;
  }
  return x;
}

// The scan's state in locals, so that the loop keeps it in registers; the
// record is brought up to date before anything is raised.
struct Scan_State {
  Memory_Record& m;
  Cell* const core;
  const Cell_Index_Type from_lo, from_hi, to_lo, to_hi, static_top;
  Cell_Index_Type free, scan;
  // The application objects naming the first cell of from-space and of to-space.
  const std::uint32_t from_word = Application_Word | from_lo, to_word = Application_Word | to_lo;
  // Every cell the scan copies is one more at Free: only the static ones are counted.
  std::uint64_t static_copied = 0;

  // The state goes by value, so that the loop's stays in registers.
  [[noreturn, gnu::cold, gnu::noinline]] static void Fail(Memory_Record& m, Cell_Index_Type free,
                                                          Cell_Index_Type scan, const char* what) {
    m.Free = free;
    m.Scan = scan;
    throw Kelm::Assertion_Error(what);
  }

  // Whether x is an application whose cell lies in the space of size cells
  // from base: one subtraction tests the tag and both bounds, a word outside
  // wrapping round to a large difference.
  static bool In_Space(Object x, std::uint32_t base, std::uint32_t size) { return x.Word - base < size; }

  [[gnu::always_inline]] Object Forward(Object x) {
    if (!In_Space(x, from_word, from_hi - from_lo)) [[unlikely]] {
      if (Is_Application(x)) Fail(m, free, scan, "forwarding a cell outside from-space");
      return x;
    }
    Cell_Index_Type old = Cell_Index(x);
    Object left = core[old].Left;
    if (In_Space(left, to_word, to_hi - to_lo)) return left;
    if (left == I_Object) [[unlikely]] {
      // A side that names an indirection (I y) not yet copied is given y
      // instead, and the indirection is not copied for it: (I y) stands for
      // y, whose cell every holder then shares. The registers' lists, whose
      // cells may hold the I combinator as an element, were copied before
      // the scan.
      x = Pass_Indirections(core, from_lo, from_hi, x);
      if (x == Nil) [[unlikely]]
        Fail(m, free, scan, "forwarding a cell outside from-space");
      if (!Is_Application(x)) return x;
      old = Cell_Index(x);
      left = core[old].Left;
      if (In_Space(left, to_word, to_hi - to_lo)) return left;
    }
    Cell& cell = core[old];
    if (free >= to_hi) [[unlikely]]
      Fail(m, free, scan, "to-space overflow during a collection");
    static_copied += old < static_top;
    const Cell_Index_Type copy = free++;
    core[copy] = cell;
    const Object address{Application_Word | copy};
    cell.Left = address;
    return address;
  }

  // Out of the loop, whose registers a call would crowd.
  [[gnu::cold, gnu::noinline]] static void Note_Foreign(Memory_Record& m, Object x) { m.Foreign_Seen.push_back(x); }
};

}  // namespace

// The Cheney scan: the cells between Scan and Free are copies whose sides
// still name from-space; forwarding them appends their children at Free.
void Scan(Memory_Record& m) {
  Scan_State s{m,           m.Core.data(), m.From_Space, m.From_Space + m.Space_Size, m.To_Space, m.Top,
               m.Stats.Static_Top, m.Free, m.Scan};
  Cell* const core = s.core;
  while (s.scan < s.free) {
    Cell& c = core[s.scan];
    c.Left = s.Forward(c.Left);
    if (Is_Foreign_Object(c.Left)) [[unlikely]]
      Scan_State::Note_Foreign(m, c.Left);
    c.Right = s.Forward(c.Right);
    if (Is_Foreign_Object(c.Right)) [[unlikely]]
      Scan_State::Note_Foreign(m, c.Right);
    ++s.scan;
  }
  const std::uint64_t copied = s.free - m.Free;
  m.Free = s.free;
  m.Scan = s.scan;
  m.Stats.Copied += copied;
  m.Stats.Static_Copied += s.static_copied;
  m.Stats.Transient_Copied += copied - s.static_copied;
}

void Finish_Collection(Memory_Record& m) {
  m.Stats.Static_Top = m.Free;
  m.Stats.Reclaimed += m.Top - m.Free;
  Kelm::Require(Valid(m), "memory invalid after a collection");
  // A finished scan has forwarded both sides of every cell from To_Space up
  // to Free, each into to-space below Free, so to-space is closed; the walk
  // that checks it over again costs as much as the copy and runs only in the
  // checked build.
  Kelm::Require(Scan_Complete(m), "to-space holds an invalid object after a collection");
#ifdef BRONTEL_SANITIZE
  Kelm::Require(Is_Closed(m), "to-space holds an invalid object after a collection");
#endif
}

bool Valid(const Memory_Record& m) {
  if (m.Space_Size == 0 || m.Space_Size != (m.Last + 1) / 2) return false;
  const bool lower = m.To_Space == 0 && m.From_Space == m.Space_Size;
  const bool upper = m.To_Space == m.Space_Size && m.From_Space == 0;
  if (!lower && !upper) return false;
  if (m.Top != m.To_Space + m.Space_Size) return false;
  if (2ull * m.Space_Size > static_cast<std::uint64_t>(m.Last) + 1) return false;
  if (!(m.To_Space <= m.Scan && m.Scan <= m.Free && m.Free <= m.Top)) return false;
  return m.From_Space <= m.From_Free && m.From_Free <= m.From_Space + m.Space_Size;
}

bool Is_Closed(const Memory_Record& m) {
  for (Cell_Index_Type i = m.To_Space; i < m.Free; ++i) {
    if (!Is_Valid_Object(m, m.Core[i].Left) || !Is_Valid_Object(m, m.Core[i].Right)) return false;
  }
  return true;
}

bool Collecting(const Memory_Record& m) {
  for (Cell_Index_Type i = m.From_Space; i < m.From_Free; ++i) {
    const Cell& c = m.Core[i];
    if (!Is_From_Space_Object(m, c.Right)) return false;
    const bool forwarded = Is_Application(c.Left) && In_To_Space(m, Cell_Index(c.Left)) && Cell_Index(c.Left) < m.Free;
    if (!forwarded && !Is_From_Space_Object(m, c.Left)) return false;
  }
  for (Cell_Index_Type i = m.To_Space; i < m.Scan; ++i) {
    if (!Is_Valid_Object(m, m.Core[i].Left) || !Is_Valid_Object(m, m.Core[i].Right)) return false;
  }
  for (Cell_Index_Type i = m.Scan; i < m.Free; ++i) {
    if (!Is_From_Space_Object(m, m.Core[i].Left) || !Is_From_Space_Object(m, m.Core[i].Right)) return false;
  }
  return true;
}

void Report(const Memory_Record& m, const Kelm::Line_Sink& put_line) {
  const Statistics& s = m.Stats;
  put_line("Core size:" + Image(m.Space_Size));
  put_line("Allocated cells:" + Image(s.Alloc_Count));
  put_line("Reclaimed cells:" + Image(s.Reclaimed));
  put_line("Last copied cells:" + Image(s.Copied) + " static:" + Image(s.Static_Copied) +
           "; transient:" + Image(s.Transient_Copied));
  put_line("Static<-young writes: total" + Image(s.Remembered_Writes) +
           "  max/epoch:" + Image(s.Max_Remembered));
}

}  // namespace Vorn::Memory
