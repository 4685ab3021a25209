// The heap and publishing methods of the process capability.
#include "kelm/host/process_services.hpp"

#include <string_view>

#include "kelm/invocation/objects.hpp"

namespace Kelm::Host::Process_Services {

namespace {

constexpr std::string_view Heap_Operations[] = {"Current_Bound", "Request_New_Bound"};
constexpr Kelm::Interfaces::Objects::Interface_Description Heap_Description{"Processes.Heap", {}, Heap_Operations};

struct Heap {
  std::uintptr_t start = 0;   // the region, page-aligned
  std::uintptr_t bound = 0;
  std::size_t limit = Heap_Region_Size;
};

Heap& The_Heap() {
  static Heap heap;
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

Object_Ref Make_Heap() {
  return Make_Interface(Heap_Description,
                        {{"Current_Bound",
                          [](const Request&, Reply& reply) {
                            reply.Send_Word(static_cast<Word>(The_Heap().bound / Heap_Page));
                          }},
                         {"Request_New_Bound", [](const Request& request, Reply& reply) {
                            if (request.Words.empty()) {
                              reply.Send_Error(Invocation_Error::MISSING_DATA);
                              return;
                            }
                            Heap& heap = The_Heap();
                            const std::uint64_t wanted = std::uint64_t{request.Word_At(0)} * Heap_Page;
                            if (wanted > heap.start + heap.limit) {
                              reply.Send_Error(Invocation_Error::REQUEST_ERROR);
                              return;
                            }
                            if (wanted > heap.bound) heap.bound = static_cast<std::uintptr_t>(wanted);
                          }}});
}

}  // namespace

Handler Heap_Interface_Handler() {
  return [](const Request&, Reply& reply) { reply.Send_Cap(Make_Heap()); };
}

Handler Publish_Interface_Handler() {
  return [](const Request& request, Reply& reply) {
    if (request.Caps.size() != 1) {
      reply.Send_Error(Invocation_Error::MISSING_DATA);
      return;
    }
    Published_List().push_back(request.Caps[0]);
  };
}

std::uintptr_t Heap_Start() { return The_Heap().start; }
std::uintptr_t Heap_Bound() { return The_Heap().bound; }

void Reset_Heap() {
  Heap& heap = The_Heap();
  heap.bound = heap.start;
  heap.limit = Heap_Region_Size;
}

void Limit_Heap(std::size_t size) { The_Heap().limit = size < Heap_Region_Size ? size : Heap_Region_Size; }

const std::vector<Object_Ref>& Published() { return Published_List(); }
void Reset_Published() { Published_List().clear(); }

}  // namespace Kelm::Host::Process_Services
