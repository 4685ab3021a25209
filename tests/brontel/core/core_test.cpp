// Tests of the core allocator and of the reports of all Core allocators and the type pool.
#include "brontel/core/core.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "brontel/core/core_qualifiers.hpp"
#include "brontel/core/core_schemes.hpp"

namespace {

// Splits at newlines and keeps blank lines. A newline at the very end adds no empty element, so
// "a\nb\n" gives two lines, which is what lets the report be counted exactly.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Core_Root, Report_Allocators_Writes_Nine_Blocks_In_Order) {
  // The result is dropped because the call is made for its allocation. The schemes block below
  // must count exactly 1, so no scheme may have been allocated earlier in the process.
  Brontel::Core::Schemes::To_Scheme(Brontel::Core::Types::Int_Type());
  std::string text;
  Brontel::Core::Report_Allocators([&](std::string_view line) { (text += line) += '\n'; });
  const std::vector<std::string> lines = Lines(text);
  // Eight allocator blocks of five lines, then seven lines for the type pool, make 47. Block b
  // starts at b * 5, so the pool's title is at 40 and its last line at 46.
  ASSERT_EQ(lines.size(), 8u * 5u + 7u);
  const std::vector<std::string> titles = {"core allocator:",     "expressions allocator:",   "patterns allocator:",
                                           "alts allocator:",     "bindings allocator:",      "binding_groups allocator:",
                                           "schemes allocator:",  "type_environments allocator:"};
  for (std::size_t b = 0; b < titles.size(); ++b) {
    EXPECT_EQ(lines[b * 5], titles[b]);
    EXPECT_EQ(lines[b * 5 + 1].substr(0, 17), "  live nodes    :");
    EXPECT_EQ(lines[b * 5 + 4].substr(0, 17), "  total frees   :");
  }
  EXPECT_EQ(lines[6 * 5 + 3], "  total allocs  : 1");  // the one scheme
  EXPECT_EQ(lines[40], "type pool:");
  EXPECT_EQ(lines[46].substr(0, 23), "  scratch blocks      :");
}

TEST(Core_Root, Prune_Allocators_Keeps_The_Shared_Empty_Qualifier) {
  const auto* empty = Brontel::Core::Qualifiers::Empty();
  // Adds a second live node beside the shared empty one, so that pruning has something to free.
  Brontel::Core::Qualifiers::Qualifier(Brontel::Core::Predicates::Predicate_Array());
  const auto& core = Brontel::Core::Allocator();
  EXPECT_GE(core.Allocation_Count() - core.Free_Count(), 2);
  Brontel::Core::Prune_Allocators();
  EXPECT_EQ(core.Allocation_Count() - core.Free_Count(), 1);  // only the kept one is live
  EXPECT_EQ(Brontel::Core::Qualifiers::Empty(), empty);
  EXPECT_EQ(empty->Show(), "");
}
