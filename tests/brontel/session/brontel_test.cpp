// The language interface without the compiler: failures mapped to kinds,
// messages and positions, bound host procedures on the machine, slots, the
// diagnostics guard and the handle's life.
#include <gtest/gtest.h>

#include "brontel/foundations/sources.hpp"
#include "brontel/session/brontel.hpp"
#include "brontel/session/handles.hpp"
#include "tests/brontel/session/machine_support.hpp"
#include "tests/support/messages.hpp"

namespace {

using namespace Session_Test;
using Brontel::Error_Kind;

// Gives each test a handle of its own and finishes it afterwards, also when an assertion ends the
// test early. A test may finish the handle itself, because a repeated Finish is harmless.
class Interface : public ::testing::Test {
 protected:
  ~Interface() override { Brontel::Finish(handle); }
  // A handle of the interface over the built-in Prelude.
  static Brontel::Handle New_Handle() { return Brontel::Handle{New_Instance().release()}; }
  // New_Handle releases the instance from its owner, so from here on the Finish in the destructor
  // is what ends its life.
  Brontel::Handle handle = New_Handle();
};

// Running into the machine's limits has kinds of its own, and a compile error keeps its text as it
// is. The remaining exceptions become Internal_Error with the name of the condition in front. Note
// that std::bad_alloc is among these, while only Memory_Exhausted counts as Out_Of_Memory.
TEST_F(Interface, Failures_Map_To_Kinds_And_Messages) {
  const struct {
    std::function<void()> raise;
    Error_Kind kind;
    const char* message;
  } cases[] = {
      {[] { throw Vorn::Step_Limit_Exceeded(); }, Error_Kind::Step_Limit, "step limit exceeded"},
      {[] { throw Vorn::Step_Limit_Exceeded("after 10 steps"); }, Error_Kind::Step_Limit, "after 10 steps"},
      {[] { throw Vorn::Memory_Exhausted(); }, Error_Kind::Out_Of_Memory, "out of memory"},
      {[] { throw Vorn::Memory_Exhausted("out of memory: 9 cells live of 9"); }, Error_Kind::Out_Of_Memory,
       "out of memory: 9 cells live of 9"},
      {[] { throw Brontel::Compile_Error("syntax error: (("); }, Error_Kind::Compile_Failure, "syntax error: (("},
      {[] { throw Kelm::Constraint_Error(); }, Error_Kind::Internal_Error, "CONSTRAINT_ERROR"},
      {[] { throw Kelm::Program_Error("undefined: x"); }, Error_Kind::Internal_Error, "PROGRAM_ERROR: undefined: x"},
      {[] { throw std::bad_alloc(); }, Error_Kind::Internal_Error, "STORAGE_ERROR: std::bad_alloc"},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
    } catch (const std::exception& e) {
      // The exception is caught by reference, so Error_Of can still see its actual type; a copy as
      // std::exception would have lost both type and message.
      const Brontel::Evaluation_Result r = Brontel::Error_Of(handle, e);
      EXPECT_FALSE(r.Success);
      EXPECT_EQ(r.Kind, c.kind) << c.message;
      EXPECT_EQ(r.Message, c.message);
      EXPECT_EQ(r.Where, Brontel::No_Position);
    }
  }
}

TEST_F(Interface, A_Runtime_Error_Has_The_Kind_Of_The_Last_Raise) {
  // The exception carries only text, so its kind has to come from the instance. Setting the field
  // here plays the part of the last raise.
  handle.H->Failure = Error_Kind::Uncaught_IO_Error;
  const Brontel::Evaluation_Result r =
      Brontel::Error_Of(handle, std::make_exception_ptr(Brontel::Runtime_Error("M.hs:1:2: x")));
  // The text begins like a position, yet none is read from it under this kind. This call also goes
  // through the std::exception_ptr form, the one below through the reference.
  EXPECT_EQ(r.Kind, Error_Kind::Uncaught_IO_Error);
  EXPECT_EQ(r.Where, Brontel::No_Position);  // only a match failure has a position
  handle.H->Failure = Error_Kind::Match_Failure;
  const Brontel::Evaluation_Result m = Brontel::Error_Of(handle, Brontel::Runtime_Error("Main.hs:12:5: no match"));
  EXPECT_EQ(m.Kind, Error_Kind::Match_Failure);
  // Reading the position does not cut it off: the message stays whole.
  EXPECT_EQ(m.Message, "Main.hs:12:5: no match");
  EXPECT_EQ(m.Where, (Brontel::Position{"Main.hs", 12, 5}));
}

