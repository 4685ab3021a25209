// Qualified types.
#include "brontel/core/core_qualified_types.hpp"

#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Qualified_Types {

// Pairs a qualifier with a type and puts every question to both halves: Show, Contains and Tyvars
// join the two answers, while Apply and Instantiate make a node from the two results. The
// constructor refuses a null half, so the methods follow both pointers without checking. New nodes
// come from Core::Allocate.
Instance::Instance(const Qualifiers::Instance* qualifier, Types::Reference qt) : Qualifier(qualifier), QT(qt) {
  Kelm::Require(qualifier != nullptr, "qualified type without a qualifier");
  Kelm::Require(qt != nullptr, "qualified type without a type");
}

std::string Instance::Show() const {
  const std::string context = Qualifier->Show();
  if (context.empty()) return QT->Show();
  return context + " => " + QT->Show();
}

bool Instance::Contains(const Core::Tyvars::Instance& v) const { return Qualifier->Contains(v) || QT->Contains(v); }

Core::Tyvars::Tyvar_Array Instance::Tyvars() const { return Core::Tyvars::Union(Qualifier->Tyvars(), QT->Tyvars()); }

const Instance* Instance::Apply(const Substitutions::Instance& s) const {
  const Qualifiers::Instance* q = Qualifier->Apply(s);
  const Types::Reference t = QT->Apply(s);
  // Node identity decides, not structure. The qualifier's Apply returns itself when nothing
  // changed, and Schemes::Instance::Apply in turn relies on getting this same node back.
  if (q == Qualifier && t == QT) return this;
  return Core::Allocate(Instance(q, t));
}

const Instance* Instance::Instantiate(const Types::Type_Array& ts) const {
  return Core::Allocate(Instance(Qualifier->Instantiate(ts), Types::Instantiate(QT, ts)));
}

const Instance* Qualified_Type(const Core::Predicates::Predicate_Array& predicates, Types::Reference t) {
  return Qualified_Type(Qualifiers::Qualifier(predicates), t);
}

const Instance* Qualified_Type(const Qualifiers::Instance* qualifier, Types::Reference t) {
  return Core::Allocate(Instance(qualifier, t));
}

Core::Predicates::Predicate_Array Predicates(const Instance& q) { return Qualifiers::Predicates(*q.Qualifier); }

}  // namespace Brontel::Core::Qualified_Types
