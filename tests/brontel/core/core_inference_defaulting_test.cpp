// Tests of defaulting: which variables become Int or Ratio Int, and the reports of what is left.
#include "brontel/core/core_inference_defaulting.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/source.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/core/inference_support.hpp"

using namespace Inference_Support;
namespace Defaulting = Brontel::Core::Inference::Defaulting;
namespace Tv = Brontel::Core::Tyvars;

namespace {

// Builds a context over the prelude and runs both defaulting steps on it. The context is handed
// the address of the classes member, which is declared first and so is destroyed after the
// context.
struct Fixture {
  Class_Environment_Support::Test_Classes classes = Prelude_Classes();
  Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
  Diagnostics_Support::Collector collect;
  explicit Fixture(bool with_classes = true) {
    // Left out, the context has no class environment, so no instances are at hand to reduce or
    // check a predicate.
    if (with_classes) ctx.Set_Classes(&classes);
  }
  // Default_Group then Default, as binding-group inference calls them.
  void Run(std::vector<Pr::Instance> ps, const Tv::Tyvar_Array& fixed = Tv::Tyvar_Array(),
           const CB::Instance* binding = nullptr) {
    // Both calls get the same array, still written with the original variables. What Default_Group
    // settles reaches Default through the context's substitution, not through the array.
    const Pr::Predicate_Array array(std::move(ps));
    Defaulting::Default_Group(ctx, array, fixed);
    Defaulting::Default(ctx, array, fixed, binding);
  }
  // A variable without a binding shows as its own name, so a result such as "dv" means that it was
  // not defaulted.
  std::string Now(CT::Reference t) const { return t->Apply(ctx.Current_Substitution())->Show(); }
};

Tv::Tyvar_Array Fixed(const std::string& name) { return Tv::Tyvar_Array({Tv::Tyvar(Nm(name), Kn::Star)}); }

}  // namespace

// Order within the group does not matter, and a group without a numeric class leaves its variable
// open. Num beside Small also stays open, so having a numeric class is necessary but not enough.
TEST(Core_Inference_Defaulting, Which_Variables_Are_Defaulted) {
  struct Case {
    std::vector<std::string> classes;
    const char* result;  // the variable's type afterwards
  };
  const std::vector<Case> cases{
      {{"Num", "Show"}, "Int"},
      {{"Show", "Num"}, "Int"},
      {{"Fractional"}, "Ratio Int"},
      {{"Eq", "Show"}, "dv"},
      {{"Num", "Small"}, "dv"},
  };
  for (const Case& c : cases) {
    Fixture f;
    std::vector<Pr::Instance> ps;
    for (const std::string& k : c.classes) ps.push_back(Pred(k, Var("dv")));
    // Default is left out on purpose of the check below: it would report the open variable of {Eq,
    // Show} as ambiguous, while Default_Group leaves it without a diagnostic.
    Defaulting::Default_Group(f.ctx, Pr::Predicate_Array(ps), Tv::Tyvar_Array());
    EXPECT_EQ(f.Now(Var("dv")), c.result) << c.classes.front() << " " << c.classes.back();
    EXPECT_TRUE(f.collect.Diagnostics().empty());
  }
  // Eq [v] beside Num v: not only the variable itself, so v stays; unless
  // an instance first reduces Eq [v] to Eq v.
  for (const bool with_classes : {false, true}) {
    Fixture f(with_classes);
    Defaulting::Default_Group(f.ctx, Pr::Predicate_Array({Pred("Num", Var("dw")), Pred("Eq", CT::List_Of(Var("dw")))}),
                     Tv::Tyvar_Array());
    EXPECT_EQ(f.Now(Var("dw")), with_classes ? "Int" : "dw");
  }
  // A fixed variable is neither defaulted nor reported.
  Fixture g;
  // With nothing fixed, Num and Show on one variable give Int, as in the first case above, so the
  // fixed set alone keeps dx open here.
  g.Run({Pred("Num", Var("dx")), Pred("Show", Var("dx"))}, Fixed("dx"));
  EXPECT_EQ(g.Now(Var("dx")), "dx");
  EXPECT_TRUE(g.ctx.Success());
  EXPECT_TRUE(g.collect.Diagnostics().empty());
}

