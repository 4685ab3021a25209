// Linking on demand: the definitions a name needs are visited in Tarjan's
// order of strongly connected components, on an explicit stack so that a
// chain of definitions as long as the program has does not grow the native
// one; a component that refers to itself is bound through Y, a group of
// several over a balanced tree of pairs; and the end of the pipeline from
// the calculus to the machine, which expressions share.
#include <unordered_map>

#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/core/core_expressions_translation.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/calculus_reductions.hpp"
#include "brontel/foundations/calculus_static_arguments.hpp"
#include "brontel/foundations/calculus_to_vorn.hpp"
#include "brontel/session/handles.hpp"

namespace Brontel::Handles {

namespace {

namespace Calc = Brontel::Calculus;

struct Node {
  std::string Name;
  Calc::Term Tree = nullptr;
  std::size_t Index = 0;
  std::size_t Low = 0;
  bool On_Stack = false;
};

using Node_Vectors = std::vector<Node>;  // node Index k is element k - 1
using Index_Maps = std::unordered_map<std::string, std::size_t>;
using Positive_Vectors = std::vector<std::size_t>;

bool Is_Unbound(Instance& h, std::string_view name) {
  return Vorn::Is_Undefined(Vorn::Handles::Lookup(h.Vorn_Handle, name));
}

void Define(Instance& h, std::string_view name, Calc::Term tree) {
  const Vorn::Object object = Calc::Install(h.Vorn_Handle, tree, [&h](std::string_view n) { return Link(h, n); });
  Vorn::Handles::Bind(h.Vorn_Handle, name, object);
  if (h.Linked_Names != nullptr) h.Linked_Names->emplace_back(name);
}

// The component's definitions as the fixed point of the function from a
// tree T of pairs (\k. k first second) to the tree of the definitions, in
// which each definition has the members it names bound to their selections
// from T; each name is then bound to its selection of the group. A flat
// tuple would take a selector of N arguments per member, and each
// definition abstracted over all N names: code and work that grow with the
// square of the group.
void Bind_Component(Instance& h, const Node_Vectors& nodes, const Positive_Vectors& component) {
  const std::size_t n = component.size();
  if (n == 1) {
    // A definition that names itself: the tuple of one.
    const Node& only = nodes[component.front() - 1];
    const std::string group = "$group" + Names::To_String(Names::New_Name());
    const std::string tuple = Names::To_String(Names::New_Name());
    const std::string continuation = Names::To_String(Names::New_Name());
    const Calc::Term body = Calc::Apply(Calc::Reference_Named(continuation), only.Tree);
    const Calc::Term f = Calc::Lambda_Named(only.Name, Calc::Lambda_Named(continuation, body));
    const Calc::Term tied = Calc::Apply(f, Calc::Apply(Calc::Reference_Named(tuple), Core::Expressions::Selector(1, 1)));
    Define(h, group, Calc::Apply(Calc::Fixed_Point(), Calc::Lambda_Named(tuple, tied)));
    Define(h, only.Name, Calc::Apply(Calc::Reference_Named(group), Core::Expressions::Selector(1, 1)));
    return;
  }
  const std::string group = "$group" + Names::To_String(Names::New_Name());
  const Names::Name tuple = Names::New_Name();
  std::unordered_map<std::string, std::size_t> members;
  for (std::size_t j = 1; j <= n; ++j) members.emplace(nodes[component[j - 1] - 1].Name, j);
  const auto leaf = [&](std::size_t j) {
    const Node& node = nodes[component[j - 1] - 1];
    const Names::Name_Array free = Calc::Free_References(node.Tree);
    Calc::Term f = node.Tree;
    std::vector<std::size_t> named;
    for (const Names::Name m : free.Elements()) {
      const auto found = members.find(Names::To_String(m));
      if (found == members.end()) continue;
      f = Calc::Lambda(m, f);
      named.push_back(found->second);
    }
    for (auto k = named.rbegin(); k != named.rend(); ++k)
      f = Calc::Apply(f, Core::Expressions::Select_Component(Calc::Reference(tuple), *k, n));
    return f;
  };
  std::vector<Calc::Term> leaves;
  leaves.reserve(n);
  for (std::size_t j = 1; j <= n; ++j) leaves.push_back(leaf(j));
  Define(h, group, Calc::Apply(Calc::Fixed_Point(), Calc::Lambda(tuple, Core::Expressions::Component_Tree(leaves))));
  for (std::size_t j = 1; j <= n; ++j)
    Define(h, nodes[component[j - 1] - 1].Name, Core::Expressions::Select_Component(Calc::Reference_Named(group), j, n));
}

// One visit in progress: its node and how far it has walked the free
// references of its tree.
struct Frame {
  std::size_t Index;
  Names::Name_Array References;
  std::int64_t Next;
};

void Strong_Connect(Instance& h, std::string_view root) {
  const Environment::Reference env = h.Env;
  Node_Vectors nodes;
  Index_Maps indexes;
  Positive_Vectors visiting;
  std::vector<Frame> frames;
  const auto visit = [&](std::string_view name) {
    const std::size_t i = nodes.size() + 1;
    const Calc::Term tree = Simplified(env->Link_Value(name));
    nodes.push_back(Node{std::string(name), tree, i, i, true});
    indexes.emplace(std::string(name), i);
    visiting.push_back(i);
    Names::Name_Array references = Calc::Free_References(tree);
    const std::int64_t first = references.First();
    frames.push_back(Frame{i, std::move(references), first});
  };
  visit(root);
  while (!frames.empty()) {
    Frame& frame = frames.back();
    Node& node = nodes[frame.Index - 1];
    if (frame.Next <= frame.References.Last()) {
      const std::string m = Names::To_String(frame.References(frame.Next++));
      const auto found = indexes.find(m);
      if (found != indexes.end()) {
        const Node& w = nodes[found->second - 1];
        if (w.On_Stack) node.Low = std::min(node.Low, w.Index);
      } else if (Is_Unbound(h, m) && env->Has_Value(m)) {
        visit(m);
      }
      continue;
    }
    const std::size_t i = frame.Index;
    frames.pop_back();
    if (nodes[i - 1].Low == nodes[i - 1].Index) {
      Positive_Vectors component;
      std::size_t popped = 0;
      do {
        popped = visiting.back();
        visiting.pop_back();
        nodes[popped - 1].On_Stack = false;
        component.insert(component.begin(), popped);
      } while (popped != i);
      const Node& only = nodes[i - 1];
      if (component.size() == 1 && !Calc::Occurs_Free(only.Tree, only.Name)) {
        Define(h, only.Name, only.Tree);
      } else {
        Bind_Component(h, nodes, component);
      }
    }
    if (!frames.empty()) {
      Node& parent = nodes[frames.back().Index - 1];
      parent.Low = std::min(parent.Low, nodes[i - 1].Low);
    }
  }
}

}  // namespace

Calc::Term Simplified(Calc::Term term) {
  return Calc::Abstract_Static_Arguments(Calc::Reduce_Cheap_Applications(term));
}

Vorn::Object Link(Instance& h, std::string_view name) {
  const Active active(h);
  const Vorn::Object bound = Vorn::Handles::Lookup(h.Vorn_Handle, name);
  if (!Vorn::Is_Undefined(bound)) return bound;
  if (h.Env == nullptr) throw Kelm::Constraint_Error("null access: the handle has no module environment");
  if (!h.Env->Has_Value(name)) throw Kelm::Program_Error("undefined: " + std::string(name));
  Strong_Connect(h, name);
  return Vorn::Handles::Lookup(h.Vorn_Handle, name);
}

}  // namespace Brontel::Handles
