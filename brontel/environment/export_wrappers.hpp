// Wrappers of foreign exports: the term applied to an exported value so that
// a host call runs an IO result and receives the result forced completely.
#pragma once

#include <string_view>

#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/core_types.hpp"

namespace Brontel::Export_Wrappers {

// \%f. \%x1. .. \%xn. Force (R) (%f %x1 .. %xn) for a signature of n
// arguments and result R; an IO t result is first passed through the runIO
// name and t forced. The argument types are not looked at.
Calculus::Term Wrap(Core::Types::Reference signature, std::string_view run_io_name);

// A one-argument function that evaluates a value of type T completely and
// returns it: a constructor type to weak head normal form, a list along its
// whole spine with every element forced, any other applied type (a tuple)
// through its one constructor, each field by its type argument.
Calculus::Term Force(Core::Types::Reference t);

}  // namespace Brontel::Export_Wrappers
