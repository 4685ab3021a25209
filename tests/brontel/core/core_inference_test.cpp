// Tests of the inference context: substitution, predicates, environments, recorded types and the outcome.
#include "brontel/core/core_inference.hpp"

#include <gtest/gtest.h>

#include "brontel/core/core_expressions.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/source.hpp"
#include "tests/brontel/core/core_node_support.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace S = Brontel::Core::Substitutions;
namespace U = Brontel::Core::Types::Unification;
using Brontel::Core::Inference::Inference_Context;

// Bindings are kept fully applied, so looking up a name needs no second pass over the result.
TEST(Core_Inference_Context, Extend_Binds_New_Names_Through_The_Current_Substitution) {
  Inference_Context ctx;
  EXPECT_TRUE(S::Is_Empty(ctx.Current_Substitution()));
  ctx.Extend_Substitution(S::Single(N("a"), CT::List_Of(Var("b"))));
  // Binding b also rewrites the stored a from [b] to [Int]; otherwise a would still mention a
  // variable that is already solved.
  ctx.Extend_Substitution(S::Single(N("b"), CT::Int_Type()));
  EXPECT_EQ(ctx.Current_Substitution().Show(), "{a:[Int];b:Int}");
  // A binding that comes back as the variable itself changes nothing.
  Inference_Context self;
  self.Extend_Substitution(S::Single(N("x"), Var("y")));
  self.Extend_Substitution(S::Single(N("y"), Var("y")));
  EXPECT_EQ(self.Current_Substitution().Show(), "{x:y}");
  // A copy is independent: it stays as it was when the context changes, and
  // the context stays when the copy is replaced.
  S::Instance copy = ctx.Current_Substitution();
  // Extending the context after the copy was taken must not write into anything the copy still
  // reads.
  ctx.Extend_Substitution(S::Single(N("c"), CT::List_Of(Var("d"))));
  EXPECT_EQ(copy.Show(), "{a:[Int];b:Int}");
  EXPECT_EQ(ctx.Current_Substitution().Show(), "{a:[Int];b:Int;c:[d]}");
  copy = S::Empty();
  EXPECT_EQ(ctx.Current_Substitution().Show(), "{a:[Int];b:Int;c:[d]}");
}

// A second binding for a bound name is not an overwrite: old and new type are unified, and what
// that yields is added too.
TEST(Core_Inference_Context, Extend_Unifies_With_An_Existing_Binding) {
  Inference_Context ctx;
  ctx.Extend_Substitution(S::Single(N("a"), CT::List_Of(Var("c"))));
  // [c] against [Char] leaves a list type for a and binds c to Char, which the next two checks
  // read back.
  ctx.Extend_Substitution(S::Single(N("a"), CT::List_Of(CT::Char_Type())));
  EXPECT_EQ(Var("a")->Apply(ctx.Current_Substitution())->Show(), "[Char]");
  EXPECT_EQ(Var("c")->Apply(ctx.Current_Substitution())->Show(), "Char");
  // The text is taken before the failing call, so the last check shows that the exception leaves
  // no partial change behind.
  const std::string before = ctx.Current_Substitution().Show();
  try {
    ctx.Extend_Substitution(S::Single(N("a"), CT::Int_Type()));
    ADD_FAILURE() << "incompatible binding accepted";
  } catch (const U::Unification_Error& e) {
    EXPECT_STREQ(e.what(), "types do not unify: [Char] <-> Int");
  }
  EXPECT_EQ(ctx.Current_Substitution().Show(), before);
}

TEST(Core_Inference_Context, Only_The_First_Binding_Of_A_Name_Counts) {
  Inference_Context ctx;
  // The kept Char comes from the second argument of Compose. Int is dropped, not unified with it:
  // Int against Char would throw, as incompatible bindings do in the test above.
  ctx.Extend_Substitution(S::Compose(S::Single(N("a"), CT::Int_Type()), S::Single(N("a"), CT::Char_Type())));
  EXPECT_EQ(ctx.Current_Substitution().Show(), "{a:Char}");
}

