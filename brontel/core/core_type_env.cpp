// Type environments: lookups through the levels, extension by new levels, and flattening.
#include "brontel/core/core_type_env.hpp"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/core_substitutions.hpp"
#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Type_Env {

namespace {

const Instance* Allocate(Scheme_Maps map, const Instance* next) {
  return Allocator().Allocate(Instance(std::move(map), next));
}

void Require_Environment(const Instance* environment) {
  Kelm::Require(environment != nullptr, "type environment is none");
}

void Require_Positive(Names::Name id) {
  if (id <= 0) throw Kelm::Constraint_Error("name id " + std::to_string(id) + " not positive");
}

// Adds to Into every binding of the levels from Level on whose name Into does
// not bind yet, newest level first; Change rewrites the schemes taken.
template <class Change>
void Flatten_Into(Scheme_Maps& into, const Instance* level, const Change& change) {
  for (; level != nullptr; level = level->Next)
    for (const auto& [id, scheme] : level->Map.Name_Map)
      if (into.Name_Map.find(id) == into.Name_Map.end()) into.Name_Map.emplace(id, change(scheme));
}

const Schemes::Instance* Unchanged(const Schemes::Instance* scheme) { return scheme; }

// The runs that lookups jump over. A level whose depth D is a multiple of
// Run starts a run of the levels from it down to depth D - B + 1, where B is
// the lowest power of two dividing D (at least Run): the runs on the way down
// a chain then double, and a lookup passes a logarithmic number of them. A
// run of B levels is its first Run levels and the runs of B / 2, B / 4, ...,
// Run levels after those, so its index is made from theirs; each level is
// in the index of one run per power of two at most.
constexpr std::int64_t Run = 16;

std::int64_t Lowest_Bit(std::int64_t depth) { return depth & -depth; }

std::int64_t Work = 0;
std::int64_t Open_Work_Count = 0;

}  // namespace

// What lookups on a long chain use: the name index of a level's run.
struct Span_Index {
  using Map = std::unordered_map<Names::Name, const Schemes::Instance*>;

  static void Make(const Instance* level) {
    auto index = std::make_shared<Map>();
    const Instance* at = level;
    for (std::int64_t k = 0; k < Run && at != nullptr; ++k, at = at->Next)
      for (const auto& [id, scheme] : at->Map.Name_Map) index->emplace(id, scheme);  // the newer stays
    for (std::int64_t covered = Run; covered < Lowest_Bit(level->Depth) && at != nullptr; covered *= 2) {
      if (at->Span == nullptr) Make(at);
      for (const auto& [id, scheme] : *at->Span) index->emplace(id, scheme);
      at = at->Past;
    }
    Work += static_cast<std::int64_t>(index->size());
    level->Span = std::move(index);
    level->Past = at;
  }

  // The level's run index, made when it pays: at once for a run of Run
  // levels; for a longer one once as many lookups have passed as it has runs
  // of Run levels (a level pushed for a moment is not indexed over the whole
  // chain below it). Null where none is made yet.
  static const Map* Of(const Instance* level) {
    if (level->Depth % Run != 0) return nullptr;
    if (level->Span == nullptr) {
      const std::int64_t runs = Lowest_Bit(level->Depth) / Run;
      if (runs > 1 && ++level->Passes < runs) return nullptr;
      Make(level);
    }
    return level->Span.get();
  }

  // The first binding of the name through the levels; none when no level
  // binds it (the found scheme itself may be none: it hides).
  static const std::pair<const Names::Name, const Schemes::Instance*>* Find(const Instance* environment,
                                                                           Names::Name id) {
    const Instance* level = environment;
    while (level != nullptr) {
      ++Work;
      if (const Map* index = Of(level)) {
        const auto found = index->find(id);
        if (found != index->end()) return &*found;
        level = level->Past;
        continue;
      }
      const auto found = level->Map.Name_Map.find(id);
      if (found != level->Map.Name_Map.end()) return &*found;
      level = level->Next;
    }
    return nullptr;
  }
};

struct Free_Set {
  // The substitution's owner and the substitution's size when the set was
  // made: the variables are its images then.
  std::uint64_t Owner = 0;
  std::size_t Kept_Size = 0;
  std::vector<Core::Tyvars::Instance> Vars;
};

// The levels whose own schemes have free type variables, each reaching the
// next by Open_Below: what Apply_Open and Visible_Free_Type_Variables walk.
struct Open_Levels {
  static Names::Name Own(const Instance* level) {
    if (level->Own_Greatest < 0) {
      Names::Name greatest = 0;
      for (const auto& binding : level->Map.Name_Map)
        if (binding.second != nullptr)
          for (const Core::Tyvars::Instance& v : binding.second->Tyvars().Elements())
            greatest = std::max(greatest, v.Id());
      level->Own_Greatest = greatest;
    }
    return level->Own_Greatest;
  }

