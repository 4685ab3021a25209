// The inference context: the state of one run of type inference, here its accumulated substitution.
#pragma once

#include "brontel/foundations/core_substitutions.hpp"
#include "brontel/foundations/core_types_unification.hpp"

namespace Brontel::Core::Inference {

class Inference_Context : public Types::Unification::Has_Substitution {
 public:
  Inference_Context() = default;

  // A copy of the current substitution.
  Substitutions::Instance Current_Substitution() const override;
  // Folds U into the current substitution, binding by binding front to back;
  // a unification failure passes to the caller, leaving the bindings merged
  // before it.
  void Extend_Substitution(const Substitutions::Instance& u) override;

 private:
  Substitutions::Instance Subst;
};

}  // namespace Brontel::Core::Inference
