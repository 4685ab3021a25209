// Tests of unification and matching: unifiers, exact messages, unification under a context.
#include "brontel/foundations/core_types_unification.hpp"

#include <gtest/gtest.h>

#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace S = Brontel::Core::Substitutions;
namespace U = Brontel::Core::Types::Unification;

namespace {

std::string Failure(CT::Reference a, CT::Reference b) {
  try {
    U::Unify(a, b);
  } catch (const U::Unification_Error& e) {
    return e.what();
  }
  return "(unified)";
}

// A context that holds only a substitution, folding as the inference
// context does.
class Context : public U::Has_Substitution {
 public:
  S::Instance Current_Substitution() const override { return Subst; }
  void Extend_Substitution(const S::Instance& u) override { Subst = S::Compose(u, Subst); }
  S::Instance Subst;
};

}  // namespace

TEST(Core_Unification, Unifiers) {
  const auto a = Var("a"), b = Var("b"), c = Var("c");
  const auto maybe = Con("Maybe", 1);
  EXPECT_TRUE(S::Is_Empty(U::Unify(a, a)));
  EXPECT_EQ(U::Unify(a, b).Show(), "{a:b}");
  EXPECT_EQ(U::Unify(CT::Int_Type(), a).Show(), "{a:Int}");
  EXPECT_EQ(U::Unify(App(maybe, {a}), App(maybe, {CT::Int_Type()})).Show(), "{a:Int}");
  EXPECT_TRUE(S::Is_Empty(U::Unify(Gen(1), Gen(2))));
  EXPECT_TRUE(S::Is_Empty(U::Unify(Con("T", 0), Con("T", 3))));
  // The right sides are unified with the left unifier applied.
  const auto u = U::Unify(Fn(a, a), Fn(CT::Int_Type(), b));
  EXPECT_EQ(u.Show(), "{b:Int;a:Int}");
  EXPECT_EQ(Fn(a, b)->Apply(u)->Show(), "Int -> Int");
  const auto pair = U::Unify(CT::Pair_Type(a, CT::List_Of(b)), CT::Pair_Type(CT::List_Of(c), a));
  EXPECT_EQ(CT::Pair_Type(a, CT::List_Of(b))->Apply(pair)->Show(), "([c],[c])");
}

TEST(Core_Unification, Failure_Messages) {
  const auto a = Var("a");
  EXPECT_EQ(Failure(a, CT::List_Of(a)), "occurs check: a <-> [a]");
  EXPECT_EQ(Failure(CT::List_Of(a), a), "occurs check: a <-> [a]");
  EXPECT_EQ(Failure(App(Con("Maybe", 1), {a}), App(Con("Either", 2), {Var("b"), Var("c")})),
            "types do not unify: Maybe <-> Either b");
  EXPECT_EQ(Failure(CT::Int_Type(), CT::Char_Type()), "types do not unify: Int <-> Char");
  EXPECT_EQ(Failure(CT::Int_Type(), CT::String_Type()), "types do not unify: Int <-> [Char]");
  EXPECT_EQ(Failure(Gen(1), CT::Int_Type()), "types do not unify: a <-> Int");
  EXPECT_EQ(Failure(Fn(a, CT::Int_Type()), Fn(CT::Char_Type(), a)), "types do not unify: Int <-> Char");
  try {
    U::Unify(CT::Int_Type(), CT::Char_Type());
    ADD_FAILURE() << "Int and Char unified";
  } catch (const Kelm::Exception& e) {
    EXPECT_STREQ(e.Full_Name(), "BRONTEL.CORE.TYPES.UNIFICATION.UNIFICATION_ERROR");
  }
}

TEST(Core_Unification, Unify_Under_Applies_And_Extends_The_Context) {
  Context ctx;
  ctx.Subst = S::Single(N("a"), CT::Int_Type());
  U::Unify_Under(ctx, Var("a"), Var("b"));
  EXPECT_EQ(Var("b")->Apply(ctx.Subst)->Show(), "Int");
  const std::string before = ctx.Subst.Show();
  EXPECT_THROW(U::Unify_Under(ctx, Var("b"), CT::Char_Type()), U::Unification_Error);
  EXPECT_EQ(ctx.Subst.Show(), before);
}

