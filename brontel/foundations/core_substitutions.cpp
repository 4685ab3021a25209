// Substitutions: composition, merging, lookup and their text.
#include "brontel/foundations/core_substitutions.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Substitutions {

namespace {

Types::Reference Checked(Types::Reference ref) {
  Kelm::Require(ref != nullptr, "substitution binding with a null type");
  return ref;
}

// Each name's first binding.
std::unordered_map<Names::Name, Types::Reference> First_Bindings(const Instance& s) {
  std::unordered_map<Names::Name, Types::Reference> first;
  first.reserve(s.List.size());
  for (const Binding& b : s.List) first.emplace(b.Name, b.Ref);
  return first;
}

// S1's bindings, then S2's, neither applied to the other.
Instance Concatenated(const Instance& s1, const Instance& s2) {
  Subst_Lists list;
  for (const Binding& b : s1.List) list.push_back({b.Name, Checked(b.Ref)});
  for (const Binding& b : s2.List) list.push_back({b.Name, Checked(b.Ref)});
  return Instance(std::move(list));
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
  // One substituter per side: a part shared by several bindings' types is
  // rebuilt once for all of them.
  Subst_Lists list;
  Types::Substituter with_s1(s1);
  for (const Binding& b : s2.List) list.push_back({b.Name, with_s1.Apply(Checked(b.Ref))});
  Types::Substituter with_s2(s2);
  for (const Binding& b : s1.List) list.push_back({b.Name, with_s2.Apply(Checked(b.Ref))});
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
  // The names common to both, in the order of S1's domain, each compared
  // once at its first binding on either side; short lists are searched,
  // longer ones hashed.
  constexpr std::size_t short_list = 8;
  if (s1.List.size() <= short_list && s2.List.size() <= short_list) {
    for (auto b = s1.List.begin(); b != s1.List.end(); ++b) {
      const auto same_name = [&](const Binding& c) { return c.Name == b->Name; };
      if (std::find_if(s1.List.begin(), b, same_name) != b) continue;
      const Types::Reference other = Lookup(s2, b->Name);
      if (other != nullptr && !Types::Equal(Checked(b->Ref), Checked(other))) return {Empty(), false};
    }
    return {Concatenated(s1, s2), true};
  }
  const std::unordered_map<Names::Name, Types::Reference> first_in_s2 = First_Bindings(s2);
  std::unordered_set<Names::Name> compared;
  for (const Binding& b : s1.List) {
    if (!compared.insert(b.Name).second) continue;
    const auto other = first_in_s2.find(b.Name);
    if (other == first_in_s2.end()) continue;
    if (!Types::Equal(Checked(b.Ref), Checked(other->second))) return {Empty(), false};
  }
  return {Concatenated(s1, s2), true};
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
