// The launcher's command line against a manifest shaped like brontel's: the
// declaration text, words and items it builds, and what it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kelm/host/launcher/command_line.hpp"
#include "kelm/host/launcher/command_manifest.hpp"

namespace {

namespace L = Kelm::Host::Launcher;

// Feeds argument lists to the launcher's command-line parser and compares the launch plan, the
// outcome or the one-line refusal it returns. The tests share one manifest text, parse it afresh,
// and hand the result to Parse_Command_Line or Help_Text. A successful plan is checked in three
// parts: its lines through Text_Of and Roles, then its capabilities, words and items. Later tests
// add a program's own check and host options, whose callbacks leave what they saw in globals that
// the test reads after the call.
const char* const Manifest_Text =
    "kelm-command 1\n"
    "name brontel\n"
    "role Streams.Standard_Input\nrole Streams.Standard_Output\nrole Streams.Standard_Error\n"
    "role Screens.Console\nrole Files.Package_State\nrole Files.Package_Library\n"
    "stream input 0\nmember Streams.Standard_Input 0\n"
    "stream output 1\nmember Streams.Standard_Output 1\n"
    "stream error 2\nmember Streams.Standard_Error 2\n"
    "cap Console Screens.Terminal 3\nmember Screens.Console 3\n"
    "cap Package_State Files.Writable_Directory 4\nmember Files.Package_State 4\n"
    "cap Package_Library Files.Directory 5\nmember Files.Package_Library 5\n"
    "argument Expression\ntype String\nplace item 1\ndefault \nshort e\nhelp an expression to evaluate\n"
    "argument Main\ntype String\nplace item 2\ndefault \nshort m\nhelp the file of a module whose main to run\n"
    "argument Directory\ntype interface Files.Directory\naccepts Files.Writable_Directory\nplace cap 6\n"
    "selector word 0\nshort d\nhelp the directory the program uses, with the rights it gives\n"
    "argument Core\ntype Natural\nplace word 1\ndefault 262144\nshort c\nhelp the machine's size in cells\n"
    "argument Report\ntype Boolean\nplace word 2\ndefault False\nshort r\n"
    "help time evaluations, and write statistics after main\n";

// Turns a plan's lines into one comparable string: a letter for the kind, a space, the name, a
// newline, as in "c Directory". The letter is found by using the kind's numeric value as an index
// into "cwsl", so the enumerators must stay in the order of those letters.
std::string Text_Of(const L::Launch_Plan& plan) {
  std::string text;
  for (const L::Plan_Line& line : plan.Lines)
    text += std::string(1, "cwsl"[static_cast<int>(line.Kind)]) + " " + line.Name + "\n";
  return text;
}

// The seven capability lines that open each plan expected here. The six roles come first in slots
// 0 to 5, and Directory follows because the manifest places it at cap 6. It is present even when
// -d is not given.
const std::string Roles =
    "c Streams.Standard_Input\nc Streams.Standard_Output\nc Streams.Standard_Error\nc Screens.Console\n"
    "c Files.Package_State\nc Files.Package_Library\nc Directory\n";

TEST(Launcher_Command_Line, AnExpressionInTheCurrentFolder) {
  L::Command_Manifest manifest = L::Parse_Manifest(Manifest_Text);
  L::Command_Line_Result r = L::Parse_Command_Line(manifest, {"-e", "1 + 2"});
  ASSERT_EQ(r.Result, L::Command_Line_Result::Outcome::RUN) << r.Message;
  // Core and Report have defaults but were not given, so they get no line. Directory was not given
  // either, yet its selector word is there, since the program must be told which kind of folder it
  // received.
  EXPECT_EQ(Text_Of(r.Plan), Roles + "w Directory'Selector\ns Expression\n");
  // Stops the test here if the count is wrong, because the next lines index slot 6 directly.
  ASSERT_EQ(r.Plan.Caps.size(), 7u);
  EXPECT_EQ(r.Plan.Caps[6].Of, L::Cap_Request::Kind::DIRECTORY);
  // Without -d the directory falls back to the current folder.
  EXPECT_EQ(r.Plan.Caps[6].Path, ".");
  // The selector is 1 for a writable folder and 0 otherwise. The expected value is taken from the
  // plan itself, because the rights on the current folder depend on where the test runs.
  EXPECT_EQ(r.Plan.Words, (std::vector<Kelm::Word>{r.Plan.Caps[6].Writable ? 1u : 0u}));
  EXPECT_EQ(r.Plan.Items, (std::vector<std::string>{"1 + 2"}));
}

TEST(Launcher_Command_Line, AMainWithEveryOption) {
  L::Command_Manifest manifest = L::Parse_Manifest(Manifest_Text);
  L::Command_Line_Result r =
      L::Parse_Command_Line(manifest, {"--main", "Main.hs", "-d", "/", "--core=1000000", "-r"});
  ASSERT_EQ(r.Result, L::Command_Line_Result::Outcome::RUN) << r.Message;
  // The lines do not follow the order typed. --main came first on the command line, but its item
  // line comes last, after the words, and Core precedes Report as their places 1 and 2 do.
  EXPECT_EQ(Text_Of(r.Plan), Roles + "w Directory'Selector\nw Core\nw Report\ns Main\n");
  EXPECT_EQ(r.Plan.Caps[6].Path, "/");
  // Word 0 is the directory's selector, so Core is at index 1 and Report at index 2, as the
  // manifest places them.
  EXPECT_EQ(r.Plan.Words[1], 1000000u);
  EXPECT_EQ(r.Plan.Words[2], 1u);
  // Main has item place 2, yet it is the sole entry: an item that was not given leaves no gap. The
  // "s Main" line is what tells the program which item this is.
  EXPECT_EQ(r.Plan.Items, (std::vector<std::string>{"Main.hs"}));
}

TEST(Launcher_Command_Line, RefusalsAreOneLine) {
  L::Command_Manifest manifest = L::Parse_Manifest(Manifest_Text);
  struct Case {
    std::vector<std::string> Arguments;
    std::string Message;
  };
  // Messages are compared whole, so they also fix that an option is named as it was typed. The
  // 4000-character expression is shorter than the 4096-byte buffer and is still refused, so more
  // than that one text counts towards the limit.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option --bogus (see --help)"},
      {{"-q"}, "unknown option -q (see --help)"},
      {{"-e"}, "option -e needs a value (see --help)"},
      {{"-c", "12x"}, "option -c: '12x' is not a number from 0 to 2147483647 (see --help)"},
      {{"-c", "-1"}, "option -c: '-1' is not a number from 0 to 2147483647 (see --help)"},
      {{"-c", ""}, "option -c: '' is not a number from 0 to 2147483647 (see --help)"},
      {{"-c", "2147483648"}, "option -c: '2147483648' is not a number from 0 to 2147483647 (see --help)"},
      {{"-c", "0002147483648"}, "option -c: '0002147483648' is not a number from 0 to 2147483647 (see --help)"},
      {{"--report=yes"}, "option --report takes no value (see --help)"},
      {{"-r", "-r"}, "option -r is given twice (see --help)"},
      {{"-d", "/no/such/folder"}, "option -d: '/no/such/folder' is not a folder (see --help)"},
      {{"-e", std::string(4000, 'x')},
       "the command line's texts do not fit in the launch buffer of 4096 bytes (see --help)"},
      {{"loose"}, "unexpected argument 'loose' (see --help)"},
      // "--" ends the options: what follows is an argument, and there are none.
      {{"--", "-r"}, "unexpected argument '-r' (see --help)"},
      {{"-r", "--", "--help"}, "unexpected argument '--help' (see --help)"},
  };
  for (const Case& c : cases) {
    L::Command_Line_Result r = L::Parse_Command_Line(manifest, c.Arguments);
    EXPECT_EQ(r.Result, L::Command_Line_Result::Outcome::REFUSED) << c.Message;
    EXPECT_EQ(r.Message, c.Message);
  }
  // The largest number accepted, one below the 2147483648 refused above.
  EXPECT_EQ(L::Parse_Command_Line(manifest, {"-c", "2147483647"}).Result, L::Command_Line_Result::Outcome::RUN);
  // A closing "--" with nothing after it is no error.
  EXPECT_EQ(L::Parse_Command_Line(manifest, {"-r", "--"}).Result, L::Command_Line_Result::Outcome::RUN);
  // Help is the outcome even after a valid option, whereas "--help" behind "--" in the table is a
  // plain argument.
  EXPECT_EQ(L::Parse_Command_Line(manifest, {"-e", "x", "--help"}).Result, L::Command_Line_Result::Outcome::HELP);
}

