// The line buffer at its limits and character boundaries, and the key table.
#include "kelm/line_editor/lines.hpp"

#include <gtest/gtest.h>

#include <string>

#include "kelm/base/exceptions.hpp"

namespace {

namespace L = Kelm::Line_Editors::Lines;
using L::Command;

L::Line Make(std::size_t capacity, std::string_view text, std::size_t cursor) {
  L::Line line(capacity);
  L::Set(line, text, cursor);
  return line;
}

TEST(Line, NewLineIsEmpty) {
  L::Line line(10);
  EXPECT_EQ(L::Length(line), 0u);
  EXPECT_EQ(L::Cursor(line), 0u);
  EXPECT_EQ(L::Text(line), "");
}

TEST(Line, FullLineTakesExactlyItsCapacity) {
  L::Line line(2000);
  L::Insert(line, std::string(1999, 'a'));
  L::Apply(line, Command::INSERT_CHARACTER, 'b');
  EXPECT_EQ(L::Length(line), 2000u);
  EXPECT_EQ(L::Text(line).back(), 'b');
  const std::string full = L::Text(line);
  L::Insert(line, "c");
  L::Apply(line, Command::INSERT_CHARACTER, 0xE9);
  L::Set_Cursor(line, 10);
  L::Insert(line, "d");
  EXPECT_EQ(L::Text(line), full);
  EXPECT_EQ(L::Cursor(line), 10u);
}

TEST(Line, InsertNeverCutsACharacter) {
  L::Line line = Make(4, "abc", 3);
  L::Insert(line, "\xC3\xA9");  // one byte of room, a two-byte character
  EXPECT_EQ(L::Text(line), "abc");
  EXPECT_EQ(L::Cursor(line), 3u);
  L::Insert(line, "xy");
  EXPECT_EQ(L::Text(line), "abcx");
  EXPECT_EQ(L::Cursor(line), 4u);
}

TEST(Line, InsertInTheMiddleMovesTheRest) {
  L::Line line = Make(10, "ad", 1);
  L::Insert(line, "bc");
  EXPECT_EQ(L::Text(line), "abcd");
  EXPECT_EQ(L::Cursor(line), 3u);
}

TEST(Line, SetKeepsWhatFitsAndBoundsTheCursor) {
  L::Line line(4);
  L::Set(line, "abc\xC3\xA9xyz", 50);  // the fifth byte would cut the character
  EXPECT_EQ(L::Text(line), "abc");
  EXPECT_EQ(L::Cursor(line), 3u);
  L::Set(line, "ab", 1);
  EXPECT_EQ(L::Text(line), "ab");
  EXPECT_EQ(L::Cursor(line), 1u);
}

TEST(Line, FittingLength) {
  struct Case {
    std::string_view text;
    std::size_t room, expected;
  } cases[] = {
      {"abc", 5, 3},
      {"abc", 3, 3},
      {"abc", 0, 0},
      {"\xE2\x82\xAC", 2, 0},              // a three-byte character in two bytes
      {"a\xF0\x9F\x98\x80", 4, 1},         // a four-byte character cut back to the letter
      {"a\xF0\x9F\x98\x80z", 5, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(L::Fitting_Length(c.text, c.room), c.expected) << c.text << " " << c.room;
}

TEST(Line, MovesAndDeletionsAtTheEndsDoNothing) {
  L::Line line = Make(10, "ab", 0);
  L::Apply(line, Command::MOVE_LEFT, 0x110002);
  L::Apply(line, Command::DELETE_BACK, 8);
  EXPECT_EQ(L::Cursor(line), 0u);
  EXPECT_EQ(L::Text(line), "ab");
  L::Apply(line, Command::MOVE_END, 5);
  L::Apply(line, Command::MOVE_RIGHT, 0x110003);
  L::Apply(line, Command::DELETE_FORWARD, 0x110009);
  EXPECT_EQ(L::Cursor(line), 2u);
  EXPECT_EQ(L::Text(line), "ab");
}

TEST(Line, MovesAndDeletesWholeCharacters) {
  L::Line line = Make(20, "\xE2\x82\xAC" "x\xC3\xA9", 0);
  L::Apply(line, Command::MOVE_RIGHT, 0x110003);
  EXPECT_EQ(L::Cursor(line), 3u);
  L::Apply(line, Command::MOVE_LEFT, 0x110002);
  EXPECT_EQ(L::Cursor(line), 0u);
  L::Apply(line, Command::DELETE_FORWARD, 0x110009);
  EXPECT_EQ(L::Text(line), "x\xC3\xA9");
  L::Apply(line, Command::MOVE_END, 0x110005);
  L::Apply(line, Command::DELETE_BACK, 127);
  EXPECT_EQ(L::Text(line), "x");
  EXPECT_EQ(L::Cursor(line), 1u);
  EXPECT_EQ(L::Previous_Boundary(line, 99), 0u);
  EXPECT_EQ(L::Next_Boundary(line, 99), 1u);
}

TEST(Line, DeleteWord) {
  struct Case {
    std::string_view text, left;
  } cases[] = {
      {"ab  cd  ", "ab  "},  // the blanks before the cursor go with the word
      {"   ", ""},
      {"x a\tb", "x "},      // a tab is part of a word
      {"word", ""},
  };
  for (const Case& c : cases) {
    L::Line line = Make(20, c.text, c.text.size());
    L::Apply(line, Command::DELETE_WORD, 23);
    EXPECT_EQ(L::Text(line), c.left) << c.text;
    EXPECT_EQ(L::Cursor(line), c.left.size());
  }
}

TEST(Line, DeleteToStartKeepsWhatFollowsTheCursor) {
  L::Line line = Make(20, "abcdef", 4);
  L::Apply(line, Command::DELETE_TO_START, 21);
  EXPECT_EQ(L::Text(line), "ef");
  EXPECT_EQ(L::Cursor(line), 0u);
}

TEST(Line, InsertCharacterEncodesUtf8) {
  struct Case {
    std::uint32_t key;
    std::string_view bytes;
  } cases[] = {{0x41, "A"}, {0xE9, "\xC3\xA9"}, {0x20AC, "\xE2\x82\xAC"}, {0x1F600, "\xF0\x9F\x98\x80"}};
  for (const Case& c : cases) {
    L::Line line(8);
    L::Apply(line, Command::INSERT_CHARACTER, c.key);
    EXPECT_EQ(L::Text(line), c.bytes) << c.key;
    EXPECT_EQ(L::Cursor(line), c.bytes.size());
  }
}

TEST(Line, ViolatedPreconditionsChangeNothing) {
  L::Line line = Make(10, "abc", 1);
  EXPECT_THROW(L::Set_Cursor(line, 4), Kelm::Assertion_Error);
  EXPECT_THROW(L::Delete(line, 2, 2), Kelm::Assertion_Error);
  EXPECT_THROW(L::Delete(line, 1, static_cast<std::size_t>(-1)), Kelm::Assertion_Error);
  EXPECT_EQ(L::Text(line), "abc");
  EXPECT_EQ(L::Cursor(line), 1u);
  L::Delete(line, 3, 0);  // an empty deletion at the end still moves the cursor
  EXPECT_EQ(L::Cursor(line), 3u);
  L::Clear(line);
  EXPECT_EQ(L::Length(line), 0u);
  EXPECT_EQ(L::Cursor(line), 0u);
}

TEST(KeyTable, CommandOf) {
  struct Case {
    std::uint32_t key, modifiers;
    Command expected;
  } cases[] = {
      {13, 4, Command::NO_COMMAND},          // bit 2 stops everything
      {0x61, 2, Command::NO_COMMAND},        // bit 1 stops insertion only
      {1, 2, Command::MOVE_HOME},
      {0x110002, 2, Command::MOVE_LEFT},
      {23, 2, Command::DELETE_WORD},
      {0xE9, 0, Command::INSERT_CHARACTER},
      {0x61, 0, Command::INSERT_CHARACTER},
      {0x85, 0, Command::NO_COMMAND},
      {0xD800, 0, Command::NO_COMMAND},
      {0xDFFF, 0, Command::NO_COMMAND},
      {0x110000, 0, Command::NO_COMMAND},
      {0x110001, 0, Command::NO_COMMAND},
      {0x110006, 0, Command::NO_COMMAND},
      {0x1100FF, 0, Command::NO_COMMAND},
      {0x110100, 0, Command::NO_COMMAND},
      {0x110002, 0, Command::MOVE_LEFT},
      {0x110003, 0, Command::MOVE_RIGHT},
      {0x110004, 0, Command::MOVE_HOME},
      {0x110005, 0, Command::MOVE_END},
      {5, 0, Command::MOVE_END},
      {0x110009, 0, Command::DELETE_FORWARD},
      {10, 0, Command::ACCEPT_LINE},
      {13, 0, Command::ACCEPT_LINE},
      {8, 0, Command::DELETE_BACK},
      {127, 0, Command::DELETE_BACK},
      {21, 0, Command::DELETE_TO_START},
      {0, 0, Command::NO_COMMAND},
      {9, 0, Command::NO_COMMAND},
      {0x1F, 0, Command::NO_COMMAND},
      {0x10FFFF, 0, Command::INSERT_CHARACTER},
  };
  for (const Case& c : cases)
    EXPECT_EQ(L::Image(L::Command_Of(c.key, c.modifiers)), L::Image(c.expected)) << std::hex << c.key << " " << c.modifiers;
}

}  // namespace
