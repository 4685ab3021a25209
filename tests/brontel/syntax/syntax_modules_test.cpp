// Import declarations and export lists: how the module parser fills them and what their readers see.
#include "brontel/syntax/syntax_modules.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"

namespace SM = Brontel::Syntax::Modules;

// Fills import declarations and export lists through the same calls in the order a parser would
// make them, then reads them back by index. Both are plain values that start out empty and are
// changed in place by free functions. Entries keep the order in which they were added and are
// counted from 1. Whether a list was written at all is stored apart from its entries, and the
// order of calls matters for exports, where a constructor can only join the entry added last.
TEST(Syntax_Modules, A_Fresh_Declaration_And_Its_Local_Name) {
  SM::Import_Declaration d;
  EXPECT_EQ(SM::Local_Name(d), "");
  EXPECT_EQ(SM::Name_Count(d), 0);
  EXPECT_EQ(SM::Wildcard_Count(d), 0);
  EXPECT_FALSE(SM::Has_Modifiers(d));
  SM::Set_Module_Name(d, "Data.Map", false);
  EXPECT_EQ(SM::Local_Name(d), "Data.Map");
  EXPECT_FALSE(SM::Has_Modifiers(d));
  // While an alias is set it takes the place of the module name in `Local_Name`, and it counts as
  // a modifier by itself.
  SM::Set_Alias(d, "Map");
  EXPECT_EQ(SM::Local_Name(d), "Map");
  EXPECT_TRUE(SM::Has_Modifiers(d));
  SM::Set_Alias(d, "");
  EXPECT_EQ(SM::Local_Name(d), "Data.Map");
  SM::Set_Module_Name(d, "Data.Map", true);
  EXPECT_TRUE(SM::Is_Qualified(d));
  EXPECT_TRUE(SM::Has_Modifiers(d));
}

TEST(Syntax_Modules, Import_Lists) {
  // import M (T(A, B), f, K(..))
  SM::Import_Declaration d;
  SM::Set_Module_Name(d, "M", false);
  // The flag chooses between a plain list (false) and a hiding one (true). The call itself records
  // that a list is present, even if no name follows.
  SM::Set_Name_List(d, false);
  EXPECT_TRUE(SM::Has_Name_List(d));
  EXPECT_FALSE(SM::Is_Hiding(d));
  EXPECT_TRUE(SM::Has_Modifiers(d));
  // Names go into one flat sequence: `T(A, B)` becomes three entries, with A and B marked
  // subordinate. Nothing but the order ties them to T, so they have to be added right after it.
  SM::Add_Import_Name(d, "T", false);
  SM::Add_Import_Name(d, "A", true);
  SM::Add_Import_Name(d, "B", true);
  SM::Add_Import_Name(d, "f", false);
  SM::Add_Import_Name(d, "K", false);
  // `K(..)` is recorded twice, as an ordinary name and in the separate wildcard list, so the name
  // count stays at 5.
  SM::Add_Wildcard(d, "K");
  ASSERT_EQ(SM::Name_Count(d), 5);
  const char* names[] = {"T", "A", "B", "f", "K"};
  const bool subordinate[] = {false, true, true, false, false};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(SM::Name(d, i), names[i - 1]);
    EXPECT_EQ(SM::Is_Subordinate(d, i), subordinate[i - 1]);
  }
  EXPECT_EQ(SM::Wildcard_Count(d), 1);
  EXPECT_EQ(SM::Wildcard_Name(d, 1), "K");
  // Switching to hiding keeps the names already added; the count is still 5 further down.
  SM::Set_Name_List(d, true);
  EXPECT_TRUE(SM::Is_Hiding(d));

  // Indexes: above the count an assertion, below 1 a range error.
  EXPECT_THROW(SM::Name(d, 6), Kelm::Assertion_Error);
  EXPECT_THROW(SM::Name(d, 0), Kelm::Constraint_Error);
  EXPECT_THROW(SM::Is_Subordinate(d, 6), Kelm::Assertion_Error);
  EXPECT_THROW(SM::Is_Subordinate(d, -1), Kelm::Constraint_Error);
  EXPECT_THROW(SM::Wildcard_Name(d, 2), Kelm::Assertion_Error);
  EXPECT_THROW(SM::Wildcard_Name(d, 0), Kelm::Constraint_Error);

  // import M (): a list without names.
  SM::Import_Declaration empty;
  SM::Set_Module_Name(empty, "M", false);
  SM::Set_Name_List(empty, false);
  EXPECT_TRUE(SM::Has_Name_List(empty));
  EXPECT_EQ(SM::Name_Count(empty), 0);

  // Values: a copy is independent.
  SM::Import_Declaration copy = d;
  SM::Add_Import_Name(copy, "g", false);
  EXPECT_EQ(SM::Name_Count(d), 5);
  EXPECT_EQ(SM::Name_Count(copy), 6);
}