// A program's own check sees what was given, each option as the user wrote
// it, and a number too large for a word is its to refuse first.
std::string Seen_Given;

// Returns an empty string to accept the command line, or the refusal text, to which the launcher
// adds " (see --help)".
std::string Check_Core(std::span<const L::Given_Argument> given) {
  // Keeps the record of the latest call alone, so that a test can compare it with one exact
  // string.
  Seen_Given.clear();
  for (const L::Given_Argument& g : given) {
    Seen_Given += g.Of->Name + " " + g.Option;
    for (const std::string& v : g.Values) Seen_Given += " '" + v + "'";
    Seen_Given += ";";
    // The name is tested first because an option without a value, such as Report, has an empty
    // Values and no element 0 to read. The limit is on length and not on value: "1000" has 4
    // characters and passes, "1000000" has 7 and is refused.
    if (g.Of->Name == "Core" && g.Values[0].size() > 6) return "option " + g.Option + ": too large a core";
  }
  return {};
}

TEST(Launcher_Command_Line, AProgramsCheckRefusesWithTheCommandLine) {
  L::Command_Manifest manifest = L::Parse_Manifest(Manifest_Text);
  L::Command_Line_Result r = L::Parse_Command_Line(manifest, {"--core=1000", "-r", "-e", "x"}, {}, Check_Core);
  ASSERT_EQ(r.Result, L::Command_Line_Result::Outcome::RUN) << r.Message;
  // The arguments arrive in the manifest's order although -e was typed last, and those not given,
  // Main and Directory, are left out. "--core=1000" is split into its option and its value.
  EXPECT_EQ(Seen_Given, "Expression -e 'x';Core --core '1000';Report -r;");
  EXPECT_EQ(r.Plan.Words[1], 1000u);
  struct Case {
    std::vector<std::string> Arguments;
    std::string Message;
  };
  // 99999999999 does not fit a word, but the check's message is expected: the check runs after the
  // test for digits and before the test of the range.
  const std::vector<Case> cases = {
      {{"-c", "1000000"}, "option -c: too large a core (see --help)"},
      {{"--core=99999999999"}, "option --core: too large a core (see --help)"},
      // Not digits at all: the launcher's own refusal, before the check.
      {{"-c", "ten"}, "option -c: 'ten' is not a number from 0 to 2147483647 (see --help)"},
  };
  for (const Case& c : cases) {
    r = L::Parse_Command_Line(manifest, c.Arguments, {}, Check_Core);
    EXPECT_EQ(r.Result, L::Command_Line_Result::Outcome::REFUSED) << c.Message;
    EXPECT_EQ(r.Message, c.Message);
  }
  // A number the check lets pass that does not fit a word is still refused.
  r = L::Parse_Command_Line(manifest, {"-c", "000002147483648"}, {},
                            [](std::span<const L::Given_Argument>) { return std::string(); });
  // Check_Core would have refused this text for its length, so a check that accepts everything is
  // used to reach the launcher's own range test.
  EXPECT_EQ(r.Message, "option -c: '000002147483648' is not a number from 0 to 2147483647 (see --help)");
}

