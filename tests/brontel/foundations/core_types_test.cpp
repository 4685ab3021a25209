// Types: the fixed text, identity of unchanged results, and the walks.
#include "brontel/foundations/core_types.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brontel/foundations/core_substitutions.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace S = Brontel::Core::Substitutions;

// A Reference compares as a node address here, so EXPECT_EQ asks for the very same node. A
// predefined type rebuilt as an equal copy on each call would pass CT::Equal but fail these
// checks.
TEST(Core_Types, Predefined_Types_Are_Fixed_Nodes) {
  EXPECT_EQ(CT::Int_Type(), CT::Int_Type());
  EXPECT_EQ(CT::String_Type()->Left(), CT::List_Type_Constructor());
  EXPECT_EQ(CT::String_Type()->Right(), CT::Char_Type());
  const std::vector<std::pair<CT::Reference, const char*>> table = {
      {CT::Unit_Type(), "()"},        {CT::Error_Type(), "#error"},  {CT::Char_Type(), "Char"},
      {CT::Int_Type(), "Int"},        {CT::Integer_Type(), "Integer"}, {CT::Float_Type(), "Float"},
      {CT::Double_Type(), "Double"},  {CT::List_Type_Constructor(), "[]"}, {CT::Arrow_Type(), "(->)"},
      {CT::Pair_Type_Constructor(), "(,)"}, {CT::String_Type(), "[Char]"}};
  for (const auto& [type, text] : table) EXPECT_EQ(type->Show(), text);
  EXPECT_EQ(Kn::Show(CT::Pair_Type_Constructor()->Kind()), "*->(*->*)");
  // The list constructor has kind * -> *, so applying it to Char leaves kind *.
  EXPECT_EQ(CT::String_Type()->Kind(), Kn::Star);
}

TEST(Core_Types, Texts_In_The_Fixed_Form) {
  const auto a = Var("a"), b = Var("b"), c = Var("c");
  const auto maybe = Con("Maybe", 1), either = Con("Either", 2), io = Con("IO", 1);
  // An argument that is itself an application gets parentheses even when its own text is already
  // bracketed, hence "IO ([Char])" and "Either a ((b,c))". The infix arrow belongs to the
  // predefined arrow node: another constructor merely named "(->)" prints in front of its
  // arguments. Tuples go by name and argument count, so "(,,)" with three arguments prints as a
  // tuple and with two it prints as a prefix.
  const std::vector<std::pair<CT::Reference, const char*>> table = {
      {CT::List_Of(Fn(a, b)), "[a -> b]"},
      {Fn(Fn(a, b), Fn(CT::List_Of(a), CT::List_Of(b))), "(a -> b) -> [a] -> [b]"},
      {CT::Pair_Type(CT::Int_Type(), CT::String_Type()), "(Int,[Char])"},
      {App(maybe, {App(maybe, {a})}), "Maybe (Maybe a)"},
      {App(either, {a, b}), "Either a b"},
      {App(CT::Arrow_Type(), {CT::Int_Type()}), "(->) Int"},
      {App(io, {CT::String_Type()}), "IO ([Char])"},
      {App(either, {a, CT::Pair_Type(b, c)}), "Either a ((b,c))"},
      {Fn(CT::Int_Type(), Fn(CT::Char_Type(), CT::Unit_Type())), "Int -> Char -> ()"},
      {Fn(Fn(CT::Int_Type(), CT::Char_Type()), CT::Unit_Type()), "(Int -> Char) -> ()"},
      {App(Con("(->)", 2), {CT::Int_Type(), CT::Char_Type()}), "(->) Int Char"},
      {App(Gen(1), {Gen(2)}), "a b"},
      {App(Con("(,,)"), {a, b, c}), "(a,b,c)"},
      {App(CT::Pair_Type_Constructor(), {a}), "(,) a"},
      {App(Con("(,)"), {a, b, c}), "(a,b) c"},
      {Gen(26), "z"},
      {CT::List_Of(CT::Pair_Type(Fn(a, b), CT::List_Of(a))), "[(a -> b,[a])]"},
      // Spines longer than their special form: the form, then the rest.
      {App(CT::List_Type_Constructor(), {a, b}), "[a] b"},
      {App(CT::Arrow_Type(), {a, b, App(maybe, {c})}), "a -> b (Maybe c)"},
      {App(Con("(,,)"), {a, Fn(a, b)}), "(,,) a (a -> b)"},
  };
  for (const auto& [type, text] : table) EXPECT_EQ(type->Show(), text);
  // A generic type prints as the single character with code 96 + index: 1 gives "a", 26 gives "z",
  // and 159 gives code 255. Index 160 would need code 256, which no longer fits one byte, so it is
  // refused.
  EXPECT_THROW(Gen(160)->Show(), Kelm::Assertion_Error);
  EXPECT_EQ(Gen(159)->Show(), std::string(1, static_cast<char>(255)));
}

