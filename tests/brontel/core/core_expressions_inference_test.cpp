// Tests of expression and alternative inference: recorded types, deferred predicates, the failure texts and the environment afterwards.
#include "brontel/core/core_expressions_inference.hpp"

#include <gtest/gtest.h>

#include <string>

#include "brontel/core/core_alts_inference.hpp"
#include "brontel/foundations/source.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/core/inference_support.hpp"

using namespace Inference_Support;
namespace XI = Brontel::Core::Expressions::Inference;
namespace AI = Brontel::Core::Alts::Inference;
namespace Src = Brontel::Source;

namespace {

const Src::Source_Location At(std::int32_t line, std::int32_t column) {
  return Src::To_Location("infer_expr.hs", line, column);
}

// The Prelude with a few monomorphic names of known types.
const TE::Instance* With_Monomorphic() {
  const TE::Instance* e = Prelude();
  e = TE::Insert_Named(e, "inc", Sch::To_Scheme(Fn(CT::Int_Type(), CT::Int_Type())));
  e = TE::Insert_Named(e, "seven", Sch::To_Scheme(CT::Int_Type()));
  return e;
}

bool Is_Function(CT::Reference t) {
  return t->Is_Application() && t->Left()->Is_Application() && CT::Equal(t->Left()->Left(), CT::Arrow_Type());
}

}  // namespace

TEST(Core_Expressions_Inference, Literals_Record_Their_Qualified_Types) {
  Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
  CE::Instance* one = Int("1");
  EXPECT_TRUE(S::Is_Empty(XI::Infer_Expression(ctx, *one)));
  const CT::Reference a = ctx.Type_Of(*one);
  ASSERT_TRUE(a->Is_Variable());
  // Num over the very variable recorded, deferred and held by the node.
  EXPECT_EQ(ctx.Deferred_Predicates(), Pr::Predicate_Array({Pred("Num", a)}));
  ASSERT_TRUE(one->Has_QT());
  EXPECT_EQ(one->QT()->QT, a);
  EXPECT_EQ(Brontel::Core::Qualified_Types::Predicates(*one->QT()), Pr::Predicate_Array({Pred("Num", a)}));
  struct Case {
    CE::Instance* literal;
    const char* type;
  };
  for (const Case c : {Case{Str("ab"), "[Char]"}, Case{CE::Literal(Here, L::Float_Literal("2.5")), "Double"},
                       Case{Chr('q'), "Char"}}) {
    XI::Infer(ctx, *c.literal);
    EXPECT_EQ(ctx.Type_Of(*c.literal)->Show(), c.type);
    EXPECT_EQ(ctx.Inferred_Type()->Show(), c.type);
    EXPECT_TRUE(c.literal->Has_QT());
  }
  // None of those defers anything.
  EXPECT_EQ(ctx.Predicate_Count(), 1);
  EXPECT_TRUE(ctx.Success());
}

TEST(Core_Expressions_Inference, An_Application_Binds_Only_Its_Result_Variable) {
  Inf::Inference_Context ctx = Inf::Initial_Context(With_Monomorphic());
  CE::Instance* f = V("inc");
  CE::Instance* app = Ap(f, V("seven"));
  const S::Instance s = XI::Infer_Expression(ctx, *app);
  EXPECT_EQ(ctx.Type_Of(*app)->Show(), "Int");
  ASSERT_EQ(s.Size(), 1u);
  EXPECT_EQ(s.begin()->Ref->Show(), "Int");
  // Only literals, variables and constructors hold a qualified type.
  EXPECT_TRUE(f->Has_QT());
  EXPECT_FALSE(app->Has_QT());
  EXPECT_TRUE(ctx.Success());
}

