// Unification and one-way matching of types.
#include "brontel/foundations/core_types_unification.hpp"

#include <utility>
#include <vector>

#include "brontel/foundations/names.hpp"
#include "brontel/foundations/node_tables.hpp"

namespace Brontel::Core::Types::Unification {

namespace {

Substitutions::Instance Var_Bind(const Core::Tyvars::Instance& v, Reference t) {
  const Names::Name n = v.Id();
  if (t->Is_Variable() && t->Variable().Id() == n) return Substitutions::Empty();
  if (t->Contains(v)) throw Unification_Error("occurs check: " + Names::To_String(n) + " <-> " + t->Show());
  return Substitutions::Bind(n, t, Substitutions::Empty());
}

}  // namespace

// The walk keeps its own stacks, in the order a recursive one would take:
// the left sides first, then the right sides under the left sides'
// substitution, then the composition of the two.
Substitutions::Instance Unify(Reference t1, Reference t2) {
  struct Frame {
    Reference A, B;
    int State;  // 0: not begun; 1: left sides unified; 2: right sides too
  };
  // The unifiers made, innermost last; a frame in state 2 has its left
  // sides' unifier below its right sides'.
  std::vector<Frame> work{{t1, t2, 0}};
  std::vector<Substitutions::Instance> done;
  // Pairs of applications already unified with nothing bound. A pair's
  // unifier depends on the pair alone, so a shared pair met again is not
  // walked again.
  Node_Tables::Table<Node_Tables::Two_Nodes, bool> unified_empty;
  while (!work.empty()) {
    Frame& f = work.back();
    if (f.State == 1) {
      f.State = 2;
      const Reference a = f.A->Right()->Apply(done.back());
      const Reference b = f.B->Right()->Apply(done.back());
      // Applying the left sides' unifier rebuilds shared parts apart: when
      // it changed a side, equal sides unify with nothing bound and are not
      // walked node by node. (Unchanged sides are not compared first: that
      // would walk a long right spine once per level.)
      if ((a != f.A->Right() || b != f.B->Right()) && Equal(a, b))
        done.push_back(Substitutions::Empty());
      else
        work.push_back({a, b, 0});
      continue;
    }
    if (f.State == 2) {
      Substitutions::Instance right = std::move(done.back());
      done.pop_back();
      done.back() = Substitutions::Compose(done.back(), right);
      if (Substitutions::Is_Empty(done.back())) unified_empty.Insert_New({f.A, f.B});
      work.pop_back();
      continue;
    }
    const Reference a = f.A, b = f.B;
    Kelm::Require(a != nullptr && b != nullptr, "Unify of a null type");
    if (a == b || unified_empty.Find({a, b}) != nullptr) {  // one node unifies with itself, with nothing bound
      done.push_back(Substitutions::Empty());
      work.pop_back();
      continue;
    }
    if (a->Is_Variable() || b->Is_Variable()) {
      done.push_back(a->Is_Variable() ? Var_Bind(a->Variable(), b) : Var_Bind(b->Variable(), a));
      work.pop_back();
      continue;
    }
    if (a->Tag() != b->Tag()) throw Unification_Error("types do not unify: " + a->Show() + " <-> " + b->Show());
    switch (a->Tag()) {
      case Type_Tag::TCON:
        if (a->Constructor().Id() != b->Constructor().Id())
          throw Unification_Error("types do not unify: " + a->Show() + " <-> " + b->Show());
        done.push_back(Substitutions::Empty());
        work.pop_back();
        break;
      case Type_Tag::TGEN:
        done.push_back(Substitutions::Empty());
        work.pop_back();
        break;
      case Type_Tag::TVAR:
      case Type_Tag::TAPP:
        f.State = 1;
        work.push_back({a->Left(), b->Left(), 0});
        break;
    }
  }
  return std::move(done.back());
}

void Unify_Under(Has_Substitution& context, Reference t1, Reference t2) {
  Reference a = nullptr, b = nullptr;
  {
    // One copy for both, let go before the context changes: a context whose
    // substitution is still shared must copy it to change it.
    const Substitutions::Instance s = context.Current_Substitution();
    a = t1->Apply(s);
    b = t2->Apply(s);
  }
  context.Extend_Substitution(Unify(a, b));
}

}  // namespace Brontel::Core::Types::Unification

namespace Brontel::Core::Types {

// Any part that fails fails the whole match; otherwise the parts merge
// bottom-up, left with right, as a recursive walk would, from a stack.
Match_Result Match(Reference pattern, Reference target) {
  struct Frame {
    Reference Pattern, Target;
    int State;  // sides matched
  };
  const Match_Result failure{Substitutions::Empty(), false};
  std::vector<Frame> work{{pattern, target, 0}};
  std::vector<Substitutions::Instance> done;
  while (!work.empty()) {
    Frame& f = work.back();
    if (f.State == 1) {
      f.State = 2;
      const Reference p = f.Pattern->Right(), t = f.Target->Right();
      work.push_back({p, t, 0});
      continue;
    }
    if (f.State == 2) {
      Substitutions::Instance right = std::move(done.back());
      done.pop_back();
      Substitutions::Merge_Result merged = Substitutions::Merge(done.back(), right);
      if (!merged.Success) return failure;
      done.back() = std::move(merged.Subst);
      work.pop_back();
      continue;
    }
    const Reference p = f.Pattern, t = f.Target;
    Kelm::Require(p != nullptr && t != nullptr, "Match of a null type");
    if (p->Is_Variable()) {
      done.push_back(Substitutions::Single(p->Variable().Id(), t));
      work.pop_back();
      continue;
    }
    if (p->Tag() != t->Tag()) return failure;
    switch (p->Tag()) {
      case Type_Tag::TCON:
        if (p->Constructor().Id() != t->Constructor().Id()) return failure;
        done.push_back(Substitutions::Empty());
        work.pop_back();
        break;
      case Type_Tag::TGEN:
        return failure;
      case Type_Tag::TVAR:
      case Type_Tag::TAPP:
        f.State = 1;
        work.push_back({p->Left(), t->Left(), 0});
        break;
    }
  }
  return {std::move(done.back()), true};
}

}  // namespace Brontel::Core::Types
