// The editor loop against a fake terminal and a fake interpreter: the exact
// bytes of echo, redraws and listings, history, reverse search, completion,
// cancel, the end of input and the terminal's set-up around Execute.
#include "kelm/line_editor/line_editors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "kelm/invocation/objects.hpp"
#include "kelm/base/exceptions.hpp"

namespace {

namespace Terminal = Kelm::Interfaces::Screens::Terminal;
namespace Interpreter = Kelm::Interfaces::Commands::Interpreter;
using Interpreter::Status;
using Kelm::Capability;
using Kelm::Word;

constexpr Word UP = 0x110000, DOWN = 0x110001, LEFT = 0x110002, RIGHT = 0x110003;

// Keys come from a queue; when it runs dry Read_Key fails as a closed
// terminal would, so that a test never waits.
class Fake_Terminal final : public Terminal::Terminal_Object {
 public:
  std::deque<Terminal::Key> Keys;
  std::vector<std::string> Writes;  // each Write, in order
  std::vector<std::string> Events;  // every other call, and "write" for each Write
  Terminal::Size Size_Answer{0, 0};

  void Type(std::string_view text) {
    for (char c : text) Keys.push_back({static_cast<unsigned char>(c), 0});
  }
  void Key(Word code, Word modifiers = 0) { Keys.push_back({code, modifiers}); }
  std::string Output() const {
    std::string all;
    for (const std::string& w : Writes) all += w;
    return all;
  }
  // The writes from index From on, joined.
  std::string Output_From(std::size_t from) const {
    std::string all;
    for (std::size_t i = from; i < Writes.size(); ++i) all += Writes[i];
    return all;
  }

  Capability Reader_Cap() override { return 0; }
  std::size_t Read(std::span<std::byte>) override { return 0; }
  Capability Writer_Cap() override { return 0; }
  void Write(std::span<const std::byte> bytes) override {
    Writes.emplace_back(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Events.push_back("write");
  }
  Capability Stream_Cap() override { return 0; }
  Capability Terminal_Cap() override { return 0; }
  Terminal::Size Get_Size() override {
    Events.push_back("size");
    return Size_Answer;
  }
  void Move_Cursor(Word, Word) override { Events.push_back("move"); }
  void Clear() override { Events.push_back("clear"); }
  void Clear_To_End_Of_Line() override { Events.push_back("clear to end"); }
  void Scroll(std::int32_t) override { Events.push_back("scroll"); }
  void Set_Attributes(bool a, bool b) override {
    Events.push_back(std::string("attributes ") + (a ? "1" : "0") + (b ? "1" : "0"));
  }
  Terminal::Key Read_Key() override {
    if (Keys.empty()) throw Kelm::Interfaces::Objects::Invocation_Error("Screens.Terminal.Read_Key");
    Terminal::Key k = Keys.front();
    Keys.pop_front();
    return k;
  }
  void Disable_Line_Editing() override { Events.push_back("editing off"); }
  void Enable_Line_Editing() override { Events.push_back("editing on"); }
  void Enable_Echo() override { Events.push_back("echo on"); }
  void Disable_Echo() override { Events.push_back("echo off"); }
  void Set_Interrupt(Capability cap) override { Events.push_back("interrupt " + std::to_string(cap)); }
};

// Records what it is asked; "quit" finishes; Answers, when not empty, gives
// the statuses of the next Executes.
class Fake_Interpreter final : public Interpreter::Interpreter_Object {
 public:
  std::string Prompt_Text = "> ";
  std::vector<std::string> Candidates;
  std::size_t Start = 0;
  std::string Suffix = " ";
  std::deque<Status> Answers;
  std::vector<std::string> Calls;
  std::vector<std::string> Executed;

