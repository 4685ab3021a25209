// Tests of the census of live cells: what holds each cell, the shapes by the
// head of the cell's spine, the report's lines, the collection observer
// through which a program takes one after every collection, and the
// evaluation observer through which it counts the steps of every evaluation.
#include "vorn/census.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vorn/machine_fixture.hpp"

namespace {

using namespace Vorn_Test;
using Vorn::Machines::Instance;
namespace M = Vorn::Machines;
namespace Census = Vorn::Census;

std::uint64_t Cells_Of(const Census::Instance& census, const std::string& head, std::uint32_t place) {
  for (const Census::Shape& s : census.Shapes)
    if (s.Head == head && s.Place == place) return s.Cells;
  return 0;
}

// A value shaped as the Scott encoding's list cell 1 : 2 is, K (C (C I 1) 2),
// on the Stack; the environment, the extra roots and a garbage cell beside it.
struct Graph {
  Instance m{1000};
  Object shared = Nil;
  Object_Array extra;
  Graph() {
    M::Initialise(m);
    const Object tail = Ap(m, C(), Ap(m, Ap(m, C(), I()), Int(1)), Int(2));
    shared = tail;
    M::Push(m, Ap(m, K(), tail));                       // 5 cells and the Stack's list cell
    M::Bind(m, Symbol_Object(1), tail);                 // reached from the Stack first
    M::Bind(m, Symbol_Object(2), Ap(m, S(), Int(3)));   // 1 cell
    (void)Ap(m, Y(), Int(4));                           // garbage: live until a collection
    extra = Object_Array{tail, Ap(m, B(), Int(5), Int(6))};  // 2 cells of their own
  }
};

TEST(Census, HoldersCountEachCellOnceForTheFirstRootThatReachesIt) {
  Graph g;
  const Census::Instance census = Census::Take(g.m, g.extra);
  EXPECT_EQ(census.Live, 10u);
  const Census::Holders& h = census.By_Holder;
  EXPECT_EQ(h.Stack, 6u);
  EXPECT_EQ(h.Control + h.Secondary_Stack + h.Base + h.R, 0u);
  EXPECT_EQ(h.Environment, 1u);
  EXPECT_EQ(h.Extra, 2u);
  // After a collection the garbage cell is gone and the holders cover all.
  M::Collect_With_Roots(g.m, g.extra);
  const Census::Instance after = Census::Take(g.m, g.extra);
  EXPECT_EQ(after.Live, 9u);
  EXPECT_EQ(after.By_Holder.Stack + after.By_Holder.Environment + after.By_Holder.Extra, 9u);
}

TEST(Census, ShapesCountCellsByTheHeadOfTheirSpineAndTheirPlaceOnIt) {
  Graph g;
  const Census::Instance census = Census::Take(g.m, g.extra);
  struct Case {
    const char* head;
    std::uint32_t place;
    std::uint64_t cells;
  };
  // (C I), C (C I 1): C/1; (C I) 1, C (C I 1) 2: C/2; the K cell; the
  // Stack's list cell, whose left side is the K cell: K/2.
  const Case cases[] = {{"C", 1, 2}, {"C", 2, 2}, {"K", 1, 1}, {"K", 2, 1}, {"S", 1, 1},
                        {"Y", 1, 1}, {"B", 1, 1}, {"B", 2, 1}, {"S", 2, 0}};
  for (const Case& c : cases) EXPECT_EQ(Cells_Of(census, c.head, c.place), c.cells) << c.head << "/" << c.place;
  std::uint64_t total = 0;
  for (std::size_t k = 0; k < census.Shapes.size(); ++k) {
    total += census.Shapes[k].Cells;
    if (k > 0) {
      EXPECT_GE(census.Shapes[k - 1].Cells, census.Shapes[k].Cells);
    }
  }
  EXPECT_EQ(total, census.Live);
}

TEST(Census, ASpineDeeperThanCountedIsOneShapeAndAnIntegerHeadIsNamedSo) {
  Instance m(1000);
  M::Initialise(m);
  Object x = K();
  for (std::uint32_t k = 0; k < Census::Deepest + 3; ++k) x = Ap(m, x, Int(0));
  (void)Ap(m, Int(7), Int(8));
  const Census::Instance census = Census::Take(m, Object_Array{});
  for (std::uint32_t place = 1; place <= Census::Deepest; ++place) EXPECT_EQ(Cells_Of(census, "K", place), 1u);
  EXPECT_EQ(Cells_Of(census, "deeper", Census::Deepest + 1), 3u);
  EXPECT_EQ(Cells_Of(census, "integer", 1), 1u);
}

TEST(Census, ReportWritesTheLiveCellsTheirHoldersAndTheLargestShapes) {
  Graph g;
  std::vector<std::string> lines;
  Census::Report(Census::Take(g.m, g.extra), 2, [&](std::string_view line) { lines.emplace_back(line); });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Live cells: 10");
  EXPECT_EQ(lines[1],
            "Held by: stack 6, control 0, secondary stack 0, base 0, R 0, environment 1, extra roots 2");
  EXPECT_EQ(lines[2], "Shapes: C/1 2, C/2 2");
}

std::vector<std::uint32_t> observed;

void Record(const Instance& m, const Object_Array& extra_roots) {
  observed.push_back(Census::Take(m, extra_roots).Live);
}

TEST(Census, TheObserverSeesEveryCollectionWithItsExtraRoots) {
  Graph g;
  observed.clear();
  M::Set_Collection_Observer(&Record);
  M::Collect_With_Roots(g.m, g.extra);
  Object_Array none;
  M::Collect_With_Roots(g.m, none);
  M::Set_Collection_Observer(nullptr);
  M::Collect(g.m);
  // The extra roots' own two cells live only through the first collection.
  EXPECT_EQ(observed, (std::vector<std::uint32_t>{9, 7}));
}

std::vector<std::uint64_t> evaluated;

void Record_Steps(const Instance& m) { evaluated.push_back(M::Steps(m)); }

TEST(Census, TheEvaluationObserverSeesTheStepsOfFinishedAndFailedEvaluations) {
  Instance m{1000};
  M::Initialise(m);
  evaluated.clear();
  M::Set_Evaluation_Observer(&Record_Steps);
  EXPECT_EQ(Eval(m, Ap(m, I(), Int(5))), Int(5));
  M::Set_Step_Limit(m, 3);
  EXPECT_THROW(Eval(m, Ap(m, Y(), I())), Vorn::Step_Limit_Exceeded);
  M::Set_Evaluation_Observer(nullptr);
  M::Set_Step_Limit(m, 0);
  EXPECT_EQ(Eval(m, Ap(m, K(), Int(1), Int(2))), Int(1));
  // (I 5) takes two steps; the runaway one is stopped at the fourth.
  EXPECT_EQ(evaluated, (std::vector<std::uint64_t>{2, 4}));
}

}  // namespace
