// Type environments: persistent levels of name-to-scheme bindings, chained newest first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "brontel/core/core_schemes.hpp"
#include "brontel/core/names_maps.hpp"
#include "brontel/core/node_allocators.hpp"
#include "brontel/foundations/core_tyvars.hpp"
#include "brontel/foundations/names.hpp"

namespace Brontel::Core::Type_Env {

using Scheme_Maps = Names::Maps::Map<const Schemes::Instance*>;

// The free type variables of the open levels from one level on, each once.
struct Free_Set;

// One level and the older environment behind it. Never changed once made:
// every operation that adds or rewrites bindings makes a new level and shares
// the older ones. Levels live in the type-environments allocator.
class Instance : public Core::Tyvars::Container_Abstraction {
 public:
  Instance() = default;
  Instance(Scheme_Maps map, const Instance* next);

  // «{x=Int;x=Char}»: every binding of every level, newest level first, each
  // level in ascending name-id order, hidden bindings included.
  std::string Show() const override;
  // Whether a value name with the variable's name id is bound.
  bool Contains(const Core::Tyvars::Instance& v) const override;
  // The free variables of the first level's schemes only (apply first to see
  // everything visible).
  Core::Tyvars::Tyvar_Array Tyvars() const override;
  // One level, Next none, holding every visible binding with the
  // substitution applied; the environment itself when it is one level and no
  // scheme changes.
  const Instance* Apply(const Substitutions::Instance& s) const override;

  Scheme_Maps Map;
  const Instance* Next = nullptr;

 private:
  friend bool Closed(const Instance* environment);
  friend struct Span_Index;
  friend struct Open_Levels;
  // The levels from this one to the last, this one included. A lookup on a
  // long chain jumps over runs of levels by the name index of a run (made on
  // first need, see the source), so that it costs the logarithm of the
  // chain's length, not its length.
  std::int64_t Depth = 1;
  mutable std::shared_ptr<const std::unordered_map<Names::Name, const Schemes::Instance*>> Span;
  // The first level past the run; the lookups that passed before its index.
  mutable const Instance* Past = nullptr;
  mutable std::int64_t Passes = 0;
  // Whether no scheme of this level or any level after it has a free type
  // variable: unknown (-1), no (0), yes (1). Levels never change, so the
  // answer, once found, holds for good.
  mutable signed char Closed_Value = -1;
  // What Apply_Open walks instead of every level: the greatest name id of a
  // free type variable in this level's own schemes, 0 when none has one (-1
  // while unknown); the same over this level and the open levels it reaches
  // (-1 while unknown); and the first level after this one whose own
  // schemes have a free type variable, none when there is none or when this
  // level holds every visible binding of the open levels behind it (as
  // Apply_Open's result does).
  mutable Names::Name Own_Greatest = -1;
  mutable Names::Name Greatest = -1;
  const Instance* Open_Below = nullptr;
  // The free type variables of this level's schemes and of the open levels
  // it reaches under an inference context's substitution, kept once
  // Free_Type_Variables_Under has asked at this level (none before).
  mutable std::shared_ptr<const Free_Set> Free;
};

// The one shared environment with no binding (one empty level).
const Instance* Empty();

// Lookups walk the levels newest first; the first level binding the name
// answers. Name ids must be positive; the environment must not be none.
bool Contains(const Instance* environment, Names::Name id);
// None when no level binds the name.
const Schemes::Instance* Find(const Instance* environment, Names::Name id);
// Precondition: Contains. A bound scheme that is none fails too.
const Schemes::Instance* Element(const Instance* environment, Names::Name id);
// The work of Contains, Find and Element so far in the process: levels and
// run indexes looked in, and bindings copied into run indexes. What tests
// of their cost count.
std::int64_t Lookup_Work();

class Builder;

// A new level with the one binding in front of the environment (which may be
// none); never copies.
const Instance* Insert(const Instance* environment, Names::Name id, const Schemes::Instance* scheme);
const Instance* Insert_Named(const Instance* environment, std::string_view name, const Schemes::Instance* scheme);
// A new level holding a copy of the builder's bindings in front of the
// environment (which may be none).
const Instance* Extend(const Instance* environment, const Builder& builder);
// One new level with every binding visible in First, Next the second (which
// may be none).
const Instance* Compose(const Instance* first, const Instance* second);
// Compose, with the substitution applied to the schemes found in the levels
// of First after its first one.
const Instance* Map_Schemes(const Instance* first, const Instance* second, const Substitutions::Instance& s);
const Instance* Apply(const Instance* environment, const Substitutions::Instance& s);
// Whether no scheme visible through the environment has a free type variable
// (a substitution changes none of them).
bool Closed(const Instance* environment);
// What inference needs of Apply, at the cost of the levels whose own schemes
// have free type variables: one new level in front of the environment
// holding each visible binding of those levels with the substitution
// applied. Find, Contains, Element and Visible_Free_Type_Variables answer as
// on Apply's result; the environment itself when nothing changes, at once
// when the substitution binds no name up to the greatest of the
// environment's free variables.
const Instance* Apply_Open(const Instance* environment, const Substitutions::Instance& s);
// Every free type variable of the visible bindings, each once: what
// generalisation asks of an environment, at the cost of the levels whose
// own schemes have free variables. Membership, not order, is what callers
// rely on.
Core::Tyvars::Tyvar_Array Visible_Free_Type_Variables(const Instance* environment);
// The free type variables of the environment's schemes, each once, with S
// applied: what a generalisation asks of the environment, at the cost of
// the open levels added since it last asked on the same chain and of the
// variables that remain apart, not of every binding. KEPT is a substitution
// that only grows, owned by OWNER (an inference context's), and S binds
// what KEPT binds as KEPT does, or is KEPT: each level asked keeps its
// variables taken under KEPT, which still hold for a later KEPT of the same
// owner. Membership is that of Visible_Free_Type_Variables (Apply_Open
// (environment, S)) for every variable of a type inferred under the
// environment: a hidden binding counts too, but its variables reach such a
// type only through visible ones.
Core::Tyvars::Tyvar_Array Free_Type_Variables_Under(const Instance* environment, std::uint64_t owner,
                                                   const Substitutions::Instance& kept,
                                                   const Substitutions::Instance& s);
// The bindings of open levels that Apply_Open, Visible_Free_Type_Variables
// and Free_Type_Variables_Under have looked at so far in the process: what
// tests of their cost count.
std::int64_t Open_Work();

// Every visible binding once: levels newest first, each in ascending name-id
// order; a binding whose scheme is none is not passed but still hides.
void Iterate(const Instance* environment, const std::function<void(Names::Name, const Schemes::Instance*)>& procedure);
Core::Tyvars::Tyvar_Array Free_Type_Variables(const Instance* environment);
bool Contains_Variable(const Instance* environment, const Core::Tyvars::Instance& v);
std::string Show(const Instance* environment);
// The names of every level, newest level first, repeated when several bind one.
Names::Name_Array Names(const Instance* environment);
void No_Op(const Instance* environment);

// Collects one level; the first binding of a name wins.
class Builder {
 public:
  Builder() = default;
  virtual ~Builder() = default;

  // Interns the text; does nothing when the name is already bound here.
  virtual void Builder_Insert(std::string_view name, const Schemes::Instance* scheme);
  // A new environment of the bindings as its only level, Next none.
  virtual const Instance* Result() const;

  Instance Type_Env;
};

}  // namespace Brontel::Core::Type_Env
