// Core bindings: a named definition with its alternatives, its declared scheme if any, and its dictionary entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brontel/core/core_alts.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/core/node_allocators.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/showable.hpp"

namespace Brontel::Core::Inference {
class Inference_Context;
}

namespace Brontel::Core::Bindings {

// Immutable once made; made only by New_Explicit and New_Implicit. The class
// predicates it abstracts over are known only after inference and live in
// the compilation state's dictionary table under Dict_Id.
class Instance : public Showable::Abstraction {
 public:
  // The name, "=", then each alternative's text, separated by ";". A binding
  // without alternatives fails (Constraint_Error).
  std::string Show() const override;
  virtual Names::Name Name() const { return Name_Value; }
  // A copy of the alternatives, indexed from 1.
  virtual Alts::Alt_Array Alts() const { return Alts::Alt_Array(Alts_Value); }
  // Precondition: Has_Scheme.
  virtual const Schemes::Instance* Scheme() const;
  virtual bool Monomorphic() const { return Monomorphic_Value; }

  const std::int32_t Alt_Count;
  const Names::Name Name_Value;
  const std::vector<Alts::Instance*> Alts_Value;
  const Schemes::Instance* const Scheme_Value;
  const bool Monomorphic_Value;
  const std::int32_t Dict_Id;
  // The name a failed match reports, 0 for the binding's own: a local
  // function the compiler made of a user's equations, or an instance's
  // method under its fresh name, fails in the name the user wrote.
  const Names::Name Reported_Name_Value;

 private:
  Instance(Names::Name name, std::vector<Alts::Instance*> alts, const Schemes::Instance* scheme, bool monomorphic,
           Names::Name reported);
  friend const Instance* New_Explicit(Names::Name, const Alts::Alt_Array&, const Schemes::Instance*, Names::Name);
  friend const Instance* New_Implicit(Names::Name, const Alts::Alt_Array&, bool, Names::Name);
};

using Reference = const Instance*;
// Arrays of bindings, indexed from 1 (callers may start elsewhere).
using Binding_Array = Bounded_Array<const Instance*>;

// A binding with that declared scheme, never monomorphic. Preconditions: the
// name is positive, the scheme and every alternative are not null. REPORTED
// is the name its failed match reports when not its own (0).
const Instance* New_Explicit(Names::Name name, const Alts::Alt_Array& alts, const Schemes::Instance* scheme,
                             Names::Name reported = 0);
// A binding without a scheme. Preconditions as above.
const Instance* New_Implicit(Names::Name name, const Alts::Alt_Array& alts, bool monomorphic,
                             Names::Name reported = 0);

bool Has_Scheme(const Instance& binding);
// Whether some alternative refers to the name.
bool Refers_To(const Instance& binding, Names::Name name);
// Whether the binding refers to its own name.
bool Is_Recursive(const Instance& binding);
// The predicates stored for the binding, in order, indexed from 1.
Predicates::Predicate_Array Predicates(const Instance& binding);
// Replaces the stored predicates of the binding by these, in order.
void Set_Predicates(const Instance& binding, const Predicates::Predicate_Array& predicates);
// Rewrites the qualified types of each alternative, in order, through the
// context's current substitution (the context's Update_Types).
void Update_Types(const Instance& binding, const Inference::Inference_Context& context);

}  // namespace Brontel::Core::Bindings
