// Calling foreign exports with host values: arity, argument checks and their
// messages, the machine encoding of each kind of value and the reading of
// results, and the stack left as it was when the call cannot start.
#include <gtest/gtest.h>

#include "brontel/environment/environment.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/core_types_type_pool.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"
#include "tests/brontel/session/machine_support.hpp"
#include "tests/support/messages.hpp"

namespace {

using namespace Session_Test;
using Type_Test_Support::App;
using Type_Test_Support::Con;
using Type_Test_Support::Fn;
namespace CT = Brontel::Core::Types;
namespace Kn = Brontel::Core::Kinds;
namespace Calc = Brontel::Calculus;
namespace Hs = Brontel::Handles;
namespace V = Brontel::Values;

Calc::Term Ref(const std::string& name) { return Calc::Reference_Named(name); }
Calc::Term Fun(const std::string& x, Calc::Term body) { return Calc::Lambda_Named(x, body); }
// An export bound to this hands its encoded argument straight back, so a round trip through it
// exercises the encoding and the reading of a value with no computation in between.
Calc::Term Identity() { return Fun("x", Ref("x")); }

// Each test gets its own machine handle and a module M with ten exports. The constructor just
// fills the environment, so a binding that cannot be used shows up when its export is called.
class Foreign_Exports : public ::testing::Test {
 protected:
  Foreign_Exports() {
    h->Env = env.get();
    // Inside this constructor Int hides the function of the same name that the tests below use to
    // make integer objects.
    const CT::Reference Int = CT::Int_Type(), Chr = CT::Char_Type(), Bool = Con("Bool"), Unit = CT::Unit_Type();
    Export("answer", Calc::Integer_Constant(42), Int);
    Export("add", Fun("x", Fun("y", Calc::Apply(Calc::Apply(Ref("#add"), Ref("x")), Ref("y")))), Fn(Int, Fn(Int, Int)));
    Export("echo_flag", Identity(), Fn(Bool, Bool));
    Export("echo_text", Identity(), Fn(CT::List_Of(CT::List_Of(Chr)), CT::List_Of(CT::List_Of(Chr))));
    // The kind has three arrows, one for each component the constructor is applied to: Int, Bool
    // and Unit.
    const CT::Reference triple = App(Con("(,,)", Kn::KFun(Kn::Star, Kn::KFun(Kn::Star, Kn::KFun(Kn::Star, Kn::Star)))), {Int, Bool, Unit});
    Export("echo_triple", Identity(), Fn(triple, triple));
    Export("in_io", Identity(), Fn(Int, App(Con("IO", Kn::KFun(Kn::Star, Kn::Star)), {Int})));
    // The object does not match the declared type: a bare 5 under Unit here, and under Bool in the
    // next export. Reading a unit result ignores the object, while reading a Bool checks its
    // shape.
    Export("unit", Calc::Integer_Constant(5), Unit);
    Export("not_bool", Calc::Integer_Constant(5), Bool);
    // 300 lies past 255, the last Latin-1 code, so the object is a proper integer that cannot be
    // read back as a Char.
    Export("wide_char", Calc::Integer_Constant(300), Chr);
    // No term is inserted for this implementation name. The export still counts in the listing and
    // fails when a call needs its binding.
    env->Add_Foreign_Export("broken", "nowhere", Int);
  }
  // The term goes into Values and Own under the prefixed name, and the export under the plain one.
  // Keeping the two names apart lets a test tell a lookup by export name from one by
  // implementation name.
  void Export(const std::string& name, Calc::Term term, CT::Reference signature) {
    env->Values->Insert(Brontel::Names::To_Name("impl_" + name), term);
    env->Own.insert("impl_" + name);
    env->Add_Foreign_Export(name, "impl_" + name, signature);
  }
  V::Value Call(const std::string& name, const V::Value_Array& arguments) {
    return Hs::Call_Export(*h, name, arguments);
  }
  std::string Argument_Error(const std::string& name, const V::Value_Array& arguments) {
    return Test_Support::Message_Of<V::Argument_Error>([&] { Call(name, arguments); });
  }

