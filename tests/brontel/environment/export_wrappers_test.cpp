// Tests of the wrappers of foreign exports: their terms, and their forcing
// reduced on the machine.
#include <gtest/gtest.h>

#include "brontel/core/data_types.hpp"
#include "brontel/environment/environment_prelude.hpp"
#include "brontel/environment/export_wrappers.hpp"
#include "brontel/foundations/calculus_to_vorn.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"
#include "tests/vorn/machine_fixture.hpp"
#include "vorn/handles.hpp"

using namespace Type_Test_Support;
namespace W = Brontel::Export_Wrappers;
namespace Calc = Brontel::Calculus;
using Calc::Show;

namespace {

// The term tests compare the printed wrapper with an expected string: the function is applied to
// its arguments, passed through runIO if the result is IO, and then forced as its result type
// demands. The machine tests apply such wrappers to real data and count primitive calls, which
// shows how much was evaluated. Both rely on data being functions of their cases, so a list is
// taken apart by applying it to an empty case and a cons case.
CT::Reference IO(CT::Reference t) { return App(Con("IO", Kn::KFun(Kn::Star, Kn::Star)), {t}); }

// #seq evaluates its first argument and returns the second, so the integer is evaluated and then
// handed back.
const std::string Force_Int = "\\%v.((#seq %v) %v)";
// The list is applied to itself as the empty case, so an empty list returns itself. In the cons
// case the element is forced, then the tail, and the original list is returned, not a rebuilt one.
const std::string Force_Int_List =
    "(#Y \\%go.\\%xs.((%xs %xs) \\%y.\\%ys.((#seq (" + Force_Int + " %y)) ((#seq (%go %ys)) %xs))))";

TEST(Export_Wrappers_Terms, Arguments_IO_And_Forcing_By_The_Result_Type) {
  struct Case {
    CT::Reference Signature;
    std::string Expected;
  };
  const Case cases[] = {
      {CT::Int_Type(), "\\%f.(" + Force_Int + " %f)"},
      {Fn(CT::Int_Type(), Fn(CT::Int_Type(), CT::Int_Type())), "\\%f.\\%x1.\\%x2.(" + Force_Int + " ((%f %x1) %x2))"},
      {IO(CT::Unit_Type()), "\\%f.(" + Force_Int + " (Prelude.runIO %f))"},
      {Fn(CT::Int_Type(), IO(CT::String_Type())), "\\%f.\\%x1.(" + Force_Int_List + " (Prelude.runIO (%f %x1)))"},
      {Fn(CT::List_Of(CT::Int_Type()), CT::List_Of(CT::Int_Type())), "\\%f.\\%x1.(" + Force_Int_List + " (%f %x1))"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(W::Wrap(c.Signature, "Prelude.runIO")), c.Expected) << c.Signature->Show();
  // Inside the Prelude the runIO name is the caller's.
  EXPECT_EQ(Show(W::Wrap(IO(CT::Int_Type()), "runIO")), "\\%f.(" + Force_Int + " (runIO %f))");
}

TEST(Export_Wrappers_Terms, A_Tuple_Is_Opened_And_Its_Fields_Forced_In_Order) {
  EXPECT_EQ(Show(W::Force(CT::Pair_Type(CT::Int_Type(), CT::String_Type()))),
            "\\%t.(%t \\%a1.\\%a2.((#seq (" + Force_Int + " %a1)) ((#seq (" + Force_Int_List + " %a2)) %t)))");
  // Nested forcing reuses the names; each lambda binds its own.
  EXPECT_EQ(Show(W::Force(CT::List_Of(CT::List_Of(CT::Int_Type())))),
            "(#Y \\%go.\\%xs.((%xs %xs) \\%y.\\%ys.((#seq (" + Force_Int_List + " %y)) ((#seq (%go %ys)) %xs))))");
}

TEST(Export_Wrappers_Terms, A_Deeply_Nested_Type_Is_Forced_Without_Deep_Recursion) {
  CT::Reference t = CT::Int_Type();
  for (int i = 0; i < 100000; ++i) t = CT::List_Of(t);
  // Checking the kind looks at the outermost term alone, which is the fixed point applied to the
  // list walker.
  EXPECT_EQ(Calc::Kind_Of(W::Force(t)), Calc::Term_Kind::Term_Application);
}

// A machine with #seq, a counting identity #count and a counting runIO.
class Export_Wrappers_Machine : public ::testing::Test {
 protected:
  Export_Wrappers_Machine() {
    // The machine receives the addresses of the primitives, so they must stay in place while it
    // evaluates.
    Vorn::Handles::Bind(h, "#seq", Vorn::Handles::Add_Primitive(h, &seq));
    Vorn::Handles::Bind(h, "#count", Vorn::Handles::Add_Primitive(h, &count));
    Vorn::Handles::Bind(h, "Prelude.runIO", Vorn::Handles::Add_Primitive(h, &run));
    // The calculus reaches the machine with the fixed point's name.
    Vorn::Handles::Bind(h, Calc::Fixed_Point_Name, Vorn_Test::Y());
  }

  Calc::Term Con(const char* type, int i) {
    return Brontel::Data_Types::Con_Defn(*prelude->Get_Type_Constructor(N(type)), i);
  }
  // The number is wrapped in a call and not given as a constant, so its evaluation leaves a trace
  // in count.calls.
  Calc::Term Counted(int n) { return Calc::Apply(Calc::Reference_Named("#count"), Calc::Integer_Constant(n)); }
  // The list of the counted numbers.
  Calc::Term List(std::initializer_list<int> ns) {
    Calc::Term list = Con("[]", 1);
    std::vector<int> v(ns);
    // The list is built from its end: for 1, 2, 3 the empty list first receives 3, then 2, then 1.
    for (auto n = v.rbegin(); n != v.rend(); ++n) list = Calc::Apply(Calc::Apply(Con("[]", 2), Counted(*n)), list);
    return list;
  }
  // The integer the term reduces to.
  std::int32_t Run(Calc::Term t) {
    // Names in the term are resolved through the machine's bindings, so a primitive has to be
    // bound before a term that mentions it is run.
    Calc::Push(h, t, [&](std::string_view name) { return Vorn::Handles::Lookup(h, name); });
    Vorn::Handles::Evaluate(h);
    return Vorn_Test::Value(Vorn::Handles::Pop(h));
  }
  static Calc::Term Ap(Calc::Term f, std::initializer_list<Calc::Term> xs) {
    for (Calc::Term x : xs) f = Calc::Apply(f, x);
    return f;
  }
  static Calc::Term Lam(const char* x, Calc::Term body) { return Calc::Lambda_Named(x, body); }
  static Calc::Term Ref(const char* x) { return Calc::Reference_Named(x); }

  std::unique_ptr<Brontel::Environment::Instance> prelude = Brontel::Environment::Prelude::Create();
  // The strict first parameter is evaluated before the function runs; the second is returned
  // unevaluated.
  Vorn_Test::Test_Primitive seq{{Vorn::Strict, Vorn::Lazy}, [](const Vorn::Object_Array& a) { return a[1]; }};
  Vorn_Test::Test_Primitive count{{Vorn::Strict}, [](const Vorn::Object_Array& a) { return a[0]; }};
  Vorn_Test::Test_Primitive run{{Vorn::Lazy}, [](const Vorn::Object_Array& a) { return a[0]; }};
  Vorn::Handles::Handle h = Vorn::Handles::Create(20000);
};

TEST_F(Export_Wrappers_Machine, A_Result_List_Is_Walked_To_Its_End) {
  const CT::Reference ints = CT::List_Of(CT::Int_Type());
  const Calc::Term wrapped = Ap(W::Wrap(Fn(ints, ints), "Prelude.runIO"), {Lam("xs", Ref("xs")), List({1, 2, 3})});
  // Asked only for the head, yet every element was evaluated.
  EXPECT_EQ(Run(Ap(wrapped, {Calc::Integer_Constant(0), Lam("y", Lam("ys", Ref("y")))})), 1);
  // The head alone would need one evaluation. Three calls show that the wrapper forced the whole
  // list first.
  EXPECT_EQ(count.calls, 3);
  // The list handed back is the one received: its second element is 2.
  const Calc::Term second = Lam("y", Lam("ys", Ap(Ref("ys"), {Calc::Integer_Constant(0), Lam("z", Lam("zs", Ref("z")))})));
  EXPECT_EQ(Run(Ap(wrapped, {Calc::Integer_Constant(0), second})), 2);
  // The empty list selects its first case, so the result is 42 and the cons case is not used.
  EXPECT_EQ(Run(Ap(W::Wrap(ints, "Prelude.runIO"), {Con("[]", 1), Calc::Integer_Constant(42), Lam("y", Lam("ys", Ref("y")))})), 42);
}

TEST_F(Export_Wrappers_Machine, An_IO_Pair_Result_Is_Run_And_Forced_Field_By_Field) {
  // f x = return (x, [x, 9]) as IO, with runIO the identity.
  const CT::Reference result = CT::Pair_Type(CT::Int_Type(), CT::List_Of(CT::Int_Type()));
  const Calc::Term f = Lam("x", Ap(Con("(,)", 1), {Ap(Ref("#count"), {Ref("x")}),
                                                 Ap(Con("[]", 2), {Counted(9), Con("[]", 1)})}));
  const Calc::Term wrapped = Ap(W::Wrap(Fn(CT::Int_Type(), IO(result)), "Prelude.runIO"), {f, Calc::Integer_Constant(5)});
  EXPECT_EQ(Run(Ap(wrapped, {Lam("a", Lam("b", Ref("a")))})), 5);
  EXPECT_EQ(run.calls, 1);
  // One call is for 5 and one for 9. Selecting the first field after it was forced adds no third
  // call, so the evaluated value is shared.
  EXPECT_EQ(count.calls, 2);  // the list inside the pair too
}

}  // namespace
