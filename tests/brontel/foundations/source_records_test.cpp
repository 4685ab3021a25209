// Tests of the FNV-1a 64 hash and of source keys and stamps.
#include "brontel/foundations/source_records.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/sources.hpp"
#include "kelm/base/exceptions.hpp"

namespace R = Brontel::Source_Records;
namespace BB = Brontel::Byte_Buffers;
namespace S = Brontel::Sources;

namespace {

// The optional first index lets a test give the same bytes different bounds.
BB::Byte_Array Bytes_Of(std::string_view text, std::int64_t first = 1) {
  return BB::Byte_Array(std::vector<BB::Byte>(text.begin(), text.end()), first);
}

}  // namespace

TEST(Source_Records, PublishedFnv1a64Values) {
  struct Case {
    const char* text;
    std::uint64_t hash;
  } cases[] = {
      {"", 0xCBF29CE484222325ULL},
      {"a", 0xAF63DC4C8601EC8CULL},
      {"b", 0xAF63DF4C8601F1A5ULL},
      {"foobar", 0x85944171F73967E8ULL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(R::Hash_Text(R::Offset_Basis, c.text), c.hash) << c.text;
    // The bounds start at -9 to show that the hash depends on the bytes and not on their indexes.
    EXPECT_EQ(R::Hash_Bytes(R::Offset_Basis, Bytes_Of(c.text, -9)), c.hash) << c.text;
  }
  // Bytes above 127 hash as their 8-bit codes.
  EXPECT_EQ(R::Hash_Text(R::Offset_Basis, "\xff"), R::Hash_Bytes(R::Offset_Basis, BB::Byte_Array({0xFF})));
}

TEST(Source_Records, HashesContinue) {
  std::uint64_t once = R::Hash_Text(R::Offset_Basis, "module Main");
  // The first argument is the running state, so a text can be hashed in pieces, and the byte and
  // text forms can be mixed.
  std::uint64_t split = R::Hash_Text(R::Hash_Bytes(R::Offset_Basis, Bytes_Of("modu")), "le Main");
  EXPECT_EQ(once, split);
  // With no bytes to mix in, the state comes back unchanged.
  EXPECT_EQ(R::Hash_Bytes(12345, BB::Byte_Array()), 12345u);
}

TEST(Source_Records, KeyOfASuppliedSource) {
  S::Supply("Data.Map", "module Data.Map where\n", "");
  BB::Byte_Array key = R::Source_Key("supplied:Data/Map.hs");
  BB::Writer expected;
  expected.Write_String("Map.hs");
  // The 21 characters of the header plus the newline.
  expected.Write_Word_64(22);
  expected.Write_Word_64(R::Hash_Text(R::Offset_Basis, "module Data.Map where\n"));
  EXPECT_EQ(key, expected.To_Bytes());
  EXPECT_EQ(key.First(), 1);
  // The same bytes under another module path of the same simple name give
  // the same key; the stamp tells the two apart.
  S::Supply("Other.Map", "module Data.Map where\n", "somewhere");
  EXPECT_EQ(R::Source_Key("supplied:Other/Map.hs"), key);
  EXPECT_NE(R::Source_Stamp("supplied:Other/Map.hs"), R::Source_Stamp("supplied:Data/Map.hs"));
}

TEST(Source_Records, StampOfASuppliedSource) {
  S::Supply("Empty", "", "");
  BB::Byte_Array stamp = R::Source_Stamp("supplied:Empty.hs");
  BB::Writer expected;
  // A supplied source has no file time, so its stamp holds the full name, the size and the content
  // hash.
  expected.Write_String("supplied:Empty.hs");
  expected.Write_Word_64(0);
  // The hash of an empty text is the starting value itself.
  expected.Write_Word_64(R::Offset_Basis);
  EXPECT_EQ(stamp, expected.To_Bytes());
  EXPECT_EQ(R::Content_Hash("supplied:Empty.hs"), R::Offset_Basis);
  // A changed text changes both key and stamp.
  BB::Byte_Array key = R::Source_Key("supplied:Empty.hs");
  // Supplying the module again replaces its text: the size goes from 0 to 1 and the hash changes
  // with it.
  S::Supply("Empty", "x", "");
  EXPECT_NE(R::Source_Stamp("supplied:Empty.hs"), stamp);
  EXPECT_NE(R::Source_Key("supplied:Empty.hs"), key);
}

// The path is well formed but nothing was supplied for it, so both calls raise instead of
// describing an empty source.
TEST(Source_Records, MissingSuppliedModuleGivesNoKey) {
  EXPECT_THROW(R::Source_Key("supplied:Not/There.hs"), Kelm::Constraint_Error);
  EXPECT_THROW(R::Source_Stamp("supplied:Not/There.hs"), Kelm::Constraint_Error);
}
