// Dependency analysis of bindings: component numbers for a table of graphs, edge functions and long chains.
#include "brontel/core/core_bindings_dependencies.hpp"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>

#include <string>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/core_node_support.hpp"

using namespace Core_Node_Support;
namespace D = Brontel::Core::Bindings::Dependencies;

namespace {

// One row of the table: Numbers[i] is the component number expected for Bindings[i]. Numbers start
// at 1, and a binding gets a higher number than the components it depends on, so the chain f -> g
// -> h gives 3, 2, 1.
struct Graph {
  const char* Title;
  std::vector<const CB::Instance*> Bindings;
  std::vector<std::int32_t> Numbers;
};

// Drops the index bounds, so a comparison sees the component numbers alone; Bounds_And_Counts
// checks the bounds.
std::vector<std::int32_t> Numbers(const D::Component_Array& a) { return a.Elements(); }

}  // namespace

TEST(Core_Bindings_Dependencies, Components_Of_Graphs) {
  // Bindings in one cycle share a number, and unrelated ones follow array order. In the diamond,
  // bot comes first with 1, then l with 2 and r with 3, and top, which needs both, gets 4. In the
  // hiding row, an edge from m to n would have put n first.
  const Graph graphs[] = {
      {"chain f -> g -> h", {Uses("f", {"g"}), Uses("g", {"h"}), Uses("h", {})}, {3, 2, 1}},
      {"independent", {Uses("a", {}), Uses("b", {})}, {1, 2}},
      {"self reference is no edge", {Uses("r", {"r"}), Uses("s", {})}, {1, 2}},
      {"mutual pair, then a user", {Uses("p", {"q"}), Uses("q", {"p"}), Uses("u", {"p"})}, {1, 1, 2}},
      {"user first", {Uses("u", {"p"}), Uses("p", {"q"}), Uses("q", {"p"})}, {2, 1, 1}},
      {"a cycle of three and a tail",
       {Uses("c1", {"c2"}), Uses("c2", {"c3"}), Uses("c3", {"c1", "t"}), Uses("t", {})},
       {2, 2, 2, 1}},
      {"diamond", {Uses("top", {"l", "r"}), Uses("l", {"bot"}), Uses("r", {"bot"}), Uses("bot", {})}, {4, 2, 3, 1}},
      {"lambda and pattern hide the name",
       {Bind("m", Lam("n", V("n"))), CB::New_Implicit(Nm("k"), Alts({A::New_Alt(CP::Variable_Pattern(Nm("m")), V("m"))}), false),
        Uses("n", {})},
       {1, 2, 3}},
      {"two cycles joined", {Uses("a1", {"a2", "b1"}), Uses("a2", {"a1"}), Uses("b1", {"b2"}), Uses("b2", {"b1"})},
       {2, 2, 1, 1}},
  };
  for (const Graph& g : graphs) {
    const CB::Binding_Array bs(g.Bindings);
    const D::Component_Array numbers = D::Components(bs);
    EXPECT_EQ(Numbers(numbers), g.Numbers) << g.Title;
    // The names found once per binding give the very edges of asking every pair.
    const D::Component_Array asked = D::Components(bs, [&](std::int64_t v, std::int64_t w) {
      // The direction matters: v is the user and w the binding it needs. Swapped, the chain row
      // would come out as 1, 2, 3.
      return CB::Refers_To(*bs(v), bs(w)->Name());
    });
    EXPECT_EQ(Numbers(asked), g.Numbers) << g.Title;
    // Numbers leave no gaps, so the largest is also the count. A row needs at least one binding,
    // since max_element of an empty vector must not be dereferenced.
    EXPECT_EQ(D::Component_Count(numbers), *std::max_element(g.Numbers.begin(), g.Numbers.end())) << g.Title;
  }
}

TEST(Core_Bindings_Dependencies, Bounds_And_Counts) {
  const D::Component_Array none = D::Components(CB::Binding_Array());
  EXPECT_TRUE(none.Is_Empty());
  EXPECT_EQ(none.First(), 1);
  EXPECT_EQ(D::Component_Count(none), 0);
  EXPECT_TRUE(D::Components(CB::Binding_Array({}, 0)).Is_Empty());  // empty: any first index

  // The result has the input's bounds, also when they start above 1.
  const CB::Binding_Array from_five(std::vector<const CB::Instance*>{Uses("x5", {"x6"}), Uses("x6", {})}, 5);
  // x5 uses x6, so x6 is component 1 and x5 component 2: the numbers start at 1 whatever the first
  // index is.
  const D::Component_Array numbers = D::Components(from_five);
  EXPECT_EQ(numbers.First(), 5);
  EXPECT_EQ(numbers.Last(), 6);
  EXPECT_EQ(Numbers(numbers), (std::vector<std::int32_t>{2, 1}));

  // Index 0 is accepted for an empty array only; with one binding in it the same bound throws.
  EXPECT_THROW(D::Components(CB::Binding_Array(std::vector<const CB::Instance*>{Uses("z", {})}, 0)),
               Kelm::Constraint_Error);
  // A 0 is no component number, so counting rejects it even between valid ones.
  EXPECT_THROW(D::Component_Count(D::Component_Array({1, 0, 2})), Kelm::Constraint_Error);
  // The count is the largest number, 3, not the last element.
  EXPECT_EQ(D::Component_Count(D::Component_Array({1, 3, 2})), 3);
}