TEST(Core_Matching, One_Way_Matching) {
  const auto a = Var("a");
  const auto t2 = Con("T", 2);
  const auto m = CT::Match(a, CT::Int_Type());
  EXPECT_TRUE(m.Success);
  EXPECT_EQ(m.Subst.Show(), "{a:Int}");
  EXPECT_TRUE(CT::Match(a, Var("b")).Success);
  EXPECT_FALSE(CT::Match(CT::Int_Type(), a).Success);
  EXPECT_FALSE(CT::Match(App(t2, {a, a}), App(t2, {CT::Int_Type(), CT::Char_Type()})).Success);
  const auto same = CT::Match(App(t2, {a, a}), App(t2, {CT::Int_Type(), CT::Int_Type()}));
  EXPECT_TRUE(same.Success);
  EXPECT_EQ(same.Subst.Show(), "{a:Int;a:Int}");
  EXPECT_FALSE(CT::Match(Gen(1), Gen(1)).Success);
  EXPECT_FALSE(CT::Match(Gen(1), Gen(2)).Success);
  const auto fail = CT::Match(CT::Int_Type(), CT::Char_Type());
  EXPECT_FALSE(fail.Success);
  EXPECT_TRUE(S::Is_Empty(fail.Subst));
  // Both sides are matched against the target as it is, and the halves are
  // not applied to each other: the target's a is not the pattern's a, so b
  // is bound to it as it stands. (An instance head (a, b) matched against
  // ([Char], a) must give the context Eq [Char] and Eq a.)
  const auto sides = CT::Match(Fn(a, Var("b")), Fn(CT::Int_Type(), a));
  EXPECT_TRUE(sides.Success);
  EXPECT_EQ(sides.Subst.Show(), "{a:Int;b:a}");
  const auto pair = CT::Match(CT::Pair_Type(a, Var("b")), CT::Pair_Type(CT::String_Type(), a));
  EXPECT_TRUE(pair.Success);
  EXPECT_EQ(CT::Pair_Type(a, Var("b"))->Apply(pair.Subst)->Show(), "([Char],a)");
}

// Types a million deep unify and match without native recursion, and in
// time that grows with their size.
TEST(Core_Unification, A_Million_Deep_Type) {
  constexpr int depth = 1'000'000;
  CT::Enter_Scratch();
  CT::Reference with_a = Var("a"), with_char = CT::Char_Type(), with_int = CT::Int_Type();
  CT::Reference spine_a = Con("T");
  CT::Reference spine_int = spine_a;
  for (int k = 0; k < depth; ++k) {
    with_a = Fn(CT::Int_Type(), with_a);
    with_char = Fn(CT::Int_Type(), with_char);
    with_int = Fn(CT::Int_Type(), with_int);
    spine_a = CT::Application(spine_a, k == 0 ? Var("a") : CT::Int_Type());
    spine_int = CT::Application(spine_int, CT::Int_Type());
  }
  EXPECT_EQ(U::Unify(with_a, with_char).Show(), "{a:Char}");
  EXPECT_EQ(U::Unify(spine_int, spine_a).Show(), "{a:Int}");
  EXPECT_EQ(Failure(with_char, with_int), "types do not unify: Char <-> Int");
  const CT::Match_Result matched = CT::Match(with_a, with_char);
  EXPECT_TRUE(matched.Success);
  EXPECT_EQ(matched.Subst.Show(), "{a:Char}");
  EXPECT_FALSE(CT::Match(with_char, with_a).Success);
  EXPECT_EQ(CT::Match(spine_a, spine_int).Subst.Show(), "{a:Int}");
  CT::Leave_Scratch();
}

// Sixty levels of sharing on both sides: unification, and the occurs check
// of a binding, must take each shared part once (2^60 pairs as a tree).
TEST(Core_Unification, Types_With_Shared_Parts) {
  constexpr int levels = 60;
  CT::Enter_Scratch();
  auto doubling = [](CT::Reference t) {
    for (int k = 0; k < levels; ++k) t = Fn(t, t);
    return t;
  };
  const auto a = Var("a"), b = Var("b");
  // The first a bound, every later pair is the same node or rebuilt equal.
  EXPECT_EQ(U::Unify(doubling(a), doubling(b)).Show(), "{a:b}");
  EXPECT_EQ(U::Unify(doubling(a), doubling(CT::Int_Type())).Show(), "{a:Int}");
  EXPECT_TRUE(S::Is_Empty(U::Unify(doubling(a), doubling(a))));
  const CT::Reference shared = doubling(a);
  const S::Instance whole = U::Unify(b, shared);
  ASSERT_EQ(whole.Size(), 1u);
  EXPECT_EQ(whole.begin()->Ref, shared);
  EXPECT_TRUE(S::Is_Empty(U::Unify(shared, shared)));
  CT::Leave_Scratch();
}
