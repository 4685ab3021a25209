// Core bindings: texts, fields, schemes, the name tests and the dictionary table.
#include "brontel/core/core_bindings.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

#include "brontel/core/core_node_walks.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/core_node_support.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Core_Node_Support;
namespace P = Brontel::Core::Predicates;
namespace S = Brontel::Core::Schemes;

TEST(Core_Bindings, Texts) {
  const B::Instance* f = B::New_Implicit(
      Nm("f"),
      Alts({A::New_Alt(Pat::Constructor_Pattern(Nm("Nil"), Brontel::Names::Name_Array()), C("True")),
            A::New_Alt(Pat::Variable_Pattern(Nm("_")), C("False"))}),
      false);
  EXPECT_EQ(f->Show(), "f=Nil -> True;_ -> False");
  EXPECT_EQ(Bind("g", Ap(V("h"), V("x")))->Show(), "g=h x");
  // A declared method without a definition has no alternative to show.
  const B::Instance* method = B::New_Explicit(Nm("m"), Alts({}), S::To_Scheme(Brontel::Core::Types::Int_Type()));
  EXPECT_EQ(method->Alt_Count, 0);
  EXPECT_THROW(method->Show(), Kelm::Constraint_Error);
}

TEST(Core_Bindings, Fields_And_Schemes) {
  const S::Instance* scheme = S::To_Scheme(Brontel::Core::Types::Int_Type());
  A::Instance* alt = A::New_Body_Alt(V("x"));
  const B::Instance* e = B::New_Explicit(Nm("e"), Alts({alt}), scheme);
  EXPECT_EQ(e->Name(), Nm("e"));
  EXPECT_TRUE(B::Has_Scheme(*e));
  EXPECT_EQ(e->Scheme(), scheme);
  EXPECT_FALSE(e->Monomorphic());
  EXPECT_EQ(e->Alts(), Alts({alt}));
  EXPECT_EQ(e->Alts().First(), 1);

  const B::Instance* i = B::New_Implicit(Nm("i"), Alts({alt}), true);
  EXPECT_FALSE(B::Has_Scheme(*i));
  EXPECT_THROW(i->Scheme(), Kelm::Constraint_Error);
  EXPECT_TRUE(i->Monomorphic());

  EXPECT_THROW(B::New_Implicit(0, Alts({alt}), false), Kelm::Constraint_Error);
  EXPECT_THROW(B::New_Explicit(-3, Alts({alt}), scheme), Kelm::Constraint_Error);
  EXPECT_THROW(B::New_Explicit(Nm("e"), Alts({alt}), nullptr), Kelm::Assertion_Error);
  EXPECT_THROW(B::New_Implicit(Nm("i"), Alts({nullptr}), false), Kelm::Assertion_Error);
}

TEST(Core_Bindings, Refers_To_And_Recursion) {
  const B::Instance* loop = B::New_Implicit(
      Nm("go"),
      Alts({A::New_Alt(Pat::Variable_Pattern(Nm("n")), Ap(V("go"), V("n"))), A::New_Body_Alt(V("stop"))}), false);
  EXPECT_TRUE(B::Is_Recursive(*loop));
  EXPECT_TRUE(B::Refers_To(*loop, Nm("stop")));  // found in the second alternative
  EXPECT_FALSE(B::Refers_To(*loop, Nm("n")));    // bound by the first one's pattern
  const B::Instance* shadowed = Bind("go", Lam("go", V("go")));
  EXPECT_FALSE(B::Is_Recursive(*shadowed));
}

// The one-walk answer for a binding and every binding nested in it is the
// answer Is_Recursive gives each of them alone: a use under a lambda or a
// pattern of the same name is hidden, an inner let of the same name is not.
TEST(Core_Bindings, Self_Referring_Bindings_Answer_As_Is_Recursive) {
  const B::Instance* inner_go = Bind("go", Ap(V("go"), V("x")));                        // refers to itself
  const B::Instance* hidden = Bind("h", Lam("h", V("h")));                                // hidden by its lambda
  const B::Instance* uses_outer = Bind("u", Ap(V("top"), V("u2")));                        // names the outer one
  const B::Instance* alt_hidden = B::New_Implicit(
      Nm("p"), Alts({A::New_Alt(Pat::Variable_Pattern(Nm("p")), V("p")), A::New_Body_Alt(V("q"))}), false);
  const B::Instance* alt_second = B::New_Implicit(
      Nm("r"), Alts({A::New_Alt(Pat::Variable_Pattern(Nm("r")), V("r")), A::New_Body_Alt(V("r"))}), false);
  const B::Instance* top = Bind(
      "top", Let(Group({inner_go, hidden, uses_outer, alt_hidden, alt_second}),
                 Lam("z", Let(Group({Bind("top", V("w"))}), Ap(V("go"), V("top"))))));
  std::unordered_set<const B::Instance*> walked, self_referring;
  Brontel::Core::Node_Walks::Self_Referring_Bindings(*top, walked, self_referring);
  EXPECT_EQ(walked.size(), 7u);
  for (const B::Instance* b : walked)
    EXPECT_EQ(self_referring.count(b) != 0, B::Is_Recursive(*b)) << b->Show();
  EXPECT_EQ(self_referring.count(top), 1u);  // through the inner let of the same name
  EXPECT_EQ(self_referring.count(inner_go), 1u);
  EXPECT_EQ(self_referring.count(alt_second), 1u);
  EXPECT_EQ(self_referring.size(), 3u);
}

TEST(Core_Bindings, Dictionary_Entries) {
  using namespace Type_Test_Support;
  const B::Instance* first = Bind("d1", V("x"));
  const B::Instance* second = Bind("d2", V("x"));
  EXPECT_EQ(second->Dict_Id, first->Dict_Id + 1);
  EXPECT_TRUE(B::Predicates(*first).Is_Empty());

  const P::Predicate_Array eq_a(std::vector<P::Instance>{P::Predicate("Eq", Var("a")), P::Predicate("Show", Var("a"))});
  const P::Predicate_Array num_b(std::vector<P::Instance>{P::Predicate("Num", Var("b"))});
  B::Set_Predicates(*first, eq_a);
  EXPECT_EQ(P::Show(B::Predicates(*first)), "(Eq a,Show a)");
  B::Set_Predicates(*first, num_b);
  EXPECT_EQ(P::Show(B::Predicates(*first)), "Num b");  // only the second array is kept
  EXPECT_EQ(B::Predicates(*first).First(), 1);
  EXPECT_TRUE(B::Predicates(*second).Is_Empty());
}
