// Class records: their bytes, round trips with superclasses and default methods, and damaged records.
#include "brontel/core/core_type_classes_serialize.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace BB = Brontel::Byte_Buffers;
namespace BG = Brontel::Core::Binding_Groups;
namespace CB = Brontel::Core::Bindings;
namespace TC = Brontel::Core::Type_Classes;
namespace Pr = Brontel::Core::Predicates;
namespace Sch = Brontel::Core::Schemes;
namespace Tv = Brontel::Core::Tyvars;
namespace Z = Brontel::Core::Type_Classes::Serialize;

namespace {

// Quantifies t over a, a variable of kind 0, under the single predicate that a is in class_name.
// The type passed in must therefore spell its class variable a, or it would not be the one
// generalized.
const Sch::Instance* Method_Type(const std::string& class_name, CT::Reference t) {
  return Sch::Generalize(Tv::Tyvar_Array({Tv::Tyvar(N("a"), 0)}), Pr::Predicate_Array({Pr::Predicate(class_name, Var("a"))}),
                        t);
}

// class (Eq a, Show a) => Ser_Cls a where ser_first :: a -> a -> Bool;
// ser_second :: a -> [a] (with a default); ser_third :: Int -> a.
const TC::Instance* Two_Superclasses_And_A_Default() {
  const CT::Reference a = Var("a");
  // The methods have a signature but no alternatives. Their order matters, since the round trip
  // expects the names back in this sequence.
  std::vector<const CB::Instance*> methods = {
      CB::New_Explicit(N("ser_first"), Brontel::Core::Alts::Alt_Array(),
                       Method_Type("Ser_Cls", Fn(a, Fn(a, Con("Bool"))))),
      CB::New_Explicit(N("ser_second"), Brontel::Core::Alts::Alt_Array(), Method_Type("Ser_Cls", Fn(a, CT::List_Of(a)))),
      CB::New_Explicit(N("ser_third"), Brontel::Core::Alts::Alt_Array(), Method_Type("Ser_Cls", Fn(CT::Int_Type(), a))),
  };
  BG::Instance_Builder builder;
  BG::Add_Explicit(builder, CB::Binding_Array(methods));
  // Naming one of the three methods as defaulted makes the record carry both values of the flag.
  return TC::Add_Class(N("Ser_Cls"), N("a"), Pr::Predicate_Array({Pr::Predicate("Eq", a), Pr::Predicate("Show", a)}),
                      BG::Build(builder), Brontel::Names::Name_Array({N("ser_second")}));
}

// Turns name ids into text, keeping order and duplicates, so that a failed comparison prints
// readable names.
std::vector<std::string> Texts(const Brontel::Names::Name_Array& names) {
  std::vector<std::string> texts;
  for (Brontel::Names::Name n : names.Elements()) texts.push_back(Brontel::Names::To_String(n));
  return texts;
}

}  // namespace

TEST(Core_Type_Classes_Serialize, A_Class_Without_Superclasses_Or_Methods) {
  BG::Instance_Builder builder;
  const TC::Instance* empty =
      TC::Add_Class(N("Ser_Empty"), N("b"), Pr::Predicate_Array(), BG::Build(builder), Brontel::Names::Name_Array());
  const BB::Byte_Array bytes = Z::To_Bytes(*empty);
  // The smallest record: class name, variable name, a superclass count and a method count. A count
  // of zero is followed by no entries.
  BB::Writer expected;
  expected.Write_String("Ser_Empty");
  expected.Write_String("b");
  expected.Write_Word_32(0);
  expected.Write_Word_32(0);
  EXPECT_EQ(bytes, expected.To_Bytes());
  const TC::Instance* read = Z::From_Bytes(bytes);
  EXPECT_EQ(read->Class_Id, N("Ser_Empty"));
  EXPECT_EQ(read->Var_Id, N("b"));
  // A class without methods still comes back with a binding group, an empty one, so it can be
  // asked for its methods without a null check.
  ASSERT_NE(read->Bindings, nullptr);
  EXPECT_TRUE(TC::Methods(*read).Is_Empty());
}