// Callers can detect "nothing changed" by comparing addresses, so both operations must hand back
// the original node and not an equal copy.
TEST(Core_Types, Apply_And_Instantiate_Return_Unchanged_Nodes_Themselves) {
  const auto a = Var("a"), b = Var("b");
  const auto closed = Fn(CT::Int_Type(), CT::List_Of(CT::Char_Type()));
  const S::Instance s = S::Single(N("a"), CT::Int_Type());
  // The type holds no variables, so a substitution that binds something still has nothing to
  // replace.
  EXPECT_EQ(closed->Apply(s), closed);
  const auto open = Fn(a, CT::List_Of(b));
  EXPECT_EQ(open->Apply(S::Empty()), open);
  const auto applied = open->Apply(s);
  EXPECT_NE(applied, open);
  EXPECT_EQ(applied->Show(), "Int -> [b]");
  EXPECT_EQ(applied->Right(), open->Right());  // the unchanged side is shared
  // The bound type is not searched again.
  const auto once = a->Apply(S::Compose(S::Single(N("a"), b), S::Empty()));
  EXPECT_EQ(once, b);

  const auto g = Fn(Gen(1), Gen(2));
  const CT::Type_Array ts({CT::Int_Type(), CT::Char_Type()}, 5);  // any bounds
  // The generic index is used directly as an index into the array. This array runs from 5 to 6, so
  // generic 1 lies outside it.
  EXPECT_THROW(CT::Instantiate(g, ts), Kelm::Constraint_Error);
  const CT::Type_Array ts1({CT::Int_Type(), CT::Char_Type()});
  EXPECT_EQ(CT::Instantiate(g, ts1)->Show(), "Int -> Char");
  EXPECT_EQ(CT::Instantiate(closed, ts1), closed);
  // Five elements starting at -3 have the indexes -3, -2, -1, 0 and 1, so Int sits at index 1. The
  // null entries do no harm because no generic in the type asks for them.
  const CT::Type_Array ts5({nullptr, nullptr, nullptr, nullptr, CT::Int_Type()}, -3);
  EXPECT_EQ(CT::Instantiate(Gen(1), ts5)->Show(), "Int");
}

TEST(Core_Types, Equality_Ignores_Kinds_And_Compares_Generic_Indexes) {
  EXPECT_TRUE(CT::Equal(Con("T", 0), Con("T", 1)));
  EXPECT_FALSE(CT::Equal(Gen(1), Gen(2)));
  // The two variables named a differ only in kind, and that difference is ignored inside a larger
  // type as well.
  EXPECT_TRUE(CT::Equal(Fn(Var("a"), Gen(3)), Fn(Var("a", 1), Gen(3))));
  // The same name in a variable and in a constructor does not make them equal; the form of the
  // node counts too.
  EXPECT_FALSE(CT::Equal(Var("a"), Con("a")));
  EXPECT_FALSE(CT::Equal(CT::List_Of(Var("a")), CT::List_Of(Var("b"))));
  // Tycon's own equality compares both fields.
  EXPECT_FALSE(Brontel::Core::Tycons::Tycon(N("T"), 0) == Brontel::Core::Tycons::Tycon(N("T"), 1));
  EXPECT_EQ(Brontel::Core::Tycons::Tycon(N("(,)"), 2).Show(), "(,)");
}

