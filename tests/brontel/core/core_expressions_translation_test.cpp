// Tests of the translation of Core expressions, lets, binding terms and recursive groups to calculus.
#include <gtest/gtest.h>

#include "brontel/core/core_expressions_translation.hpp"
#include "brontel/core/core_schemes.hpp"
#include "tests/brontel/core/core_node_support.hpp"
#include "tests/brontel/core/data_type_support.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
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

Pr::Predicate_Array Ps(std::vector<Pr::Instance> ps) { return Pr::Predicate_Array(std::move(ps)); }

// The node with that qualified type set, as inference leaves it.
CE::Instance* Typed(CE::Instance* x, std::vector<Pr::Instance> ps, CT::Reference t) {
  x->Set_QT(QT::Qualified_Type(Ps(std::move(ps)), t));
  return x;
}

std::vector<std::string> Texts(const Pr::Predicate_Array& ps) {
  std::vector<std::string> out;
  for (const Pr::Instance& p : ps.Elements()) out.push_back(p.Show());
  return out;
}

class Translation : public testing::Test {
 protected:
  Translation() {
    env.Classes = Class_Environment_Support::Standard_Classes();
    env.Classes.Add_Instance(Pr::Predicate("Num", CT::Integer_Type()));
    env.Add(Data_Type_Support::Maybe());
  }
  Environment_Support::Test_Environment env;
  Inf::Inference_Context ctx;
};

}  // namespace

TEST_F(Translation, Literals_Go_Through_From_Integer_Except_At_Int) {
  const Pr::Instance num_a = Pr::Predicate("Num", Var("a"));
  EXPECT_EQ(Calc::Show(CE::To_Calculus(*Typed(CE::Literal(Here, L::Integer_Literal("5")), {num_a}, Var("a")), ctx, env)),
            "(($method:Num:fromInteger <Num a>)  5)");
  EXPECT_EQ(Texts(ctx.Deferred_Predicates()), std::vector<std::string>{"Num a"});
  EXPECT_EQ(
      Calc::Show(CE::To_Calculus(
          *Typed(CE::Literal(Here, L::Integer_Literal("7")), {Pr::Predicate("Num", CT::Integer_Type())}, CT::Integer_Type()),
          ctx, env)),
      // A known instance's method is named, not selected from its dictionary.
      "(<Num Integer>:fromInteger  7)");

  // Once a is known to be Int the constant is bare and nothing is deferred.
  ctx.Extend_Substitution(Brontel::Core::Substitutions::Single(Nm("a"), CT::Int_Type()));
  const std::int64_t before = ctx.Predicate_Count();
  EXPECT_EQ(Calc::Show(CE::To_Calculus(*Typed(CE::Literal(Here, L::Integer_Literal("5")), {num_a}, Var("a")), ctx, env)),
            " 5");
  EXPECT_EQ(Calc::Show(CE::To_Calculus(*CE::Literal(Here, L::Integer_Literal("6")), ctx, env)), " 6");
  EXPECT_EQ(Calc::Show(CE::To_Calculus(*CE::Literal(Here, L::Character_Literal(65)), ctx, env)), " 65");
  EXPECT_EQ(ctx.Predicate_Count(), before);
}

TEST_F(Translation, Variables_Take_Their_Dictionaries_In_Order) {
  EXPECT_EQ(Calc::Show(CE::To_Calculus(*V("f"), ctx, env)), "f");
  CE::Instance* f = Typed(V("f"), {Pr::Predicate("Eq", CT::List_Of(CT::Int_Type())), Pr::Predicate("Show", Var("b"))},
                         Var("b"));
  EXPECT_EQ(Calc::Show(CE::To_Calculus(*f, ctx, env)), "((f (<Eq [a]> <Eq Int>)) <Show b>)");
  EXPECT_EQ(Texts(ctx.Deferred_Predicates()), (std::vector<std::string>{"Eq [Int]", "Show b"}));
  // Constructors are their definitions; applications and lambdas map across.
  EXPECT_EQ(Canonical(CE::To_Calculus(*Lam("x", Ap(C("Just"), V("x"))), ctx, env)), "\\x.(\\$c.\\$a.\\$b.($b $c) x)");
}