TEST(Core_Inference_Defaulting, Reduced_Predicates_Reach_The_Variable) {
  // Show [v] reduces to Show v, which with Num v defaults v.
  Fixture f;
  f.Run({Pred("Show", CT::List_Of(Var("dl"))), Pred("Num", Var("dl"))});
  EXPECT_EQ(f.Now(Var("dl")), "Int");
  // Default also accepts Show [dl], now Show [Int]. Had dl stayed open, the context would have
  // failed, as it does for Show (Maybe rb) in the reports below.
  EXPECT_TRUE(f.ctx.Success());
}

TEST(Core_Inference_Defaulting, Without_Classes_Int_Holds_All_But_The_Fractional_Classes) {
  Fixture f(false);
  f.Run({Pred("Num", Var("da")), Pred("Fractional", Var("db")), Pred("Eq", Var("dc"))});
  EXPECT_EQ(f.Now(Var("da")), "Int");
  // With classes a lone Fractional gives Ratio Int; without them the variable keeps its name.
  EXPECT_EQ(f.Now(Var("db")), "db");
  // Nothing is checked without classes.
  EXPECT_TRUE(f.ctx.Success());
  EXPECT_FALSE(f.ctx.Rejected());
  EXPECT_TRUE(f.collect.Diagnostics().empty());
}