// A position is file, line and column, each followed by a colon, then a blank. The numbers are the
// last two fields before the first colon with a blank, so "a:b:3:4: text" gives the file "a:b",
// and the later colon in "x: y" belongs to the text. A number has one to nine digits, which always
// fits 32 bits; ten are refused even where the value would fit.
TEST(Interface_Positions, Are_Read_From_The_Front_Of_A_Message) {
  const struct {
    const char* message;
    Brontel::Position position;
  } cases[] = {
      {"Main.hs:12:5: Non-exhaustive patterns in f", {"Main.hs", 12, 5}},
      {"user input:1:9: x: y", {"user input", 1, 9}},
      {"a:b:3:4: text", {"a:b", 3, 4}},
      {"dir/M.hs:123456789:1: t", {"dir/M.hs", 123456789, 1}},
      {"no colon blank", Brontel::No_Position},
      {"Main.hs:12:5:no blank", Brontel::No_Position},
      {"Main.hs:1234567890:5: ten digits", Brontel::No_Position},
      {"Main.hs:1:1234567890: ten digits", Brontel::No_Position},
      {":12:5: no file", Brontel::No_Position},
      {"Main.hs:x:5: not a number", Brontel::No_Position},
      {"Main.hs::5: empty line", Brontel::No_Position},
      {"12:5: one colon too few", Brontel::No_Position},
      {"", Brontel::No_Position},
  };
  for (const auto& c : cases) EXPECT_EQ(Brontel::Position_Of(c.message), c.position) << c.message;
}

// Host procedures of the bindings below.
void Sum_Sixteen(Brontel::Handle h) {
  std::int32_t sum = 0;
  // All sixteen slots are read before the answer is written, because slot 1 holds the first
  // argument as well as the result.
  for (std::int32_t k = 1; k <= 16; ++k) sum += Brontel::Get_Integer(h, k);
  Brontel::Set_Integer(h, 1, sum);
}
void Shout(Brontel::Handle h) {
  // The new string is complete before Set_String runs, so overwriting the argument in slot 1 does
  // no harm.
  Brontel::Set_String(h, 1, Brontel::Get_String(h, 1) + (Brontel::Get_Boolean(h, 2) ? "!" : "?"));
}

TEST_F(Interface, A_Bound_Procedure_Takes_Its_Arguments_In_Slots_And_Answers_In_Slot_One) {
  Brontel::Add_Binding(handle, "shout", {Brontel::String_Type(), Brontel::Boolean_Type()}, Brontel::String_Type(),
                       Shout);
  Brontel::Handles::Instance& h = *handle.H;
  // Slot 3 serves only to turn a C++ string into a machine object that can be passed as an
  // argument.
  Brontel::Set_String(handle, 3, "ab");
  const Object text = Brontel::Handles::Slot_Object(h, 3);
  const Object result = Reduce(h, "shout", {text, K()});
  // The result is evaluated first and then stored with its type, so that Get_String can read it
  // back from the slot.
  Brontel::Handles::Store_Object(h, 4, Brontel::Value_Type::String_Type, Evaluated(h, result));
  EXPECT_EQ(Brontel::Get_String(handle, 4), "ab!");
  Brontel::Handles::Store_Object(h, 4, Brontel::Value_Type::String_Type, Reduce(h, "shout", {K(), Apply(h, K(), {I()})}));
  // Here the text is empty and the Boolean false, so nothing but the question mark remains.
  EXPECT_EQ(Brontel::Get_String(handle, 4), "?");
}

TEST_F(Interface, A_Binding_Takes_At_Most_Sixteen_Arguments) {
  Brontel::Type_Array sixteen(16, Brontel::Integer_Type());
  Brontel::Add_Binding(handle, "sum16", sixteen, Brontel::Integer_Type(), Sum_Sixteen);
  Brontel::Type_Array seventeen(17, Brontel::Integer_Type());
  // Binding seventeen arguments is accepted without complaint; the limit is checked only when the
  // procedure is called.
  Brontel::Add_Binding(handle, "sum17", seventeen, Brontel::Integer_Type(), Sum_Sixteen);
  Brontel::Handles::Instance& h = *handle.H;
  Object call16 = Named(h, "sum16"), call17 = Named(h, "sum17");
  // Arguments are applied one at a time. Evaluation starts only at the checks below, where the sum
  // 1 + 2 + ... + 16 is 136.
  for (std::int32_t k = 1; k <= 16; ++k) call16 = Apply(h, call16, {Int(k)});
  for (std::int32_t k = 1; k <= 17; ++k) call17 = Apply(h, call17, {Int(k)});
  EXPECT_EQ(Value(Evaluated(h, call16)), 136);
  EXPECT_THROW(Evaluated(h, call17), Kelm::Constraint_Error);
  // An empty list in the place of the result is refused at once, by Add_Binding itself.
  EXPECT_THROW(Brontel::Add_Binding(handle, "none", {}, Brontel::Type_Array{}, Sum_Sixteen), Kelm::Constraint_Error);
}