TEST_F(Translation, A_Failure_Is_Reported_At_The_Node_And_Every_Enclosing_One) {
  Diagnostics_Support::Collector collector;
  const auto file = Brontel::Source::To_Location("M.hs", 1, 1).File;
  CE::Instance* missing = CE::Constructor({file, 2, 9}, Nm("Missing"));
  CE::Instance* x = CE::Apply({file, 2, 1}, CE::Lambda({file, 2, 3}, Nm("y"), missing), V("z"));
  EXPECT_THROW(CE::To_Calculus(*x, ctx, env), Kelm::Assertion_Error);
  const auto diagnostics = collector.Diagnostics();
  ASSERT_EQ(diagnostics.size(), 3u);
  EXPECT_EQ(diagnostics[0].Position.Column, 9);
  EXPECT_EQ(diagnostics[1].Position.Column, 3);
  EXPECT_EQ(diagnostics[2].Position.Column, 1);
  for (const auto& d : diagnostics) EXPECT_EQ(d.Message, "the environment has no constructor Missing");
}

TEST_F(Translation, Lets_Bind_Each_Component_The_First_Outermost) {
  EXPECT_EQ(Calc::Show(CE::To_Calculus(*Let(Group({Bind("x", V("y"))}), V("x")), ctx, env)), "(\\x.x y)");
  // b depends on a, so a's component comes first.
  const BG::Instance* g = Group({Uses("b", {"a"}), Uses("a", {"k"})});
  EXPECT_EQ(Calc::Show(CE::To_Calculus(*Let(g, V("b")), ctx, env)), "(\\a.(\\b.b a) k)");

  Diagnostics_Support::Collector collector;
  EXPECT_THROW(CE::To_Calculus(*Let(nullptr, V("x")), ctx, env), Kelm::Assertion_Error);
}

TEST_F(Translation, A_Recursive_Component_Is_A_Fixed_Point_Of_A_Tuple) {
  BG::Instance_Builder builder;
  BG::Add_Implicit(builder, Bindings({Uses("f", {"g"}), Uses("g", {"f"})}));
  const BG::Instance* g = BG::Build(builder);
  ASSERT_EQ(BG::Component_Count(*g), 1);
  // (\w. (\f. \g. f) (w sel1) (w sel2)) (Y (\h. (\f. \g. \l. l g f) (h sel1) (h sel2)))
  const std::string shape = Canonical(CE::To_Calculus(*Let(g, V("f")), ctx, env));
  EXPECT_EQ(shape,
            "(\\#1.((\\f.\\g.f (#1 \\#2.\\#3.#2)) (#1 \\#4.\\#5.#5)) "
            "(#Y \\#6.((\\f.\\g.\\#7.((#7 g) f) (#6 \\#8.\\#9.#8)) (#6 \\#10.\\#11.#11))))");
}

TEST_F(Translation, A_Recursive_Component_Grows_With_Its_Members_Not_Their_Square) {
  // f1 .. fN, each naming the next and the last the first, as one let.
  const auto nodes_of_let = [this](int n) {
    std::vector<const CB::Instance*> members;
    for (int i = 1; i <= n; ++i) {
      const std::string next = "f" + std::to_string(i % n + 1);
      members.push_back(Bind("f" + std::to_string(i), V(next)));
    }
    BG::Instance_Builder builder;
    BG::Add_Implicit(builder, CB::Binding_Array(members));
    const BG::Instance* g = BG::Build(builder);
    EXPECT_EQ(BG::Component_Count(*g), 1);
    return Calc::Tree_Size(CE::To_Calculus(*Let(g, V("f1")), ctx, env));
  };
  // A flat tuple of N members takes N selectors of N lambdas each, twice:
  // four times the nodes at twice the members.
  for (const int n : {32, 64}) {
    const std::size_t at_n = nodes_of_let(n);
    const std::size_t at_2n = nodes_of_let(2 * n);
    EXPECT_LT(static_cast<double>(at_2n), 2.6 * static_cast<double>(at_n)) << n << ": " << at_n << " nodes, " << 2 * n
                                                                             << ": " << at_2n;
  }
}