TEST(Core_Expressions_Inference, Overloaded_Names_Defer_Their_Instantiated_Contexts) {
  // \x -> show (x + 1): Num and Show on the lambda variable's type.
  Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
  CE::Instance* lam = Lam("x", Ap(V("show"), Ap(V("+"), {V("x"), Int("1")})));
  XI::Infer(ctx, *lam);
  ASSERT_TRUE(ctx.Success()) << ctx.Error_Message();
  const CT::Reference t = ctx.Inferred_Type();
  ASSERT_TRUE(Is_Function(t));
  const CT::Reference x = t->Left()->Right();
  ASSERT_TRUE(x->Is_Variable());
  EXPECT_EQ(t->Right()->Show(), "[Char]");
  // Show's context, then (+)'s, then the literal's, in that order, all on x.
  const Pr::Predicate_Array now = ctx.Predicates();
  ASSERT_EQ(now.Length(), 3u);
  const std::string v = x->Show();
  EXPECT_EQ(now(1).Show(), "Show " + v);
  EXPECT_EQ(now(2).Show(), "Num " + v);
  EXPECT_EQ(now(3).Show(), "Num " + v);
  // The lambda variable is gone again.
  EXPECT_EQ(ctx.Saved_Type_Env_Count(), 0u);
  EXPECT_EQ(TE::Find(ctx.Type_Env(), Nm("x")), nullptr);
}

TEST(Core_Expressions_Inference, Let_Bound_Names_Are_Polymorphic_Lambda_Bound_Ones_Are_Not) {
  // let i = \y -> y in i ord (i 'c'): i at Char -> Int and at Char.
  {
    Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
    CE::Instance* body = Ap(Ap(V("i"), V("ord")), Ap(V("i"), Chr('c')));
    XI::Infer(ctx, *Let(Group({Bind("i", Lam("y", V("y")))}), body));
    ASSERT_TRUE(ctx.Success()) << ctx.Error_Message();
    EXPECT_EQ(ctx.Inferred_Type()->Show(), "Int");
    EXPECT_EQ(TE::Find(ctx.Type_Env(), Nm("i")), nullptr);
    // A let's substitution is merged into the context; what it hands out
    // binds only variables from around it, and this one fixes none.
    Inf::Inference_Context other = Inf::Initial_Context(Prelude());
    CE::Instance* let = Let(Group({Bind("j", Lam("y", V("y")))}), Ap(V("j"), Chr('c')));
    EXPECT_TRUE(S::Is_Empty(XI::Infer_Expression(other, *let)));
    EXPECT_FALSE(S::Is_Empty(other.Current_Substitution()));
    EXPECT_EQ(other.Type_Of(*let)->Apply(other.Current_Substitution())->Show(), "Char");
  }
  // (\i -> i ord (i 'c')) (\y -> y): i is one type, Char -> Int and Char at once.
  {
    Diagnostics_Support::Collector collect;
    Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
    CE::Instance* inner = Ap(V("i"), Chr('c'));
    CE::Instance* body = Ap(Ap(V("i"), V("ord")), inner);
    CE::Instance* whole = Ap(Lam("i", body), Lam("y", V("y")));
    XI::Infer(ctx, *whole);
    EXPECT_FALSE(ctx.Success());
    // The second use meets the type the first gave i. The argument, inferred
    // after the failure, adds its line too.
    EXPECT_EQ(ctx.Error_Message(), "i takes an argument of type Char -> Int, but is given one of type Char\nin i  99\nin i ord (i  99)\nin \\i -> i ord (i  99)\n"
                                   "in \\y -> y\nin (\\i -> i ord (i  99)) (\\y -> y)");
    EXPECT_EQ(collect.Diagnostics().size(), 1u);
  }
}

