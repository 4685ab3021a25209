// The heap and publishing methods of the process capability.
#include "kelm/host/process_services.hpp"

#include "kelm/invocation/interfaces/processes_heap.hpp"

namespace Kelm::Host::Process_Services {

namespace {

namespace Heap_Interface = Kelm::Interfaces::Processes::Heap;
namespace Process_Interface = Kelm::Interfaces::Processes::Process;

// The bound is a byte address, while the limit is a size counted from the start.
struct Heap {
  std::uintptr_t start = 0;   // the region, page-aligned
  std::uintptr_t bound = 0;
  std::size_t limit = Heap_Region_Size;
};

Heap& The_Heap() {
  static Heap heap;
  // A zero start marks the region as not yet mapped. All access goes through here, so whichever
  // call comes first does the mapping.
  if (heap.start == 0) {
    // Mapped once and kept: blocks of the heap may be in use until the process ends.
    heap.start = reinterpret_cast<std::uintptr_t>(Map_Low_Region(Heap_Region_Size));
    heap.bound = heap.start;
  }
  return heap;
}

std::vector<Object_Ref>& Published_List() {
  static std::vector<Object_Ref> list;
  return list;
}

// Each call builds a new interface object, but all of them work on the one static heap.
Object_Ref Make_Heap() {
  return Make_Interface(Heap_Interface::Description,
                        {Serve<Heap_Interface::Remote::Current_Bound>(
                             [](Word& bound) { bound = static_cast<Word>(The_Heap().bound / Heap_Page); }),
                         Serve<Heap_Interface::Remote::Request_New_Bound>([](Word pages) {
                           Heap& heap = The_Heap();
                           // The request names an absolute page number, not a count to add. It is
                           // widened first because 0x100000 pages are 4 GiB, which would wrap to 0
                           // in 32 bits and pass the check below.
                           const std::uint64_t wanted = std::uint64_t{pages} * Heap_Page;
                           if (wanted > heap.start + heap.limit) return Fault::REQUEST_ERROR;
                           // A lower request still succeeds, so blocks below the present bound
                           // stay covered.
                           if (wanted > heap.bound) heap.bound = static_cast<std::uintptr_t>(wanted);
                           return Fault::NONE;
                         })});
}

}  // namespace

Method Heap_Interface_Method() {
  return Serve<Process_Interface::Remote::Heap_Interface>([](Object_Ref& heap) { heap = Make_Heap(); });
}

Method Publish_Interface_Method() {
  return Serve<Process_Interface::Remote::Publish_Interface>(
      [](const Object_Ref& interface) { Published_List().push_back(interface); });
}

Handler Heap_Interface_Handler() { return Heap_Interface_Method().Call; }
Handler Publish_Interface_Handler() { return Publish_Interface_Method().Call; }

std::uintptr_t Heap_Start() { return The_Heap().start; }
std::uintptr_t Heap_Bound() { return The_Heap().bound; }

// Lifts any cap from Limit_Heap too; the region stays mapped and its contents are not cleared.
void Reset_Heap() {
  Heap& heap = The_Heap();
  heap.bound = heap.start;
  heap.limit = Heap_Region_Size;
}

// Leaves the bound where it is. With a size of 8192, requests up to two pages past the start are
// granted.
void Limit_Heap(std::size_t size) { The_Heap().limit = size < Heap_Region_Size ? size : Heap_Region_Size; }

// Refers to the live list, so a later publish can invalidate iterators into it.
const std::vector<Object_Ref>& Published() { return Published_List(); }
void Reset_Published() { Published_List().clear(); }

}  // namespace Kelm::Host::Process_Services
