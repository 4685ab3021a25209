// The read-eval-print session over a recording language: which text is
// evaluated for a line, what is shown on which side, the commands with their
// exact spellings, failures turned into text, and completion.
#include <gtest/gtest.h>

#include <utility>

#include "brontel/session/repl.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/session/fake_language.hpp"
#include "tests/brontel/session/session_fixture.hpp"

namespace {

using Piece = std::pair<std::string, bool>;  // text, error side
using Pieces = std::vector<Piece>;
using Brontel::Evaluation_Result;
using Brontel::IO::Abstraction;

// Keeps each call as a piece of its own, in order, so that a test checks how the text was split
// and on which side each part went, as well as the words.
class Recording_Output final : public Brontel::Repl::Output_Interface {
 public:
  Pieces Got;
  // The view is copied into a string here, so a piece stays valid after the call has returned.
  void Put_Output(std::string_view text, bool is_error) override { Got.emplace_back(text, is_error); }
};

class Repl_Test : public Session_Test::Streams_And_Folder {
 protected:
  void SetUp() override {
    Session_Test::Streams_And_Folder::SetUp();
    language.Types = {{"1 + 2", "Int"},
                      {"putStrLn \"hi\"", "IO ()"},
                      {"return 5", "IO Int"},
                      {"mkIOStream", "IOStream"},
                      {"head \"\"", "Char"},
                      {"map", "(a -> b) -> [a] -> [b]"},
                      {"putStr \"abc\" >> error \"boom\"", "IO a"}};
    // The key " :quit" keeps its leading blank, because a line that does not begin with the colon
    // is typed whole as an expression.
    language.Type_Diagnostics = {{"nothing", {Fake::Error_At(1, 1, "undefined variable nothing")}},
                                 {" :quit", {Fake::Error_At(1, 2, "parse error")}},
                                 {"lenient", {Fake::Warning_At(1, 1, "a warning while typing")}}};
    // This text has both a type and a warning, so typing it succeeds and still leaves a diagnostic
    // behind.
    language.Types["lenient"] = "Int";
    // Each program writes through the program IO it is given, on handle 1. The text in Ok is the
    // result: "I", as an action without a value gives it, shows nothing, while "5" and "K" are
    // shown on a line after the run.
    language.Programs = {
        {"print (1 + 2)", [](Abstraction& io) { Fake::Language::Write(io, 1, "3\n"); return Fake::Ok("I"); }},
        {"putStrLn \"hi\"", [](Abstraction& io) { Fake::Language::Write(io, 1, "hi\n"); return Fake::Ok("I"); }},
        {"return 5", [](Abstraction&) { return Fake::Ok("5"); }},
        {"mkIOStream", [](Abstraction&) { return Fake::Ok("K"); }},
        {"print (head \"\")",
         [](Abstraction&) {
           return Fake::Fail(Brontel::Error_Kind::Error_Call, "Prelude.head: empty list");
         }},
        {"putStr \"abc\" >> error \"boom\"",
         [](Abstraction& io) {
           Fake::Language::Write(io, 1, "abc");
           return Fake::Fail(Brontel::Error_Kind::Error_Call, "boom");
         }},
    };
    // The first argument is passed on to the language's Create, the second turns the timing report
    // on.
    session.Start(1000, false);
  }
  void TearDown() override {
    // The session is finished while the streams and the folder of the base still exist.
    session.Finish();
    Session_Test::Streams_And_Folder::TearDown();
  }
  // Runs one line with both records emptied first, so the checks after it see that line alone,
  // without the calls made by Start or by an earlier line.
  int Run(std::string_view line) {
    output.Got.clear();
    language.Calls.clear();
    return session.Execute(line, output);
  }
  // The texts handed over for evaluation, in order. Other calls, such as Type_Of, are passed over;
  // 14 is the length of "Evaluate_Line " with its blank.
  std::vector<std::string> Evaluated() const {
    std::vector<std::string> texts;
    for (const std::string& c : language.Calls)
      if (c.starts_with("Evaluate_Line ")) texts.push_back(c.substr(14));
    return texts;
  }

