// Import declarations and export lists: how the module parser fills them and what their readers see.
#include "brontel/syntax/syntax_modules.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"

namespace M = Brontel::Syntax::Modules;

TEST(Syntax_Modules, A_Fresh_Declaration_And_Its_Local_Name) {
  M::Import_Declaration d;
  EXPECT_EQ(M::Local_Name(d), "");
  EXPECT_EQ(M::Name_Count(d), 0);
  EXPECT_EQ(M::Wildcard_Count(d), 0);
  EXPECT_FALSE(M::Has_Modifiers(d));
  M::Set_Module_Name(d, "Data.Map", false);
  EXPECT_EQ(M::Local_Name(d), "Data.Map");
  EXPECT_FALSE(M::Has_Modifiers(d));
  M::Set_Alias(d, "Map");
  EXPECT_EQ(M::Local_Name(d), "Map");
  EXPECT_TRUE(M::Has_Modifiers(d));
  M::Set_Alias(d, "");
  EXPECT_EQ(M::Local_Name(d), "Data.Map");
  M::Set_Module_Name(d, "Data.Map", true);
  EXPECT_TRUE(M::Is_Qualified(d));
  EXPECT_TRUE(M::Has_Modifiers(d));
}

TEST(Syntax_Modules, Import_Lists) {
  // import M (T(A, B), f, K(..))
  M::Import_Declaration d;
  M::Set_Module_Name(d, "M", false);
  M::Set_Name_List(d, false);
  EXPECT_TRUE(M::Has_Name_List(d));
  EXPECT_FALSE(M::Is_Hiding(d));
  EXPECT_TRUE(M::Has_Modifiers(d));
  M::Add_Import_Name(d, "T", false);
  M::Add_Import_Name(d, "A", true);
  M::Add_Import_Name(d, "B", true);
  M::Add_Import_Name(d, "f", false);
  M::Add_Import_Name(d, "K", false);
  M::Add_Wildcard(d, "K");
  ASSERT_EQ(M::Name_Count(d), 5);
  const char* names[] = {"T", "A", "B", "f", "K"};
  const bool subordinate[] = {false, true, true, false, false};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(M::Name(d, i), names[i - 1]);
    EXPECT_EQ(M::Is_Subordinate(d, i), subordinate[i - 1]);
  }
  EXPECT_EQ(M::Wildcard_Count(d), 1);
  EXPECT_EQ(M::Wildcard_Name(d, 1), "K");
  M::Set_Name_List(d, true);
  EXPECT_TRUE(M::Is_Hiding(d));

  // Indexes: above the count an assertion, below 1 a range error.
  EXPECT_THROW(M::Name(d, 6), Kelm::Assertion_Error);
  EXPECT_THROW(M::Name(d, 0), Kelm::Constraint_Error);
  EXPECT_THROW(M::Is_Subordinate(d, 6), Kelm::Assertion_Error);
  EXPECT_THROW(M::Is_Subordinate(d, -1), Kelm::Constraint_Error);
  EXPECT_THROW(M::Wildcard_Name(d, 2), Kelm::Assertion_Error);
  EXPECT_THROW(M::Wildcard_Name(d, 0), Kelm::Constraint_Error);

  // import M (): a list without names.
  M::Import_Declaration empty;
  M::Set_Module_Name(empty, "M", false);
  M::Set_Name_List(empty, false);
  EXPECT_TRUE(M::Has_Name_List(empty));
  EXPECT_EQ(M::Name_Count(empty), 0);

  // Values: a copy is independent.
  M::Import_Declaration copy = d;
  M::Add_Import_Name(copy, "g", false);
  EXPECT_EQ(M::Name_Count(d), 5);
  EXPECT_EQ(M::Name_Count(copy), 6);
}

TEST(Syntax_Modules, Export_Lists) {
  // module X (module Y, T(..), U(A, B), V(), f) where
  M::Export_List list;
  EXPECT_FALSE(M::Has_Export_List(list));
  M::Set_Present(list);
  M::Add_Module_Export(list, "Y");
  M::Add_Export_With_Constructors(list, "T", true);
  M::Add_Export_With_Constructors(list, "U", false);
  M::Add_Export_Constructor(list, "U", "A");
  M::Add_Export_Constructor(list, "U", "B");
  M::Add_Export_With_Constructors(list, "V", false);
  M::Add_Export(list, "f");
  EXPECT_TRUE(M::Has_Export_List(list));
  ASSERT_EQ(M::Entry_Count(list), 5);
  EXPECT_TRUE(M::Is_Module(list, 1));
  EXPECT_EQ(M::Entry_Name(list, 1), "Y");
  EXPECT_TRUE(M::With_Constructors(list, 2));
  EXPECT_FALSE(M::With_Constructors(list, 3));
  EXPECT_EQ(M::Constructor_Count(list, 3), 2);
  EXPECT_EQ(M::Constructor_Name(list, 3, 1), "A");
  EXPECT_EQ(M::Constructor_Name(list, 3, 2), "B");
  EXPECT_EQ(M::Entry_Name(list, 4), "V");
  EXPECT_FALSE(M::With_Constructors(list, 4));
  EXPECT_EQ(M::Constructor_Count(list, 4), 0);
  EXPECT_FALSE(M::Is_Module(list, 5));

  EXPECT_THROW(M::Entry_Name(list, 0), Kelm::Constraint_Error);
  EXPECT_THROW(M::Entry_Name(list, 6), Kelm::Assertion_Error);
  EXPECT_THROW(M::Constructor_Name(list, 3, 3), Kelm::Assertion_Error);
  EXPECT_THROW(M::Constructor_Name(list, 3, 0), Kelm::Constraint_Error);
  EXPECT_THROW(M::Constructor_Count(list, 6), Kelm::Assertion_Error);
}

TEST(Syntax_Modules, Export_Constructors_Join_Only_The_Last_Entry) {
  M::Export_List fresh;
  M::Add_Export_Constructor(fresh, "T", "A");
  ASSERT_EQ(M::Entry_Count(fresh), 1);
  EXPECT_EQ(M::Entry_Name(fresh, 1), "T");
  EXPECT_EQ(M::Constructor_Name(fresh, 1, 1), "A");
  EXPECT_FALSE(M::Has_Export_List(fresh));

  M::Export_List list;
  M::Add_Export(list, "T");
  M::Add_Export(list, "U");
  M::Add_Export_Constructor(list, "T", "A");
  ASSERT_EQ(M::Entry_Count(list), 3);
  EXPECT_EQ(M::Entry_Name(list, 3), "T");
  EXPECT_EQ(M::Constructor_Count(list, 1), 0);
  EXPECT_EQ(M::Constructor_Count(list, 3), 1);
}
