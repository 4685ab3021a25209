// Substitutions: composition, merging, lookup and their text.
#include "brontel/foundations/core_substitutions.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Substitutions {

// The bindings of a substitution, each known by its position in the list.
//
// A composition with a long tracked substitution (below) as its first
// argument shares it as Base instead of copying it: the list is the body's
// own bindings, then Base's (their positions following on from the own
// ones); the types of those of Base's bindings that the composition changed
// are in Overrides, by their position in Base. Such a body is never changed
// in place, and a Base never has a Base of its own.
//
// A tracked body binds a variable to another variable without rebuilding
// the bindings that mention the first (a long chain of such steps, as an
// operator chain makes, would rebuild every earlier binding at each step):
// the first becomes an alias of the second, and a binding's type is
// resolved through the aliases when it is read, then kept resolved. What
// every read gives is exactly what the rebuilt list would hold.
struct Body {
  // Changed by reads only to resolve aliases, which no reader can tell.
  mutable std::vector<Binding> List;
  // Each name's first binding among the body's own, made when first needed.
  mutable std::unordered_map<Names::Name, std::size_t> First;
  mutable bool Indexed = false;
  // A body changed in place keeps, for every variable, the positions of the
  // bindings whose types may mention it: every binding that does is listed
  // (some more than once); one listed may no longer mention it.
  bool Tracked = false;
  std::unordered_map<Names::Name, std::vector<std::size_t>> Mentions;
  std::shared_ptr<const Body> Base;
  std::unordered_map<std::size_t, Binding> Overrides;
  // Each aliased variable's binding, a variable type (itself perhaps
  // aliased; a lookup shortens the path), and the number of aliases made, by
  // which each own binding's Resolved tells whether it is resolved.
  mutable std::unordered_map<Names::Name, Types::Reference> Aliases;
  std::uint64_t Alias_Count = 0;
  mutable std::vector<std::uint64_t> Resolved;
  // The least name of the list, 0 while unknown.
  mutable Names::Name Least = 0;

  Names::Name Least_Name() const {
    if (Least == 0) {
      Names::Name least = Base == nullptr ? 0 : Base->Least_Name();
      for (const Binding& b : List)
        if (least == 0 || b.Name < least) least = b.Name;
      Least = least;
    }
    return Least;
  }

  std::size_t Size() const { return List.size() + (Base == nullptr ? 0 : Base->Size()); }
  const Binding& At(std::size_t position) const {
    if (position < List.size()) return Own_At(position);
    const std::size_t in_base = position - List.size();
    if (!Overrides.empty()) {
      const auto changed = Overrides.find(in_base);
      if (changed != Overrides.end()) return changed->second;
    }
    return Base->At(in_base);
  }
  void Index() const {
    if (Indexed) return;
    First.reserve(List.size());
    for (std::size_t k = 0; k < List.size(); ++k) First.emplace(List[k].Name, k);  // the first stays
    Indexed = true;
  }
  void Track(std::size_t position) {
    for (const Core::Tyvars::Instance& v : List[position].Ref->Tyvars().Elements())
      Mentions[v.Id()].push_back(position);
  }
  // The variable the alias path of the variable type ends at (the type
  // itself when it is no alias).
  Types::Reference Root(Types::Reference v) const {
    Types::Reference r = v;
    for (;;) {
      const auto found = Aliases.find(r->Variable().Id());
      if (found == Aliases.end()) break;
      r = found->second;
    }
    // Every alias on the path now names the end.
    for (Types::Reference at = v; at != r;) {
      auto found = Aliases.find(at->Variable().Id());
      at = found->second;
      found->second = r;
    }
    return r;
  }
  // The own binding, its type resolved through the aliases.
  const Binding& Own_At(std::size_t position) const {
    if (Aliases.empty()) return List[position];
    if (Resolved.size() < List.size()) Resolved.resize(List.size(), 0);
    if (Resolved[position] != Alias_Count) {
      Types::Variable_Replacer through([this](Types::Reference v) { return Root(v); });
      List[position].Ref = through.Apply(List[position].Ref);
      Resolved[position] = Alias_Count;
    }
    return List[position];
  }
  // Every binding resolved and the aliases dropped: what a step whose
  // result the aliases could not give exactly needs first.
  void Resolve_All() {
    if (Aliases.empty()) return;
    for (std::size_t k = 0; k < List.size(); ++k) Own_At(k);
    Aliases.clear();
  }
};

