// The launcher's side of the program tests: a launch plan's capability put in
// the place of a console or of an output stream, and the manifest that a built
// executable carries, checked against the program's own text.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/host/launcher/launcher.hpp"
#include "kelm/host/stream_services.hpp"
#include "tests/programs/launcher_tests/program_checks.hpp"
#include "tests/programs/launcher_tests/recording_console.hpp"

namespace Program_Checks {

// The plan's capability at Slot becomes a terminal over Console.
inline void Use_Console(Kelm::Host::Launcher::Launch_Plan& plan, std::size_t slot,
                        std::shared_ptr<Recording_Console> console) {
  plan.Caps.at(slot).Of = Kelm::Host::Launcher::Cap_Request::Kind::CUSTOM;
  plan.Caps.at(slot).Make = [console = std::move(console)] { return Kelm::Host::Stream_Services::Make_Terminal(console); };
}

// The plan's capability at Slot, which must be the line Line_Name, becomes a
// stream whose every write is appended to Writes.
inline void Record_Writes(Kelm::Host::Launcher::Launch_Plan& plan, std::size_t slot, std::string_view line_name,
                          std::vector<std::string>& writes) {
  ASSERT_EQ(plan.Lines.at(slot).Name, line_name);
  plan.Caps.at(slot).Of = Kelm::Host::Launcher::Cap_Request::Kind::CUSTOM;
  plan.Caps.at(slot).Make = [&writes] {
    return Kelm::Host::Make_Operation(
        [&writes](const Kelm::Host::Request& r, Kelm::Host::Reply&) { writes.emplace_back(r.Text()); });
  };
}

// The manifest section of the built program Name (in the folder BRONTEL_BIN
// names), which must be Text and its terminating zero, read as a manifest.
inline Kelm::Host::Launcher::Command_Manifest Built_Manifest(const std::string& name, std::string_view text) {
  const char* bin = std::getenv("BRONTEL_BIN");
  if (bin == nullptr) {
    ADD_FAILURE() << "BRONTEL_BIN is not set";
    return {};
  }
  const std::optional<std::string> section = Elf_Section(std::string(bin) + "/" + name, ".kelm_command");
  if (!section.has_value()) {
    ADD_FAILURE() << name << " carries no .kelm_command section";
    return {};
  }
  EXPECT_EQ(*section, std::string(text) + '\0');
  return Kelm::Host::Launcher::Parse_Manifest(std::string_view(*section).substr(0, section->size() - 1));
}

}  // namespace Program_Checks
