// Tests of the kind and type encodings: exact bytes, predefined nodes, damaged data.
#include "brontel/foundations/core_types_serialize.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace BB = Brontel::Byte_Buffers;
namespace Z = Brontel::Core::Types::Serialize;

namespace {

std::vector<BB::Byte> Bytes_Of_Type(CT::Reference t) {
  BB::Writer w;
  Z::Write_Type(w, t);
  return w.To_Bytes().Elements();
}

BB::Byte_Array Array(std::vector<BB::Byte> bytes, std::int64_t first = 1) { return BB::Byte_Array(std::move(bytes), first); }

}  // namespace

TEST(Core_Types_Serialize, Kind_Bytes_And_Numbers) {
  BB::Writer w;
  Z::Write_Kind(w, Kn::KFun(0, Kn::KFun(0, 0)));
  EXPECT_EQ(w.To_Bytes().Elements(), (std::vector<BB::Byte>{1, 0, 1, 0, 0}));
  const auto back = Z::Read_Kind(w.To_Bytes(), 1);
  EXPECT_EQ(back.Value, 2);  // the running program's number for * -> (* -> *)
  EXPECT_EQ(back.Next, 6);
  // Any non-zero tag byte is a kind function.
  const auto odd = Z::Read_Kind(Array({2, 0, 0}), 1);
  EXPECT_EQ(odd.Value, 1);
}

TEST(Core_Types_Serialize, String_Type_Bytes_Read_Back_To_The_Predefined_Nodes) {
  const std::vector<BB::Byte> expected = {0x03, 0x01, 0x02, 0x00, 0x00, 0x00, 0x5B, 0x5D, 0x01, 0x00, 0x00,
                                         0x01, 0x04, 0x00, 0x00, 0x00, 0x43, 0x68, 0x61, 0x72, 0x00};
  EXPECT_EQ(Bytes_Of_Type(CT::String_Type()), expected);
  EXPECT_EQ(expected.size(), 21u);
  const auto back = Z::Read_Type(Array(expected, 10), 10);
  EXPECT_EQ(back.Next, 31);
  EXPECT_EQ(back.Value->Left(), CT::List_Type_Constructor());
  EXPECT_EQ(back.Value->Right(), CT::Char_Type());
  EXPECT_EQ(back.Value->Show(), "[Char]");
  EXPECT_EQ(Bytes_Of_Type(Gen(2)), (std::vector<BB::Byte>{2, 2, 0, 0, 0}));
}

TEST(Core_Types_Serialize, Round_Trips_Keep_Identities_And_Texts) {
  const auto a = Var("$t_3");
  const auto t = Fn(Fn(a, Gen(2)), App(Con("Maybe", 1), {CT::Pair_Type(CT::Int_Type(), CT::List_Of(a))}));
  const auto back = Z::Read_Type(Array(Bytes_Of_Type(t)), 1).Value;
  EXPECT_EQ(back->Show(), t->Show());
  EXPECT_TRUE(CT::Equal(back, t));
  EXPECT_EQ(back->Left()->Left(), CT::Arrow_Type());
  EXPECT_EQ(back->Right()->Left()->Kind(), 1);
  // A "[]" written with kind * comes back as the predefined node, kind * -> *.
  const auto list_star = Z::Read_Type(Array(Bytes_Of_Type(Con("[]", 0))), 1).Value;
  EXPECT_EQ(list_star, CT::List_Type_Constructor());
  const auto maybe = Z::Read_Type(Array(Bytes_Of_Type(Con("Maybe", 0))), 1).Value;
  EXPECT_NE(maybe, CT::List_Type_Constructor());
  EXPECT_EQ(maybe->Kind(), 0);
  // A variable's text is interned; a fresh variable of that text shares it.
  EXPECT_EQ(back->Left()->Right()->Left()->Right()->Variable().Id(), N("$t_3"));
}

TEST(Core_Types_Serialize, Damaged_Data_Fails_With_The_Readers_Errors) {
  try {
    Z::Read_Type(Array({4}), 1);
    ADD_FAILURE() << "tag 4 was read";
  } catch (const Kelm::Program_Error& e) {
    EXPECT_STREQ(e.what(), "bad type tag 4");
  }
  EXPECT_THROW(Z::Read_Type(Array({2, 0, 0, 0, 0}), 1), Kelm::Assertion_Error);  // generic index 0
  EXPECT_THROW(Z::Read_Type(Array({3, 1}), 1), Kelm::Constraint_Error);          // cut short
  EXPECT_THROW(Z::Read_Type(Array({1, 0xFF, 0xFF, 0xFF, 0x7F}), 1), Kelm::Constraint_Error);  // huge name
  EXPECT_THROW(Z::Read_Kind(Array({}), 1), Kelm::Constraint_Error);
  // Deep nesting cut short fails like any data cut short.
  EXPECT_THROW(Z::Read_Kind(Array(std::vector<BB::Byte>(200'000, 1)), 1), Kelm::Constraint_Error);
  EXPECT_THROW(Z::Read_Type(Array(std::vector<BB::Byte>(200'000, 3)), 1), Kelm::Constraint_Error);
}

// A type a million deep, nested to the left and to the right, writes and
// reads back whole, with no native recursion.
TEST(Core_Types_Serialize, A_Million_Deep_Type_Round_Trips) {
  constexpr int depth = 1'000'000;
  CT::Enter_Scratch();
  // Generic leaves keep it quick: a named leaf costs a name look-up.
  CT::Reference right = Gen(1);
  for (int k = 0; k < depth; ++k) right = CT::Application(Gen(2), right);
  CT::Reference left = Gen(1);
  for (int k = 0; k < depth; ++k) left = CT::Application(left, Gen(2));
  for (CT::Reference t : {right, left}) {
    BB::Writer w;
    Z::Write_Type(w, t);
    w.Write_Byte(9);  // what follows the type stays unread
    const BB::Byte_Array bytes = w.To_Bytes();
    const auto read = Z::Read_Type(bytes, bytes.First());
    EXPECT_TRUE(CT::Equal(read.Value, t));
    EXPECT_EQ(read.Next, bytes.Last());
  }
  Kn::Kind kind = Kn::Star;
  for (int k = 0; k < depth; ++k) kind = Kn::KFun(Kn::KFun(Kn::Star, Kn::Star), kind);
  BB::Writer w;
  Z::Write_Kind(w, kind);
  const BB::Byte_Array bytes = w.To_Bytes();
  EXPECT_EQ(bytes.Length(), 4u * depth + 1);
  EXPECT_EQ(Z::Read_Kind(bytes, bytes.First()).Value, kind);
  CT::Leave_Scratch();
}