  std::size_t Initial_Status() override { return 0; }
  Status Execute(std::string_view line, Kelm::Interfaces::Streams::Writer::Writer_Object&) override {
    Calls.push_back("execute " + std::string(line));
    Executed.emplace_back(line);
    if (line == "quit") return Status::FINISHED;
    if (!Answers.empty()) {
      Status s = Answers.front();
      Answers.pop_front();
      return s;
    }
    return Status::DONE;
  }
  std::string Prompt() override { return Prompt_Text; }
  std::size_t Complete(std::string_view line, std::size_t cursor) override {
    Calls.push_back("complete " + std::string(line) + " " + std::to_string(cursor));
    return Candidates.size();
  }
  std::size_t Completion_Start() override { return Start; }
  std::string Completion(std::size_t i) override { return Candidates.at(i - 1); }
  std::string Completion_Suffix(std::size_t) override { return Suffix; }
  void Continue() override { Calls.push_back("continue"); }
  void End() override { Calls.push_back("end"); }
};

// A screen that moves one column for each character, as the editor assumes:
// its last row, without trailing blanks, and the cursor column. A UTF-8
// continuation byte belongs to the character before it.
struct Screen {
  std::vector<std::vector<std::string>> Rows{{}};
  std::size_t Column = 0;
  void Feed(std::string_view bytes) {
    for (char c : bytes) {
      std::vector<std::string>& row = Rows.back();
      if (c == '\n') {
        Rows.emplace_back();
        Column = 0;
      } else if (c == '\b') {
        if (Column > 0) --Column;
      } else if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && Column > 0) {
        row[Column - 1] += c;
      } else {
        if (row.size() <= Column) row.resize(Column + 1, " ");
        row[Column++] = std::string(1, c);
      }
    }
  }
  std::string Last_Row() const {
    std::string row;
    for (const std::string& cell : Rows.back()) row += cell;
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
  }
};

class Editor : public ::testing::Test {
 protected:
  Fake_Terminal terminal;
  Fake_Interpreter interpreter;

  // Runs the editor on the queued keys and a closing "quit" line.
  void Run_Then_Quit(Capability interrupt = 0) {
    terminal.Keys.push_back({13, 0});
    terminal.Type("quit\r");
    Kelm::Line_Editors::Run(terminal, interpreter, interrupt);
  }
  // Runs the editor until the keys run out (the fake then fails Read_Key).
  void Run_Dry() {
    EXPECT_THROW(Kelm::Line_Editors::Run(terminal, interpreter, 0), Kelm::Interfaces::Objects::Invocation_Error);
  }
  Screen Screen_Now() const {
    Screen s;
    s.Feed(terminal.Output());
    return s;
  }
  void Enter_Lines(std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) {
      terminal.Type(l);
      terminal.Key(13);
    }
  }
};

TEST_F(Editor, PromptIsCutTo200Bytes) {
  interpreter.Prompt_Text = std::string(199, 'p') + "qrs";
  terminal.Type("quit\r");
  Kelm::Line_Editors::Run(terminal, interpreter, 0);
  ASSERT_FALSE(terminal.Writes.empty());
  EXPECT_EQ(terminal.Writes[0], std::string(199, 'p') + "q");
}

TEST_F(Editor, TypingInTheMiddleWritesTheCharacterTheRestAndBackspaces) {
  terminal.Type("ac");
  terminal.Key(LEFT);
  terminal.Type("b");
  terminal.Key(13);
  terminal.Type("quit\r");
  Kelm::Line_Editors::Run(terminal, interpreter, 0);
  // "> ", then a and c each with an empty rest, the move left, and b with
  // the rest "c" and one backspace; Enter moves to the end over the "c".
  const std::vector<std::string> expected = {"> ", "a", "", "", "c", "", "", "\b", "b", "c", "\b", "c", "\n"};
  ASSERT_GE(terminal.Writes.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(terminal.Writes.begin(), terminal.Writes.begin() + expected.size()), expected);
  ASSERT_FALSE(interpreter.Executed.empty());
  EXPECT_EQ(interpreter.Executed[0], "abc");
}