  std::unique_ptr<Hs::Instance> h = New_Instance();
  std::unique_ptr<Brontel::Environment::Instance> env = Brontel::Environment::Create("M");
};

TEST_F(Foreign_Exports, Are_Listed_By_Name) {
  EXPECT_TRUE(Hs::Contains_Foreign_Export(*h, "add"));
  EXPECT_FALSE(Hs::Contains_Foreign_Export(*h, "impl_add"));
  // The ten are the nine made through Export and the one added directly, whose binding does not
  // exist.
  EXPECT_EQ(Hs::Foreign_Exports(*h).Length(), 10u);
  EXPECT_EQ(Hs::Arity(env->Foreign_Export_Signature("add")), 2);
  EXPECT_EQ(Hs::Arity(env->Foreign_Export_Signature("answer")), 0);
}

TEST_F(Foreign_Exports, Values_Go_Through_And_Come_Back) {
  EXPECT_EQ(V::To_Integer(Call("answer", {})), 42);
  // The second argument, -536870912, is the lowest Int that is tried. Together with the refusal of
  // 1 << 29 in the next test it marks the ends of the range: -2^29 fits, 2^29 does not.
  EXPECT_EQ(V::To_Integer(Call("add", {V::To_Value(20), V::To_Value(-(1 << 29))})), 20 - (1 << 29));
  EXPECT_TRUE(V::To_Boolean(Call("echo_flag", {V::To_Value(true)})));
  EXPECT_FALSE(V::To_Boolean(Call("echo_flag", {V::To_Value(false)})));
  // The last text is the single character 255, the top of Latin-1, which must survive both
  // directions unchanged.
  const V::Value texts = V::List({V::To_Value("ab"), V::To_Value(""), V::To_Value("\xFF")});
  EXPECT_EQ(V::Image(Call("echo_text", {texts})), "[\"ab\",[],\"\xFF\"]");
  EXPECT_EQ(V::Image(Call("echo_triple", {V::Tuple({V::To_Value(7), V::To_Value(false), V::Unit()})})),
            "(7,False,())");
  EXPECT_EQ(V::To_Integer(Call("in_io", {V::To_Value(9)})), 9);  // an IO result is read as its value
  EXPECT_EQ(V::Kind(Call("unit", {})), V::Value_Kind::Unit_Kind);  // whatever the object
  EXPECT_TRUE(Vorn::Handles::Is_Empty(h->Vorn_Handle));
}

TEST_F(Foreign_Exports, Arguments_That_Do_Not_Fit_Are_Refused_Before_Anything_Runs) {
  EXPECT_EQ(Argument_Error("add", {V::To_Value(1)}), "foreign export add takes 2 arguments, not 1");
  EXPECT_EQ(Argument_Error("answer", {V::To_Value(1)}), "foreign export answer takes 0 arguments, not 1");
  // 1 << 29 is 536870912, one more than the largest Int accepted, so a host integer can be refused
  // for its size as well as for its kind.
  EXPECT_EQ(Argument_Error("add", {V::To_Value(1 << 29), V::To_Value(1)}),
            "foreign export add: argument 1 is not a value of type Int");
  // Arguments are numbered from 1, and the first one fits here, so the message has to name the
  // second.
  EXPECT_EQ(Argument_Error("add", {V::To_Value(1), V::To_Value(true)}),
            "foreign export add: argument 2 is not a value of type Int");
  // The mismatch sits inside the list: its second element is an integer where a text is needed.
  // Finding the prefix at position 0 checks how the message starts and leaves the spelling of the
  // type open.
  EXPECT_EQ(Argument_Error("echo_text", {V::List({V::To_Value("a"), V::To_Value(1)})}).rfind(
                "foreign export echo_text: argument 1 is not a value of type ", 0),
            0u);
  // A pair is offered for a triple, so the number of components has to match too.
  EXPECT_EQ(Argument_Error("echo_triple", {V::Tuple({V::To_Value(7), V::To_Value(false)})}).rfind(
                "foreign export echo_triple: argument 1 ", 0),
            0u);
  EXPECT_TRUE(Vorn::Handles::Is_Empty(h->Vorn_Handle));
}

TEST_F(Foreign_Exports, Results_Not_Built_As_Their_Type_Says_Are_Refused) {
  // The exception type tells two failures apart: an object of the wrong shape raises
  // Program_Error, a character code out of range Constraint_Error. In both cases the result must
  // be off the stack afterwards.
  EXPECT_EQ(Test_Support::Message_Of<Kelm::Program_Error>([&] { Call("not_bool", {}); }),
            "foreign export not_bool: a result of type Bool is not as Brontel builds one");
  EXPECT_EQ(Test_Support::Message_Of<Kelm::Constraint_Error>([&] { Call("wide_char", {}); }),
            "foreign export wide_char: a character outside Latin-1");
  EXPECT_TRUE(Vorn::Handles::Is_Empty(h->Vorn_Handle));
}

TEST_F(Foreign_Exports, A_Binding_That_Nothing_Defines_Leaves_The_Stack_As_It_Was) {
  EXPECT_EQ(Test_Support::Message_Of<Kelm::Program_Error>([&] { Call("broken", {}); }), "undefined: M.nowhere");
  EXPECT_TRUE(Vorn::Handles::Is_Empty(h->Vorn_Handle));
  // An unknown name is reported differently by the two entry points: Call_Export_Objects raises
  // Constraint_Error with a message, Call_Export an Assertion_Error.
  EXPECT_EQ(Test_Support::Message_Of<Kelm::Constraint_Error>([&] { Hs::Call_Export_Objects(*h, "zzz", {}); }),
            "no foreign export: zzz");
  EXPECT_THROW(Call("zzz", {}), Kelm::Assertion_Error);
}

TEST_F(Foreign_Exports, Objects_Are_Passed_As_They_Are) {
  // The arguments are already machine objects, so no host value is converted, and the result stays
  // on the stack for the caller to pop.
  Hs::Call_Export_Objects(*h, "add", {Int(2), Int(3)});
  EXPECT_EQ(Value(Vorn::Handles::Pop(h->Vorn_Handle)), 5);
}

TEST_F(Foreign_Exports, Host_Values_Have_The_Machine_Encoding) {
  const Vorn::Handles::Handle& vh = h->Vorn_Handle;
  // False is K I.
  Hs::Push_Value(*h, V::To_Value(false));
  const Object no = Vorn::Handles::Pop(vh);
  EXPECT_EQ(Vorn::Handles::Left(vh, no), K());
  EXPECT_EQ(Vorn::Handles::Right(vh, no), I());
  // ['a'] is K (C (C I 97) K).
  Hs::Push_Value(*h, V::To_Value("a"));
  const Object list = Vorn::Handles::Pop(vh);
  EXPECT_EQ(Vorn::Handles::Left(vh, list), K());
  // The cell is ((C (C I 97)) K), so its right side is the tail K, the empty list, and its left
  // side holds the head. Applied to a function c, it reduces to c 97 K.
  const Object cell = Vorn::Handles::Right(vh, list);
  EXPECT_EQ(Vorn::Handles::Right(vh, cell), K());
  const Object head = Vorn::Handles::Left(vh, cell);
  EXPECT_EQ(Vorn::Handles::Left(vh, head), C());
  const Object pair = Vorn::Handles::Right(vh, head);
  EXPECT_EQ(Vorn::Handles::Right(vh, pair), Int('a'));
  EXPECT_EQ(Vorn::Handles::Left(vh, Vorn::Handles::Left(vh, pair)), C());
  EXPECT_EQ(Vorn::Handles::Right(vh, Vorn::Handles::Left(vh, pair)), I());
  // (1, ()) is C (C I 1) I.
  Hs::Push_Value(*h, V::Tuple({V::To_Value(1), V::Unit()}));
  const Object tuple = Vorn::Handles::Pop(vh);
  EXPECT_EQ(Vorn::Handles::Right(vh, tuple), I());
  const Object inner = Vorn::Handles::Right(vh, Vorn::Handles::Left(vh, tuple));
  EXPECT_EQ(Vorn::Handles::Right(vh, inner), Int(1));
  EXPECT_EQ(Vorn::Handles::Right(vh, Vorn::Handles::Left(vh, inner)), I());
  EXPECT_TRUE(Vorn::Handles::Is_Empty(vh));
}

}  // namespace

