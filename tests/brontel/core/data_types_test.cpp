// Data types and their builder: kinds, heads, Scott encodings and queries.
#include "brontel/core/data_types.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/calculus.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/data_type_support.hpp"

using namespace Data_Type_Support;
namespace Calc = Brontel::Calculus;

// Builds data types and checks the terms and answers derived from them. A constructor becomes a
// function that takes its fields, then one continuation per constructor of the type, and applies
// its own continuation to the fields; a newtype with one field is the exception. Queries number
// constructors and labels from 1 and answer 0 for a name that is not found. The builder has to be
// started before it can build, and its result is null until then.
TEST(Data_Types, Maybe_Gets_Its_Scott_Encodings) {
  const D::Instance* maybe = Maybe();
  EXPECT_EQ(D::Con_Count(*maybe), 2);
  EXPECT_EQ(Calc::Show(D::Con_Defn(*maybe, 1)), "\\$a.\\$b.$a");
  // Just takes its field $c first, then the continuations $a for Nothing and $b for Just, and
  // hands $c to the second.
  EXPECT_EQ(Calc::Show(D::Con_Defn(*maybe, 2)), "\\$c.\\$a.\\$b.($b $c)");
  EXPECT_EQ(D::Con_Arity(*maybe, 1), 0);
  EXPECT_EQ(D::Con_Arity(*maybe, 2), 1);
  EXPECT_EQ(Kn::Show(maybe->Kind), "*->*");
  EXPECT_EQ(maybe->Tycon->Kind(), 1);
  EXPECT_EQ(maybe->Applied->Show(), "Maybe a");
  EXPECT_EQ(maybe->Applied->Left()->Kind(), 1);
  EXPECT_EQ(D::Id(*maybe), N("Maybe"));
  EXPECT_FALSE(maybe->Is_Newtype);
  EXPECT_EQ(D::Con_Type(*maybe, 2)->Show(), "a -> Maybe a");
}

TEST(Data_Types, Encodings_Of_Lists_Pairs_Enumerations_And_Newtypes) {
  const auto list_a = CT::List_Of(Var("a"));
  const D::Instance* list = Build(list_a, {{"[]", list_a}, {":", Fn(Var("a"), Fn(list_a, list_a)), {}, true}});
  EXPECT_EQ(Calc::Show(D::Con_Defn(*list, 1)), "\\$a.\\$b.$a");
  EXPECT_EQ(Calc::Show(D::Con_Defn(*list, 2)), "\\$c.\\$d.\\$a.\\$b.(($b $c) $d)");
  EXPECT_TRUE(D::Is_Infix(*list, 2));
  EXPECT_EQ(list->Id, N("[]"));

  const auto pair_ab = App(Con("P", 2), {Var("a"), Var("b")});
  const D::Instance* pair = Build(pair_ab, {{"P", Fn(Var("a"), Fn(Var("b"), pair_ab))}});
  // With a single constructor only $a is a continuation, so the fields are named from $b on.
  EXPECT_EQ(Calc::Show(D::Con_Defn(*pair, 1)), "\\$b.\\$c.\\$a.(($a $b) $c)");
  EXPECT_EQ(Kn::Show(pair->Kind), "*->(*->*)");
  EXPECT_EQ(pair->Applied->Show(), "P a b");

  const auto ab = Con("AB");
  const D::Instance* enumeration = Build(ab, {{"A", ab}, {"B", ab}});
  EXPECT_EQ(Calc::Show(D::Con_Defn(*enumeration, 1)), "\\$a.\\$b.$a");
  // Without fields a constructor merely picks the continuation at its own position, here the
  // second.
  EXPECT_EQ(Calc::Show(D::Con_Defn(*enumeration, 2)), "\\$a.\\$b.$b");
  EXPECT_EQ(enumeration->Kind, Kn::Star);

  const auto wrap = Con("W");
  // One field and the newtype flag give the identity. Without the flag the term would also take a
  // continuation and apply it to the field.
  EXPECT_EQ(Calc::Show(D::Con_Defn(*Build(wrap, {{"W", Fn(CT::Int_Type(), wrap)}}, true), 1)), "\\$b.$b");
  // The newtype identity is for one field only.
  EXPECT_EQ(Calc::Show(D::Con_Defn(*Build(wrap, {{"W", wrap}}, true), 1)), "\\$a.$a");
  EXPECT_EQ(Calc::Show(D::Con_Defn(*Build(wrap, {{"W", Fn(CT::Int_Type(), Fn(CT::Int_Type(), wrap))}}, true), 1)),
            "\\$b.\\$c.\\$a.(($a $b) $c)");
}

