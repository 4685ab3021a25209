// Type schemes: quantification, instantiation with fresh variables, and the schemes allocator.
#include "brontel/core/core_schemes.hpp"

#include <algorithm>
#include <vector>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/core_substitutions.hpp"
#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Schemes {

// Turns qualified types into schemes and back. Quantify replaces chosen free variables by generic
// types numbered from 1 and records their kinds in the same order; Instantiate reverses this with
// fresh variables of those kinds. Ks and the generic indexes in QT must therefore agree.
// Generalize and To_Scheme go through Quantify, while New_Scheme takes its parts as given.
Instance::Instance(Kind_Array ks, const Qualified_Types::Instance* qt) : Ks(std::move(ks)), QT(qt) {
  Kelm::Require(qt != nullptr, "scheme without a qualified type");
  for (Kinds::Kind k : Ks.Elements()) Kelm::Require(k >= 0, "scheme with a negative kind");
}

std::string Instance::Show() const { return QT->Show(); }

bool Instance::Contains(const Core::Tyvars::Instance& v) const {
  const Core::Tyvars::Tyvar_Array vars = Tyvars();
  return std::find(vars.Elements().begin(), vars.Elements().end(), v) != vars.Elements().end();
}

Core::Tyvars::Tyvar_Array Instance::Tyvars() const { return QT->Tyvars(); }

const Instance* Instance::Apply(const Substitutions::Instance& s) const {
  const Qualified_Types::Instance* qt = QT->Apply(s);
  // An unchanged qualified type comes back as the very same node, so comparing pointers is enough
  // to avoid a second scheme.
  if (qt == QT) return this;
  return Allocator().Allocate(Instance(Ks, qt));
}

const Qualified_Types::Instance* Instance::Instantiate() const {
  std::vector<Types::Reference> fresh;
  // The order must follow Ks, because element i of this list replaces generic index i. An empty Ks
  // still yields a new qualified type.
  for (Kinds::Kind k : Ks.Elements()) fresh.push_back(Types::Variable_Type(Core::Tyvars::Fresh_Tyvar(k)));
  return QT->Instantiate(Types::Type_Array(std::move(fresh)));
}

Types::Reference Instance::Scheme_Type() const {
  Kelm::Require(QT != nullptr, "Scheme_Type of a scheme without a qualified type");
  return QT->QT;
}

const Instance* Quantify(const Core::Tyvars::Tyvar_Array& vs, const Qualified_Types::Instance* q) {
  Kelm::Require(q != nullptr, "Quantify of a null qualified type");
  // Variables of vs that q does not use drop out here, and q's order sets the numbering. For Eq b
  // => a -> b with vs holding a and b, Tyvars gives b, a: b becomes generic 1 and a generic 2.
  const Core::Tyvars::Tyvar_Array quantified = Core::Tyvars::Intersection(q->Tyvars(), vs);
  std::vector<Kinds::Kind> ks;
  Substitutions::Instance s = Substitutions::Empty();
  std::int32_t index = 0;
  for (const Core::Tyvars::Instance& v : quantified.Elements()) {
    ks.push_back(v.Kind());
    // The index is raised before use and in step with the push above, so the first variable gets 1
    // and its kind is the first in ks.
    s = Substitutions::Bind(v.Id(), Types::Generic_Type(++index), s);
  }
  return Allocator().Allocate(Instance(Kind_Array(std::move(ks)), q->Apply(s)));
}

const Instance* Generalize(const Core::Tyvars::Tyvar_Array& vs, const Core::Predicates::Predicate_Array& predicates,
                           Types::Reference t) {
  return Quantify(vs, Qualified_Types::Qualified_Type(predicates, t));
}

const Instance* To_Scheme(Types::Reference t) {
  // With no variables to quantify, Ks is empty and the variables of t stay free.
  return Quantify(Core::Tyvars::Tyvar_Array(), Qualified_Types::Qualified_Type(Qualifiers::Empty(), t));
}

const Instance* New_Scheme(const Kind_Array& ks, const Qualified_Types::Instance* qt) {
  // Nothing is renumbered: the generic indexes in qt must already match ks.
  return Allocator().Allocate(Instance(Kind_Array(ks.Elements()), qt));
}

namespace {

struct Scheme_Nodes {
  Brontel::Allocator<Instance> Allocator{"schemes allocator:"};
};

}  // namespace

Brontel::Allocator<Instance>& Allocator() { return Compilation::Current_Part<Scheme_Nodes>().Allocator; }

void Prune_Allocator() { Allocator().Prune(); }

void Report_Allocator(const Kelm::Line_Sink& put_line) { Allocator().Report(put_line); }

}  // namespace Brontel::Core::Schemes
