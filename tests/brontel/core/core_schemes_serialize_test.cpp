// Scheme records: their bytes, round trips, and damaged records.
#include "brontel/core/core_schemes_serialize.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace BB = Brontel::Byte_Buffers;
namespace Pr = Brontel::Core::Predicates;
namespace QT = Brontel::Core::Qualified_Types;
namespace Sch = Brontel::Core::Schemes;
namespace Z = Brontel::Core::Schemes::Serialize;

TEST(Core_Schemes_Serialize, A_Monomorphic_Scheme_Is_Two_Zero_Words_And_Its_Type) {
  const auto bytes = Z::To_Bytes(*Sch::To_Scheme(CT::Int_Type())).Elements();
  BB::Writer type;
  // The type's bytes come from the type writer itself, so the test fixes only the scheme's own
  // layout: a four-byte kind count and a four-byte predicate count, both zero here, followed by
  // the type.
  Brontel::Core::Types::Serialize::Write_Type(type, CT::Int_Type());
  std::vector<BB::Byte> expected = {0, 0, 0, 0, 0, 0, 0, 0};
  const auto type_bytes = type.To_Bytes().Elements();
  expected.insert(expected.end(), type_bytes.begin(), type_bytes.end());
  EXPECT_EQ(bytes, expected);
}

TEST(Core_Schemes_Serialize, Round_Trip_Keeps_Kinds_Predicates_And_Generics) {
  const auto* q = QT::Qualified_Type(
      Pr::Predicate_Array({Pr::Predicate("Eq", Gen(1)), Pr::Predicate("Functor", Gen(2))}),
      Fn(Gen(1), CT::Application(Gen(2), Gen(1))));
  const auto* s = Sch::New_Scheme(Sch::Kind_Array({0, 1}), q);
  BB::Writer w;
  w.Write_Byte(0xEE);  // a record need not start the array
  Z::Write_Scheme(w, *s);
  w.Write_Byte(0xEE);
  const BB::Byte_Array bytes = w.To_Bytes();
  // Positions count from 1, so the record starts at 2, after the marker byte. Next is the position
  // just past the record, here the closing marker, which is how a reader goes on to whatever
  // follows.
  const auto back = Z::Read_Scheme(bytes, 2);
  EXPECT_EQ(back.Next, bytes.Last());
  EXPECT_EQ(back.Value->Show(), "(Eq a,Functor b) => a -> b a");
  EXPECT_TRUE(back.Value->Ks == s->Ks);
  // The arrow read back is the very node that Arrow_Type() gives, not a copy with the same text.
  EXPECT_EQ(back.Value->Scheme_Type()->Left()->Left(), CT::Arrow_Type());
  EXPECT_EQ(Z::From_Bytes(Z::To_Bytes(*s))->Show(), s->Show());
}

TEST(Core_Schemes_Serialize, Damaged_Records_Fail_With_The_Readers_Errors) {
  // A kind count far beyond the bytes is refused before anything is reserved.
  EXPECT_THROW(Z::From_Bytes(BB::Byte_Array({0xFF, 0xFF, 0xFF, 0x7F, 0})), Kelm::Constraint_Error);
  // The counts are stored low byte first. Here the kind count is 0 and the predicate count is
  // 0x10000000, about 268 million, with only three bytes left to hold them.
  EXPECT_THROW(Z::From_Bytes(BB::Byte_Array({0, 0, 0, 0, 0x00, 0x00, 0x00, 0x10, 1, 2, 3})), Kelm::Constraint_Error);
  EXPECT_THROW(Z::From_Bytes(BB::Byte_Array({0, 0, 0, 0, 0, 0, 0})), Kelm::Constraint_Error);  // cut short
  // Both counts are valid and zero, so reading gets as far as the type, where the byte 4 is
  // rejected. This raises Program_Error, while bad lengths raise Constraint_Error.
  EXPECT_THROW(Z::From_Bytes(BB::Byte_Array({0, 0, 0, 0, 0, 0, 0, 0, 4})), Kelm::Program_Error);
  EXPECT_THROW(Z::From_Bytes(BB::Byte_Array({0, 0, 0, 0x80})), Kelm::Constraint_Error);  // top bit set
}

TEST(Core_Schemes_Serialize, A_Generic_Index_Beyond_The_Kind_Count_Is_Refused) {
  // Written from schemes whose generics pass their one kind, in the type and in a predicate.
  const auto* in_type = Sch::New_Scheme(Sch::Kind_Array({0}), QT::Qualified_Type(Pr::Predicate_Array(), Fn(Gen(1), Gen(2))));
  const auto* in_predicate = Sch::New_Scheme(
      Sch::Kind_Array({0}), QT::Qualified_Type(Pr::Predicate_Array({Pr::Predicate("Eq", Gen(2))}), Gen(1)));
  // New_Scheme accepts a generic beyond its kinds, so the round trip is where it is caught: one
  // kind is recorded, but index 2 is used. An index let through would have no kind when the scheme
  // is instantiated.
  EXPECT_THROW(Z::From_Bytes(Z::To_Bytes(*in_type)), Kelm::Constraint_Error);
  EXPECT_THROW(Z::From_Bytes(Z::To_Bytes(*in_predicate)), Kelm::Constraint_Error);
  // The same type with two kinds passes, which shows that the kind count decides and not the shape
  // of the type.
  const auto* within = Sch::New_Scheme(Sch::Kind_Array({0, 0}), QT::Qualified_Type(Pr::Predicate_Array(), Fn(Gen(1), Gen(2))));
  EXPECT_EQ(Z::From_Bytes(Z::To_Bytes(*within))->Show(), "a -> b");
}