// Run gets no binding here, so a problem fails the context itself: Success turns false, the
// message is stored and Rejected stays false.
TEST(Core_Inference_Defaulting, Reports_Of_An_Expression_Fail_The_Context) {
  struct Case {
    std::vector<Pr::Instance> predicates;
    std::string message;
  };
  // Messages name the reduced predicate: Show (Maybe rb) becomes Show rb before rb is found
  // ambiguous. Two predicates on one variable give one report, which names the first, Eq ra.
  const std::vector<Case> cases{
      {{Pred("Eq", Var("ra")), Pred("Show", Var("ra"))}, "ambiguous type variable ra in Eq ra"},
      {{Pred("Show", Maybe(Var("rb")))}, "ambiguous type variable rb in Show rb"},
      {{Pred("Num", Bool())}, "no instance for Num Bool"},
      {{Pred("Show", Fn(CT::Int_Type(), CT::Int_Type()))}, "no instance for Show (Int -> Int)"},
      // The innermost predicate that nothing proves is named.
      {{Pred("Show", CT::List_Of(Fn(Var("rc"), Var("rc"))))}, "no instance for Show (rc -> rc)"},
      {{Pred("Small", Maybe(Var("rd")))}, "no instance for Small (Maybe rd)"},
      // The first problem only.
      {{Pred("Num", Bool()), Pred("Eq", Var("re"))}, "no instance for Num Bool"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Run(c.predicates);
    EXPECT_FALSE(f.ctx.Success()) << c.message;
    EXPECT_FALSE(f.ctx.Rejected());
    EXPECT_EQ(f.ctx.Error_Message(), c.message);
    ASSERT_EQ(f.collect.Diagnostics().size(), 1u) << c.message;
    // Without a binding there is no source position to give, so the file is empty and line and
    // column are 0.
    EXPECT_EQ(f.collect.Diagnostics()[0].Position, (Brontel::Errors::Source_Position{"", 0, 0}));
  }
}

// With a binding the same kinds of problem mark the context rejected but keep it successful.
TEST(Core_Inference_Defaulting, Reports_Of_A_Binding_Reject_The_Context) {
  // New_Implicit is given no location of its own, so the position 12:3 expected below can come
  // only from this body.
  CE::Instance* body = CE::Variable(Brontel::Source::To_Location("default_here.hs", 12, 3), Nm("x"));
  const CB::Instance* named = CB::New_Implicit(Nm("named"), Alts({A::New_Body_Alt(body)}), false);
  // A generated name would mean nothing to a reader, so its report ends without the "needed by"
  // part.
  const CB::Instance* generated = CB::New_Implicit(Brontel::Names::New_Name(), Alts({A::New_Body_Alt(body)}), false);
  {
    // The block ends this fixture, and its collector with it, before the second one is made.
    Fixture f;
    f.Run({Pred("Eq", Var("rf"))}, Tv::Tyvar_Array(), named);
    EXPECT_TRUE(f.ctx.Success());
    EXPECT_TRUE(f.ctx.Rejected());
    ASSERT_EQ(f.collect.Diagnostics().size(), 1u);
    EXPECT_EQ(f.collect.Diagnostics()[0].Message, "ambiguous type variable rf in Eq rf, needed by named");
    EXPECT_EQ(f.collect.Diagnostics()[0].Position.Line, 12);
    EXPECT_EQ(f.collect.Diagnostics()[0].Position.Column, 3);
  }
  Fixture g;
  g.Run({Pred("Show", Fn(Bool(), Bool()))}, Tv::Tyvar_Array(), generated);
  ASSERT_EQ(g.collect.Diagnostics().size(), 1u);
  EXPECT_EQ(g.collect.Diagnostics()[0].Message, "no instance for Show (Bool -> Bool)");
  const CB::Instance* empty = CB::New_Implicit(Nm("empty"), A::Alt_Array(), false);
  // A binding without alternatives is refused by Default even when there are no predicates to
  // report. Creating such a binding is accepted, as the line above shows.
  EXPECT_THROW(g.Run({}, Tv::Tyvar_Array(), empty), Kelm::Assertion_Error);
}

// A context that failed no longer unifies alternatives with their types:
// what it leaves open is not reported again as ambiguous or unproved.
TEST(Core_Inference_Defaulting, After_A_Failure_Nothing_More_Is_Reported) {
  CE::Instance* body = CE::Variable(Brontel::Source::To_Location("default_here.hs", 4, 1), Nm("x"));
  const CB::Instance* main_binding = CB::New_Implicit(Nm("main"), Alts({A::New_Body_Alt(body)}), false);
  Fixture f;
  Inf::Error(f.ctx, "unbound variable: lenght");
  ASSERT_EQ(f.collect.Diagnostics().size(), 1u);
  // On a context that had not failed, Num Bool alone would be reported and, with a binding given,
  // would set Rejected.
  f.Run({Pred("Monad", Var("rg")), Pred("Show", Var("rh")), Pred("Num", Bool())}, Tv::Tyvar_Array(), main_binding);
  EXPECT_EQ(f.collect.Diagnostics().size(), 1u);
  EXPECT_EQ(f.ctx.Error_Message(), "unbound variable: lenght");
  EXPECT_FALSE(f.ctx.Rejected());
}

// The class name ends at the first space. What follows is wrapped when it has a space outside
// brackets: "Maybe a" is, "[a -> b]" is not. Starting with a bracket is not enough to skip it,
// since in "(a -> b) -> c" the bracket closes before the end.
TEST(Core_Inference_Defaulting, Parenthesize) {
  struct Case {
    const char* text;
    const char* result;
  };
  for (const Case c : {Case{"Num a", "Num a"}, Case{"Show Maybe a", "Show (Maybe a)"}, Case{"Eq (a,b)", "Eq (a,b)"},
                       Case{"Eq [a]", "Eq [a]"}, Case{"Eq [a] -> b", "Eq ([a] -> b)"},
                       Case{"Show (a -> b) -> c", "Show ((a -> b) -> c)"}, Case{"Show [a -> b]", "Show [a -> b]"},
                       Case{"Top", "Top"}})
    EXPECT_EQ(Defaulting::Parenthesize(c.text), c.result) << c.text;
}
