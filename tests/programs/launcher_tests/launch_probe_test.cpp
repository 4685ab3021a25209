// launch-probe run in this process: its declarations against its manifest,
// and the checker's view of a manifest that disagrees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kelm/host/launcher/launcher.hpp"

namespace {

namespace L = Kelm::Host::Launcher;

// Runs the probe program in this process, then compares its declarations with its manifest, first
// as it stands and then with a text altered to disagree. Run comes before the first
// Check_Declarations here. The second test gives Parse_Manifest small malformed texts, each
// expected to throw, and ends with a well-formed one whose fields it reads back.
TEST(Launch_Probe, DeclarationsAgreeWithTheManifest) {
  L::Outcome outcome;
  EXPECT_EQ(L::Run(L::The_Program, {"--level", "1", "--action", "show"}, &outcome), 0);
  EXPECT_TRUE(outcome.Replied);
  L::Command_Manifest manifest = L::Parse_Manifest(L::The_Program.Manifest);
  EXPECT_EQ(L::Check_Declarations(manifest), std::vector<std::string>{});

  // The same declarations against a manifest that places Count elsewhere and
  // forgets Top_Bit.
  std::string text(L::The_Program.Manifest);
  // A failed ASSERT leaves only this lambda, so the test would go on with the text unchanged.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("place word 1\ndefault 7\n", "place word 5\ndefault 8\n");
  // Erases from Top_Bit to the end of the text, so an argument listed after it would vanish too
  // and add a problem below.
  text.erase(text.find("argument Top_Bit\n"));
  std::vector<std::string> problems = L::Check_Declarations(L::Parse_Manifest(text));
  EXPECT_EQ(problems, (std::vector<std::string>{"Count is declared at 1, the manifest places it at 5",
                                                "Count has another default",
                                                "Top_Bit is declared but not in the manifest"}));
}

TEST(Launch_Manifest_Text, MalformedManifestsAreRefused) {
  EXPECT_THROW(L::Parse_Manifest(""), L::Manifest_Error);
  EXPECT_THROW(L::Parse_Manifest("kelm-command 2\n"), L::Manifest_Error);
  EXPECT_THROW(L::Parse_Manifest("kelm-command 1\nrole A\n"), L::Manifest_Error);  // no member line
  // The member line names slot 0, but no stream or cap line has described that slot.
  EXPECT_THROW(L::Parse_Manifest("kelm-command 1\nrole A\nmember A 0\n"), L::Manifest_Error);
  EXPECT_THROW(L::Parse_Manifest("kelm-command 1\nargument A\ntype Natural\nplace item 1\n"), L::Manifest_Error);
  EXPECT_THROW(L::Parse_Manifest("kelm-command 1\ntype String\n"), L::Manifest_Error);
  L::Command_Manifest m = L::Parse_Manifest(
      "kelm-command 1\nname x\nrole Console\ncap Console Screens.Terminal 3\nmember Console 3\n"
      "argument Core_Size\ntype Natural\nplace word 1\ndefault \n");
  EXPECT_EQ(m.Value("name"), "x");
  ASSERT_EQ(m.Roles.size(), 1u);
  // The slot comes from the member line and the interface from the cap line.
  EXPECT_EQ(m.Roles[0].Slot, 3);
  EXPECT_EQ(m.Roles[0].Interface, "Screens.Terminal");
  ASSERT_EQ(m.Arguments.size(), 1u);
  EXPECT_EQ(m.Arguments[0].Long_Option(), "--core-size");
  // A default line with nothing after it counts as a default of empty text, which differs from
  // having none.
  EXPECT_TRUE(m.Arguments[0].Has_Default);
  EXPECT_EQ(m.Arguments[0].Default, "");
}

}  // namespace
