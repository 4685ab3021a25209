// The built-in Prelude environment: the data types that the language's own
// source cannot declare (unit, tuples, lists) and Bool, which the compiler
// itself needs.
#pragma once

#include <memory>

#include "brontel/environment/environment.hpp"

namespace Brontel::Environment::Prelude {

// A new environment named "Prelude" holding, in this order, (), the tuples of
// 2 to 15 components, Bool (True first) and lists ([] first). The order of
// the constructors fixes their encoding: a true value selects the first of
// two continuations, and the export wrappers walk lists by it.
std::unique_ptr<Instance> Create();

}  // namespace Brontel::Environment::Prelude
