// fennick run in this process: its one write, its manifest against its
// declarations, and the manifest section of the built program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kelm/host/launcher/launcher.hpp"
#include "tests/programs/launcher_tests/program_checks.hpp"

namespace {

namespace L = Kelm::Host::Launcher;

std::vector<std::string> Writes;

// Puts a recording stream in the place of standard output.
void Record_Output(L::Launch_Plan& plan) {
  ASSERT_EQ(plan.Lines.at(0).Name, "Streams.Standard_Output");
  plan.Caps.at(0).Of = L::Cap_Request::Kind::CUSTOM;
  plan.Caps.at(0).Make = [] {
    return Kelm::Host::Make_Operation(
        [](const Kelm::Host::Request& r, Kelm::Host::Reply&) { Writes.emplace_back(r.Text()); });
  };
}

TEST(Fennick, WritesItsLineInOneWriteAndAgreesWithItsManifest) {
  L::Program program = L::The_Program;
  program.Adjust_Launch = Record_Output;
  L::Outcome outcome;
  EXPECT_EQ(L::Run(program, {}, &outcome), 0);
  EXPECT_TRUE(outcome.Replied);
  EXPECT_TRUE(outcome.Exited);
  EXPECT_EQ(outcome.Exit_Word, 0);
  ASSERT_EQ(Writes.size(), 1u);
  EXPECT_EQ(Writes[0], "\x75\x74\x66\x38\x3A\x20\xC3\xA9\x20\xE2\x82\xAC\x20\xC5\x82\x20\xCE\xA9\x0A");
  EXPECT_EQ(L::Check_Declarations(L::Parse_Manifest(program.Manifest)), std::vector<std::string>{});
}

TEST(Fennick, TheExecutableCarriesTheSameManifest) {
  const char* bin = std::getenv("BRONTEL_BIN");
  ASSERT_NE(bin, nullptr);
  std::optional<std::string> section = Program_Checks::Elf_Section(std::string(bin) + "/fennick", ".kelm_command");
  ASSERT_TRUE(section.has_value());
  EXPECT_EQ(*section, std::string(L::The_Program.Manifest) + '\0');
  L::Command_Manifest manifest = L::Parse_Manifest(*section);
  EXPECT_EQ(manifest.Value("command"), "Kelm.Core.Fennick");
  ASSERT_EQ(manifest.Roles.size(), 1u);
  EXPECT_EQ(manifest.Roles[0].Element_Type, "Code_Point");
}

}  // namespace
