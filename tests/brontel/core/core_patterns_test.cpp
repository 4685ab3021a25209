// Core patterns: texts, queries and their preconditions, what they bind, their walks.
#include "brontel/core/core_patterns.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/core_node_support.hpp"

using namespace Core_Node_Support;
namespace N = Brontel::Names;

namespace {
// Makes the argument names in the order given. They come from Nm like the names in the checks, so
// two arrays built from the same spellings compare equal.
N::Name_Array Args(std::initializer_list<const char*> names) {
  std::vector<N::Name> ns;
  for (const char* n : names) ns.push_back(Nm(n));
  return N::Name_Array(ns);
}
}  // namespace

TEST(Core_Patterns, Texts_And_Queries) {
  const CP::Instance* var = CP::Variable_Pattern(Nm("x"));
  EXPECT_EQ(var->Show(), "x");
  EXPECT_TRUE(var->Is_Variable());
  EXPECT_FALSE(var->Is_Constructor());
  EXPECT_FALSE(var->Is_Literal());
  EXPECT_EQ(var->Variable_Name(), Nm("x"));

  const CP::Instance* pair = CP::Constructor_Pattern(Nm("Pair"), Args({"a", "b"}));
  EXPECT_EQ(pair->Show(), "Pair a b");
  EXPECT_TRUE(pair->Is_Constructor());
  EXPECT_EQ(pair->Constructor_Name(), Nm("Pair"));
  EXPECT_EQ(pair->Arg_Count, 2);
  // Argument arrays count from 1, so a loop over them must start at First() and not at 0.
  EXPECT_EQ(pair->Arguments().First(), 1);
  EXPECT_EQ(pair->Arguments(), Args({"a", "b"}));

  const CP::Instance* nil = CP::Constructor_Pattern(Nm("Nil"), N::Name_Array());
  // Without arguments the text is the bare constructor name, with no trailing blank.
  EXPECT_EQ(nil->Show(), "Nil");
  EXPECT_EQ(nil->Arg_Count, 0);
  EXPECT_TRUE(nil->Arguments().Is_Empty());

  const CP::Instance* lit = CP::Literal_Pattern(L::Character_Literal(65));
  // The pattern shows the literal's image unchanged, including the blank in front of a character
  // code.
  EXPECT_EQ(lit->Show(), " 65");
  EXPECT_TRUE(lit->Is_Literal());
  EXPECT_EQ(lit->Literal(), L::Character_Literal(65));
  EXPECT_EQ(lit->Arg_Count, 0);
}

TEST(Core_Patterns, Only_A_Lone_Underscore_Is_A_Wildcard) {
  EXPECT_TRUE(CP::Variable_Pattern(Nm("_"))->Is_Wildcard());
  EXPECT_TRUE(CP::Variable_Pattern(Nm("_"))->Is_Variable());
  for (const char* name : {"_x", "__", "x", "x_"}) EXPECT_FALSE(CP::Variable_Pattern(Nm(name))->Is_Wildcard()) << name;
  // The name alone does not make a wildcard: the pattern must also be a variable, so a constructor
  // named "_" is none.
  EXPECT_FALSE(CP::Constructor_Pattern(Nm("_"), N::Name_Array())->Is_Wildcard());
}

TEST(Core_Patterns, Queries_Of_The_Wrong_Kind_Fail_Their_Preconditions) {
  const CP::Instance* con = CP::Constructor_Pattern(Nm("Just"), Args({"y"}));
  const CP::Instance* var = CP::Variable_Pattern(Nm("x"));
  // Callers must ask for the kind first, because a query of the wrong kind raises an assertion
  // error and does not return an empty name or array.
  EXPECT_THROW(con->Variable_Name(), Kelm::Assertion_Error);
  EXPECT_THROW(con->Literal(), Kelm::Assertion_Error);
  EXPECT_THROW(var->Constructor_Name(), Kelm::Assertion_Error);
  EXPECT_THROW(var->Arguments(), Kelm::Assertion_Error);
  // Zero does not count as a name. It is refused when the pattern is built, both as the variable
  // and as a constructor's argument.
  EXPECT_THROW(CP::Variable_Pattern(0), Kelm::Assertion_Error);
  EXPECT_THROW(CP::Constructor_Pattern(Nm("Just"), N::Name_Array({0})), Kelm::Assertion_Error);
}

TEST(Core_Patterns, Binds_Its_Variables_Never_The_Constructor) {
  const CP::Instance* con = CP::Constructor_Pattern(Nm("Cons"), Args({"h", "t"}));
  EXPECT_TRUE(CP::Binds(*con, Nm("h")));
  EXPECT_TRUE(CP::Binds(*con, Nm("t")));
  EXPECT_FALSE(CP::Binds(*con, Nm("Cons")));
  // Here the constructor and its argument share the name K. The answer is true because of the
  // argument, so the check must not simply rule out the constructor's name.
  EXPECT_TRUE(CP::Binds(*CP::Constructor_Pattern(Nm("K"), Args({"K"})), Nm("K")));
  EXPECT_TRUE(CP::Binds(*CP::Variable_Pattern(Nm("x")), Nm("x")));
  EXPECT_FALSE(CP::Binds(*CP::Variable_Pattern(Nm("x")), Nm("y")));
  // The literal's image is "1", yet the name "1" is not bound: a literal's text is never taken for
  // a variable.
  EXPECT_FALSE(CP::Binds(*CP::Literal_Pattern(L::Integer_Literal("1")), Nm("1")));
}

TEST(Core_Patterns, Walks_And_Identifiers) {
  CP::Instance* p = const_cast<CP::Instance*>(CP::Variable_Pattern(Nm("x")));
  int visits = 0;
  p->Visit([&](const Brontel::Traverseable::Abstraction& node) {
    ++visits;
    // The callback receives the base type, so the pattern's address is converted to that base
    // before the two are compared.
    EXPECT_EQ(&node, static_cast<const Brontel::Traverseable::Abstraction*>(p));
  });
  EXPECT_EQ(visits, 1);
  int typed = 0;
  p->Visit_Typed([&](Brontel::Core::Typeable::Abstraction&) { ++typed; });
  // A pattern offers the typed walk nothing to visit, so the callback must not run at all.
  EXPECT_EQ(typed, 0);
  const CP::Instance* q = CP::Variable_Pattern(Nm("x"));
  EXPECT_GT(p->Id(), 0);
  // Identifiers rise in the order of creation. Only the order is checked, as the actual numbers
  // depend on how many nodes were made earlier.
  EXPECT_GT(q->Id(), p->Id());
}
