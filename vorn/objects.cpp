// Vorn objects: the out-of-line failure of the object constructors.
#include "vorn/objects.hpp"

namespace Vorn {

void Raise_Constraint(const char* what) { throw Kelm::Constraint_Error(what); }

}  // namespace Vorn