  // A level in front of the environment that holds every visible binding
  // of the environment's open levels.
  static Instance Covering(Scheme_Maps map, const Instance* environment) {
    Instance level(std::move(map), environment);
    level.Open_Below = nullptr;
    return level;
  }

  // The first open level from this one on; none when there is none.
  static const Instance* First(const Instance* level) { return Own(level) > 0 ? level : level->Open_Below; }

  // The greatest free variable's name id over the open levels from this
  // one on, 0 when there is none. A walk, not a recursion: a function of
  // many guards nests as many open levels.
  static Names::Name Greatest(const Instance* environment) {
    std::vector<const Instance*> unknown;
    const Instance* level = environment;
    while (level != nullptr && level->Greatest < 0) {
      unknown.push_back(level);
      level = level->Open_Below;
    }
    Names::Name rest = level == nullptr ? 0 : level->Greatest;
    for (auto l = unknown.rbegin(); l != unknown.rend(); ++l) {
      rest = std::max(rest, Own(*l));
      (*l)->Greatest = rest;
    }
    return environment->Greatest;
  }

  // The free variables of the open levels from this one on under KEPT, a
  // substitution of OWNER that only grows: the open levels down to the
  // first whose set OWNER made are walked, and that set and their own
  // variables are taken under KEPT now, which holds every binding KEPT had
  // when that set was made. The result is kept at this level only: the
  // levels in between are passed once, and the sets stay as small as the
  // variables that remain apart (a chain of bindings each of the type of
  // the next keeps one, not one for each).
  static std::shared_ptr<const Free_Set> Free_Of(const Instance* environment, std::uint64_t owner,
                                                 const Substitutions::Instance& kept) {
    const auto owned = [owner](const Instance* l) { return l->Free != nullptr && l->Free->Owner == owner; };
    if (owned(environment) && environment->Free->Kept_Size == kept.Size()) return environment->Free;
    std::vector<const Instance*> walked;
    const Instance* level = environment;
    if (!owned(environment))
      for (level = First(environment); level != nullptr && !owned(level); level = level->Open_Below)
        walked.push_back(level);
    auto made = std::make_shared<Free_Set>();
    made->Owner = owner;
    made->Kept_Size = kept.Size();
    std::unordered_set<Names::Name> seen;
    const auto add = [&](const Core::Tyvars::Instance& v) {
      ++Open_Work_Count;
      const Types::Reference bound = Substitutions::Lookup(kept, v.Id());
      if (bound == nullptr) {
        if (seen.insert(v.Id()).second) made->Vars.push_back(v);
        return;
      }
      for (const Core::Tyvars::Instance& w : bound->Tyvars().Elements())
        if (seen.insert(w.Id()).second) made->Vars.push_back(w);
    };
    if (level != nullptr)
      for (const Core::Tyvars::Instance& v : level->Free->Vars) add(v);
    for (auto l = walked.rbegin(); l != walked.rend(); ++l)
      for (const auto& binding : (*l)->Map.Name_Map) {
        ++Open_Work_Count;
        if (binding.second == nullptr) continue;
        for (const Core::Tyvars::Instance& v : binding.second->Tyvars().Elements()) add(v);
      }
    environment->Free = std::move(made);
    return environment->Free;
  }

  // Every visible binding of the open levels, newest level first, each
  // level in ascending name-id order. A binding is visible when the lookup
  // of its name finds its very scheme.
  template <class Procedure>
  static void Visible(const Instance* environment, const Procedure& procedure) {
    std::unordered_set<Names::Name> seen;
    for (const Instance* level = First(environment); level != nullptr; level = level->Open_Below)
      for (const auto& [id, scheme] : level->Map.Name_Map) {
        ++Open_Work_Count;
        if (scheme == nullptr || !seen.insert(id).second) continue;
        if (Find(environment, id) == scheme) procedure(id, scheme);
      }
  }
};

Instance::Instance(Scheme_Maps map, const Instance* next)
    : Map(std::move(map)),
      Next(next),
      Depth(next == nullptr ? 1 : next->Depth + 1),
      Open_Below(next == nullptr ? nullptr : Open_Levels::First(next)) {}

std::string Instance::Show() const { return Type_Env::Show(this); }

bool Instance::Contains(const Core::Tyvars::Instance& v) const { return Type_Env::Contains(this, v.Id()); }