namespace {

Types::Reference Checked(Types::Reference ref) {
  Kelm::Require(ref != nullptr, "substitution binding with a null type");
  return ref;
}

// Up to this many bindings a lookup searches the list.
constexpr std::size_t short_list = 8;

// A tracked substitution at least this long is shared by a composition
// with a far shorter one, not copied.
constexpr std::size_t shared_from = 64;

constexpr std::size_t no_position = SIZE_MAX;

std::int64_t Rebuilt_Count = 0;

// The position of the name's first binding among the body's own;
// no_position when there is none.
std::size_t Own_Position(const Body& body, Names::Name name) {
  if (!body.Indexed && body.List.size() <= short_list) {
    for (std::size_t k = 0; k < body.List.size(); ++k)
      if (body.List[k].Name == name) return k;
    return no_position;
  }
  body.Index();
  const auto found = body.First.find(name);
  return found == body.First.end() ? no_position : found->second;
}

// A copy of the body's list, tracked, as a body of its own.
std::shared_ptr<Body> Tracked_Copy(const Body& body) {
  std::shared_ptr<Body> copy;
  if (body.Base == nullptr) {
    copy = std::make_shared<Body>(body);
  } else {
    copy = std::make_shared<Body>();
    copy->List.reserve(body.Size());
    for (std::size_t k = 0; k < body.Size(); ++k) copy->List.push_back(body.At(k));
  }
  if (!copy->Tracked) {
    copy->Tracked = true;
    copy->Mentions.clear();
    for (std::size_t k = 0; k < copy->List.size(); ++k) copy->Track(k);
  }
  return copy;
}

// S's body, made S's own and tracked, with its name index.
Body& Own(std::shared_ptr<Body>& value) {
  if (value == nullptr) {
    value = std::make_shared<Body>();
    value->Tracked = true;
    value->Indexed = true;
  } else if (value.use_count() > 1 || !value->Tracked) {
    value = Tracked_Copy(*value);
  }
  value->Index();
  return *value;
}

// Every binding of the body whose type mentions one of the names gets the
// substitution applied (its first bindings are those of the names); the
// variables of the bound types it puts in are then tracked for it. The new
// types are all made before the body changes, so that a failure to make
// one leaves the body as it was.
void Rebuild_Mentions(Body& body, const std::vector<Names::Name>& names, const Instance& with) {
  std::vector<std::size_t> positions;
  for (const Names::Name x : names) {
    const auto found = body.Mentions.find(x);
    if (found != body.Mentions.end()) positions.insert(positions.end(), found->second.begin(), found->second.end());
  }
  if (positions.empty()) return;
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  std::vector<Names::Name> put_in;
  bool alias_put_in = false;
  {
    std::unordered_set<Names::Name> seen;
    for (const Names::Name x : names)
      for (const Core::Tyvars::Instance& v : Lookup(with, x)->Tyvars().Elements())
        if (seen.insert(v.Id()).second) {
          put_in.push_back(v.Id());
          alias_put_in = alias_put_in || body.Aliases.contains(v.Id());
        }
  }
  // A type put in that names an alias keeps the name where the rebuilt list
  // has it: resolving it later would change it, so there are no aliases
  // from here on.
  if (alias_put_in) body.Resolve_All();
  Rebuilt_Count += static_cast<std::int64_t>(positions.size());
  std::vector<Types::Reference> rebuilt;
  rebuilt.reserve(positions.size());
  // Through the aliases, then the substitution: a listed binding may still
  // name an alias of one of the names.
  Types::Variable_Replacer substituter([&body, &with](Types::Reference v) {
    const Types::Reference r = body.Root(v);
    const Types::Reference bound = Lookup(with, r->Variable().Id());
    return bound != nullptr ? bound : r;
  });
  for (const std::size_t k : positions) rebuilt.push_back(substituter.Apply(body.List[k].Ref));
  // A listed binding whose type comes back unchanged no longer mentions any
  // of the names; one that changed is listed again under what it now may.
  for (const Names::Name x : names) body.Mentions.erase(x);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    Binding& b = body.List[positions[i]];
    if (rebuilt[i] == b.Ref) continue;
    b.Ref = rebuilt[i];
    if (positions[i] < body.Resolved.size()) body.Resolved[positions[i]] = body.Alias_Count;
    for (const Names::Name w : put_in) body.Mentions[w].push_back(positions[i]);
  }
}