TEST(Core_Inference_Context, Unify_Under_Leaves_The_Context_Unchanged_On_Failure) {
  Inference_Context ctx;
  // p meets Int and q meets p, so q becomes Int through p.
  U::Unify_Under(ctx, Fn(Var("p"), Var("q")), Fn(CT::Int_Type(), Var("p")));
  EXPECT_EQ(Var("q")->Apply(ctx.Current_Substitution())->Show(), "Int");
  const std::string before = ctx.Current_Substitution().Show();
  // q already stands for Int, so Char is compared with Int and not bound to q.
  EXPECT_THROW(U::Unify_Under(ctx, Var("q"), CT::Char_Type()), U::Unification_Error);
  EXPECT_EQ(ctx.Current_Substitution().Show(), before);
  // r would have to contain itself, an infinite type, so this fails although r is unbound.
  EXPECT_THROW(U::Unify_Under(ctx, Var("r"), CT::List_Of(Var("r"))), U::Unification_Error);
  EXPECT_EQ(ctx.Current_Substitution().Show(), before);
}

namespace {

namespace Inf = Brontel::Core::Inference;
namespace Pr = Brontel::Core::Predicates;
namespace QT = Brontel::Core::Qualified_Types;
namespace TE = Brontel::Core::Type_Env;
namespace Sch = Brontel::Core::Schemes;
namespace Err = Brontel::Errors;
using namespace Core_Node_Support;

// Makes a context deferring Eq p0, Eq p1 and so on. Names count from 0 but positions from 1, so
// position 2 holds p1. A count of 0 adds an empty array.
Inf::Inference_Context With_Predicates(int count) {
  Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
  std::vector<Pr::Instance> ps;
  for (int i = 0; i < count; ++i) ps.push_back(Pr::Predicate("Eq", Var("p" + std::to_string(i))));
  ctx.Add_Predicates(Pr::Predicate_Array(ps));
  return ctx;
}

}  // namespace

TEST(Core_Inference_Context, Starts_Successful_Over_Its_Environment) {
  const Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
  EXPECT_TRUE(ctx.Success());
  EXPECT_FALSE(ctx.Rejected());
  EXPECT_EQ(ctx.Error_Message(), "");
  // This compares pointers, so it relies on Empty giving the same environment at each call.
  EXPECT_EQ(ctx.Type_Env(), TE::Empty());
  EXPECT_EQ(ctx.Classes(), nullptr);
  EXPECT_EQ(ctx.Inferred_Type(), nullptr);
  EXPECT_EQ(ctx.Predicate_Count(), 0);
  // Create takes its environment from the argument and not from the context it is called on, and
  // null is accepted.
  const std::unique_ptr<Inf::Inference_Context> made = ctx.Create(nullptr);
  EXPECT_TRUE(made->Success());
  EXPECT_EQ(made->Type_Env(), nullptr);
}

TEST(Core_Inference_Context, Truncate_Keeps_The_Predicates_Before_The_Position) {
  struct Case {
    int deferred;
    std::int64_t position;
    std::int64_t remaining;
  };
  // The position is the first one dropped, so position - 1 predicates remain, or fewer if there
  // are not that many: 3 deferred cut at 2 leave 1, cut at 4 or 9 leave 3.
  for (const Case c : {Case{3, 1, 0}, Case{3, 4, 3}, Case{3, 9, 3}, Case{3, 2, 1}, Case{0, 1, 0}}) {
    Inf::Inference_Context ctx = With_Predicates(c.deferred);
    ctx.Truncate_Predicates(c.position);
    EXPECT_EQ(ctx.Predicate_Count(), c.remaining) << c.deferred << " at " << c.position;
  }
  Inf::Inference_Context ctx = With_Predicates(2);
  const Pr::Predicate_Array before = ctx.Deferred_Predicates();
  ctx.Truncate_Predicates(2);
  ASSERT_EQ(ctx.Predicate_Count(), 1);
  // Compares the predicate itself, since a right count would not show which end was cut.
  EXPECT_EQ(ctx.Deferred_Predicates()(1), before(1));
  // Positions start at 1, so 0 is refused, whereas a position past the end simply keeps
  // everything.
  EXPECT_THROW(ctx.Truncate_Predicates(0), Kelm::Assertion_Error);
  ctx.Clear_Predicates();
  EXPECT_EQ(ctx.Predicate_Count(), 0);
}