TEST(Core_Types, Variables_Kinds_And_Heads) {
  const auto a = Var("a"), b = Var("b");
  const auto aba = App(a, {b, a});
  const auto vars = aba->Tyvars();
  // The type is a applied to b and then to a again. The repeated a is reported once, at its first
  // place, and the result is indexed from 1.
  ASSERT_EQ(vars.Length(), 2u);
  EXPECT_EQ(vars.First(), 1);
  EXPECT_EQ(vars(1).Show(), "a");
  EXPECT_EQ(vars(2).Show(), "b");
  EXPECT_TRUE(aba->Contains(Brontel::Core::Tyvars::Tyvar(N("b"), 3)));  // names only
  EXPECT_FALSE(aba->Contains(Brontel::Core::Tyvars::Tyvar(N("c"), 0)));
  EXPECT_TRUE(CT::Int_Type()->Tyvars().Is_Empty());

  EXPECT_EQ(CT::List_Of(CT::Int_Type())->Kind(), 0);
  // Each application takes one argument off the kind of its left side: the arrow has kind * -> (*
  // -> *), numbered 2, and with one argument * -> * is left, numbered 1.
  EXPECT_EQ(App(CT::Arrow_Type(), {CT::Int_Type()})->Kind(), 1);
  EXPECT_EQ(Gen(7)->Kind(), 0);
  // Int has kind *, which accepts no argument, so there is no result kind to give.
  EXPECT_THROW(App(CT::Int_Type(), {CT::Int_Type()})->Kind(), Kelm::Assertion_Error);

  // Only the leftmost node of the application decides: a variable or a generic there gives true, a
  // constructor gives false, whatever the arguments are.
  EXPECT_TRUE(CT::In_Head_Normal_Form(App(Var("m"), {CT::Int_Type()})));
  EXPECT_FALSE(CT::In_Head_Normal_Form(App(Con("Maybe", 1), {a})));
  EXPECT_TRUE(CT::In_Head_Normal_Form(Gen(1)));
  EXPECT_EQ(App(Con("Either", 2), {a, b})->Constructor_Name(), N("Either"));
  EXPECT_THROW(a->Constructor_Name(), Kelm::Assertion_Error);
  EXPECT_THROW(App(Gen(1), {a})->Constructor_Name(), Kelm::Assertion_Error);
  // EXPECT_THROW checks only the exception's type, so the message is checked by hand. The
  // ADD_FAILURE line keeps the test from passing silently when nothing is thrown.
  try {
    App(Gen(1), {a})->Constructor_Name();
    ADD_FAILURE() << "a generic head gave a constructor name";
  } catch (const Kelm::Assertion_Error& e) {
    EXPECT_STREQ(e.what(), "precondition false");
  }
}

TEST(Core_Types, Wrong_Form_Accessors_Fail) {
  EXPECT_THROW(CT::Int_Type()->Left(), Kelm::Assertion_Error);
  EXPECT_THROW(CT::Int_Type()->Right(), Kelm::Assertion_Error);
  EXPECT_THROW(CT::Int_Type()->Variable(), Kelm::Assertion_Error);
  EXPECT_THROW(Var("a")->Constructor(), Kelm::Assertion_Error);
  // Generic indexes start at 1, and name number 0 below likewise stands for no name, so both are
  // refused when the value is made.
  EXPECT_THROW(CT::Generic_Type(0), Kelm::Assertion_Error);
  EXPECT_THROW(CT::Application(nullptr, CT::Int_Type()), Kelm::Assertion_Error);
  EXPECT_THROW(Brontel::Core::Tycons::Tycon(0, 0), Kelm::Assertion_Error);
  EXPECT_THROW(Brontel::Core::Tycons::Tycon(N("T"), -1), Kelm::Assertion_Error);
}

TEST(Core_Types, Visit_Is_Pre_Order_Left_First) {
  const auto t = Fn(Var("a"), CT::Int_Type());
  std::vector<std::string> seen;
  t->Visit([&](const Brontel::Traverseable::Abstraction& node) {
    // The visitor receives the general base class, so the node is cast back to a type to get its
    // text. A reference cast throws std::bad_cast if the node were anything else.
    seen.push_back(dynamic_cast<const CT::Instance&>(node).Show());
  });
  // The function type is stored as ((->) a) Int, so the partial application "(->) a" is a node of
  // its own, visited before its two children.
  const std::vector<std::string> expected = {"a -> Int", "(->) a", "(->)", "a", "Int"};
  EXPECT_EQ(seen, expected);
}