TEST_F(Editor, DeletionsEchoTheRestAndBlankTheTail) {
  struct Case {
    std::string_view typed;
    std::vector<Terminal::Key> keys;
    std::string echo;  // what the keys write after the typing
    std::string executed;
  } cases[] = {
      {"ab cd", {{23, 0}}, "\b\b  \b\b", "ab "},                      // Ctrl-W: back to the word, blank it
      {"abcd", {{LEFT, 0}, {LEFT, 0}, {21, 0}}, "\b\b\b\bcd  \b\b\b\b", "cd"},  // Ctrl-U in the middle
      {"abc", {{LEFT, 0}, {8, 0}}, "\b\bc \b\b", "ac"},                // Backspace
      {"abc", {{1, 0}, {0x110009, 0}}, "\b\b\bbc \b\b\b", "bc"},       // Home, Delete
      {"abc", {{1, 0}, {8, 0}}, "\b\b\b", "abc"},                      // Backspace at the start deletes nothing
      {"abc", {{5, 0}, {0x110009, 0}}, "", "abc"},                     // Delete at the end deletes nothing
  };
  for (const Case& c : cases) {
    Fake_Terminal t;
    Fake_Interpreter i;
    t.Type(c.typed);
    const std::size_t typed_writes = 1 + 3 * c.typed.size();
    for (const Terminal::Key& k : c.keys) t.Keys.push_back(k);
    t.Keys.push_back({13, 0});
    t.Type("quit\r");
    Kelm::Line_Editors::Run(t, i, 0);
    std::string after = t.Output_From(typed_writes);
    const std::size_t line_end = after.find('\n');
    ASSERT_NE(line_end, std::string::npos);
    // Enter first moves to the end of the line by writing what follows the cursor.
    Screen s;
    s.Feed(t.Output().substr(0, t.Output().find('\n')));
    std::string row = "> " + c.executed;
    while (row.back() == ' ') row.pop_back();
    EXPECT_EQ(s.Last_Row(), row) << c.typed;
    ASSERT_FALSE(i.Executed.empty());
    EXPECT_EQ(i.Executed[0], c.executed) << c.typed;
    EXPECT_EQ(after.substr(0, c.echo.size()), c.echo) << c.typed;
  }
}

TEST_F(Editor, IgnoredKeysWriteNothing) {
  terminal.Type("a");
  terminal.Key('b', 4);         // Alt-b
  terminal.Key(0x110100);       // beyond the table
  terminal.Key(0x85);           // a C1 control code
  terminal.Key('c', 2);         // not text
  terminal.Key(0x110007);       // Page Up: no command
  terminal.Key(0x1F);           // a control code without a binding
  terminal.Key(13);
  terminal.Type("quit\r");
  Kelm::Line_Editors::Run(terminal, interpreter, 0);
  EXPECT_EQ(terminal.Output().substr(0, 6), "> a\n> ");
  EXPECT_EQ(interpreter.Executed[0], "a");
}

TEST_F(Editor, CharactersBeyondAsciiAreTypedAsUtf8AndTakeOneColumnEach) {
  constexpr Word E_ACUTE = 0xE9, EURO = 0x20AC;
  struct Case {
    std::vector<Terminal::Key> keys;
    std::string row;  // the last screen row once the keys are handled
    std::size_t column;
    std::string executed;  // the line Enter then runs
  } cases[] = {
      {{{'h', 0}, {E_ACUTE, 0}, {EURO, 0}, {'x', 0}}, "> h\xC3\xA9\xE2\x82\xACx", 6, "h\xC3\xA9\xE2\x82\xACx"},
      {{{'h', 0}, {E_ACUTE, 0}, {EURO, 0}, {'x', 0}, {LEFT, 0}, {LEFT, 0}}, "> h\xC3\xA9\xE2\x82\xACx", 4,
       "h\xC3\xA9\xE2\x82\xACx"},
      // Typing, deleting back and deleting to the start in the middle.
      {{{'h', 0}, {E_ACUTE, 0}, {'x', 0}, {LEFT, 0}, {'y', 0}}, "> h\xC3\xA9yx", 5, "h\xC3\xA9yx"},
      {{{'h', 0}, {E_ACUTE, 0}, {EURO, 0}, {'x', 0}, {LEFT, 0}, {LEFT, 0}, {8, 0}}, "> h\xE2\x82\xACx", 3,
       "h\xE2\x82\xACx"},
      {{{'h', 0}, {E_ACUTE, 0}, {EURO, 0}, {LEFT, 0}, {21, 0}}, "> \xE2\x82\xAC", 2, "\xE2\x82\xAC"},
      // A shorter entry from the history blanks what is left of the longer line.
      {{{E_ACUTE, 0}, {E_ACUTE, 0}, {E_ACUTE, 0}, {13, 0}, {'x', 0}, {UP, 0}, {DOWN, 0}}, "> x", 3, "x"},
  };
  for (const Case& c : cases) {
    for (bool enter : {false, true}) {
      Fake_Terminal t;
      Fake_Interpreter i;
      for (const Terminal::Key& k : c.keys) t.Keys.push_back(k);
      if (!enter) {
        EXPECT_THROW(Kelm::Line_Editors::Run(t, i, 0), Kelm::Interfaces::Objects::Invocation_Error);
        Screen screen;
        screen.Feed(t.Output());
        EXPECT_EQ(screen.Last_Row(), c.row) << c.row;
        EXPECT_EQ(screen.Column, c.column) << c.row;
      } else {
        t.Type("\rquit\r");
        Kelm::Line_Editors::Run(t, i, 0);
        ASSERT_GE(i.Executed.size(), 2u) << c.row;
        EXPECT_EQ(i.Executed[i.Executed.size() - 2], c.executed) << c.row;
      }
    }
  }
}

