// Class instance records: their bytes, round trips, and damaged records.
#include "brontel/core/core_type_instances_serialize.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace BB = Brontel::Byte_Buffers;
namespace I = Brontel::Core::Type_Instances;
namespace Pr = Brontel::Core::Predicates;
namespace Z = Brontel::Core::Type_Instances::Serialize;

namespace {

// Checks how a class instance is written to bytes and read back, using one shared sample whose
// context is (Eq a, Show b) and whose head is Eq of a list of Pair a b. The output of To_Bytes is
// compared with bytes put together by hand, then handed to From_Bytes, once with a byte added and
// once for every shorter length.
const I::Instance* Eq_List() {
  return I::New_Instance(Pr::Predicate_Array({Pr::Predicate("Eq", Var("a")), Pr::Predicate("Show", Var("b"))}),
                         Pr::Predicate("Eq", CT::List_Of(App(Con("Pair", 2), {Var("a"), Var("b")}))));
}

}  // namespace

TEST(Core_Type_Instances_Serialize, An_Instance_Without_Context_Is_Its_Head_And_A_Zero_Word) {
  const auto bytes = Z::To_Bytes(*I::New_Instance(Pr::Predicate_Array(), Pr::Predicate("Eq", CT::Int_Type())));
  BB::Writer expected;
  expected.Write_String("Eq");
  Brontel::Core::Types::Serialize::Write_Type(expected, CT::Int_Type());
  // The context count closes this record, after the class name and the type; zero means that no
  // predicates follow.
  expected.Write_Word_32(0);
  EXPECT_EQ(bytes, expected.To_Bytes());
}

TEST(Core_Type_Instances_Serialize, Round_Trip_Keeps_Head_And_Context) {
  const I::Instance* written = Eq_List();
  BB::Byte_Array bytes = Z::To_Bytes(*written);
  // Bytes after the record are not looked at.
  std::vector<BB::Byte> longer = bytes.Elements();
  longer.push_back(0xEE);
  const I::Instance* read = Z::From_Bytes(BB::Byte_Array(longer));
  EXPECT_EQ(read->Predicate.Show(), written->Predicate.Show());
  EXPECT_TRUE(CT::Equal(read->Predicate.For_Type, written->Predicate.For_Type));
  EXPECT_EQ(read->Qualifier->Show(), "(Eq a,Show b)");
  // Must hold before Predicates[1] is indexed below, so a short context stops the test here.
  ASSERT_EQ(read->Qualifier->Count(), 2);
  EXPECT_EQ(read->Qualifier->Predicates[1].Class_Name, N("Show"));
  // Writing the read instance again gives the original bytes without the added 0xEE, so the
  // trailing byte leaves no trace in the result.
  EXPECT_EQ(Z::To_Bytes(*read), bytes);
}

TEST(Core_Type_Instances_Serialize, Damaged_Records_Fail_With_The_Readers_Error) {
  const std::vector<BB::Byte> whole = Z::To_Bytes(*Eq_List()).Elements();
  // Every record cut short fails, wherever the cut falls.
  for (std::size_t length = 0; length < whole.size(); ++length)
    EXPECT_THROW(Z::From_Bytes(BB::Byte_Array(std::vector<BB::Byte>(whole.begin(), whole.begin() + length))),
                 Kelm::Constraint_Error)
        << "cut at " << length;
  // A context count far beyond the bytes is refused before anything is read.
  BB::Writer huge;
  huge.Write_String("Eq");
  Brontel::Core::Types::Serialize::Write_Type(huge, CT::Int_Type());
  // Claims 2147483647 predicates while the bytes behind it hold just one class name, without even
  // its type.
  huge.Write_Word_32(0x7FFFFFFF);
  huge.Write_String("Eq");
  EXPECT_THROW(Z::From_Bytes(huge.To_Bytes()), Kelm::Constraint_Error);
}