// A let's explicit signature fixes, in the context's substitution, the type
// of a variable from around the let, as (x :: Int) fixes a lambda's x. The
// let hands that binding outward like any subexpression's substitution, so
// that the lambda's type and the applications around it see it; the
// variables made inside the let stay inside.
TEST(Core_Expressions_Inference, A_Let_Hands_Out_What_Its_Signature_Fixed_Around_It) {
  const auto annotated = [](CE::Instance* e, CT::Reference t) {
    return Let(Group_Of({Explicit("$y", {A::New_Body_Alt(e)}, Over(t))}, {}), V("$y"));
  };
  {
    // \x -> (x :: Int), recorded as Int -> Int and returning x's binding alone.
    Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
    CE::Instance* lam = Lam("x", annotated(V("x"), CT::Int_Type()));
    const S::Instance s = XI::Infer_Expression(ctx, *lam);
    ASSERT_TRUE(ctx.Success()) << ctx.Error_Message();
    EXPECT_EQ(ctx.Type_Of(*lam)->Show(), "Int -> Int");
    ASSERT_EQ(s.Size(), 1u);
    EXPECT_EQ(s.begin()->Ref->Show(), "Int");
  }
  {
    // \x -> (\f -> (f :: Char -> Int) x): through a lambda inside the lambda,
    // the annotated variable's type fixes the argument's.
    Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
    CE::Instance* lam =
        Lam("x", Ap(Lam("f", Ap(annotated(V("f"), Fn(CT::Char_Type(), CT::Int_Type())), V("x"))), V("ord")));
    XI::Infer(ctx, *lam);
    ASSERT_TRUE(ctx.Success()) << ctx.Error_Message();
    EXPECT_EQ(ctx.Type_Of(*lam)->Show(), "Char -> Int");
  }
  // Fixed to one type inside, given another outside: an ordinary failure of
  // the application, with nothing thrown out of the inference.
  struct Case {
    const char* what;
    CE::Instance* e;
    const char* first_line;
  };
  const Case cases[] = {
      {"an argument of the wrong type", Ap(Lam("x", annotated(V("x"), CT::Int_Type())), Chr('c')),
       "the function takes an argument of type Int, but is given one of type Char"},
      {"the fixed variable used at another type in the same body",
       Lam("x", Ap(V("ord"), {Ap(Lam("z", V("x")), annotated(V("x"), CT::Int_Type()))})),
       "ord takes an argument of type Char, but is given one of type Int"},
  };
  for (const Case& c : cases) {
    Diagnostics_Support::Collector collect;
    Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
    EXPECT_NO_THROW(XI::Infer(ctx, *c.e)) << c.what;
    EXPECT_FALSE(ctx.Success()) << c.what;
    const std::string message = ctx.Error_Message();
    EXPECT_EQ(message.substr(0, message.find('\n')), c.first_line) << c.what;
    EXPECT_EQ(collect.Diagnostics().size(), 1u) << c.what;
  }
}

// \x -> (((x :: Int) :: Int) ... :: Int): each signature a let whose binding
// holds the next one, the innermost fixing x. Every let hands on x's binding
// alone, and looks at the stretch of the context's substitution that grew
// while it was the innermost one open: the work grows with the depth, not
// with its square.
TEST(Core_Expressions_Inference, Nested_Signatures_Cost_Their_Depth) {
  const auto nested = [](int n) {
    CE::Instance* e = V("x");
    for (int k = 0; k < n; ++k)
      e = Let(Group_Of({Explicit("$n" + std::to_string(k), {A::New_Body_Alt(e)}, Over(CT::Int_Type()))}, {}),
              V("$n" + std::to_string(k)));
    CE::Instance* lam = Lam("x", e);
    Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
    const std::int64_t before = XI::Let_Work();
    XI::Infer(ctx, *lam);
    EXPECT_TRUE(ctx.Success()) << ctx.Error_Message();
    EXPECT_EQ(ctx.Type_Of(*lam)->Show(), "Int -> Int");
    return XI::Let_Work() - before;
  };
  const std::int64_t once = nested(500);
  const std::int64_t twice = nested(1000);
  EXPECT_GT(once, 0);
  EXPECT_LE(static_cast<double>(twice), 2.2 * static_cast<double>(once) + 10) << once << " " << twice;
}

