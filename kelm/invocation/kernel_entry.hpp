// The kernel's one entry: the platform provides it (on this machine, the host kernel of kelm/host/).
#pragma once

#include "kelm/invocation/invocation.hpp"

namespace Kelm {

// Carries out the invocation that Params describes and, for one that waits,
// writes the reply into Params before it returns. Only
// Kelm::System_Calls::Enter_Kernel calls it.
// kelm/host/CMakeLists.txt names its linker symbol, so that an executable
// takes it from the host layer whatever the order of its link line.
void Kernel_Entry(Kelm::Invocation::Invocation_Record* params);

}  // namespace Kelm
