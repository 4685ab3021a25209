// The Processes.Process interface: the capability every process holds for itself.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/invocation.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Processes::Process {

// The slot of the process's own interface capability in every process.
inline constexpr Kelm::Capability Process_Slot = 1;

inline constexpr std::string_view Operations[] = {
    "Add_Segment",         "Add_Private_Segment", "Add_Nonpersistent_Segment", "Remove_Segment",
    "Published_Interface", "Destroy",             "Get_Object_Id",             "Heap_Interface",
    "Bank",                "Control_Cap",         "Exit_Process",              "Publish_Interface"};
inline constexpr Objects::Interface_Description Description{"Processes.Process", {}, Operations};

// The operations this system calls; the others have no signature here.
namespace Remote {
using Heap_Interface = Objects::Operation<Description, "Heap_Interface", Messages::Cap()>;
using Exit_Process = Objects::Operation<Description, "Exit_Process", void(Kelm::Word)>;
using Publish_Interface = Objects::Operation<Description, "Publish_Interface", void(Messages::Cap)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Processes::Process
