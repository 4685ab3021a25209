// Linking values: a name's calculus definition with its free names made
// global, found here or through the imports, translated from its binding on
// first use and kept.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brontel/environment/environment.hpp"
#include "brontel/foundations/core_types_type_pool.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Environment {

namespace {

// Each import is asked with the name as its importer was asked, stripped of
// the import's own qualification; the text asked thus depends on the path,
// so the search remembers environment and text together.
struct Asked {
  Instance* Env;
  std::string Text;
};

// The first environment below Self, depth first in import order, that
// defines the name itself, with the text it is to be asked; none if nobody.
Asked Find_Value(const Instance& self, std::string_view name) {
  std::set<std::pair<const Instance*, std::string>> visited;
  std::vector<Asked> stack;
  for (auto i = self.Imports.rbegin(); i != self.Imports.rend(); ++i)
    stack.push_back({*i, (*i)->Unqualified_Name(name)});
  while (!stack.empty()) {
    Asked a = std::move(stack.back());
    stack.pop_back();
    if (!visited.emplace(a.Env, a.Text).second) continue;
    if (a.Env->Has_Own_Value(a.Text)) return a;
    for (auto i = a.Env->Imports.rbegin(); i != a.Env->Imports.rend(); ++i)
      stack.push_back({*i, (*i)->Unqualified_Name(a.Text)});
  }
  return {nullptr, {}};
}

// A scratch level of the type pool for one linking, left however it ends.
class Scratch_Level {
 public:
  Scratch_Level() { Core::Types::Enter_Scratch(); }
  ~Scratch_Level() { Core::Types::Leave_Scratch(); }
  Scratch_Level(const Scratch_Level&) = delete;
  Scratch_Level& operator=(const Scratch_Level&) = delete;
};

}  // namespace

bool Instance::Has_Own_Value(std::string_view name) const {
  const std::string key = Unqualified_Name(name);
  if (key.empty()) return false;
  const Names::Name n = Names::To_Name(key);
  if (Value_Map().Contains(n)) return true;
  return Bindings != nullptr && Core::Binding_Groups::Binding(*Bindings, n) != nullptr;
}

bool Instance::Has_Value(std::string_view name) const {
  return Has_Own_Value(name) || Find_Value(*this, name).Env != nullptr;
}

Calculus::Term Instance::Link_Value(std::string_view name) {
  Kelm::Require(Has_Value(name), "Link_Value of a name that no environment defines");
  const Scratch_Level scratch;
  if (Has_Own_Value(name)) return Link_Own_Value(Unqualified_Name(name));
  const Asked holder = Find_Value(*this, name);
  if (holder.Env == nullptr) throw Kelm::Program_Error("undefined: " + std::string(name));
  return holder.Env->Link_Value(holder.Text);
}

Calculus::Term Instance::Link_Own_Value(std::string_view key) {
  const Names::Name n = Names::To_Name(key);
  Value_Maps& values = Value_Map();
  if (values.Contains(n)) {
    if (Linked.find(key) == Linked.end()) {
      values.Replace(n, Calculus::Rename_Free(values.Element(n),
                                               [this](std::string_view t) { return Global_Value_Name(t); }));
      Linked.insert(std::string(key));
    }
    return values.Element(n);
  }
  const Core::Bindings::Instance* binding = Core::Binding_Groups::Binding(*Bindings, n);
  Kelm::Require(binding != nullptr, "Link_Own_Value of a name the module does not define");
  const Calculus::Term t = Link_Binding(key, n, *binding);
  values.Insert(n, Calculus::Rename_Free(t, [this](std::string_view s) { return Global_Value_Name(s); }));
  Linked.insert(std::string(key));
  return values.Element(n);
}

Calculus::Term Instance::Link_Binding(std::string_view key, Names::Name, const Core::Bindings::Instance&) {
  throw Kelm::Program_Error("Link_Value of " + std::string(key) + " in module " + Name() +
                            ": translating a binding to calculus is not built yet");
}

}  // namespace Brontel::Environment