TEST_F(Editor, ALineThatDoesNotFitIsRefusedWholeAndItsRestIsReadWithIt) {
  const std::string refusal = "\nthe line is too long: a line holds at most 2000 bytes, so none of it was run\n";
  const std::string full(1999, 'a');
  struct Case {
    std::string_view what;
    std::vector<Terminal::Key> keys;  // after 1,999 bytes
  } cases[] = {
      {"typed beyond the end", {{'b', 0}, {'c', 0}, {'d', 0}}},
      {"a two-byte character in one byte of room", {{0xE9, 0}}},
      {"a completion that does not fit", {{' ', 0}, {'m', 0}, {9, 0}}},
      {"text that did not fit, then deleted", {{'b', 0}, {'c', 0}, {8, 0}, {8, 0}}},
  };
  for (const Case& c : cases) {
    Fake_Terminal t;
    Fake_Interpreter i;
    i.Candidates = {"map"};
    // A line that the interpreter wants continued is abandoned too.
    i.Answers = {Status::MORE};
    t.Type("more\r");
    t.Type(full);
    for (const Terminal::Key& k : c.keys) t.Keys.push_back(k);
    t.Type("\rnext\r");
    t.Key(UP);
    t.Key(UP);
    t.Type("\rquit\r");
    Kelm::Line_Editors::Run(t, i, 0);
    EXPECT_EQ(i.Executed, (std::vector<std::string>{"more", "next", "more", "quit"})) << c.what;
    const auto continued = std::find(i.Calls.begin(), i.Calls.end(), "continue");
    EXPECT_TRUE(continued != i.Calls.end() && continued + 1 != i.Calls.end() && *(continued + 1) == "execute next")
        << c.what;
    const std::string output = t.Output();
    EXPECT_NE(output.find(refusal), std::string::npos) << c.what;
    EXPECT_EQ(output.find(refusal), output.rfind(refusal)) << c.what;
  }
}

TEST_F(Editor, AnEntryBroughtInPlaceOfALineTooLongRuns) {
  struct Case {
    std::string_view what;
    std::vector<Terminal::Key> keys;  // after a line too long
    std::string executed;             // what Enter runs then, "" for nothing
  } cases[] = {
      {"Up", {{UP, 0}}, "entry"},
      {"Up, then back down to the fresh line", {{UP, 0}, {DOWN, 0}}, ""},
      {"a search that finds the entry", {{18, 0}, {'n', 0}}, "entry"},
      {"a search given up", {{18, 0}, {'n', 0}, {27, 0}}, ""},
      {"a search whose text is deleted again", {{18, 0}, {'n', 0}, {8, 0}, {27, 0}}, ""},
      // Nothing of the cut line is left: what is typed then is a line of its own.
      {"the line erased with Ctrl-U, then typed anew", {{21, 0}, {'n', 0}, {'e', 0}, {'w', 0}}, "new"},
      {"the line erased with Ctrl-W, then typed anew", {{23, 0}, {'n', 0}, {'e', 0}, {'w', 0}}, "new"},
      {"the line shortened, not erased", {{8, 0}, {8, 0}}, ""},
  };
  for (const Case& c : cases) {
    Fake_Terminal t;
    Fake_Interpreter i;
    t.Type("entry\r");
    t.Type(std::string(2001, 'a'));
    for (const Terminal::Key& k : c.keys) t.Keys.push_back(k);
    t.Type("\rquit\r");
    Kelm::Line_Editors::Run(t, i, 0);
    std::vector<std::string> executed{"entry"};
    if (!c.executed.empty()) executed.push_back(c.executed);
    executed.push_back("quit");
    EXPECT_EQ(i.Executed, executed) << c.what;
  }
}

