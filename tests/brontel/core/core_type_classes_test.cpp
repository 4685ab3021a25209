// Class environments: superclasses, instance matching, entailment, head-normal form, reduction and cycles.
#include "brontel/core/core_type_classes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/class_environment_support.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"
#include "tests/support/messages.hpp"

using namespace Type_Test_Support;
using namespace Class_Environment_Support;

namespace {

Pr::Instance Pred(const std::string& class_name, CT::Reference t) { return Pr::Predicate(class_name, t); }

// Comparing by shown text treats equal predicates on distinct type nodes as the same. Tests that
// care which node survived compare For_Type instead.
std::vector<std::string> Texts(const Pr::Predicate_Array& ps) {
  std::vector<std::string> texts;
  for (const Pr::Instance& p : ps.Elements()) texts.push_back(p.Show());
  return texts;
}

std::vector<std::string> Texts(const Brontel::Names::Name_Array& names) {
  std::vector<std::string> texts;
  for (Brontel::Names::Name n : names.Elements()) texts.push_back(Brontel::Names::To_String(n));
  return texts;
}

// Runs the reduction for its failure alone and returns the text of the No_Instance_Found it
// throws; the reduced predicates are dropped.
std::string HNF_Failure(const TC::Class_Environment& e, const Pr::Instance& p) {
  return Test_Support::Message_Of<TC::No_Instance_Found>([&] { TC::To_HNF(e, p); });
}

}  // namespace

