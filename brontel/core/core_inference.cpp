// The inference context's substitution and how unifiers are folded into it.
#include "brontel/core/core_inference.hpp"

#include <algorithm>
#include <vector>

#include "brontel/foundations/core_types.hpp"

namespace Brontel::Core::Inference {

Substitutions::Instance Inference_Context::Current_Substitution() const { return Subst; }

void Inference_Context::Extend_Substitution(const Substitutions::Instance& u) {
  std::vector<Names::Name> seen;
  Substitutions::Iterate(u, [&](Names::Name v, Types::Reference t) {
    // Only the binding that lookup finds, the first of its name, counts.
    if (std::find(seen.begin(), seen.end(), v) != seen.end()) return;
    seen.push_back(v);
    const Types::Reference e = Substitutions::Lookup(Subst, v);
    if (e == nullptr) {
      const Types::Reference t2 = t->Apply(Subst);
      if (t2->Is_Variable() && t2->Variable().Id() == v) return;
      Subst = Substitutions::Bind(v, t2, Subst);
      return;
    }
    const Substitutions::Instance unifier = Types::Unification::Unify(e->Apply(Subst), t->Apply(Subst));
    Subst = Substitutions::Compose(unifier, Subst);
  });
}

}  // namespace Brontel::Core::Inference