TEST(Core_Expressions_Inference, Failure_Texts) {
  struct Case {
    CE::Instance* expression;
    std::string message;
    std::size_t diagnostics;
  };
  // id (ord True): the inner application fails; the outer one adds its line.
  CE::Instance* mismatch = Ap(V("id"), Ap(V("ord"), C("True")));
  const std::vector<Case> cases{
      {Ap(V("ord"), V("nowhere")), "unbound variable: nowhere\nin ord nowhere", 1},
      // Every unbound name is reported; the message is the last one's.
      {Ap(V("first"), V("second")), "unbound variable: second\nin first second", 2},
      {Ap(V("id"), C("Nope")), "unbound constructor: Nope\nin id Nope", 1},
      {mismatch, "ord takes an argument of type Char, but is given one of type Bool\nin ord True\nin id (ord True)", 1},
      {Lam("z", Ap(V("ord"), V("z1"))), "unbound variable: z1\nin ord z1\nin \\z -> ord z1", 1},
      // A let whose body fails: the body's line, none for the let (its body
      // has no type, so its last step raises and the handler adds one).
      {Let(Group({Bind("k", Chr('k'))}), Ap(V("ord"), C("True"))),
       "ord takes an argument of type Char, but is given one of type Bool\nin ord True\nin let {k= 107} in ord True", 1},
      // A binding of the let that fails: its application's line, then its
      // alternative's (the same text); the body is still inferred.
      {Let(Group({Bind("k", Ap(V("ord"), C("True")))}), Chr('k')),
       "ord takes an argument of type Char, but is given one of type Bool\nin ord True\nin ord True", 1},
  };
  for (const Case& c : cases) {
    Diagnostics_Support::Collector collect;
    Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
    XI::Infer(ctx, *c.expression);
    EXPECT_FALSE(ctx.Success()) << c.message;
    EXPECT_EQ(ctx.Error_Message(), c.message);
    EXPECT_EQ(collect.Diagnostics().size(), c.diagnostics) << c.message;
  }
}

// A failure deep in a large expression: the message keeps its first line
// and the first few lines of context, innermost first, each cut to a line's
// width; how deep the failure is, or how large the rest, changes nothing.
TEST(Core_Expressions_Inference, A_Deep_Failure_Keeps_A_Few_Short_Lines) {
  // id (id (... (ord True))), N deep.
  const auto chain = [](int n) {
    CE::Instance* e = Ap(V("ord"), C("True"));
    for (int k = 0; k < n; ++k) e = Ap(V("id"), e);
    return e;
  };
  // id (id (... ((:) [0, 1, ..., N - 1] (ord True)))), 8 deep: every line
  // after the first shows the list.
  const auto list = [](int n) {
    CE::Instance* e = C("[]");
    for (int k = n - 1; k >= 0; --k) e = Ap(C(":"), {Int(std::to_string(k)), e});
    e = Ap(C(":"), {e, Ap(V("ord"), C("True"))});
    for (int k = 0; k < 8; ++k) e = Ap(V("id"), e);
    return e;
  };
  const std::string mismatch = "ord takes an argument of type Char, but is given one of type Bool";
  std::string first_list;
  for (const int n : {1000, 2000}) {
    Diagnostics_Support::Collector collect;
    Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
    XI::Infer(ctx, *chain(n));
    EXPECT_EQ(ctx.Error_Message(), mismatch +
                                       "\nin ord True\nin id (ord True)\nin id (id (ord True))\n"
                                       "in id (id (id (ord True)))\nin id (id (id (id (ord True))))");
    EXPECT_EQ(collect.Diagnostics().size(), 1u);
    Inf::Inference_Context other = Inf::Initial_Context(Prelude());
    XI::Infer(other, *list(n));
    const std::string message = other.Error_Message();
    const std::string head = mismatch + "\nin ord True\n";
    ASSERT_EQ(message.substr(0, head.size()), head);
    std::size_t lines = 1;
    for (std::size_t at = head.size() - 1; at != std::string::npos; ++lines) {
      const std::size_t next = message.find('\n', at + 1);
      const std::string line = message.substr(at + 1, next == std::string::npos ? next : next - at - 1);
      // 99 characters of text, then the ellipsis (three bytes).
      EXPECT_EQ(line.size(), 102u) << line;
      EXPECT_EQ(line.substr(0, 3), "in ") << line;
      EXPECT_EQ(line.substr(99), "\u2026") << line;
      at = next;
    }
    EXPECT_EQ(lines, Inf::Error_Context_Lines) << message;
    if (n == 1000) first_list = message;
    EXPECT_EQ(message, first_list);
  }
}