  // Must stand before the session, whose initializer takes it: members are made in this order and
  // destroyed in the reverse one.
  Fake::Language language;
  Brontel::Repl::Session session{language};
  Recording_Output output;
};

TEST_F(Repl_Test, Start_Makes_A_Quiet_Handle_Whose_Program_IO_Is_The_Session) {
  EXPECT_FALSE(language.Echo);
  EXPECT_FALSE(language.Timing);
  EXPECT_EQ(language.IO, &session.IO);
  EXPECT_EQ(session.Prompt(), "Prelude> ");
  Fake::Language timed;
  Brontel::Repl::Session reporting(timed);
  reporting.Start(5, true);
  EXPECT_TRUE(timed.Timing);
  // The handle is created before any other call reaches the language.
  EXPECT_EQ(timed.Calls.front(), "Create 5");
}

TEST_F(Repl_Test, Expressions_Are_Wrapped_In_Print_Unless_Their_Type_Mentions_IO) {
  struct Case {
    std::string line;
    std::string evaluated;
    Pieces shown;
  } cases[] = {
      {"1 + 2", "print (1 + 2)", {{"3\n", false}}},
      {"putStrLn \"hi\"", "putStrLn \"hi\"", {{"hi\n", false}}},
      // An action with a result, and a type that merely contains the letters
      // IO: run as they are, and the value follows on a line of its own.
      {"return 5", "return 5", {{"5\n", false}}},
      {"mkIOStream", "mkIOStream", {{"K\n", false}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), Brontel::Repl::Line_Done) << c.line;
    // Calls also holds the question for the type, so only the evaluated texts are compared.
    EXPECT_EQ(Evaluated(), std::vector<std::string>{c.evaluated}) << c.line;
    EXPECT_EQ(output.Got, c.shown) << c.line;
  }
}

TEST_F(Repl_Test, Failures_Are_Shown_On_The_Error_Side_And_Answer_1) {
  EXPECT_EQ(Run("nothing"), Brontel::Repl::Line_Failed);
  EXPECT_EQ(output.Got, (Pieces{{"user input:1:1: undefined variable nothing\n", true}}));
  // An expression that has no type is never evaluated.
  EXPECT_TRUE(Evaluated().empty());

  // The type is Char, so the program that fails is the wrapped one, print (head ""). The session
  // adds the line end to the message.
  EXPECT_EQ(Run("head \"\""), Brontel::Repl::Line_Failed);
  EXPECT_EQ(output.Got, (Pieces{{"Prelude.head: empty list\n", true}}));

  // What the program wrote is handed over first, as output.
  EXPECT_EQ(Run("putStr \"abc\" >> error \"boom\""), Brontel::Repl::Line_Failed);
  EXPECT_EQ(output.Got, (Pieces{{"abc", false}, {"boom\n", true}}));
}

TEST_F(Repl_Test, A_Compile_Failure_Shows_The_Diagnostics_Of_The_Evaluation) {
  // With a type and no typing diagnostics the line gets as far as the evaluation, and the failure
  // comes from there.
  language.Types["x"] = "Int";
  language.Evaluation_Diagnostics = {Fake::Error_At(1, 8, "ambiguous type variable")};
  language.Programs["print (x)"] = [](Abstraction&) {
    return Fake::Fail(Brontel::Error_Kind::Compile_Failure, "rejected");
  };
  // Column 8 of "print (x)" is the line's own column 1.
  EXPECT_EQ(Run("x"), Brontel::Repl::Line_Failed);
  // The diagnostics stand in for the result's own message, "rejected", which is not shown.
  EXPECT_EQ(output.Got, (Pieces{{"user input:1:1: ambiguous type variable\n", true}}));
  // A place in the wrapping is where the line's text begins.
  language.Types["  x"] = "Int";
  // Column 1 lies in the 7 characters of "print (", so no column of the line answers to it. The
  // place becomes column 3, where x stands after its two blanks.
  language.Evaluation_Diagnostics = {Fake::Error_At(1, 1, "no instance")};
  language.Programs["print (  x)"] = [](Abstraction&) {
    return Fake::Fail(Brontel::Error_Kind::Compile_Failure, "rejected");
  };
  EXPECT_EQ(Run("  x"), Brontel::Repl::Line_Failed);
  EXPECT_EQ(output.Got, (Pieces{{"user input:1:3: no instance\n", true}}));
}

// The place a failed match names was found in the wrapping too; an error
// the program raised with a text of its own is shown as it is.
TEST_F(Repl_Test, A_Failed_Match_Is_Told_At_The_Lines_Own_Column) {
  // Only a match failure placed in the user input is moved. Column 18 less the 7 characters of
  // "print (" is 11; column 3 lies within the wrapping and becomes the start of the text, which is
  // 3 again after two blanks. A place in Lib.hs stays, and so does 1:20 in an error call, although
  // it looks like a place in the line.
  struct Case {
    std::string line;
    Brontel::Error_Kind kind;
    std::string message;  // as the evaluation of the wrapped line gives it
    std::string shown;
  } cases[] = {
      {"let f 0 = 1 in f 2", Brontel::Error_Kind::Match_Failure, "user input:1:18: Non-exhaustive patterns in f",
       "user input:1:11: Non-exhaustive patterns in f\n"},
      {"  g 1", Brontel::Error_Kind::Match_Failure, "user input:1:3: Non-exhaustive patterns in g",
       "user input:1:3: Non-exhaustive patterns in g\n"},
      {"h 1", Brontel::Error_Kind::Match_Failure, "Lib.hs:4:1: Non-exhaustive patterns in h",
       "Lib.hs:4:1: Non-exhaustive patterns in h\n"},
      {"k 1", Brontel::Error_Kind::Error_Call, "user input:1:20: said so", "user input:1:20: said so\n"},
  };
  for (const Case& c : cases) {
    language.Types[c.line] = "Int";
    const std::string message = c.message;
    const Brontel::Error_Kind kind = c.kind;
    // The copies are captured by value, since the stored program outlives this pass of the loop.
    language.Programs["print (" + c.line + ")"] = [message, kind](Abstraction&) { return Fake::Fail(kind, message); };
    output.Got.clear();
    EXPECT_EQ(Run(c.line), Brontel::Repl::Line_Failed) << c.line;
    EXPECT_EQ(output.Got, (Pieces{{c.shown, true}})) << c.line;
  }
}

TEST_F(Repl_Test, Warnings_Do_Not_Stop_A_Line_And_Are_Shown_After_It_Ran) {
  language.Evaluation_Diagnostics = {Fake::Warning_At(2, 3, "defaulted")};
  language.Programs["print (lenient)"] = [](Abstraction& io) {
    Fake::Language::Write(io, 1, "7\n");
    return Fake::Ok("I");
  };
  EXPECT_EQ(Run("lenient"), Brontel::Repl::Line_Done);
  // The warning given while typing is not shown, only that of the evaluation. Its column stays 3,
  // because the wrapping shifts the first line only and this place is on the second.
  EXPECT_EQ(output.Got, (Pieces{{"7\n", false}, {"user input:2:3: warning: defaulted\n", true}}));
}

TEST_F(Repl_Test, Exceptions_Become_Their_Full_Name_And_Message) {
  language.Programs["print (1 + 2)"] = [](Abstraction&) -> Evaluation_Result {
    throw Kelm::Constraint_Error("machine memory overflow in Append");
  };
  EXPECT_EQ(Run("1 + 2"), Brontel::Repl::Line_Failed);
  EXPECT_EQ(output.Got, (Pieces{{"CONSTRAINT_ERROR: machine memory overflow in Append\n", true}}));
  language.Programs["print (1 + 2)"] = [](Abstraction&) -> Evaluation_Result { throw Kelm::Program_Error(""); };
  EXPECT_EQ(Run("1 + 2"), Brontel::Repl::Line_Failed);
  // An empty message still leaves the colon and the blank after the name.
  EXPECT_EQ(output.Got, (Pieces{{"PROGRAM_ERROR: \n", true}}));
  language.Evaluation_Diagnostics = {Fake::Error_At(1, 1, "no instance")};
  // A compile error that is thrown is treated like a Compile_Failure result: the diagnostics are
  // shown, not the exception's name or its text "x".
  language.Programs["print (1 + 2)"] = [](Abstraction&) -> Evaluation_Result { throw Brontel::Compile_Error("x"); };
  EXPECT_EQ(Run("1 + 2"), Brontel::Repl::Line_Failed);
  EXPECT_EQ(output.Got, (Pieces{{"user input:1:1: no instance\n", true}}));
}

// A command needs its colon in the first column and its exact spelling: ":report " and ":quit "
// with a trailing blank are unknown, and " :quit" is typed as an expression. Blanks between :type
// and its expression are dropped, and blanks alone count as no expression. An empty or blank line
// succeeds without a call.
TEST_F(Repl_Test, Commands_Are_Matched_Exactly) {
  struct Case {
    std::string line;
    int answer;
    Pieces shown;
    std::string call;  // the language call the line makes, if any
  } cases[] = {
      {":type map", 0, {{"(a -> b) -> [a] -> [b]\n", false}}, "Type_Of map"},
      {":type nothing", 1, {{"user input:1:1: undefined variable nothing\n", true}}, "Type_Of nothing"},
      {":type", 1, {{"usage: :type EXPR (the type of an expression)\n", true}}, ""},
      {":type   ", 1, {{"usage: :type EXPR (the type of an expression)\n", true}}, ""},
      {":compile", 1, {{"usage: :compile EXPR (the combinator code of an expression)\n", true}}, ""},
      {":type  map", 0, {{"(a -> b) -> [a] -> [b]\n", false}}, "Type_Of map"},
      {":compile 1", 0, {{"S K 1\n", false}}, "Compile 1"},
      {":report", 0, {}, "Report"},
      {":report ", 1, {{":report : unknown command; the commands are :type EXPR, :compile EXPR, :report and :quit\n", true}}, ""},
      {":quit ", 1, {{":quit : unknown command; the commands are :type EXPR, :compile EXPR, :report and :quit\n", true}}, ""},
      {":help", 1, {{":help: unknown command; the commands are :type EXPR, :compile EXPR, :report and :quit\n", true}}, ""},
      {" :quit", 1, {{"user input:1:2: parse error\n", true}}, "Type_Of  :quit"},
      {"", 0, {}, ""},
      {"   ", 0, {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), c.answer) << c.line;
    EXPECT_EQ(output.Got, c.shown) << c.line;
    // An empty call means that the language must not have been asked at all.
    const std::vector<std::string> calls = c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call};
    EXPECT_EQ(language.Calls, calls)
        << c.line;
  }
  // None of the near spellings of :quit has ended the session.
  EXPECT_FALSE(session.Ended);
}

