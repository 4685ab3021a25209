// Host types: what may cross between a compiled program and its host.
#include "brontel/foundations/host_types.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace HT = Brontel::Host_Types;

namespace {
CT::Reference Io(CT::Reference t) { return App(Con("IO", 1), {t}); }
const CT::Reference Bool = Con("Bool");
}  // namespace

TEST(Host_Types, Host_Types_Table) {
  // Constructors are matched by their exact spelling, so "Prelude.Int" is refused, and so is a
  // constructor called "String", although the list of Char passes. Lists and tuples pass only if
  // their parts do: a pair of Int and Integer fails on its second component. IO is no host type in
  // itself, only a possible result of a host function.
  const std::vector<std::pair<CT::Reference, bool>> table = {
      {CT::Int_Type(), true},
      {CT::Char_Type(), true},
      {Bool, true},
      {CT::Unit_Type(), true},
      {CT::Integer_Type(), false},
      {CT::Double_Type(), false},
      {Con("String"), false},
      {Con("Prelude.Int"), false},
      {CT::String_Type(), true},
      {CT::List_Of(CT::List_Of(CT::Int_Type())), true},
      {CT::Pair_Type(CT::Int_Type(), CT::String_Type()), true},
      {CT::Pair_Type(CT::Int_Type(), CT::Integer_Type()), false},
      {App(Con("(,,)"), {CT::Int_Type(), CT::Char_Type(), Bool}), true},
      {App(CT::Pair_Type_Constructor(), {CT::Int_Type()}), false},
      {Var("a"), false},
      {Fn(CT::Int_Type(), CT::Int_Type()), false},
      {Io(CT::Int_Type()), false},
  };
  for (const auto& [type, expected] : table) EXPECT_EQ(HT::Is_Host_Type(type), expected) << type->Show();
  // A tuple constructor must have exactly as many arguments as it has places: the pair constructor
  // with one or with three is no tuple.
  EXPECT_FALSE(HT::Is_Tuple_Type(App(CT::Pair_Type_Constructor(), {CT::Int_Type()})));
  EXPECT_FALSE(HT::Is_Tuple_Type(App(CT::Pair_Type_Constructor(), {CT::Int_Type(), CT::Int_Type(), CT::Int_Type()})));
}

TEST(Host_Types, Host_Functions) {
  // Each argument must be a host type, and the result a host type or a single IO around one. Int
  // -> Char -> Bool is followed through both arrows, and a plain Int passes as a function of no
  // arguments. IO inside IO fails, as does IO or a function in argument position.
  const std::vector<std::pair<CT::Reference, bool>> table = {
      {Fn(CT::Int_Type(), Io(CT::Unit_Type())), true},
      {Fn(CT::Int_Type(), Fn(CT::Char_Type(), Bool)), true},
      {Io(CT::Int_Type()), true},
      {CT::Int_Type(), true},
      {Fn(Fn(CT::Int_Type(), CT::Int_Type()), CT::Int_Type()), false},
      {Io(Io(CT::Int_Type())), false},
      {Fn(Io(CT::Unit_Type()), CT::Int_Type()), false},
      {Fn(CT::Int_Type(), CT::Integer_Type()), false},
  };
  for (const auto& [type, expected] : table) EXPECT_EQ(HT::Is_Host_Function(type), expected) << type->Show();
}

TEST(Host_Types, Variables_Names_And_Components) {
  EXPECT_TRUE(HT::Has_Variables(Fn(Var("a"), CT::Int_Type())));
  // Generics count as variables just as named ones do.
  EXPECT_TRUE(HT::Has_Variables(CT::List_Of(Gen(1))));
  EXPECT_TRUE(HT::Has_Variables(Var("a")));
  EXPECT_FALSE(HT::Has_Variables(CT::List_Of(CT::Int_Type())));
  EXPECT_FALSE(HT::Has_Variables(Fn(CT::Int_Type(), Io(CT::Unit_Type()))));
  // Only a bare constructor has a name; an application such as Maybe Int gives the empty text, not
  // "Maybe".
  EXPECT_EQ(HT::Constructor_Name(App(Con("Maybe", 1), {CT::Int_Type()})), "");
  EXPECT_EQ(HT::Constructor_Name(CT::Int_Type()), "Int");
  // An arrow with one argument is not yet a function type; both sides must be there.
  EXPECT_FALSE(HT::Is_Function_Type(App(CT::Arrow_Type(), {CT::Int_Type()})));
  EXPECT_TRUE(HT::Is_Function_Type(App(Con("(->)", 2), {CT::Int_Type(), CT::Int_Type()})));
  EXPECT_TRUE(HT::Is_IO_Type(Io(CT::Int_Type())));
  EXPECT_TRUE(HT::Is_List_Type(CT::String_Type()));
  const auto triple = App(Con("(,,)"), {CT::Int_Type(), CT::Char_Type(), Bool});
  const CT::Type_Array args = HT::Argument_Types(triple);
  ASSERT_EQ(args.Length(), 3u);
  EXPECT_EQ(args.First(), 1);
  EXPECT_EQ(args(1), CT::Int_Type());
  EXPECT_EQ(args(2), CT::Char_Type());
  EXPECT_EQ(args(3), Bool);
  // A type without arguments is refused by an assertion, not answered with an empty array.
  EXPECT_THROW(HT::Argument_Types(CT::Int_Type()), Kelm::Assertion_Error);
  EXPECT_TRUE(HT::Is_Host_Result(Io(CT::String_Type())));
}

// Lists a million deep, and a function of a million arguments, are checked
// without native recursion.
TEST(Host_Types, A_Million_Deep_Type) {
  constexpr int depth = 1'000'000;
  // The types built below are used only before the matching Leave_Scratch. The checks are EXPECT,
  // which carries on after a failure, so that call is still reached.
  CT::Enter_Scratch();
  CT::Reference lists = CT::Int_Type(), with_variable = Var("a"), function = CT::Int_Type();
  for (int k = 0; k < depth; ++k) {
    lists = CT::List_Of(lists);
    // The variable lies beneath all million list levels, so a check that stopped early would miss
    // it.
    with_variable = CT::List_Of(with_variable);
    function = Fn(CT::Char_Type(), function);
  }
  EXPECT_TRUE(HT::Is_Host_Type(lists));
  EXPECT_FALSE(HT::Is_Host_Type(with_variable));
  EXPECT_FALSE(HT::Has_Variables(lists));
  EXPECT_TRUE(HT::Has_Variables(with_variable));
  EXPECT_TRUE(HT::Is_Host_Function(function));
  // The bad type is the first argument here, so the valid million arguments after it must not hide
  // it.
  EXPECT_FALSE(HT::Is_Host_Function(Fn(with_variable, function)));
  CT::Leave_Scratch();
}