TEST(Core_Types, Constructor_Values_And_Basic_Names) {
  const CT::Instance v = CT::Constructor_Value(N("Maybe"), 1);
  EXPECT_TRUE(v.Is_Constructor());
  EXPECT_EQ(v.Show(), "Maybe");
  EXPECT_EQ(v.Kind(), 1);
  const auto stats = CT::Type_Pool_Statistics();
  (void)CT::Constructor_Value(N("X"), 0);
  // Constructor_Value returns the type by value and not as a pool node, so the permanent
  // allocation count must not move.
  EXPECT_EQ(CT::Type_Pool_Statistics().Permanent_Allocations, stats.Permanent_Allocations);
  for (const char* name : {"Char", "Int", "Integer", "Float", "Double"}) EXPECT_TRUE(CT::Is_Basic_Type_Name(name));
  for (const char* name : {"Bool", "()", "int", "String", ""}) EXPECT_FALSE(CT::Is_Basic_Type_Name(name));
}

// A type a million deep costs heap, not native stack, in every walk; the
// nodes are made in a scratch level and go with it.
TEST(Core_Types, Walks_Of_A_Million_Deep_Type) {
  constexpr int depth = 1'000'000;
  CT::Enter_Scratch();
  const auto a = Var("a");
  // Int -> Int -> ... -> a, nested to the right, and a spine T a a ... a.
  CT::Reference arrows = a;
  // Built from the inside out: each step wraps the previous type as the right side of a new arrow,
  // while the spine below grows on its left side. Together they exercise depth in both directions.
  for (int k = 0; k < depth; ++k) arrows = Fn(CT::Int_Type(), arrows);
  const CT::Reference head = Con("T");
  CT::Reference spine = head;
  for (int k = 0; k < depth; ++k) spine = CT::Application(spine, a);

  const std::string text = arrows->Show();
  EXPECT_EQ(text.size(), depth * std::string("Int -> ").size() + 1);
  EXPECT_EQ(text.substr(0, 14), "Int -> Int -> ");
  EXPECT_EQ(text.substr(text.size() - 8), "Int -> a");
  const std::string spine_text = spine->Show();
  // One character for T, then a space and an "a" for each argument: 2,000,001 in all.
  EXPECT_EQ(spine_text.size(), 1 + 2 * static_cast<std::size_t>(depth));
  EXPECT_EQ(spine_text.substr(0, 5), "T a a");

  EXPECT_EQ(arrows->Kind(), Kn::Star);
  EXPECT_TRUE(arrows->Contains(a->Variable()));
  // Variable b is absent, so the search cannot stop early and has to go through the whole spine.
  EXPECT_FALSE(spine->Contains(Var("b")->Variable()));
  const auto vars = spine->Tyvars();
  ASSERT_EQ(vars.Length(), 1u);
  EXPECT_EQ(vars(1).Id(), N("a"));
  std::int64_t visited = 0;
  arrows->Visit([&](const Brontel::Traverseable::Abstraction&) { ++visited; });
  // Each arrow adds four visits: the outer application, the inner one, the (->) constructor and
  // Int; the final a adds one. Visit therefore calls back for each occurrence, although Int and
  // (->) are the same nodes at every level.
  EXPECT_EQ(visited, 4LL * depth + 1);

  // Apply and Instantiate rebuild the whole path down to the change.
  const CT::Reference with_char = arrows->Apply(S::Single(N("a"), CT::Char_Type()));
  CT::Reference expected = CT::Char_Type();
  CT::Reference generic = Gen(1);
  for (int k = 0; k < depth; ++k) {
    expected = Fn(CT::Int_Type(), expected);
    generic = Fn(CT::Int_Type(), generic);
  }
  // The expected type was built separately from its own nodes, so only a structural comparison can
  // match the two.
  EXPECT_TRUE(CT::Equal(with_char, expected));
  EXPECT_FALSE(CT::Equal(arrows, expected));
  const CT::Reference instantiated = CT::Instantiate(generic, CT::Type_Array({CT::Char_Type()}));
  EXPECT_TRUE(CT::Equal(instantiated, expected));
  // This type has variables but no generic types, so instantiation returns the node itself even at
  // this depth.
  EXPECT_EQ(CT::Instantiate(arrows, CT::Type_Array({CT::Char_Type()})), arrows);
  CT::Leave_Scratch();
}

