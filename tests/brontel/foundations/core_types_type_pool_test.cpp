// The type pool: bump allocation in chunks, nested scratch levels, report.
#include "brontel/foundations/core_types_type_pool.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;

namespace {

struct Area_Holder {
  std::unique_ptr<CT::Storage_Area> Area = std::make_unique<CT::Storage_Area>();
  ~Area_Holder() { CT::Release(*Area); }
};

}  // namespace

TEST(Core_Type_Pool, Areas_Bump_Align_And_Open_New_Chunks) {
  Area_Holder h;
  CT::Storage_Area& area = *h.Area;
  std::byte* first = static_cast<std::byte*>(CT::Allocate(area, 12, 4));
  EXPECT_EQ(area.Chunk_Count, 1);
  EXPECT_EQ(area.Next, 12);
  std::byte* second = static_cast<std::byte*>(CT::Allocate(area, 8, 8));
  EXPECT_EQ(second - first, 16);  // 12 is rounded up to 16
  EXPECT_EQ(area.Next, 24);
  // A request that does not fit abandons the rest of the chunk.
  CT::Allocate(area, CT::Chunk_Size - 24 - 16, 1);
  EXPECT_EQ(area.Next, 1'048'560);
  std::byte* third = static_cast<std::byte*>(CT::Allocate(area, 40, 4));
  EXPECT_EQ(area.Chunk_Count, 2);
  EXPECT_EQ(area.Next, 1'048'616);
  EXPECT_EQ(area.Chunk_Start, CT::Chunk_Size);
  EXPECT_EQ(third, area.Chunks[1]);
  EXPECT_EQ(area.Limit, 2 * CT::Chunk_Size);
  EXPECT_THROW(CT::Allocate(area, 8, 0), Kelm::Assertion_Error);
  EXPECT_THROW(CT::Allocate(area, CT::Chunk_Size + 1, 8), Kelm::Assertion_Error);
  CT::Release(area);
  EXPECT_EQ(area.Chunk_Count, 0);
  EXPECT_EQ(area.Next, 0);
  EXPECT_EQ(area.Chunks[0], nullptr);
}

// A request of 0 bytes on a new area gets a place in a first chunk rather than
// one before the chunk table; later it takes nothing.
TEST(Core_Type_Pool, A_Zero_Size_Request_On_A_New_Area_Opens_Its_First_Chunk) {
  Area_Holder h;
  CT::Storage_Area& area = *h.Area;
  void* first = CT::Allocate(area, 0, 4);
  ASSERT_EQ(area.Chunk_Count, 1);
  EXPECT_EQ(first, area.Chunks[0]);
  EXPECT_EQ(area.Next, 0);
  EXPECT_EQ(CT::Allocate(area, 0, 4), first);
  EXPECT_EQ(CT::Allocate(area, 4, 4), first);
  EXPECT_EQ(area.Chunk_Count, 1);
}

TEST(Core_Type_Pool, An_Area_Holds_At_Most_2047_Chunks) {
  Area_Holder h;
  CT::Storage_Area& area = *h.Area;
  for (int i = 0; i < 2047; ++i) CT::Allocate(area, CT::Chunk_Size, 8);
  EXPECT_EQ(area.Chunk_Count, 2047);
  EXPECT_THROW(CT::Allocate(area, 1, 1), Kelm::Storage_Error);
  EXPECT_EQ(area.Chunk_Count, 2047);
}