Core::Tyvars::Tyvar_Array Instance::Tyvars() const {
  Core::Tyvars::Tyvar_Array_Builder builder;
  for (const auto& binding : Map.Name_Map)
    if (binding.second != nullptr) builder.Include_All(binding.second->Tyvars());
  return builder.To_Array();
}

const Instance* Instance::Apply(const Substitutions::Instance& s) const {
  bool changed = Next != nullptr;
  Scheme_Maps flat;
  Flatten_Into(flat, this, [&](const Schemes::Instance* scheme) -> const Schemes::Instance* {
    if (scheme == nullptr) return nullptr;
    const Schemes::Instance* applied = scheme->Apply(s);
    Kelm::Require(applied != nullptr, "scheme substitution gave none");
    changed = changed || applied != scheme;
    return applied;
  });
  if (!changed) return this;
  return Allocate(std::move(flat), nullptr);
}

namespace {

struct Empty_Level {
  const Instance* Level = nullptr;
};

}  // namespace

const Instance* Empty() {
  // One in each compilation state, kept, so that no prune of its allocator
  // frees the shared level.
  const Instance*& empty = Compilation::Current_Part<Empty_Level>().Level;
  if (empty == nullptr) {
    empty = Allocate(Scheme_Maps(), nullptr);
    Allocator().Keep(empty);
  }
  return empty;
}

bool Contains(const Instance* environment, Names::Name id) {
  Require_Environment(environment);
  Require_Positive(id);
  return Span_Index::Find(environment, id) != nullptr;
}

const Schemes::Instance* Find(const Instance* environment, Names::Name id) {
  Require_Environment(environment);
  Require_Positive(id);
  const auto* found = Span_Index::Find(environment, id);
  return found == nullptr ? nullptr : found->second;
}

std::int64_t Lookup_Work() { return Work; }

std::int64_t Open_Work() { return Open_Work_Count; }

const Schemes::Instance* Element(const Instance* environment, Names::Name id) {
  Require_Environment(environment);
  Require_Positive(id);
  // One search answers both preconditions.
  const auto* found = Span_Index::Find(environment, id);
  Kelm::Require(found != nullptr, "Element of a name the type environment does not bind");
  Kelm::Require(found->second != nullptr, "Element of a name bound to no scheme");
  return found->second;
}

const Instance* Insert(const Instance* environment, Names::Name id, const Schemes::Instance* scheme) {
  Require_Positive(id);
  return Allocate(Scheme_Maps::Singleton(id, scheme), environment);
}

const Instance* Insert_Named(const Instance* environment, std::string_view name, const Schemes::Instance* scheme) {
  return Insert(environment, Names::To_Name(name), scheme);
}

const Instance* Extend(const Instance* environment, const Builder& builder) {
  return Allocate(builder.Type_Env.Map, environment);
}

const Instance* Compose(const Instance* first, const Instance* second) {
  Require_Environment(first);
  Scheme_Maps flat = first->Map;
  Flatten_Into(flat, first->Next, Unchanged);
  return Allocate(std::move(flat), second);
}

const Instance* Map_Schemes(const Instance* first, const Instance* second, const Substitutions::Instance& s) {
  Require_Environment(first);
  Scheme_Maps flat = first->Map;
  Flatten_Into(flat, first->Next, [&](const Schemes::Instance* scheme) {
    // A name bound to no scheme (an ambiguous import) stays hidden.
    if (scheme == nullptr) return scheme;
    const Schemes::Instance* applied = scheme->Apply(s);
    Kelm::Require(applied != nullptr, "scheme substitution gave none");
    return applied;
  });
  return Allocate(std::move(flat), second);
}

const Instance* Apply(const Instance* environment, const Substitutions::Instance& s) {
  Require_Environment(environment);
  return environment->Apply(s);
}

bool Closed(const Instance* environment) {
  Require_Environment(environment);
  // The levels up to the first one whose answer is known, answered from the
  // back: a level is closed when it and the rest are. A walk, not a
  // recursion, since every insertion adds a level.
  std::vector<const Instance*> unknown;
  const Instance* level = environment;
  while (level != nullptr && level->Closed_Value < 0) {
    unknown.push_back(level);
    level = level->Next;
  }
  bool rest = level == nullptr || level->Closed_Value == 1;
  for (auto l = unknown.rbegin(); l != unknown.rend(); ++l) {
    rest = rest && (*l)->Tyvars().Is_Empty();
    (*l)->Closed_Value = rest ? 1 : 0;
  }
  return environment->Closed_Value == 1;
}