TEST(Core_Inference_Context, Predicates_Carry_The_Substitution_Deferred_Ones_Do_Not) {
  Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
  const CT::Reference a = Var("pa");
  const CT::Reference kept = CT::List_Of(Var("pb"));
  ctx.Add_Predicates(Pr::Predicate_Array({Pr::Predicate("Num", a), Pr::Predicate("Eq", kept)}));
  ctx.Extend_Substitution(S::Single(N("pa"), CT::Int_Type()));
  // The substitution was extended after the predicates were added, and it still reaches them,
  // because it is applied when they are read.
  const Pr::Predicate_Array now = ctx.Predicates();
  ASSERT_EQ(now.First(), 1);
  ASSERT_EQ(now.Length(), 2u);
  EXPECT_EQ(now(1).Show(), "Num Int");
  // An unchanged type is the very node deferred, so the predicates compare equal.
  EXPECT_EQ(now(2), Pr::Predicate("Eq", kept));
  // The stored predicate still names pa; reading through Predicates did not rewrite it.
  EXPECT_EQ(ctx.Deferred_Predicates()(1), Pr::Predicate("Num", a));
}

// From a position on: the same predicates as Predicates and
// Deferred_Predicates hold there, indexed from 1; none past the last.
TEST(Core_Inference_Context, Predicates_From_A_Position) {
  Inf::Inference_Context ctx = With_Predicates(3);
  // p1 sits at position 2, so it comes first in the arrays taken from 2 below.
  ctx.Extend_Substitution(S::Single(N("p1"), CT::Int_Type()));
  const Pr::Predicate_Array from_two = ctx.Predicates_From(2);
  ASSERT_EQ(from_two.First(), 1);
  ASSERT_EQ(from_two.Length(), 2u);
  EXPECT_EQ(from_two(1).Show(), "Eq Int");
  EXPECT_EQ(from_two(2).Show(), "Eq p2");
  // The same position without the substitution: p1 is not yet replaced by Int.
  EXPECT_EQ(ctx.Deferred_Predicates_From(2)(1).Show(), "Eq p1");
  EXPECT_EQ(ctx.Predicates_From(1).Length(), 3u);
  // One past the last of three predicates is a valid position and gives an empty array, as does
  // the far larger 9 below.
  EXPECT_EQ(ctx.Predicates_From(4).Length(), 0u);
  EXPECT_EQ(ctx.Deferred_Predicates_From(9).Length(), 0u);
  EXPECT_THROW((void)ctx.Predicates_From(0), Kelm::Assertion_Error);
}

TEST(Core_Inference_Context, Error_Line_Reports_Once_And_Joins_Lines) {
  Diagnostics_Support::Collector collect;
  Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
  // On a context that is still successful the line acts as an error of its own: it fails the
  // context, becomes the message and is reported.
  Inf::Add_Error_Line(ctx, "first problem");
  EXPECT_FALSE(ctx.Success());
  EXPECT_EQ(ctx.Error_Message(), "first problem");
  ASSERT_EQ(collect.Diagnostics().size(), 1u);
  EXPECT_EQ(collect.Diagnostics()[0], (Err::Diagnostic{{"", 0, 0}, "first problem", false}));
  // The context has failed already, so this line joins the message after a newline and is not
  // reported again.
  Inf::Add_Error_Line(ctx, "in f x");
  EXPECT_EQ(ctx.Error_Message(), "first problem\nin f x");
  EXPECT_EQ(collect.Diagnostics().size(), 1u);
  // A later Error replaces the message and reports again.
  Inf::Error(ctx, "second problem");
  EXPECT_EQ(ctx.Error_Message(), "second problem");
  EXPECT_EQ(collect.Diagnostics().size(), 2u);
}

