// The registration of the parser's fixity table with the module images.
#include "brontel/environment/image_fixities.hpp"

#include "brontel/foundations/compilation_state.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Images {

namespace {

struct Registration {
  Fixity_Table* Table = nullptr;
};

Fixity_Table*& Registered() { return Compilation::Current_Part<Registration>().Table; }

}  // namespace

void Set_Fixity_Table(Fixity_Table* table) { Registered() = table; }

Fixity_Table& Fixities() {
  if (Registered() == nullptr) throw Kelm::Program_Error("no fixity table is registered with the module images");
  return *Registered();
}

}  // namespace Brontel::Images
