// Tests of supplied module texts, paths, decoding and header module names.
#include "brontel/foundations/sources.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"

namespace S = Brontel::Sources;
namespace BB = Brontel::Byte_Buffers;

TEST(Sources, SuppliedPaths) {
  S::Supply("Data.Map.Base", "module Data.Map.Base where", "");
  EXPECT_EQ(S::Supplied_Path("Data.Map.Base"), "supplied:Data/Map/Base.hs");
  // Reverses Supplied_Path: the prefix and the .hs ending go, and slashes become dots.
  EXPECT_EQ(S::Module_Of_Path("supplied:Data/Map/Base.hs"), "Data.Map.Base");
  EXPECT_EQ(S::Module_Of_Path("supplied:X"), "X");
  // The ending is removed only when something is left before it.
  EXPECT_EQ(S::Module_Of_Path("supplied:.hs"), ".hs");
  EXPECT_EQ(S::Module_Of_Path("supplied:A.hs"), "A");
  EXPECT_TRUE(S::Is_Supplied("supplied:X"));
  // The prefix needs a name after it, and its case matters, as the next line shows.
  EXPECT_FALSE(S::Is_Supplied("supplied:"));
  EXPECT_FALSE(S::Is_Supplied("Supplied:X"));
  EXPECT_FALSE(S::Is_Supplied("src/X.hs"));
  // Only a module that has been supplied has a path, and Module_Of_Path in turn insists on the
  // prefix.
  EXPECT_THROW(S::Supplied_Path("Not.Supplied"), Kelm::Assertion_Error);
  EXPECT_THROW(S::Module_Of_Path("X.hs"), Kelm::Assertion_Error);
}

TEST(Sources, SuppliedSourcesAnswerLikeFiles) {
  // 29 bytes: 21 for the header, 2 for CR LF, 5 for the equation and 1 for the final CR. Reading
  // as text drops just the CR before the LF.
  S::Supply("Data.Map", "module Data.Map where\r\nx = 1\r", "maps.hs");
  std::string path = S::Supplied_Path("Data.Map");
  EXPECT_TRUE(S::Exists(path));
  EXPECT_EQ(S::Size(path), 29);
  EXPECT_EQ(S::Full_Name(path), path);
  EXPECT_EQ(S::Simple_Name(path), "Map.hs");
  EXPECT_EQ(S::Base_Name(path), "Map");
  // A supplied source has no directory, even though its path contains a slash.
  EXPECT_EQ(S::Directory_Of(path), "");
  EXPECT_EQ(S::Origin_Name(path), "maps.hs");
  EXPECT_EQ(S::Source_Bytes(path).First(), 1);
  EXPECT_EQ(S::Source_Bytes(path).Length(), 29u);
  EXPECT_EQ(S::Read_Text(path), "module Data.Map where\nx = 1\r");
  S::Supply("Top", "", "");
  EXPECT_EQ(S::Simple_Name("supplied:Top.hs"), "Top.hs");
  EXPECT_EQ(S::Size("supplied:Top.hs"), 0);
  // An empty origin falls back to the path, and an ordinary file is its own origin.
  EXPECT_EQ(S::Origin_Name("supplied:Top.hs"), "supplied:Top.hs");
  EXPECT_EQ(S::Origin_Name("src/Main.hs"), "src/Main.hs");
}

TEST(Sources, MissingSuppliedModule) {
  std::string path = "supplied:Never/There.hs";
  // Exists and Origin_Name answer without a text, while the size and the bytes need one and raise.
  EXPECT_FALSE(S::Exists(path));
  EXPECT_EQ(S::Origin_Name(path), path);
  EXPECT_THROW(S::Size(path), Kelm::Constraint_Error);
  EXPECT_THROW(S::Source_Bytes(path), Kelm::Constraint_Error);
  // Names alone still answer.
  EXPECT_EQ(S::Simple_Name(path), "There.hs");
}

TEST(Sources, SupplyReplacesRemoveAndClear) {
  S::Supply("Twice", "first", "o1");
  // The replacement covers the origin too: o1 is gone and the path answers instead.
  S::Supply("Twice", "second", "");
  EXPECT_EQ(S::Read_Text("supplied:Twice.hs"), "second");
  EXPECT_EQ(S::Origin_Name("supplied:Twice.hs"), "supplied:Twice.hs");
  // Removing an unknown module does nothing.
  S::Remove("Nobody");
  EXPECT_TRUE(S::Is_Supplied_Module("Twice"));
  S::Remove("Twice");
  EXPECT_FALSE(S::Is_Supplied_Module("Twice"));
  S::Supply("A", "a", "");
  S::Supply("B", "b", "");
  S::Clear();
  EXPECT_FALSE(S::Is_Supplied_Module("A"));
  EXPECT_FALSE(S::Is_Supplied_Module("B"));
}

