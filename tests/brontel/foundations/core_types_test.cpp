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

TEST(Core_Types, Predefined_Types_Are_Fixed_Nodes) {
  EXPECT_EQ(T::Int_Type(), T::Int_Type());
  EXPECT_EQ(T::String_Type()->Left(), T::List_Type_Constructor());
  EXPECT_EQ(T::String_Type()->Right(), T::Char_Type());
  const std::vector<std::pair<T::Reference, const char*>> table = {
      {T::Unit_Type(), "()"},        {T::Error_Type(), "#error"},  {T::Char_Type(), "Char"},
      {T::Int_Type(), "Int"},        {T::Integer_Type(), "Integer"}, {T::Float_Type(), "Float"},
      {T::Double_Type(), "Double"},  {T::List_Type_Constructor(), "[]"}, {T::Arrow_Type(), "(->)"},
      {T::Pair_Type_Constructor(), "(,)"}, {T::String_Type(), "[Char]"}};
  for (const auto& [type, text] : table) EXPECT_EQ(type->Show(), text);
  EXPECT_EQ(K::Show(T::Pair_Type_Constructor()->Kind()), "*->(*->*)");
  EXPECT_EQ(T::String_Type()->Kind(), K::Star);
}

TEST(Core_Types, Texts_In_The_Fixed_Form) {
  const auto a = Var("a"), b = Var("b"), c = Var("c");
  const auto maybe = Con("Maybe", 1), either = Con("Either", 2), io = Con("IO", 1);
  const std::vector<std::pair<T::Reference, const char*>> table = {
      {T::List_Of(Fn(a, b)), "[a -> b]"},
      {Fn(Fn(a, b), Fn(T::List_Of(a), T::List_Of(b))), "(a -> b) -> [a] -> [b]"},
      {T::Pair_Type(T::Int_Type(), T::String_Type()), "(Int,[Char])"},
      {App(maybe, {App(maybe, {a})}), "Maybe (Maybe a)"},
      {App(either, {a, b}), "Either a b"},
      {App(T::Arrow_Type(), {T::Int_Type()}), "(->) Int"},
      {App(io, {T::String_Type()}), "IO ([Char])"},
      {App(either, {a, T::Pair_Type(b, c)}), "Either a ((b,c))"},
      {Fn(T::Int_Type(), Fn(T::Char_Type(), T::Unit_Type())), "Int -> Char -> ()"},
      {Fn(Fn(T::Int_Type(), T::Char_Type()), T::Unit_Type()), "(Int -> Char) -> ()"},
      {App(Con("(->)", 2), {T::Int_Type(), T::Char_Type()}), "(->) Int Char"},
      {App(Gen(1), {Gen(2)}), "a b"},
      {App(Con("(,,)"), {a, b, c}), "(a,b,c)"},
      {App(T::Pair_Type_Constructor(), {a}), "(,) a"},
      {App(Con("(,)"), {a, b, c}), "(a,b) c"},
      {Gen(26), "z"},
      {T::List_Of(T::Pair_Type(Fn(a, b), T::List_Of(a))), "[(a -> b,[a])]"},
      // Spines longer than their special form: the form, then the rest.
      {App(T::List_Type_Constructor(), {a, b}), "[a] b"},
      {App(T::Arrow_Type(), {a, b, App(maybe, {c})}), "a -> b (Maybe c)"},
      {App(Con("(,,)"), {a, Fn(a, b)}), "(,,) a (a -> b)"},
  };
  for (const auto& [type, text] : table) EXPECT_EQ(type->Show(), text);
  EXPECT_THROW(Gen(160)->Show(), Kelm::Assertion_Error);
  EXPECT_EQ(Gen(159)->Show(), std::string(1, static_cast<char>(255)));
}

