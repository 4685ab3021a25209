// Tests of pattern inference: the recorded type, the deferred predicates, the bound variables and the merged unifier.
#include "brontel/core/core_patterns_inference.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/core_types_unification.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/core/inference_support.hpp"

using namespace Inference_Support;
namespace PI_ = Brontel::Core::Patterns::Inference;

TEST(Core_Patterns_Inference, Literal_Patterns) {
  const TE::Instance* start = Prelude();
  Inf::Inference_Context ctx = Inf::Initial_Context(start);
  const CP::Instance* zero = PI("0");
  PI_::Infer(ctx, *zero);
  const CT::Reference a = ctx.Type_Of(*zero);
  ASSERT_TRUE(a->Is_Variable());
  // Num and then Eq, over the very variable recorded.
  EXPECT_EQ(ctx.Deferred_Predicates(), Pr::Predicate_Array({Pr::Predicate("Num", a), Pr::Predicate("Eq", a)}));
  struct Case {
    const CP::Instance* pattern;
    const char* type;
  };
  for (const Case c : {Case{CP::Literal_Pattern(L::Character_Literal('x')), "Char"},
                       Case{CP::Literal_Pattern(L::Float_Literal("2.5")), "Double"},
                       Case{CP::Literal_Pattern(L::String_Literal("ab")), "[Char]"}}) {
    PI_::Infer(ctx, *c.pattern);
    EXPECT_EQ(ctx.Type_Of(*c.pattern)->Show(), c.type);
  }
  EXPECT_EQ(ctx.Predicate_Count(), 2);
  // Literals bind nothing.
  EXPECT_EQ(ctx.Type_Env(), start);
  EXPECT_TRUE(S::Is_Empty(ctx.Current_Substitution()));
}

TEST(Core_Patterns_Inference, A_Variable_Is_Bound_Monomorphically) {
  const TE::Instance* start = Prelude();
  Inf::Inference_Context ctx = Inf::Initial_Context(start);
  const CP::Instance* v = PV("pv");
  PI_::Infer(ctx, *v);
  const Sch::Instance* bound = TE::Find(ctx.Type_Env(), Nm("pv"));
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->Count(), 0);
  EXPECT_EQ(bound->Scheme_Type(), ctx.Type_Of(*v));
  // The environment is replaced, not saved: the caller restores it.
  EXPECT_EQ(ctx.Saved_Type_Env_Count(), 0u);
  EXPECT_EQ(ctx.Type_Env()->Next, start);
}

TEST(Core_Patterns_Inference, Constructor_Patterns_Bind_Fresh_Variables) {
  Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
  const CP::Instance* cons = PC(":", {"hd", "tl"});
  PI_::Infer(ctx, *cons);
  const CT::Reference b = ctx.Type_Of(*cons);
  ASSERT_TRUE(b->Is_Variable());
  const CT::Reference hd = TE::Find(ctx.Type_Env(), Nm("hd"))->Scheme_Type();
  const CT::Reference tl = TE::Find(ctx.Type_Env(), Nm("tl"))->Scheme_Type();
  // Bound to the fresh variables themselves; the field types are only in
  // the substitution.
  EXPECT_TRUE(hd->Is_Variable());
  EXPECT_TRUE(tl->Is_Variable());
  const S::Instance s = ctx.Current_Substitution();
  EXPECT_EQ(tl->Apply(s)->Show(), "[" + hd->Apply(s)->Show() + "]");
  EXPECT_EQ(b->Apply(s)->Show(), tl->Apply(s)->Show());
  // No arguments: the fresh variable is unified with the constructor's type.
  const CP::Instance* nothing = PC("Nothing");
  PI_::Infer(ctx, *nothing);
  EXPECT_EQ(ctx.Type_Of(*nothing)->Apply(ctx.Current_Substitution())->Show().rfind("Maybe ", 0), 0u);
}

TEST(Core_Patterns_Inference, Constructor_Pattern_Failures) {
  Diagnostics_Support::Collector collect;
  Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
  const CP::Instance* unknown = PC("Nope", {"u"});
  PI_::Infer(ctx, *unknown);
  EXPECT_FALSE(ctx.Success());
  EXPECT_EQ(ctx.Error_Message(), "unbound constructor: Nope");
  ASSERT_EQ(collect.Diagnostics().size(), 1u);
  EXPECT_EQ(collect.Diagnostics()[0].Position, (Brontel::Errors::Source_Position{"", 0, 0}));
  EXPECT_EQ(TE::Find(ctx.Type_Env(), Nm("u")), nullptr);
  try {
    (void)ctx.Type_Of(*unknown);
    ADD_FAILURE() << "a type for an unbound constructor";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.what(), "no binding for expression: Nope u");
  }
  // The wrong number of arguments fails the context, too many or too few
  // (too few would otherwise unify with Just's partial application), at the
  // place given; the variables are bound all the same.
  struct Arity_Case {
    const CP::Instance* pattern;
    const char* message;
  };
  CE::Instance* at = CE::Variable(Brontel::Source::To_Location("arity_here.hs", 7, 9), Nm("x"));
  for (const Arity_Case& c : {Arity_Case{PC("Just", {"p", "q"}), "constructor Just takes 1 argument, but the pattern gives it 2"},
                              Arity_Case{PC("Just"), "constructor Just takes 1 argument, but the pattern gives it 0"},
                              Arity_Case{PC(":", {"p"}), "constructor : takes 2 arguments, but the pattern gives it 1"}}) {
    const std::size_t before = collect.Diagnostics().size();
    Inf::Inference_Context other = Inf::Initial_Context(Prelude());
    PI_::Infer(other, *c.pattern, at);
    EXPECT_FALSE(other.Success()) << c.message;
    EXPECT_EQ(other.Error_Message(), c.message);
    ASSERT_EQ(collect.Diagnostics().size(), before + 1) << c.message;
    EXPECT_EQ(collect.Diagnostics().back().Position, (Brontel::Errors::Source_Position{"arity_here.hs", 7, 9}));
    EXPECT_NO_THROW((void)other.Type_Of(*c.pattern));
  }
  Inf::Inference_Context bound = Inf::Initial_Context(Prelude());
  PI_::Infer(bound, *PC("Just", {"p", "q"}));
  EXPECT_NE(TE::Find(bound.Type_Env(), Nm("q")), nullptr);
  Inf::Inference_Context none = Inf::Initial_Context(nullptr);
  EXPECT_THROW(PI_::Infer(none, *PV("w")), Kelm::Assertion_Error);
}
