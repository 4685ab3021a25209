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
namespace B = Brontel::Byte_Buffers;
namespace BG = Brontel::Core::Binding_Groups;
namespace Bi = Brontel::Core::Bindings;
namespace C = Brontel::Core::Type_Classes;
namespace P = Brontel::Core::Predicates;
namespace Sc = Brontel::Core::Schemes;
namespace Tv = Brontel::Core::Tyvars;
namespace Z = Brontel::Core::Type_Classes::Serialize;

namespace {

const Sc::Instance* Method_Type(const std::string& class_name, T::Reference t) {
  return Sc::Generalize(Tv::Tyvar_Array({Tv::Tyvar(N("a"), 0)}), P::Predicate_Array({P::Predicate(class_name, Var("a"))}),
                        t);
}

// class (Eq a, Show a) => Ser_Cls a where ser_first :: a -> a -> Bool;
// ser_second :: a -> [a] (with a default); ser_third :: Int -> a.
const C::Instance* Two_Superclasses_And_A_Default() {
  const T::Reference a = Var("a");
  std::vector<const Bi::Instance*> methods = {
      Bi::New_Explicit(N("ser_first"), Brontel::Core::Alts::Alt_Array(),
                       Method_Type("Ser_Cls", Fn(a, Fn(a, Con("Bool"))))),
      Bi::New_Explicit(N("ser_second"), Brontel::Core::Alts::Alt_Array(), Method_Type("Ser_Cls", Fn(a, T::List_Of(a)))),
      Bi::New_Explicit(N("ser_third"), Brontel::Core::Alts::Alt_Array(), Method_Type("Ser_Cls", Fn(T::Int_Type(), a))),
  };
  BG::Instance_Builder builder;
  BG::Add_Explicit(builder, Bi::Binding_Array(methods));
  return C::Add_Class(N("Ser_Cls"), N("a"), P::Predicate_Array({P::Predicate("Eq", a), P::Predicate("Show", a)}),
                      BG::Build(builder), Brontel::Names::Name_Array({N("ser_second")}));
}

std::vector<std::string> Texts(const Brontel::Names::Name_Array& names) {
  std::vector<std::string> texts;
  for (Brontel::Names::Name n : names.Elements()) texts.push_back(Brontel::Names::To_String(n));
  return texts;
}

}  // namespace

TEST(Core_Type_Classes_Serialize, A_Class_Without_Superclasses_Or_Methods) {
  BG::Instance_Builder builder;
  const C::Instance* empty =
      C::Add_Class(N("Ser_Empty"), N("b"), P::Predicate_Array(), BG::Build(builder), Brontel::Names::Name_Array());
  const B::Byte_Array bytes = Z::To_Bytes(*empty);
  B::Writer expected;
  expected.Write_String("Ser_Empty");
  expected.Write_String("b");
  expected.Write_Word_32(0);
  expected.Write_Word_32(0);
  EXPECT_EQ(bytes, expected.To_Bytes());
  const C::Instance* read = Z::From_Bytes(bytes);
  EXPECT_EQ(read->Class_Id, N("Ser_Empty"));
  EXPECT_EQ(read->Var_Id, N("b"));
  ASSERT_NE(read->Bindings, nullptr);
  EXPECT_TRUE(C::Methods(*read).Is_Empty());
}

