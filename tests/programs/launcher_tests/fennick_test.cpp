// fennick run in this process: its one write, its manifest against its
// declarations, and the manifest section of the built program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kelm/host/launcher/launcher.hpp"
#include "tests/programs/launcher_tests/program_fixture.hpp"

namespace {

namespace L = Kelm::Host::Launcher;

std::vector<std::string> Writes;

// Puts a recording stream in the place of standard output.
void Record_Output(L::Launch_Plan& plan) {
  Program_Checks::Record_Writes(plan, 0, "Streams.Standard_Output", Writes);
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
  const L::Command_Manifest manifest = Program_Checks::Built_Manifest("fennick", L::The_Program.Manifest);
  EXPECT_EQ(manifest.Value("command"), "Kelm.Core.Fennick");
  ASSERT_EQ(manifest.Roles.size(), 1u);
  EXPECT_EQ(manifest.Roles[0].Element_Type, "Code_Point");
}

}  // namespace
