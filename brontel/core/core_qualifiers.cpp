// Qualifiers.
#include "brontel/core/core_qualifiers.hpp"

#include "brontel/foundations/compilation_state.hpp"

namespace Brontel::Core::Qualifiers {

// Holds a list of class predicates and answers each question by asking the predicates' types in
// turn, carrying the class names along untouched. Apply gives back the same node when it can, so
// callers may compare pointers to see a change, while Instantiate and Qualifier allocate each
// time. Empty hands out one kept node for each compilation state.
Instance::Instance(std::vector<Core::Predicates::Instance> predicates) : Predicates(std::move(predicates)) {}

std::string Instance::Show() const { return Core::Predicates::Show(Core::Predicates::Predicate_Array(Predicates)); }

bool Instance::Contains(const Core::Tyvars::Instance& v) const {
  for (const Core::Predicates::Instance& p : Predicates)
    if (p.For_Type->Contains(v)) return true;
  return false;
}

Core::Tyvars::Tyvar_Array Instance::Tyvars() const {
  Core::Tyvars::Tyvar_Array vars;
  // The variables gathered so far stand on the left of the union, so first occurrence sets the
  // order: (Eq a,Show b,Ord a) gives a, b.
  for (const Core::Predicates::Instance& p : Predicates) vars = Core::Tyvars::Union(vars, p.For_Type->Tyvars());
  return vars;
}

const Instance* Instance::Apply(const Substitutions::Instance& s) const {
  if (Predicates.empty()) return this;
  std::vector<Core::Predicates::Instance> applied;
  bool changed = false;
  for (const Core::Predicates::Instance& p : Predicates) {
    applied.emplace_back(p.Class_Name, p.For_Type->Apply(s));
    // One changed type is enough to make a new list; the entries that did not change are copied
    // into it beside the others.
    changed = changed || applied.back().For_Type != p.For_Type;
  }
  if (!changed) return this;
  return Core::Allocate(Instance(std::move(applied)));
}

const Instance* Instance::Instantiate(const Types::Type_Array& ts) const {
  std::vector<Core::Predicates::Instance> instantiated;
  for (const Core::Predicates::Instance& p : Predicates)
    instantiated.emplace_back(p.Class_Name, Types::Instantiate(p.For_Type, ts));
  return Core::Allocate(Instance(std::move(instantiated)));
}

const Instance* Qualifier(const Core::Predicates::Predicate_Array& predicates) {
  return Core::Allocate(Instance(predicates.Elements()));
}

namespace {

struct Empty_Qualifier {
  const Instance* Empty = nullptr;
};

}  // namespace

const Instance* Empty() {
  // One in each compilation state, kept, so that no sweep of its core
  // allocator frees it.
  const Instance*& empty = Compilation::Current_Part<Empty_Qualifier>().Empty;
  // Made on the first call. The name empty is a reference into the state's part, so the assignment
  // below is what later calls find.
  if (empty == nullptr) {
    empty = Core::Allocate(Instance({}));
    Core::Allocator().Keep(empty);
  }
  return empty;
}

Core::Predicates::Predicate_Array Predicates(const Instance& q) { return Core::Predicates::Predicate_Array(q.Predicates); }

}  // namespace Brontel::Core::Qualifiers
