// Unification of types: the most general unifier, and unification under an inference context.
#pragma once

#include "brontel/foundations/core_substitutions.hpp"
#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Types::Unification {

// Why two types do not unify: «Int vs [a]», "types do not unify: Int <->
// Char", «occurs check: a <-> [a]».
KELM_DECLARE_EXCEPTION(Unification_Error, Kelm::Exception, "BRONTEL.CORE.TYPES.UNIFICATION.UNIFICATION_ERROR");

// What unification needs of an inference context: its current substitution.
// The inference context of the Core language implements it, which keeps these
// foundations below the Core language.
class Has_Substitution {
 public:
  virtual ~Has_Substitution() = default;
  // A copy of the current substitution; the context is unchanged.
  virtual Substitutions::Instance Current_Substitution() const = 0;
  // Folds the substitution into the current one; failures pass to the caller.
  virtual void Extend_Substitution(const Substitutions::Instance& u) = 0;
};

// The most general unifier of the two types; kinds are never compared.
Substitutions::Instance Unify(Reference t1, Reference t2);
// Unifies the two types with the context's substitution applied and folds the
// unifier into it; on failure the context's substitution is unchanged.
void Unify_Under(Has_Substitution& context, Reference t1, Reference t2);

}  // namespace Brontel::Core::Types::Unification
