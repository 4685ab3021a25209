// Core binding groups: the builder and the queries.
#include "brontel/core/core_binding_groups.hpp"

#include <memory>
#include <unordered_map>

#include "brontel/core/core_bindings_dependencies.hpp"
#include "brontel/core/core_node_walks.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Binding_Groups {

namespace {

// Every binding in search order: explicit arrays, then implicit ones.
template <class Action>
void For_Each_Binding(const Instance& group, Action action) {
  for (const Binding_Array& array : group.Explicit_Bindings)
    for (const Bindings::Instance* b : array.Elements()) action(b);
  for (const Binding_Array& array : group.Implicit_Bindings)
    for (const Bindings::Instance* b : array.Elements()) action(b);
}

// Compares names one by one, so its cost grows with the array; a name bound twice still gives one
// answer.
bool Holds(const Binding_Array& array, Names::Name name) {
  for (const Bindings::Instance* b : array.Elements())
    if (b->Name() == name) return true;
  return false;
}

}  // namespace

std::string Instance::Show() const { return Node_Walks::Show(Node_Walks::Of(*this)); }

void Add_Explicit(Instance_Builder& builder, const Binding_Array& bindings) {
  // The test counts arrays, not bindings, so adding an empty array also uses up the one allowed
  // call.
  Kelm::Require(builder.Item.Explicit_Bindings.empty(),
                "Brontel.Core.Binding_Groups.Add_Explicit: explicit bindings already added");
  // Building a new array from the elements numbers the group's own array from 1, whatever index
  // the caller's array starts at.
  builder.Item.Explicit_Bindings.push_back(Binding_Array(bindings.Elements()));
}

void Add_Implicit(Instance_Builder& builder, const Binding_Array& bindings) {
  builder.Item.Implicit_Bindings.push_back(Binding_Array(bindings.Elements()));
}

const Instance* Build(const Instance_Builder& builder) {
  Instance group = builder.Item;
  group.Components.clear();
  // Each name stands for the first binding of that name in search order (a
  // map, so that a group of thousands of bindings is not searched per name).
  std::unordered_map<Names::Name, const Bindings::Instance*> first;
  // emplace ignores a name already present, so an explicit binding wins over an implicit one of
  // the same name.
  For_Each_Binding(group, [&](const Bindings::Instance* b) { first.emplace(b->Name(), b); });
  std::vector<const Bindings::Instance*> bs;
  // Each name has an entry in the map, so at cannot fail. A repeated name yields its first binding
  // again: for f, g, f the list is f, g, f with the same f twice, and the second f's own binding
  // enters no component.
  for (const Names::Name n : Varids(group).Elements()) bs.push_back(first.at(n));
  const Binding_Array numbered(bs);
  // Gives one number per position of the list, from 1, dependencies numbered lower. If f refers to
  // g and the list is f, g, the numbers are 2, 1, so the components become g, then f. An empty
  // group has count 0 and gets no components.
  const Bindings::Dependencies::Component_Array numbers = Bindings::Dependencies::Components(numbered);
  const std::int32_t count = Bindings::Dependencies::Component_Count(numbers);
  std::vector<std::vector<const Bindings::Instance*>> components(static_cast<std::size_t>(count));
  // Walking the list in order keeps search order inside each component.
  for (std::size_t i = 0; i < bs.size(); ++i)
    components[static_cast<std::size_t>(numbers.Elements()[i] - 1)].push_back(bs[i]);
  for (auto& c : components) group.Components.push_back(Binding_Array(std::move(c)));
  auto index = std::make_shared<Instance::Name_Index>();
  // The map can be moved only here, after the lookups that fill the list above.
  index->First = std::move(first);
  for (std::size_t i = 0; i < group.Components.size(); ++i)
    for (const Bindings::Instance* b : group.Components[i].Elements())
      index->Component.emplace(b->Name(), static_cast<std::int64_t>(i + 1));  // the first stays
  group.Index = std::move(index);
  return Binding_Groups::Allocator().Allocate(group);
}

std::int64_t Component_Count(const Instance& group) { return static_cast<std::int64_t>(group.Components.size()); }

Binding_Array Component(const Instance& group, std::int64_t index) {
  Kelm::Require(index >= 1 && index <= Component_Count(group),
                "Brontel.Core.Binding_Groups.Component: index out of range");
  return group.Components[static_cast<std::size_t>(index - 1)];
}

std::int64_t Component_Of(const Instance& group, Names::Name name) {
  // Both paths give the same answer; the index saves the scan. It describes the group as Build
  // left it, so the binding lists must not change afterwards.
  if (group.Index != nullptr) {
    const auto found = group.Index->Component.find(name);
    return found == group.Index->Component.end() ? 0 : found->second;
  }
  for (std::size_t i = 0; i < group.Components.size(); ++i)
    if (Holds(group.Components[i], name)) return static_cast<std::int64_t>(i + 1);
  return 0;
}

Binding_Array Implicit_Component(const Instance& group, Names::Name name) {
  // Searches the arrays as they were added, not the computed components, and the index does not
  // record these, so this scans even in a built group.
  for (const Binding_Array& array : group.Implicit_Bindings)
    if (Holds(array, name)) return array;
  return Binding_Array();
}

const Bindings::Instance* Binding(const Instance& group, Names::Name name) {
  if (group.Index != nullptr) {
    const auto first = group.Index->First.find(name);
    return first == group.Index->First.end() ? nullptr : first->second;
  }
  const Bindings::Instance* found = nullptr;
  // The walk cannot stop early, so the null test is what keeps the first match from being
  // overwritten by a later one.
  For_Each_Binding(group, [&](const Bindings::Instance* b) {
    if (found == nullptr && b->Name() == name) found = b;
  });
  return found;
}

Names::Name_Array Varids(const Instance& group) {
  std::vector<Names::Name> names;
  For_Each_Binding(group, [&](const Bindings::Instance* b) { names.push_back(b->Name()); });
  return Names::Name_Array(std::move(names));
}

bool Refers_To(const Instance& group, Names::Name name) {
  return Node_Walks::Refers_To(Node_Walks::Of(group), name);
}

std::string Show(const Instance& group) { return group.Show(); }

}  // namespace Brontel::Core::Binding_Groups
