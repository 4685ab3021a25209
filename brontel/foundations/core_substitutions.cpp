// Substitutions: composition, merging, lookup and their text.
#include "brontel/foundations/core_substitutions.hpp"

#include <algorithm>
#include <vector>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Substitutions {

namespace {

Types::Reference Checked(Types::Reference ref) {
  Kelm::Require(ref != nullptr, "substitution binding with a null type");
  return ref;
}

// The distinct names of the bindings, in list order.
Names::Name_Array Domain(const Instance& s) {
  std::vector<Names::Name> names;
  for (const Binding& b : s.List)
    if (std::find(names.begin(), names.end(), b.Name) == names.end()) names.push_back(b.Name);
  return Names::Name_Array(std::move(names));
}

}  // namespace

std::string Instance::Show() const {
  std::string text = "{";
  bool first = true;
  for (const Binding& b : List) {
    if (!first) text += ";";
    first = false;
    text += Names::To_String(b.Name) + ":" + Checked(b.Ref)->Show();
  }
  return text + "}";
}

Instance Empty() { return Instance(); }

bool Is_Empty(const Instance& s) { return s.List.empty(); }

Instance Compose(const Instance& s1, const Instance& s2) {
  if (s1.List.empty()) {
    for (const Binding& b : s2.List) Checked(b.Ref);
    return s2;
  }
  if (s2.List.empty()) {
    for (const Binding& b : s1.List) Checked(b.Ref);
    return s1;
  }
  Subst_Lists list;
  for (const Binding& b : s2.List) list.push_back({b.Name, Checked(b.Ref)->Apply(s1)});
  for (const Binding& b : s1.List) list.push_back({b.Name, Checked(b.Ref)->Apply(s2)});
  return Instance(std::move(list));
}

Instance Bind(Names::Name name, Types::Reference ref, const Instance& s) { return Compose(Single(name, ref), s); }

Instance Single(Names::Name name, Types::Reference ref) {
  Kelm::Require(name > 0, "Single with a name that is not positive");
  return Instance(Subst_Lists{{name, ref}});
}

Instance Without(const Instance& s, const Names::Name_Array& names) {
  Subst_Lists list;
  const std::vector<Names::Name>& excluded = names.Elements();
  for (const Binding& b : s.List)
    if (std::find(excluded.begin(), excluded.end(), b.Name) == excluded.end()) list.push_back(b);
  return Instance(std::move(list));
}

Merge_Result Merge(const Instance& s1, const Instance& s2) {
  const Names::Name_Array common = Names::Intersection(Domain(s1), Domain(s2));
  for (Names::Name name : common.Elements())
    if (!Types::Equal(Checked(Lookup(s1, name)), Checked(Lookup(s2, name)))) return {Empty(), false};
  return {Compose(s2, s1), true};
}

Types::Reference Lookup(const Instance& s, Names::Name name) {
  Kelm::Require(name > 0, "Lookup with a name that is not positive");
  for (const Binding& b : s.List)
    if (b.Name == name) return b.Ref;
  return nullptr;
}

void Iterate(const Instance& s, const std::function<void(Names::Name, Types::Reference)>& procedure) {
  for (const Binding& b : s.List) procedure(b.Name, Checked(b.Ref));
}

}  // namespace Brontel::Core::Substitutions
