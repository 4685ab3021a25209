// The UTF-8 encoder and the two byte-at-a-time decoders.
#include <gtest/gtest.h>

#include <vector>

#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/utf_8.hpp"

namespace {

using Kelm::UTF_8::Decode_Status;

std::vector<int> Bytes_Of(std::uint32_t c) {
  Kelm::UTF_8::Encoding e = Kelm::UTF_8::Encode(c);
  return std::vector<int>(e.Bytes.begin(), e.Bytes.begin() + e.Length);
}

TEST(UTF_8, EncodesEachLength) {
  EXPECT_EQ(Bytes_Of(0x41), (std::vector<int>{0x41}));
  EXPECT_EQ(Bytes_Of(0xE9), (std::vector<int>{0xC3, 0xA9}));
  EXPECT_EQ(Bytes_Of(0x20AC), (std::vector<int>{0xE2, 0x82, 0xAC}));
  EXPECT_EQ(Bytes_Of(0x142), (std::vector<int>{0xC5, 0x82}));
  EXPECT_EQ(Bytes_Of(0x3A9), (std::vector<int>{0xCE, 0xA9}));
  EXPECT_EQ(Bytes_Of(0x1F600), (std::vector<int>{0xF0, 0x9F, 0x98, 0x80}));
  EXPECT_EQ(Bytes_Of(0x10FFFF), (std::vector<int>{0xF4, 0x8F, 0xBF, 0xBF}));
  EXPECT_EQ(Kelm::UTF_8::Encoded_Length(0x7F), 1);
  EXPECT_EQ(Kelm::UTF_8::Encoded_Length(0x800), 3);
  EXPECT_EQ(Kelm::UTF_8::Encoded_Length(0x10000), 4);
}

TEST(UTF_8, RefusesWhatIsNotACodePoint) {
  EXPECT_THROW(Kelm::UTF_8::Encode(0x110000), Kelm::Constraint_Error);
  EXPECT_THROW(Kelm::UTF_8::Encoded_Length(0x110000), Kelm::Constraint_Error);
  EXPECT_THROW(Kelm::UTF_8::Encode(0xD800), Kelm::Assertion_Error);
  EXPECT_FALSE(Kelm::Code_Points::Is_Code_Point(0xDFFF));
  EXPECT_TRUE(Kelm::Code_Points::Is_Code_Point(0xE000));
}

// Decode_Byte over a byte sequence: the status after each byte, and the last value.
struct Decode_Case {
  std::vector<std::uint8_t> Input;
  std::vector<Decode_Status> Statuses;
  std::uint32_t Last_Value;
};

TEST(UTF_8, DecodeByteJudgesAtTheSequenceEnd) {
  const Decode_Status I = Decode_Status::INCOMPLETE, D = Decode_Status::DECODED, N = Decode_Status::NOT_UTF_8;
  const std::vector<Decode_Case> cases = {
      {{0xC3, 0xA9}, {I, D}, 0xE9},
      {{0xC0, 0x80}, {N, N}, 0xFFFD},              // overlong NUL: both bytes refused
      {{0xE0, 0x80, 0x80}, {I, I, N}, 0xFFFD},     // overlong three-byte form
      {{0xED, 0xA0, 0x80}, {I, I, N}, 0xFFFD},     // a surrogate
      {{0xF4, 0x90, 0x80, 0x80}, {I, I, I, N}, 0xFFFD},  // above 0x10FFFF
      {{0xC3, 0x41}, {I, N}, 0xFFFD},              // the breaking byte is lost
      {{0xF0, 0x9F, 0x98, 0x80}, {I, I, I, D}, 0x1F600},
      {{0xF5}, {N}, 0xFFFD},
  };
  for (const Decode_Case& c : cases) {
    Kelm::UTF_8::Decoder d;
    Kelm::UTF_8::Decoded r;
    for (std::size_t i = 0; i < c.Input.size(); ++i) {
      r = Kelm::UTF_8::Decode_Byte(d, c.Input[i]);
      EXPECT_EQ(r.Status, c.Statuses[i]) << "case byte " << i << " of " << c.Input.size();
      EXPECT_EQ(Kelm::UTF_8::In_Sequence(d), r.Status == I);
    }
    EXPECT_EQ(r.Value, c.Last_Value);
  }
}

std::vector<std::uint32_t> Replace_All(const std::vector<std::uint8_t>& bytes, std::vector<int>* counts) {
  Kelm::UTF_8::Decoder d;
  std::vector<std::uint32_t> out;
  for (std::uint8_t b : bytes) {
    Kelm::UTF_8::Replaced r = Kelm::UTF_8::Decode_Or_Replace(d, b);
    counts->push_back(r.Count);
    for (int i = 0; i < r.Count; ++i) out.push_back(r.Values[i]);
  }
  return out;
}

TEST(UTF_8, DecodeOrReplaceStartsAgainWithTheBreakingByte) {
  std::vector<int> counts;
  EXPECT_EQ(Replace_All({0xC3, 0x41}, &counts), (std::vector<std::uint32_t>{0xFFFD, 0x41}));
  EXPECT_EQ(counts, (std::vector<int>{0, 2}));
  counts.clear();
  EXPECT_EQ(Replace_All({0xE2, 0x82, 0xC3, 0xA9}, &counts), (std::vector<std::uint32_t>{0xFFFD, 0xE9}));
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 1}));
  counts.clear();
  EXPECT_EQ(Replace_All({0xE2, 0xC0, 0x80, 0x41}, &counts),
            (std::vector<std::uint32_t>{0xFFFD, 0xFFFD, 0xFFFD, 0x41}));
  EXPECT_EQ(counts, (std::vector<int>{0, 2, 1, 1}));
  counts.clear();
  EXPECT_EQ(Replace_All({0xED, 0xA0, 0x80}, &counts), (std::vector<std::uint32_t>{0xFFFD}));
}

}  // namespace
