// Dependency analysis of bindings: Tarjan's components, on an explicit stack.
#include "brontel/core/core_bindings_dependencies.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Bindings::Dependencies {

namespace {

using Expressions::Expression_Tag;

// The names N for which Refers_To (binding, N) holds: the variables that
// occur where no lambda and no pattern around them binds the same name.
std::unordered_set<Names::Name> Referred_Names(const Instance& binding) {
  struct Task {
    enum class Kind { Expression, Alt, Unhide } What;
    const void* Node;
    Names::Name Name;
  };
  std::unordered_set<Names::Name> names;
  std::unordered_map<Names::Name, std::int32_t> hidden;
  std::vector<Task> stack;
  auto hide = [&](Names::Name n) {
    ++hidden[n];
    stack.push_back({Task::Kind::Unhide, nullptr, n});
  };
  for (auto a = binding.Alts_Value.rbegin(); a != binding.Alts_Value.rend(); ++a)
    stack.push_back({Task::Kind::Alt, *a, 0});
  while (!stack.empty()) {
    const Task task = stack.back();
    stack.pop_back();
    switch (task.What) {
      case Task::Kind::Unhide: --hidden[task.Name]; break;
      case Task::Kind::Alt: {
        const auto* a = static_cast<const Alts::Instance*>(task.Node);
        if (a->Has_Pat()) {
          const Patterns::Instance& p = *a->Pat();
          if (p.Is_Variable()) hide(p.Var_Id);
          if (p.Is_Constructor())
            for (const Names::Name n : p.Con_Args) hide(n);
        }
        stack.push_back({Task::Kind::Expression, a->Expr(), 0});
        break;
      }
      case Task::Kind::Expression: {
        const auto* e = static_cast<const Expressions::Instance*>(task.Node);
        switch (e->Tag) {
          case Expression_Tag::EVAR: {
            const auto h = hidden.find(e->Var_Id);
            if (h == hidden.end() || h->second == 0) names.insert(e->Var_Id);
            break;
          }
          case Expression_Tag::EAPP:
            stack.push_back({Task::Kind::Expression, e->Right, 0});
            stack.push_back({Task::Kind::Expression, e->Left, 0});
            break;
          case Expression_Tag::ELAM:
            hide(e->LVar);
            stack.push_back({Task::Kind::Expression, e->LBody, 0});
            break;
          case Expression_Tag::ELET: {
            Kelm::Require(e->Let_Bindings != nullptr, "let expression without a binding group");
            stack.push_back({Task::Kind::Expression, e->Let_Body, 0});
            // The group's own bindings hide nothing.
            auto push_all = [&](const Binding_Groups::Binding_Array_Lists& lists) {
              for (const Binding_Array& array : lists)
                for (const Instance* b : array.Elements())
                  for (const Alts::Instance* alt : b->Alts_Value) stack.push_back({Task::Kind::Alt, alt, 0});
            };
            push_all(e->Let_Bindings->Explicit_Bindings);
            push_all(e->Let_Bindings->Implicit_Bindings);
            break;
          }
          case Expression_Tag::ELIT:
          case Expression_Tag::ECON: break;
        }
        break;
      }
    }
  }
  return names;
}

}  // namespace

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
      for (const Names::Name name : Referred_Names(*bs[v])) {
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