TEST(Core_Bindings_Dependencies, An_Edge_Function_Replaces_The_Names) {
  // The bindings all refer to each other; the edge function alone decides.
  const CB::Binding_Array bs(std::vector<const CB::Instance*>{Uses("e1", {"e2", "e3"}), Uses("e2", {"e1", "e3"}),
                                                            Uses("e3", {"e1", "e2"})});
  EXPECT_EQ(Numbers(D::Components(bs, [](std::int64_t, std::int64_t) { return false; })),
            (std::vector<std::int32_t>{1, 2, 3}));
  // Positions are the array's own: 1 depends on 3, 3 on 2.
  std::vector<std::pair<std::int64_t, std::int64_t>> asked;
  // With the edges 1 -> 3 -> 2, position 2 is finished first and gets 1, position 3 gets 2 and
  // position 1 gets 3.
  const auto numbers = D::Components(bs, [&](std::int64_t v, std::int64_t w) {
    asked.emplace_back(v, w);
    return (v == 1 && w == 3) || (v == 3 && w == 2);
  });
  EXPECT_EQ(Numbers(numbers), (std::vector<std::int32_t>{3, 1, 2}));
  for (const auto& [v, w] : asked) EXPECT_NE(v, w);  // never asked about a binding and itself
  // Without an edge function the names decide again, and the three bindings form one cycle.
  EXPECT_EQ(D::Components(bs).Elements(), (std::vector<std::int32_t>{1, 1, 1}));
}

TEST(Core_Bindings_Dependencies, A_Long_Chain_Needs_No_Native_Stack) {
  // b0 uses b1, which uses b2, ...: a visit a hundred thousand deep, run on a
  // thread of 1 MiB of stack, far less than native recursion over it takes.
  constexpr int length = 100'000;
  std::vector<const CB::Instance*> chain;
  for (int i = 0; i < length; ++i)
    chain.push_back(i + 1 < length ? Uses("b" + std::to_string(i), {"b" + std::to_string(i + 1)})
                                   : Uses("b" + std::to_string(i), {}));
  // Carries the input to the thread and the results back through its single void* argument. It
  // lives in this test's frame, so the thread must be joined before the results are read or the
  // frame ends.
  struct Work {
    CB::Binding_Array Bindings;
    D::Component_Array Numbers;
    const BG::Instance* Group = nullptr;
  } work{CB::Binding_Array(chain), {}, nullptr};
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  // 1 << 20 bytes over 100,000 levels leaves about 10 bytes a level, too little for a call frame
  // each. The size has to be set before pthread_create reads the attributes.
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1 << 20), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* argument) -> void* {
                  auto& w = *static_cast<Work*>(argument);
                  w.Numbers = D::Components(w.Bindings);
                  BG::Instance_Builder builder;
                  // The whole chain goes in as one implicit group, so Build has to split it into
                  // components on the same small stack.
                  BG::Add_Implicit(builder, w.Bindings);
                  w.Group = BG::Build(builder);
                  return nullptr;
                },
                &work),
            0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);

  ASSERT_EQ(work.Numbers.Length(), static_cast<std::size_t>(length));
  // b0 depends on all the others and gets 100,000; the last binding gets 1. ASSERT stops at the
  // first mismatch instead of reporting up to 100,000 of them.
  for (int i = 0; i < length; ++i) ASSERT_EQ(work.Numbers.Elements()[static_cast<std::size_t>(i)], length - i) << i;
  EXPECT_EQ(D::Component_Count(work.Numbers), length);
  // The group over the chain lists it dependencies first.
  ASSERT_EQ(BG::Component_Count(*work.Group), length);
  EXPECT_EQ(BG::Component(*work.Group, 1), Bindings({chain.back()}));
  EXPECT_EQ(BG::Component(*work.Group, length), Bindings({chain.front()}));
}