// 1 + 1 + ... + 1: each step's unifier binds the chain's type so far to the
// next literal's, and no earlier binding is rebuilt for it; the work grows
// with the chain's length, not with its square.
TEST(Core_Expressions_Inference, An_Operator_Chain_Costs_Its_Length) {
  const auto rebuilt = [](int n) {
    CE::Instance* e = Int("1");
    for (int k = 1; k < n; ++k) e = Ap(V("+"), {e, Int("1")});
    Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
    const std::int64_t before = S::Rebuilt_Bindings();
    XI::Infer(ctx, *e);
    EXPECT_TRUE(ctx.Success()) << ctx.Error_Message();
    // One variable for the whole chain, under as many Num predicates.
    const CT::Reference t = ctx.Inferred_Type();
    EXPECT_TRUE(t->Is_Variable());
    const Pr::Predicate_Array now = ctx.Predicates();
    EXPECT_EQ(now.Length(), static_cast<std::size_t>(2 * n - 1));
    EXPECT_EQ(now(now.First()).Show(), "Num " + t->Show());
    EXPECT_EQ(now(now.First() + static_cast<std::int64_t>(now.Length()) - 1).Show(), "Num " + t->Show());
    return S::Rebuilt_Bindings() - before;
  };
  const std::int64_t once = rebuilt(2000);
  const std::int64_t twice = rebuilt(4000);
  EXPECT_LE(static_cast<double>(twice), 2.2 * static_cast<double>(once) + 10) << once << " " << twice;
}

TEST(Core_Expressions_Inference, The_First_Failure_Is_Reported_At_The_Innermost_Node) {
  Diagnostics_Support::Collector collect;
  Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
  // (\v -> v v) at 2:3 around the application v v at 2:9.
  CE::Instance* self = CE::Apply(At(2, 9), V("v"), V("v"));
  CE::Instance* lam = CE::Lambda(At(2, 3), Nm("v"), self);
  XI::Infer(ctx, *lam);
  ASSERT_FALSE(ctx.Success());
  // occurs check: a <-> a -> b, for v's type a and the application's b.
  const std::string message = ctx.Error_Message();
  const std::string head = "occurs check: ";
  const std::string tail = "\nin v v\nin \\v -> v v";
  ASSERT_EQ(message.substr(0, head.size()), head);
  ASSERT_GT(message.size(), head.size() + tail.size());
  ASSERT_EQ(message.substr(message.size() - tail.size()), tail);
  const std::string types = message.substr(head.size(), message.size() - head.size() - tail.size());
  const std::size_t arrow = types.find(" <-> ");
  ASSERT_NE(arrow, std::string::npos) << types;
  const std::string a = types.substr(0, arrow);
  EXPECT_EQ(a.substr(0, 3), "$t_");
  EXPECT_EQ(types.substr(arrow + 5, a.size() + 4), a + " -> ");
  ASSERT_EQ(collect.Diagnostics().size(), 1u);
  EXPECT_EQ(collect.Diagnostics()[0].Position.Line, 2);
  EXPECT_EQ(collect.Diagnostics()[0].Position.Column, 9);
  // Neither the application nor the lambda has a type.
  EXPECT_THROW((void)ctx.Type_Of(*self), Kelm::Constraint_Error);
  EXPECT_THROW((void)ctx.Type_Of(*lam), Kelm::Constraint_Error);
  EXPECT_TRUE(S::Is_Empty(ctx.Current_Substitution()));
  // The unbound name is reported where it stands.
  Inf::Inference_Context other = Inf::Initial_Context(Prelude());
  XI::Infer(other, *CE::Apply(At(4, 1), V("id"), CE::Variable(At(4, 4), Nm("missing"))));
  ASSERT_EQ(collect.Diagnostics().size(), 2u);
  EXPECT_EQ(collect.Diagnostics()[1].Position.Line, 4);
  EXPECT_EQ(collect.Diagnostics()[1].Position.Column, 4);
  EXPECT_EQ(collect.Diagnostics()[1].Message, "unbound variable: missing");
}