TEST(Core_Type_Classes_Serialize, Round_Trip_Keeps_Superclasses_Methods_Schemes_And_Defaults) {
  const C::Instance* written = Two_Superclasses_And_A_Default();
  const B::Byte_Array bytes = Z::To_Bytes(*written);
  const C::Instance* read = Z::From_Bytes(bytes);
  EXPECT_NE(read, written);
  EXPECT_EQ(read->Class_Id, written->Class_Id);
  EXPECT_EQ(read->Var_Id, written->Var_Id);
  EXPECT_EQ(Texts(C::Superclass_Names(*read)), (std::vector<std::string>{"Eq", "Show"}));
  ASSERT_EQ(read->Predicate_Count(), 2);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_TRUE(T::Equal(read->Predicates[i].For_Type, written->Predicates[i].For_Type));
  EXPECT_EQ(Texts(C::Methods(*read)), (std::vector<std::string>{"ser_first", "ser_second", "ser_third"}));
  for (Brontel::Names::Name m : C::Methods(*written).Elements()) {
    const Sc::Instance* before = C::Method_Scheme(*written, m);
    const Sc::Instance* after = C::Method_Scheme(*read, m);
    EXPECT_EQ(after->Show(), before->Show());
    EXPECT_EQ(after->Ks, before->Ks);
    EXPECT_TRUE(T::Equal(after->Scheme_Type(), before->Scheme_Type()));
    EXPECT_EQ(C::Is_Defaulted(*read, m).Found, C::Is_Defaulted(*written, m).Found);
    EXPECT_TRUE(Bi::Has_Scheme(*BG::Binding(*read->Bindings, m)));
    EXPECT_TRUE(BG::Binding(*read->Bindings, m)->Alts().Is_Empty());
  }
  EXPECT_EQ(read->Defaulted, written->Defaulted);
  EXPECT_EQ(Z::To_Bytes(*read), bytes);
  EXPECT_THROW(C::Method_Scheme(*read, N("ser_not_a_method")), Kelm::Assertion_Error);
}

TEST(Core_Type_Classes_Serialize, Any_Defaulted_Byte_But_Zero_Means_Defaulted) {
  for (int flag : {0, 1, 2, 255}) {
    B::Writer w;
    w.Write_String("Ser_Flag");
    w.Write_String("a");
    w.Write_Word_32(0);
    w.Write_Word_32(1);
    w.Write_String("ser_flagged");
    w.Write_Byte(flag);
    Brontel::Core::Schemes::Serialize::Write_Scheme(w, *Sc::To_Scheme(T::Int_Type()));
    const C::Instance* read = Z::From_Bytes(w.To_Bytes());
    EXPECT_EQ(C::Is_Defaulted(*read, N("ser_flagged")).Found, flag != 0) << flag;
  }
}

TEST(Core_Type_Classes_Serialize, Damaged_Records_Fail_With_The_Readers_Error) {
  const std::vector<B::Byte> whole = Z::To_Bytes(*Two_Superclasses_And_A_Default()).Elements();
  // Every record cut short fails, wherever the cut falls.
  for (std::size_t length = 0; length < whole.size(); ++length)
    EXPECT_THROW(Z::From_Bytes(B::Byte_Array(std::vector<B::Byte>(whole.begin(), whole.begin() + length))),
                 Kelm::Constraint_Error)
        << "cut at " << length;

  const auto header = [](std::int64_t super_count) {
    B::Writer w;
    w.Write_String("Ser_Bad");
    w.Write_String("a");
    w.Write_Word_32(super_count);
    return w;
  };
  // Counts far beyond the bytes are refused before anything is reserved.
  B::Writer supers = header(0x7FFFFFFF);
  supers.Write_String("Eq");
  EXPECT_THROW(Z::From_Bytes(supers.To_Bytes()), Kelm::Constraint_Error);
  B::Writer methods = header(0);
  methods.Write_Word_32(1'000'000);
  methods.Write_String("ser_m");
  methods.Write_Byte(0);
  EXPECT_THROW(Z::From_Bytes(methods.To_Bytes()), Kelm::Constraint_Error);
  // A method scheme whose generic index passes its kind count.
  B::Writer generic = header(0);
  generic.Write_Word_32(1);
  generic.Write_String("ser_m");
  generic.Write_Byte(0);
  generic.Write_Word_32(0);  // no kinds
  generic.Write_Word_32(0);  // no predicates
  Brontel::Core::Types::Serialize::Write_Type(generic, Gen(1));
  EXPECT_THROW(Z::From_Bytes(generic.To_Bytes()), Kelm::Constraint_Error);
}