TEST_F(Interface, Preconditions_Are_Checked_First) {
  // A default handle has no instance, and each operation tried on it must raise instead of
  // reaching through it.
  Brontel::Handle none;
  EXPECT_THROW(Brontel::Current_Module(none), Kelm::Constraint_Error);
  EXPECT_THROW(Brontel::Set_Echo(none, false), Kelm::Constraint_Error);
  // Slots run from 1 to 16, so 17 and 0 are the nearest numbers outside.
  EXPECT_THROW(Brontel::Get_Integer(handle, 17), Kelm::Constraint_Error);
  EXPECT_THROW(Brontel::Set_Integer(handle, 0, 1), Kelm::Constraint_Error);
  EXPECT_THROW(Brontel::Get_Boolean(handle, 1), Kelm::Constraint_Error);  // slot 1 holds the unit
  // This bound raises Assertion_Error, not the Constraint_Error of the checks around it.
  EXPECT_THROW(Brontel::Set_Minimum_Free(handle, 101), Kelm::Assertion_Error);
  // The highest slot is valid, and the handle still works after all the refused calls.
  Brontel::Set_Boolean(handle, 16, true);
  EXPECT_TRUE(Brontel::Get_Boolean(handle, 16));
}

TEST_F(Interface, Finish_Twice_Does_Nothing_The_Second_Time) {
  Brontel::Handle copy = handle;
  Brontel::Finish(handle);
  EXPECT_EQ(handle.H, nullptr);
  // Finish must accept a handle it has already emptied. The destructor of the fixture relies on
  // this too, with a third call after this test.
  Brontel::Finish(handle);
  EXPECT_EQ(handle.H, nullptr);
  (void)copy;
}

TEST_F(Interface, Sources_And_Modules_That_Are_Not_Supplied) {
  Brontel::Set_Echo(handle, false);
  // A text without a module header has no name to be supplied under, and the empty string says so.
  EXPECT_EQ(Brontel::Supply_Source(handle, "x = 1\n", "test"), "");
  // The functions of Brontel::Sources take no handle, so the instance has to be active while they
  // are asked about its sources.
  const Brontel::Handles::Active in_handle(*handle.H);
  EXPECT_FALSE(Brontel::Sources::Is_Supplied_Module(""));
  // Planted beforehand to show that Compile_Module hands its complaint to the caller and leaves
  // the instance's own list alone.
  handle.H->Reported.push_back(Brontel::Errors::Diagnostic{{}, "kept", true});
  const Brontel::Diagnostic_Array d = Brontel::Compile_Module(handle, "Never.Supplied");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_FALSE(d[0].Is_Warning);
  EXPECT_EQ(d[0].Message, "no source is supplied for the module Never.Supplied");
  // With no source there is no place to point to, so the position keeps its default value.
  EXPECT_EQ(d[0].Position, Brontel::Errors::Source_Position{});
  ASSERT_EQ(Brontel::Diagnostics(handle).size(), 1u);  // the instance's own are untouched
  EXPECT_EQ(Brontel::Diagnostics(handle)[0].Message, "kept");
  // The name is found behind a leading comment line and returned with all its dotted parts.
  EXPECT_EQ(Brontel::Supply_Source(handle, "-- a module\nmodule Shapes.Round where\n", "test"), "Shapes.Round");
  EXPECT_TRUE(Brontel::Sources::Is_Supplied_Module("Shapes.Round"));
  Brontel::Remove_Source(handle, "Shapes.Round");
  EXPECT_FALSE(Brontel::Sources::Is_Supplied_Module("Shapes.Round"));
}

TEST_F(Interface, The_Guard_Keeps_What_The_Outermost_Level_Collected) {
  Brontel::Set_Echo(handle, false);
  {
    Brontel::Collection outer(handle);
    Brontel::Errors::Error("A.hs", 1, 2, "first");
    {
      Brontel::Collection inner(handle);
      Brontel::Errors::Error("A.hs", 3, 4, "second", true);
    }
    EXPECT_TRUE(Brontel::Diagnostics(handle).empty());  // only the outermost level keeps them
  }
  // Both levels end up in one list, in the order they were raised, although the inner guard closed
  // first.
  const Brontel::Diagnostic_Array d = Brontel::Diagnostics(handle);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Message, "first");
  EXPECT_TRUE(d[1].Is_Warning);
  // The first entry is an error, so the warning beside it does not hide that the collection has
  // errors.
  EXPECT_TRUE(Brontel::Has_Errors(handle));
}

}  // namespace
