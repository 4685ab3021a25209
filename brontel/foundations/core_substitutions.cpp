// Substitutions: composition, merging, lookup and their text.
#include "brontel/foundations/core_substitutions.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Substitutions {

// The bindings of a substitution. Each has a key that never changes while
// the body lives: the bindings put in front of all others (Compose_Into) are
// in Front, the nearest to the front last, with keys -1, -2, ...; the rest
// are in Back, their keys their positions. The list is the bindings in
// increasing order of key, so a name's first binding is its least key.
struct Body {
  std::vector<Binding> Front;
  std::vector<Binding> Back;
  // Each name's first binding, made when first needed (Indexed).
  mutable std::unordered_map<Names::Name, std::int64_t> First;
  mutable bool Indexed = false;
  // A body changed in place keeps, for every variable, the keys of the
  // bindings whose types may mention it: every binding that does is listed
  // (some more than once); one listed may no longer mention it.
  bool Tracked = false;
  std::unordered_map<Names::Name, std::vector<std::int64_t>> Mentions;

  std::int64_t Begin_Key() const { return -static_cast<std::int64_t>(Front.size()); }
  std::int64_t End_Key() const { return static_cast<std::int64_t>(Back.size()); }
  std::size_t Size() const { return Front.size() + Back.size(); }
  const Binding& At(std::int64_t key) const {
    return key < 0 ? Front[static_cast<std::size_t>(-key - 1)] : Back[static_cast<std::size_t>(key)];
  }
  Binding& At(std::int64_t key) {
    return key < 0 ? Front[static_cast<std::size_t>(-key - 1)] : Back[static_cast<std::size_t>(key)];
  }
  void Index() const {
    if (Indexed) return;
    First.reserve(Size());
    for (std::int64_t k = Begin_Key(); k < End_Key(); ++k) First.emplace(At(k).Name, k);  // the first stays
    Indexed = true;
  }
  void Track(std::int64_t key) {
    for (const Core::Tyvars::Instance& v : At(key).Ref->Tyvars().Elements()) Mentions[v.Id()].push_back(key);
  }
};

namespace {

Types::Reference Checked(Types::Reference ref) {
  Kelm::Require(ref != nullptr, "substitution binding with a null type");
  return ref;
}

// Up to this many bindings a lookup searches the list.
constexpr std::size_t short_list = 8;

// S's body, made S's own and tracked, with its name index.
Body& Own(std::shared_ptr<Body>& value) {
  if (value == nullptr) {
    value = std::make_shared<Body>();
    value->Tracked = true;
    value->Indexed = true;
  } else if (value.use_count() > 1 || !value->Tracked) {
    auto copy = std::make_shared<Body>(*value);
    if (!copy->Tracked) {
      copy->Tracked = true;
      for (std::int64_t k = copy->Begin_Key(); k < copy->End_Key(); ++k) copy->Track(k);
    }
    value = std::move(copy);
  }
  value->Index();
  return *value;
}

// Every binding of the body whose type mentions one of the names gets the
// substitution applied (its first bindings are those of the names); the
// variables of the bound types it puts in are then tracked for it.
void Rebuild_Mentions(Body& body, const std::vector<Names::Name>& names, const Instance& with) {
  std::vector<std::int64_t> keys;
  for (const Names::Name x : names) {
    const auto found = body.Mentions.find(x);
    if (found == body.Mentions.end()) continue;
    keys.insert(keys.end(), found->second.begin(), found->second.end());
    body.Mentions.erase(found);
  }
  if (keys.empty()) return;
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<Names::Name> put_in;
  {
    std::unordered_set<Names::Name> seen;
    for (const Names::Name x : names)
      for (const Core::Tyvars::Instance& v : Lookup(with, x)->Tyvars().Elements())
        if (seen.insert(v.Id()).second) put_in.push_back(v.Id());
  }
  Types::Substituter substituter(with);
  for (const std::int64_t k : keys) {
    Binding& b = body.At(k);
    const Types::Reference t = substituter.Apply(b.Ref);
    if (t == b.Ref) continue;  // listed, but no longer mentions any of them
    b.Ref = t;
    for (const Names::Name w : put_in) body.Mentions[w].push_back(k);
  }
}

}  // namespace

Instance::Instance(Subst_Lists list) {
  if (list.empty()) return;
  Value = std::make_shared<Body>();
  Value->Back = std::move(list);
}

const Binding& Instance::Iterator::operator*() const { return Of->At(Key); }

Instance::Iterator Instance::begin() const {
  return Value == nullptr ? Iterator() : Iterator(Value.get(), Value->Begin_Key());
}

Instance::Iterator Instance::end() const { return Value == nullptr ? Iterator() : Iterator(Value.get(), Value->End_Key()); }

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
  return {Compose(s2, s1), true};
}

Types::Reference Lookup(const Instance& s, Names::Name name) {
  Kelm::Require(name > 0, "Lookup with a name that is not positive");
  const Body* body = s.Value.get();
  if (body == nullptr) return nullptr;
  if (!body->Indexed && body->Size() <= short_list) {
    for (std::int64_t k = body->Begin_Key(); k < body->End_Key(); ++k)
      if (body->At(k).Name == name) return body->At(k).Ref;
    return nullptr;
  }
  body->Index();
  const auto found = body->First.find(name);
  return found == body->First.end() ? nullptr : body->At(found->second).Ref;
}

void Iterate(const Instance& s, const std::function<void(Names::Name, Types::Reference)>& procedure) {
  for (const Binding& b : s) procedure(b.Name, Checked(b.Ref));
}

void Bind_Into(Instance& s, Names::Name name, Types::Reference ref) {
  Kelm::Require(name > 0, "Bind_Into with a name that is not positive");
  Checked(ref);
  // The new binding comes last, with S as it was applied (before S changes).
  const Types::Reference last = ref->Apply(s);
  Body& body = Own(s.Value);
  Rebuild_Mentions(body, {name}, Single(name, ref));
  body.Back.push_back({name, last});
  const std::int64_t key = body.End_Key() - 1;
  body.First.emplace(name, key);
  body.Track(key);
}

void Compose_Into(const Instance& u, Instance& s) {
  if (Is_Empty(u)) return;
  // U's bindings, with S as it was applied, go in front.
  Subst_Lists front;
  front.reserve(u.Size());
  {
    Types::Substituter with_s(s);
    for (const Binding& b : u) front.push_back({b.Name, with_s.Apply(Checked(b.Ref))});
  }
  std::vector<Names::Name> names;
  {
    std::unordered_set<Names::Name> seen;
    for (const Binding& b : u)
      if (seen.insert(b.Name).second) names.push_back(b.Name);
  }
  Body& body = Own(s.Value);
  Rebuild_Mentions(body, names, u);
  // Last first, so that each name's first binding in U ends up with its least key.
  for (auto b = front.rbegin(); b != front.rend(); ++b) {
    body.Front.push_back(*b);
    const std::int64_t key = body.Begin_Key();
    body.First[b->Name] = key;
    body.Track(key);
  }
}

}  // namespace Brontel::Core::Substitutions
