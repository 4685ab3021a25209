// Unification and one-way matching of types.
#include "brontel/foundations/core_types_unification.hpp"

#include "brontel/foundations/names.hpp"

namespace Brontel::Core::Types::Unification {

namespace {

Substitutions::Instance Var_Bind(Names::Name n, Reference t) {
  if (t->Is_Variable() && t->Variable().Id() == n) return Substitutions::Empty();
  const Core::Tyvars::Tyvar_Array vars = t->Tyvars();
  for (const Core::Tyvars::Instance& v : vars.Elements())
    if (v.Id() == n) throw Unification_Error("occurs check: " + Names::To_String(n) + " <-> " + t->Show());
  return Substitutions::Bind(n, t, Substitutions::Empty());
}

}  // namespace

Substitutions::Instance Unify(Reference t1, Reference t2) {
  Kelm::Require(t1 != nullptr && t2 != nullptr, "Unify of a null type");
  if (t1->Is_Variable()) return Var_Bind(t1->Variable().Id(), t2);
  if (t2->Is_Variable()) return Var_Bind(t2->Variable().Id(), t1);
  if (t1->Tag() != t2->Tag()) throw Unification_Error(t1->Show() + " vs " + t2->Show());
  switch (t1->Tag()) {
    case Type_Tag::TCON:
      if (t1->Constructor().Id() != t2->Constructor().Id())
        throw Unification_Error("types do not unify: " + t1->Show() + " <-> " + t2->Show());
      return Substitutions::Empty();
    case Type_Tag::TGEN:
      return Substitutions::Empty();
    case Type_Tag::TVAR:
    case Type_Tag::TAPP:
      break;
  }
  const Substitutions::Instance s1 = Unify(t1->Left(), t2->Left());
  const Substitutions::Instance s2 = Unify(t1->Right()->Apply(s1), t2->Right()->Apply(s1));
  return Substitutions::Compose(s1, s2);
}

void Unify_Under(Has_Substitution& context, Reference t1, Reference t2) {
  const Reference a = t1->Apply(context.Current_Substitution());
  const Reference b = t2->Apply(context.Current_Substitution());
  context.Extend_Substitution(Unify(a, b));
}

}  // namespace Brontel::Core::Types::Unification

namespace Brontel::Core::Types {

Match_Result Match(Reference pattern, Reference target) {
  Kelm::Require(pattern != nullptr && target != nullptr, "Match of a null type");
  if (pattern->Is_Variable()) return {Substitutions::Single(pattern->Variable().Id(), target), true};
  if (pattern->Tag() != target->Tag()) return {Substitutions::Empty(), false};
  switch (pattern->Tag()) {
    case Type_Tag::TCON:
      return {Substitutions::Empty(), pattern->Constructor().Id() == target->Constructor().Id()};
    case Type_Tag::TGEN:
      return {Substitutions::Empty(), false};
    case Type_Tag::TVAR:
    case Type_Tag::TAPP:
      break;
  }
  Match_Result left = Match(pattern->Left(), target->Left());
  if (!left.Success) return {Substitutions::Empty(), false};
  Match_Result right = Match(pattern->Right(), target->Right());
  if (!right.Success) return {Substitutions::Empty(), false};
  Substitutions::Merge_Result merged = Substitutions::Merge(left.Subst, right.Subst);
  return {std::move(merged.Subst), merged.Success};
}

}  // namespace Brontel::Core::Types
