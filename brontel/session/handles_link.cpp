// Linking on demand: the definitions a name needs are visited in Tarjan's
// order of strongly connected components, on an explicit stack so that a
// chain of definitions as long as the program has does not grow the native
// one; a component that refers to itself is bound through Y over a tuple.
#include <unordered_map>

#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/calculus_reductions.hpp"
#include "brontel/foundations/calculus_static_arguments.hpp"
#include "brontel/session/handles.hpp"
#include "vorn/compiler.hpp"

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
  const Vorn::Terms::Term compiled = Vorn::Compiler::Compile(Calc::To_Vorn(tree));
  const Vorn::Object object =
      Vorn::Handles::Install(h.Vorn_Handle, compiled, [&h](std::string_view n) { return Link(h, n); });
  Vorn::Handles::Bind(h.Vorn_Handle, name, object);
}

// The component's definitions as the fixed point of the function from a
// tuple T to the tuple of the definitions, each name standing for its
// selection from T; each name is then bound to its selection of the group.
void Bind_Component(Instance& h, const Node_Vectors& nodes, const Positive_Vectors& component) {
  const std::string group = "$group" + Names::To_String(Names::New_Name());
  const std::string tuple = Names::To_String(Names::New_Name());
  const std::string continuation = Names::To_String(Names::New_Name());
  const std::int64_t n = static_cast<std::int64_t>(component.size());
  Calc::Term body = Calc::Reference_Named(continuation);
  for (std::size_t c : component) body = Calc::Apply(body, nodes[c - 1].Tree);
  Calc::Term f = Calc::Lambda_Named(continuation, body);
  for (std::size_t k = component.size(); k-- > 0;) f = Calc::Lambda_Named(nodes[component[k] - 1].Name, f);
  for (std::int64_t i = 1; i <= n; ++i)
    f = Calc::Apply(f, Calc::Apply(Calc::Reference_Named(tuple), Core::Expressions::Selector(i, n)));
  Define(h, group, Calc::Apply(Calc::Fixed_Point(), Calc::Lambda_Named(tuple, f)));
  for (std::int64_t j = 1; j <= n; ++j)
    Define(h, nodes[component[static_cast<std::size_t>(j - 1)] - 1].Name,
           Calc::Apply(Calc::Reference_Named(group), Core::Expressions::Selector(j, n)));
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
    const Calc::Term tree = Calc::Abstract_Static_Arguments(Calc::Reduce_Cheap_Applications(env->Link_Value(name)));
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

Vorn::Object Link(Instance& h, std::string_view name) {
  const Vorn::Object bound = Vorn::Handles::Lookup(h.Vorn_Handle, name);
  if (!Vorn::Is_Undefined(bound)) return bound;
  if (h.Env == nullptr) throw Kelm::Constraint_Error("null access: the handle has no module environment");
  if (!h.Env->Has_Value(name)) throw Kelm::Program_Error("undefined: " + std::string(name));
  Strong_Connect(h, name);
  return Vorn::Handles::Lookup(h.Vorn_Handle, name);
}

}  // namespace Brontel::Handles
