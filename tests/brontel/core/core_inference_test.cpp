// Tests of the inference context's substitution and of unification under it.
#include "brontel/core/core_inference.hpp"

#include <gtest/gtest.h>

#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace S = Brontel::Core::Substitutions;
namespace U = Brontel::Core::Types::Unification;
using Brontel::Core::Inference::Inference_Context;

TEST(Core_Inference_Context, Extend_Binds_New_Names_Through_The_Current_Substitution) {
  Inference_Context ctx;
  EXPECT_TRUE(S::Is_Empty(ctx.Current_Substitution()));
  ctx.Extend_Substitution(S::Single(N("a"), T::List_Of(Var("b"))));
  ctx.Extend_Substitution(S::Single(N("b"), T::Int_Type()));
  EXPECT_EQ(ctx.Current_Substitution().Show(), "{a:[Int];b:Int}");
  // A binding that comes back as the variable itself changes nothing.
  Inference_Context self;
  self.Extend_Substitution(S::Single(N("x"), Var("y")));
  self.Extend_Substitution(S::Single(N("y"), Var("y")));
  EXPECT_EQ(self.Current_Substitution().Show(), "{x:y}");
  // A copy is independent.
  S::Instance copy = ctx.Current_Substitution();
  copy.List.clear();
  EXPECT_FALSE(S::Is_Empty(ctx.Current_Substitution()));
}

TEST(Core_Inference_Context, Extend_Unifies_With_An_Existing_Binding) {
  Inference_Context ctx;
  ctx.Extend_Substitution(S::Single(N("a"), T::List_Of(Var("c"))));
  ctx.Extend_Substitution(S::Single(N("a"), T::List_Of(T::Char_Type())));
  EXPECT_EQ(Var("a")->Apply(ctx.Current_Substitution())->Show(), "[Char]");
  EXPECT_EQ(Var("c")->Apply(ctx.Current_Substitution())->Show(), "Char");
  const std::string before = ctx.Current_Substitution().Show();
  try {
    ctx.Extend_Substitution(S::Single(N("a"), T::Int_Type()));
    ADD_FAILURE() << "incompatible binding accepted";
  } catch (const U::Unification_Error& e) {
    EXPECT_STREQ(e.what(), "[Char] vs Int");
  }
  EXPECT_EQ(ctx.Current_Substitution().Show(), before);
}

TEST(Core_Inference_Context, Only_The_First_Binding_Of_A_Name_Counts) {
  Inference_Context ctx;
  ctx.Extend_Substitution(S::Compose(S::Single(N("a"), T::Int_Type()), S::Single(N("a"), T::Char_Type())));
  EXPECT_EQ(ctx.Current_Substitution().Show(), "{a:Char}");
}

TEST(Core_Inference_Context, Unify_Under_Leaves_The_Context_Unchanged_On_Failure) {
  Inference_Context ctx;
  U::Unify_Under(ctx, Fn(Var("p"), Var("q")), Fn(T::Int_Type(), Var("p")));
  EXPECT_EQ(Var("q")->Apply(ctx.Current_Substitution())->Show(), "Int");
  const std::string before = ctx.Current_Substitution().Show();
  EXPECT_THROW(U::Unify_Under(ctx, Var("q"), T::Char_Type()), U::Unification_Error);
  EXPECT_EQ(ctx.Current_Substitution().Show(), before);
  EXPECT_THROW(U::Unify_Under(ctx, Var("r"), T::List_Of(Var("r"))), U::Unification_Error);
  EXPECT_EQ(ctx.Current_Substitution().Show(), before);
}
