// The standard streams, the clock and the console as host objects.
#pragma once

#include <memory>

#include "kelm/host/kernel.hpp"
#include "kelm/host/linux_terminal.hpp"

namespace Kelm::Host::Stream_Services {

// The standard streams are method capabilities on their own, invoked directly.
// Input: an empty message offering a writable buffer is answered with what one
// read of standard input brings (its count in word 0; 0 at the end).
Object_Ref Make_Standard_Input();
// Output and error: the message's buffer is written whole to descriptor 1 or 2.
Object_Ref Make_Standard_Output();
Object_Ref Make_Standard_Error();

// A Time.Clock over clock_gettime: Monotonic and Realtime in nanoseconds
// (Realtime since 1970), Realtime_Is_Trusted 1.
Object_Ref Make_Clock();

// A Screens.Terminal over CONSOLE. Set_Interrupt keeps the capability it is
// given (and drops the one before); this host signals nothing through it.
Object_Ref Make_Terminal(std::shared_ptr<Linux_Terminal::Console> console);
// The process's console (Linux_Terminal::Open_Console) as a Screens.Terminal.
Object_Ref Make_Console();

}  // namespace Kelm::Host::Stream_Services