TEST(Core_Type_Classes, Entailment_Through_Superclasses_And_Instances) {
  // The table relies on the shared classes: Eq is a superclass of Ord, Eq has instances for Int,
  // Char and lists of an Eq type, and neither Eq Double nor any Num instance exists.
  const Test_Classes e = Standard_Classes();
  const CT::Reference a = Var("a");
  struct Case {
    const char* what;
    std::vector<Pr::Instance> given;
    Pr::Instance wanted;
    bool entailed;
  };
  // Entailment may chain both kinds of step. Eq [[Char]] needs Eq [Char], which needs Eq Char,
  // which needs nothing. Eq [a] from Ord a first needs Eq a by the list instance, then finds it as
  // a superclass of the given.
  const std::vector<Case> cases = {
      {"superclass of a given", {Pred("Ord", a)}, Pred("Eq", a), true},
      {"subclass of a given", {Pred("Eq", a)}, Pred("Ord", a), false},
      {"instance without context", {}, Pred("Eq", CT::Int_Type()), true},
      {"instance with context", {Pred("Eq", a)}, Pred("Eq", CT::List_Of(a)), true},
      {"nested instances", {}, Pred("Eq", CT::List_Of(CT::List_Of(CT::Char_Type()))), true},
      {"context through a superclass", {Pred("Ord", a)}, Pred("Eq", CT::List_Of(a)), true},
      {"context not given", {}, Pred("Eq", CT::List_Of(a)), false},
      {"given on another type", {Pred("Eq", Var("b"))}, Pred("Eq", a), false},
      {"no instance", {}, Pred("Eq", CT::Double_Type()), false},
      {"class without instances", {}, Pred("Num", CT::Int_Type()), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TC::Entails(e, Pr::Predicate_Array(c.given), c.wanted), c.entailed) << c.what;
}

TEST(Core_Type_Classes, Head_Normal_Form_Reduces_By_Instances_And_Names_What_Is_Missing) {
  Test_Classes e = Standard_Classes();
  e.Add("Bool_Class");
  const CT::Reference a = Var("a");
  EXPECT_EQ(Texts(TC::To_HNF(e, Pred("Eq", CT::List_Of(a)))), std::vector<std::string>{"Eq a"});
  // A predicate on a variable stays as it is; instances are not consulted,
  // even one whose head would match it.
  e.Add_Instance(Pred("Show", Var("s")));
  const Pr::Instance show_a = Pred("Show", a);
  const auto kept = TC::To_HNF(e, show_a);
  // The length is checked before the element is read; these arrays are indexed from 1.
  ASSERT_EQ(kept.Length(), 1u);
  EXPECT_EQ(kept(1), show_a);
  // An application headed by a variable is in head-normal form too.
  EXPECT_EQ(Texts(TC::To_HNF(e, Pred("Eq", App(Var("f", 1), {CT::Int_Type()})))), std::vector<std::string>{"Eq f Int"});

  const CT::Reference bool_type = Con("Bool");
  EXPECT_EQ(HNF_Failure(e, Pred("Num", bool_type)), "No instance found for Num Bool");
  // The failure names the inner predicate that has no instance.
  const CT::Reference maybe_bool = App(Con("Maybe", 1), {bool_type});
  // The list instance turns Eq [Maybe Bool] into Eq (Maybe Bool), where the reduction stops. The
  // expected text is built with Show so that it follows the same bracketing as the message.
  EXPECT_EQ(HNF_Failure(e, Pred("Eq", CT::List_Of(maybe_bool))), "No instance found for " + Pred("Eq", maybe_bool).Show());
  // It is a check failure, not a compile error.
  EXPECT_THROW(TC::To_HNF(e, Pred("Num", bool_type)), Kelm::Constraint_Error);
  // The results are joined in input order: Eq [a] gives Eq a, Eq Int is solved and gives nothing,
  // and Ord b stays as it is.
  EXPECT_EQ(Texts(TC::To_HNFs(e, Pr::Predicate_Array({Pred("Eq", CT::List_Of(a)), Pred("Eq", CT::Int_Type()),
                                                     Pred("Ord", Var("b"))}))),
            (std::vector<std::string>{"Eq a", "Ord b"}));
}

TEST(Core_Type_Classes, Simplify_And_Reduce_Drop_What_The_Rest_Entails) {
  const Test_Classes e = Standard_Classes();
  // Two equal predicates over distinct nodes: the later one is kept.
  const CT::Reference a1 = Var("a");
  // A second node with the same name, so that the check on For_Type below can tell which of the
  // two equal predicates was kept.
  const CT::Reference a2 = Var("a");
  const auto one = TC::Simplify(e, Pr::Predicate_Array({Pred("Eq", a1), Pred("Eq", a2)}));
  ASSERT_EQ(one.Length(), 1u);
  EXPECT_EQ(one(1).For_Type, a2);
  // Position does not save a predicate: Eq a comes first here and last in the next check, and is
  // dropped both times because Ord a implies it.
  EXPECT_EQ(Texts(TC::Simplify(e, Pr::Predicate_Array({Pred("Eq", a1), Pred("Ord", a1)}))),
            std::vector<std::string>{"Ord a"});
  EXPECT_EQ(Texts(TC::Simplify(e, Pr::Predicate_Array({Pred("Ord", a1), Pred("Eq", a1), Pred("Show", Var("b"))}))),
            (std::vector<std::string>{"Ord a", "Show b"}));

  // Head-normal form comes first and leaves Eq a and Ord a, since Eq Int vanishes. Simplification
  // then drops Eq a, leaving Ord a.
  const auto reduced = TC::Reduce(e, Pr::Predicate_Array({Pred("Eq", CT::List_Of(a1)), Pred("Eq", CT::Int_Type()),
                                                         Pred("Ord", a1)}));
  EXPECT_TRUE(reduced.Success);
  EXPECT_EQ(Texts(reduced.Predicates), std::vector<std::string>{"Ord a"});
  // A predicate with no instance makes Reduce throw; it does not come back as a result with
  // Success false.
  EXPECT_THROW(TC::Reduce(e, Pr::Predicate_Array({Pred("Eq", CT::Double_Type())})), TC::No_Instance_Found);
}

TEST(Core_Type_Classes, The_First_Matching_Instance_Wins) {
  Test_Classes e = Standard_Classes();
  // Added before the list instance on purpose, since the order of adding decides which instance is
  // tried first.
  e.Add_Instance(Pred("Show", CT::String_Type()));
  e.Add_Instance(Pred("Show", CT::List_Of(Var("a"))), {Pred("Show", Var("a"))});
  const auto string = TC::By_Instance(e, Pred("Show", CT::String_Type()));
  EXPECT_TRUE(string.Found);
  EXPECT_TRUE(string.Predicates.Is_Empty());
  // By_Instance takes a single step. Show [Int] matches the list instance with a bound to Int and
  // returns the context Show Int, though the next query finds no instance for that.
  const auto ints = TC::By_Instance(e, Pred("Show", CT::List_Of(CT::Int_Type())));
  EXPECT_TRUE(ints.Found);
  EXPECT_EQ(Texts(ints.Predicates), std::vector<std::string>{"Show Int"});
  const auto none = TC::By_Instance(e, Pred("Show", CT::Int_Type()));
  EXPECT_FALSE(none.Found);
  // Predicates is empty both for a match without context and for no match, so a caller has to look
  // at Found.
  EXPECT_TRUE(none.Predicates.Is_Empty());
  // The class names must agree before types are matched.
  EXPECT_FALSE(TC::Match_Predicate(Pred("Eq", Var("a")), Pred("Show", CT::Int_Type())).Success);
}

TEST(Core_Type_Classes, Superclasses_Are_Listed_Depth_First_With_Diamond_Duplicates) {
  Test_Classes e;
  e.Add("Dia_Top");
  e.Add("Dia_Left", {"Dia_Top"});
  e.Add("Dia_Right", {"Dia_Top"});
  e.Add("Dia_Bottom", {"Dia_Left", "Dia_Right"});
  // Dia_Top is reached once through Dia_Left and once through Dia_Right, and is listed after each.
  EXPECT_EQ(Texts(TC::By_Super(e, N("Dia_Bottom"))),
            (std::vector<std::string>{"Dia_Bottom", "Dia_Left", "Dia_Top", "Dia_Right", "Dia_Top"}));
  // Unlike By_Super, this gives the direct superclasses alone, in declared order.
  EXPECT_EQ(Texts(TC::Superclass_Names(*e.Get_Class(N("Dia_Bottom")))),
            (std::vector<std::string>{"Dia_Left", "Dia_Right"}));
  EXPECT_THROW(TC::By_Super(e, N("Dia_Unknown")), Kelm::Assertion_Error);
}

TEST(Core_Type_Classes, Cyclic_Classes_And_Instances_End_With_The_Ordinary_Failure) {
  Test_Classes e = Standard_Classes();
  e.Add("Cyc_A", {"Cyc_B"});
  e.Add("Cyc_B", {"Cyc_A", "Eq"});
  e.Add("Cyc_Self", {"Cyc_Self"});
  // From Cyc_B the walk does not enter Cyc_A again but still goes on to Eq. The diamond above
  // keeps its repeat, so a class is cut when it recurs on its own path, not whenever it was seen
  // before.
  EXPECT_EQ(Texts(TC::By_Super(e, N("Cyc_A"))), (std::vector<std::string>{"Cyc_A", "Cyc_B", "Eq"}));
  EXPECT_EQ(Texts(TC::By_Super(e, N("Cyc_Self"))), std::vector<std::string>{"Cyc_Self"});
  const CT::Reference a = Var("a");
  EXPECT_TRUE(TC::Entails(e, Pr::Predicate_Array({Pred("Cyc_A", a)}), Pred("Eq", a)));
  // The search through the cycle must also end when the wanted class is not there.
  EXPECT_FALSE(TC::Entails(e, Pr::Predicate_Array({Pred("Cyc_A", a)}), Pred("Ord", a)));

  // instance Loop a => Loop a proves nothing; instance Grow [a] => Grow a
  // never reaches a head-normal form.
  e.Add("Loop");
  e.Add_Instance(Pred("Loop", Var("a")), {Pred("Loop", Var("a"))});
  e.Add("Grow");
  e.Add_Instance(Pred("Grow", Var("a")), {Pred("Grow", CT::List_Of(Var("a")))});
  EXPECT_FALSE(TC::Entails(e, Pr::Predicate_Array(), Pred("Loop", CT::Int_Type())));
  // Each step wraps the type once more: Grow Int needs Grow [Int], then Grow [[Int]]. No predicate
  // repeats, so it is the depth limit that ends the search.
  EXPECT_FALSE(TC::Entails(e, Pr::Predicate_Array(), Pred("Grow", CT::Int_Type())));
  EXPECT_EQ(HNF_Failure(e, Pred("Loop", CT::Int_Type())), "No instance found for Loop Int");
  CT::Reference deepest = CT::Int_Type();
  // Builds the type at which the limit stops the reduction, with one list layer per step. A limit
  // of 2 would give [[Int]]. The message names this innermost predicate, not the Grow Int that was
  // asked for.
  for (int i = 0; i < TC::Max_Instance_Depth; ++i) deepest = CT::List_Of(deepest);
  EXPECT_EQ(HNF_Failure(e, Pred("Grow", CT::Int_Type())), "No instance found for Grow " + deepest->Show());
  EXPECT_THROW(TC::Reduce(e, Pr::Predicate_Array({Pred("Loop", CT::Char_Type())})), TC::No_Instance_Found);
}

TEST(Core_Type_Classes, Class_Records_Keep_Their_Default_Methods_In_Order) {
  // The class is made without a binding group, so the default names are kept apart from the
  // methods' bindings.
  const auto* c = TC::Add_Class(N("Defaults_Class"), N("a"), Pr::Predicate_Array({Pred("Eq", Var("a"))}), nullptr,
                               Brontel::Names::Name_Array({N("dm_first"), N("dm_second")}));
  EXPECT_EQ(c->Predicate_Count(), 1);
  EXPECT_EQ(c->Defaulted_Count(), 2);
  const auto absent = TC::Is_Defaulted(*c, N("dm_plain"));
  EXPECT_FALSE(absent.Found);
  // A missing name reports position 2, the same as dm_second below, which is the last of two.
  // Found must be tested before Position means anything.
  EXPECT_EQ(absent.Position, 2);
  const auto second = TC::Is_Defaulted(*c, N("dm_second"));
  EXPECT_TRUE(second.Found);
  EXPECT_EQ(second.Position, 2);
  // Zero as a class id and a negative variable id are both refused, each tried with the other
  // arguments valid.
  EXPECT_THROW(TC::Add_Class(0, N("a"), Pr::Predicate_Array(), nullptr, Brontel::Names::Name_Array()),
               Kelm::Assertion_Error);
  EXPECT_THROW(TC::Add_Class(N("Defaults_Class"), -1, Pr::Predicate_Array(), nullptr, Brontel::Names::Name_Array()),
               Kelm::Assertion_Error);
}
