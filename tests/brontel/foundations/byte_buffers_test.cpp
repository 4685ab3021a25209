// Tests of the byte buffer writer and readers.
#include "brontel/foundations/byte_buffers.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"

namespace BB = Brontel::Byte_Buffers;

namespace {

// Returns a plain vector by value, so the result outlives the temporary array and compares by
// content alone, with no first index involved.
std::vector<BB::Byte> Bytes_Of(const BB::Writer& w) { return w.To_Bytes().Elements(); }

}  // namespace

// Words are written least significant byte first. A string is its length as a 32-bit word, then
// its bytes with no terminator: "abc" gives 3, 0, 0, 0, 0x61, 0x62, 0x63.
TEST(Byte_Buffers, WrittenBytes) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*write)(BB::Writer&);
    std::vector<BB::Byte> bytes;
  } cases[] = {
      {"word 32 of 1", [](BB::Writer& w) { w.Write_Word_32(1); }, {1, 0, 0, 0}},
      {"word 32 max", [](BB::Writer& w) { w.Write_Word_32(2147483647); }, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"word 32 bytes in order", [](BB::Writer& w) { w.Write_Word_32(0x01020304); }, {4, 3, 2, 1}},
      {"word 64 of 1", [](BB::Writer& w) { w.Write_Word_64(1); }, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"word 64 all bits", [](BB::Writer& w) { w.Write_Word_64(0x8877665544332211ULL); },
       {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}},
      {"string abc", [](BB::Writer& w) { w.Write_String("abc"); }, {3, 0, 0, 0, 0x61, 0x62, 0x63}},
      {"empty string", [](BB::Writer& w) { w.Write_String(""); }, {0, 0, 0, 0}},
      {"8-bit character", [](BB::Writer& w) { w.Write_String("\xe9"); }, {1, 0, 0, 0, 0xE9}},
      {"bytes", [](BB::Writer& w) { w.Write_Byte(0); w.Write_Byte(255); }, {0, 255}},
  };
  for (const Case& c : cases) {
    BB::Writer w;
    c.write(w);
    EXPECT_EQ(Bytes_Of(w), c.bytes) << c.what;
  }
}

// Write_Word_32 takes 0 to 2147483647, not the full unsigned range: 2147483648 already fails.
TEST(Byte_Buffers, WriterPreconditions) {
  BB::Writer w;
  EXPECT_THROW(w.Write_Byte(256), Kelm::Assertion_Error);
  EXPECT_THROW(w.Write_Byte(-1), Kelm::Assertion_Error);
  EXPECT_THROW(w.Write_Word_32(-1), Kelm::Assertion_Error);
  EXPECT_THROW(w.Write_Word_32(2147483648LL), Kelm::Assertion_Error);
  // All four refused writes went to this one writer, so an empty result shows that a refused value
  // leaves no partial bytes behind.
  EXPECT_TRUE(w.To_Bytes().Is_Empty());
}

TEST(Byte_Buffers, ToBytesCopiesAndWriterGoesOn) {
  BB::Writer w;
  BB::Byte_Array empty = w.To_Bytes();
  EXPECT_EQ(empty.First(), 1);
  EXPECT_EQ(empty.Length(), 0u);
  w.Write_Byte(7);
  BB::Byte_Array once = w.To_Bytes();
  // To_Bytes does not drain the writer: a second call gives equal bytes.
  EXPECT_EQ(once, w.To_Bytes());
  w.Write_Byte(8);
  EXPECT_EQ(once.Length(), 1u);
  EXPECT_EQ(w.To_Bytes().Length(), 2u);
  // A copy of a writer owns its own bytes.
  BB::Writer copy = w;
  copy.Write_Byte(9);
  EXPECT_EQ(w.To_Bytes().Length(), 2u);
  EXPECT_EQ(copy.To_Bytes().Length(), 3u);
}

// The bytes carry no type tags, so reads must follow the order of the writes, each starting at the
// Next of the one before.
TEST(Byte_Buffers, ReadBackInWriteOrder) {
  BB::Writer w;
  w.Write_String("Main.hs");
  w.Write_Word_64(0xCBF29CE484222325ULL);
  w.Write_Word_32(2147483647);
  w.Write_Byte(12);
  w.Write_String("");
  BB::Byte_Array bytes = w.To_Bytes();
  // Positions are indices in the array's own range, not offsets from zero. The 28 bytes written
  // here run from -20 to 7 in the second round, and the last Next is 8.
  for (std::int64_t first : {std::int64_t{1}, std::int64_t{-20}, std::int64_t{1000}}) {
    BB::Byte_Array shifted(bytes.Elements(), first);
    auto s = BB::Read_String(shifted, first);
    EXPECT_EQ(s.Value, "Main.hs");
    auto h = BB::Read_Word_64(shifted, s.Next);
    EXPECT_EQ(h.Value, 0xCBF29CE484222325ULL);
    auto n = BB::Read_Word_32(shifted, h.Next);
    EXPECT_EQ(n.Value, 2147483647);
    auto b = BB::Read_Byte(shifted, n.Next);
    EXPECT_EQ(b.Value, 12);
    auto e = BB::Read_String(shifted, b.Next);
    EXPECT_EQ(e.Value, "");
    EXPECT_EQ(e.Next, shifted.Last() + 1);
  }
}

