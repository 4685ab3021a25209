// Tests of dictionary names, instance dictionaries, superclass selection and selectors.
#include <gtest/gtest.h>

#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/core/core_inference.hpp"
#include "tests/brontel/core/class_environment_support.hpp"
#include "tests/brontel/core/translation_support.hpp"

using namespace Class_Environment_Support;
using namespace Type_Test_Support;
using Translation_Support::Canonical;
namespace CE = Brontel::Core::Expressions;
namespace Calc = Brontel::Calculus;
namespace Inf = Brontel::Core::Inference;
namespace S = Brontel::Core::Substitutions;

namespace {

Pr::Predicate_Array Ps(std::vector<Pr::Instance> ps) { return Pr::Predicate_Array(std::move(ps)); }

}  // namespace

TEST(Dictionaries, Dictionary_Of_Each_Kind_Of_Predicate) {
  Test_Classes e = Standard_Classes();
  e.Add("Loop");
  // instance Loop a => Loop a proves a predicate by itself.
  e.Add_Instance(Pr::Predicate("Loop", Var("a")), {Pr::Predicate("Loop", Var("a"))});
  struct Case {
    Pr::Instance P;
    std::string Text;
  };
  const std::vector<Case> cases = {
      // A parameter, whatever instances exist.
      {Pr::Predicate("Eq", Var("b")), "<Eq b>"},
      {Pr::Predicate("Eq", CT::Int_Type()), "<Eq Int>"},
      // The instance's own head, applied to the context's dictionaries.
      {Pr::Predicate("Eq", CT::List_Of(CT::Int_Type())), "(<Eq [a]> <Eq Int>)"},
      {Pr::Predicate("Eq", CT::List_Of(CT::List_Of(Var("c")))), "(<Eq [a]> (<Eq [a]> <Eq c>))"},
      // No instance: the predicate's own name stays free.
      {Pr::Predicate("Eq", CT::Double_Type()), "<Eq Double>"},
      {Pr::Predicate("Eq", CT::List_Of(CT::Double_Type())), "(<Eq [a]> <Eq Double>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Calc::Show(CE::Dictionary(e, c.P)), c.Text) << c.P.Show();

  // A context that leads back to what it proves ends, with the predicate free.
  const Calc::Term loop = CE::Dictionary(e, Pr::Predicate("Loop", CT::Int_Type()));
  const auto free = Calc::Free_References(loop);
  ASSERT_EQ(free.Length(), 2u);
  EXPECT_EQ(Brontel::Names::To_String(free(1)), "<Loop a>");
  EXPECT_EQ(Brontel::Names::To_String(free(2)), "<Loop Int>");
}

TEST(Dictionaries, Names_Take_The_Current_Substitution) {
  Inf::Inference_Context ctx;
  const Pr::Instance eq_a = Pr::Predicate("Eq", Var("a"));
  EXPECT_EQ(CE::Dictionary_Name(ctx, eq_a), "<Eq a>");
  ctx.Extend_Substitution(S::Single(N("a"), CT::List_Of(Var("b"))));
  EXPECT_EQ(CE::Dictionary_Name(ctx, eq_a), "<Eq [b]>");
  EXPECT_EQ(CE::Method_Accessor_Name("Num", "fromInteger"), "$method:Num:fromInteger");
  EXPECT_EQ(CE::Super_Accessor_Name("Ord", "Eq"), "$super:Ord:Eq");
}

TEST(Dictionaries, Superclass_Selections_Are_Breadth_First_And_Found_Once) {
  Test_Classes e = Standard_Classes();
  // Top has the superclasses Mid and Eq; Mid has Eq: the direct way wins.
  e.Add("Mid", {"Eq"});
  e.Add("Top", {"Mid", "Eq"});
  e.Add("Real", {"Num", "Ord"});
  const Inf::Inference_Context ctx;
  const Pr::Instance ord_a = Pr::Predicate("Ord", Var("a"));

  auto texts = [](const CE::Selection_Vectors& ss) {
    std::vector<std::string> out;
    for (const CE::Selection& s : ss) out.push_back(s.Name + "=" + Calc::Show(s.Expr));
    return out;
  };
  EXPECT_EQ(texts(CE::Superclass_Selections(Ps({ord_a}), ctx, e)),
            (std::vector<std::string>{"<Eq a>=($super:Ord:Eq <Ord a>)"}));
  EXPECT_EQ(texts(CE::Superclass_Selections(Ps({Pr::Predicate("Top", Var("a"))}), ctx, e)),
            (std::vector<std::string>{"<Mid a>=($super:Top:Mid <Top a>)", "<Eq a>=($super:Top:Eq <Top a>)"}));
  // Two roots reaching Eq: through the first; a root is never a selection.
  EXPECT_EQ(texts(CE::Superclass_Selections(Ps({Pr::Predicate("Real", Var("a")), ord_a}), ctx, e)),
            (std::vector<std::string>{"<Num a>=($super:Real:Num <Real a>)", "<Eq a>=($super:Ord:Eq <Ord a>)"}));
  EXPECT_TRUE(CE::Superclass_Selections(Ps({}), ctx, e).empty());

  EXPECT_TRUE(CE::Is_Selectable(Pr::Predicate("Eq", Var("a")), Ps({ord_a}), ctx, e));
  EXPECT_FALSE(CE::Is_Selectable(ord_a, Ps({ord_a}), ctx, e));
  EXPECT_FALSE(CE::Is_Selectable(Pr::Predicate("Eq", Var("b")), Ps({ord_a}), ctx, e));
  EXPECT_FALSE(CE::Is_Selectable(Pr::Predicate("Eq", Var("a")), Ps({}), ctx, e));

  EXPECT_THROW(CE::Superclass_Selections(Ps({Pr::Predicate("Unknown", Var("a"))}), ctx, e), Kelm::Assertion_Error);
}

TEST(Dictionaries, Superclass_Dictionary_Binds_Only_What_The_Term_Uses) {
  Test_Classes e = Standard_Classes();
  e.Add("Real", {"Num", "Ord"});
  const Inf::Inference_Context ctx;
  const auto ps = Ps({Pr::Predicate("Real", Var("a"))});
  const Calc::Term none = Calc::Reference_Named("x");
  EXPECT_EQ(CE::Superclass_Dictionary(none, ps, ctx, e), none);
  // Eq a is two steps away, through Ord.
  const Calc::Term uses = Calc::Apply(Calc::Reference_Named("<Eq a>"), Calc::Reference_Named("<Num a>"));
  EXPECT_EQ(Calc::Show(CE::Superclass_Dictionary(uses, ps, ctx, e)),
            "(\\<Eq a>.(\\<Num a>.(<Eq a> <Num a>) ($super:Real:Num <Real a>)) "
            "($super:Ord:Eq ($super:Real:Ord <Real a>)))");
}

TEST(Dictionaries, Selectors) {
  EXPECT_EQ(Canonical(CE::Selector(1, 1)), "\\#1.#1");
  EXPECT_EQ(Canonical(CE::Selector(2, 3)), "\\#1.\\#2.\\#3.#2");
  EXPECT_NE(Calc::Show(CE::Selector(1, 2)), Calc::Show(CE::Selector(1, 2)));
  for (auto [i, n] : std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {1, 0}})
    EXPECT_THROW(CE::Selector(i, n), Kelm::Assertion_Error) << i << " of " << n;
}
