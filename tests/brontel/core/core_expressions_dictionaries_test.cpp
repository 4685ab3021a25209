// Tests of dictionary names, instance dictionaries, superclass selection and selectors.
#include <gtest/gtest.h>

#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/core/core_inference.hpp"
#include "tests/brontel/core/class_environment_support.hpp"
#include "tests/brontel/core/translation_support.hpp"

using namespace Class_Environment_Support;
using namespace Type_Test_Support;
using Translation_Support::Canonical;
namespace X = Brontel::Core::Expressions;
namespace Calc = Brontel::Calculus;
namespace Inf = Brontel::Core::Inference;
namespace S = Brontel::Core::Substitutions;

namespace {

P::Predicate_Array Ps(std::vector<P::Instance> ps) { return P::Predicate_Array(std::move(ps)); }

}  // namespace

TEST(Dictionaries, Dictionary_Of_Each_Kind_Of_Predicate) {
  Test_Classes e = Standard_Classes();
  e.Add("Loop");
  // instance Loop a => Loop a proves a predicate by itself.
  e.Add_Instance(P::Predicate("Loop", Var("a")), {P::Predicate("Loop", Var("a"))});
  struct Case {
    P::Instance P;
    std::string Text;
  };
  const std::vector<Case> cases = {
      // A parameter, whatever instances exist.
      {P::Predicate("Eq", Var("b")), "<Eq b>"},
      {P::Predicate("Eq", T::Int_Type()), "<Eq Int>"},
      // The instance's own head, applied to the context's dictionaries.
      {P::Predicate("Eq", T::List_Of(T::Int_Type())), "(<Eq [a]> <Eq Int>)"},
      {P::Predicate("Eq", T::List_Of(T::List_Of(Var("c")))), "(<Eq [a]> (<Eq [a]> <Eq c>))"},
      // No instance: the predicate's own name stays free.
      {P::Predicate("Eq", T::Double_Type()), "<Eq Double>"},
      {P::Predicate("Eq", T::List_Of(T::Double_Type())), "(<Eq [a]> <Eq Double>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Calc::Show(X::Dictionary(e, c.P)), c.Text) << c.P.Show();

  // A context that leads back to what it proves ends, with the predicate free.
  const Calc::Term loop = X::Dictionary(e, P::Predicate("Loop", T::Int_Type()));
  const auto free = Calc::Free_References(loop);
  ASSERT_EQ(free.Length(), 2u);
  EXPECT_EQ(Brontel::Names::To_String(free(1)), "<Loop a>");
  EXPECT_EQ(Brontel::Names::To_String(free(2)), "<Loop Int>");
}

TEST(Dictionaries, Names_Take_The_Current_Substitution) {
  Inf::Inference_Context ctx;
  const P::Instance eq_a = P::Predicate("Eq", Var("a"));
  EXPECT_EQ(X::Dictionary_Name(ctx, eq_a), "<Eq a>");
  ctx.Extend_Substitution(S::Single(N("a"), T::List_Of(Var("b"))));
  EXPECT_EQ(X::Dictionary_Name(ctx, eq_a), "<Eq [b]>");
  EXPECT_EQ(X::Method_Accessor_Name("Num", "fromInteger"), "$method:Num:fromInteger");
  EXPECT_EQ(X::Super_Accessor_Name("Ord", "Eq"), "$super:Ord:Eq");
}

TEST(Dictionaries, Superclass_Selections_Are_Breadth_First_And_Found_Once) {
  Test_Classes e = Standard_Classes();
  // Top has the superclasses Mid and Eq; Mid has Eq: the direct way wins.
  e.Add("Mid", {"Eq"});
  e.Add("Top", {"Mid", "Eq"});
  e.Add("Real", {"Num", "Ord"});
  const Inf::Inference_Context ctx;
  const P::Instance ord_a = P::Predicate("Ord", Var("a"));

  auto texts = [](const X::Selection_Vectors& ss) {
    std::vector<std::string> out;
    for (const X::Selection& s : ss) out.push_back(s.Name + "=" + Calc::Show(s.Expr));
    return out;
  };
  EXPECT_EQ(texts(X::Superclass_Selections(Ps({ord_a}), ctx, e)),
            (std::vector<std::string>{"<Eq a>=($super:Ord:Eq <Ord a>)"}));
  EXPECT_EQ(texts(X::Superclass_Selections(Ps({P::Predicate("Top", Var("a"))}), ctx, e)),
            (std::vector<std::string>{"<Mid a>=($super:Top:Mid <Top a>)", "<Eq a>=($super:Top:Eq <Top a>)"}));
  // Two roots reaching Eq: through the first; a root is never a selection.
  EXPECT_EQ(texts(X::Superclass_Selections(Ps({P::Predicate("Real", Var("a")), ord_a}), ctx, e)),
            (std::vector<std::string>{"<Num a>=($super:Real:Num <Real a>)", "<Eq a>=($super:Ord:Eq <Ord a>)"}));
  EXPECT_TRUE(X::Superclass_Selections(Ps({}), ctx, e).empty());

  EXPECT_TRUE(X::Is_Selectable(P::Predicate("Eq", Var("a")), Ps({ord_a}), ctx, e));
  EXPECT_FALSE(X::Is_Selectable(ord_a, Ps({ord_a}), ctx, e));
  EXPECT_FALSE(X::Is_Selectable(P::Predicate("Eq", Var("b")), Ps({ord_a}), ctx, e));
  EXPECT_FALSE(X::Is_Selectable(P::Predicate("Eq", Var("a")), Ps({}), ctx, e));

  EXPECT_THROW(X::Superclass_Selections(Ps({P::Predicate("Unknown", Var("a"))}), ctx, e), Kelm::Assertion_Error);
}

TEST(Dictionaries, Superclass_Dictionary_Binds_Only_What_The_Term_Uses) {
  Test_Classes e = Standard_Classes();
  e.Add("Real", {"Num", "Ord"});
  const Inf::Inference_Context ctx;
  const auto ps = Ps({P::Predicate("Real", Var("a"))});
  const Calc::Term none = Calc::Reference_Named("x");
  EXPECT_EQ(X::Superclass_Dictionary(none, ps, ctx, e), none);
  // Eq a is two steps away, through Ord.
  const Calc::Term uses = Calc::Apply(Calc::Reference_Named("<Eq a>"), Calc::Reference_Named("<Num a>"));
  EXPECT_EQ(Calc::Show(X::Superclass_Dictionary(uses, ps, ctx, e)),
            "(\\<Eq a>.(\\<Num a>.(<Eq a> <Num a>) ($super:Real:Num <Real a>)) "
            "($super:Ord:Eq ($super:Real:Ord <Real a>)))");
}

TEST(Dictionaries, Selectors) {
  EXPECT_EQ(Canonical(X::Selector(1, 1)), "\\#1.#1");
  EXPECT_EQ(Canonical(X::Selector(2, 3)), "\\#1.\\#2.\\#3.#2");
  EXPECT_NE(Calc::Show(X::Selector(1, 2)), Calc::Show(X::Selector(1, 2)));
  for (auto [i, n] : std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {1, 0}})
    EXPECT_THROW(X::Selector(i, n), Kelm::Assertion_Error) << i << " of " << n;
}