TEST_F(Editor, ExecuteRunsWithEditingAndEchoOnAndTheInterruptHandedOver) {
  terminal.Type("x\r");
  Run_Then_Quit(7);
  std::vector<std::string> calls;
  for (const std::string& e : terminal.Events)
    if (e != "write") calls.push_back(e);
  const std::vector<std::string> one_line = {"editing off", "editing on", "echo on", "interrupt 7",
                                             "interrupt 0", "attributes 00"};
  std::vector<std::string> expected;
  for (int n = 0; n < 3; ++n) expected.insert(expected.end(), one_line.begin(), one_line.end());
  // The last line answered FINISHED: editing and echo on once more at the end.
  expected.push_back("editing on");
  expected.push_back("echo on");
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(interpreter.Executed, (std::vector<std::string>{"x", "", "quit"}));
}

TEST_F(Editor, NoInterruptCapabilityMeansNoSetInterrupt) {
  terminal.Type("quit\r");
  Kelm::Line_Editors::Run(terminal, interpreter, 0);
  for (const std::string& e : terminal.Events) EXPECT_EQ(e.find("interrupt"), std::string::npos);
}

TEST_F(Editor, CtrlDEndsOnlyAnEmptyLineAndEndComesBeforeTheEmptyExecute) {
  terminal.Type("ab");
  terminal.Key(4);  // ignored: the line is not empty
  terminal.Key(21);
  terminal.Key(4);
  interpreter.Answers = {Status::FINISHED};
  Kelm::Line_Editors::Run(terminal, interpreter, 0);
  EXPECT_EQ(interpreter.Calls, (std::vector<std::string>{"end", "execute "}));
  // Ctrl-U erased the line; Ctrl-D goes to its start (already there) and ends the row.
  EXPECT_EQ(terminal.Output(), "> ab\b\b  \b\b\n");
}

TEST_F(Editor, CtrlDWithoutFinishedReadsOnAndKeepsMore) {
  terminal.Key(4);
  terminal.Key(3);
  interpreter.Answers = {Status::MORE};
  Run_Then_Quit();
  // After End the empty Execute answered MORE, so Ctrl-C calls Continue.
  EXPECT_EQ(interpreter.Calls, (std::vector<std::string>{"end", "execute ", "continue", "execute ", "execute quit"}));
}

TEST_F(Editor, CtrlCThrowsTheLineAwayAfterMovingToItsEnd) {
  terminal.Type("ab");
  terminal.Key(LEFT);
  terminal.Key(3);
  Run_Then_Quit();
  EXPECT_EQ(terminal.Output().substr(0, 12), "> ab\bb^C\n> \n");
  EXPECT_EQ(interpreter.Executed, (std::vector<std::string>{"", "quit"}));
  for (const std::string& c : interpreter.Calls) EXPECT_NE(c, "continue");
  // A cancelled line is not in the history: Up finds "", which is not stored either.
  Fake_Terminal t;
  Fake_Interpreter i;
  t.Type("zz");
  t.Key(3);
  t.Key(UP);
  t.Key(13);
  t.Type("quit\r");
  Kelm::Line_Editors::Run(t, i, 0);
  EXPECT_EQ(i.Executed[0], "");
}

TEST_F(Editor, CtrlCAfterMoreCallsContinueOnce) {
  interpreter.Answers = {Status::MORE};
  terminal.Type("a\r");
  terminal.Key(3);
  terminal.Key(3);
  Run_Then_Quit();
  EXPECT_EQ(interpreter.Calls,
            (std::vector<std::string>{"execute a", "continue", "execute ", "execute quit"}));
  EXPECT_EQ(terminal.Output().substr(0, 20), "> a\n> ^C\n> ^C\n> \n> q");
}

TEST_F(Editor, AStatusOutOfRangePassesOut) {
  interpreter.Answers = {static_cast<Status>(9)};
  terminal.Type("a\r");
  EXPECT_THROW(Kelm::Line_Editors::Run(terminal, interpreter, 0), Kelm::Constraint_Error);
}

TEST_F(Editor, ATerminalFailurePassesOutWithEditingLeftOff) {
  terminal.Type("a");
  Run_Dry();
  EXPECT_EQ(terminal.Events.back(), "write");
  EXPECT_EQ(std::count(terminal.Events.begin(), terminal.Events.end(), "editing off"), 1);
  EXPECT_EQ(std::count(terminal.Events.begin(), terminal.Events.end(), "editing on"), 0);
}

