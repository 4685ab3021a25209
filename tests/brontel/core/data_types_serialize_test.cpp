// Data type entries: their bytes, round trips, short tails, damaged entries.
#include "brontel/core/data_types_serialize.hpp"

#include <gtest/gtest.h>

#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/data_type_support.hpp"

using namespace Data_Type_Support;
namespace BB = Brontel::Byte_Buffers;
namespace Z = Brontel::Data_Types::Serialize;

namespace {

// Checks the byte form of a data type entry: Write is compared with a layout built by hand,
// entries are read back through Read, and valid bytes are then shortened or patched. Labels and
// infix flags sit at the end of an entry, so the cuts count back from there, while the constructor
// count is found from the front. Cut copies the first bytes of an entry, and its length must not
// exceed that of the entry.
std::vector<BB::Byte> Cut(const BB::Byte_Array& bytes, std::size_t length) {
  return std::vector<BB::Byte>(bytes.Elements().begin(), bytes.Elements().begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace

TEST(Data_Types_Serialize, Layout_Of_A_Type_With_Two_Plain_Constructors) {
  const auto t = Con("T");
  const D::Instance* dt = Build(t, {{"A", t}, {"B", t}});
  BB::Writer expected;
  // Order of the entry: applied type, newtype byte, constructor count, each name with its scheme,
  // then a label count per constructor and last an infix byte per constructor.
  Brontel::Core::Types::Serialize::Write_Type(expected, dt->Applied);
  expected.Write_Byte(0);
  expected.Write_Word_32(2);
  for (int i = 1; i <= 2; ++i) {
    expected.Write_String(i == 1 ? "A" : "B");
    Brontel::Core::Schemes::Serialize::Write_Scheme(expected, *D::Con_Type(*dt, i));
  }
  expected.Write_Word_32(0);
  expected.Write_Word_32(0);
  expected.Write_Byte(0);
  expected.Write_Byte(0);
  EXPECT_EQ(Z::Write(*dt), expected.To_Bytes());
}

TEST(Data_Types_Serialize, Round_Trip_Rebuilds_The_Data_Type) {
  const auto r = App(Con("R", 1), {Var("a")});
  const D::Instance* dt =
      Build(r, {{"Mk", Fn(Var("a"), Fn(CT::Int_Type(), r)), {"x", "y"}}, {":&", Fn(Var("a"), r), {}, true}});
  const BB::Byte_Array bytes = Z::Write(*dt);
  // The label part of the record constructor: count 2, then x and y.
  const std::vector<BB::Byte> label_part = {2, 0, 0, 0, 1, 0, 0, 0, 'x', 1, 0, 0, 0, 'y', 0, 0, 0, 0, 0, 1};
  // Guards the step back of 20 bytes in the next check: 4 for the count, 5 for each label, 4 for
  // the empty list of the second constructor and 2 flags.
  ASSERT_GE(bytes.Length(), label_part.size());
  EXPECT_TRUE(std::equal(label_part.begin(), label_part.end(), bytes.Elements().end() - label_part.size()));
  // An array whose indices start at -7 must read the same, so the reader may not assume a fixed
  // first index.
  const D::Instance* back = Z::Read(BB::Byte_Array(bytes.Elements(), -7));
  ASSERT_NE(back, dt);
  EXPECT_EQ(back->Con_Count, 2);
  EXPECT_EQ(back->Applied->Show(), "R a");
  EXPECT_EQ(back->Kind, dt->Kind);
  EXPECT_EQ(back->Tycon->Show(), "R");
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(D::Con_Name(*back, i), D::Con_Name(*dt, i));
    EXPECT_EQ(D::Con_Type(*back, i)->Show(), D::Con_Type(*dt, i)->Show());
    EXPECT_TRUE(D::Con_Type(*back, i)->Ks == D::Con_Type(*dt, i)->Ks);
    EXPECT_EQ(Brontel::Calculus::Show(D::Con_Defn(*back, i)), Brontel::Calculus::Show(D::Con_Defn(*dt, i)));
    EXPECT_EQ(D::Is_Infix(*back, i), D::Is_Infix(*dt, i));
    EXPECT_TRUE(D::Labels(*back, i) == D::Labels(*dt, i));
  }
  EXPECT_EQ(D::Con_Arity(*back, 1), 2);  // the arrows read back as the predefined node
}

TEST(Data_Types_Serialize, Short_Tails_Read_As_No_Labels_And_Not_Infix) {
  const auto r = Con("S");
  // Both constructors are infix, so a false flag after a cut comes from the missing bytes and not
  // from the data.
  const D::Instance* dt = Build(r, {{"P", Fn(CT::Int_Type(), r), {"f"}, true}, {"Q", r, {}, true}});
  const BB::Byte_Array bytes = Z::Write(*dt);
  const std::size_t tail = 4 + 4 + 1 + 4 + 2;  // labels of P, labels of Q, infix flags
  const D::Instance* bare = Z::Read(BB::Byte_Array(Cut(bytes, bytes.Length() - tail)));
  EXPECT_TRUE(D::Labels(*bare, 1).Is_Empty());
  EXPECT_FALSE(D::Is_Infix(*bare, 1));
  EXPECT_FALSE(D::Is_Infix(*bare, 2));
  // Ending right after P's labels: Q has none, no flag is set.
  const D::Instance* partial = Z::Read(BB::Byte_Array(Cut(bytes, bytes.Length() - 6)));
  // Dropping 6 bytes removed Q's label count and both flags, but P's label is still whole. The cut
  // of 8 further down also takes the f and one byte of its length.
  EXPECT_EQ(D::Label_Index(*partial, 1, "f"), 1);
  EXPECT_TRUE(D::Labels(*partial, 2).Is_Empty());
  EXPECT_FALSE(D::Is_Infix(*partial, 1));
  // Ending inside a label list is data cut short.
  EXPECT_THROW(Z::Read(BB::Byte_Array(Cut(bytes, bytes.Length() - 8))), Kelm::Constraint_Error);
}

TEST(Data_Types_Serialize, Damaged_Entries_Fail_Before_Reserving_Room) {
  const auto t = Con("D");
  const BB::Byte_Array bytes = Z::Write(*Build(t, {{"D", t, {"l"}}}));
  std::vector<BB::Byte> huge_count = bytes.Elements();
  // The constructor count follows the head (1 + string "D" + kind) and the newtype byte.
  const std::size_t count_at = 1 + 4 + 1 + 1 + 1;
  ASSERT_EQ(huge_count[count_at], 1);
  // The count is stored low byte first at offsets 8 to 11, so this patch of the high byte claims
  // 2130706433 constructors.
  huge_count[count_at + 3] = 0x7F;
  EXPECT_THROW(Z::Read(BB::Byte_Array(huge_count)), Kelm::Constraint_Error);
  std::vector<BB::Byte> no_constructors = bytes.Elements();
  // The first 12 bytes end exactly with the count word, now zero. No bytes are missing for a count
  // of zero, so the failure is an assertion and not a constraint error.
  no_constructors[count_at] = 0;
  EXPECT_THROW(Z::Read(BB::Byte_Array(std::vector<BB::Byte>(no_constructors.begin(), no_constructors.begin() + 12))),
               Kelm::Assertion_Error);
  // A label count far beyond the bytes.
  std::vector<BB::Byte> huge_labels = bytes.Elements();
  // Counted from the end: 1 infix byte, then 9 bytes for the label count, the length of l and l
  // itself. The patch below turns the count into 1073741825.
  const std::size_t labels_at = huge_labels.size() - 1 - (4 + 4 + 1);
  ASSERT_EQ(huge_labels[labels_at], 1);
  huge_labels[labels_at + 3] = 0x40;
  EXPECT_THROW(Z::Read(BB::Byte_Array(huge_labels)), Kelm::Constraint_Error);
  // A bad head.
  EXPECT_THROW(Z::Read(BB::Byte_Array({9})), Kelm::Program_Error);
  EXPECT_THROW(Z::Read(BB::Byte_Array({0, 1, 0, 0, 0, 'a', 0, 0, 1, 0, 0, 0})), Kelm::Constraint_Error);
}
