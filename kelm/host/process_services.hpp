// The process capability's heap and publishing methods: heap pages from a region
// below 4 GiB, and the interface capabilities a process publishes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/host/services.hpp"
#include "kelm/invocation/interfaces/processes_process.hpp"

namespace Kelm::Host::Process_Services {

// The process interface, as the launcher and the tests serve it: the launcher
// answers Exit_Process, the heap and publishing (the handlers below), and the
// others OPERATION_NOT_IMPLEMENTED.
inline constexpr const auto& Process_Operations = Kelm::Interfaces::Processes::Process::Operations;
inline constexpr const Interface_Description& Process_Description = Kelm::Interfaces::Processes::Process::Description;

// Pages of 4,096 bytes.
inline constexpr std::size_t Heap_Page = 4096;
// The region the heap may grow over, reserved on first use.
inline constexpr std::size_t Heap_Region_Size = std::size_t{256} << 20;

// Method 7 of the process interface: an empty request asking one capability is
// answered with the heap's interface capability, whose methods are
// Current_Bound (no words; answers the bound in pages, the first page above the
// heap) and Request_New_Bound (one word, the bound in pages wanted; a bound
// beyond the region is REQUEST_ERROR and changes nothing; a lower bound than the
// present one keeps the present one).
Handler Heap_Interface_Handler();
// Method 11: keeps the one capability sent and answers an empty reply; a
// request without one capability is MISSING_DATA.
Handler Publish_Interface_Handler();
// The same two as the entries of the process interface's table.
Method Heap_Interface_Method();
Method Publish_Interface_Method();

// The heap's region and its bound, as byte addresses (0 before first use).
std::uintptr_t Heap_Start();
std::uintptr_t Heap_Bound();
// Sets the bound back to the start of the region (for tests).
void Reset_Heap();
// Caps the region at Size bytes from its start, so that the end of the heap can
// be reached in a test; Heap_Region_Size gives the whole region back.
void Limit_Heap(std::size_t size);
// What has been published, oldest first.
const std::vector<Object_Ref>& Published();
void Reset_Published();

}  // namespace Kelm::Host::Process_Services
