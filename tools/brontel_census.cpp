// brontel-census: brontel itself, with a census of the machine's live cells
// on standard error whenever a collection finds more of them than any
// collection before it (by at least a hundredth), so that the last census
// written is that of the peak.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "brontel/session/program_entry.hpp"
#include "programs/brontel_manifest.hpp"
#include "vorn/census.hpp"

namespace {

constexpr std::size_t Shapes_Shown = 16;

std::uint32_t Peak = 0;

void Observe(const Vorn::Machines::Instance& m, const Vorn::Object_Array& extra_roots) {
  const std::uint32_t live = Vorn::Memory::Allocated(m.Core);
  if (live <= Peak + Peak / 100) return;
  Peak = live;
  // Straight to the process's error stream: the program's own standard
  // error goes through buffers that this must not disturb.
  std::fprintf(stderr, "census after collection %llu\n", static_cast<unsigned long long>(m.GC_Count));
  Vorn::Census::Report(Vorn::Census::Take(m, extra_roots), Shapes_Shown, [](std::string_view line) {
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(line.size()), line.data());
  });
}

const bool Observing = (Vorn::Machines::Set_Collection_Observer(&Observe), true);

}  // namespace

const Kelm::Host::Launcher::Program Kelm::Host::Launcher::The_Program =
    (static_cast<void>(Observing), Language::Brontel::Brontel_Program(Language::Brontel::Brontel_Main));
