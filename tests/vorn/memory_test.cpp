// Tests of the cell memory and the copying collector.
#include "vorn/memory.hpp"

#include <gtest/gtest.h>

#include "tests/vorn/machine_fixture.hpp"
#include "vorn/machines.hpp"

namespace {

using namespace Vorn_Test;
namespace Mem = Vorn::Memory;
using Vorn::Machines::Instance;

TEST(Memory, GeometryOfANewMemory) {
  Mem::Memory_Record m(262144);
  EXPECT_EQ(m.Last, 262144u);
  EXPECT_EQ(m.Core.size(), 262145u);
  EXPECT_EQ(m.Space_Size, 131072u);
  EXPECT_EQ(m.To_Space, 0u);
  EXPECT_EQ(m.Free, 0u);
  EXPECT_EQ(m.Scan, 0u);
  EXPECT_EQ(m.Top, 131072u);
  EXPECT_EQ(m.From_Space, 131072u);
  EXPECT_EQ(m.From_Free, 131072u);
  EXPECT_TRUE(Mem::Valid(m));
  EXPECT_EQ(m.Stats.Alloc_Count + m.Stats.Reclaimed + m.Stats.Copied + m.Stats.Remembered_Writes, 0u);
  for (Mem::Cell_Index_Type i = 0; i <= m.Last; ++i) {
    ASSERT_EQ(Mem::Left(m, i), Nil) << i;
    ASSERT_EQ(Mem::Right(m, i), Nil) << i;
    ASSERT_FALSE(Mem::Is_Written(m, i)) << i;
  }
  Mem::Memory_Record one(1);
  EXPECT_EQ(one.Space_Size, 1u);
  EXPECT_THROW(Mem::Memory_Record(0), Kelm::Assertion_Error);
  EXPECT_THROW(Mem::Memory_Record(Vorn::Payload_Limit + 1), Kelm::Assertion_Error) << "refused before any allocation";
}

TEST(Memory, TheSemispacesSwapAndTheLastCellIsNeverUsed) {
  Instance m(262144);
  Machines::Initialise(m);
  Machines::Push(m, Int(1));
  Machines::Collect(m);
  EXPECT_EQ(m.Core.To_Space, 131072u);
  EXPECT_EQ(m.Core.Top, 262144u);
  EXPECT_EQ(m.Core.Free, 131073u);
  Machines::Collect(m);
  EXPECT_EQ(m.Core.To_Space, 0u);
  EXPECT_EQ(Mem::Left(m.Core, 262144), Nil);
  EXPECT_FALSE(Mem::Is_Written(m.Core, 262144));
}

// The store comes zeroed from the system and is never walked: a cell reads as
// nil through the accessors until it is written, in either semispace, and a
// written one keeps what it holds across the flips that leave it in
// from-space.
TEST(Memory, CellsReadNilUntilWritten) {
  Instance m(1000);
  Machines::Initialise(m);
  const Object a = Ap(m, Int(1), Int(2));
  const Object b = Ap(m, a, Int(3));
  Machines::Push(m, b);
  EXPECT_EQ(Mem::Left(m.Core, 0), Int(1));
  EXPECT_EQ(Mem::Right(m.Core, 1), Int(3));
  EXPECT_EQ(Mem::Cell_At(m.Core, 2).Left, b);
  for (Mem::Cell_Index_Type i = 3; i <= 1000; ++i) {
    ASSERT_EQ(Mem::Left(m.Core, i), Nil) << i;
    ASSERT_EQ(Mem::Right(m.Core, i), Nil) << i;
  }
  EXPECT_EQ(Mem::Cell_At(m.Core, 3).Left, Nil);
  EXPECT_EQ(Mem::Cell_At(m.Core, 3).Right, Nil);
  Machines::Collect(m);  // three cells copied into the upper half
  EXPECT_EQ(m.Core.To_Space, 500u);
  EXPECT_EQ(Mem::Right(m.Core, 1), Int(3)) << "from-space keeps what was written";
  EXPECT_EQ(Mem::Right(m.Core, 0), Int(2));
  EXPECT_NE(Mem::Left(m.Core, 500), Nil);
  EXPECT_NE(Mem::Left(m.Core, 502), Nil);
  for (Mem::Cell_Index_Type i = 503; i <= 1000; ++i) ASSERT_EQ(Mem::Left(m.Core, i), Nil) << i;
  for (Mem::Cell_Index_Type i = 3; i < 500; ++i) ASSERT_EQ(Mem::Right(m.Core, i), Nil) << i;
  // Back in the lower half, allocation goes past the old mark: the new cells
  // read what was written, the rest still nil.
  Machines::Collect(m);
  EXPECT_EQ(m.Core.To_Space, 0u);
  for (int k = 0; k < 5; ++k) Ap(m, Int(10 + k), Int(k));
  EXPECT_EQ(m.Core.Free, 8u);
  EXPECT_EQ(Mem::Left(m.Core, 7), Int(14));
  EXPECT_EQ(Mem::Left(m.Core, 8), Nil);
  EXPECT_EQ(Mem::Left(m.Core, 503), Nil);
}

TEST(Memory, CollectionWithNothingLive) {
  Instance m(1000);
  Machines::Initialise(m);
  for (int i = 0; i < 10; ++i) Ap(m, Int(i), Int(i));
  Machines::Collect(m);
  EXPECT_EQ(m.Core.Free, m.Core.To_Space);
  EXPECT_EQ(m.Core.Stats.Reclaimed, 500u);
  EXPECT_EQ(m.Core.Stats.Static_Top, m.Core.To_Space);
  EXPECT_EQ(m.GC_Count, 1u);
}

TEST(Memory, SharedCellsAndCyclesAreCopiedOnce) {
  Instance m(1000);
  Machines::Initialise(m);
  const Object shared = Ap(m, K(), Int(5));
  const Object both = Ap(m, shared, shared);
  const Object cycle = Ap(m, I(), Int(0));
  Machines::Set_Right(m, cycle, cycle);
  const Object pair = Ap(m, both, cycle);
  Machines::Push(m, pair);
  Machines::Collect(m);
  EXPECT_EQ(m.Core.Stats.Copied, 5u);  // pair, both, shared, cycle, and the Stack cell
  EXPECT_EQ(Mem::Allocated(m.Core), 5u) << "nothing else was copied";
  const Object moved = Machines::Left(m, m.Internal[Machines::Stack]);
  const Object moved_both = Machines::Left(m, moved);
  EXPECT_EQ(Machines::Left(m, moved_both), Machines::Right(m, moved_both));
  const Object moved_cycle = Machines::Right(m, moved);
  EXPECT_EQ(Machines::Right(m, moved_cycle), moved_cycle);
  EXPECT_TRUE(Mem::Is_Closed(m.Core));
}

// The scan passes over indirections: a side that names (I y), not yet
// copied, is given y, and only y is copied; a chain of them ends at its
// target, an atom included. The registers' lists and their entries are copied
// as they are, though a list cell holding I looks like an indirection.
TEST(Memory, TheScanPassesOverIndirections) {
  Instance m(1000);
  Machines::Initialise(m);
  const Object value = Ap(m, K(), Int(5));
  const Object chain = Ap(m, I(), Ap(m, I(), value));
  const Object to_atom = Ap(m, I(), Ap(m, I(), Int(7)));
  const Object holder = Ap(m, chain, to_atom);
  const Object entry = Ap(m, I(), Int(9));  // held by the Stack itself
  Machines::Push(m, I());
  Machines::Push(m, holder);
  Machines::Push(m, entry);
  Machines::Collect(m);
  // Three Stack cells, the entry (I 9), holder and value: none of the four
  // indirections below holder.
  EXPECT_EQ(m.Core.Stats.Copied, 6u);
  EXPECT_TRUE(Mem::Is_Closed(m.Core));
  EXPECT_EQ(Machines::Show(m, Machines::Pop(m)), "I 9");
  const Object moved = Machines::Pop(m);
  EXPECT_EQ(Machines::Show(m, moved), "K 5 7");
  EXPECT_EQ(Machines::Right(m, moved), Int(7));
  EXPECT_EQ(Machines::Left(m, Machines::Left(m, moved)), K());
  EXPECT_EQ(Machines::Pop(m), I()) << "the list cell that holds I is kept";
  EXPECT_EQ(m.Internal[Machines::Stack], Nil);
}

TEST(Memory, StaticAndTransientCopies) {
  Instance m(1000);
  Machines::Initialise(m);
  Machines::Push(m, Ap(m, K(), Int(1)));  // two cells
  Machines::Collect(m);
  EXPECT_EQ(m.Core.Stats.Copied, 2u);
  EXPECT_EQ(m.Core.Stats.Static_Copied, 0u);
  EXPECT_EQ(m.Core.Stats.Transient_Copied, 2u);
  Machines::Push(m, Int(7));  // one young cell
  Machines::Collect(m);
  EXPECT_EQ(m.Core.Stats.Copied, 3u);
  EXPECT_EQ(m.Core.Stats.Static_Copied, 2u);
  EXPECT_EQ(m.Core.Stats.Transient_Copied, 1u);
  Machines::Collect(m);
  EXPECT_EQ(m.Core.Stats.Copied, 3u);
  EXPECT_EQ(m.Core.Stats.Static_Copied, 3u);
  EXPECT_EQ(m.Core.Stats.Transient_Copied, 0u);
}

TEST(Memory, OutOfMemoryMessage) {
  Instance m(262144);
  Machines::Initialise(m);
  for (std::uint32_t i = 0; i < 131072; ++i) Machines::Push(m, Int(1));
  try {
    Machines::Push(m, Int(2));
    FAIL() << "no exception";
  } catch (const Vorn::Memory_Exhausted& e) {
    EXPECT_STREQ(e.what(), "out of memory: 131072 cells live of 131072");
    EXPECT_STREQ(e.Full_Name(), "VORN.MEMORY_EXHAUSTED");
  }
  EXPECT_EQ(m.GC_Count, 1u) << "the collection ran and its results stand";
  EXPECT_EQ(m.Core.Stats.Alloc_Count, 131072u) << "the requested cell is not made";
}

TEST(Memory, MinimumFreeEndsAnAllocationThatLeavesTooFewCells) {
  Instance m(2000);  // semispaces of 1,000 cells
  Machines::Initialise(m);
  Machines::Set_Minimum_Free(m, 10);
  EXPECT_EQ(m.Minimum_Free, 100u);
  for (int i = 0; i < 901; ++i) Machines::Push(m, Int(i));  // 901 live cells leave 99 free
  while (m.Core.Free != m.Core.Top) Ap(m, Int(0), Int(0));
  EXPECT_THROW(Machines::Push(m, Int(1)), Vorn::Memory_Exhausted);
  EXPECT_EQ(Mem::Free_Cells(m.Core), 99u);
  Machines::Set_Minimum_Free(m, 0);
  EXPECT_NO_THROW(Machines::Push(m, Int(1)));
}

TEST(Memory, RememberedWrites) {
  Instance m(1000);
  Machines::Initialise(m);
  Machines::Push(m, Ap(m, K(), Int(1)));
  Machines::Collect(m);
  const Object old_cell = Machines::Left(m, m.Internal[Machines::Stack]);
  const Object young = Ap(m, I(), Int(2));
  Machines::Set_Right(m, old_cell, young);  // young address into the static region
  EXPECT_EQ(m.Core.Stats.Remembered_Writes, 1u);
  Machines::Set_Right(m, old_cell, m.Internal[Machines::Stack]);  // a static address
  Machines::Set_Left(m, young, old_cell);                         // into a young cell
  Machines::Set_Left(m, young, young);
  EXPECT_EQ(m.Core.Stats.Remembered_Writes, 1u);
  EXPECT_EQ(m.Core.Stats.Epoch_Remembered, 1u);
  EXPECT_EQ(m.Core.Stats.Max_Remembered, 0u) << "the epoch has not ended yet";
  Machines::Collect(m);
  EXPECT_EQ(m.Core.Stats.Max_Remembered, 1u);
  EXPECT_EQ(m.Core.Stats.Epoch_Remembered, 0u);
}

TEST(Memory, AppendNeverCollects) {
  Instance m(20);
  Machines::Initialise(m);
  for (int i = 0; i < 10; ++i) Ap(m, Int(i), Int(i));  // all garbage
  try {
    Ap(m, Int(0), Int(0));
    FAIL() << "no exception";
  } catch (const Vorn::Append_Overflow& e) {
    EXPECT_STREQ(e.what(), "machine memory overflow in Append");
    EXPECT_STREQ(e.Full_Name(), "CONSTRAINT_ERROR");
  }
  EXPECT_EQ(m.GC_Count, 0u);
  EXPECT_THROW(Machines::Append(m, Nil, Int(1)), Kelm::Assertion_Error);
}

// The collector's steps one by one on a bare memory: a list of three cells
// whose last names the first.
TEST(Memory, CollectionStepByStep) {
  Mem::Memory_Record m(20);
  const Object c = Mem::Allocate(m, Int(3), Nil);
  const Object b = Mem::Allocate(m, Int(2), c);
  const Object a = Mem::Allocate(m, Int(1), b);
  m.Core[Vorn::Cell_Index(c)].Right = a;
  Mem::Allocate(m, Int(9), Int(9));  // garbage
  EXPECT_TRUE(Mem::Is_Closed(m));
  Mem::Flip(m);
  EXPECT_EQ(m.To_Space, 10u);
  EXPECT_EQ(m.From_Free, 4u);
  EXPECT_TRUE(Mem::Collecting(m));
  const Object root = Mem::Forward_Root(m, b);
  EXPECT_EQ(Vorn::Cell_Index(root), 10u);
  EXPECT_EQ(Mem::Forward(m, b), root) << "a forwarded cell is copied once";
  EXPECT_FALSE(Mem::Scan_Complete(m));
  EXPECT_TRUE(Mem::Collecting(m));
  Mem::Scan(m);
  EXPECT_TRUE(Mem::Scan_Complete(m));
  EXPECT_EQ(m.Free, 13u) << "breadth first: b, then c, then a";
  EXPECT_EQ(Mem::Cell_At(m, 0).Left, Int(2));
  EXPECT_EQ(Mem::Cell_At(m, 1).Left, Int(3));
  EXPECT_EQ(Mem::Cell_At(m, 2).Left, Int(1));
  EXPECT_EQ(Mem::Cell_At(m, 2).Right, root) << "the cycle is kept";
  Mem::Finish_Collection(m);
  EXPECT_EQ(m.Stats.Static_Top, 13u);
  EXPECT_EQ(m.Stats.Reclaimed, 7u);
  EXPECT_EQ(m.Stats.Copied, 3u);
  EXPECT_TRUE(Mem::Valid(m));
  EXPECT_TRUE(Mem::Is_Closed(m));
  Mem::Flip(m);
  EXPECT_THROW(Mem::Forward_Root(m, a), Kelm::Assertion_Error) << "an address from before the last collection";
}

TEST(Memory, StaleRootsAndInvalidAddressesFailLoudly) {
  Instance m(1000);
  Machines::Initialise(m);
  const Object cell = Ap(m, K(), Int(1));
  EXPECT_THROW(Machines::Left(m, Int(3)), Kelm::Assertion_Error);
  EXPECT_THROW(Machines::Left(m, Make_Application(400)), Kelm::Assertion_Error);
  m.R[0] = cell;
  Machines::Collect(m);
  m.R[1] = cell;  // the address from before the collection
  try {
    Machines::Collect(m);
    FAIL() << "no exception";
  } catch (const Kelm::Assertion_Error& e) {
    EXPECT_STREQ(e.what(), "stale root");
  }
}

}  // namespace