// ---------------------------------------------------------------- history

TEST_F(Editor, HistoryKeepsNoEmptyLineAndNoRepeatOfTheNewest) {
  Enter_Lines({"a", "a", "", "b", "a"});
  for (int n = 0; n < 4; ++n) terminal.Key(16);  // the fourth goes nowhere
  terminal.Key(13);
  Enter_Lines({""});
  terminal.Key(16);
  terminal.Key(16);
  terminal.Key(16);
  terminal.Key(14);
  terminal.Key(13);
  Run_Then_Quit();
  // Stored: a, b, a. Four Ctrl-P reach the oldest a; then, with the entered a
  // not stored again, three Ctrl-P and one Ctrl-N give b.
  ASSERT_GE(interpreter.Executed.size(), 8u);
  EXPECT_EQ(interpreter.Executed[5], "a");
  EXPECT_EQ(interpreter.Executed[7], "b");
}

TEST_F(Editor, UpAndDownBringTheTypedTextBackWithTheCursorAtItsEnd) {
  Enter_Lines({"ab"});
  terminal.Type("xyz");
  terminal.Key(LEFT);
  terminal.Key(UP);
  terminal.Key(DOWN);
  terminal.Key(DOWN);  // nothing below the fresh line
  terminal.Type("!");
  terminal.Key(13);
  Run_Then_Quit();
  // Writes of the second line: prompt, three letters, the move left, then
  // two redraws of three Writes each.
  const std::size_t second = 1 + 3 * 2 + 2;  // first line: prompt, 2 letters, move to end, line feed
  const std::size_t redraws = second + 1 + 9 + 1;
  ASSERT_GE(terminal.Writes.size(), redraws + 6);
  const std::vector<std::string> expected = {"\b\b\b\b", "> ab ", "\b", "\b\b\b\b", "> xyz", ""};
  EXPECT_EQ(std::vector<std::string>(terminal.Writes.begin() + redraws, terminal.Writes.begin() + redraws + 6),
            expected);
  EXPECT_EQ(interpreter.Executed[1], "xyz!");
}

TEST_F(Editor, AnEntryInTheLineIsACopy) {
  Enter_Lines({"one"});
  terminal.Key(UP);
  terminal.Key(8);
  terminal.Key(DOWN);
  terminal.Key(UP);
  terminal.Key(13);
  Run_Then_Quit();
  EXPECT_EQ(interpreter.Executed[1], "one");
}

TEST_F(Editor, The501stLineDropsTheFirst) {
  for (int n = 1; n <= 501; ++n) Enter_Lines({"l" + std::to_string(n)});
  for (int n = 0; n < 501; ++n) terminal.Key(UP);
  terminal.Key(13);
  Run_Then_Quit();
  EXPECT_EQ(interpreter.Executed[501], "l2");
}

TEST_F(Editor, SixteenFullLinesFillTheAreaAndTheSeventeenthDropsTheOldest) {
  for (char c = 'a'; c < 'a' + 17; ++c) {
    terminal.Type(std::string(2000, c));
    terminal.Key(13);
  }
  for (int n = 0; n < 17; ++n) terminal.Key(UP);
  terminal.Key(13);
  Run_Then_Quit();
  ASSERT_EQ(interpreter.Executed.size(), 20u);
  EXPECT_EQ(interpreter.Executed[0], std::string(2000, 'a'));
  EXPECT_EQ(interpreter.Executed[17], std::string(2000, 'b'));
}

// ---------------------------------------------------------------- reverse search

