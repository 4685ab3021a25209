// Tests of the process heap against the host kernel's heap pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "kelm/host/kernel.hpp"
#include "kelm/host/process_services.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/crtl_heap.hpp"
#include "kelm/base/exceptions.hpp"

namespace {

namespace Crtl = Kelm::Crtl;
namespace Blocks = Kelm::Crtl::Blocks;
namespace Host = Kelm::Host;

// Static storage keeps the buffer valid after a fixture object is gone, since Start registers its
// address with the system call layer.
alignas(16) std::byte Invoke_Buffer[4096];

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Drives the runtime's allocator (Crtl and Blocks) against the host's process service, which owns
// the region and grants pages. Both sides are global state, so each test starts and ends with both
// reset; resetting one alone would leave their bounds disagreeing.
class Heap_Test : public ::testing::Test {
 protected:
  void SetUp() override { Start(true); }
  void TearDown() override {
    Crtl::Reset_Heap();
    Host::Process_Services::Reset_Heap();
    Host::Reset();
  }

  // A fresh process whose process capability serves the heap, or not.
  void Start(bool with_heap) {
    // The kernel is emptied before the process interface is installed at index 1.
    Host::Reset();
    Kelm::System_Calls::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
    Crtl::Reset_Heap();
    Host::Process_Services::Reset_Heap();
    std::vector<Host::Method> methods;
    // Without this entry the process interface still exists but offers no heap method, which is
    // how a process without a heap is modelled.
    if (with_heap) methods.push_back({"Heap_Interface", Host::Process_Services::Heap_Interface_Handler()});
    Host::Install_At(1, Host::Make_Interface(Host::Process_Services::Process_Description, std::move(methods)));
  }
};

TEST_F(Heap_Test, StartsAtTheBoundTheProcessReports) {
  void* p = Crtl::malloc(8);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Crtl::Heap_Started());
  EXPECT_TRUE(Crtl::Have_Heap());
  // The block's header sits at the very start of the region and the caller's pointer comes just
  // after it.
  EXPECT_EQ(Address(p), Host::Process_Services::Heap_Start() + Blocks::Header_Size);
  EXPECT_LT(Address(p), std::uintptr_t{1} << 32);
  // One page was asked for and granted.
  EXPECT_EQ(Blocks::Bound(), Host::Process_Services::Heap_Start() + Crtl::Page_Size);
  EXPECT_EQ(Host::Process_Services::Heap_Bound(), Blocks::Bound());
}