namespace {

// Level k is the function type from level k - 1 to itself: 2^k leaves as a
// tree, two new nodes per level as made.
CT::Reference Doubling(CT::Reference bottom, int levels) {
  CT::Reference t = bottom;
  // Passing the same t for both sides is what creates the sharing. Two levels over a give (a -> a)
  // -> a -> a: four leaves to a plain tree walk, but only four new nodes.
  for (int k = 0; k < levels; ++k) t = Fn(t, t);
  return t;
}

}  // namespace

// Sixty levels of sharing: every walk must take a shared part once, or it
// would meet 2^60 nodes.
TEST(Core_Types, Walks_Take_A_Shared_Part_Once) {
  constexpr int levels = 60;
  CT::Enter_Scratch();
  const auto a = Var("a");
  const CT::Reference shared = Doubling(a, levels);
  // Read after the shared type is built, so the difference below counts only what Apply allocates:
  // two applications per level, 120 for sixty levels.
  const std::int64_t made_before = CT::Type_Pool_Statistics().Scratch_Allocations;
  const CT::Reference with_int = shared->Apply(S::Single(N("a"), CT::Int_Type()));
  // Each level rebuilt once, its two sides one node, as in the original.
  EXPECT_EQ(CT::Type_Pool_Statistics().Scratch_Allocations - made_before, 2 * levels);
  // Right is the result side of the arrow and Left()->Right() the argument side. Equal addresses
  // show that the sharing survived the rebuild.
  EXPECT_EQ(with_int->Right(), with_int->Left()->Right());
  // The two types share no applications with each other, so the comparison must remember the pairs
  // it has already matched, or it would compare 2^60 leaves.
  EXPECT_TRUE(CT::Equal(with_int, Doubling(CT::Int_Type(), levels)));
  EXPECT_FALSE(CT::Equal(with_int, Doubling(CT::Char_Type(), levels)));
  EXPECT_FALSE(CT::Equal(shared, Doubling(Var("b"), levels)));
  // Nothing bound below: the node itself, and nothing made.
  const std::int64_t made_after = CT::Type_Pool_Statistics().Scratch_Allocations;
  EXPECT_EQ(shared->Apply(S::Single(N("b"), CT::Int_Type())), shared);
  EXPECT_EQ(CT::Type_Pool_Statistics().Scratch_Allocations, made_after);

  // The variables once each, in order of first occurrence.
  const CT::Reference two = Fn(Doubling(a, levels), Doubling(Var("b"), levels));
  const auto vars = two->Tyvars();
  ASSERT_EQ(vars.Length(), 2u);
  EXPECT_EQ(vars(1).Id(), N("a"));
  EXPECT_EQ(vars(2).Id(), N("b"));
  EXPECT_TRUE(two->Contains(Var("b")->Variable()));
  // A failed search has to cover both halves completely, so this ends in reasonable time only if
  // shared parts are skipped once seen.
  EXPECT_FALSE(two->Contains(Var("c")->Variable()));

  const CT::Reference generic = Doubling(Gen(1), levels);
  const CT::Reference instance = CT::Instantiate(generic, CT::Type_Array({CT::Char_Type()}));
  EXPECT_EQ(instance->Right(), instance->Left()->Right());
  EXPECT_TRUE(CT::Equal(instance, Doubling(CT::Char_Type(), levels)));
  CT::Leave_Scratch();
}

// A long substitution is indexed after a few searches; the first binding of
// a name still wins, and unbound variables stay.
TEST(Core_Types, Apply_With_A_Long_Substitution_Finds_First_Bindings) {
  S::Subst_Lists list;
  for (int k = 0; k < 40; ++k)
    list.push_back({N("v" + std::to_string(k)), k % 2 == 0 ? CT::Int_Type() : CT::Char_Type()});
  // The first v3 is bound to Char because 3 is odd. If this later binding won, the fourth argument
  // in the result would read Int.
  list.push_back({N("v3"), CT::Int_Type()});  // shadowed by the first v3
  const S::Instance s(std::move(list));
  CT::Reference t = Var("free");
  // Counting down puts v39 innermost and v0 outermost, so the printed arguments run from v0 to v39
  // and match the order of the loop that builds the expected text.
  for (int k = 39; k >= 0; --k) t = Fn(Var("v" + std::to_string(k)), t);
  const std::string applied = t->Apply(s)->Show();
  std::string expected;
  for (int k = 0; k < 40; ++k) expected += k % 2 == 0 ? "Int -> " : "Char -> ";
  EXPECT_EQ(applied, expected + "free");
}
