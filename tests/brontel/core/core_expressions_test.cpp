// Core expressions and alternatives: texts, walks, the name test, identifiers and qualified types.
#include "brontel/core/core_expressions.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "brontel/core/core_alts.hpp"
#include "brontel/core/core_qualifiers.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/core_node_support.hpp"

using namespace Core_Node_Support;
namespace QT = Brontel::Core::Qualified_Types;

namespace {

using Node = const Brontel::Traverseable::Abstraction*;
std::vector<Node> Visits(const Brontel::Traverseable::Abstraction& root) {
  std::vector<Node> order;
  root.Visit([&](const Brontel::Traverseable::Abstraction& n) { order.push_back(&n); });
  return order;
}
template <class Root>
std::vector<Node> Typed_Visits(Root& root) {
  std::vector<Node> order;
  root.Visit_Typed([&](Brontel::Core::Typeable::Abstraction& n) { order.push_back(&n); });
  return order;
}
Node N(const Brontel::Traverseable::Abstraction* n) { return n; }

}  // namespace

TEST(Core_Expressions, Texts) {
  struct Case {
    CE::Instance* Expression;
    const char* Text;
  };
  const Case cases[] = {
      {V("x"), "x"},
      {C("Just"), "Just"},
      {CE::Literal(Here, L::Integer_Literal("42")), "42"},
      {CE::Literal(Here, L::Character_Literal(65)), " 65"},
      {Ap(Ap(V("f"), V("x")), V("y")), "f x y"},
      {Ap(V("f"), Ap(V("g"), V("x"))), "f (g x)"},
      {Ap(V("f"), Lam("x", V("x"))), "f (\\x -> x)"},
      {Ap(Lam("x", V("x")), V("y")), "(\\x -> x) y"},
      {Lam("x", Ap(V("f"), V("x"))), "\\x -> f x"},
      {Ap(Let(Group({Bind("a", V("b"))}), V("a")), V("z")), "(let {a=b} in a) z"},
      {Let(Group({Bind("f", V("x")), Bind("g", Ap(V("f"), V("y")))}), Ap(V("g"), V("f"))),
       "let {f=x;g=f y} in g f"},
      {Let(Group({}), V("x")), "let {} in x"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Expression->Show(), c.Text);
}

TEST(Core_Expressions, Builders_Check_Names_And_Parts) {
  EXPECT_THROW(CE::Variable(Here, 0), Kelm::Assertion_Error);
  EXPECT_THROW(CE::Constructor(Here, -1), Kelm::Assertion_Error);
  EXPECT_THROW(CE::Lambda(Here, 0, V("x")), Kelm::Assertion_Error);
  EXPECT_THROW(CE::Apply(Here, V("f"), nullptr), Kelm::Assertion_Error);
  // A let without a group builds, but cannot be shown or walked.
  CE::Instance* bare = CE::Let(Here, nullptr, V("x"));
  EXPECT_THROW(bare->Show(), Kelm::Assertion_Error);
  EXPECT_THROW(Visits(*bare), Kelm::Assertion_Error);

  const Brontel::Source::Source_Location at{0, 7, 3};
  CE::Instance* app = CE::Apply(at, V("f"), V("x"));
  EXPECT_EQ(app->Location(), at);
  EXPECT_EQ(app->Tag, CE::Expression_Tag::EAPP);
  EXPECT_FALSE(app->Has_QT());
  EXPECT_EQ(app->QT(), nullptr);
  const QT::Instance* qt = QT::Qualified_Type(Brontel::Core::Qualifiers::Empty(), Brontel::Core::Types::Int_Type());
  app->Set_QT(qt);
  EXPECT_TRUE(app->Has_QT());
  EXPECT_EQ(app->QT(), qt);
}

TEST(Core_Expressions, Refers_To) {
  struct Case {
    CE::Instance* Expression;
    const char* Name;
    bool Refers;
  };
  const Case cases[] = {
      {V("x"), "x", true},
      {V("x"), "y", false},
      {C("x"), "x", false},
      {CE::Literal(Here, L::Integer_Literal("1")), "1", false},
      {Ap(V("f"), V("x")), "x", true},
      {Ap(V("x"), V("f")), "x", true},
      {Lam("x", V("x")), "x", false},
      {Lam("y", V("x")), "x", true},
      {Ap(Lam("x", V("x")), V("x")), "x", true},
      {Let(Group({Bind("x", V("y"))}), V("x")), "x", true},   // a let's bindings do not hide
      {Let(Group({Bind("a", V("x"))}), V("a")), "x", true},   // a binding refers
      {Let(Group({Bind("a", V("b"))}), V("a")), "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CE::Refers_To(*c.Expression, Nm(c.Name)), c.Refers) << c.Expression->Show();
}

TEST(Core_Expressions, Walks_Visit_In_Pre_Order) {
  CE::Instance *f = V("f"), *x = V("x"), *y = V("y");
  CE::Instance* fx = Ap(f, x);
  CE::Instance* fxy = Ap(fx, y);
  EXPECT_EQ(Visits(*fxy), (std::vector<Node>{N(fxy), N(fx), N(f), N(x), N(y)}));

  // A let: the alternatives of its bindings in the order of its names, then
  // the body; an alternative's pattern comes before its body in the plain walk.
  CE::Instance *a_body = V("b"), *g_body = V("z"), *body = V("a");
  A::Instance* a_alt = A::New_Body_Alt(a_body);
  const CP::Instance* pat = CP::Variable_Pattern(Nm("p"));
  A::Instance* g_alt = A::New_Alt(pat, g_body);
  const CB::Instance* a = CB::New_Implicit(Nm("a"), Alts({a_alt}), false);
  const CB::Instance* g = CB::New_Implicit(Nm("g"), Alts({g_alt}), false);
  CE::Instance* let = Let(Group({a, g}), body);
  CE::Instance* lam = Lam("q", let);
  EXPECT_EQ(Visits(*lam),
            (std::vector<Node>{N(lam), N(let), N(a_alt), N(a_body), N(g_alt), N(pat), N(g_body), N(body)}));
  EXPECT_EQ(Typed_Visits(*lam), (std::vector<Node>{N(lam), N(let), N(a_alt), N(a_body), N(g_alt), N(g_body), N(body)}));

  // A name bound twice is walked twice through its first binding (the explicit one).
  A::Instance* explicit_alt = A::New_Body_Alt(V("one"));
  A::Instance* implicit_alt = A::New_Body_Alt(V("two"));
  BG::Instance_Builder builder;
  BG::Add_Explicit(builder, Bindings({CB::New_Explicit(Nm("x"), Alts({explicit_alt}),
                                                     Brontel::Core::Schemes::To_Scheme(Brontel::Core::Types::Int_Type()))}));
  BG::Add_Implicit(builder, Bindings({CB::New_Implicit(Nm("x"), Alts({implicit_alt}), false)}));
  CE::Instance* twice_body = V("x");
  CE::Instance* twice = Let(BG::Build(builder), twice_body);
  EXPECT_EQ(Visits(*twice), (std::vector<Node>{N(twice), N(explicit_alt), N(explicit_alt->Expr()), N(explicit_alt),
                                               N(explicit_alt->Expr()), N(twice_body)}));
  EXPECT_EQ(twice->Show(), "let {x=one;x=two} in x");

  // A literal node is visited; its literal is not a node.
  CE::Instance* lit = CE::Literal(Here, L::Integer_Literal("1"));
  EXPECT_EQ(Visits(*lit), (std::vector<Node>{N(lit)}));
}

TEST(Core_Expressions, Deep_Trees_Need_No_Native_Stack) {
  // f x1 x2 ... and \v -> \v -> ... a hundred thousand deep.
  constexpr int depth = 100'000;
  CE::Instance* app = V("f");
  CE::Instance* lam = V("v");
  for (int i = 0; i < depth; ++i) {
    app = Ap(app, V("x"));
    lam = Lam("v", lam);
  }
  const std::string text = app->Show();
  EXPECT_EQ(text.size(), 1 + 2 * static_cast<std::size_t>(depth));
  EXPECT_TRUE(CE::Refers_To(*app, Nm("f")));
  EXPECT_FALSE(CE::Refers_To(*lam, Nm("v")));
  std::size_t visits = 0;
  lam->Visit([&](const Brontel::Traverseable::Abstraction&) { ++visits; });
  EXPECT_EQ(visits, static_cast<std::size_t>(depth) + 1);
}

TEST(Core_Alts, Texts_And_Parts) {
  CE::Instance* body = Ap(V("f"), V("h"));
  A::Instance* plain = A::New_Body_Alt(body);
  EXPECT_EQ(plain->Show(), "f h");
  EXPECT_FALSE(plain->Has_Pat());
  EXPECT_THROW(plain->Pat(), Kelm::Assertion_Error);
  EXPECT_EQ(plain->Expr(), body);
  const CP::Instance* cons = CP::Constructor_Pattern(Nm("Cons"), Brontel::Names::Name_Array({Nm("h"), Nm("t")}));
  A::Instance* with = A::New_Alt(cons, body);
  EXPECT_EQ(with->Show(), "Cons h t -> f h");
  EXPECT_EQ(with->Pat(), cons);
  EXPECT_THROW(A::New_Alt(nullptr, body), Kelm::Assertion_Error);
  EXPECT_THROW(A::New_Body_Alt(nullptr), Kelm::Assertion_Error);
}

TEST(Core_Alts, A_Pattern_Hides_What_It_Binds) {
  A::Instance* alt = A::New_Alt(CP::Variable_Pattern(Nm("x")), Ap(V("x"), V("y")));
  EXPECT_FALSE(alt->Refers_To(Nm("x")));
  EXPECT_TRUE(alt->Refers_To(Nm("y")));
  EXPECT_FALSE(alt->Refers_To(Nm("z")));
  // The constructor's own name is not bound by its pattern.
  A::Instance* con =
      A::New_Alt(CP::Constructor_Pattern(Nm("K"), Brontel::Names::Name_Array({Nm("a")})), Ap(V("K"), V("a")));
  EXPECT_TRUE(con->Refers_To(Nm("K")));
  EXPECT_FALSE(con->Refers_To(Nm("a")));
  EXPECT_TRUE(A::New_Body_Alt(V("x"))->Refers_To(Nm("x")));
}

TEST(Core_Alts, Identifiers_Come_From_One_Counter) {
  CE::Instance* body = V("x");
  const CP::Instance* pat = CP::Variable_Pattern(Nm("y"));
  A::Instance* first = A::New_Alt(pat, body);
  A::Instance* second = A::New_Body_Alt(body);
  const std::int32_t ids[] = {body->Id(), pat->Id(), first->Id(), second->Id()};
  for (int i = 1; i < 4; ++i) EXPECT_LT(ids[i - 1], ids[i]);
  EXPECT_FALSE(first->Has_QT());
}