TEST(Core_Types, Apply_And_Instantiate_Return_Unchanged_Nodes_Themselves) {
  const auto a = Var("a"), b = Var("b");
  const auto closed = Fn(T::Int_Type(), T::List_Of(T::Char_Type()));
  const S::Instance s = S::Single(N("a"), T::Int_Type());
  EXPECT_EQ(closed->Apply(s), closed);
  const auto open = Fn(a, T::List_Of(b));
  EXPECT_EQ(open->Apply(S::Empty()), open);
  const auto applied = open->Apply(s);
  EXPECT_NE(applied, open);
  EXPECT_EQ(applied->Show(), "Int -> [b]");
  EXPECT_EQ(applied->Right(), open->Right());  // the unchanged side is shared
  // The bound type is not searched again.
  const auto once = a->Apply(S::Compose(S::Single(N("a"), b), S::Empty()));
  EXPECT_EQ(once, b);

  const auto g = Fn(Gen(1), Gen(2));
  const T::Type_Array ts({T::Int_Type(), T::Char_Type()}, 5);  // any bounds
  EXPECT_THROW(T::Instantiate(g, ts), Kelm::Constraint_Error);
  const T::Type_Array ts1({T::Int_Type(), T::Char_Type()});
  EXPECT_EQ(T::Instantiate(g, ts1)->Show(), "Int -> Char");
  EXPECT_EQ(T::Instantiate(closed, ts1), closed);
  const T::Type_Array ts5({nullptr, nullptr, nullptr, nullptr, T::Int_Type()}, -3);
  EXPECT_EQ(T::Instantiate(Gen(1), ts5)->Show(), "Int");
}

TEST(Core_Types, Equality_Ignores_Kinds_And_Compares_Generic_Indexes) {
  EXPECT_TRUE(T::Equal(Con("T", 0), Con("T", 1)));
  EXPECT_FALSE(T::Equal(Gen(1), Gen(2)));
  EXPECT_TRUE(T::Equal(Fn(Var("a"), Gen(3)), Fn(Var("a", 1), Gen(3))));
  EXPECT_FALSE(T::Equal(Var("a"), Con("a")));
  EXPECT_FALSE(T::Equal(T::List_Of(Var("a")), T::List_Of(Var("b"))));
  // Tycon's own equality compares both fields.
  EXPECT_FALSE(Brontel::Core::Tycons::Tycon(N("T"), 0) == Brontel::Core::Tycons::Tycon(N("T"), 1));
  EXPECT_EQ(Brontel::Core::Tycons::Tycon(N("(,)"), 2).Show(), "(,)");
}

TEST(Core_Types, Variables_Kinds_And_Heads) {
  const auto a = Var("a"), b = Var("b");
  const auto aba = App(a, {b, a});
  const auto vars = aba->Tyvars();
  ASSERT_EQ(vars.Length(), 2u);
  EXPECT_EQ(vars.First(), 1);
  EXPECT_EQ(vars(1).Show(), "a");
  EXPECT_EQ(vars(2).Show(), "b");
  EXPECT_TRUE(aba->Contains(Brontel::Core::Tyvars::Tyvar(N("b"), 3)));  // names only
  EXPECT_FALSE(aba->Contains(Brontel::Core::Tyvars::Tyvar(N("c"), 0)));
  EXPECT_TRUE(T::Int_Type()->Tyvars().Is_Empty());

  EXPECT_EQ(T::List_Of(T::Int_Type())->Kind(), 0);
  EXPECT_EQ(App(T::Arrow_Type(), {T::Int_Type()})->Kind(), 1);
  EXPECT_EQ(Gen(7)->Kind(), 0);
  EXPECT_THROW(App(T::Int_Type(), {T::Int_Type()})->Kind(), Kelm::Assertion_Error);

  EXPECT_TRUE(T::In_Head_Normal_Form(App(Var("m"), {T::Int_Type()})));
  EXPECT_FALSE(T::In_Head_Normal_Form(App(Con("Maybe", 1), {a})));
  EXPECT_TRUE(T::In_Head_Normal_Form(Gen(1)));
  EXPECT_EQ(App(Con("Either", 2), {a, b})->Constructor_Name(), N("Either"));
  EXPECT_THROW(a->Constructor_Name(), Kelm::Assertion_Error);
  EXPECT_THROW(App(Gen(1), {a})->Constructor_Name(), Kelm::Assertion_Error);
  try {
    App(Gen(1), {a})->Constructor_Name();
    ADD_FAILURE() << "a generic head gave a constructor name";
  } catch (const Kelm::Assertion_Error& e) {
    EXPECT_STREQ(e.what(), "precondition false");
  }
}