// A line may take 100 columns. A longer one keeps its first 99 and ends in an ellipsis, which
// makes 100 again. The empty line still adds its newline.
TEST(Core_Inference_Context, Error_Lines_Are_Few_And_Cut_To_A_Line) {
  struct Case {
    std::string line;
    std::string kept;
  };
  const std::string ninety_nine(99, 'x');
  // "é" is one column of two bytes.
  std::string accented;
  // This gives 100 columns in 200 bytes, kept whole. With one more character the cut falls after
  // 99 columns, which is byte 198, so the limit counts characters and never splits one.
  for (int k = 0; k < 100; ++k) accented += "\u00e9";
  const std::vector<Case> cases{
      {"", ""},
      {ninety_nine + "y", ninety_nine + "y"},
      {ninety_nine + "yz", ninety_nine + "\u2026"},
      {ninety_nine + "y" + std::string(5000, 'z'), ninety_nine + "\u2026"},
      {accented, accented},
      {accented + "!", accented.substr(0, 99 * 2) + "\u2026"},
  };
  for (const Case& c : cases) {
    Diagnostics_Support::Collector collect;
    Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
    // The context must fail first, or the line under test would become the message itself instead
    // of being joined to it.
    Inf::Error(ctx, "the problem");
    Inf::Add_Error_Line(ctx, c.line);
    EXPECT_EQ(ctx.Error_Message(), "the problem\n" + c.kept) << c.line.size();
  }
  // Lines past the first few are dropped, and a new Error starts again.
  Diagnostics_Support::Collector collect;
  Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
  Inf::Error(ctx, "deep");
  // Of these eight lines five are kept, so a deeply nested failure cannot grow the message without
  // bound.
  for (int k = 1; k <= 8; ++k) Inf::Add_Error_Line(ctx, "in " + std::to_string(k));
  EXPECT_EQ(ctx.Error_Message(), "deep\nin 1\nin 2\nin 3\nin 4\nin 5");
  Inf::Error(ctx, "again");
  // The new Error also cleared the count of lines, or this one would be dropped as the sixth.
  Inf::Add_Error_Line(ctx, "in 9");
  EXPECT_EQ(ctx.Error_Message(), "again\nin 9");
  // Two errors give two reports; the lines added to them give none.
  EXPECT_EQ(collect.Diagnostics().size(), 2u);
}

TEST(Core_Inference_Context, Error_At_Reports_At_The_Location) {
  Diagnostics_Support::Collector collect;
  Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
  CE::Instance* at = CE::Variable(Brontel::Source::To_Location("infer_here.hs", 3, 7), Nm("x"));
  // Position and message travel separately: the location is read from the node, and the text is
  // stored without it.
  Inf::Error_At(ctx, *at, "unbound variable: x");
  EXPECT_FALSE(ctx.Success());
  EXPECT_EQ(ctx.Error_Message(), "unbound variable: x");
  ASSERT_EQ(collect.Diagnostics().size(), 1u);
  EXPECT_EQ(collect.Diagnostics()[0].Position.Line, 3);
  EXPECT_EQ(collect.Diagnostics()[0].Position.Column, 7);
  EXPECT_EQ(collect.Diagnostics()[0].Message, "unbound variable: x");
}

