// Tests of linking values: own definitions rewritten to global names once and
// kept, qualified names stripped, and names passed on to the imports.
#include <gtest/gtest.h>

#include "brontel/environment/environment_prelude.hpp"
#include "brontel/foundations/core_types_type_pool.hpp"
#include "tests/brontel/environment/environment_support.hpp"

using namespace Environment_Support;
using Brontel::Calculus::Show;

namespace {

// Lower declares g and h; Main imports Lower and declares helper, alias
// (standing for helper), uses_g (standing for g) and a primitive.
class Environment_Link : public ::testing::Test {
 protected:
  Environment_Link() {
    lower->Add_Value("g", "#g", CT::Int_Type());
    lower->Add_Value("h", "g", CT::Int_Type());
    main->Import_Environment(lower.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
    main->Add_Value("helper", "#helper", CT::Int_Type());
    main->Add_Value("alias", "helper", CT::Int_Type());
    main->Add_Value("uses_g", "g", CT::Int_Type());
    main->Add_Value("local_only", "unknown", CT::Int_Type());
  }
  std::unique_ptr<Env::Instance> lower = Module("Lower"), main = Module("Main");
};

TEST_F(Environment_Link, Free_Names_Become_Global_Once_And_The_Term_Is_Kept) {
  const Brontel::Calculus::Term alias = main->Link_Value("alias");
  EXPECT_EQ(Show(alias), "Main.helper");
  EXPECT_EQ(main->Linked.count("alias"), 1u);
  EXPECT_EQ(main->Link_Value("alias"), alias);
  EXPECT_EQ(main->Link_Value("Main.alias"), alias);
  EXPECT_EQ(Show(main->Link_Value("uses_g")), "Lower.g");
  // Neither own nor imported: left as written.
  EXPECT_EQ(Show(main->Link_Value("local_only")), "unknown");
  // A name that is not qualifiable is never rewritten.
  EXPECT_EQ(Show(main->Link_Value("helper")), "#helper");
}

TEST_F(Environment_Link, Names_Of_Other_Modules_Are_Asked_Of_The_Imports) {
  EXPECT_TRUE(main->Has_Value("Lower.g"));
  EXPECT_TRUE(main->Has_Value("g"));
  EXPECT_TRUE(main->Has_Value("Main.helper"));
  EXPECT_FALSE(main->Has_Value("Main.g"));  // Lower does not strip Main's qualification
  EXPECT_FALSE(main->Has_Value("nothing"));
  EXPECT_FALSE(main->Has_Value(""));
  // Linked in Lower, with Lower's own names made global.
  EXPECT_EQ(Show(main->Link_Value("Lower.h")), "Lower.g");
  EXPECT_EQ(lower->Linked.count("h"), 1u);
  EXPECT_EQ(main->Linked.count("h"), 0u);
  EXPECT_EQ(main->Link_Value("Lower.h"), lower->Link_Value("h"));
  EXPECT_THROW(main->Link_Value("nothing"), Kelm::Assertion_Error);
}

TEST_F(Environment_Link, The_First_Import_That_Defines_A_Name_Supplies_It) {
  const auto first = Module("First"), second = Module("Second"), top = Module("Top");
  first->Add_Value("dup", "#first", CT::Int_Type());
  second->Add_Value("dup", "#second", CT::Int_Type());
  top->Import_Environment(first.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  top->Import_Environment(second.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  EXPECT_EQ(Show(top->Link_Value("dup")), "#first");
  EXPECT_EQ(Show(top->Link_Value("Second.dup")), "#second");
}

TEST_F(Environment_Link, Linking_Leaves_The_Type_Pools_Scratch_Level_As_It_Was) {
  const std::int32_t depth = CT::Type_Pool_Statistics().Scratch_Depth;
  main->Link_Value("alias");
  main->Link_Value("Lower.g");
  EXPECT_EQ(CT::Type_Pool_Statistics().Scratch_Depth, depth);
}

TEST(Environment_Link_Prelude, Constructors_Link_To_Their_Encodings) {
  const auto prelude = Brontel::Environment::Prelude::Create();
  const D::Instance* boolean = prelude->Get_Type_Constructor(N("Bool"));
  // Nothing free in an encoding: the very same term comes back.
  EXPECT_EQ(prelude->Link_Value("True"), D::Con_Defn(*boolean, 1));
  EXPECT_EQ(prelude->Link_Value("Prelude.False"), D::Con_Defn(*boolean, 2));
  const auto user = Module("User");
  user->Import_Environment(prelude.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_TRUE(user->Has_Value("Prelude.:"));
  EXPECT_EQ(user->Link_Value("Prelude.True"), D::Con_Defn(*boolean, 1));
}

}  // namespace