// The variable becomes an alias of the variable type: every binding that
// may mention it may now mention the type's variable instead.
void Make_Alias(Body& body, Names::Name name, Types::Reference to) {
  body.Aliases.emplace(name, to);
  ++body.Alias_Count;
  const auto found = body.Mentions.find(name);
  if (found == body.Mentions.end()) return;
  std::vector<std::size_t> from = std::move(found->second);
  body.Mentions.erase(found);
  std::vector<std::size_t>& into = body.Mentions[to->Variable().Id()];
  // The shorter list moves, so that a chain of aliases costs its length.
  if (from.size() > into.size()) from.swap(into);
  into.insert(into.end(), from.begin(), from.end());
}

// Whether S := Bind (Name, Ref, S) may make the name an alias: Ref is a
// variable other than the name that S leaves as it is (Last is Ref with S
// applied), and S binds the name nowhere yet (a later binding of a name is
// never the one found, and a first one is never replaced by an alias).
bool Can_Alias(const Body& body, Names::Name name, Types::Reference ref, Types::Reference last) {
  return ref->Is_Variable() && last == ref && ref->Variable().Id() != name && Own_Position(body, name) == no_position;
}

// Appends the binding to a body of S's own.
void Append(Body& body, const Binding& b) {
  body.List.push_back(b);
  const std::size_t k = body.List.size() - 1;
  if (!body.Aliases.empty()) {
    body.Resolved.resize(body.List.size(), 0);
    body.Resolved[k] = body.Alias_Count;
  }
  body.First.emplace(b.Name, k);  // an earlier binding of the name stays first
  if (body.Least != 0 && b.Name < body.Least) body.Least = b.Name;
  body.Track(k);
}

// S1's bindings, then S2's, neither applied to the other.
Instance Concatenated(const Instance& s1, const Instance& s2) {
  Subst_Lists list;
  for (const Binding& b : s1) list.push_back({b.Name, Checked(b.Ref)});
  for (const Binding& b : s2) list.push_back({b.Name, Checked(b.Ref)});
  return Instance(std::move(list));
}

}  // namespace

Instance::Instance(Subst_Lists list) {
  if (list.empty()) return;
  Value = std::make_shared<Body>();
  Value->List = std::move(list);
}

const Binding& Instance::Iterator::operator*() const { return Of->At(Position); }

Instance::Iterator Instance::begin() const { return Iterator(Value.get(), 0); }

Instance::Iterator Instance::end() const { return Iterator(Value.get(), Size()); }

std::size_t Instance::Size() const { return Value == nullptr ? 0 : Value->Size(); }

Subst_Lists Instance::Bindings() const { return Subst_Lists(begin(), end()); }

std::string Instance::Show() const {
  std::string text = "{";
  bool first = true;
  for (const Binding& b : *this) {
    if (!first) text += ";";
    first = false;
    text += Names::To_String(b.Name) + ":" + Checked(b.Ref)->Show();
  }
  return text + "}";
}

Instance Empty() { return Instance(); }

bool Is_Empty(const Instance& s) { return s.Size() == 0; }