TEST(Core_Inference_Context, Reject_Counts_An_Error_And_Keeps_Success) {
  Diagnostics_Support::Collector collect;
  Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
  // The counter belongs to no context and may already hold errors from earlier tests, so the check
  // compares with this value and not with 0.
  const std::int32_t errors = Err::Error_Count();
  ctx.Reject();
  EXPECT_TRUE(ctx.Rejected());
  EXPECT_TRUE(ctx.Success());
  EXPECT_EQ(ctx.Error_Message(), "");
  EXPECT_EQ(Err::Error_Count(), errors + 1);
  // Reject raises the count but writes no diagnostic, so the text has to be reported by other
  // means.
  EXPECT_TRUE(collect.Diagnostics().empty());
  Inf::Error(ctx, "later");
  // Rejecting a context that has already failed leaves its message alone.
  ctx.Reject();
  EXPECT_EQ(ctx.Error_Message(), "later");
}

// The current environment is held apart from the stack of saved ones. Save and Push both stack the
// current one; Push then installs another, while Save leaves it in place.
TEST(Core_Inference_Context, Environment_Stack_Saves_Pushes_And_Pops) {
  const TE::Instance* outer = TE::Insert(TE::Empty(), Nm("x"), Sch::To_Scheme(CT::Int_Type()));
  const TE::Instance* inner = TE::Insert(outer, Nm("y"), Sch::To_Scheme(CT::Char_Type()));
  Inf::Inference_Context ctx = Inf::Initial_Context(outer);
  ctx.Save_Type_Env();
  EXPECT_EQ(ctx.Type_Env(), outer);
  ctx.Push_Type_Env(inner);
  EXPECT_EQ(ctx.Type_Env(), inner);
  // Set replaces the current environment without touching the stack, so the count below is still
  // the two from Save and Push.
  ctx.Set_Type_Env(TE::Empty());
  EXPECT_EQ(ctx.Saved_Type_Env_Count(), 2u);
  // Drops the environment just set and brings back outer, which Push had stacked.
  ctx.Pop_Type_Env();
  EXPECT_EQ(ctx.Type_Env(), outer);
  ctx.Pop_Type_Env();
  EXPECT_EQ(ctx.Type_Env(), outer);
  // Both entries are used up, so every Pop must be matched by an earlier Save or Push.
  EXPECT_THROW(ctx.Pop_Type_Env(), Kelm::Assertion_Error);
}

TEST(Core_Inference_Context, Recorded_Types_And_Their_Failures) {
  Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
  CE::Instance* e = Ap(V("f"), V("x"));
  // The exception text contains the expression, so the handler checks that text as well as the
  // type.
  try {
    (void)ctx.Type_Of(*e);
    ADD_FAILURE() << "a type for an unrecorded node";
  } catch (const Kelm::Constraint_Error& error) {
    EXPECT_STREQ(error.what(), "no binding for expression: f x");
  }
  // The same missing record raises an assertion here, where Type_Of raises a constraint error.
  EXPECT_THROW((void)ctx.Checked_Type_Of(*e), Kelm::Assertion_Error);
  Inf::Set_Type(ctx, *e, Var("r"));
  EXPECT_EQ(ctx.Type_Of(*e)->Show(), "r");
  // A node's type is recorded once; a second record is refused even though r and s could be
  // unified.
  EXPECT_THROW(Inf::Set_Type(ctx, *e, Var("s")), Kelm::Assertion_Error);
  ctx.Add_Predicates(Pr::Predicate_Array({Pr::Predicate("Show", Var("r"))}));
  ctx.Extend_Substitution(S::Single(N("r"), CT::Int_Type()));
  // The predicates are substituted, the recorded type is not.
  EXPECT_EQ(ctx.Qualified_Type_Of(*e)->Show(), "Show Int => r");
}

