// brontel's entry run in this process by the host launcher over a recording
// language: the manifest against the declarations, what the command line
// becomes, the refusals and failure texts, and a loop at a recording console.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "brontel/session/program_entry.hpp"
#include "kelm/host/launcher/launcher.hpp"
#include "kelm/runtime/command_arguments.hpp"
#include "kelm/runtime/paths.hpp"
#include "programs/brontel_manifest.hpp"
#include "tests/brontel/session/fake_language.hpp"
#include "tests/programs/launcher_tests/program_fixture.hpp"
#include "tests/support/files.hpp"

namespace {

namespace L = Kelm::Host::Launcher;
using Kelm::Host::Fault;
using Strings = std::vector<std::string>;

// What the run saw when it made its handle.
struct Seen {
  Kelm::Paths::Directory_Kind Kind{};
  std::string Command_Name;
  // No run expects 99 arguments, so a Create that was never called cannot pass for one that saw
  // none.
  std::size_t Argument_Count = 99;
};

// Stands between the program and the fake language. Create notes what the running program sees of
// its folder, command name and arguments, since that can only be observed from inside the run;
// every method then passes its call on to Inner, which logs calls and holds the prepared answers.
class Observing_Language final : public Brontel::Repl::Language {
 public:
  Fake::Language Inner;
  Seen At_Create;
  Brontel::Handle Create(std::uint32_t core_size) override {
    At_Create.Kind = Kelm::Paths::Current_Kind();
    At_Create.Command_Name = Kelm::Command_Arguments::Command_Name();
    At_Create.Argument_Count = Kelm::Command_Arguments::Argument_Count();
    return Inner.Create(core_size);
  }
  void Finish(Brontel::Handle& h) override { Inner.Finish(h); }
  void Set_Timing(Brontel::Handle h, bool f) override { Inner.Set_Timing(h, f); }
  void Set_Echo(Brontel::Handle h, bool f) override { Inner.Set_Echo(h, f); }
  void Set_IO(Brontel::Handle h, Brontel::IO::Abstraction& io) override { Inner.Set_IO(h, io); }
  std::string Current_Module(Brontel::Handle h) override { return Inner.Current_Module(h); }
  std::string Type_Of(Brontel::Handle h, std::string_view t) override { return Inner.Type_Of(h, t); }
  std::string Compile(Brontel::Handle h, std::string_view t) override { return Inner.Compile(h, t); }
  std::string Evaluate(Brontel::Handle h, std::string_view t) override { return Inner.Evaluate(h, t); }
  Brontel::Evaluation_Result Evaluate_Line(Brontel::Handle h, std::string_view t) override {
    return Inner.Evaluate_Line(h, t);
  }
  void Run_Action(Brontel::Handle h, std::string_view t) override { Inner.Run_Action(h, t); }
  Brontel::Diagnostic_Array Compile_File(Brontel::Handle h, std::string_view p) override {
    return Inner.Compile_File(h, p);
  }
  void Save_Images(Brontel::Handle h) override { Inner.Save_Images(h); }
  Brontel::Diagnostic_Array Diagnostics(Brontel::Handle h) override { return Inner.Diagnostics(h); }
  void Report(Brontel::Handle h) override { Inner.Report(h); }
  void Iterate_Names(Brontel::Handle h, const std::function<void(std::string_view)>& p) override {
    Inner.Iterate_Names(h, p);
  }
};

// The program's entry is a function without arguments, so it finds the language of the running
// test through this pointer. SetUp sets it and TearDown clears it; Test_Main must not run outside
// that span.
Observing_Language* Current = nullptr;
void Test_Main() { Language::Brontel::Brontel_Main_With(*Current); }

using Program_Checks::Recording_Console;

// Null leaves the launch plan's own console in place.
std::shared_ptr<Recording_Console> Console;
// A negative value leaves the directory selector as the launcher worked it out.
int Forced_Selector = -1;

// Run hands this to the launcher, which applies it to the launch plan before the program starts. A
// test therefore has to set Console and Forced_Selector before it calls Run.
void Adjust(L::Launch_Plan& plan) {
  if (Console) Program_Checks::Use_Console(plan, 3, Console);
  // The first launch word is the directory's selector: with 2 in it the program reports that
  // Directory has no such interface in its list.
  if (Forced_Selector >= 0) plan.Words.at(0) = static_cast<std::uint32_t>(Forced_Selector);
}

class Brontel_Program : public ::testing::Test {
 protected:
  void SetUp() override {
    state = Test_Support::Temporary_Folder("brontel-state");
    folder = Test_Support::Temporary_Folder("brontel-dir");
    Current = &language;
  }
  void TearDown() override {
    Console.reset();
    // The test's choices are globals and would otherwise carry over into the next test.
    Forced_Selector = -1;
    Current = nullptr;
    std::filesystem::remove_all(state);
    // One test takes away the write permission; it has to be back before the folder's contents can
    // be removed.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder);
  }
  // Runs the program with the test's arguments followed by its own temporary folders, so that
  // {"-e", "1+1"} becomes -e 1+1 --state STATE -d FOLDER. It returns the launcher's status, while
  // outcome tells whether the program replied and with what failure text.
  int Run(Strings arguments, L::Outcome& outcome) {
    L::Program program = Language::Brontel::Brontel_Program(Test_Main);
    program.Adjust_Launch = Adjust;
    arguments.insert(arguments.end(), {"--state", state.string(), "-d", folder.string()});
    return L::Run(program, arguments, &outcome);
  }
  Observing_Language language;
  std::filesystem::path state, folder;
};

TEST_F(Brontel_Program, An_Expression_Runs_With_The_Defaults_And_Agrees_With_The_Manifest) {
  language.Inner.Evaluate_Text = [](std::string_view) { return std::string("2"); };
  L::Outcome outcome;
  EXPECT_EQ(Run({"-e", "1+1"}, outcome), 0);
  EXPECT_TRUE(outcome.Replied);
  // No -c was given, so the core size is the default of 262144. Finish has to follow even a single
  // evaluation.
  EXPECT_EQ(language.Inner.Calls, (Strings{"Create 262144", "Evaluate 1+1", "Finish"}));
  EXPECT_EQ(language.At_Create.Kind, Kelm::Paths::Directory_Kind::Writable_Directory);
  EXPECT_EQ(language.At_Create.Command_Name, "Language.Brontel.Brontel");
  // The launcher has used up the options, so none of them reach the program as plain arguments.
  EXPECT_EQ(language.At_Create.Argument_Count, 0u);
  EXPECT_EQ(L::Check_Declarations(L::Parse_Manifest(std::string_view(Language::Brontel::Brontel_Manifest,
                                                                       Language::Brontel::Brontel_Manifest_Length))),
            Strings{});
}

TEST_F(Brontel_Program, Main_Takes_Core_And_Report_From_The_Command_Line) {
  L::Outcome outcome;
  // -c replaces the default core size with 1000, and -r adds the report after main has run. The
  // expected list also fixes the order: the file is compiled and its images saved before the
  // action runs.
  EXPECT_EQ(Run({"-m", "Main.hs", "-c", "1000", "-r"}, outcome), 0);
  EXPECT_EQ(language.Inner.Calls, (Strings{"Create 1000", "Set_Timing on", "Compile_File Main.hs", "Save_Images",
                                           "Run_Action main", "Report", "Finish"}));
}

TEST_F(Brontel_Program, A_Folder_The_User_May_Not_Write_Is_Handed_Read_Only) {
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Asks for the actual right and not the mode bits: a privileged user can write the folder
  // despite them, and the read-only case then cannot be produced.
  if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "the test runs with rights to write any folder";
  language.Inner.Evaluate_Text = [](std::string_view) { return std::string("I"); };
  L::Outcome outcome;
  EXPECT_EQ(Run({"-e", "()"}, outcome), 0);
  EXPECT_EQ(language.At_Create.Kind, Kelm::Paths::Directory_Kind::Directory);
}

TEST_F(Brontel_Program, Failures_Reach_The_Launcher_As_Their_Texts) {
  struct Case {
    Strings arguments;
    int selector;
    std::string text;
  } cases[] = {
      {{"-e", "1"}, 2, "unhandled exception CONSTRAINT_ERROR: Directory: no such interface in its list"},
      {{"-m", "prog/Main.hs"}, -1, "prog/Main.hs failed"},
  };
  // Matters only to the second case, which compiles a file; the first one fails over its selector
  // before any compiling.
  language.Inner.File_Diagnostics = {Fake::Error_At(1, 1, "parse error")};
  for (const Case& c : cases) {
    language.Inner.Calls.clear();
    // The first case forces the selector 2; the second passes -1 and so keeps the launcher's own.
    Forced_Selector = c.selector;
    L::Outcome outcome;
    EXPECT_EQ(Run(c.arguments, outcome), 1) << c.text;
    EXPECT_EQ(outcome.Failure_Text, c.text);
  }
  // The two modes together are a command line refused before the launch.
  language.Inner.Calls.clear();
  Forced_Selector = -1;
  {
    L::Outcome refused;
    // Status 2 marks a refused command line, against 1 for a program that ran and failed. Nothing
    // was launched, so there is no reply and the language was not called.
    EXPECT_EQ(Run({"-e", "1", "-m", "m.hs"}, refused), 2);
    EXPECT_FALSE(refused.Replied);
    EXPECT_TRUE(language.Inner.Calls.empty());
  }
  // A bad selector stops before anything is made.
  Forced_Selector = 2;
  language.Inner.Calls.clear();
  L::Outcome outcome;
  // The status is left aside here, as the first case above checks it; what counts is that not even
  // Create was called.
  Run({"-e", "1"}, outcome);
  EXPECT_TRUE(language.Inner.Calls.empty());
}

TEST_F(Brontel_Program, The_Loop_Runs_At_The_Console_Until_Quit) {
  // The loop asks for the type of what was typed and, for an Int, runs it wrapped in print. So "1
  // + 2" is looked up in Programs as "print (1 + 2)".
  language.Inner.Types = {{"1 + 2", "Int"}};
  language.Inner.Programs["print (1 + 2)"] = [](Brontel::IO::Abstraction& io) {
    Fake::Language::Write(io, 1, "3\n");
    return Fake::Ok("I");
  };
  // Tab completes the command with its blank, and ":quit " is not ":quit";
  // Ctrl-D at the empty line ends the loop.
  Console = std::make_shared<Recording_Console>("1 + 2\r:help\r:qu\t\r\x04");
  L::Outcome outcome;
  EXPECT_EQ(Run({}, outcome), 0);
  EXPECT_EQ(outcome.Failure_Text, "");
  // Four prompts for four inputs: the expression, :help, the completed ":quit " with its blank,
  // and the empty line where Ctrl-D ends the loop.
  EXPECT_EQ(Console->Screen,
            "Prelude> 1 + 2\n3\n"
            "Prelude> :help\n:help: unknown command; the commands are :type EXPR, :compile EXPR, :report and :quit\n"
            "Prelude> :quit \n:quit : unknown command; the commands are :type EXPR, :compile EXPR, :report and :quit\n"
            "Prelude> \n");
  EXPECT_EQ(language.Inner.Calls.front(), "Create 262144");
  // The handle is finished also when the loop ends by Ctrl-D and not by a command.
  EXPECT_EQ(language.Inner.Calls.back(), "Finish");
}

TEST(Brontel, TheExecutableCarriesTheSameManifest) {
  // Compares the manifest inside the built executable with the one compiled into this test. The
  // length is passed along, so the text need not end at a zero byte.
  const L::Command_Manifest manifest = Program_Checks::Built_Manifest(
      "brontel", std::string_view(Language::Brontel::Brontel_Manifest, Language::Brontel::Brontel_Manifest_Length));
  EXPECT_EQ(manifest.Value("command"), "Language.Brontel.Brontel");
  ASSERT_EQ(manifest.Roles.size(), 6u);
  ASSERT_EQ(manifest.Arguments.size(), 5u);
  EXPECT_EQ(manifest.Arguments[2].Name, "Directory");
  // The selector's name is made from the argument's name, so renaming Directory changes both.
  EXPECT_EQ(manifest.Arguments[2].Selector_Name(), "Directory'Selector");
}

}  // namespace
