// Declaration texts: the writer, and binding a received text by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/launch_manifests.hpp"

namespace {

namespace LM = Kelm::Launch_Manifests;
namespace B = Kelm::Launch_Manifests::Bindings;
using LM::Entry_Kind;

TEST(Launch_Manifest_Writer, AddsLinesUntilTheBound) {
  LM::Manifest m;
  LM::Add(m, Entry_Kind::CAP_ENTRY, "Streams.Standard_Output");
  LM::Add(m, Entry_Kind::LIST_ENTRY, "Files");
  // A line is the kind's letter, a space, the name and a newline, which makes it three characters
  // longer than the name.
  EXPECT_EQ(LM::Text(m), "c Streams.Standard_Output\nl Files\n");
  // Elements are counted from 1, so index 0 is out of range.
  EXPECT_EQ(LM::Element(m, 1), 'c');
  EXPECT_THROW(LM::Element(m, 0), Kelm::Constraint_Error);
  LM::Manifest full;
  // Setting the length directly brings the manifest close to its bound without writing thousands
  // of characters.
  full.Length = 4090;
  LM::Add(full, Entry_Kind::WORD_ENTRY, "abcd");  // 4,090 + 4 + 3 > 4,096
  EXPECT_TRUE(LM::Overflowed(full));
  // The line that doesn't fit is left out whole: the length stays as it was, and only the overflow
  // mark records the loss.
  EXPECT_EQ(LM::Length(full), 4090u);
  LM::Manifest exact;
  exact.Length = 4089;
  // 4,089 + 4 + 3 is exactly 4,096, so the bound itself is still allowed.
  LM::Add(exact, Entry_Kind::WORD_ENTRY, "abcd");
  EXPECT_FALSE(LM::Overflowed(exact));
  EXPECT_EQ(LM::Length(exact), 4096u);
}

TEST(Launch_Manifest_Writer, PutItemPadsAndRefusesWhatDoesNotFit) {
  std::uint8_t buffer[16];
  LM::Manifest empty;
  // An item starts with a length of four bytes, so an empty manifest takes just those, all zero.
  // The result is the position for the next item.
  EXPECT_EQ(LM::Put_Item(empty, buffer, sizeof buffer, 0), 4u);
  EXPECT_EQ(buffer[0] | buffer[1] | buffer[2] | buffer[3], 0);
  // From position 4 the length fills bytes 4 to 7 and the text bytes 8 to 12. Zeros pad bytes 13
  // to 15, so the next item starts at 16, a multiple of four.
  std::size_t p = LM::Put_Item(std::string_view("abcde"), buffer, sizeof buffer, 4);
  EXPECT_EQ(p, 16u);
  EXPECT_EQ(buffer[4], 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 8), 5), "abcde");
  EXPECT_EQ(buffer[13] | buffer[14] | buffer[15], 0);
  EXPECT_EQ(LM::Put_Item(std::string_view("x"), buffer, sizeof buffer, 16), 16u);
  // The length and nine characters would end at 17, past the 16 bytes. A refusal shows only as an
  // unchanged position, so a caller has to compare it with the one passed in.
  EXPECT_EQ(LM::Put_Item(std::string_view("abcdefghi"), buffer, sizeof buffer, 4), 4u);
}

class Binding_Test : public ::testing::Test {
 protected:
  B::Declarations declarations;
  B::Binding binding;
  std::vector<std::uint32_t> words;

  void Declare(Entry_Kind kind, const char* name, bool required = false) {
    B::Add_Declaration(declarations, kind, name, required);
  }
  // Binds the text against the declarations with the fixture's words, then returns the message,
  // which is empty when the binding succeeded.
  std::string Bind(const std::string& text, int caps, int items) {
    B::Bind(declarations, text, caps, words.data(), static_cast<int>(words.size()), items, binding);
    return B::Message(declarations, text, binding);
  }
};

TEST_F(Binding_Test, TakesEachValueFromItsLineByName) {
  Declare(Entry_Kind::WORD_ENTRY, "Core");
  Declare(Entry_Kind::CAP_ENTRY, "Directory", true);
  Declare(Entry_Kind::LIST_ENTRY, "Files");
  Declare(Entry_Kind::STRING_ENTRY, "Main");
  words = {7, 2, 9};
  // Each line uses up the next value of its kind, whether or not a declaration takes it. "w
  // Skipped" uses word 0, so the list's count is word 1, which is 2, and core gets word 2. Strings
  // are handed out from item 2: Files takes 2 and 3, Main takes 4, and the fifth item may stay
  // untaken.
  EXPECT_EQ(Bind("c Extra\nc DIRECTORY\nw Skipped\nl files\ns Main\nw core", 2, 5), "");
  EXPECT_EQ(binding.Status, B::Binding_Status::BOUND);
  EXPECT_EQ(binding.Entries[0].Source, 2);  // Core is the third word
  EXPECT_EQ(binding.Entries[1].Source, 1);
  EXPECT_TRUE(binding.Entries[2].Bound);
  EXPECT_EQ(binding.Entries[2].Source, 2);  // items 2 and 3
  // Count_Word is the index of the word that holds the count, and Count is that word's value.
  EXPECT_EQ(binding.Entries[2].Count_Word, 1);
  EXPECT_EQ(binding.Entries[2].Count, 2);
  EXPECT_EQ(binding.Entries[3].Source, 4);
  EXPECT_TRUE(binding.Unused_Caps[0]);   // named by a line, taken by no declaration
  EXPECT_FALSE(binding.Unused_Caps[1]);
}