namespace {

TEST_F(Foreign_Exports, A_Signature_Is_Compared_With_A_Type_Text) {
  EXPECT_TRUE(Hs::Export_Has_Type(*h, "add", "Int -> Int -> Int"));
  EXPECT_FALSE(Hs::Export_Has_Type(*h, "add", "Int -> Int"));
  EXPECT_TRUE(Hs::Export_Has_Type(*h, "echo_text", "[[Char]] -> [[Char]]"));
  // The module name and the scratch level of the handle's own state.
  const Hs::Active in_handle(*h);
  // Neither the environment's name M nor a likely default, so a module name that is not put back
  // after the failure would be noticed.
  Brontel::Prelude_Names::Set_Current_Module("Elsewhere");
  const std::int32_t depth = CT::Type_Pool_Statistics().Scratch_Depth;
  Brontel::Errors::Begin_Collect(false);
  // The text ends after the arrow, so parsing fails midway, and the checks below show that the
  // exception path restores the state.
  EXPECT_THROW(Hs::Export_Has_Type(*h, "add", "Int ->"), Brontel::Compile_Error);
  Brontel::Errors::End_Collect();
  EXPECT_EQ(Brontel::Prelude_Names::Current_Module(), "Elsewhere");
  EXPECT_EQ(CT::Type_Pool_Statistics().Scratch_Depth, depth);
  EXPECT_THROW(Hs::Export_Has_Type(*h, "zzz", "Int"), Kelm::Assertion_Error);
}

}  // namespace
