// Host values: kinds, sharing of nodes, the accessors' preconditions and the
// printed forms.
#include <gtest/gtest.h>

#include "brontel/session/values.hpp"

namespace {

namespace V = Brontel::Values;

// Checks host values from their making to their printed form. A value refers to a counted node;
// copying it or putting it in a list shares that node, so equality means the same node and the
// count tells how many references there are. The tests cover the printed forms, strings as lists,
// the failures of the accessors, the life of shared nodes and very deep nesting.
TEST(Host_Values, Print_As_Their_Kind_Says) {
  // A list of characters prints in quotes and one element of another kind brings back the
  // brackets. An empty text has no character to tell it from an empty list, so it prints as [].
  const struct {
    V::Value value;
    const char* image;
  } cases[] = {
      {V::Unit(), "()"},
      {V::To_Value(-5), "-5"},
      {V::To_Value(0), "0"},
      {V::To_Value(true), "True"},
      {V::To_Value('q'), "'q'"},
      {V::To_Value(""), "[]"},
      {V::To_Value("ab"), "\"ab\""},
      {V::List({V::To_Value("ab"), V::To_Value("c")}), "[\"ab\",\"c\"]"},
      {V::Tuple({V::To_Value(1), V::To_Value(true)}), "(1,True)"},
      {V::List({V::To_Value('a'), V::To_Value(1)}), "['a',1]"},
      {V::List({V::List({}), V::Tuple({V::Unit(), V::To_Value('x')})}), "[[],((),'x')]"},
  };
  for (const auto& c : cases) EXPECT_EQ(V::Image(c.value), c.image);
}

TEST(Host_Values, Strings_Are_Lists_Of_Characters) {
  const V::Value empty = V::To_Value("");
  EXPECT_TRUE(V::Is_String(empty));
  EXPECT_EQ(V::To_String(empty), "");
  EXPECT_EQ(V::Kind(empty), V::Value_Kind::List_Kind);
  const V::Value mixed = V::List({V::To_Value('a'), V::To_Value(1)});
  EXPECT_FALSE(V::Is_String(mixed));
  EXPECT_THROW(V::To_String(mixed), Kelm::Assertion_Error);
  EXPECT_FALSE(V::Is_String(V::Tuple({V::To_Value('a'), V::To_Value('b')})));
  EXPECT_FALSE(V::Is_String(V::To_Value(3)));
  EXPECT_EQ(V::To_String(V::To_Value("x\xE9y")), "x\xE9y");
}

TEST(Host_Values, Accessors_Check_Kind_And_Index) {
  const V::Value list = V::List({V::To_Value(10), V::To_Value(20)});
  EXPECT_EQ(V::Length(list), 2u);
  EXPECT_EQ(V::To_Integer(V::Element(list, 2)), 20);
  // Elements count from 1. Index 0 and an index past the length fail with different exceptions.
  EXPECT_THROW(V::Element(list, 0), Kelm::Constraint_Error);
  EXPECT_THROW(V::Element(list, 3), Kelm::Assertion_Error);
  EXPECT_THROW(V::Length(V::To_Value(1)), Kelm::Assertion_Error);
  EXPECT_THROW(V::To_Boolean(V::To_Value(1)), Kelm::Assertion_Error);
  EXPECT_THROW(V::To_Character(V::Unit()), Kelm::Assertion_Error);
  EXPECT_THROW(V::To_Integer(V::To_Value('a')), Kelm::Assertion_Error);
  EXPECT_THROW(V::Tuple({V::To_Value(1)}), Kelm::Assertion_Error);
  // A value made without a constructor function refers to no node.
  const V::Value none;
  EXPECT_THROW(V::Kind(none), Kelm::Constraint_Error);
  EXPECT_THROW(V::Image(none), Kelm::Constraint_Error);
  EXPECT_THROW(V::List({none}), Kelm::Constraint_Error);
}

TEST(Host_Values, Copies_Share_Nodes_That_Live_While_A_Value_Refers_To_Them) {
  V::Value element = V::To_Value("shared");
  // On the heap, so that the first owner can be deleted while the copy lives on.
  V::Value* first = new V::Value(V::List({element, element}));
  const V::Value copy = *first;
  EXPECT_TRUE(copy == *first);
  EXPECT_EQ(element.Node->Refcount, 3u);  // element, and twice in the list
  delete first;
  EXPECT_EQ(V::Image(copy), "[\"shared\",\"shared\"]");
  EXPECT_TRUE(V::Element(copy, 1) == element);
  V::Value other = V::To_Value(1);
  // Giving up the old node before taking the new one would drop the only reference to it.
  other = other;  // to itself: nothing changes
  EXPECT_EQ(V::To_Integer(other), 1);
  EXPECT_FALSE(V::To_Value(1) == other);  // equality is identity
}

TEST(Host_Values, Deeply_Nested_Values_Print_And_Go_Away) {
  V::Value v = V::Unit();
  // Printing or releasing with one native call per level could use up the stack at this depth.
  for (int k = 0; k < 200000; ++k) v = V::List({v});
  const std::string image = V::Image(v);
  // "()" is 2 characters and each of the 200,000 lists adds a pair of brackets: 400,002.
  EXPECT_EQ(image.size(), 2u + 200000u * 2u);
  EXPECT_EQ(image.substr(0, 3), "[[[");
}

}  // namespace
