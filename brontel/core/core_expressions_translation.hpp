// Translation of typed Core expressions to calculus: dictionary passing, lets and recursive groups through Y.
#pragma once

#include <cstdint>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_expressions.hpp"
#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/calculus.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Expressions {

// A failure of the translation that has been reported as an error diagnostic
// where it arose; the enclosing nodes pass it on without reporting it again.
KELM_DECLARE_EXCEPTION(Translation_Error, Kelm::Exception, "BRONTEL.CORE.EXPRESSIONS.TRANSLATION_ERROR");

// The term of X. Every node's qualified type must be up to date with the
// context's substitution. Overloaded variables are applied to the
// dictionaries of their predicates, integer literals not at Int go through
// fromInteger, and the predicates used are deferred in the context. Any
// failure is reported as an error at the failing node and at each enclosing
// one, then raised again.
Calculus::Term To_Calculus(Instance& x, Core::Inference::Inference_Context& ctx, Environment::Abstraction& e);

// The term of binding B of group G with its dictionary parameters, the first
// predicate's outermost. Single: B forms a dependency component by itself.
// The predicates deferred while it is translated are kept only when the
// parameters can provide none of them.
Calculus::Term Binding_Term(const Binding_Groups::Instance& g, const Bindings::Instance& b, bool single,
                            Core::Inference::Inference_Context& ctx, Environment::Abstraction& e);

// The components of a recursive group are held in a balanced tree of pairs
// (\k. k first second), so that a member is reached in about log2 N
// selections and named in as many nodes: a flat tuple would take a
// selector of N arguments per member, code that grows with the square of
// the group.

// The tree of MEMBERS, first to last. Precondition: at least one.
Calculus::Term Component_Tree(const std::vector<Calculus::Term>& members);
// WHOLE, a tree of N members, applied to the selectors that lead to member J
// (from 1); WHOLE itself when N is 1.
Calculus::Term Select_Component(Calculus::Term whole, std::size_t j, std::size_t n);

// (\b1. .. \bK. body) (select1 tuple) .. (selectK tuple): each binding's name
// bound to its member of the tree.
Calculus::Term Bind_Components(const Bindings::Binding_Array& bindings, Names::Name tuple, Calculus::Term body);

}  // namespace Brontel::Core::Expressions
