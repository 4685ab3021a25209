// The process-wide counter of typed-object numbers.
#include "brontel/foundations/core_typeable.hpp"

#include <limits>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Typeable {

namespace {
// The next number to hand out; wider than a number so that passing the last
// one is seen instead of wrapping.
std::int64_t Counter = 1;
}  // namespace

std::int32_t New_Id() {
  if (Counter > std::numeric_limits<std::int32_t>::max()) throw Kelm::Constraint_Error("typed-object counter overflow");
  return static_cast<std::int32_t>(Counter++);
}

}  // namespace Brontel::Core::Typeable
