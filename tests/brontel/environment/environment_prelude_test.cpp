// Tests of the built-in Prelude environment: its data types, their
// constructor order and schemes.
#include <gtest/gtest.h>

#include "brontel/environment/environment_prelude.hpp"
#include "tests/brontel/environment/environment_support.hpp"

using namespace Environment_Support;

namespace {

// A tuple's name holds one comma fewer than its width, so Tuple(2) is "(,)" and Tuple(15) has 14
// commas. The width must be at least 1: at 0 the count of -1 would turn into a huge size.
std::string Tuple(int n) { return "(" + std::string(static_cast<std::size_t>(n - 1), ',') + ")"; }

TEST(Environment_Prelude, Declares_Unit_Tuples_Bool_And_Lists_Only) {
  const auto p = Brontel::Environment::Prelude::Create();
  EXPECT_EQ(p->Name(), "Prelude");
  std::vector<std::string> expected{"()", "Bool", "True", "False", "[]", ":"};
  for (int n = 2; n <= 15; ++n) expected.push_back(Tuple(n));
  // Sorted orders the environment's names by text, so the expected list needs the same order
  // before the two are compared.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Sorted(p->Own_Names()), expected);
  // Unit, Bool and the list type make 3, and the tuples of width 2 to 15 add 14. The names above
  // come to 20, since "()", "[]" and each tuple stand once for both type and constructor.
  EXPECT_EQ(p->Own_Data_Types().size(), 17u);
  EXPECT_TRUE(p->Own_Classes().empty());
  EXPECT_TRUE(p->Exports_All());
  EXPECT_FALSE(p->Has_Entity(N(Tuple(16)), Entity_Kind::Type_Constructor));
  // Every constructor is a value with a scheme.
  for (const std::string& name : expected)
    EXPECT_EQ(p->Has_Value(name), name != "Bool") << name;
}

TEST(Environment_Prelude, Constructor_Order_Fixes_The_Encoding) {
  const auto p = Brontel::Environment::Prelude::Create();
  struct Case {
    const char* Type;
    std::vector<std::string> Constructors;
  };
  const Case cases[] = {{"Bool", {"True", "False"}}, {"[]", {"[]", ":"}}, {"()", {"()"}}, {"(,)", {"(,)"}}};
  for (const Case& c : cases) {
    const D::Instance* dt = p->Get_Type_Constructor(N(c.Type));
    // A wrong count ends the test here, before the loop asks for a constructor number the type may
    // not have.
    ASSERT_EQ(D::Con_Count(*dt), static_cast<std::int32_t>(c.Constructors.size())) << c.Type;
    for (std::size_t i = 0; i < c.Constructors.size(); ++i) {
      // Constructors are numbered from 1, so index 0, True, is constructor 1 and False is 2.
      EXPECT_EQ(D::Con_Name(*dt, static_cast<std::int32_t>(i + 1)), N(c.Constructors[i])) << c.Type;
      EXPECT_EQ(p->Constructor_Data_Type(N(c.Constructors[i])), dt);
    }
  }
  const D::Instance* widest = p->Get_Type_Constructor(N(Tuple(15)));
  EXPECT_EQ(D::Con_Count(*widest), 1);
  EXPECT_EQ(D::Con_Arity(*widest, 1), 15);
  // Each further component puts one more star argument in front, so the kind at width 15 is star
  // to the kind at width 14.
  EXPECT_EQ(widest->Kind, Kn::KFun(Kn::Star, p->Get_Type_Constructor(N(Tuple(14)))->Kind));
  EXPECT_TRUE(D::Labels(*widest, 1).Is_Empty());
  EXPECT_FALSE(widest->Is_Newtype);
}

TEST(Environment_Prelude, Constructor_Schemes) {
  const auto p = Brontel::Environment::Prelude::Create();
  struct Case {
    const char* Constructor;
    std::int64_t Quantified;
    const char* Type;
  };
  const Case cases[] = {{"()", 0, "()"},
                        {"True", 0, "Bool"},
                        {"(,)", 2, "a -> b -> (a,b)"},
                        {"(,,)", 3, "a -> b -> c -> (a,b,c)"},
                        {"[]", 1, "[a]"},
                        {":", 1, "a -> [a] -> [a]"}};
  for (const Case& c : cases) {
    const Sch::Instance* s = p->Constructor_Scheme(N(c.Constructor));
    EXPECT_EQ(s->Count(), c.Quantified) << c.Constructor;
    EXPECT_EQ(s->Show(), c.Type) << c.Constructor;
    EXPECT_TRUE(Brontel::Core::Qualified_Types::Predicates(*s->QT).Is_Empty()) << c.Constructor;
    // Compares pointers: the type environment must hold the very scheme object that the
    // constructor lookup returns, not an equal copy.
    EXPECT_EQ(Brontel::Core::Type_Env::Find(p->Type_Env(), N(c.Constructor)), s) << c.Constructor;
  }
}

TEST(Environment_Prelude, Each_Call_Makes_Its_Own_Bool) {
  const auto a = Brontel::Environment::Prelude::Create();
  const auto b = Brontel::Environment::Prelude::Create();
  const D::Instance* bool_a = a->Get_Type_Constructor(N("Bool"));
  const D::Instance* bool_b = b->Get_Type_Constructor(N("Bool"));
  // The two declarations are distinct objects, yet their applied types still compare equal, so
  // Bool from either environment is the same type.
  EXPECT_NE(bool_a, bool_b);
  EXPECT_TRUE(CT::Equal(bool_a->Applied, bool_b->Applied));
  EXPECT_EQ(a->Get_Type_Constructor(N("[]"))->Id, b->Get_Type_Constructor(N("[]"))->Id);
}

}  // namespace