TEST(Core_Type_Classes_Serialize, Round_Trip_Keeps_Superclasses_Methods_Schemes_And_Defaults) {
  const TC::Instance* written = Two_Superclasses_And_A_Default();
  const BB::Byte_Array bytes = Z::To_Bytes(*written);
  const TC::Instance* read = Z::From_Bytes(bytes);
  // Reading builds a new record and does not hand back the written one, so the checks below
  // compare two separate objects.
  EXPECT_NE(read, written);
  EXPECT_EQ(read->Class_Id, written->Class_Id);
  EXPECT_EQ(read->Var_Id, written->Var_Id);
  EXPECT_EQ(Texts(TC::Superclass_Names(*read)), (std::vector<std::string>{"Eq", "Show"}));
  ASSERT_EQ(read->Predicate_Count(), 2);
  // The types are compared by structure, because the reader need not return the same nodes.
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_TRUE(CT::Equal(read->Predicates[i].For_Type, written->Predicates[i].For_Type));
  EXPECT_EQ(Texts(TC::Methods(*read)), (std::vector<std::string>{"ser_first", "ser_second", "ser_third"}));
  // Walks the names of the written class and looks each one up in the class read back, so a method
  // bound to the wrong scheme or default flag shows up here.
  for (Brontel::Names::Name m : TC::Methods(*written).Elements()) {
    const Sch::Instance* before = TC::Method_Scheme(*written, m);
    const Sch::Instance* after = TC::Method_Scheme(*read, m);
    EXPECT_EQ(after->Show(), before->Show());
    EXPECT_EQ(after->Ks, before->Ks);
    EXPECT_TRUE(CT::Equal(after->Scheme_Type(), before->Scheme_Type()));
    EXPECT_EQ(TC::Is_Defaulted(*read, m).Found, TC::Is_Defaulted(*written, m).Found);
    // Each method returns as a binding with a declared scheme and no alternatives. A default
    // survives as a name in Defaulted, not as code in the binding.
    EXPECT_TRUE(CB::Has_Scheme(*BG::Binding(*read->Bindings, m)));
    EXPECT_TRUE(BG::Binding(*read->Bindings, m)->Alts().Is_Empty());
  }
  EXPECT_EQ(read->Defaulted, written->Defaulted);
  // Writing the copy again must give identical bytes, which also covers the order of the entries.
  EXPECT_EQ(Z::To_Bytes(*read), bytes);
  EXPECT_THROW(TC::Method_Scheme(*read, N("ser_not_a_method")), Kelm::Assertion_Error);
}

TEST(Core_Type_Classes_Serialize, Any_Defaulted_Byte_But_Zero_Means_Defaulted) {
  // Zero is the sole value that reads as not defaulted; 1, 2 and 255 all read as defaulted. The
  // record is written by hand to put those bytes in the flag's place.
  for (int flag : {0, 1, 2, 255}) {
    BB::Writer w;
    w.Write_String("Ser_Flag");
    w.Write_String("a");
    w.Write_Word_32(0);
    // One method follows, written as its name, then the flag byte, then its scheme. The reader
    // depends on this order.
    w.Write_Word_32(1);
    w.Write_String("ser_flagged");
    w.Write_Byte(flag);
    Brontel::Core::Schemes::Serialize::Write_Scheme(w, *Sch::To_Scheme(CT::Int_Type()));
    const TC::Instance* read = Z::From_Bytes(w.To_Bytes());
    EXPECT_EQ(TC::Is_Defaulted(*read, N("ser_flagged")).Found, flag != 0) << flag;
  }
}

TEST(Core_Type_Classes_Serialize, Damaged_Records_Fail_With_The_Readers_Error) {
  // The cuts run from 0 to size - 1. The full length is left out because that record is valid.
  const std::vector<BB::Byte> whole = Z::To_Bytes(*Two_Superclasses_And_A_Default()).Elements();
  // Every record cut short fails, wherever the cut falls.
  for (std::size_t length = 0; length < whole.size(); ++length)
    EXPECT_THROW(Z::From_Bytes(BB::Byte_Array(std::vector<BB::Byte>(whole.begin(), whole.begin() + length))),
                 Kelm::Constraint_Error)
        << "cut at " << length;

  // Writes the start of a record up to and including the superclass count. With a count of 0 the
  // next word a caller appends is the method count; otherwise superclass names come next.
  const auto header = [](std::int64_t super_count) {
    BB::Writer w;
    w.Write_String("Ser_Bad");
    w.Write_String("a");
    w.Write_Word_32(super_count);
    return w;
  };
  // Counts far beyond the bytes are refused before anything is reserved.
  BB::Writer supers = header(0x7FFFFFFF);
  supers.Write_String("Eq");
  EXPECT_THROW(Z::From_Bytes(supers.To_Bytes()), Kelm::Constraint_Error);
  BB::Writer methods = header(0);
  // Claims a million methods but supplies the name and flag of one, without even its scheme.
  methods.Write_Word_32(1'000'000);
  methods.Write_String("ser_m");
  methods.Write_Byte(0);
  EXPECT_THROW(Z::From_Bytes(methods.To_Bytes()), Kelm::Constraint_Error);
  // A method scheme whose generic index passes its kind count.
  BB::Writer generic = header(0);
  generic.Write_Word_32(1);
  generic.Write_String("ser_m");
  generic.Write_Byte(0);
  generic.Write_Word_32(0);  // no kinds
  generic.Write_Word_32(0);  // no predicates
  // A scheme is written as its kind count, its predicate count and its type. With no kinds
  // declared, no generic index can be valid, so Gen(1) must be refused although the counts
  // themselves are small.
  Brontel::Core::Types::Serialize::Write_Type(generic, Gen(1));
  EXPECT_THROW(Z::From_Bytes(generic.To_Bytes()), Kelm::Constraint_Error);
}
