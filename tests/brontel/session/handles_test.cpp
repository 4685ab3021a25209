// The interpreter handle record: a new instance, its bindings, slots and the
// conversions between slots and machine objects, and the error primitives.
#include <gtest/gtest.h>

#include "brontel/environment/environment.hpp"
#include "tests/brontel/session/machine_support.hpp"
#include "tests/brontel/session/session_fixture.hpp"
#include "tests/support/messages.hpp"

namespace {

using namespace Session_Test;
using Brontel::Error_Kind;
using Brontel::Value_Type;
namespace Hs = Brontel::Handles;

TEST(Handle_Instance, A_New_Instance_Starts_Empty_With_Its_Own_Program_IO) {
  const auto h = New_Instance();
  for (const Hs::Slot& slot : h->Slots) EXPECT_EQ(slot.Class, Value_Type::Unit_Type);
  EXPECT_EQ(h->Slots.size(), 16u);
  EXPECT_TRUE(h->Echo);
  EXPECT_EQ(h->Error_Kind, Error_Kind::Error_Call);
  EXPECT_EQ(h->Failure, Error_Kind::Error_Call);
  EXPECT_EQ(h->Error_Text, "");
  EXPECT_TRUE(h->Reported.empty());
  // The handle's program IO is its own state's, not the process's nor
  // another handle's.
  EXPECT_NE(h->IO, &Brontel::IO::Local_IO());
  EXPECT_NE(h->IO, New_Instance()->IO);
  {
    const Hs::Active in_handle(*h);
    EXPECT_EQ(h->IO, &Brontel::IO::Local_IO());
  }
  EXPECT_EQ(h->User_Data, nullptr);
  EXPECT_EQ(Hs::Current_Module(*h), "Prelude");
  // The machine hands the instance itself to every primitive.
  EXPECT_EQ(h->Vorn_Handle.H->User_Data, h.get());
}

// Each handle keeps the loader it was created with, and its Prelude is made
// in its own state: one handle going leaves the other's Prelude whole.
TEST(Handle_Instance, Each_Handle_Loads_Through_The_Loader_It_Was_Created_With) {
  Builtin_Loader mine;
  auto first = New_Instance();
  const auto second = Hs::Create(65536, nullptr, &mine);
  EXPECT_EQ(Hs::Loader(*second), &mine);
  EXPECT_NE(Hs::Loader(*first), &mine);
  EXPECT_NE(first->Env, second->Env);
  first.reset();
  EXPECT_EQ(Hs::Current_Module(*second), "Prelude");
  EXPECT_EQ(Hs::Type_Of(*second, "(True, [()])"), "(Bool,[()])");
}

TEST(Handle_Instance, A_Core_Size_Out_Of_Range_Is_Refused) {
  EXPECT_THROW(Hs::Create(-1, nullptr), Kelm::Constraint_Error);
  EXPECT_THROW(Hs::Create((std::int64_t{1} << 30) + 1, nullptr), Kelm::Constraint_Error);
}

TEST(Handle_Instance, A_Later_Binding_Of_An_Error_Primitive_Replaces_It) {
  const auto h = New_Instance();
  const Object before = Named(*h, "#error");
  Hs::Bind_Primitive(*h, "#error", std::make_unique<Brontel::Binding_Instance>(1, 1));
  EXPECT_NE(Named(*h, "#error"), before);
  EXPECT_EQ(Named(*h, "#error"), Vorn::Make_Primitive(96));
}

TEST(Handle_Slots, Index_And_Class_Are_Checked) {
  const auto h = New_Instance();
  EXPECT_THROW(Hs::Set_Integer_Slot(*h, 0, 1), Kelm::Constraint_Error);
  EXPECT_THROW(Hs::Set_Integer_Slot(*h, 17, 1), Kelm::Constraint_Error);
  Hs::Set_Integer_Slot(*h, 16, -5);
  EXPECT_EQ(Hs::Integer_Slot(*h, 16), -5);
  EXPECT_THROW(Hs::Boolean_Slot(*h, 16), Kelm::Constraint_Error);
  EXPECT_THROW(Hs::String_Slot(*h, 1), Kelm::Constraint_Error);  // still unit
  Hs::Set_String_Slot(*h, 16, "x");
  EXPECT_EQ(h->Slots[15].Class, Value_Type::String_Type);
  EXPECT_THROW(Hs::Integer_Slot(*h, 16), Kelm::Constraint_Error);
}

TEST(Handle_Slots, Objects_Are_Read_As_The_Class_Says) {
  const auto h = New_Instance();
  Hs::Store_Object(*h, 1, Value_Type::Boolean_Type, K());
  EXPECT_TRUE(Hs::Boolean_Slot(*h, 1));
  Hs::Store_Object(*h, 1, Value_Type::Boolean_Type, Apply(*h, K(), {I()}));
  EXPECT_FALSE(Hs::Boolean_Slot(*h, 1));
  Hs::Store_Object(*h, 2, Value_Type::Integer_Type, Object{0x3FFFFFFFu});
  EXPECT_EQ(Hs::Integer_Slot(*h, 2), -1);
  Hs::Store_Object(*h, 2, Value_Type::Integer_Type, Object{0x1FFFFFFFu});
  EXPECT_EQ(Hs::Integer_Slot(*h, 2), 536870911);
  Hs::Store_Object(*h, 3, Value_Type::String_Type, K());
  EXPECT_EQ(Hs::String_Slot(*h, 3), "");
  Hs::Store_Object(*h, 3, Value_Type::Unit_Type, Int(7));
  EXPECT_EQ(h->Slots[2].Class, Value_Type::Unit_Type);
}

TEST(Handle_Slots, A_Text_Goes_To_The_Machine_And_Back) {
  const auto h = New_Instance();
  Hs::Set_String_Slot(*h, 1, "");
  EXPECT_EQ(Hs::Slot_Object(*h, 1), K());
  Hs::Set_String_Slot(*h, 1, std::string("a\xFF\0z", 4));
  const Object list = Hs::Slot_Object(*h, 1);
  // "#cons" applied to the first code, then to the rest.
  EXPECT_EQ(Vorn::Handles::Left(h->Vorn_Handle, Vorn::Handles::Left(h->Vorn_Handle, list)), Named(*h, "#cons"));
  Hs::Store_Object(*h, 2, Value_Type::String_Type, list);
  EXPECT_EQ(Hs::String_Slot(*h, 2), std::string("a\xFF\0z", 4));
  Hs::Set_Boolean_Slot(*h, 3, false);
  const Object no = Hs::Slot_Object(*h, 3);
  EXPECT_EQ(Vorn::Handles::Left(h->Vorn_Handle, no), K());
  EXPECT_EQ(Vorn::Handles::Right(h->Vorn_Handle, no), I());
  Hs::Set_Boolean_Slot(*h, 3, true);
  EXPECT_EQ(Hs::Slot_Object(*h, 3), K());
  Hs::Set_Integer_Slot(*h, 4, -2);
  EXPECT_EQ(Value(Hs::Slot_Object(*h, 4)), -2);
  EXPECT_EQ(Hs::Slot_Object(*h, 5), I());
}

TEST(Handle_Slots, A_String_The_Program_Evaluated_Is_Read_Too) {
  const auto h = New_Instance();
  // "hi" as the program builds it; its weak head normal form is a list cell,
  // not a "#cons" application, and its tail is still unevaluated.
  const Object cons = Named(*h, "#cons");
  const Object text = Evaluated(*h, Apply(*h, cons, {Int('h'), Apply(*h, cons, {Int('i'), K()})}));
  ASSERT_EQ(Vorn::Handles::Left(h->Vorn_Handle, text), K());
  Hs::Store_Object(*h, 1, Value_Type::String_Type, text);
  EXPECT_EQ(Hs::String_Slot(*h, 1), "hi");
}

TEST(Handle_Slots, An_Object_That_Is_Not_A_List_Of_Characters_Is_Refused) {
  const auto h = New_Instance();
  Hs::Set_Integer_Slot(*h, 1, 9);
  const Object cons = Named(*h, "#cons");
  const Object bad[] = {
      Int(5),
      Apply(*h, K(), {Int(5)}),
      Apply(*h, cons, {Int(300), K()}),                        // not Latin-1
      Apply(*h, cons, {Apply(*h, Named(*h, "#add"), {Int(1), Int(2)}), K()}),  // an unevaluated character
      Apply(*h, cons, {Int('a'), Int(3)}),
  };
  for (Object x : bad) {
    EXPECT_THROW(Hs::Store_Object(*h, 1, Value_Type::String_Type, x), Kelm::Constraint_Error);
    EXPECT_EQ(Hs::Integer_Slot(*h, 1), 9);  // left as it was
  }
}

TEST(Handle_Names, An_Empty_Module_Names_Nothing) {
  const auto h = New_Instance();
  const auto empty = Brontel::Environment::Create("Empty");
  h->Env = empty.get();
  int calls = 0;
  Hs::Iterate_Names(*h, [&](std::string_view) { ++calls; });
  EXPECT_EQ(calls, 0);
  h->Env = nullptr;
  EXPECT_THROW(Hs::Iterate_Names(*h, [&](std::string_view) {}), Kelm::Constraint_Error);
  EXPECT_THROW(Hs::Current_Module(*h), Kelm::Constraint_Error);
}

class Handle_Diagnostics : public Streams_And_Folder {};

TEST_F(Handle_Diagnostics, Echo_Decides_Whether_A_Diagnostic_Is_Also_Written) {
  const auto h = New_Instance();
  h->Echo = false;
  Hs::Add_Diagnostic(*h, Brontel::Errors::Diagnostic{{}, "quiet", false});
  EXPECT_EQ(Error_Output(), "");
  h->Echo = true;
  Hs::Add_Diagnostic(*h, Brontel::Errors::Diagnostic{{}, "loud", true});
  EXPECT_EQ(Error_Output(), "warning: loud\n");
  ASSERT_EQ(Hs::Diagnostics(*h).size(), 2u);
  EXPECT_EQ(Hs::Diagnostics(*h)[0].Message, "quiet");
  EXPECT_THROW(Hs::Set_Minimum_Free(*h, 101), Kelm::Assertion_Error);
  Hs::Set_Minimum_Free(*h, 100);
}

// The error primitives on the machine.
class Error_Primitives : public ::testing::Test {
 protected:
  // #errorRaise over a chain of #errorChar calls, first code innermost, as
  // the compiler and the Prelude build them.
  Object Chain(const std::vector<std::int32_t>& codes) {
    Object acc = Int(0);
    for (std::int32_t c : codes) acc = Apply(*h, Named(*h, "#errorChar"), {Int(c), acc});
    return Apply(*h, Named(*h, "#errorRaise"), {acc});
  }
  // The message the evaluation raises, with the kind the handle then holds.
  std::pair<std::string, Error_Kind> Raised(Object x) {
    try {
      Evaluated(*h, x);
    } catch (const Brontel::Runtime_Error& e) {
      return {e.Message(), h->Failure};
    }
    ADD_FAILURE() << "no runtime error";
    return {};
  }
  std::unique_ptr<Hs::Instance> h = New_Instance();
};

TEST_F(Error_Primitives, A_Chain_Builds_Its_Message_And_Marks_Its_Kind) {
  using R = std::pair<std::string, Error_Kind>;
  EXPECT_EQ(Raised(Chain({-1, 'a', 'b'})), R("ab", Error_Kind::Match_Failure));
  EXPECT_EQ(Raised(Chain({'x', 300})), R("x?", Error_Kind::Error_Call));
  EXPECT_EQ(Raised(Chain({0, 'f', ':', 0, 'y'})), R(std::string("f:\0y", 4), Error_Kind::Match_Failure));
  EXPECT_EQ(Raised(Chain({-2, 'i', 'o'})), R("io", Error_Kind::Uncaught_IO_Error));
  EXPECT_EQ(h->Error_Kind, Error_Kind::Error_Call);
  EXPECT_EQ(h->Error_Text, "");
  // A raise of no chain at all: an empty message of an error call.
  EXPECT_EQ(Raised(Apply(*h, Named(*h, "#errorRaise"), {Int(0)})), R("", Error_Kind::Error_Call));
}

TEST_F(Error_Primitives, A_Shared_Error_Raises_Its_Message_Every_Time) {
  // The machine rewrites the chain's nodes with their results the first time;
  // a second failure through the same graph keeps message and kind.
  const Object failing = Chain({-1, 'M', '.', 'h', 's', ':', '1', ':', '2', ':', ' ', 'n', 'o'});
  Vorn::Handles::Bind(h->Vorn_Handle, "failing", failing);
  using R = std::pair<std::string, Error_Kind>;
  EXPECT_EQ(Raised(Named(*h, "failing")), R("M.hs:1:2: no", Error_Kind::Match_Failure));
  EXPECT_EQ(Raised(Named(*h, "failing")), R("M.hs:1:2: no", Error_Kind::Match_Failure));
}

TEST_F(Error_Primitives, A_Chain_Cut_Short_Does_Not_Prefix_The_Next_Error) {
  // The second character cannot be computed: the evaluation ends with the
  // chain half built.
  const Object half = Apply(*h, Named(*h, "#errorChar"),
                            {Int('a'), Apply(*h, Named(*h, "#errorChar"), {Int(-1), Int(0)})});
  const Object cut = Apply(*h, Named(*h, "#errorRaise"),
                           {Apply(*h, Named(*h, "#errorChar"), {Apply(*h, Named(*h, "#div"), {Int(1), Int(0)}), half})});
  EXPECT_THROW(Evaluated(*h, cut), Kelm::Constraint_Error);
  Hs::Begin_Evaluation(*h);
  EXPECT_EQ(h->Error_Text, "");
  EXPECT_EQ(Raised(Chain({'b'})), std::make_pair(std::string("b"), Error_Kind::Error_Call));
}

TEST_F(Error_Primitives, Error_Reads_A_String_The_Program_Built) {
  const Object cons = Named(*h, "#cons");
  const Object text = Apply(*h, cons, {Int('o'), Apply(*h, cons, {Int('k'), K()})});
  h->Failure = Error_Kind::Match_Failure;
  EXPECT_EQ(Raised(Apply(*h, Named(*h, "#error"), {text})), std::make_pair(std::string("ok"), Error_Kind::Error_Call));
}

}  // namespace