TEST(Core_Types, Wrong_Form_Accessors_Fail) {
  EXPECT_THROW(T::Int_Type()->Left(), Kelm::Assertion_Error);
  EXPECT_THROW(T::Int_Type()->Right(), Kelm::Assertion_Error);
  EXPECT_THROW(T::Int_Type()->Variable(), Kelm::Assertion_Error);
  EXPECT_THROW(Var("a")->Constructor(), Kelm::Assertion_Error);
  EXPECT_THROW(T::Generic_Type(0), Kelm::Assertion_Error);
  EXPECT_THROW(T::Application(nullptr, T::Int_Type()), Kelm::Assertion_Error);
  EXPECT_THROW(Brontel::Core::Tycons::Tycon(0, 0), Kelm::Assertion_Error);
  EXPECT_THROW(Brontel::Core::Tycons::Tycon(N("T"), -1), Kelm::Assertion_Error);
}

TEST(Core_Types, Visit_Is_Pre_Order_Left_First) {
  const auto t = Fn(Var("a"), T::Int_Type());
  std::vector<std::string> seen;
  t->Visit([&](const Brontel::Traverseable::Abstraction& node) {
    seen.push_back(dynamic_cast<const T::Instance&>(node).Show());
  });
  const std::vector<std::string> expected = {"a -> Int", "(->) a", "(->)", "a", "Int"};
  EXPECT_EQ(seen, expected);
}

TEST(Core_Types, Constructor_Values_And_Basic_Names) {
  const T::Instance v = T::Constructor_Value(N("Maybe"), 1);
  EXPECT_TRUE(v.Is_Constructor());
  EXPECT_EQ(v.Show(), "Maybe");
  EXPECT_EQ(v.Kind(), 1);
  const auto stats = T::Type_Pool_Statistics();
  (void)T::Constructor_Value(N("X"), 0);
  EXPECT_EQ(T::Type_Pool_Statistics().Permanent_Allocations, stats.Permanent_Allocations);
  for (const char* name : {"Char", "Int", "Integer", "Float", "Double"}) EXPECT_TRUE(T::Is_Basic_Type_Name(name));
  for (const char* name : {"Bool", "()", "int", "String", ""}) EXPECT_FALSE(T::Is_Basic_Type_Name(name));
}

// A type a million deep costs heap, not native stack, in every walk; the
// nodes are made in a scratch level and go with it.
TEST(Core_Types, Walks_Of_A_Million_Deep_Type) {
  constexpr int depth = 1'000'000;
  T::Enter_Scratch();
  const auto a = Var("a");
  // Int -> Int -> ... -> a, nested to the right, and a spine T a a ... a.
  T::Reference arrows = a;
  for (int k = 0; k < depth; ++k) arrows = Fn(T::Int_Type(), arrows);
  const T::Reference head = Con("T");
  T::Reference spine = head;
  for (int k = 0; k < depth; ++k) spine = T::Application(spine, a);

  const std::string text = arrows->Show();
  EXPECT_EQ(text.size(), depth * std::string("Int -> ").size() + 1);
  EXPECT_EQ(text.substr(0, 14), "Int -> Int -> ");
  EXPECT_EQ(text.substr(text.size() - 8), "Int -> a");
  const std::string spine_text = spine->Show();
  EXPECT_EQ(spine_text.size(), 1 + 2 * static_cast<std::size_t>(depth));
  EXPECT_EQ(spine_text.substr(0, 5), "T a a");

  EXPECT_EQ(arrows->Kind(), K::Star);
  EXPECT_TRUE(arrows->Contains(a->Variable()));
  EXPECT_FALSE(spine->Contains(Var("b")->Variable()));
  const auto vars = spine->Tyvars();
  ASSERT_EQ(vars.Length(), 1u);
  EXPECT_EQ(vars(1).Id(), N("a"));
  std::int64_t visited = 0;
  arrows->Visit([&](const Brontel::Traverseable::Abstraction&) { ++visited; });
  EXPECT_EQ(visited, 4LL * depth + 1);

  // Apply and Instantiate rebuild the whole path down to the change.
  const T::Reference with_char = arrows->Apply(S::Single(N("a"), T::Char_Type()));
  T::Reference expected = T::Char_Type();
  T::Reference generic = Gen(1);
  for (int k = 0; k < depth; ++k) {
    expected = Fn(T::Int_Type(), expected);
    generic = Fn(T::Int_Type(), generic);
  }
  EXPECT_TRUE(T::Equal(with_char, expected));
  EXPECT_FALSE(T::Equal(arrows, expected));
  const T::Reference instantiated = T::Instantiate(generic, T::Type_Array({T::Char_Type()}));
  EXPECT_TRUE(T::Equal(instantiated, expected));
  EXPECT_EQ(T::Instantiate(arrows, T::Type_Array({T::Char_Type()})), arrows);
  T::Leave_Scratch();
}