TEST_F(Binding_Test, FailuresAndTheirMessages) {
  Declare(Entry_Kind::CAP_ENTRY, "Console");
  Declare(Entry_Kind::CAP_ENTRY, "Directory", true);
  // Two words are sent, so a third "w" line is one too many. The second word doubles as the count
  // for the case where a list follows one word line.
  words = {1, 5};
  // Number is the line for a fault in the text, but for a missing argument it is the declaration:
  // Directory is the second one declared, hence 2 with an empty text.
  struct Case {
    std::string Text;
    int Caps, Items;
    B::Binding_Status Status;
    int Number;
    std::string Message;
  };
  // Names are compared without regard to letter case, so Console and console repeat each other. A
  // character that can't be shown, such as the tab, appears as a question mark in the message. The
  // missing Console is never reported, because only Directory is required.
  const std::vector<Case> cases = {
      {"c Console\nc console\n", 2, 1, B::Binding_Status::REPEATED_NAME, 2, "console is given twice"},
      {"x Foo\n", 0, 1, B::Binding_Status::BAD_MANIFEST, 1,
       "the launch call's manifest is wrong at line 1: \"x Foo\""},
      {"c Directory\ncFoo\n", 1, 1, B::Binding_Status::BAD_MANIFEST, 2,
       "the launch call's manifest is wrong at line 2: \"cFoo\""},
      {"c\t\n", 0, 1, B::Binding_Status::BAD_MANIFEST, 1, "the launch call's manifest is wrong at line 1: \"c?\""},
      {"c a b\n", 1, 1, B::Binding_Status::BAD_MANIFEST, 1,
       "the launch call's manifest is wrong at line 1: \"c a b\""},
      {"c Directory\nc A\nc B\n", 2, 1, B::Binding_Status::BAD_MANIFEST, 3,
       "the launch call's manifest is wrong at line 3 (B): more caps than the call sent"},
      {"w A\nw B\nw C\n", 0, 1, B::Binding_Status::BAD_MANIFEST, 3,
       "the launch call's manifest is wrong at line 3 (C): more words than the call sent"},
      {"w Skip\nl Files\n", 0, 5,  // the count word is 5, only 4 items remain
       B::Binding_Status::BAD_MANIFEST, 2,
       "the launch call's manifest is wrong at line 2 (Files): more strings than the call sent"},
      {"s Text\n", 0, 1, B::Binding_Status::BAD_MANIFEST, 1,
       "the launch call's manifest is wrong at line 1 (Text): more strings than the call sent"},
      {"w Console\n", 0, 1, B::Binding_Status::WRONG_KIND, 1, "Console is given as the wrong kind of value"},
      {"", 0, 0, B::Binding_Status::MISSING_ARGUMENT, 2, "missing argument Directory"},
  };
  // One binding object serves all the cases, so a result left over from the case before would show
  // up here.
  for (const Case& c : cases) {
    std::string message = Bind(c.Text, c.Caps, c.Items);
    EXPECT_EQ(binding.Status, c.Status) << c.Text;
    EXPECT_EQ(binding.Number, c.Number) << c.Text;
    EXPECT_EQ(message, c.Message);
  }
}

TEST_F(Binding_Test, NinetySeventhLineIsTooMany) {
  std::string text;
  for (int i = 0; i < 97; ++i) text += "s N" + std::to_string(i) + "\n";
  // 200 items are more than 97 strings need, so the limit on lines is the one that is reached.
  std::string message = Bind(text, 0, 200);
  EXPECT_EQ(binding.Status, B::Binding_Status::BAD_MANIFEST);
  EXPECT_EQ(binding.Problem, B::Manifest_Problem::TOO_MANY_LINES);
  EXPECT_EQ(message, "the launch call's manifest is wrong at line 97: too many names");
}

TEST_F(Binding_Test, NotALineShowsAtMostFortyCharacters) {
  // The line has 62 characters. The message keeps the first 40, which are "q " and 38 of the z's.
  std::string line = "q " + std::string(60, 'z');
  std::string message = Bind(line, 0, 1);
  EXPECT_EQ(message, "the launch call's manifest is wrong at line 1: \"q " + std::string(38, 'z') + "\"");
}

TEST_F(Binding_Test, WithoutDeclarationsEveryCapLineIsUnused) {
  EXPECT_EQ(Bind("c A\nc B\n", 3, 1), "");
  EXPECT_TRUE(binding.Unused_Caps[0]);
  EXPECT_TRUE(binding.Unused_Caps[1]);
  // A call may send more caps than the text names. The third one is no error, and it isn't marked
  // as unused either.
  EXPECT_FALSE(binding.Unused_Caps[2]);  // no line names it
}

TEST(Launch_Declarations_Table, RefusesTooManyDeclarations) {
  B::Declarations d;
  // The same name is added 96 times, so the table doesn't refuse duplicates; only the count stops
  // the next one.
  for (int i = 0; i < 96; ++i) B::Add_Declaration(d, Entry_Kind::WORD_ENTRY, "n", false);
  EXPECT_THROW(B::Add_Declaration(d, Entry_Kind::WORD_ENTRY, "n", false), Kelm::Constraint_Error);
  B::Declarations names;
  // The names share one store of 4,096 characters. This one fills it, so a single further
  // character is refused although the table has room for more declarations.
  B::Add_Declaration(names, Entry_Kind::WORD_ENTRY, std::string(4096, 'a'), false);
  EXPECT_THROW(B::Add_Declaration(names, Entry_Kind::WORD_ENTRY, "b", false), Kelm::Constraint_Error);
  EXPECT_TRUE(B::Same_Name("Streams.STANDARD_output", "streams.standard_Output"));
  EXPECT_FALSE(B::Same_Name("a", "ab"));
  EXPECT_EQ(B::Line_Name("c A\nw Bee\n", 2), "Bee");
  // Lines are counted from 1, and a number past the last line gives an empty name.
  EXPECT_EQ(B::Line_Name("c A\n", 3), "");
}

}  // namespace
