// The registration of the parser's fixity table with the module images.
#include "brontel/environment/image_fixities.hpp"

#include "kelm/base/exceptions.hpp"

namespace Brontel::Images {

namespace {

Fixity_Table* Registered = nullptr;

}  // namespace

void Set_Fixity_Table(Fixity_Table* table) { Registered = table; }

Fixity_Table& Fixities() {
  if (Registered == nullptr) throw Kelm::Program_Error("no fixity table is registered with the module images");
  return *Registered;
}

}  // namespace Brontel::Images
