// morvane's test interpreter, and the whole program run in this process over a
// recording console: its manifest against its declarations, what reaches the
// console through the terminal protocol, and the interrupt it ignores.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "kelm/host/launcher/launcher.hpp"
#include "programs/morvane.hpp"
#include "tests/programs/launcher_tests/program_fixture.hpp"
#include "tests/support/recording_writer.hpp"

namespace {

namespace L = Kelm::Host::Launcher;
namespace Interpreter = Kelm::Interfaces::Commands::Interpreter;
using Kelm::Core::Morvane::Test_Interpreter;
using Kelm::Host::Fault;

// ---------------------------------------------------------------- the interpreter

using Test_Support::Recording_Writer;

// Tests a small line interpreter directly, then the whole program around it, driven by scripted
// keys over a recording console. The direct tests call Complete and Execute and look at
// candidates, statuses and writes. The program tests go through the fixture's Run, which sets the
// global Console before the launch so that Use_Recording_Console can put it into the plan; the
// screen and modes are read from it afterwards. The program changes the process's SIGINT action,
// which the fixture restores after each test.
std::vector<std::string> Candidates(Test_Interpreter& t, std::string_view line, std::size_t cursor) {
  std::vector<std::string> all;
  // Complete must run first: it returns how many candidates there are, and they are then read by
  // an index that starts at 1.
  const std::size_t n = t.Complete(line, cursor);
  for (std::size_t i = 1; i <= n; ++i) all.push_back(t.Completion(i) + "|" + t.Completion_Suffix(i));
  return all;
}

TEST(Test_Interpreter, Completes) {
  struct Case {
    std::string_view line;
    std::size_t cursor;
    std::vector<std::string> candidates;
    std::size_t start;
  } cases[] = {
      {"app", 3, {"apple| ", "applet| "}, 0},
      {"ban", 3, {"banana| "}, 0},
      {"d", 1, {"docs|/"}, 0},
      {"x app", 5, {"apple| ", "applet| "}, 2},
      {"", 0, {"apple| ", "applet| ", "banana| ", "docs|/"}, 0},
      {"x ", 2, {"apple| ", "applet| ", "banana| ", "docs|/"}, 2},
      {"apples", 6, {}, 0},
      {"applet", 6, {"applet| "}, 0},
      {"bandocs", 3, {"banana| "}, 0},  // only what stands before the cursor counts
      {"a b do", 6, {"docs|/"}, 4},
  };
  for (const Case& c : cases) {
    Test_Interpreter t;
    EXPECT_EQ(Candidates(t, c.line, c.cursor), c.candidates) << c.line;
    // The start is where the word at the cursor begins, so "x app" gives 2. It is set even when
    // nothing matches, as for "apples".
    EXPECT_EQ(t.Completion_Start(), c.start) << c.line;
  }
}

TEST(Test_Interpreter, AnswersLinesUntilQuitOrTheEnd) {
  Test_Interpreter t;
  Recording_Writer out;
  EXPECT_EQ(t.Prompt(), "line> ");
  EXPECT_EQ(t.Initial_Status(), 0u);
  EXPECT_EQ(t.Execute("hello", out), Interpreter::Status::DONE);
  // Only the exact text "quit" ends the session; with a trailing space it is run like any other
  // line.
  EXPECT_EQ(t.Execute("quit ", out), Interpreter::Status::DONE);
  EXPECT_EQ(t.Execute("", out), Interpreter::Status::DONE);
  EXPECT_EQ(out.Writes, (std::vector<std::string>{"ran hello\n", "ran quit \n", "ran \n"}));
  t.Continue();
  EXPECT_EQ(t.Execute("quit", out), Interpreter::Status::FINISHED);
  EXPECT_EQ(out.Writes.size(), 3u);
  Test_Interpreter ended;
  ended.End();
  // After End even a non-empty line is finished without being run, so the count of writes stays at
  // 3.
  EXPECT_EQ(ended.Execute("", out), Interpreter::Status::FINISHED);
  EXPECT_EQ(ended.Execute("more", out), Interpreter::Status::FINISHED);
  EXPECT_EQ(out.Writes.size(), 3u);
}

// ---------------------------------------------------------------- the program

using Program_Checks::Recording_Console;

std::shared_ptr<Recording_Console> Console;

void Use_Recording_Console(L::Launch_Plan& plan) {
  // Slot 0 is the console and slot 1 the signal handle, the order the last test finds in the
  // manifest's roles.
  ASSERT_EQ(plan.Caps.size(), 2u);
  Program_Checks::Use_Console(plan, 0, Console);
}

// Passing null as the new action makes sigaction report the current one without changing it.
struct sigaction Interrupt_Action() {
  struct sigaction action {};
  sigaction(SIGINT, nullptr, &action);
  return action;
}

class Morvane_Program : public ::testing::Test {
 protected:
  // An ignored SIGINT would outlast the test, since the action belongs to the process, and would
  // break the SIG_DFL assertion if that test ran again.
  void TearDown() override {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(SIGINT, &action, nullptr);
  }
  int Run(std::string keys, L::Outcome& outcome) {
    // A width of 20 leaves room for both candidates, "apple   applet", on one row.
    Console = std::make_shared<Recording_Console>(std::move(keys), 20);
    L::Program program = L::The_Program;
    program.Adjust_Launch = Use_Recording_Console;
    return L::Run(program, {}, &outcome);
  }
};

TEST_F(Morvane_Program, RunsItsSessionAndAgreesWithItsManifest) {
  ASSERT_EQ(Interrupt_Action().sa_handler, SIG_DFL);
  L::Outcome outcome;
  // The literals are split because a hex escape takes in all hex digits that follow: "\x15d" would
  // be read as one character.
  EXPECT_EQ(Run("hello\r" "app\t\t\x15" "d\t\r" "abc\x03" "quit\r", outcome), 0);
  EXPECT_TRUE(outcome.Replied);
  EXPECT_EQ(outcome.Failure_Text, "");
  // The first tab extends "app" to "apple", the part both candidates share; the second lists them
  // and draws the line again. Ctrl-U then wipes five characters with five backspaces, five spaces
  // and five backspaces. Ctrl-C drops "abc" without running it.
  EXPECT_EQ(Console->Screen,
            "line> hello\nran hello\n"
            "line> apple\napple   applet\nline> apple\b\b\b\b\b     \b\b\b\b\b"
            "docs/\nran docs/\n"
            "line> abc^C\n"
            "line> quit\n");
  // The last change of mode turns echo back on, so the terminal is not left raw.
  EXPECT_EQ(Console->Modes.back(), "echo");
  EXPECT_EQ(L::Check_Declarations(L::Parse_Manifest(L::The_Program.Manifest)), std::vector<std::string>{});
  // The program asked to ignore the interrupt: a SIGINT now does nothing.
  EXPECT_EQ(Interrupt_Action().sa_handler, SIG_IGN);
  // With the default action this would kill the test process, so getting past it is the check.
  raise(SIGINT);
}

TEST_F(Morvane_Program, CtrlDAtAnEmptyLineEnds) {
  L::Outcome outcome;
  // The first Ctrl-D does nothing because "x" is on the line. The backspace erases it, and the
  // second Ctrl-D ends the session.
  EXPECT_EQ(Run("x\x04\x08\x04", outcome), 0);
  EXPECT_EQ(Console->Screen, "line> x\b \b\n");
}

TEST_F(Morvane_Program, ALostConsoleIsAFailure) {
  L::Outcome outcome;
  // The keys run out with no quit or Ctrl-D, so Read_Key answers CLOSED, which must surface as
  // exit code 1 and not as a normal end.
  EXPECT_EQ(Run("ab", outcome), 1);
  EXPECT_EQ(outcome.Failure_Text,
            "unhandled exception KELM.INTERFACES.OBJECTS.INVOCATION_ERROR: Screens.Terminal.Read_Key");
}

TEST(Morvane, TheExecutableCarriesTheSameManifest) {
  const L::Command_Manifest manifest = Program_Checks::Built_Manifest("morvane", L::The_Program.Manifest);
  EXPECT_EQ(manifest.Value("command"), "Kelm.Core.Morvane");
  ASSERT_EQ(manifest.Roles.size(), 2u);
  EXPECT_EQ(manifest.Roles[0].Name, "Screens.Console");
  EXPECT_EQ(manifest.Roles[1].Kind, L::Service_Kind::SYSTEM_HANDLE_SIGNAL);
}

}  // namespace
