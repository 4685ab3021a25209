// The run procedure and the line editor's adapter: the directory bound as the
// program sees it, the mode chosen by which texts are given with the failure
// texts, the console writes in pieces of 1,024 bytes, and the answers of the
// commands interpreter interface.
#include <gtest/gtest.h>

#include "brontel/environment/image_cache.hpp"
#include "brontel/session/run.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/paths.hpp"
#include "tests/brontel/session/fake_language.hpp"
#include "tests/brontel/session/session_fixture.hpp"
#include "tests/support/recording_writer.hpp"

namespace {

namespace Interpreter = Kelm::Interfaces::Commands::Interpreter;
namespace RP = Language::Brontel::Run_Procedure;
using Strings = std::vector<std::string>;

using Test_Support::Recording_Writer;

// Runs the run procedure and the line editor's adapter against a fake language that logs its
// calls, on the temporary folder and recorded streams of the session fixture. The run tests go
// through Run, which makes the directory argument and calls the procedure, or through Failure_Of,
// which turns the failure of a run into its text. The adapter is called directly, once its session
// is started. The bound directory and the image cache directory are process state, so the fixture
// resets both before each test.
TEST(Writer_Output, Splits_Text_Into_Writes_Of_At_Most_1024_Bytes) {
  // 2500 is 1024 + 1024 + 452. A length that is an exact multiple leaves no empty write at the
  // end, and an empty text makes no write.
  struct Case {
    std::size_t length;
    std::vector<std::size_t> writes;
  } cases[] = {{2500, {1024, 1024, 452}}, {1024, {1024}}, {1025, {1024, 1}}, {2048, {1024, 1024}}, {1, {1}}, {0, {}}};
  for (const Case& c : cases) {
    std::string text;
    // 1024 is not a multiple of 26, so neighbouring full pieces differ and a swap of them would
    // show in the joined text.
    for (std::size_t k = 0; k < c.length; ++k) text += static_cast<char>('a' + k % 26);
    Recording_Writer writer;
    RP::Writer_Output output(writer);
    output.Put_Output(text, c.length % 2 == 0);  // either side goes to the console alike
    std::vector<std::size_t> sizes;
    std::string joined;
    for (const std::string& w : writer.Writes) {
      sizes.push_back(w.size());
      joined += w;
    }
    EXPECT_EQ(sizes, c.writes) << c.length;
    EXPECT_EQ(joined, text) << c.length;
  }
}

class Run_Procedure : public Session_Test::Streams_And_Folder {
 protected:
  // The base binds the folder as the current directory. Resetting that, and emptying the cache
  // directory, means that what a test finds bound afterwards was bound by the run itself.
  void SetUp() override {
    Session_Test::Streams_And_Folder::SetUp();
    Kelm::Paths::Reset();
    Brontel::Images::Set_Cache_Directory("");
  }
  // The run procedure over a Directory argument on the test's folder.
  void Run(std::string_view expression, std::string_view main, bool writable, bool report = false) {
    namespace Directory_Interface = Kelm::Interfaces::Files::Directory;
    namespace Writable_Interface = Kelm::Interfaces::Files::Writable_Directory;
    // Both clients are declared outside the branches because directory points to one of them until
    // the call below returns.
    Directory_Interface::Client::Directory_Client read_only;
    Writable_Interface::Client::Writable_Directory_Client read_write;
    Directory_Interface::Directory_Object* directory = nullptr;
    if (writable) {
      read_write.Init(Test_Support::Host_Folder(root, Kelm::Host::Linux_Files::Access::WRITABLE));
      directory = &read_write;
    } else {
      read_only.Init(Test_Support::Host_Folder(root, Kelm::Host::Linux_Files::Access::READ_ONLY));
      directory = &read_only;
    }
    Kelm::Interfaces::Screens::Terminal::Client::Terminal_Client no_console;
    // The 321 comes back in the language's log as "Create 321".
    Language::Brontel::Brontel(no_console, expression, main, *directory, 321, report, language);
  }
  // Catches the last-chance failure alone; an exception of another type goes through and fails the
  // test. The directory is writable in these runs.
  std::string Failure_Of(std::string_view expression, std::string_view main) {
    try {
      Run(expression, main, true);
    } catch (const Kelm::Last_Chance::Failed& e) {
      return e.what();
    }
    return "(no failure)";
  }
  Fake::Language language;
};

TEST_F(Run_Procedure, The_Directory_Is_Bound_With_The_Rights_It_Came_With) {
  language.Evaluate_Text = [](std::string_view) { return std::string("I"); };
  Run("()", "", false);
  EXPECT_EQ(Kelm::Paths::Current_Kind(), Kelm::Paths::Directory_Kind::Directory);
  // The cache directory is set even when the directory came with read access only.
  EXPECT_EQ(Brontel::Images::Cache_Directory(), "//cache");
  Kelm::Paths::Reset();
  Run("()", "", true);
  EXPECT_EQ(Kelm::Paths::Current_Kind(), Kelm::Paths::Directory_Kind::Writable_Directory);
}

TEST_F(Run_Procedure, An_Expression_With_A_Main_Is_Refused_Before_Anything_Runs) {
  EXPECT_EQ(Failure_Of("1", "m.hs"), "give an expression or a main, not both");
  // Not even Create was called: the two texts are checked before the language is touched.
  EXPECT_TRUE(language.Calls.empty());
  // Both were bound already.
  EXPECT_TRUE(Kelm::Paths::Has_Current());
  EXPECT_EQ(Brontel::Images::Cache_Directory(), "//cache");
}

TEST_F(Run_Procedure, The_Mode_Follows_The_Texts_Given) {
  language.Evaluate_Text = [](std::string_view) { return std::string("I"); };
  Run(" ", "", true);  // a blank expression is an expression
  // The blank goes on untrimmed: "Evaluate " followed by " " gives the two spaces.
  EXPECT_EQ(language.Calls, (Strings{"Create 321", "Evaluate  ", "Finish"}));
  language.Calls.clear();
  Run("", "prog/Main.hs", true, true);
  // The order matters here: timing is set before the file is compiled, images are saved before
  // main runs, and the report comes before Finish.
  EXPECT_EQ(language.Calls, (Strings{"Create 321", "Set_Timing on", "Compile_File prog/Main.hs", "Save_Images",
                                     "Run_Action main", "Report", "Finish"}));
}

TEST_F(Run_Procedure, Failed_Runs_Are_The_Programs_Failures) {
  // The run replaces the error's own text, so "boom" is not in the failure.
  language.Evaluate_Text = [](std::string_view) -> std::string { throw Brontel::Runtime_Error("boom"); };
  EXPECT_EQ(Failure_Of("head []", ""), "the expression failed");
  language.File_Diagnostics = {Fake::Error_At(1, 1, "parse error")};
  EXPECT_EQ(Failure_Of("", "prog/Main.hs"), "prog/Main.hs failed");
  // The diagnostics set above still hold for this run. The name is quoted with its blanks, hence
  // two spaces before "failed".
  EXPECT_EQ(Failure_Of("", " x.hs "), " x.hs  failed");
}

class Interpreter_Test : public Session_Test::Streams_And_Folder {
 protected:
  Fake::Language language;
};

TEST_F(Interpreter_Test, Answers_The_Line_Editor_For_The_Session) {
  RP::Brontel_Interpreter interpreter(language);
  interpreter.Session.Start(9, false);
  // x has a type and a diagnostic; the diagnostic decides, and Execute answers FAILED.
  language.Types = {{"1", "Int"}, {"x", "Int"}};
  language.Type_Diagnostics = {{"x", {Fake::Error_At(1, 1, "undefined variable x")}}};
  // The expression 1 is run as the action print (1), so the program is entered under that text.
  language.Programs["print (1)"] = [](Brontel::IO::Abstraction& io) {
    Fake::Language::Write(io, 1, "1\n");
    return Fake::Ok("I");
  };
  language.Names = {"map", "mapM"};
  Recording_Writer console;
  EXPECT_EQ(interpreter.Initial_Status(), 0u);
  EXPECT_EQ(interpreter.Prompt(), "Prelude> ");
  EXPECT_EQ(interpreter.Execute("1", console), Interpreter::Status::DONE);
  EXPECT_EQ(interpreter.Execute("x", console), Interpreter::Status::FAILED);
  EXPECT_EQ(console.Writes, (Strings{"1\n", "user input:1:1: undefined variable x\n"}));
  // Complete returns the number of completions, which are then read by an index from 1, while
  // Completion_Start is an offset from 0. For ":ty" it is 1, so the colon stays in place.
  EXPECT_EQ(interpreter.Complete("ma", 2), 2u);
  EXPECT_EQ(interpreter.Completion_Start(), 0u);
  EXPECT_EQ(interpreter.Completion(2), "mapM");
  EXPECT_EQ(interpreter.Completion_Suffix(1), " ");
  EXPECT_EQ(interpreter.Completion_Suffix(2), " ");
  EXPECT_EQ(interpreter.Complete(":ty", 3), 1u);
  EXPECT_EQ(interpreter.Completion(1), "type");
  EXPECT_EQ(interpreter.Completion_Start(), 1u);
  interpreter.Continue();
  EXPECT_EQ(interpreter.Execute(":quit", console), Interpreter::Status::FINISHED);
  RP::Brontel_Interpreter ended(language);
  ended.Session.Start(9, false);
  ended.End();
  // Drops what was logged up to here, so that the check below sees only what Execute does after
  // End.
  language.Calls.clear();
  EXPECT_EQ(ended.Execute("1", console), Interpreter::Status::FINISHED);
  EXPECT_TRUE(language.Calls.empty());
  interpreter.Session.Finish();
  ended.Session.Finish();
}

}  // namespace