Instance Compose(const Instance& s1, const Instance& s2) {
  if (Is_Empty(s1)) {
    for (const Binding& b : s2) Checked(b.Ref);
    return s2;
  }
  if (Is_Empty(s2)) {
    for (const Binding& b : s1) Checked(b.Ref);
    return s1;
  }
  // One substituter per side: a part shared by several bindings' types is
  // rebuilt once for all of them.
  const std::shared_ptr<Body>& long_one = s1.Value;
  if (long_one->Tracked && long_one->Base == nullptr && long_one->Size() >= shared_from &&
      s2.Size() * 8 <= long_one->Size()) {
    // S1 shared, not copied: of its bindings, only those whose types mention
    // a name of S2 change. (A tracked body's types were checked as they came.)
    auto body = std::make_shared<Body>();
    Types::Substituter with_s1(s1);
    for (const Binding& b : s2) body->List.push_back({b.Name, with_s1.Apply(Checked(b.Ref))});
    std::vector<std::size_t> positions;
    for (const Binding& b : s2) {
      const auto found = long_one->Mentions.find(b.Name);
      if (found != long_one->Mentions.end())
        positions.insert(positions.end(), found->second.begin(), found->second.end());
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    Types::Substituter with_s2(s2);
    for (const std::size_t k : positions) {
      const Binding& b = long_one->Own_At(k);
      const Types::Reference t = with_s2.Apply(b.Ref);
      if (t != b.Ref) body->Overrides.emplace(k, Binding{b.Name, t});
    }
    body->Base = long_one;
    return Instance(std::move(body));
  }
  Subst_Lists list;
  list.reserve(s1.Size() + s2.Size());
  Types::Substituter with_s1(s1);
  for (const Binding& b : s2) list.push_back({b.Name, with_s1.Apply(Checked(b.Ref))});
  Types::Substituter with_s2(s2);
  for (const Binding& b : s1) list.push_back({b.Name, with_s2.Apply(Checked(b.Ref))});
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
  for (const Binding& b : s)
    if (std::find(excluded.begin(), excluded.end(), b.Name) == excluded.end()) list.push_back(b);
  return Instance(std::move(list));
}

Merge_Result Merge(const Instance& s1, const Instance& s2) {
  // The names common to both, in the order of S1's domain, each compared
  // once at its first binding on either side.
  std::unordered_set<Names::Name> compared;
  std::vector<Names::Name> compared_short;
  const bool short_lists = s1.Size() <= short_list;
  for (const Binding& b : s1) {
    if (short_lists) {
      if (std::find(compared_short.begin(), compared_short.end(), b.Name) != compared_short.end()) continue;
      compared_short.push_back(b.Name);
    } else if (!compared.insert(b.Name).second) {
      continue;
    }
    const Types::Reference other = Lookup(s2, b.Name);
    if (other != nullptr && !Types::Equal(Checked(b.Ref), Checked(other))) return {Empty(), false};
  }
  return {Concatenated(s1, s2), true};
}

Types::Reference Lookup(const Instance& s, Names::Name name) {
  Kelm::Require(name > 0, "Lookup with a name that is not positive");
  const Body* body = s.Value.get();
  if (body == nullptr) return nullptr;
  const std::size_t k = Own_Position(*body, name);
  if (k != no_position) return body->Own_At(k).Ref;
  if (body->Base == nullptr) return nullptr;
  const std::size_t in_base = Own_Position(*body->Base, name);
  if (in_base == no_position) return nullptr;
  if (!body->Overrides.empty()) {
    const auto changed = body->Overrides.find(in_base);
    if (changed != body->Overrides.end()) return changed->second.Ref;
  }
  return body->Base->Own_At(in_base).Ref;
}

std::int64_t Rebuilt_Bindings() { return Rebuilt_Count; }

Names::Name Least_Name(const Instance& s) { return s.Value == nullptr ? 0 : s.Value->Least_Name(); }

Subst_Lists Bindings_From(const Instance& s, std::size_t k) {
  Kelm::Require(k <= s.Size(), "Bindings_From past the end of the substitution");
  Subst_Lists list;
  if (k == s.Size()) return list;
  list.reserve(s.Size() - k);
  for (std::size_t i = k; i < s.Size(); ++i) list.push_back(s.Value->At(i));
  return list;
}

void Iterate(const Instance& s, const std::function<void(Names::Name, Types::Reference)>& procedure) {
  for (const Binding& b : s) procedure(b.Name, Checked(b.Ref));
}

void Bind_Into(Instance& s, Names::Name name, Types::Reference ref) {
  Kelm::Require(name > 0, "Bind_Into with a name that is not positive");
  Checked(ref);
  // S's bindings with the new one applied, then the new one with S (as it
  // was) applied.
  const Types::Reference last = ref->Apply(s);
  Body& body = Own(s.Value);
  if (Can_Alias(body, name, ref, last)) {
    Append(body, {name, last});
    Make_Alias(body, name, last);
    return;
  }
  Rebuild_Mentions(body, {name}, Single(name, ref));
  Append(body, {name, last});
}

void Compose_Into(const Instance& u, Instance& s) {
  if (Is_Empty(u)) return;
  // S's bindings with U applied, then U's with S (as it was) applied.
  Subst_Lists after;
  after.reserve(u.Size());
  {
    Types::Substituter with_s(s);
    for (const Binding& b : u) after.push_back({b.Name, with_s.Apply(Checked(b.Ref))});
  }
  std::unordered_set<Names::Name> seen;
  for (const Binding& b : u) seen.insert(b.Name);
  Body& body = Own(s.Value);
  // U's bindings of a variable to a variable become aliases when U mentions
  // none of its own names (its one-step application is then the same as its
  // resolution); the rest are rebuilt.
  bool plain = true;
  for (const Binding& b : u)
    for (const Core::Tyvars::Instance& v : b.Ref->Tyvars().Elements())
      if (seen.contains(v.Id())) plain = false;
  std::vector<Names::Name> rebuilt;
  std::vector<bool> aliased(after.size(), false);
  {
    std::unordered_set<Names::Name> firsts;
    std::size_t i = 0;
    for (const Binding& b : u) {
      if (firsts.insert(b.Name).second) {
        if (plain && Can_Alias(body, b.Name, b.Ref, after[i].Ref))
          aliased[i] = true;
        else
          rebuilt.push_back(b.Name);
      }
      ++i;
    }
  }
  Rebuild_Mentions(body, rebuilt, u);
  for (std::size_t i = 0; i < after.size(); ++i) {
    Append(body, after[i]);
    if (aliased[i]) Make_Alias(body, after[i].Name, after[i].Ref);
  }
}

void Compose_Onto(Instance& s, const Instance& v) {
  if (Is_Empty(v)) return;
  // V's bindings with S (as it was) applied, the first of each name only:
  // that one is what a lookup in Compose (S, V) finds.
  Subst_Lists after;
  std::vector<Names::Name> names;
  {
    std::unordered_set<Names::Name> seen;
    Types::Substituter with_s(s);
    for (const Binding& b : v)
      if (seen.insert(b.Name).second) {
        names.push_back(b.Name);
        after.push_back({b.Name, with_s.Apply(Checked(b.Ref))});
      }
  }
  Body& body = Own(s.Value);
  // A binding replaced must not be an alias.
  for (const Binding& b : after)
    if (body.Aliases.contains(b.Name)) body.Resolve_All();
  Rebuild_Mentions(body, names, v);
  for (const Binding& b : after) {
    const std::size_t k = Own_Position(body, b.Name);
    if (k == no_position) {
      Append(body, b);
    } else {
      // V's binding of a name S binds too comes first in Compose (S, V).
      body.List[k].Ref = b.Ref;
      body.Track(k);
    }
  }
}

}  // namespace Brontel::Core::Substitutions