TEST(Byte_Buffers, ReadsOutsideTheArrayFail) {
  BB::Byte_Array three({1, 2, 3}, 10);
  // Index 12 is the last of 10 to 12. Next may be 13, one past the end, but reading there fails.
  auto last = BB::Read_Byte(three, 12);
  EXPECT_EQ(last.Value, 3);
  EXPECT_EQ(last.Next, 13);
  EXPECT_THROW(BB::Read_Byte(three, 13), Kelm::Constraint_Error);
  EXPECT_THROW(BB::Read_Byte(three, 9), Kelm::Constraint_Error);
  // The start is valid, but a word needs four bytes and three are left.
  EXPECT_THROW(BB::Read_Word_32(three, 10), Kelm::Constraint_Error);
  EXPECT_THROW(BB::Read_Word_64(BB::Byte_Array({1, 2, 3, 4, 5, 6, 7}), 1), Kelm::Constraint_Error);
  EXPECT_THROW(BB::Read_Byte(BB::Byte_Array(), 1), Kelm::Constraint_Error);
}

// The reader keeps the writer's range: a top byte of 0x80 would make 2147483648.
TEST(Byte_Buffers, Word32TopBitIsRefused) {
  EXPECT_EQ(BB::Read_Word_32(BB::Byte_Array({0xFF, 0xFF, 0xFF, 0x7F}), 1).Value, 2147483647);
  EXPECT_THROW(BB::Read_Word_32(BB::Byte_Array({0, 0, 0, 0x80}), 1), Kelm::Constraint_Error);
}

TEST(Byte_Buffers, StringLengthIsCheckedBeforeCopying) {
  // The prefix promises 5 bytes and only 3 follow.
  EXPECT_THROW(BB::Read_String(BB::Byte_Array({5, 0, 0, 0, 'a', 'b', 'c'}), 1), Kelm::Constraint_Error);
  // A huge length in a short array fails at once instead of reserving 2 GiB.
  EXPECT_THROW(BB::Read_String(BB::Byte_Array({0xFF, 0xFF, 0xFF, 0x7F, 'a'}), 1), Kelm::Constraint_Error);
  auto exact = BB::Read_String(BB::Byte_Array({2, 0, 0, 0, 'o', 'k'}, 0), 0);
  EXPECT_EQ(exact.Value, "ok");
  EXPECT_EQ(exact.Next, 6);
}

// The byte at max exists, but its Next would be max + 1, which std::int64_t cannot hold, so the
// read fails as a whole.
TEST(Byte_Buffers, PositionOverflowFails) {
  std::int64_t max = std::numeric_limits<std::int64_t>::max();
  BB::Byte_Array at_end({42}, max);
  EXPECT_THROW(BB::Read_Byte(at_end, max), Kelm::Constraint_Error);
}

TEST(Byte_Buffers, CountsAreCheckedAgainstRemainingBytes) {
  BB::Byte_Array ten(std::vector<BB::Byte>(10, 0), 1);
  EXPECT_EQ(BB::Remaining(ten, 1), 10);
  EXPECT_EQ(BB::Remaining(ten, 11), 0);
  // From index 3, 8 bytes remain: two items of 4 fit exactly, while three would need 12.
  EXPECT_NO_THROW(BB::Require_Count(ten, 3, 2, 4));
  EXPECT_THROW(BB::Require_Count(ten, 3, 3, 4), Kelm::Constraint_Error);
  EXPECT_THROW(BB::Require_Count(ten, 1, 2147483647, 1), Kelm::Constraint_Error);
  // A negative count needs its own refusal, since it would pass a mere comparison with the bytes
  // left.
  EXPECT_THROW(BB::Require_Count(ten, 1, -1, 1), Kelm::Constraint_Error);
  EXPECT_NO_THROW(BB::Require_Count(ten, 11, 0, 1));
  // A count read from the bytes is checked against what follows it: the
  // count 2 at index 1 leaves 6 bytes, room for two of 3 bytes, not of 4.
  BB::Byte_Array counted({2, 0, 0, 0, 9, 9, 9, 9, 9, 9});
  const auto count = BB::Read_Count(counted, 1, 3);
  EXPECT_EQ(count.Value, 2);
  // Next is just past the four bytes of the count, at the first item; the items themselves are not
  // consumed.
  EXPECT_EQ(count.Next, 5);
  EXPECT_THROW(BB::Read_Count(counted, 1, 4), Kelm::Constraint_Error);
}

TEST(Byte_Buffers, LoopingOverTheBytesOfATemporaryArrayIsSafe) {
  BB::Writer w;
  w.Write_String("ab");
  // The array returned by To_Bytes dies at the end of the range initialiser;
  // the loop must own the bytes it walks.
  std::vector<BB::Byte> seen;
  // Before C++23 a range-for does not prolong the life of the array Elements() is called on, so a
  // reference into it would dangle in the loop.
  for (BB::Byte b : w.To_Bytes().Elements()) seen.push_back(b);
  EXPECT_EQ(seen, (std::vector<BB::Byte>{2, 0, 0, 0, 'a', 'b'}));
}
