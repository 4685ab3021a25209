// The generic node allocator: counters, sweeps, kept nodes and the report.
#include "brontel/core/allocator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the nodes alive, so that a test sees which ones an allocator frees.
struct Node {
  Node() { ++Live; }
  Node(const Node& other) : Value(other.Value) { ++Live; }
  Node& operator=(const Node&) = default;
  virtual ~Node() { --Live; }
  int Value = 0;
  static inline int Live = 0;
};
struct Small : Node {};
struct Large : Node {
  char Payload[100] = {};
};

std::string Report_Of(const Brontel::Allocator<Node>& a) {
  std::string text;
  a.Report([&](std::string_view line) { (text += line) += '\n'; });
  return text;
}

}  // namespace

TEST(Allocator, A_New_Instance_Reports_Zeros) {
  Brontel::Allocator<Node> a("test allocator:");
  EXPECT_EQ(Report_Of(a),
            "test allocator:\n"
            "  live nodes    : 0\n"
            "  live bytes    : 0\n"
            "  total allocs  : 0\n"
            "  total frees   : 0\n");
}

TEST(Allocator, Sweeps_Free_What_Is_Not_Kept) {
  Brontel::Allocator<Node> a("nodes:");
  Small s;
  s.Value = 7;
  Node* first = a.Allocate(s);
  EXPECT_NE(first, &s);
  EXPECT_EQ(first->Value, 7);
  Node* kept = a.Allocate(Large());
  a.Allocate(Small());
  EXPECT_GT(a.Allocated_Byte_Count(), 3 * static_cast<std::int64_t>(sizeof(Small)));  // sizes follow the class
  a.Keep(kept);
  a.Prune();
  EXPECT_EQ(a.Free_Count(), 2);
  EXPECT_EQ(a.Freed_Byte_Count(), 2 * static_cast<std::int64_t>(sizeof(Small)));
  EXPECT_EQ(kept->Value, 0);  // still allocated
  const std::string after = Report_Of(a);
  EXPECT_NE(after.find("  live nodes    : 1\n"), std::string::npos);
  EXPECT_NE(after.find("  live bytes    : " + std::to_string(sizeof(Large)) + "\n"), std::string::npos);
  EXPECT_NE(after.find("  total allocs  : 3\n"), std::string::npos);
  EXPECT_NE(after.find("  total frees   : 2\n"), std::string::npos);
  // A second sweep frees nothing; the kept node left the list for good.
  a.Prune();
  EXPECT_EQ(a.Free_Count(), 2);
  a.Allocate(Small());
  a.Prune();
  EXPECT_EQ(a.Free_Count(), 3);
  EXPECT_EQ(a.Allocation_Count(), 4);
}

TEST(Allocator, A_Sweep_Spares_Exactly_The_Kept_Nodes_Among_Many) {
  Brontel::Allocator<Node> a("nodes:");
  std::vector<Node*> nodes;
  for (int k = 0; k < 10'000; ++k) {
    Small s;
    s.Value = k;
    nodes.push_back(a.Allocate(s));
  }
  for (int k = 0; k < 10'000; k += 10) a.Keep(nodes[k]);
  a.Keep(nodes[0]);  // kept twice is kept once
  a.Keep(nullptr);   // not a node of the allocator: nothing happens
  a.Prune();
  EXPECT_EQ(a.Free_Count(), 9'000);
  for (int k = 0; k < 10'000; k += 10) EXPECT_EQ(nodes[k]->Value, k);  // still allocated, unchanged
  // Marks last one sweep: a node kept before stays, a new one goes.
  a.Keep(nodes[10]);
  a.Allocate(Small());
  a.Prune();
  EXPECT_EQ(a.Free_Count(), 9'001);
}

// The allocator lives as long as the trees that use its nodes: its end frees
// what it holds, the nodes kept by earlier sweeps and those made since.
TEST(Allocator, Its_End_Frees_Every_Node_Kept_Or_Not) {
  const int before = Node::Live;
  {
    Brontel::Allocator<Node> a("nodes:");
    a.Keep(a.Allocate(Small()));
    a.Allocate(Small());
    a.Prune();
    a.Keep(a.Allocate(Large()));
    a.Prune();
    a.Allocate(Small());
    a.Keep(a.Allocate(Small()));
    EXPECT_EQ(Node::Live, before + 4);
  }
  EXPECT_EQ(Node::Live, before);
}
