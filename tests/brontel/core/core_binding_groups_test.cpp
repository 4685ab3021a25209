// Core binding groups: the builder, the components it computes and the queries.
#include "brontel/core/core_binding_groups.hpp"

#include <gtest/gtest.h>

#include "brontel/core/core_schemes.hpp"
#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/core_node_support.hpp"

using namespace Core_Node_Support;
namespace Sch = Brontel::Core::Schemes;

namespace {
const CB::Instance* Explicit(const std::string& name, CE::Instance* body) {
  return CB::New_Explicit(Nm(name), Alts({A::New_Body_Alt(body)}), Sch::To_Scheme(Brontel::Core::Types::Int_Type()));
}
}  // namespace

TEST(Core_Binding_Groups, An_Empty_Group) {
  BG::Instance_Builder builder;
  const BG::Instance* group = BG::Build(builder);
  EXPECT_TRUE(group->Explicit_Bindings.empty());
  EXPECT_TRUE(group->Implicit_Bindings.empty());
  EXPECT_EQ(BG::Component_Count(*group), 0);
  EXPECT_TRUE(BG::Varids(*group).Is_Empty());
  EXPECT_EQ(BG::Show(*group), "");
  EXPECT_EQ(BG::Component_Of(*group, Nm("f")), 0);
  EXPECT_EQ(BG::Binding(*group, Nm("f")), nullptr);
  EXPECT_TRUE(BG::Implicit_Component(*group, Nm("f")).Is_Empty());
  EXPECT_THROW(BG::Component(*group, 1), Kelm::Assertion_Error);
}

TEST(Core_Binding_Groups, Explicit_Bindings_Come_In_One_Call) {
  BG::Instance_Builder builder;
  BG::Add_Explicit(builder, Bindings({Explicit("f", V("x"))}));
  EXPECT_THROW(BG::Add_Explicit(builder, Bindings({Explicit("g", V("x"))})), Kelm::Assertion_Error);
  BG::Add_Implicit(builder, Bindings({}));
  const BG::Instance* group = BG::Build(builder);
  ASSERT_EQ(group->Implicit_Bindings.size(), 1u);  // the empty component is kept here...
  EXPECT_TRUE(group->Implicit_Bindings[0].Is_Empty());
  EXPECT_EQ(BG::Component_Count(*group), 1);  // ...but adds nothing to the components
}

TEST(Core_Binding_Groups, Components_Cover_Explicit_And_Implicit_Bindings) {
  // f is explicit and uses g; g and h are implicit.
  const CB::Instance* f = Explicit("f", V("g"));
  const CB::Instance* g = Uses("g", {});
  const CB::Instance* h = Uses("h", {});
  BG::Instance_Builder builder;
  BG::Add_Explicit(builder, Bindings({f}));
  BG::Add_Implicit(builder, Bindings({g}));
  BG::Add_Implicit(builder, Bindings({h}));
  const BG::Instance* group = BG::Build(builder);
  EXPECT_EQ(BG::Varids(*group), Brontel::Names::Name_Array({Nm("f"), Nm("g"), Nm("h")}));
  ASSERT_EQ(BG::Component_Count(*group), 3);
  EXPECT_EQ(BG::Component(*group, 1), Bindings({g}));
  EXPECT_EQ(BG::Component(*group, 2), Bindings({f}));
  EXPECT_EQ(BG::Component(*group, 3), Bindings({h}));
  EXPECT_THROW(BG::Component(*group, 0), Kelm::Assertion_Error);
  EXPECT_THROW(BG::Component(*group, 4), Kelm::Assertion_Error);
  EXPECT_EQ(BG::Component_Of(*group, Nm("f")), 2);
  EXPECT_EQ(BG::Component_Of(*group, Nm("h")), 3);
  EXPECT_EQ(BG::Component_Of(*group, Nm("x")), 0);
  // The caller's split of the implicit bindings stays as it was given.
  EXPECT_EQ(BG::Implicit_Component(*group, Nm("h")), Bindings({h}));
  EXPECT_TRUE(BG::Implicit_Component(*group, Nm("f")).Is_Empty());
  EXPECT_EQ(BG::Show(*group), "f=g;g=Unit;h=Unit");
  EXPECT_TRUE(BG::Refers_To(*group, Nm("g")));
  EXPECT_FALSE(BG::Refers_To(*group, Nm("h")));

  // Build leaves the builder as it was: a second build is an equal, separate group.
  const BG::Instance* again = BG::Build(builder);
  EXPECT_NE(again, group);
  EXPECT_EQ(again->Components, group->Components);
}

TEST(Core_Binding_Groups, The_Explicit_Binding_Of_A_Name_Wins) {
  const CB::Instance* explicit_x = Explicit("x", V("a"));
  const CB::Instance* implicit_x = Uses("x", {"b"});
  const CB::Instance* y = Uses("y", {"x"});
  BG::Instance_Builder builder;
  BG::Add_Explicit(builder, Bindings({explicit_x}));
  BG::Add_Implicit(builder, Bindings({implicit_x, y}));
  const BG::Instance* group = BG::Build(builder);
  EXPECT_EQ(BG::Binding(*group, Nm("x")), explicit_x);
  EXPECT_EQ(BG::Binding(*group, Nm("y")), y);
  EXPECT_EQ(BG::Varids(*group), Brontel::Names::Name_Array({Nm("x"), Nm("x"), Nm("y")}));
  // Both entries of x stand for the explicit binding: x, x then y.
  ASSERT_EQ(BG::Component_Count(*group), 3);
  EXPECT_EQ(BG::Component(*group, 1), Bindings({explicit_x}));
  EXPECT_EQ(BG::Component(*group, 2), Bindings({explicit_x}));
  EXPECT_EQ(BG::Component(*group, 3), Bindings({y}));
  // The first component that holds the name.
  EXPECT_EQ(BG::Component_Of(*group, Nm("x")), 1);
  EXPECT_EQ(BG::Component_Of(*group, Nm("y")), 3);
  // A group made without Build is searched, with the same answers.
  BG::Instance copy = *group;
  copy.Index = nullptr;
  EXPECT_EQ(BG::Binding(copy, Nm("x")), explicit_x);
  EXPECT_EQ(BG::Component_Of(copy, Nm("x")), 1);
  EXPECT_EQ(BG::Component_Of(copy, Nm("z")), 0);
}

TEST(Core_Binding_Groups, Mutual_Recursion_Is_One_Component) {
  const CB::Instance* even = Uses("even", {"odd"});
  const CB::Instance* odd = Uses("odd", {"even"});
  const CB::Instance* main = Uses("main", {"even"});
  BG::Instance_Builder builder;
  BG::Add_Implicit(builder, Bindings({main, even, odd}));
  const BG::Instance* group = BG::Build(builder);
  ASSERT_EQ(BG::Component_Count(*group), 2);
  EXPECT_EQ(BG::Component(*group, 1), Bindings({even, odd}));
  EXPECT_EQ(BG::Component(*group, 2), Bindings({main}));
}
