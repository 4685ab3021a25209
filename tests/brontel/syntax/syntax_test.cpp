// The syntax allocator: what is recorded and counted, what a prune frees, kept nodes, the report.
#include "brontel/syntax/syntax.hpp"

#include <gtest/gtest.h>

#include "brontel/syntax/syntax_expressions.hpp"

namespace S = Brontel::Syntax;
namespace SE = Brontel::Syntax::Expressions;

namespace {

std::string Report() {
  std::string text;
  S::Report_Allocator([&text](std::string_view line) { text.append(line).append("\n"); });
  return text;
}

const Brontel::Source::Source_Location Here{};

}  // namespace

// The tests of this file run in order on the one process-wide allocator.
TEST(Syntax_Allocator, Fresh_Report_Then_An_Empty_Prune_Changes_Nothing) {
  EXPECT_EQ(Report(),
            "syntax allocator:\n  live nodes    : 0\n  live bytes    : 0\n  total allocs  : 0\n  total frees   : 0\n");
  S::Prune_Allocator();
  EXPECT_EQ(S::Allocator().Allocation_Count(), 0);
  EXPECT_EQ(S::Allocator().Free_Count(), 0);
  EXPECT_EQ(S::Allocator().Freed_Byte_Count(), 0);
}

TEST(Syntax_Allocator, Applications_Are_Neither_Recorded_Nor_Freed) {
  const auto allocs = S::Allocator().Allocation_Count();
  const auto frees = S::Allocator().Free_Count();
  SE::Reference app = SE::Apply(Here, SE::Variable(Here, "f"), SE::Integer_Literal(Here, "1"));
  EXPECT_EQ(S::Allocator().Allocation_Count() - allocs, 2);
  EXPECT_EQ(S::Allocator().Allocated_Byte_Count(),
            static_cast<std::int64_t>(sizeof(SE::Variables::Instance) + sizeof(SE::Literals::Instance)));
  S::Prune_Allocator();
  EXPECT_EQ(S::Allocator().Free_Count() - frees, 2);
  EXPECT_EQ(S::Allocator().Allocated_Byte_Count(), S::Allocator().Freed_Byte_Count());
  EXPECT_EQ(S::Allocator().Allocation_Count(), S::Allocator().Free_Count());
  (void)app;  // released with the prune too, uncounted (the leak checker would see it otherwise)
}

TEST(Syntax_Allocator, A_Kept_Node_Is_Never_Freed_Nor_Counted) {
  SE::Reference kept = SE::Variable(Here, "kept");
  SE::Variable(Here, "gone");
  S::Keep(kept);
  const auto frees = S::Allocator().Free_Count();
  S::Prune_Allocator();
  EXPECT_EQ(S::Allocator().Free_Count() - frees, 1);
  EXPECT_EQ(kept->Show(), "kept");
  S::Prune_Allocator();
  EXPECT_EQ(S::Allocator().Free_Count() - frees, 1);
  EXPECT_EQ(kept->Show(), "kept");
  EXPECT_NE(Report().find("  live nodes    : 1\n"), std::string::npos);
}