TEST_F(Translation, Binding_Terms_Abstract_Their_Dictionaries_And_Keep_Only_Outer_Needs) {
  const Pr::Instance eq_a = Pr::Predicate("Eq", Var("a"));
  const Pr::Instance show_a = Pr::Predicate("Show", Var("a"));
  const Pr::Instance ord_a = Pr::Predicate("Ord", Var("a"));
  const Pr::Instance num_b = Pr::Predicate("Num", Var("b"));

  // Both own parameters are used up; Num b is left for an enclosing scope.
  const CB::Instance* f = Bind("f", Typed(V("g"), {eq_a, num_b, show_a}, Var("a")));
  CB::Set_Predicates(*f, Ps({eq_a, show_a}));
  ctx.Add_Predicates(Ps({Pr::Predicate("Show", Var("c"))}));
  const BG::Instance* group = Group({f});
  EXPECT_EQ(Calc::Show(CE::Binding_Term(*group, *f, true, ctx, env)), "\\<Eq a>.\\<Show a>.(((g <Eq a>) <Num b>) <Show a>)");
  EXPECT_EQ(Texts(ctx.Deferred_Predicates()), (std::vector<std::string>{"Show c", "Num b"}));

  // Eq a comes from the Ord a parameter, bound around the body; an explicit
  // recursive binding takes its fixed point outside the parameters.
  ctx.Clear_Predicates();
  const CB::Instance* h = CB::New_Explicit(Nm("h"), Alts({A::New_Body_Alt(Ap(Typed(V("eq"), {eq_a}, Var("a")), V("h")))}),
                                         Brontel::Core::Schemes::To_Scheme(Var("a")));
  CB::Set_Predicates(*h, Ps({ord_a}));
  BG::Instance_Builder builder;
  BG::Add_Explicit(builder, Bindings({h}));
  EXPECT_EQ(Calc::Show(CE::Binding_Term(*BG::Build(builder), *h, true, ctx, env)),
            "(#Y \\h.\\<Ord a>.(\\<Eq a>.((eq <Eq a>) h) ($super:Ord:Eq <Ord a>)))");
  EXPECT_EQ(ctx.Predicate_Count(), 0);
}

TEST_F(Translation, Members_Of_A_Recursive_Implicit_Component_Share_Their_Dictionaries) {
  const Pr::Instance eq_a = Pr::Predicate("Eq", Var("a"));
  const CB::Instance* f = Uses("f", {"g"});
  const CB::Instance* g = Uses("g", {"f"});
  CB::Set_Predicates(*f, Ps({eq_a}));
  CB::Set_Predicates(*g, Ps({eq_a}));
  BG::Instance_Builder builder;
  BG::Add_Implicit(builder, Bindings({f, g}));
  EXPECT_EQ(Calc::Show(CE::Binding_Term(*BG::Build(builder), *f, false, ctx, env)),
            "\\<Eq a>.((\\f.\\g.g (f <Eq a>)) (g <Eq a>))");
}

TEST_F(Translation, Bind_Components_Projects_Each_Name_Out_Of_The_Tuple) {
  const Calc::Term body = Calc::Reference_Named("q");
  EXPECT_EQ(Canonical(CE::Bind_Components(Bindings({Bind("p", V("x")), Bind("q", V("x"))}), Nm("t"), body)),
            "((\\p.\\q.q (t \\#1.\\#2.#1)) (t \\#3.\\#4.#4))");
}

TEST_F(Translation, A_Deep_Expression_Needs_No_Deep_Native_Stack) {
  // f (f (.. (f x) ..)), 100,000 applications deep.
  constexpr int depth = 100000;
  CE::Instance* x = V("x");
  for (int i = 0; i < depth; ++i) x = Ap(V("f"), x);
  Calc::Term t = CE::To_Calculus(*x, ctx, env);
  int count = 0;
  while (Calc::Kind_Of(t) == Calc::Term_Kind::Term_Application) {
    ++count;
    t = Calc::Right(t);
  }
  EXPECT_EQ(count, depth);
  EXPECT_EQ(Brontel::Names::To_String(Calc::Name_Of(t)), "x");
}
