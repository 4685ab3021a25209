// The capabilities of the process's three standard streams, and its invoke buffer.
#pragma once

#include "kelm/invocation/invocation.hpp"

namespace Kelm::Standard_Streams {

using Kelm::Capability;

inline constexpr std::size_t Invoke_Buffer_Length = 4096;

// Whether the three caps are known (set or loaded).
bool Known();
// Each loads the streams first when they are not known yet.
Capability Standard_Input();
Capability Standard_Output();
Capability Standard_Error();
// Store the caps; when the streams were not known, first mark them known and
// register the invoke buffer.
void Set_Standard_Input(Capability cap);
void Set_Standard_Output(Capability cap);
void Set_Standard_Error(Capability cap);
void Set(Capability input, Capability output, Capability error);

}  // namespace Kelm::Standard_Streams