TEST(Core_Type_Pool, Nested_Scratch_Levels_Release_Only_At_The_Outermost) {
  const CT::Reference permanent = CT::List_Of(CT::Int_Type());
  const auto before = CT::Type_Pool_Statistics();
  EXPECT_EQ(before.Scratch_Depth, 0);
  EXPECT_EQ(before.Scratch_Blocks, 0);

  CT::Enter_Scratch();
  const CT::Reference outer = Fn(CT::Int_Type(), permanent);
  CT::Enter_Scratch();
  const CT::Reference inner = CT::List_Of(outer);
  CT::Leave_Scratch();
  // Still valid: the inner level released nothing.
  EXPECT_EQ(inner->Show(), "[Int -> [Int]]");
  auto during = CT::Type_Pool_Statistics();
  EXPECT_EQ(during.Scratch_Blocks, 1);
  EXPECT_EQ(during.Scratch_Depth, 1);
  EXPECT_EQ(during.Scratch_Allocations - before.Scratch_Allocations, 3);
  EXPECT_EQ(during.Permanent_Allocations, before.Permanent_Allocations);
  CT::Leave_Scratch();
  const auto after = CT::Type_Pool_Statistics();
  EXPECT_EQ(after.Scratch_Blocks, 0);
  EXPECT_EQ(after.Scratch_Bytes, 0);
  EXPECT_EQ(after.Scratch_High_Water, during.Scratch_Bytes);
  EXPECT_EQ(permanent->Show(), "[Int]");

  // A second, smaller round keeps the high-water mark and counts on.
  CT::Enter_Scratch();
  CT::Generic_Type(1);
  CT::Leave_Scratch();
  const auto later = CT::Type_Pool_Statistics();
  EXPECT_EQ(later.Scratch_High_Water, after.Scratch_High_Water);
  EXPECT_EQ(later.Scratch_Allocations, after.Scratch_Allocations + 1);

  // An empty round leaves the pool as it was.
  CT::Enter_Scratch();
  CT::Leave_Scratch();
  const auto empty = CT::Type_Pool_Statistics();
  EXPECT_EQ(empty.Scratch_Allocations, later.Scratch_Allocations);
  EXPECT_EQ(empty.Scratch_Bytes, 0);
  EXPECT_THROW(CT::Leave_Scratch(), Kelm::Assertion_Error);
}

// Each compilation state has a pool of its own: the types one makes, and a
// scratch level it has open, are not another's; its types stay valid while
// another state is current.
TEST(Core_Type_Pool, Each_Compilation_State_Has_Its_Own_Pool) {
  Brontel::Compilation::State first;
  Brontel::Compilation::State second;
  CT::Reference made = nullptr;
  {
    const Brontel::Compilation::Activation in_first(first);
    made = Fn(CT::Int_Type(), CT::List_Of(CT::Char_Type()));
    CT::Enter_Scratch();
    CT::List_Of(made);
  }
  {
    const Brontel::Compilation::Activation in_second(second);
    const auto fresh = CT::Type_Pool_Statistics();
    EXPECT_EQ(fresh.Permanent_Allocations, 0);
    EXPECT_EQ(fresh.Scratch_Allocations, 0);
    EXPECT_EQ(fresh.Scratch_Depth, 0);
    EXPECT_EQ(fresh.Permanent_Blocks, 0);
    EXPECT_EQ(CT::List_Of(made)->Show(), "[Int -> [Char]]");
    EXPECT_EQ(CT::Type_Pool_Statistics().Permanent_Allocations, 1);
    EXPECT_THROW(CT::Leave_Scratch(), Kelm::Assertion_Error);
  }
  const Brontel::Compilation::Activation in_first(first);
  const auto own = CT::Type_Pool_Statistics();
  EXPECT_EQ(own.Permanent_Allocations, 3);  // the arrow applied twice, the list once
  EXPECT_EQ(own.Scratch_Allocations, 1);
  EXPECT_EQ(own.Scratch_Depth, 1);
  CT::Leave_Scratch();
  EXPECT_EQ(CT::Type_Pool_Statistics().Scratch_Blocks, 0);
}

TEST(Core_Type_Pool, Report_Writes_Seven_Lines) {
  CT::List_Of(CT::Char_Type());
  const auto s = CT::Type_Pool_Statistics();
  std::string out;
  CT::Report_Type_Pool([&](std::string_view line) { (out += line) += '\n'; });
  const std::string expected = "type pool:\n"
                               "  permanent size      : " + std::to_string(s.Permanent_Bytes) + " bytes\n"
                               "  max scratch size    : " + std::to_string(s.Scratch_High_Water) + " bytes\n"
                               "  total allocations   : " +
                               std::to_string(s.Permanent_Allocations + s.Scratch_Allocations) + "\n"
                               "  permanent allocs    : " + std::to_string(s.Permanent_Allocations) + "\n"
                               "  permanent blocks    : 1\n"
                               "  scratch blocks      : 0\n";
  EXPECT_EQ(out, expected);
  EXPECT_GT(s.Permanent_Bytes, 0);
  EXPECT_EQ(CT::Type_Pool::Storage_Size(), 2'147'483'647);
}
