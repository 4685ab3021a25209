// Qualified types (Eq a => a -> a -> Bool) and the interface of Core nodes that carry one.
#pragma once

#include <string>

#include "brontel/core/core.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_qualifiers.hpp"
#include "brontel/foundations/core_typeable.hpp"
#include "brontel/foundations/core_types.hpp"

namespace Brontel::Core::Qualified_Types {

// Never changed once made; held by the core allocator.
class Instance : public Core::Abstraction, public Core::Tyvars::Container_Abstraction {
 public:
  // Preconditions: neither reference is null.
  Instance(const Qualifiers::Instance* qualifier, Types::Reference qt);

  // The type's text alone, or the qualifier's, " => " and the type's.
  std::string Show() const override;
  bool Contains(const Core::Tyvars::Instance& v) const override;
  // The qualifier's variables first, then the type's, each once.
  Core::Tyvars::Tyvar_Array Tyvars() const override;
  // Itself when neither the qualifier nor the type changes.
  const Instance* Apply(const Substitutions::Instance& s) const override;
  // Always a new qualified type over a new qualifier.
  virtual const Instance* Instantiate(const Types::Type_Array& ts) const;

  const Qualifiers::Instance* Qualifier;
  Types::Reference QT;
};

// The qualified type of a new qualifier of the predicates and the type.
const Instance* Qualified_Type(const Core::Predicates::Predicate_Array& predicates, Types::Reference t);
const Instance* Qualified_Type(const Qualifiers::Instance* qualifier, Types::Reference t);
// The predicates of its qualifier, indexed from 1.
Core::Predicates::Predicate_Array Predicates(const Instance& q);

// Core nodes that carry a qualified type (expressions, alternatives).
class Has_Qualified_Type : public Core::Typeable::Abstraction {
 public:
  virtual bool Has_QT() const = 0;
  virtual const Instance* QT() const = 0;
  virtual void Set_QT(const Instance* qt) = 0;
};

}  // namespace Brontel::Core::Qualified_Types