TEST(Core_Expressions_Inference, A_Failure_Inside_Nested_Applications_Restores_The_Environment) {
  // \f -> id (f 1 (ord f)): the innermost application fails to unify after
  // the lambda pushed f and the applications around it saved or pushed theirs.
  struct Case {
    const char* what;
    CE::Instance* expression;
  };
  const std::vector<Case> cases{
      {"unification", Lam("f", Ap(V("id"), Ap(Ap(V("f"), Int("1")), Ap(V("ord"), V("f")))))},
      {"missing type", Lam("f", Ap(V("id"), Ap(Ap(V("f"), Int("1")), V("absent"))))},
      {"inside a let", Lam("f", Let(Group({Bind("g", Ap(V("f"), V("f")))}), V("g")))},
  };
  for (const Case& c : cases) {
    Diagnostics_Support::Collector collect;
    const TE::Instance* start = Prelude();
    Inf::Inference_Context ctx = Inf::Initial_Context(start);
    XI::Infer(ctx, *c.expression);
    ASSERT_FALSE(ctx.Success()) << c.what;
    EXPECT_EQ(ctx.Type_Env(), start) << c.what;
    EXPECT_EQ(ctx.Saved_Type_Env_Count(), 0u) << c.what;
    // A later use of the lambda's name in the same context is unbound.
    const std::size_t before = collect.Diagnostics().size();
    XI::Infer(ctx, *V("f"));
    ASSERT_EQ(collect.Diagnostics().size(), before + 1) << c.what;
    EXPECT_EQ(collect.Diagnostics().back().Message, "unbound variable: f") << c.what;
  }
}

TEST(Core_Expressions_Inference, Alternatives) {
  // Just w -> w: Maybe t -> t, with w gone afterwards.
  Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
  A::Instance* just = Alt(PC("Just", {"w"}), V("w"));
  AI::Infer(ctx, *just);
  ASSERT_TRUE(ctx.Success());
  const CT::Reference t = ctx.Type_Of(*just)->Apply(ctx.Current_Substitution());
  ASSERT_TRUE(Is_Function(t));
  EXPECT_EQ(t->Left()->Right()->Show(), "Maybe " + t->Right()->Show());
  EXPECT_EQ(TE::Find(ctx.Type_Env(), Nm("w")), nullptr);
  EXPECT_EQ(ctx.Saved_Type_Env_Count(), 0u);
  // Without a pattern the alternative's type is its body's.
  A::Instance* plain = A::New_Body_Alt(Chr('p'));
  AI::Infer(ctx, *plain);
  EXPECT_EQ(ctx.Type_Of(*plain)->Show(), "Char");
  // An unknown constructor fails the context and names the alternative.
  Diagnostics_Support::Collector collect;
  A::Instance* unknown = Alt(PC("Nope", {"u"}), C("True"));
  AI::Infer(ctx, *unknown);
  EXPECT_FALSE(ctx.Success());
  EXPECT_EQ(ctx.Error_Message(), "unbound constructor: Nope\nin Nope u -> True");
  EXPECT_EQ(collect.Diagnostics().size(), 1u);
  EXPECT_THROW((void)ctx.Type_Of(*unknown), Kelm::Constraint_Error);
  // A constructor at the wrong arity fails the context, reported at the
  // alternative's body, with the environment restored all the same; the
  // body, whose variables are bound, adds nothing.
  Inf::Inference_Context other = Inf::Initial_Context(Prelude());
  const TE::Instance* before = other.Type_Env();
  const std::size_t reported = collect.Diagnostics().size();
  AI::Infer(other, *Alt(PC("Just", {"p", "q"}), V("p")));
  EXPECT_FALSE(other.Success());
  EXPECT_EQ(other.Error_Message(), "constructor Just takes 1 argument, but the pattern gives it 2\nin Just p q -> p");
  EXPECT_EQ(collect.Diagnostics().size(), reported + 1);
  EXPECT_EQ(other.Type_Env(), before);
  EXPECT_EQ(other.Saved_Type_Env_Count(), 0u);
}