TEST(Launcher_Command_Line, HelpShowsTheManifestsTexts) {
  L::Command_Manifest manifest = L::Parse_Manifest(Manifest_Text);
  // The callback is null because this test only builds the help and parses no option.
  const L::Host_Option options[] = {{"state", "DIR", "the package state folder", nullptr}};
  std::string help = L::Help_Text(manifest, options);
  // The value's name follows the type: TEXT for a String, N for a Natural, nothing for a Boolean.
  // The descriptions line up after 30 characters, and an empty default is not shown.
  EXPECT_NE(help.find("  -e, --expression TEXT       an expression to evaluate\n"), std::string::npos) << help;
  // The searched text stops before the end of the line, so this does not settle whether a default
  // is printed for Report.
  EXPECT_NE(help.find("  -r, --report                time evaluations, and write statistics after main"),
            std::string::npos);
  EXPECT_NE(help.find("  -c, --core N                the machine's size in cells (default 262144)\n"),
            std::string::npos);
  EXPECT_NE(help.find("  --state DIR                 the package state folder\n"), std::string::npos);
}

std::string Seen_State;

TEST(Launcher_Command_Line, HostOptionsAreTakenBesideTheManifests) {
  L::Command_Manifest manifest = L::Parse_Manifest(Manifest_Text);
  const L::Host_Option options[] = {
      {"state", "DIR", "the package state folder", [](const std::string& v) { Seen_State = v; }}};
  L::Command_Line_Result r = L::Parse_Command_Line(manifest, {"--state", "/tmp/state", "-r"}, options);
  ASSERT_EQ(r.Result, L::Command_Line_Result::Outcome::RUN) << r.Message;
  EXPECT_EQ(Seen_State, "/tmp/state");
  // The host option leaves no line in the plan; its value goes to the callback alone.
  EXPECT_EQ(Text_Of(r.Plan), Roles + "w Directory'Selector\nw Report\n");

  // An empty value would stand for the default folder without a word.
  Seen_State = "untouched";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--state", ""}, std::vector<std::string>{"--state="}}) {
    r = L::Parse_Command_Line(manifest, arguments, options);
    EXPECT_EQ(r.Result, L::Command_Line_Result::Outcome::REFUSED);
    EXPECT_EQ(r.Message, "option --state needs a value (see --help)");
  }
  // A refused value must not reach the callback, so the marker set before the loop is still there.
  EXPECT_EQ(Seen_State, "untouched");
}

