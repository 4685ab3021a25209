// Linking values: a name's calculus definition with its free names made
// global, found here or through the imports, translated from its binding on
// first use and kept.
#include <set>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_bindings_translation.hpp"
#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/core/core_expressions_translation.hpp"
#include "brontel/environment/environment.hpp"
#include "brontel/environment/export_wrappers.hpp"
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

// One linking runs in a scratch level of the type pool and leaves no
// deferred predicate in the context, however it ends.
class Linking_Scope {
 public:
  explicit Linking_Scope(Core::Inference::Inference_Context& context) : Context(context) {
    Core::Types::Enter_Scratch();
  }
  ~Linking_Scope() {
    Context.Clear_Predicates();
    Core::Types::Leave_Scratch();
  }
  Linking_Scope(const Linking_Scope&) = delete;
  Linking_Scope& operator=(const Linking_Scope&) = delete;

 private:
  Core::Inference::Inference_Context& Context;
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
  const Linking_Scope scope(Context);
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

Calculus::Term Instance::Link_Binding(std::string_view key, Names::Name, const Core::Bindings::Instance& b) {
  const std::int64_t c = Core::Binding_Groups::Component_Of(*Bindings, b.Name());
  Kelm::Require(c >= 1, "a binding outside its group's components");
  const Core::Bindings::Binding_Array g = Core::Binding_Groups::Component(*Bindings, c);
  Context.Clear_Predicates();
  if (g.Length() > 1) {
    // A member of a mutually recursive component: its own term, as the
    // component's tuple would hold it, naming the other members globally;
    // the linker ties the component once. A tuple per member would copy
    // the whole component into each one.
    return Core::Expressions::Binding_Term(*Bindings, b, false, Context, *this);
  }
  const bool implicit = !Core::Bindings::Has_Scheme(b);
  Calculus::Term t = Core::Bindings::To_Calculus(b, Context, *this, implicit);
  const Core::Substitutions::Instance s = Context.Current_Substitution();
  std::vector<Core::Predicates::Instance> ps;
  for (const Core::Predicates::Instance& p : Core::Bindings::Predicates(b).Elements())
    ps.push_back(Core::Predicates::Predicate(p.Class_Name, p.For_Type->Apply(s)));
  const Core::Predicates::Predicate_Array parameters(ps);
  t = Core::Expressions::Superclass_Dictionary(t, parameters, Context, *this);
  // One lambda per dictionary parameter, the first predicate's outermost.
  std::unordered_set<std::string> bound;
  for (auto p = ps.rbegin(); p != ps.rend(); ++p) {
    const std::string d = Core::Expressions::Dictionary_Name(Context, *p);
    bound.insert(d);
    t = Calculus::Lambda_Named(d, t);
  }
  if (implicit) {
    // An implicitly typed binding also abstracts over the dictionaries of
    // what its translation deferred.
    for (const Core::Predicates::Instance& r : Context.Predicates().Elements()) {
      if (r.For_Type->Tyvars().Is_Empty()) continue;
      const std::string d = Core::Expressions::Dictionary_Name(Context, r);
      if (bound.count(d) != 0 || !Calculus::Occurs_Free(t, d)) continue;
      bound.insert(d);
      t = Calculus::Lambda_Named(d, t);
    }
  } else if (Core::Bindings::Is_Recursive(b)) {
    t = Core::Bindings::Fix(b, t);
  }
  // The binding of a foreign export this module declared is wrapped for the host.
  if (Names::Is_Export_Name(key)) {
    const auto found = Foreign_Export_Table.find(Names::Strip_Export(key));
    if (found != Foreign_Export_Table.end() && found->second.Binding == Qualified_Name(key)) {
      const char* run_io = Name() == "Prelude" ? "runIO" : "Prelude.runIO";
      t = Calculus::Apply(Export_Wrappers::Wrap(found->second.Signature, run_io), t);
    }
  }
  return t;
}

}  // namespace Brontel::Environment
