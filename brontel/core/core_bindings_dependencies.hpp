// Dependency analysis of bindings: the strongly connected components of "mentions the name of".
#pragma once

#include <cstdint>
#include <functional>

#include "brontel/core/core_bindings.hpp"

namespace Brontel::Core::Bindings::Dependencies {

// Component numbers, with the bounds of the bindings analysed.
using Component_Array = Bounded_Array<std::int32_t>;
// Whether the binding at position V depends on the one at position W.
using Depends_Function = std::function<bool(std::int64_t v, std::int64_t w)>;

// Element V is the number of the component of the binding at V. Numbers run
// from 1 without gaps in the order components complete, so a component never
// depends on a higher-numbered one; independent components follow array
// order. Without an edge function V depends on W when V refers to W's name;
// a binding's reference to its own name is never an edge. A non-empty array
// whose first index is below 1 is a Constraint_Error. Runs on an explicit
// stack, so a long dependency chain needs no native stack.
Component_Array Components(const Binding_Array& bindings, const Depends_Function& depends = nullptr);
// The number of components: the largest element, 0 for none. An element
// below 1 is a Constraint_Error.
std::int32_t Component_Count(const Component_Array& components);

}  // namespace Brontel::Core::Bindings::Dependencies