TEST_F(Heap_Test, BlockSizesAndClasses) {
  struct Case {
    std::size_t request;
    std::uint32_t size;
    bool small;
  };
  // The block is the request plus a 16-byte header, rounded up to a multiple of 16: 17 + 16 = 33
  // gives 48, and 513 + 16 = 529 gives 544. A 528-byte block is still small; 544 is large.
  const Case cases[] = {{1, 32, true}, {16, 32, true}, {17, 48, true}, {512, 528, true}, {513, 544, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const std::uintptr_t top = Blocks::Top();
    void* p = Crtl::malloc(c.request);
    ASSERT_NE(p, nullptr);
    const std::uint32_t header = Blocks::Header_Of(p);
    // Sizes are multiples of 16, so the low four bits of the header are free to carry the flags.
    EXPECT_EQ(header & ~0xFu, c.size);
    EXPECT_EQ((header & Blocks::Small) != 0, c.small);
    EXPECT_EQ(header & Blocks::Free, 0u);
    // Taken at Top, which moved by the block size (the first call also starts the heap).
    if (top != 0) {
      EXPECT_EQ(Address(p), top + Blocks::Header_Size);
    }
    EXPECT_EQ(Blocks::Top(), Address(p) - Blocks::Header_Size + c.size);
  }
}

TEST_F(Heap_Test, RefusedRequests) {
  EXPECT_EQ(Crtl::malloc(0), nullptr);
  EXPECT_EQ(Crtl::malloc(Crtl::Max_Request + 1), nullptr);
  // Allocate_Storage turns a refusal that malloc reports as null into an exception.
  EXPECT_THROW(Crtl::Allocate_Storage(0), Kelm::Storage_Error);
}

TEST_F(Heap_Test, SmallBlocksComeBackLastInFirstOut) {
  void* a = Crtl::malloc(20);
  void* b = Crtl::malloc(24);  // the same class (48 bytes)
  Crtl::free(a);
  Crtl::free(b);
  // The lists are indexed by block size: 48 bytes is class 2 and 32 bytes is class 1. The list
  // head is a header address, hence the subtraction.
  EXPECT_EQ(Blocks::Small_Free(2), Address(b) - Blocks::Header_Size);
  EXPECT_EQ(Crtl::malloc(30), b);
  EXPECT_EQ(Crtl::malloc(32), a);
  EXPECT_EQ(Blocks::Small_Free(2), 0u);
  // Another class does not take them.
  void* c = Crtl::malloc(20);
  Crtl::free(c);
  // 100 bytes need a 128-byte block, so the freed 48-byte one stays on its own list.
  EXPECT_NE(Crtl::malloc(100), c);
}

TEST_F(Heap_Test, FreeingTheLargeBlockBelowTopLowersTop) {
  void* keep = Crtl::malloc(600);
  const std::uintptr_t before = Blocks::Top();
  void* large = Crtl::malloc(1000);
  Crtl::free(large);
  // A large block that borders Top is given back by lowering Top and never enters the free list.
  EXPECT_EQ(Blocks::Top(), before);
  EXPECT_EQ(Blocks::Large_Free(), 0u);
  Crtl::free(keep);
  EXPECT_EQ(Blocks::Top(), Host::Process_Services::Heap_Start());
}

TEST_F(Heap_Test, AdjacentFreeLargeBlocksMerge) {
  void* a = Crtl::malloc(1000);  // 1,024-byte block
  void* b = Crtl::malloc(2000);  // 2,016-byte block
  // Keeps b away from Top; otherwise freeing b would lower Top instead of leaving a listed block
  // to merge.
  void* guard = Crtl::malloc(600);
  Crtl::free(a);
  EXPECT_EQ(Blocks::Large_Free(), Address(a) - 16);
  // Freeing a block marks the header of the block after it, which is how a later free of b learns
  // that it can merge downwards.
  EXPECT_NE(Blocks::Header_Of(b) & Blocks::Previous_Free, 0u);
  Crtl::free(b);  // merges with the free block below it
  EXPECT_EQ(Blocks::Large_Free(), Address(a) - 16);
  // The merged block keeps the lower header, now holding 3,040 bytes, so the list head does not
  // move.
  EXPECT_EQ(Blocks::Header_Of(a), (1024u + 2016u) | Blocks::Free);
  EXPECT_NE(Blocks::Header_Of(guard) & Blocks::Previous_Free, 0u);

  // Freeing the block below a free one merges upward the same way.
  Crtl::Reset_Heap();
  Host::Process_Services::Reset_Heap();
  void* c = Crtl::malloc(1000);
  void* d = Crtl::malloc(2000);
  Crtl::malloc(600);
  Crtl::free(d);
  Crtl::free(c);
  // The block freed first was the upper one, yet the merged block is listed at the lower address.
  EXPECT_EQ(Blocks::Large_Free(), Address(c) - 16);
  EXPECT_EQ(Blocks::Header_Of(c), (1024u + 2016u) | Blocks::Free);
}

TEST_F(Heap_Test, ALargeFreeBlockIsSplitOrTakenWhole) {
  // A 2,000-byte free block serves 1,024 bytes (a 1,040-byte block) by splitting.
  void* big = Crtl::malloc(1984);
  void* guard = Crtl::malloc(600);
  ASSERT_EQ(Blocks::Header_Of(big), 2000u);
  Crtl::free(big);
  void* p = Crtl::malloc(1024);
  EXPECT_EQ(p, big);
  EXPECT_EQ(Blocks::Header_Of(p), 1040u);
  // The front of the free block is handed out, so the remainder starts 1,040 bytes after the old
  // header and holds 2,000 - 1,040 = 960 bytes.
  const std::uintptr_t rest = Address(p) - 16 + 1040;
  EXPECT_EQ(Blocks::Large_Free(), rest);
  EXPECT_EQ(*reinterpret_cast<std::uint32_t*>(rest), 960u | Blocks::Free);
  // The remainder still borders guard, so guard's flag has to stay set after the split.
  EXPECT_NE(Blocks::Header_Of(guard) & Blocks::Previous_Free, 0u);

  // A 1,504-byte free block serves it whole: 464 bytes over is too little to split.
  Crtl::Reset_Heap();
  Host::Process_Services::Reset_Heap();
  void* mid = Crtl::malloc(1488);
  void* guard_2 = Crtl::malloc(600);
  ASSERT_EQ(Blocks::Header_Of(mid), 1504u);
  Crtl::free(mid);
  void* q = Crtl::malloc(1024);
  EXPECT_EQ(q, mid);
  EXPECT_EQ(Blocks::Header_Of(q), 1504u);
  EXPECT_EQ(Blocks::Large_Free(), 0u);
  // Nothing free is left below guard_2, so taking the block whole must clear the flag; a stale one
  // would make a later free merge with a block in use.
  EXPECT_EQ(Blocks::Header_Of(guard_2) & Blocks::Previous_Free, 0u);
}

TEST_F(Heap_Test, BestFitPrefersTheSmallestBlockThatFits) {
  void* a = Crtl::malloc(4000);
  // The 600-byte blocks keep a and b from merging with each other and keep b away from Top.
  Crtl::malloc(600);
  void* b = Crtl::malloc(3000);
  Crtl::malloc(600);
  Crtl::free(a);
  Crtl::free(b);
  // Neither is within 543 bytes of 2,000; the smaller one wins.
  EXPECT_EQ(Crtl::malloc(1500), b);
}

TEST_F(Heap_Test, Realloc) {
  EXPECT_EQ(Crtl::realloc(nullptr, 0), nullptr);
  char* p = static_cast<char*>(Crtl::realloc(nullptr, 40));
  ASSERT_NE(p, nullptr);
  // 40 + 16 = 56 rounds up to a 64-byte block, which leaves 48 usable bytes for the calls below.
  EXPECT_EQ(Blocks::Header_Of(p) & ~0xFu, 64u);
  std::memcpy(p, "the heap keeps these bytes", 27);
  EXPECT_EQ(Crtl::realloc(p, 10), p);  // never shrinks
  EXPECT_EQ(Crtl::realloc(p, 48), p);  // the block's usable size holds it
  // A size of 0 on a live block neither frees nor moves it.
  EXPECT_EQ(Crtl::realloc(p, 0), p);
  char* q = static_cast<char*>(Crtl::realloc(p, 3000));
  ASSERT_NE(q, nullptr);
  EXPECT_NE(q, p);
  EXPECT_STREQ(q, "the heap keeps these bytes");
  // The old block is freed after the copy. It is small, so it goes to its list and its header can
  // still be read here.
  EXPECT_NE(Blocks::Header_Of(p) & Blocks::Free, 0u);
  EXPECT_EQ(Crtl::realloc(q, Crtl::Max_Request + 1), nullptr);
  // A refused realloc leaves the caller's block allocated.
  EXPECT_EQ(Blocks::Header_Of(q) & Blocks::Free, 0u);
}

TEST_F(Heap_Test, FreeingTwiceChangesNothing) {
  void* small = Crtl::malloc(10);
  void* large = Crtl::malloc(1000);
  // Holds the large block away from Top, so that freeing it puts it on the list.
  Crtl::malloc(600);
  Crtl::free(small);
  Crtl::free(large);
  const std::uintptr_t small_head = Blocks::Small_Free(1);
  const std::uintptr_t large_head = Blocks::Large_Free();
  const std::uintptr_t top = Blocks::Top();
  Crtl::free(small);
  Crtl::free(large);
  Crtl::free(nullptr);
  EXPECT_EQ(Blocks::Small_Free(1), small_head);
  EXPECT_EQ(Blocks::Large_Free(), large_head);
  EXPECT_EQ(Blocks::Top(), top);
  // The list still holds one block: the next two requests of the class differ.
  EXPECT_EQ(Crtl::malloc(10), small);
  EXPECT_NE(Crtl::malloc(10), small);
}

TEST_F(Heap_Test, GrowsPageByPageAndFailsAtTheEndOfTheRegion) {
  Host::Process_Services::Limit_Heap(4 * Crtl::Page_Size);
  // Three pages of data plus the header spill into the fourth page, so the bound reaches the limit
  // at once.
  void* a = Crtl::malloc(3 * Crtl::Page_Size);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Blocks::Bound(), Host::Process_Services::Heap_Start() + 4 * Crtl::Page_Size);
  const std::uintptr_t top = Blocks::Top();
  EXPECT_EQ(Crtl::malloc(Crtl::Page_Size), nullptr);  // would pass the region
  // A failed growth must not move Top, or the space left in the last page would be lost to the
  // request below.
  EXPECT_EQ(Blocks::Top(), top);
  EXPECT_THROW(Crtl::Allocate_Storage(Crtl::Page_Size), Kelm::Storage_Error);
  EXPECT_NE(Crtl::malloc(100), nullptr);  // what is left still serves
}

TEST_F(Heap_Test, NoHeapWithoutTheHeapMethod) {
  // Replaces the process that SetUp had already started with a heap.
  Start(false);
  EXPECT_EQ(Crtl::malloc(10), nullptr);
  // Started records that the heap was asked for, Have_Heap whether it was obtained; a failed start
  // sets only the first.
  EXPECT_TRUE(Crtl::Heap_Started());
  EXPECT_FALSE(Crtl::Have_Heap());
  // The address was never handed out, so this also shows that realloc gives up before it reads a
  // header.
  EXPECT_EQ(Crtl::realloc(reinterpret_cast<void*>(0x1000), 10), nullptr);
}

TEST_F(Heap_Test, AHeaderWithItsTopBitSetIsAConstraintError) {
  void* p = Crtl::malloc(100);
  *reinterpret_cast<std::uint32_t*>(Address(p) - 16) |= 0x80000000u;
  EXPECT_THROW(Crtl::free(p), Kelm::Constraint_Error);
  // The throw from free left the header as it was, so realloc meets the same bit.
  EXPECT_THROW(Crtl::realloc(p, 1000), Kelm::Constraint_Error);
}

}  // namespace
