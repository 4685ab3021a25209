// Type constructors.
#include "brontel/foundations/core_tycons.hpp"

#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Tycons {

// Builds constructor values whose name is positive and whose kind is not negative, failing at
// construction otherwise, and takes their text from the name alone.
Instance::Instance(Names::Name id, Kinds::Kind kind) : Id_Value(id), Kind_Value(kind) {
  Kelm::Require(id > 0, "type constructor with a name that is not positive");
  Kelm::Require(kind >= 0, "type constructor with a negative kind");
}

std::string Instance::Show() const { return Names::To_String(Id_Value); }

Instance Tycon(Names::Name id, Kinds::Kind kind) { return Instance(id, kind); }

}  // namespace Brontel::Core::Tycons