const Instance* Apply_Open(const Instance* environment, const Substitutions::Instance& s) {
  Require_Environment(environment);
  if (Substitutions::Is_Empty(s)) return environment;
  // A substitution that binds only names past every free variable changes
  // nothing: an application's left side binds the variables made for it,
  // newer than those of the environment around it.
  const Names::Name greatest = Open_Levels::Greatest(environment);
  if (greatest == 0 || Substitutions::Least_Name(s) > greatest) return environment;
  bool changed = false;
  Scheme_Maps flat;
  Open_Levels::Visible(environment, [&](Names::Name id, const Schemes::Instance* scheme) {
    const Schemes::Instance* applied = scheme->Apply(s);
    Kelm::Require(applied != nullptr, "scheme substitution gave none");
    changed = changed || applied != scheme;
    flat.Name_Map.emplace(id, applied);
  });
  if (!changed) return environment;
  // The new level holds every visible open binding: no open level behind it
  // is walked again.
  return Allocator().Allocate(Open_Levels::Covering(std::move(flat), environment));
}

Core::Tyvars::Tyvar_Array Visible_Free_Type_Variables(const Instance* environment) {
  Require_Environment(environment);
  std::unordered_set<Names::Name> seen;
  std::vector<Core::Tyvars::Instance> vars;
  Open_Levels::Visible(environment, [&](Names::Name, const Schemes::Instance* scheme) {
    for (const Core::Tyvars::Instance& v : scheme->Tyvars().Elements())
      if (seen.insert(v.Id()).second) vars.push_back(v);
  });
  return Core::Tyvars::Tyvar_Array(std::move(vars));
}

Core::Tyvars::Tyvar_Array Free_Type_Variables_Under(const Instance* environment, std::uint64_t owner,
                                                   const Substitutions::Instance& kept,
                                                   const Substitutions::Instance& s) {
  Require_Environment(environment);
  const std::shared_ptr<const Free_Set> free = Open_Levels::Free_Of(environment, owner, kept);
  if (&s == &kept || Substitutions::Is_Empty(s)) return Core::Tyvars::Tyvar_Array(free->Vars);
  std::unordered_set<Names::Name> seen;
  std::vector<Core::Tyvars::Instance> vars;
  for (const Core::Tyvars::Instance& v : free->Vars) {
    const Types::Reference bound = Substitutions::Lookup(s, v.Id());
    if (bound == nullptr) {
      if (seen.insert(v.Id()).second) vars.push_back(v);
      continue;
    }
    for (const Core::Tyvars::Instance& w : bound->Tyvars().Elements())
      if (seen.insert(w.Id()).second) vars.push_back(w);
  }
  return Core::Tyvars::Tyvar_Array(std::move(vars));
}

void Iterate(const Instance* environment,
             const std::function<void(Names::Name, const Schemes::Instance*)>& procedure) {
  Require_Environment(environment);
  if (environment->Next == nullptr) {
    for (const auto& [id, scheme] : environment->Map.Name_Map)
      if (scheme != nullptr) procedure(id, scheme);
    return;
  }
  // Names seen in newer levels, so that hidden bindings are skipped.
  std::set<Names::Name> seen;
  for (const Instance* level = environment; level != nullptr; level = level->Next)
    for (const auto& [id, scheme] : level->Map.Name_Map)
      if (seen.insert(id).second && scheme != nullptr) procedure(id, scheme);
}

Core::Tyvars::Tyvar_Array Free_Type_Variables(const Instance* environment) {
  Require_Environment(environment);
  return environment->Tyvars();
}

bool Contains_Variable(const Instance* environment, const Core::Tyvars::Instance& v) {
  return Contains(environment, v.Id());
}

std::string Show(const Instance* environment) {
  Require_Environment(environment);
  std::string text = "{";
  bool first = true;
  for (const Instance* level = environment; level != nullptr; level = level->Next)
    for (const auto& [id, scheme] : level->Map.Name_Map) {
      text += (first ? "" : ";") + Names::To_String(id) + "=" + (scheme != nullptr ? scheme->Show() : "");
      first = false;
    }
  return text + "}";
}

Names::Name_Array Names(const Instance* environment) {
  Require_Environment(environment);
  std::vector<Names::Name> names;
  for (const Instance* level = environment; level != nullptr; level = level->Next)
    for (const auto& binding : level->Map.Name_Map) names.push_back(binding.first);
  return Names::Name_Array(std::move(names));
}

void No_Op(const Instance*) {}

void Builder::Builder_Insert(std::string_view name, const Schemes::Instance* scheme) {
  const Names::Name id = Names::To_Name(name);
  if (!Type_Env.Map.Contains(id)) Type_Env.Map.Insert(id, scheme);
}

const Instance* Builder::Result() const { return Allocate(Type_Env.Map, nullptr); }

}  // namespace Brontel::Core::Type_Env