TEST_F(Repl_Test, A_Line_Is_Read_As_UTF_8_Into_Latin_1_Characters) {
  // The language sees one byte a character; the session's own texts go back as UTF-8.
  language.Type_Diagnostics["caf\xE9"] = {Fake::Error_At(1, 1, "undefined variable caf\xE9")};
  EXPECT_EQ(Run("caf\xC3\xA9"), Brontel::Repl::Line_Failed);
  EXPECT_EQ(language.Calls, std::vector<std::string>{"Type_Of caf\xE9"});
  EXPECT_EQ(output.Got, (Pieces{{"user input:1:1: undefined variable caf\xC3\xA9\n", true}}));
  // C3 BF is the character FF, the last one of Latin-1, and is still accepted.
  EXPECT_EQ(Run(":caf\xC3\xA9\xC3\xBF"), Brontel::Repl::Line_Failed);
  EXPECT_EQ(output.Got, (Pieces{{":caf\xC3\xA9\xC3\xBF: unknown command; the commands are :type EXPR, :compile EXPR, :report and :quit\n", true}}));
  // A character beyond Latin-1, or bytes that are not UTF-8, refuse the
  // whole line, at the first such character's column.
  struct Case {
    // In the first case the quote and the a take columns 1 and 2, so the euro sign is at 3, and
    // the later character is not mentioned. U+0100 is the first code past Latin-1. A lone E9 and a
    // C3 cut off by the end of the line are both told as U+FFFD.
    std::string line;
    std::string message;
  } cases[] = {
      {"\"a\xE2\x82\xAC\" \xF0\x9F\x98\x80", "user input:1:3: the character U+20AC is beyond Latin-1"},
      {"\xC4\x80", "user input:1:1: the character U+0100 is beyond Latin-1"},
      {"ab\xE9", "user input:1:3: the character U+FFFD (or bytes that are not UTF-8) is beyond Latin-1"},
      {"ab\xC3", "user input:1:3: the character U+FFFD (or bytes that are not UTF-8) is beyond Latin-1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), Brontel::Repl::Line_Failed) << c.line;
    // The line is refused before the language sees any of it.
    EXPECT_TRUE(language.Calls.empty()) << c.line;
    EXPECT_EQ(output.Got, (Pieces{{c.message + ", and a line holds only Latin-1's characters\n", true}})) << c.line;
  }
}

TEST_F(Repl_Test, Quit_And_End_Finish_The_Session) {
  EXPECT_EQ(Run(":quit"), Brontel::Repl::Line_Quit);
  EXPECT_TRUE(session.Ended);
  // Once ended, the session answers every further line with Line_Quit and does not look at it.
  EXPECT_EQ(Run("1 + 2"), Brontel::Repl::Line_Quit);
  EXPECT_TRUE(language.Calls.empty());
  Fake::Language other;
  Brontel::Repl::Session ended(other);
  ended.Start(10, false);
  ended.End();
  Recording_Output out;
  EXPECT_EQ(ended.Execute("1 + 2", out), Brontel::Repl::Line_Quit);
  // Both calls come from Start; neither End nor the refused line added one.
  EXPECT_EQ(other.Calls, (std::vector<std::string>{"Create 10", "Set_Timing off"}));
  // Start again: the session runs lines once more.
  ended.Start(10, false);
  EXPECT_FALSE(ended.Ended);
}

TEST_F(Repl_Test, Files_A_Line_Left_Open_Are_Released_Uncommitted) {
  language.Types["w"] = "IO ()";
  language.Programs["w"] = [](Abstraction& io) {
    // A file name reaches the IO one character at a time, and true marks the first, which starts a
    // new name.
    io.Name_Char('l', true);
    for (char c : std::string("eft.txt")) io.Name_Char(static_cast<unsigned char>(c), false);
    const std::int32_t handle = io.Open(Brontel::IO::Write_Mode);
    Fake::Language::Write(io, static_cast<std::uint32_t>(handle), "data");
    return Fake::Fail(Brontel::Error_Kind::Error_Call, "failed after opening");
  };
  // The line is repeated to show that open files do not pile up from one failed run to the next.
  // Run empties the output each time, so the check below sees the last run only.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Run("w"), Brontel::Repl::Line_Failed) << k;
  EXPECT_EQ(output.Got, (Pieces{{"failed after opening\n", true}}));
  EXPECT_TRUE(session.IO.Files.empty());
  // The "data" written before the failure never got into the host's file.
  EXPECT_EQ(Host_File("left.txt"), "");
}

TEST_F(Repl_Test, The_Output_Object_Is_Set_Only_While_A_Line_Runs) {
  EXPECT_EQ(session.IO.Output, nullptr);
  language.Types["o"] = "IO ()";
  Brontel::Repl::Output_Interface* seen = nullptr;
  language.Programs["o"] = [&](Abstraction&) {
    // Read from inside the program, as that is the moment at which a line is running.
    seen = session.IO.Output;
    return Fake::Ok("I");
  };
  Run("o");
  EXPECT_EQ(seen, &output);
  EXPECT_EQ(session.IO.Output, nullptr);
}

// Complete works out the candidates and the other calls read them, numbered from 1.
// Completion_Start, asked after this function, therefore speaks of the same line and cursor.
std::vector<std::string> Candidates(Brontel::Repl::Session& s, std::string_view line, std::size_t cursor) {
  s.Complete(line, cursor);
  std::vector<std::string> all;
  for (std::size_t i = 1; i <= s.Completion_Count(); ++i) all.push_back(s.Completion(i));
  return all;
}

TEST_F(Repl_Test, Completion_Offers_Commands_After_A_Leading_Colon_Else_Names) {
  // The list holds map twice, to be offered once, and texts that are no names, such as "+", "<Eq
  // a>" and "'quote", which are not offered.
  language.Names = {"map",     "mapM",   "max",   "map",     "Maybe",   "m'",     "'quote", "+",
                    "<Eq a>",  "$method:Eq:==", "foo.bar", "foo.baz", "_hidden", "return", "repeat", "Prelude.map"};
  // The start is the offset from 0 of the word being completed: 1 in ":re", after the colon, and 3
  // in "x :re", where the colon does not lead and names are offered. Case counts, so "m" does not
  // give Maybe, and a dotted name is one word. Candidates are sorted by byte, which puts m' before
  // map. An empty word gets none.
  struct Case {
    std::string line;
    std::size_t cursor;
    std::vector<std::string> candidates;
    std::size_t start;
  } cases[] = {
      {":re", 3, {"report"}, 1},
      {":ty", 3, {"type"}, 1},
      {":", 1, {}, 1},
      {":q", 2, {"quit"}, 1},
      {"x :re", 5, {"repeat", "return"}, 3},
      {"ma", 2, {"map", "mapM", "max"}, 0},
      {"map xs", 2, {"map", "mapM", "max"}, 0},  // only what stands before the cursor
      {"ma", 40, {"map", "mapM", "max"}, 0},     // a cursor past the end is the end
      {"Ma", 2, {"Maybe"}, 0},
      {"m", 1, {"m'", "map", "mapM", "max"}, 0},
      {"foo.ba", 6, {"foo.bar", "foo.baz"}, 0},
      {"(Prelude.ma", 11, {"Prelude.map"}, 1},
      {"_", 1, {"_hidden"}, 0},
      {"f (", 3, {}, 3},
      {"", 0, {}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Candidates(session, c.line, c.cursor), c.candidates) << c.line;
    EXPECT_EQ(session.Completion_Start(), c.start) << c.line;
  }
  // Three candidates are found, so 4 and 0 lie just outside the valid numbers 1 to 3.
  session.Complete("ma", 2);
  EXPECT_THROW(session.Completion(4), Kelm::Assertion_Error);
  EXPECT_THROW(session.Completion(0), Kelm::Assertion_Error);
}

// A name begins with a letter or an underscore; digits, quotes and dots may only follow.
TEST(Repl, Names_Offered_For_Completion) {
  for (std::string_view yes : {"a", "_", "x'", "Data.List.map", "A1_b"}) EXPECT_TRUE(Brontel::Repl::Is_Name_Text(yes)) << yes;
  for (std::string_view no : {"", "1a", "'a", ".a", "a+", "<Eq a>", "$x"}) EXPECT_FALSE(Brontel::Repl::Is_Name_Text(no)) << no;
}

}  // namespace