TEST(Sources, DecodeTextDropsOnlyTheCarriageReturnOfCrLf) {
  struct Case {
    std::vector<BB::Byte> bytes;
    std::string text;
  } cases[] = {
      {{'a', 13, 10, 'b', 13}, "a\nb\r"},
      {{13, 13, 10}, "\r\n"},
      {{10, 13}, "\n\r"},
      {{}, ""},
      {{0xE9, 0x80, 0}, std::string("\xe9\x80\0", 3)},
  };
  // The first index of -3 shows that decoding does not assume where the array starts. In 13, 13,
  // 10 the first CR stays because another CR follows it, not an LF. Bytes above 127 and the zero
  // byte pass through unchanged.
  for (const Case& c : cases) EXPECT_EQ(S::Decode_Text(BB::Byte_Array(c.bytes, -3)), c.text);
}

TEST(Sources, ModuleNameOfHeader) {
  struct Case {
    const char* text;
    // Empty when the text does not begin with a module header after blanks and comments. Comments
    // nest, an unclosed one hides the rest, and any other first word, such as import, ends the
    // search.
    const char* name;
  } cases[] = {
      {"-- one\n-- two\nmodule Data.Map (Lookup) where", "Data.Map"},
      {"{- outer {- inner -} still -}\nmodule M where", "M"},
      {"main = print 1", ""},
      {"modules Foo", ""},
      {"module data.Map", ""},
      {"module A.b", "A"},
      {"module A.", "A"},
      {"module", ""},
      {"", ""},
      {"  \t\r\n\fmodule\n\t Main where", "Main"},
      {"module\fMain", ""},
      {"---------- banner\nmodule X'_1.Y2 where", "X'_1.Y2"},
      {"--| doc\nmodule Z", "Z"},
      {"{- never closed module M", ""},
      {"{--}module Q", "Q"},
      {"module_ X", ""},
      {"module' X", ""},
      {"module Main(main)", "Main"},
      {"import X\nmodule M", ""},
  };
  // The name stops before a part that is not capitalised, so "module A.b" and "module A." both
  // give A. A form feed is skipped before the keyword but does not separate it from the name.
  for (const Case& c : cases) EXPECT_EQ(S::Module_Name_Of(c.text), c.name) << c.text;
}

TEST(Sources, HeaderLineOf) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"module Main where", 1},
      {"-- one\n-- two\n\nmodule Main where", 4},
      {"{- a\nb\n-}\n  module M where", 4},
      {"main = print 1\nmodule M where", 0},
      {"modules M", 0},
      {"", 0},
      {"{- never closed\nmodule M", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(S::Header_Line_Of(c.text), c.line) << c.text;
}

TEST(Sources, DisplaySimpleName) {
  S::Supply("Data.Set", "", "");
  EXPECT_EQ(S::Display_Simple_Name("supplied:Data/Set.hs"), "Set.hs");
  // Works from the path alone, so a module that was never supplied still gets a name.
  EXPECT_EQ(S::Display_Simple_Name("supplied:Gone/Away.hs"), "Away.hs");
  EXPECT_EQ(S::Display_Simple_Name("a/b/Main.hs"), "Main.hs");
  EXPECT_EQ(S::Display_Simple_Name("Main.hs"), "Main.hs");
  EXPECT_EQ(S::Display_Simple_Name("//state/x"), "x");
  // With nothing after it, "//state" is kept whole, and a trailing slash does not change that;
  // with an entry below it, only the entry is shown.
  EXPECT_EQ(S::Display_Simple_Name("//state"), "//state");
  EXPECT_EQ(S::Display_Simple_Name("//state/"), "//state");
  EXPECT_EQ(S::Display_Simple_Name("/src/Main.hs"), "Main.hs");
  EXPECT_EQ(S::Display_Simple_Name("a//b.hs"), "b.hs");
  // A colon does not separate directories here; only the "supplied:" prefix is treated specially.
  EXPECT_EQ(S::Display_Simple_Name("c:x"), "c:x");
  EXPECT_EQ(S::Display_Simple_Name("a/b/"), "b");
  EXPECT_EQ(S::Display_Simple_Name("<stdin>"), "<stdin>");
}
