// Dependency analysis of bindings: Tarjan's components, on an explicit stack.
#include "brontel/core/core_bindings_dependencies.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_node_walks.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Bindings::Dependencies {

Component_Array Components(const Binding_Array& bindings, const Depends_Function& depends) {
  const std::int64_t first = bindings.First();
  const std::size_t n = bindings.Length();
  if (n > 0 && first < 1) throw Kelm::Constraint_Error("binding array starts below 1");
  const std::vector<const Instance*>& bs = bindings.Elements();

  // Neighbours in array order. With an edge function every ordered pair is
  // asked; without one, each binding's referred names are found once and
  // mapped to the positions that bind them, which gives the same edges as
  // asking Refers_To of every pair.
  std::vector<std::vector<std::size_t>> neighbours(n);
  if (depends) {
    for (std::size_t v = 0; v < n; ++v)
      for (std::size_t w = 0; w < n; ++w)
        if (w != v && depends(first + static_cast<std::int64_t>(v), first + static_cast<std::int64_t>(w)))
          neighbours[v].push_back(w);
  } else if (n == 1) {
    // A lone binding has no edge, so its body (which holds every group
    // nested in it: a chain of guards is one group per guard) is not walked.
    Kelm::Require(bs[0] != nullptr, "null binding in dependency analysis");
  } else {
    std::unordered_map<Names::Name, std::vector<std::size_t>> positions;
    for (std::size_t w = 0; w < n; ++w) {
      Kelm::Require(bs[w] != nullptr, "null binding in dependency analysis");
      positions[bs[w]->Name()].push_back(w);
    }
    for (std::size_t v = 0; v < n; ++v) {
      for (const Names::Name name : Node_Walks::Referred_Names(*bs[v])) {
        const auto p = positions.find(name);
        if (p == positions.end()) continue;
        for (const std::size_t w : p->second)
          if (w != v) neighbours[v].push_back(w);
      }
      std::sort(neighbours[v].begin(), neighbours[v].end());
    }
  }

  std::vector<std::int64_t> index(n, 0), low(n, 0);
  std::vector<bool> on_stack(n, false);
  std::vector<std::size_t> stack;
  std::vector<std::int32_t> number(n, 0);
  std::int64_t next_index = 1;
  std::int32_t last_number = 0;
  // One frame per visit in progress: the position and its next neighbour.
  struct Frame {
    std::size_t V;
    std::size_t Next;
  };
  std::vector<Frame> frames;
  auto start = [&](std::size_t v) {
    index[v] = low[v] = next_index++;
    stack.push_back(v);
    on_stack[v] = true;
    frames.push_back({v, 0});
  };
  for (std::size_t root = 0; root < n; ++root) {
    if (index[root] != 0) continue;
    start(root);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      const std::size_t v = frame.V;
      if (frame.Next < neighbours[v].size()) {
        const std::size_t w = neighbours[v][frame.Next++];
        if (index[w] == 0) {
          start(w);  // low (v) takes low (w) when w's visit ends
        } else if (on_stack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      if (low[v] == index[v]) {
        ++last_number;
        std::size_t w;
        do {
          w = stack.back();
          stack.pop_back();
          on_stack[w] = false;
          number[w] = last_number;
        } while (w != v);
      }
      frames.pop_back();
      if (!frames.empty()) {
        const std::size_t parent = frames.back().V;
        low[parent] = std::min(low[parent], low[v]);
      }
    }
  }
  Component_Array result(std::move(number), n > 0 ? first : bindings.First());
  Kelm::Require(result.First() == bindings.First() && result.Last() == bindings.Last(),
                "Brontel.Core.Bindings.Dependencies.Components: result bounds differ from the input's");
  return result;
}

std::int32_t Component_Count(const Component_Array& components) {
  std::int32_t count = 0;
  for (const std::int32_t c : components.Elements()) {
    if (c < 1) throw Kelm::Constraint_Error("component number below 1");
    count = std::max(count, c);
  }
  return count;
}

}  // namespace Brontel::Core::Bindings::Dependencies
