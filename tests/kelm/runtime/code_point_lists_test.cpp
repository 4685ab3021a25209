// The code point writer and cursor over in-process writers and readers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kelm/invocation/lists.hpp"
#include "kelm/runtime/code_point_lists.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/support/recording_writer.hpp"

namespace {

namespace CP = Kelm::Lists::Code_Points;

using Test_Support::Recording_Writer;

// Answers reads from a text in chunks of at most Chunk bytes.
class Text_Reader : public Kelm::Interfaces::Streams::Reader::Reader_Object {
 public:
  Text_Reader(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}
  Kelm::Capability Reader_Cap() override { return 0; }
  std::size_t Read(std::span<std::byte> buffer) override {
    ++Reads;
    std::size_t n = std::min({buffer.size(), chunk_, text_.size() - at_});
    std::memcpy(buffer.data(), text_.data() + at_, n);
    at_ += n;
    return n;
  }
  int Reads = 0;

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t at_ = 0;
};

TEST(Code_Point_Writer, PacksTheLineIntoOneWrite) {
  Recording_Writer target;
  CP::Writer writer(target, 4096);
  const std::uint32_t head[] = {'u', 't', 'f', '8', ':', ' '};
  writer.Put(head);
  for (std::uint32_t c : {0xE9u, 32u, 0x20ACu, 32u}) writer.Put(c);
  const std::uint32_t tail[] = {0x142, 32, 0x3A9, 10};
  writer.Put(tail);
  EXPECT_TRUE(target.Writes.empty());
  writer.Flush();
  ASSERT_EQ(target.Writes.size(), 1u);
  EXPECT_EQ(target.Writes[0], "utf8: \xC3\xA9 \xE2\x82\xAC \xC5\x82 \xCE\xA9\n");
  EXPECT_EQ(target.Writes[0].size(), 19u);
  writer.Flush();  // an empty writer writes nothing
  EXPECT_EQ(target.Writes.size(), 1u);
}

TEST(Code_Point_Writer, FlushesBeforeWhatDoesNotFitAndWritesTooLargeEncodingsDirectly) {
  Recording_Writer target;
  CP::Writer four(target, 4);
  for (std::uint32_t c : {'a', 'b', 'c'}) four.Put(c);
  four.Put(0xE9);  // 3 + 2 > 4: the three bytes go first
  ASSERT_EQ(target.Writes.size(), 1u);
  EXPECT_EQ(target.Writes[0], "abc");
  EXPECT_EQ(four.Used(), 2u);

  Recording_Writer small_target;
  CP::Writer two(small_target, 2);
  two.Put(0x20AC);
  ASSERT_EQ(small_target.Writes.size(), 1u);
  EXPECT_EQ(small_target.Writes[0], "\xE2\x82\xAC");
  EXPECT_EQ(two.Used(), 0u);
}

TEST(Code_Point_Writer, RefusesATextWithANonCodePointBeforeWritingAny) {
  Recording_Writer target;
  CP::Writer writer(target, 16);
  const std::uint32_t bad[] = {'a', 0xD800, 'b'};
  try {
    writer.Put(bad);
    FAIL() << "no exception";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_EQ(e.Message(), "not a code point");
  }
  EXPECT_EQ(writer.Used(), 0u);
  const std::uint32_t too_large[] = {0x110000};
  EXPECT_THROW(writer.Put(too_large), Kelm::Constraint_Error);
}

std::vector<std::uint32_t> Read_All(CP::Cursor& cursor) {
  std::vector<std::uint32_t> out;
  for (cursor.Start(); cursor.Has_Element(); cursor.Next()) out.push_back(cursor.Element());
  return out;
}

TEST(Code_Point_Cursor, DecodesAcrossChunks) {
  Text_Reader empty("", 4);
  CP::Cursor none(empty, 4);
  none.Start();
  EXPECT_FALSE(none.Has_Element());
  EXPECT_THROW(none.Element(), Kelm::Assertion_Error);

  Text_Reader one("\xC3\xA9", 1);  // the sequence is split between two reads
  CP::Cursor cursor(one, 8);
  EXPECT_EQ(Read_All(cursor), (std::vector<std::uint32_t>{0xE9}));

  Text_Reader line("a\xE2\x82\xAC\xF0\x9F\x98\x80z", 3);
  CP::Cursor chunks(line, 3);
  EXPECT_EQ(Read_All(chunks), (std::vector<std::uint32_t>{'a', 0x20AC, 0x1F600, 'z'}));
}

TEST(Code_Point_Cursor, StartReadsOnlyOnce) {
  Text_Reader text("ab", 1);
  CP::Cursor cursor(text, 1);
  cursor.Start();
  cursor.Start();
  EXPECT_EQ(text.Reads, 1);
  EXPECT_EQ(cursor.Element(), static_cast<std::uint32_t>('a'));
}

TEST(Code_Point_Cursor, FailsOnBadOrUnfinishedText) {
  Text_Reader cut("\xC3", 4);
  CP::Cursor unfinished(cut, 4);
  try {
    unfinished.Start();
    FAIL() << "no exception";
  } catch (const Kelm::Lists::Format_Error& e) {
    EXPECT_EQ(e.Message(), "text ends in a code point");
  }
  Text_Reader bad("a\xFF", 4);
  CP::Cursor broken(bad, 4);
  broken.Start();
  try {
    broken.Next();
    FAIL() << "no exception";
  } catch (const Kelm::Lists::Format_Error& e) {
    EXPECT_EQ(e.Message(), "text is not UTF-8");
  }
}

}  // namespace