// Leading zeros never count: the value alone is bounded, whatever its length.
TEST(Launcher_Command_Line, NumbersAreBoundedByTheirValueAlone) {
  struct Case {
    const char* Text;
    std::uint64_t Most;
    bool Good;
    std::uint64_t Value;
  };
  // Each accepted limit is paired with a refusal just above it. 18446744073709551616 is 2 to the
  // 64th and would wrap to 0 in 64 bits, so the bound has to be tested before the arithmetic
  // overflows.
  const Case cases[] = {
      {"0", 0, true, 0},           {"1", 0, false, 0},          {"0000003", 1000000, true, 3},
      {"00000003", 1000000, true, 3}, {"000000000001000000", 1000000, true, 1000000},
      {"1000001", 1000000, false, 0}, {"2147483647", 2147483647, true, 2147483647},
      {"18446744073709551615", UINT64_MAX, true, UINT64_MAX}, {"18446744073709551616", UINT64_MAX, false, 0},
      {"", 10, false, 0},          {"+3", 10, false, 0},        {"3 ", 10, false, 0},
  };
  for (const Case& c : cases) {
    std::uint64_t value = 0;
    EXPECT_EQ(L::Parse_Number(c.Text, c.Most, value), c.Good) << c.Text;
    // The value is compared only after a success; the 0 in the refused rows is a filler, and
    // nothing is asserted about the output then.
    if (c.Good) {
      EXPECT_EQ(value, c.Value) << c.Text;
    }
  }
  L::Command_Manifest manifest = L::Parse_Manifest(Manifest_Text);
  // The same rule through the whole parser: the long run of zeros must not trip a limit on length.
  L::Command_Line_Result r = L::Parse_Command_Line(manifest, {"-c", "000000000000000000000012"});
  ASSERT_EQ(r.Result, L::Command_Line_Result::Outcome::RUN) << r.Message;
  EXPECT_EQ(r.Plan.Words[1], 12u);
}

}  // namespace