TEST_F(Editor, ReverseSearch) {
  Enter_Lines({"cat one", "cab two", "dog"});
  terminal.Type("xy");
  struct Step {
    Terminal::Key key;
    std::string row;      // the screen's row after the key
    std::size_t column;   // and its cursor
  } steps[] = {
      {{18, 0}, "(search) '': xy", 14},
      {{'c', 0}, "(search) 'c': cab two", 21},
      {{'a', 0}, "(search) 'ca': cab two", 22},    // the current match is tried again first
      {{'t', 0}, "(search) 'cat': cat one", 23},
      {{8, 0}, "(search) 'ca': cab two", 22},      // Backspace searches again from the newest
      {{18, 0}, "(search) 'ca': cat one", 22},     // Ctrl-R searches below the match
      {{18, 0}, "(no match) 'ca': cat one", 24},   // nothing further: the line stays
      {{'z', 0}, "(no match) 'caz': cat one", 25},
      {{27, 0}, "> xy", 3},                         // Escape: the line and cursor of the start
  };
  // The keys again and again, one more each time, to look at the screen after each.
  for (std::size_t n = 0; n < std::size(steps); ++n) {
    Fake_Terminal t;
    Fake_Interpreter i;
    for (std::string_view l : {"cat one", "cab two", "dog"}) {
      t.Type(l);
      t.Key(13);
    }
    t.Type("xy");
    t.Key(LEFT);
    for (std::size_t k = 0; k <= n; ++k) t.Keys.push_back(steps[k].key);
    EXPECT_THROW(Kelm::Line_Editors::Run(t, i, 0), Kelm::Interfaces::Objects::Invocation_Error);
    Screen s;
    s.Feed(t.Output());
    EXPECT_EQ(s.Last_Row(), steps[n].row) << n;
    EXPECT_EQ(s.Column, steps[n].column) << n;
  }
}

TEST_F(Editor, StartingASearchIsOneRedraw) {
  Enter_Lines({"dog"});
  terminal.Type("xy");
  terminal.Key(LEFT);
  terminal.Key(18);
  Run_Dry();
  // Back over the prompt and the cursor's byte, the search prompt with the
  // line, back to the cursor.
  const std::vector<std::string> last(terminal.Writes.end() - 3, terminal.Writes.end());
  EXPECT_EQ(last, (std::vector<std::string>{"\b\b\b", "(search) '': xy", "\b"}));
}

TEST_F(Editor, AnyOtherKeyEndsTheSearchAndActs) {
  Enter_Lines({"make all", "git status"});
  terminal.Key(18);
  terminal.Type("mak");
  terminal.Key(13);  // runs the found line
  terminal.Key(18);
  terminal.Type("stat");
  terminal.Key(1);  // Home: the search ends and the cursor goes to the start
  terminal.Type("x");
  terminal.Key(13);
  terminal.Key(18);
  terminal.Type("all");
  terminal.Key(7);  // Ctrl-G: back to the empty line
  terminal.Type("q");
  terminal.Key(13);
  Run_Then_Quit();
  ASSERT_GE(interpreter.Executed.size(), 5u);
  EXPECT_EQ(interpreter.Executed[2], "make all");
  EXPECT_EQ(interpreter.Executed[3], "xgit status");
  EXPECT_EQ(interpreter.Executed[4], "q");
}

TEST_F(Editor, SearchTextStopsAt80Characters) {
  Enter_Lines({std::string(100, 'a')});
  terminal.Key(18);
  terminal.Type(std::string(85, 'a'));
  Run_Dry();
  Screen s = Screen_Now();
  EXPECT_EQ(s.Last_Row(), "(search) '" + std::string(80, 'a') + "': " + std::string(100, 'a'));
}

TEST_F(Editor, AfterASearchUpMovesFromTheFoundEntry) {
  Enter_Lines({"first", "second", "third"});
  terminal.Key(18);
  terminal.Type("sec");
  terminal.Key(UP);  // ends the search at entry 2, then goes to entry 1
  terminal.Key(13);
  Run_Then_Quit();
  EXPECT_EQ(interpreter.Executed[3], "first");
}

// ---------------------------------------------------------------- completion

TEST_F(Editor, CompletionToACommonPrefixThenListing) {
  interpreter.Candidates = {"apple", "applet"};
  terminal.Type("app");
  terminal.Key(9);
  const std::size_t after_typing = 1 + 3 * 3;
  terminal.Key(9);
  Run_Dry();
  const std::vector<std::string> expected = {
      "le", "", "",                  // the first Tab completes to the prefix
      "\n", "apple   ", "applet\n",  // the second lists, in columns of 8
      "> ", "apple", ""};
  EXPECT_EQ(std::vector<std::string>(terminal.Writes.begin() + after_typing, terminal.Writes.end()), expected);
  EXPECT_EQ(interpreter.Calls, (std::vector<std::string>{"complete app 3", "complete apple 5"}));
}