TEST(Core_Inference_Context, A_Copy_Shares_No_Container) {
  Inf::Inference_Context original = With_Predicates(1);
  CE::Instance* first = V("x");
  CE::Instance* second = V("y");
  Inf::Set_Type(original, *first, CT::Int_Type());
  // Each change below touches a different part of the copy: predicates, substitution, saved
  // environments and recorded types.
  Inf::Inference_Context copy = original;
  copy.Add_Predicates(Pr::Predicate_Array({Pr::Predicate("Num", Var("c"))}));
  copy.Extend_Substitution(S::Single(N("c"), CT::Int_Type()));
  copy.Save_Type_Env();
  Inf::Set_Type(copy, *second, CT::Char_Type());
  EXPECT_EQ(original.Predicate_Count(), 1);
  EXPECT_TRUE(S::Is_Empty(original.Current_Substitution()));
  EXPECT_EQ(original.Saved_Type_Env_Count(), 0u);
  // Both contexts can be asked about the same node, but the record of its type belongs to the
  // context that made it.
  EXPECT_THROW((void)original.Type_Of(*second), Kelm::Constraint_Error);
  // And the other way round: the original's later records stay its own.
  Inf::Set_Type(original, *second, CT::Double_Type());
  // The original has since recorded Double for this node, without the assertion a repeated record
  // would raise, and the copy still answers Char.
  EXPECT_EQ(copy.Type_Of(*second)->Show(), "Char");
  EXPECT_EQ(copy.Type_Of(*first)->Show(), "Int");
  // A substitution both hold: each one's extension stays its own.
  Inf::Inference_Context other = copy;
  // Both start from {c:Int}. Binding d to Char in one and to e in the other would clash if they
  // shared the substitution.
  other.Extend_Substitution(S::Single(N("d"), CT::Char_Type()));
  copy.Extend_Substitution(S::Single(N("d"), Var("e")));
  EXPECT_EQ(copy.Current_Substitution().Show(), "{c:Int;d:e}");
  EXPECT_EQ(other.Current_Substitution().Show(), "{c:Int;d:Char}");
  Inf::Inference_Context assigned = Inf::Initial_Context(nullptr);
  assigned = copy;
  Inf::Set_Type(assigned, *Lam("z", V("z")), CT::Int_Type());
  // The two are Eq p0, copied from the original, and Num c, added to the copy before the
  // assignment.
  EXPECT_EQ(copy.Predicate_Count(), 2);
}

TEST(Core_Inference_Context, Update_Types_Rewrites_Every_Qualified_Type) {
  Inf::Inference_Context ctx = Inf::Initial_Context(TE::Empty());
  CE::Instance* f = V("f");
  CE::Instance* x = V("x");
  CE::Instance* app = Ap(f, x);
  // Contains no variables, so applying the substitution cannot change it and the pointer can be
  // compared afterwards.
  const QT::Instance* fixed = QT::Qualified_Type(Pr::Predicate_Array(), CT::Char_Type());
  // u gets a binding and w does not, so the result shows a replaced and a kept variable in one
  // type.
  f->Set_QT(QT::Qualified_Type(Pr::Predicate_Array({Pr::Predicate("Eq", Var("u"))}), Fn(Var("u"), Var("w"))));
  x->Set_QT(fixed);
  ctx.Extend_Substitution(S::Single(N("u"), CT::Int_Type()));
  // Only the root is passed; f and x are reached through it, though the root has no qualified type
  // itself.
  ctx.Update_Types(*app);
  EXPECT_EQ(f->QT()->Show(), "Eq Int => Int -> w");
  // Nothing changed: the very same qualified type stays; no type is invented.
  EXPECT_EQ(x->QT(), fixed);
  EXPECT_FALSE(app->Has_QT());
}

TEST(Core_Inference_Context, Numeric_Classes) {
  for (const char* c : {"Num", "Real", "Integral", "Fractional", "Floating", "RealFrac", "RealFloat"})
    EXPECT_TRUE(Inf::Is_Numeric_Class(c)) << c;
  // Names must match exactly: another case ("num"), a longer name ("Numeric") and the empty name
  // do not count.
  for (const char* c : {"Eq", "Show", "num", "Numeric", ""}) EXPECT_FALSE(Inf::Is_Numeric_Class(c)) << c;
}
