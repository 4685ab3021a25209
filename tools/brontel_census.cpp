// brontel-census: brontel itself, with a census of the machine's live cells
// on standard error whenever a collection finds more of them than any
// collection before it (by at least a hundredth), so that the last census
// written is that of the peak; and at its end the steps of all the machine's
// evaluations, as "Steps: N", the figure that the machine's report leaves out.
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

// Written when the process ends, however the program ended.
struct Step_Total {
  std::uint64_t Steps = 0;
  ~Step_Total() { std::fprintf(stderr, "Steps: %llu\n", static_cast<unsigned long long>(Steps)); }
};
Step_Total Total;

void Count_Steps(const Vorn::Machines::Instance& m) { Total.Steps += Vorn::Machines::Steps(m); }

const bool Observing = (Vorn::Machines::Set_Collection_Observer(&Observe),
                        Vorn::Machines::Set_Evaluation_Observer(&Count_Steps), true);

}  // namespace

const Kelm::Host::Launcher::Program Kelm::Host::Launcher::The_Program =
    (static_cast<void>(Observing), Language::Brontel::Brontel_Program(Language::Brontel::Brontel_Main));
