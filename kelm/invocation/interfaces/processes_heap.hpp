// The Processes.Heap interface: the bound of the process's heap, in pages.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/invocation.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Processes::Heap {

inline constexpr std::string_view Operations[] = {"Current_Bound", "Request_New_Bound"};
inline constexpr Objects::Interface_Description Description{"Processes.Heap", {}, Operations};

namespace Remote {
// The first page above the heap.
using Current_Bound = Objects::Operation<Description, "Current_Bound", Kelm::Word()>;
using Request_New_Bound = Objects::Operation<Description, "Request_New_Bound", void(Kelm::Word)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Processes::Heap
