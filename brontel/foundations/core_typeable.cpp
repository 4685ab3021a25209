// The compilation state's counter of typed-object numbers.
#include "brontel/foundations/core_typeable.hpp"

#include <limits>

#include "brontel/foundations/compilation_state.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Typeable {

namespace {
// The next number to hand out; wider than a number so that passing the last
// one is seen instead of wrapping. The numbers tell apart the nodes of one
// compilation state, whose nodes go with it.
struct Typed_Objects {
  std::int64_t Counter = 1;
};
}  // namespace

std::int32_t New_Id() {
  std::int64_t& counter = Compilation::Current_Part<Typed_Objects>().Counter;
  if (counter > std::numeric_limits<std::int32_t>::max()) throw Kelm::Constraint_Error("typed-object counter overflow");
  return static_cast<std::int32_t>(counter++);
}

}  // namespace Brontel::Core::Typeable
