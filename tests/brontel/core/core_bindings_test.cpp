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
namespace Pr = Brontel::Core::Predicates;
namespace Sch = Brontel::Core::Schemes;

TEST(Core_Bindings, Texts) {
  const CB::Instance* f = CB::New_Implicit(
      Nm("f"),
      Alts({A::New_Alt(CP::Constructor_Pattern(Nm("Nil"), Brontel::Names::Name_Array()), C("True")),
            A::New_Alt(CP::Variable_Pattern(Nm("_")), C("False"))}),
      false);
  EXPECT_EQ(f->Show(), "f=Nil -> True;_ -> False");
  EXPECT_EQ(Bind("g", Ap(V("h"), V("x")))->Show(), "g=h x");
  // A declared method without a definition has no alternative to show.
  const CB::Instance* method = CB::New_Explicit(Nm("m"), Alts({}), Sch::To_Scheme(Brontel::Core::Types::Int_Type()));
  EXPECT_EQ(method->Alt_Count, 0);
  EXPECT_THROW(method->Show(), Kelm::Constraint_Error);
}

TEST(Core_Bindings, Fields_And_Schemes) {
  const Sch::Instance* scheme = Sch::To_Scheme(Brontel::Core::Types::Int_Type());
  A::Instance* alt = A::New_Body_Alt(V("x"));
  const CB::Instance* e = CB::New_Explicit(Nm("e"), Alts({alt}), scheme);
  EXPECT_EQ(e->Name(), Nm("e"));
  EXPECT_TRUE(CB::Has_Scheme(*e));
  EXPECT_EQ(e->Scheme(), scheme);
  EXPECT_FALSE(e->Monomorphic());
  EXPECT_EQ(e->Alts(), Alts({alt}));
  EXPECT_EQ(e->Alts().First(), 1);

  const CB::Instance* i = CB::New_Implicit(Nm("i"), Alts({alt}), true);
  EXPECT_FALSE(CB::Has_Scheme(*i));
  EXPECT_THROW(i->Scheme(), Kelm::Constraint_Error);
  EXPECT_TRUE(i->Monomorphic());

  EXPECT_THROW(CB::New_Implicit(0, Alts({alt}), false), Kelm::Constraint_Error);
  EXPECT_THROW(CB::New_Explicit(-3, Alts({alt}), scheme), Kelm::Constraint_Error);
  EXPECT_THROW(CB::New_Explicit(Nm("e"), Alts({alt}), nullptr), Kelm::Assertion_Error);
  EXPECT_THROW(CB::New_Implicit(Nm("i"), Alts({nullptr}), false), Kelm::Assertion_Error);
}

TEST(Core_Bindings, Refers_To_And_Recursion) {
  const CB::Instance* loop = CB::New_Implicit(
      Nm("go"),
      Alts({A::New_Alt(CP::Variable_Pattern(Nm("n")), Ap(V("go"), V("n"))), A::New_Body_Alt(V("stop"))}), false);
  EXPECT_TRUE(CB::Is_Recursive(*loop));
  EXPECT_TRUE(CB::Refers_To(*loop, Nm("stop")));  // found in the second alternative
  EXPECT_FALSE(CB::Refers_To(*loop, Nm("n")));    // bound by the first one's pattern
  const CB::Instance* shadowed = Bind("go", Lam("go", V("go")));
  EXPECT_FALSE(CB::Is_Recursive(*shadowed));
}

// The one-walk answer for a binding and every binding nested in it is the
// answer Is_Recursive gives each of them alone: a use under a lambda or a
// pattern of the same name is hidden, an inner let of the same name is not.
TEST(Core_Bindings, Self_Referring_Bindings_Answer_As_Is_Recursive) {
  const CB::Instance* inner_go = Bind("go", Ap(V("go"), V("x")));                        // refers to itself
  const CB::Instance* hidden = Bind("h", Lam("h", V("h")));                                // hidden by its lambda
  const CB::Instance* uses_outer = Bind("u", Ap(V("top"), V("u2")));                        // names the outer one
  const CB::Instance* alt_hidden = CB::New_Implicit(
      Nm("p"), Alts({A::New_Alt(CP::Variable_Pattern(Nm("p")), V("p")), A::New_Body_Alt(V("q"))}), false);
  const CB::Instance* alt_second = CB::New_Implicit(
      Nm("r"), Alts({A::New_Alt(CP::Variable_Pattern(Nm("r")), V("r")), A::New_Body_Alt(V("r"))}), false);
  const CB::Instance* top = Bind(
      "top", Let(Group({inner_go, hidden, uses_outer, alt_hidden, alt_second}),
                 Lam("z", Let(Group({Bind("top", V("w"))}), Ap(V("go"), V("top"))))));
  std::unordered_set<const CB::Instance*> walked, self_referring;
  Brontel::Core::Node_Walks::Self_Referring_Bindings(*top, walked, self_referring);
  EXPECT_EQ(walked.size(), 7u);
  for (const CB::Instance* b : walked)
    EXPECT_EQ(self_referring.count(b) != 0, CB::Is_Recursive(*b)) << b->Show();
  EXPECT_EQ(self_referring.count(top), 1u);  // through the inner let of the same name
  EXPECT_EQ(self_referring.count(inner_go), 1u);
  EXPECT_EQ(self_referring.count(alt_second), 1u);
  EXPECT_EQ(self_referring.size(), 3u);
}

TEST(Core_Bindings, Dictionary_Entries) {
  using namespace Type_Test_Support;
  const CB::Instance* first = Bind("d1", V("x"));
  const CB::Instance* second = Bind("d2", V("x"));
  EXPECT_EQ(second->Dict_Id, first->Dict_Id + 1);
  EXPECT_TRUE(CB::Predicates(*first).Is_Empty());

  const Pr::Predicate_Array eq_a(std::vector<Pr::Instance>{Pr::Predicate("Eq", Var("a")), Pr::Predicate("Show", Var("a"))});
  const Pr::Predicate_Array num_b(std::vector<Pr::Instance>{Pr::Predicate("Num", Var("b"))});
  CB::Set_Predicates(*first, eq_a);
  EXPECT_EQ(Pr::Show(CB::Predicates(*first)), "(Eq a,Show a)");
  CB::Set_Predicates(*first, num_b);
  EXPECT_EQ(Pr::Show(CB::Predicates(*first)), "Num b");  // only the second array is kept
  EXPECT_EQ(CB::Predicates(*first).First(), 1);
  EXPECT_TRUE(CB::Predicates(*second).Is_Empty());
}