namespace {

// Level k is the function type from level k - 1 to itself: 2^k leaves as a
// tree, two new nodes per level as made.
T::Reference Doubling(T::Reference bottom, int levels) {
  T::Reference t = bottom;
  for (int k = 0; k < levels; ++k) t = Fn(t, t);
  return t;
}

}  // namespace

// Sixty levels of sharing: every walk must take a shared part once, or it
// would meet 2^60 nodes.
TEST(Core_Types, Walks_Take_A_Shared_Part_Once) {
  constexpr int levels = 60;
  T::Enter_Scratch();
  const auto a = Var("a");
  const T::Reference shared = Doubling(a, levels);
  const std::int64_t made_before = T::Type_Pool_Statistics().Scratch_Allocations;
  const T::Reference with_int = shared->Apply(S::Single(N("a"), T::Int_Type()));
  // Each level rebuilt once, its two sides one node, as in the original.
  EXPECT_EQ(T::Type_Pool_Statistics().Scratch_Allocations - made_before, 2 * levels);
  EXPECT_EQ(with_int->Right(), with_int->Left()->Right());
  EXPECT_TRUE(T::Equal(with_int, Doubling(T::Int_Type(), levels)));
  EXPECT_FALSE(T::Equal(with_int, Doubling(T::Char_Type(), levels)));
  EXPECT_FALSE(T::Equal(shared, Doubling(Var("b"), levels)));
  // Nothing bound below: the node itself, and nothing made.
  const std::int64_t made_after = T::Type_Pool_Statistics().Scratch_Allocations;
  EXPECT_EQ(shared->Apply(S::Single(N("b"), T::Int_Type())), shared);
  EXPECT_EQ(T::Type_Pool_Statistics().Scratch_Allocations, made_after);

  // The variables once each, in order of first occurrence.
  const T::Reference two = Fn(Doubling(a, levels), Doubling(Var("b"), levels));
  const auto vars = two->Tyvars();
  ASSERT_EQ(vars.Length(), 2u);
  EXPECT_EQ(vars(1).Id(), N("a"));
  EXPECT_EQ(vars(2).Id(), N("b"));
  EXPECT_TRUE(two->Contains(Var("b")->Variable()));
  EXPECT_FALSE(two->Contains(Var("c")->Variable()));

  const T::Reference generic = Doubling(Gen(1), levels);
  const T::Reference instance = T::Instantiate(generic, T::Type_Array({T::Char_Type()}));
  EXPECT_EQ(instance->Right(), instance->Left()->Right());
  EXPECT_TRUE(T::Equal(instance, Doubling(T::Char_Type(), levels)));
  T::Leave_Scratch();
}

// A long substitution is indexed after a few searches; the first binding of
// a name still wins, and unbound variables stay.
TEST(Core_Types, Apply_With_A_Long_Substitution_Finds_First_Bindings) {
  S::Subst_Lists list;
  for (int k = 0; k < 40; ++k)
    list.push_back({N("v" + std::to_string(k)), k % 2 == 0 ? T::Int_Type() : T::Char_Type()});
  list.push_back({N("v3"), T::Int_Type()});  // shadowed by the first v3
  const S::Instance s(std::move(list));
  T::Reference t = Var("free");
  for (int k = 39; k >= 0; --k) t = Fn(Var("v" + std::to_string(k)), t);
  const std::string applied = t->Apply(s)->Show();
  std::string expected;
  for (int k = 0; k < 40; ++k) expected += k % 2 == 0 ? "Int -> " : "Char -> ";
  EXPECT_EQ(applied, expected + "free");
}
