// What a process that was not launched finds on capability 2: the stream set
// from which the runtime loads its standard streams when nothing set them.
#pragma once

#include "kelm/host/kernel.hpp"

namespace Kelm::Host::Standard_Stream_Set {

// An empty call asking for caps is answered with three, the second of them the
// stream set S; S answers one word: 1 a holder whose word 0 gives standard
// input, 2 standard output, 3 standard error (the host's streams over fd 0-2).
Object_Ref Make_Unlaunched_Channel();

// Binds that channel to slot 2 when nothing is bound there.
void Install_If_Unlaunched();

}  // namespace Kelm::Host::Standard_Stream_Set