TEST_F(Editor, NoCommonAdditionListsAtTheSecondTab) {
  interpreter.Candidates = {"ab", "ac"};
  terminal.Type("xa");
  interpreter.Start = 1;
  terminal.Key(9);
  terminal.Key(9);
  terminal.Key(9);  // the listing started the count again
  Run_Dry();
  EXPECT_EQ(terminal.Output_From(7), "\nab  ac\n> xa");
}

TEST_F(Editor, OtherKeysResetTheTabCountButIgnoredOnesAlsoDo) {
  interpreter.Candidates = {"ab", "ac"};
  terminal.Type("a");
  terminal.Key(9);
  terminal.Key('z', 4);  // ignored, yet the Tab count goes back to 0
  terminal.Key(9);
  terminal.Key(9, 4);    // a Tab with bit 2 still completes
  Run_Dry();
  EXPECT_EQ(std::count(interpreter.Calls.begin(), interpreter.Calls.end(), "complete a 1"), 3);
  EXPECT_EQ(terminal.Output(), "> a\nab  ac\n> a");
}

TEST_F(Editor, AUniqueCandidateIsCompletedWithItsSuffix) {
  interpreter.Candidates = {"banana"};
  interpreter.Suffix = "/";
  terminal.Type("x ban");
  interpreter.Start = 2;
  terminal.Key(9);
  terminal.Key(13);
  Run_Then_Quit();
  EXPECT_EQ(interpreter.Executed[0], "x banana/");
}

TEST_F(Editor, ReplaceWordKeepsTheSharedPartAndReplacesTheRest) {
  interpreter.Candidates = {"apple"};
  terminal.Type("apX");
  terminal.Key(9);
  terminal.Key(13);
  Run_Then_Quit();
  EXPECT_EQ(interpreter.Executed[0], "apple ");
  // Delete_Range(2, 1): back one, blank one, back one; then insert "ple ".
  const std::size_t after_typing = 1 + 3 * 3;
  EXPECT_EQ(terminal.Output_From(after_typing).substr(0, 8), "\b \bple \n");
}

TEST_F(Editor, ACandidateWithATwoByteCharacterIsInsertedWhole) {
  interpreter.Candidates = {"caf\xC3\xA9"};
  interpreter.Suffix = "";
  terminal.Type("ca");
  terminal.Key(9);
  terminal.Key(8);  // deletes the whole character
  terminal.Key(9);
  terminal.Key(13);
  Run_Then_Quit();
  EXPECT_EQ(interpreter.Executed[0], "caf\xC3\xA9");
}

TEST_F(Editor, ListingWidthComesFromTheTerminalWithinLimits) {
  std::vector<std::string> twelve;
  for (int n = 0; n < 12; ++n) twelve.push_back(std::string(1, static_cast<char>('a' + n)) + "andxyz_");
  struct Case {
    Word width;
    std::size_t per_row;
  } cases[] = {{0, 7}, {1001, 7}, {1000, 12}, {40, 3}, {21, 2}, {10, 1}, {11, 1}};
  for (const Case& c : cases) {
    Fake_Terminal t;
    Fake_Interpreter i;
    t.Size_Answer = {c.width, 24};
    i.Candidates = twelve;
    t.Key(9);
    t.Key(9);
    EXPECT_THROW(Kelm::Line_Editors::Run(t, i, 0), Kelm::Interfaces::Objects::Invocation_Error);
    std::string expected = "\n";
    for (std::size_t k = 1; k <= twelve.size(); ++k) {
      expected += twelve[k - 1];
      expected += (k % c.per_row != 0 && k != twelve.size()) ? std::string(2, ' ') : "\n";
    }
    expected += "> ";
    EXPECT_EQ(t.Output_From(1), expected) << c.width;
  }
}

TEST_F(Editor, ListingFromTheMiddleOfTheLineFinishesTheLineFirst) {
  interpreter.Candidates = {"ab", "ac"};
  interpreter.Start = 0;
  terminal.Type("a tail");
  terminal.Key(1);
  terminal.Key(RIGHT);
  terminal.Key(9);
  terminal.Key(9);
  Run_Dry();
  // The rest of the line and a line feed in one Write, the listing, then the
  // prompt, the whole line and backspaces back to the cursor.
  const std::vector<std::string> last(terminal.Writes.end() - 6, terminal.Writes.end());
  EXPECT_EQ(last, (std::vector<std::string>{" tail\n", "ab  ", "ac\n", "> ", "a tail", "\b\b\b\b\b"}));
}

}  // namespace
