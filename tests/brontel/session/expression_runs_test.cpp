// Expression mode and main mode over a recording language: what reaches
// standard output and error, the order of the main run's steps, and which
// failures answer False and which pass through.
#include <gtest/gtest.h>

#include "brontel/session/expression_runs.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/text_output.hpp"
#include "tests/brontel/session/fake_language.hpp"
#include "tests/brontel/session/session_fixture.hpp"
#include "vorn/handles.hpp"

namespace {

using Strings = std::vector<std::string>;

class Runs : public Session_Test::Streams_And_Folder {
 protected:
  // Standard error is flushed first, since text still in its buffer would be missing from what is
  // read back.
  std::string Errors() {
    Kelm::Crtl::fflush(Kelm::Crtl::Stderr());
    return Error_Output();
  }
  Fake::Language language;
};

TEST_F(Runs, An_Expression_Writes_Its_Shown_Value_Unless_It_Is_Unit) {
  struct Case {
    std::string value;
    std::string written;
  } cases[] = {{"3", "3\n"}, {"I", ""}, {"K (S K)", "K (S K)\n"}, {"", "\n"}};
  // The value I, the encoding of unit, prints nothing at all, not even a line end. The others get
  // one line each, including K (S K), which is a combinator term but not unit.
  for (const Case& c : cases) {
    // Output gathers across runs, so it is emptied to compare each case with its own text alone.
    out->clear();
    language.Evaluate_Text = [&](std::string_view) { return c.value; };
    EXPECT_TRUE(Brontel::Run::Evaluate_Expression("e", 4096, language)) << c.value;
    EXPECT_EQ(Output(), c.written) << c.value;
  }
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(language.Live_Handles, 0);
  // The size given to Evaluate_Expression reaches Create unchanged.
  EXPECT_EQ(language.Calls.front(), "Create 4096");
}

TEST_F(Runs, An_Expression_That_Fails_Answers_False_With_Its_Handle_Finished) {
  language.Evaluate_Text = [](std::string_view) -> std::string { throw Brontel::Compile_Error("x"); };
  EXPECT_FALSE(Brontel::Run::Evaluate_Expression("1 +", 10, language));
  EXPECT_EQ(Errors(), "");  // the diagnostics were echoed as reported
  // Unlike a compile error, a runtime error has not been reported yet, so its message is written
  // here, followed by a line end.
  language.Evaluate_Text = [](std::string_view) -> std::string { throw Brontel::Runtime_Error("Prelude.head: empty list"); };
  EXPECT_FALSE(Brontel::Run::Evaluate_Expression("head []", 10, language));
  EXPECT_EQ(Errors(), "Prelude.head: empty list\n");
  EXPECT_EQ(Output(), "");
  EXPECT_EQ(language.Live_Handles, 0);
}

TEST_F(Runs, Other_Failures_Pass_Through_And_Leave_The_Handle) {
  language.Evaluate_Text = [](std::string_view) -> std::string { throw Vorn::Memory_Exhausted("out of memory"); };
  EXPECT_THROW(Brontel::Run::Evaluate_Expression("[1..]", 10, language), Vorn::Memory_Exhausted);
  // The count rises to 1 here and to 2 after the main run, because neither run finishes its handle
  // when such an exception passes through.
  EXPECT_EQ(language.Live_Handles, 1);
  language.Action = [] { throw Kelm::Program_Error("broken"); };
  EXPECT_THROW(Brontel::Run::Run_Main("Main.hs", 10, false, language), Kelm::Program_Error);
  EXPECT_EQ(language.Live_Handles, 2);
}

TEST_F(Runs, Main_Is_Compiled_Then_Cached_Then_Run) {
  language.Action = [] { Kelm::Text_Output::Put_Line("main ran"); };
  EXPECT_TRUE(Brontel::Run::Run_Main("prog/Main.hs", 77, false, language));
  // Saving comes before running, so the compiled images are kept even if main fails.
  EXPECT_EQ(language.Calls, (Strings{"Create 77", "Set_Timing off", "Compile_File prog/Main.hs", "Save_Images",
                                     "Run_Action main", "Finish"}));
  EXPECT_EQ(Output(), "main ran\n");
  language.Calls.clear();
  // Timing adds one step, Report, which has to come after main has run and before the handle is
  // finished.
  EXPECT_TRUE(Brontel::Run::Run_Main("Main.hs", 77, true, language));
  EXPECT_EQ(language.Calls, (Strings{"Create 77", "Set_Timing on", "Compile_File Main.hs", "Save_Images",
                                     "Run_Action main", "Report", "Finish"}));
}

TEST_F(Runs, Warnings_Alone_Do_Not_Stop_Main_But_An_Error_Does) {
  language.File_Diagnostics = {Fake::Warning_At(1, 1, "w")};
  EXPECT_TRUE(Brontel::Run::Run_Main("Main.hs", 1, false, language));
  language.Calls.clear();
  // The warning comes first, so looking at the first diagnostic alone would miss the error.
  language.File_Diagnostics = {Fake::Warning_At(1, 1, "w"), Fake::Error_At(2, 1, "e")};
  EXPECT_FALSE(Brontel::Run::Run_Main("Main.hs", 1, false, language));
  // An error skips both Save_Images and Run_Action, so nothing of a failed compilation is cached
  // or run, but the handle is still finished.
  EXPECT_EQ(language.Calls, (Strings{"Create 1", "Set_Timing off", "Compile_File Main.hs", "Finish"}));
  EXPECT_EQ(Errors(), "");
}

TEST_F(Runs, A_Failing_Main_Ends_Its_Output_Line_Before_The_Message) {
  language.Action = [] {
    // Put leaves the line open, so this text is still pending when the exception is thrown.
    Kelm::Text_Output::Put("abc");
    throw Brontel::Runtime_Error("boom");
  };
  // Timing is on, which makes the missing Report below meaningful: a main that fails is not timed
  // in the output.
  EXPECT_FALSE(Brontel::Run::Run_Main("Main.hs", 1, true, language));
  // Sent before the message was written, without a line end of its own.
  EXPECT_EQ(*out, Strings{"abc"});
  EXPECT_EQ(Errors(), "boom\n");
  EXPECT_EQ(language.Calls.back(), "Finish");
  EXPECT_EQ(std::count(language.Calls.begin(), language.Calls.end(), "Report"), 0);
  // The images were written before main ran.
  EXPECT_NE(std::find(language.Calls.begin(), language.Calls.end(), "Save_Images"), language.Calls.end());
}

}  // namespace