TEST(Data_Types, Constructor_Limits) {
  const auto big = Con("Big");
  std::vector<Con_Declaration> cons;
  for (int i = 0; i < 159; ++i) cons.push_back({"C" + std::to_string(i), big});
  EXPECT_NO_THROW(Build(big, cons));
  cons.push_back({"C159", big});
  EXPECT_THROW(Build(big, cons), Kelm::Assertion_Error);
  cons.resize(158);
  // Fields count towards the limit too: 158 constructors and 1 field make 159 and pass, while the
  // second field added below makes 160 and fails, just as 160 plain constructors did.
  cons[0].Type = Fn(CT::Int_Type(), big);
  EXPECT_NO_THROW(Build(big, cons));
  cons[0].Type = Fn(CT::Int_Type(), Fn(CT::Int_Type(), big));
  EXPECT_THROW(Build(big, cons), Kelm::Assertion_Error);
  EXPECT_THROW(Build(big, {}), Kelm::Assertion_Error);
  DB::Data_Type_Builder unstarted;
  EXPECT_THROW(DB::Build(unstarted), Kelm::Assertion_Error);
  DB::Data_Type_Builder b;
  // The head must start with a type constructor. Here a variable is applied, so Start refuses it
  // and the builder has no result.
  EXPECT_THROW(DB::Start(b, App(Var("f"), {Var("a")}), false), Kelm::Assertion_Error);
  EXPECT_EQ(DB::Result(b), nullptr);
}

TEST(Data_Types, Constructor_Index_Follows_Qualified_Names) {
  const D::Instance* maybe = Maybe();
  EXPECT_EQ(D::Constructor_Index(*maybe, N("Nothing")), 1);
  EXPECT_EQ(D::Constructor_Index(*maybe, N("Just")), 2);
  EXPECT_EQ(D::Constructor_Index(*maybe, N("Prelude.Just")), 2);
  EXPECT_EQ(D::Constructor_Index(*maybe, N("A.B.Just")), 2);
  EXPECT_EQ(D::Constructor_Index(*maybe, N("Foo")), 0);
  // A lower-case m is not taken as a qualifier, so Just is not found behind it. In the next type a
  // constructor is itself named m.Just, and there the whole name matches.
  EXPECT_EQ(D::Constructor_Index(*maybe, N("m.Just")), 0);
  EXPECT_EQ(D::Constructor_Index(*maybe, N("Just.")), 0);
  const auto t = Con("Op");
  const D::Instance* op = Build(t, {{":+", t}, {"m.Just", t}});
  EXPECT_EQ(D::Constructor_Index(*op, N("M.:+")), 1);
  EXPECT_EQ(D::Constructor_Index(*op, N("m.Just")), 2);
  // Valid numbers here are 1 and 2, so both 3 and 0 must fail.
  EXPECT_THROW(D::Con_Name(*op, 3), Kelm::Assertion_Error);
  EXPECT_THROW(D::Con_Name(*op, 0), Kelm::Assertion_Error);
}

TEST(Data_Types, Labels_Of_Records) {
  const auto r = Con("R");
  const auto f = Fn(CT::Int_Type(), Fn(CT::Int_Type(), r));
  const D::Instance* rec = Build(r, {{"A", f, {"x", "y"}}, {"B", f, {"y", "z"}}, {"C", r}});
  std::vector<std::string> all;
  const Brontel::Names::Name_Array labels = D::All_Labels(*rec);
  for (auto name : labels.Elements()) all.push_back(Brontel::Names::To_String(name));
  // The label y belongs to both A and B but is listed once, at the place where it first occurs.
  EXPECT_EQ(all, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_TRUE(D::Has_Label(*rec, "z"));
  EXPECT_FALSE(D::Has_Label(*rec, "w"));
  // Positions are counted within one constructor: y is second in A but first in B.
  EXPECT_EQ(D::Label_Index(*rec, 2, "y"), 1);
  EXPECT_EQ(D::Label_Index(*rec, 1, "z"), 0);
  EXPECT_EQ(D::Label_Index(*rec, 3, "x"), 0);
  EXPECT_TRUE(D::Labels(*rec, 3).Is_Empty());
  EXPECT_EQ(D::Labels(*rec, 3).First(), 1);
  EXPECT_EQ(D::Con_Arity(*rec, 1), 2);
}

TEST(Data_Types, Labels_Are_Copied_With_Their_Bounds) {
  const auto r = Con("R2");
  DB::Data_Type_Builder b;
  DB::Start(b, r, false);
  Brontel::Names::Name_Array labels({N("p"), N("q")}, 4);
  DB::Add_Constructor(b, N("R2"), Scheme(Fn(Fn(CT::Int_Type(), CT::Int_Type()), Fn(CT::Int_Type(), r))), labels, false);
  // Replaced before Build runs, so the p and q found below must come from the copy made by
  // Add_Constructor.
  labels = Brontel::Names::Name_Array({N("other")});
  DB::Build(b);
  const D::Instance* dt = DB::Result(b);
  const auto back = D::Labels(*dt, 1);
  EXPECT_EQ(back.First(), 4);
  EXPECT_EQ(back(5), N("q"));
  EXPECT_EQ(dt->Cons[0].Labels, b.Cons[0].Labels);  // the builder's copy is shared
  // Label_Index gives the position in the list, 2 for q, and not its array index, which is 5
  // because the bounds start at 4.
  EXPECT_EQ(D::Label_Index(*dt, 1, "q"), 2);
  EXPECT_EQ(D::Con_Arity(*dt, 1), 2);  // a function field counts once
}
