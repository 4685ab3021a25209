// The generic Core node allocator: heap copies, counters, sweeps that spare kept nodes, and its report.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "kelm/base/line_sink.hpp"
#include "kelm/base/number_images.hpp"

namespace Brontel {

// Node is the node type, or the root class of polymorphic nodes (then with a
// virtual destructor). The node type may be incomplete where the instance is
// declared: each allocated node carries its own way of being freed.
template <class Node>
class Allocator {
 public:
  explicit Allocator(std::string title) : Title(std::move(title)) {}
  Allocator(const Allocator&) = delete;
  Allocator& operator=(const Allocator&) = delete;
  // Frees every node it still holds, the kept ones too: the allocator lives
  // as long as the compilation state whose trees use them.
  ~Allocator() {
    for (const std::vector<Entry>* list : {&All_Nodes, &Kept_For_Good})
      for (const Entry& entry : *list)
        if (entry.Ref != nullptr) entry.Free(entry.Ref);
  }

  // A new heap copy of the node (of its own class), never null.
  template <class Copy>
    requires std::derived_from<Copy, Node>
  Copy* Allocate(const Copy& node) {
    Kelm::Require(Allocations < std::numeric_limits<std::int32_t>::max(), "allocator count overflow");
    Copy* copy = new Copy(node);
    try {
      All_Nodes.push_back({copy, static_cast<std::int64_t>(sizeof(Copy)), [](Node* n) { delete static_cast<Copy*>(n); }});
    } catch (...) {
      delete copy;  // a full heap leaves no node unlisted
      throw;
    }
    ++Allocations;
    Allocated_Bytes += static_cast<std::int64_t>(sizeof(Copy));
    return copy;
  }

  // Marks a node that no sweep may free.
  void Keep(const Node* node) { Kept_Nodes.insert(node); }

  // Frees every node allocated since the last sweep that is not kept; the
  // kept ones leave the list and stay allocated until the allocator goes.
  // Costs one look-up per node, whatever the number kept.
  void Prune() {
    for (Entry& entry : All_Nodes) {
      Kelm::Require(entry.Ref != nullptr, "null node in an allocator's list");
      if (Kept_Nodes.contains(entry.Ref)) {
        Kept_For_Good.push_back(entry);
        continue;
      }
      Kelm::Require(Frees < std::numeric_limits<std::int32_t>::max(), "allocator count overflow");
      ++Frees;
      Freed_Bytes += entry.Size;
      entry.Free(entry.Ref);
      entry.Ref = nullptr;
    }
    // Every node left is kept for good and never listed again, so the marks
    // have served; a later node can only reuse the address of a freed one.
    All_Nodes.clear();
    Kept_Nodes.clear();
  }

  // Five lines to the sink: the title and the four counters.
  void Report(const Kelm::Line_Sink& put_line) const {
    put_line(Title);
    put_line("  live nodes    :" + Image(static_cast<std::int64_t>(Allocations) - Frees));
    put_line("  live bytes    :" + Image(Allocated_Bytes - Freed_Bytes));
    put_line("  total allocs  :" + Image(Allocations));
    put_line("  total frees   :" + Image(Frees));
  }

  const std::string& Report_Title() const { return Title; }
  std::int32_t Allocation_Count() const { return Allocations; }
  std::int32_t Free_Count() const { return Frees; }
  std::int64_t Allocated_Byte_Count() const { return Allocated_Bytes; }
  std::int64_t Freed_Byte_Count() const { return Freed_Bytes; }

 private:
  struct Entry {
    Node* Ref;
    std::int64_t Size;
    void (*Free)(Node*);
  };

  // The standard integer image: one blank before a number that is not negative.
  static std::string Image(std::int64_t value) { return Kelm::Image(value); }

  std::string Title;
  // The nodes allocated since the last sweep, and those of them kept; the
  // nodes earlier sweeps kept.
  std::vector<Entry> All_Nodes;
  std::unordered_set<const Node*> Kept_Nodes;
  std::vector<Entry> Kept_For_Good;
  std::int32_t Allocations = 0;
  std::int32_t Frees = 0;
  std::int64_t Allocated_Bytes = 0;
  std::int64_t Freed_Bytes = 0;
};

}  // namespace Brontel
