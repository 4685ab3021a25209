// Class declarations: superclasses in written order, methods from the lowered class body, defaults, and equations for names the class does not declare.
#include "brontel/syntax/syntax_classes.hpp"

#include <gtest/gtest.h>

#include "brontel/core/core_bindings.hpp"
#include "brontel/syntax/syntax_types.hpp"
#include "tests/brontel/syntax/syntax_test_support.hpp"

using namespace Syntax_Test_Support;
namespace Cl = Brontel::Syntax::Classes;
namespace ST = Brontel::Syntax::Types;
namespace SQ = Brontel::Syntax::Qualified_Types;
namespace Pr = Brontel::Core::Predicates;
namespace TC = Brontel::Core::Type_Classes;

namespace {

const Brontel::Source::Source_Location Here = At(1, 1);

ST::Reference Arrow(ST::Reference a, ST::Reference b) {
  return ST::Application(Here, ST::Application(Here, ST::Constructor(Here, "(->)"), a), b);
}
ST::Reference TV(const std::string& name) { return ST::Variable(Here, name); }

// The body of class C a: the class's own predicate on a, the group lowered.
SB::Instance* Body(const std::string& class_name) {
  return SB::New_Bindings(SB::Context::Class_Context,
                          Pr::Predicate_Array({Pr::Predicate(class_name, Data_Type_Support::Var("a"))}), false);
}
void Declare(SB::Instance* body, const std::string& method) {
  body->Add_Type_Binding(Here, method, SQ::Qualified_Type(Pr::Predicate_Array(), Arrow(TV("a"), TV("a"))));
}
void Define(SB::Instance* body, const std::string& method) {
  body->Add_Equation(Here, method, SB::Pattern_Array({SP::Variable(Here, "x")}), SE::Variable(Here, "x"), "");
}

const TC::Instance* Class_Of(const std::string& name, const SB::Instance* body,
                             std::vector<std::string> superclasses = {}) {
  Cl::Builder_Instance builder;
  Cl::Default_Initialize_Builder(builder);
  for (const std::string& s : superclasses) Cl::Add_Constraint(builder, s, "a");
  Cl::Set_Names(builder, name, "a");
  Cl::Set_Location(builder, At(3, 1));
  Cl::Set_Bindings(builder, body->To_Core());
  const TC::Instance* c = Cl::Add_Class(builder);
  Cl::Finalize_Builder(builder);
  return c;
}

std::vector<std::string> Texts(const N::Name_Array& names) {
  std::vector<std::string> texts;
  for (N::Name n : names.Elements()) texts.push_back(N::To_String(n));
  return texts;
}

class Classes : public Syntax_Test {};

}  // namespace

TEST_F(Classes, Superclasses_Keep_Their_Written_Order) {
  SB::Instance* body = Body("C");
  Declare(body, "m");
  const TC::Instance* none = Class_Of("C", body);
  EXPECT_EQ(none->Predicate_Count(), 0);
  EXPECT_EQ(N::To_String(none->Class_Id), "C");
  EXPECT_EQ(N::To_String(none->Var_Id), "a");
  const TC::Instance* two = Class_Of("C", body, {"Ord", "Show"});
  ASSERT_EQ(two->Predicate_Count(), 2);
  EXPECT_EQ(two->Predicates[0].Show(), "Ord a");
  EXPECT_EQ(two->Predicates[1].Show(), "Show a");
}

TEST_F(Classes, A_Method_Is_Defaulted_When_The_Body_Defines_It) {
  SB::Instance* only_types = Body("C");
  Declare(only_types, "m");
  Declare(only_types, "n");
  const TC::Instance* c = Class_Of("C", only_types);
  EXPECT_EQ(c->Defaulted_Count(), 0);
  EXPECT_EQ(Texts(TC::Methods(*c)), (std::vector<std::string>{"m", "n"}));

  SB::Instance* with_default = Body("D");
  Declare(with_default, "m");
  Declare(with_default, "n");
  Define(with_default, "n");
  const TC::Instance* d = Class_Of("D", with_default);
  EXPECT_EQ(Texts(N::Name_Array(d->Defaulted)), std::vector<std::string>{"n"});
  EXPECT_TRUE(TC::Is_Defaulted(*d, N::To_Name("n")).Found);
  EXPECT_FALSE(TC::Is_Defaulted(*d, N::To_Name("m")).Found);
  // Each method's scheme has the class predicate first, and the class
  // variable is its first quantified variable even where the type names
  // another one first (generic variables show as a, b, .. by number).
  EXPECT_EQ(TC::Method_Scheme(*d, N::To_Name("n"))->QT->Show(), "D a => a -> a");
  SB::Instance* other_first = Body("F");
  other_first->Add_Type_Binding(Here, "p", SQ::Qualified_Type(Pr::Predicate_Array(), Arrow(TV("z"), TV("a"))));
  EXPECT_EQ(TC::Method_Scheme(*Class_Of("F", other_first), N::To_Name("p"))->QT->Show(), "F a => b -> a");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Classes, An_Equation_Without_A_Declared_Method_Is_Reported_And_Left_Out) {
  // class E a where m :: a -> a; m x = x; extra x = x
  SB::Instance* body = Body("E");
  Declare(body, "m");
  Define(body, "m");
  Define(body, "extra");
  const TC::Instance* e = Class_Of("E", body);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Main.hs:3:1: no type signature for class method extra"});
  EXPECT_EQ(Texts(TC::Methods(*e)), std::vector<std::string>{"m"});
  EXPECT_EQ(Texts(N::Name_Array(e->Defaulted)), std::vector<std::string>{"m"});
  // Every method of the class has its scheme.
  for (N::Name method : TC::Methods(*e).Elements()) EXPECT_NE(TC::Method_Scheme(*e, method), nullptr);
}
