// Type schemes: qualified types quantified over variables that stand in them as generic types.
#pragma once

#include <string>

#include "brontel/core/allocator.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_tyvars.hpp"

namespace Brontel::Core::Schemes {

// Kinds of the quantified variables: element i is the kind of generic index i.
using Kind_Array = Bounded_Array<Kinds::Kind>;

// Never changed once made; held by the schemes allocator. Two schemes are
// equal when their kinds are equal and they hold the very same QT.
class Instance : public Core::Tyvars::Container_Abstraction {
 public:
  // Preconditions: QT not null; every kind not negative.
  Instance(Kind_Array ks, const Qualified_Types::Instance* qt);

  // The text of QT; no quantifier is written.
  std::string Show() const override;
  // Whether a variable of the same name and kind is free in the scheme.
  bool Contains(const Core::Tyvars::Instance& v) const override;
  // The free variables of QT; quantified ones are generic and not among them.
  Core::Tyvars::Tyvar_Array Tyvars() const override;
  // Itself when QT comes back unchanged; else a new scheme of the same kinds.
  const Instance* Apply(const Substitutions::Instance& s) const override;
  // A new qualified type with generic index i replaced by a fresh variable of
  // kind Ks (i).
  virtual const Qualified_Types::Instance* Instantiate() const;
  // The type of QT, the predicates left aside.
  virtual Types::Reference Scheme_Type() const;

  friend bool operator==(const Instance& a, const Instance& b) { return a.Ks == b.Ks && a.QT == b.QT; }

  std::int64_t Count() const { return static_cast<std::int64_t>(Ks.Length()); }
  Kind_Array Ks;
  const Qualified_Types::Instance* QT;
};

// The scheme quantifying Q over those of the variables that occur free in
// it, numbered in the order of Q's Tyvars.
const Instance* Quantify(const Core::Tyvars::Tyvar_Array& vs, const Qualified_Types::Instance* q);
// Quantify of the variables over the qualified type of the predicates and T.
const Instance* Generalize(const Core::Tyvars::Tyvar_Array& vs, const Core::Predicates::Predicate_Array& predicates,
                           Types::Reference t);
// The monomorphic scheme of T, over the shared empty qualifier.
const Instance* To_Scheme(Types::Reference t);
// A scheme with exactly those kinds and that qualified type (images).
const Instance* New_Scheme(const Kind_Array& ks, const Qualified_Types::Instance* qt);

// The schemes allocator, titled "schemes allocator:".
Brontel::Allocator<Instance>& Allocator();
void Prune_Allocator();
void Report_Allocator(const Kelm::Line_Sink& put_line);

}  // namespace Brontel::Core::Schemes