TEST(Syntax_Modules, Export_Lists) {
  // module X (module Y, T(..), U(A, B), V(), f) where
  SM::Export_List list;
  EXPECT_FALSE(SM::Has_Export_List(list));
  // Presence has to be set explicitly, since adding entries does not imply it.
  SM::Set_Present(list);
  SM::Add_Module_Export(list, "Y");
  SM::Add_Export_With_Constructors(list, "T", true);
  SM::Add_Export_With_Constructors(list, "U", false);
  // The constructors are stored inside the entry for U, so V still becomes entry 4 and not 6.
  SM::Add_Export_Constructor(list, "U", "A");
  SM::Add_Export_Constructor(list, "U", "B");
  SM::Add_Export_With_Constructors(list, "V", false);
  SM::Add_Export(list, "f");
  EXPECT_TRUE(SM::Has_Export_List(list));
  ASSERT_EQ(SM::Entry_Count(list), 5);
  EXPECT_TRUE(SM::Is_Module(list, 1));
  EXPECT_EQ(SM::Entry_Name(list, 1), "Y");
  EXPECT_TRUE(SM::With_Constructors(list, 2));
  // `With_Constructors` stands for the `(..)` form only. `U(A, B)` answers false and lists its two
  // constructors instead, and `V()` answers false with a count of 0.
  EXPECT_FALSE(SM::With_Constructors(list, 3));
  EXPECT_EQ(SM::Constructor_Count(list, 3), 2);
  EXPECT_EQ(SM::Constructor_Name(list, 3, 1), "A");
  EXPECT_EQ(SM::Constructor_Name(list, 3, 2), "B");
  EXPECT_EQ(SM::Entry_Name(list, 4), "V");
  EXPECT_FALSE(SM::With_Constructors(list, 4));
  EXPECT_EQ(SM::Constructor_Count(list, 4), 0);
  EXPECT_FALSE(SM::Is_Module(list, 5));

  EXPECT_THROW(SM::Entry_Name(list, 0), Kelm::Constraint_Error);
  EXPECT_THROW(SM::Entry_Name(list, 6), Kelm::Assertion_Error);
  // The constructor index has its own bounds, checked against the entry's count: entry 3 exists
  // but holds two constructors, so 3 is out of range.
  EXPECT_THROW(SM::Constructor_Name(list, 3, 3), Kelm::Assertion_Error);
  EXPECT_THROW(SM::Constructor_Name(list, 3, 0), Kelm::Constraint_Error);
  EXPECT_THROW(SM::Constructor_Count(list, 6), Kelm::Assertion_Error);
}

TEST(Syntax_Modules, Export_Constructors_Join_Only_The_Last_Entry) {
  SM::Export_List fresh;
  // With no entry to join, the constructor opens one for its type.
  SM::Add_Export_Constructor(fresh, "T", "A");
  ASSERT_EQ(SM::Entry_Count(fresh), 1);
  EXPECT_EQ(SM::Entry_Name(fresh, 1), "T");
  EXPECT_EQ(SM::Constructor_Name(fresh, 1, 1), "A");
  EXPECT_FALSE(SM::Has_Export_List(fresh));

  SM::Export_List list;
  SM::Add_Export(list, "T");
  SM::Add_Export(list, "U");
  // The last entry is U, so the earlier T is not searched for and a second T is appended as entry
  // 3. Constructors therefore have to follow their own type's entry directly, or the export ends
  // up split over two entries.
  SM::Add_Export_Constructor(list, "T", "A");
  ASSERT_EQ(SM::Entry_Count(list), 3);
  EXPECT_EQ(SM::Entry_Name(list, 3), "T");
  EXPECT_EQ(SM::Constructor_Count(list, 1), 0);
  EXPECT_EQ(SM::Constructor_Count(list, 3), 1);
}
