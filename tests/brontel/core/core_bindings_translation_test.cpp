// Tests of the translation of one Core binding: the three forms, recursion through Y, the failure text and deferred predicates.
#include <gtest/gtest.h>

#include "brontel/core/core_alts_compiler.hpp"
#include "brontel/core/core_bindings_translation.hpp"
#include "tests/brontel/core/core_node_support.hpp"
#include "tests/brontel/core/data_type_support.hpp"
#include "tests/brontel/core/environment_support.hpp"
#include "tests/brontel/core/translation_support.hpp"

using namespace Core_Node_Support;
using Translation_Support::Canonical;
namespace CT = Brontel::Core::Types;
namespace Pr = Brontel::Core::Predicates;
namespace QT = Brontel::Core::Qualified_Types;
namespace Inf = Brontel::Core::Inference;
namespace Calc = Brontel::Calculus;
using Type_Test_Support::Var;

namespace {

class Binding_Translation : public testing::Test {
 protected:
  Binding_Translation() {
    env.Classes = Class_Environment_Support::Standard_Classes();
    env.Add(Data_Type_Support::Maybe());
  }
  std::string Translate(const CB::Instance* b, bool recursive) {
    return Canonical(CB::To_Calculus(*b, ctx, env, recursive));
  }
  const CB::Instance* Binding(const std::string& name, std::initializer_list<A::Instance*> alts) {
    return CB::New_Implicit(Nm(name), Alts(alts), false);
  }
  Environment_Support::Test_Environment env;
  Inf::Inference_Context ctx;
};

}  // namespace

TEST_F(Binding_Translation, Body_And_Variable_Forms) {
  struct Case {
    const CB::Instance* Binding;
    bool Recursive;
    std::string Shape;
  };
  const std::vector<Case> cases = {
      {Bind("x", V("e")), true, "e"},
      {Bind("x", Ap(V("s"), V("x"))), false, "(s x)"},
      {Bind("x", Ap(V("s"), V("x"))), true, "(#Y \\x.(s x))"},
      // The wildcard is bound by a fresh name, never by "_".
      {Binding("k", {A::New_Alt(CP::Variable_Pattern(Nm("_")), V("c"))}), true, "\\#1.c"},
      {Binding("g", {A::New_Alt(CP::Variable_Pattern(Nm("y")), Ap(V("g"), V("y")))}), true, "(#Y \\g.\\y.(g y))"},
      // f f = f: the variable hides the name, so no Y.
      {Binding("f", {A::New_Alt(CP::Variable_Pattern(Nm("f")), V("f"))}), true, "\\f.f"},
      // Later alternatives are not used.
      {Binding("h", {A::New_Alt(CP::Variable_Pattern(Nm("y")), V("y")),
                     A::New_Alt(CP::Variable_Pattern(Nm("z")), V("w"))}),
       true, "\\y.y"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.Binding, c.Recursive), c.Shape) << c.Binding->Show();
  EXPECT_EQ(Calc::Show(CB::Fix(*Bind("q", V("q")), Calc::Reference_Named("t"))), "(#Y \\q.t)");
}

TEST_F(Binding_Translation, Failure_Texts) {
  const auto file = Brontel::Source::To_Location("M.hs", 1, 1).File;
  auto at = [&](const std::string& name) {
    return Binding(name, {A::New_Alt(CP::Constructor_Pattern(Nm("Nothing"), Brontel::Names::Name_Array()),
                                     CE::Variable({file, 3, 7}, Nm("a")))});
  };
  EXPECT_EQ(CB::Failure_Text(*at("f")), "M.hs:3:7: Non-exhaustive patterns in f");
  EXPECT_EQ(CB::Failure_Text(*at("_helper")), "M.hs:3:7: Non-exhaustive patterns");
  // A binding the compiler made for a user's name reports that name; one it
  // made for its own (a case alternative's) still reports none.
  const A::Alt_Array alts = at("_3")->Alts();
  EXPECT_EQ(CB::Failure_Text(*CB::New_Implicit(Nm("_4"), alts, true, Nm("plus"))),
            "M.hs:3:7: Non-exhaustive patterns in plus");
  EXPECT_EQ(CB::Failure_Text(*CB::New_Implicit(Nm("_5"), alts, true, Nm("_6"))), "M.hs:3:7: Non-exhaustive patterns");
  EXPECT_EQ(CB::Failure_Text(*Bind("g", V("x"))), "internal: Non-exhaustive patterns in g");
  const CB::Instance* none = CB::New_Implicit(Nm("m"), A::Alt_Array(), false);
  EXPECT_THROW(CB::To_Calculus(*none, ctx, env, false), Kelm::Constraint_Error);
}

TEST_F(Binding_Translation, Patterns_Go_Through_The_Match_Compiler_And_Its_Predicates_Come_Back) {
  const CT::Reference maybe_a = Type_Test_Support::App(Type_Test_Support::Con("Maybe", 1), {Var("a")});
  const Pr::Instance eq_a = Pr::Predicate("Eq", Var("a"));
  CE::Instance* body = V("eq");
  body->Set_QT(QT::Qualified_Type(Pr::Predicate_Array({eq_a}), Var("a")));
  const CP::Instance* nothing = CP::Constructor_Pattern(Nm("Nothing"), Brontel::Names::Name_Array());
  const CB::Instance* m = Binding("m", {A::New_Alt(nothing, Ap(body, V("m")))});
  Inf::Set_Type(ctx, *nothing, maybe_a);
  ctx.Add_Predicates(Pr::Predicate_Array({Pr::Predicate("Show", Var("b"))}));
  // The uncovered Just fails with the binding's text.
  EXPECT_EQ(Translate(m, true), "(#Y \\m.\\#1.((#1 ((eq <Eq a>) m)) \\#2." +
                                    Calc::Show(Brontel::Core::Alts::Compiler::Error_Term(CB::Failure_Text(*m))) + "))");
  // What the alternatives deferred reaches the caller's context, after what it had.
  const Pr::Predicate_Array deferred = ctx.Deferred_Predicates();
  ASSERT_EQ(deferred.Length(), 2u);
  EXPECT_EQ(deferred(1).Show(), "Show b");
  EXPECT_EQ(deferred(2).Show(), "Eq a");
}
