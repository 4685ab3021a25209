// Host types: what may cross between a compiled program and its host.
#include "brontel/foundations/host_types.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace H = Brontel::Host_Types;

namespace {
T::Reference Io(T::Reference t) { return App(Con("IO", 1), {t}); }
const T::Reference Bool = Con("Bool");
}  // namespace

TEST(Host_Types, Host_Types_Table) {
  const std::vector<std::pair<T::Reference, bool>> table = {
      {T::Int_Type(), true},
      {T::Char_Type(), true},
      {Bool, true},
      {T::Unit_Type(), true},
      {T::Integer_Type(), false},
      {T::Double_Type(), false},
      {Con("String"), false},
      {Con("Prelude.Int"), false},
      {T::String_Type(), true},
      {T::List_Of(T::List_Of(T::Int_Type())), true},
      {T::Pair_Type(T::Int_Type(), T::String_Type()), true},
      {T::Pair_Type(T::Int_Type(), T::Integer_Type()), false},
      {App(Con("(,,)"), {T::Int_Type(), T::Char_Type(), Bool}), true},
      {App(T::Pair_Type_Constructor(), {T::Int_Type()}), false},
      {Var("a"), false},
      {Fn(T::Int_Type(), T::Int_Type()), false},
      {Io(T::Int_Type()), false},
  };
  for (const auto& [type, expected] : table) EXPECT_EQ(H::Is_Host_Type(type), expected) << type->Show();
  EXPECT_FALSE(H::Is_Tuple_Type(App(T::Pair_Type_Constructor(), {T::Int_Type()})));
  EXPECT_FALSE(H::Is_Tuple_Type(App(T::Pair_Type_Constructor(), {T::Int_Type(), T::Int_Type(), T::Int_Type()})));
}

TEST(Host_Types, Host_Functions) {
  const std::vector<std::pair<T::Reference, bool>> table = {
      {Fn(T::Int_Type(), Io(T::Unit_Type())), true},
      {Fn(T::Int_Type(), Fn(T::Char_Type(), Bool)), true},
      {Io(T::Int_Type()), true},
      {T::Int_Type(), true},
      {Fn(Fn(T::Int_Type(), T::Int_Type()), T::Int_Type()), false},
      {Io(Io(T::Int_Type())), false},
      {Fn(Io(T::Unit_Type()), T::Int_Type()), false},
      {Fn(T::Int_Type(), T::Integer_Type()), false},
  };
  for (const auto& [type, expected] : table) EXPECT_EQ(H::Is_Host_Function(type), expected) << type->Show();
}

TEST(Host_Types, Variables_Names_And_Components) {
  EXPECT_TRUE(H::Has_Variables(Fn(Var("a"), T::Int_Type())));
  EXPECT_TRUE(H::Has_Variables(T::List_Of(Gen(1))));
  EXPECT_TRUE(H::Has_Variables(Var("a")));
  EXPECT_FALSE(H::Has_Variables(T::List_Of(T::Int_Type())));
  EXPECT_FALSE(H::Has_Variables(Fn(T::Int_Type(), Io(T::Unit_Type()))));
  EXPECT_EQ(H::Constructor_Name(App(Con("Maybe", 1), {T::Int_Type()})), "");
  EXPECT_EQ(H::Constructor_Name(T::Int_Type()), "Int");
  EXPECT_FALSE(H::Is_Function_Type(App(T::Arrow_Type(), {T::Int_Type()})));
  EXPECT_TRUE(H::Is_Function_Type(App(Con("(->)", 2), {T::Int_Type(), T::Int_Type()})));
  EXPECT_TRUE(H::Is_IO_Type(Io(T::Int_Type())));
  EXPECT_TRUE(H::Is_List_Type(T::String_Type()));
  const auto triple = App(Con("(,,)"), {T::Int_Type(), T::Char_Type(), Bool});
  const T::Type_Array args = H::Argument_Types(triple);
  ASSERT_EQ(args.Length(), 3u);
  EXPECT_EQ(args.First(), 1);
  EXPECT_EQ(args(1), T::Int_Type());
  EXPECT_EQ(args(2), T::Char_Type());
  EXPECT_EQ(args(3), Bool);
  EXPECT_THROW(H::Argument_Types(T::Int_Type()), Kelm::Assertion_Error);
  EXPECT_TRUE(H::Is_Host_Result(Io(T::String_Type())));
}

// Lists a million deep, and a function of a million arguments, are checked
// without native recursion.
TEST(Host_Types, A_Million_Deep_Type) {
  constexpr int depth = 1'000'000;
  T::Enter_Scratch();
  T::Reference lists = T::Int_Type(), with_variable = Var("a"), function = T::Int_Type();
  for (int k = 0; k < depth; ++k) {
    lists = T::List_Of(lists);
    with_variable = T::List_Of(with_variable);
    function = Fn(T::Char_Type(), function);
  }
  EXPECT_TRUE(H::Is_Host_Type(lists));
  EXPECT_FALSE(H::Is_Host_Type(with_variable));
  EXPECT_FALSE(H::Has_Variables(lists));
  EXPECT_TRUE(H::Has_Variables(with_variable));
  EXPECT_TRUE(H::Is_Host_Function(function));
  EXPECT_FALSE(H::Is_Host_Function(Fn(with_variable, function)));
  T::Leave_Scratch();
}