namespace {

// There is no session member here, because Console_Loop is given the language and runs a session
// of its own.
class Console_Loop_Test : public Session_Test::Streams_And_Folder {
 protected:
  Fake::Language language;
};

TEST_F(Console_Loop_Test, Reads_Lines_From_Standard_Input_Until_Quit) {
  language.Types = {{"1 + 2", "Int"}};
  language.Programs["print (1 + 2)"] = [](Abstraction& io) {
    Fake::Language::Write(io, 1, "3\n");
    return Fake::Ok("I");
  };
  // The carriage return must be dropped for the first line to match its table entry, and the line
  // after :quit must stay unread.
  input->push_back("1 + 2\r\n:help\n:quit\n1 + 2\n");
  Brontel::Repl::Console_Loop(64, false, language);
  // The answer to :help goes to the error stream, so the second and third prompts stand side by
  // side.
  EXPECT_EQ(Output(), "Prelude> 3\nPrelude> Prelude> ");
  // Flushed so that text still held in the stream's buffer is there when Error_Output reads it.
  Kelm::Crtl::fflush(Kelm::Crtl::Stderr());
  EXPECT_EQ(Error_Output(), ":help: unknown command; the commands are :type EXPR, :compile EXPR, :report and :quit\n");
  EXPECT_EQ(language.Live_Handles, 0);
}

TEST_F(Console_Loop_Test, Ends_With_A_Line_End_At_The_End_Of_Input) {
  // This last line has no line end, yet it counts as a line: a second prompt follows it. That
  // prompt meets the end of input and is closed with a line end.
  input->push_back("1 + 2");
  language.Types = {{"1 + 2", "Int"}};
  Brontel::Repl::Console_Loop(64, false, language);
  EXPECT_EQ(Output(), "Prelude> Prelude> \n");
  EXPECT_EQ(language.Live_Handles, 0);
}

}  // namespace
