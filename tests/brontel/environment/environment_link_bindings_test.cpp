// Tests of linking a module's bindings: translated on first use with their
// dictionary parameters, recursion and foreign-export wrappers, and run on a
// test machine through the linker's road.
#include <gtest/gtest.h>

#include <set>

#include "brontel/core/core_binding_groups_inference.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/environment/environment.hpp"
#include "brontel/environment/export_wrappers.hpp"
#include "tests/brontel/core/inference_support.hpp"
#include "tests/brontel/core/translation_support.hpp"

using namespace Inference_Support;
namespace Env = Brontel::Environment;
using Translation_Support::Canonical;

namespace {

// What elaboration leaves for the linker, done by hand: the group recorded,
// inferred over the module's type environment with the module as class
// environment, its types updated and its schemes visible.
void Elaborate(Env::Instance& m, const BG::Instance* group) {
  m.Add_Binding_Group(group);
  Inf::Inference_Context ctx = Inf::Initial_Context(m.Type_Env());
  ctx.Set_Classes(&m);
  BG::Inference::Infer(ctx, *group);
  ASSERT_TRUE(ctx.Success()) << ctx.Error_Message();
  for (const Brontel::Names::Name n : BG::Varids(*group).Elements()) CB::Update_Types(*BG::Binding(*group, n), ctx);
  m.Type_Env_Level = TE::Map_Schemes(ctx.Type_Env(), m.Type_Env(), ctx.Current_Substitution());
  m.Context = ctx;
}

// A module with the classes Eq and Show (no methods), their instances at
// Int, the overloaded == and show, and g :: Bool -> [Char] -> Int.
std::unique_ptr<Env::Instance> Module_With_Classes(const std::string& name) {
  auto m = Env::Create(name);
  for (const char* c : {"Eq", "Show"}) {
    BG::Instance_Builder none;
    m->Declare_Class(Brontel::Core::Type_Classes::Add_Class(Nm(c), Nm("a"), Pr::Predicate_Array(), BG::Build(none),
                                                            Brontel::Names::Name_Array()));
    m->Declare_Instance(Nm(c), Pr::Predicate_Array(), CT::Int_Type(), nullptr);
  }
  const CT::Reference a = Var("a");
  m->Add_Scheme("==", Over({Pred("Eq", a)}, Fn(a, Fn(a, Bool()))));
  m->Add_Scheme("show", Over({Pred("Show", a)}, Fn(a, CT::String_Type())));
  m->Add_Value("g", "#g", Fn(Bool(), Fn(CT::String_Type(), CT::Int_Type())));
  m->Add_Value("add", "#add", Fn(CT::Int_Type(), Fn(CT::Int_Type(), CT::Int_Type())));
  return m;
}

TEST(Environment_Link_Bindings, Dictionary_Parameters_Come_First_Predicate_Outermost) {
  auto m = Module_With_Classes("M");
  const CT::Reference a = Var("a");
  // f :: (Eq a, Show a) => a -> Int;  f x = g (x == x) (show x)
  const auto* f = Explicit("f", {Alt(PV("x"), Ap(V("g"), {Ap(V("=="), {V("x"), V("x")}), Ap(V("show"), {V("x")})}))},
                           Over({Pred("Eq", a), Pred("Show", a)}, Fn(a, CT::Int_Type())));
  Elaborate(*m, Group_Of({f}, {}));
  const std::string text = Canonical(m->Link_Value("f"));
  EXPECT_EQ(text.substr(0, 24), "\\<Eq $t#1>.\\<Show $t#1>.") << text;
  EXPECT_NE(text.find("M.g"), std::string::npos) << text;  // own names made global
  EXPECT_EQ(m->Linked.count("f"), 1u);
  EXPECT_EQ(m->Link_Value("M.f"), m->Link_Value("f"));
  EXPECT_EQ(m->Context.Predicate_Count(), 0);
}

TEST(Environment_Link_Bindings, Implicit_Bindings_Abstract_Over_What_They_Use) {
  auto m = Module_With_Classes("M");
  // same x y = x == y, its type inferred: one dictionary parameter.
  Elaborate(*m, Group_Of({}, {{Implicit("same", {Alt(PV("x"), Lam("y", Ap(V("=="), {V("x"), V("y")})))})}}));
  const std::string text = Canonical(m->Link_Value("same"));
  EXPECT_EQ(text.substr(0, 5), "\\<Eq ") << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\\'), 3) << text;  // the dictionary, x and y
}

TEST(Environment_Link_Bindings, Recursion_Is_Tied_With_Y_Or_Left_To_The_Linker) {
  auto m = Module_With_Classes("M");
  // loop :: Int -> Int; loop x = loop x
  const auto* loop = Explicit("loop", {Alt(PV("x"), Ap(V("loop"), {V("x")}))}, Over(Fn(CT::Int_Type(), CT::Int_Type())));
  // even and odd call each other: one component of two.
  const auto* even = Implicit("even", {Alt(PV("n"), Ap(V("odd"), {V("n")}))});
  const auto* odd = Implicit("odd", {Alt(PV("n"), Ap(V("even"), {V("n")}))});
  Elaborate(*m, Group_Of({loop}, {{even, odd}}));
  EXPECT_EQ(Canonical(m->Link_Value("loop")), "(#Y \\loop.\\x.(loop x))");
  // Each member of the component is its own term, naming the other
  // globally: the linker ties the component once, not once per member.
  EXPECT_EQ(Canonical(m->Link_Value("even")), "\\n.(M.odd n)");
  EXPECT_EQ(Canonical(m->Link_Value("odd")), "\\n.(M.even n)");
}

TEST(Environment_Link_Bindings, A_Foreign_Export_Of_The_Module_Is_Wrapped) {
  const CT::Reference sig = Fn(CT::Int_Type(), CT::Int_Type());
  const std::string binding = Brontel::Names::Export_Name("twice");
  for (const char* module : {"Host", "Prelude"}) {
    auto m = Module_With_Classes(module);
    m->Add_Foreign_Export("twice", binding, sig);
    // export<twice> :: Int -> Int; export<twice> x = add x x
    Elaborate(*m, Group_Of({Explicit(binding, {Alt(PV("x"), Ap(V("add"), {V("x"), V("x")}))}, Over(sig))}, {}));
    const std::string run_io = std::string(module) == "Prelude" ? "runIO" : "Prelude.runIO";
    EXPECT_EQ(Brontel::Calculus::Show(m->Link_Value(binding)),
              "(" + Brontel::Calculus::Show(Brontel::Export_Wrappers::Wrap(sig, run_io)) + " \\x.((" + module + ".add x) x))")
        << module;
  }
  // An entry merged from another module under the same name does not wrap.
  auto m = Module_With_Classes("Other");
  m->Foreign_Export_Table["twice"] = {"Host." + binding, "Host", sig};
  Elaborate(*m, Group_Of({Explicit(binding, {Alt(PV("x"), V("x"))}, Over(sig))}, {}));
  EXPECT_EQ(Brontel::Calculus::Show(m->Link_Value(binding)), "\\x.x");
}

TEST(Environment_Link_Bindings, A_Failed_Translation_Stores_Nothing) {
  auto m = Module_With_Classes("M");
  const auto* b = Implicit("broken", {Alt(PV("x"), V("x"))});
  Elaborate(*m, Group_Of({}, {{b}}));
  // A group that names a binding without alternatives cannot be translated.
  m->Bindings = Group_Of({}, {{CB::New_Implicit(Nm("broken"), A::Alt_Array(), false)}});
  const std::int32_t depth = CT::Type_Pool_Statistics().Scratch_Depth;
  EXPECT_THROW(m->Link_Value("broken"), Kelm::Constraint_Error);
  EXPECT_EQ(CT::Type_Pool_Statistics().Scratch_Depth, depth);
  EXPECT_EQ(m->Linked.count("broken"), 0u);
  EXPECT_FALSE(m->Values->Contains(Nm("broken")));
  EXPECT_EQ(m->Context.Predicate_Count(), 0);
}

// The linker's road: every free name of a linked term is asked of the
// environment and linked in turn, then the term runs on the machine.
TEST(Environment_Link_Bindings, Linked_Definitions_Across_Modules_Run_On_The_Machine) {
  auto lower = Module_With_Classes("Lower");
  // double :: Int -> Int; double x = add x x
  Elaborate(*lower, Group_Of({Explicit("double", {Alt(PV("x"), Ap(V("add"), {V("x"), V("x")}))},
                                       Over(Fn(CT::Int_Type(), CT::Int_Type())))},
                             {}));
  auto main = Env::Create("Main");
  main->Import_Environment(lower.get(), Env::Import_Filter::All_Names, Brontel::Names::Name_Array(),
                           Brontel::Names::Name_Array());
  const CT::Reference sig = Fn(CT::Int_Type(), CT::Int_Type());
  main->Add_Foreign_Export("quad", "export<quad>", sig);
  Elaborate(*main, Group_Of({Explicit("export<quad>", {Alt(PV("x"), Ap(V("double"), {Ap(V("double"), {V("x")})}))},
                                      Over(sig))},
                            {}));
  Translation_Support::Test_Machine machine;
  machine.Define("#seq", Brontel::Calculus::Lambda_Named("a", Brontel::Calculus::Lambda_Named("b", Brontel::Calculus::Reference_Named("b"))));
  machine.Define("Prelude.runIO", Brontel::Calculus::Lambda_Named("a", Brontel::Calculus::Reference_Named("a")));
  std::vector<std::string> pending{"Main.export<quad>"};
  std::set<std::string> seen;
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    if (!seen.insert(name).second || !main->Has_Value(name)) continue;
    const Brontel::Calculus::Term t = main->Link_Value(name);
    machine.Define(name, t);
    for (const Brontel::Names::Name free : Brontel::Calculus::Free_References(t).Elements())
      pending.push_back(Brontel::Names::To_String(free));
  }
  EXPECT_EQ(seen.count("Lower.double"), 1u);
  EXPECT_EQ(machine.Run_Int(Brontel::Calculus::Apply(Brontel::Calculus::Reference_Named("Main.export<quad>"),
                                                     Brontel::Calculus::Integer_Constant(5))),
            20);
}

}  // namespace
