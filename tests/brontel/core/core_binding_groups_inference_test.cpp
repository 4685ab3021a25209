// Tests of binding-group inference: generalised components, explicit signatures and their failure texts.
#include "brontel/core/core_binding_groups_inference.hpp"

#include <gtest/gtest.h>

#include "brontel/core/core_expressions_inference.hpp"
#include "brontel/foundations/core_types_unification.hpp"
#include "brontel/foundations/source.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/core/inference_support.hpp"

using namespace Inference_Support;
namespace BI = Brontel::Core::Binding_Groups::Inference;
namespace Src = Brontel::Source;

namespace {

// describe is a method of Small with a predicate of its own on its second
// argument; const is the usual one.
const TE::Instance* Names_In_Scope() {
  const CT::Reference a = Var("a");
  const CT::Reference b = Var("b");
  const TE::Instance* e = Prelude();
  e = TE::Insert_Named(e, "describe", Over({Pred("Small", a), Pred("Show", b)}, Fn(a, Fn(b, CT::String_Type()))));
  e = TE::Insert_Named(e, "const", Over(Fn(a, Fn(b, a))));
  return e;
}

struct Fixture {
  Class_Environment_Support::Test_Classes classes = Prelude_Classes();
  const TE::Instance* start = Names_In_Scope();
  Inf::Inference_Context ctx = Inf::Initial_Context(start);
  Diagnostics_Support::Collector collect;
  explicit Fixture(bool with_classes = true) {
    if (with_classes) ctx.Set_Classes(&classes);
  }
  void Infer(std::vector<const CB::Instance*> explicit_bindings,
             std::vector<std::vector<const CB::Instance*>> components) {
    BI::Infer(ctx, *Group_Of(std::move(explicit_bindings), std::move(components)));
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& d : collect.Diagnostics()) texts.push_back(d.Message);
    return texts;
  }
  std::string Now(CT::Reference t) const { return t->Apply(ctx.Current_Substitution())->Show(); }
};

// The list [x].
CE::Instance* Singleton(CE::Instance* x) { return Ap(C(":"), {x, C("[]")}); }

// even 0 = True; even n = odd (n - 1), and odd the other way round.
const CB::Instance* Even_Or_Odd(const std::string& name, const std::string& other, const std::string& at_zero) {
  return Implicit(name, {Alt(PI("0"), C(at_zero)), Alt(PV("n"), Ap(V(other), Ap(V("-"), {V("n"), Int("1")})))});
}

const Src::Source_Location At(std::int32_t line, std::int32_t column) {
  return Src::To_Location("groups_here.hs", line, column);
}

}  // namespace

TEST(Core_Binding_Groups_Inference, Inferred_Schemes) {
  Fixture f;
  // map f = let go [] = []; go (y:ys) = f y : go ys in go
  const CB::Instance* go = Implicit("go", {Alt(PC("[]"), C("[]")),
                                          Alt(PC(":", {"y", "ys"}), Ap(C(":"), {Ap(V("f"), V("y")), Ap(V("go"), V("ys"))}))});
  const CB::Instance* mymap = Implicit("mymap", {Alt(PV("f"), Let(Group_Of({}, {{go}}), V("go")))});
  const CB::Instance* even = Even_Or_Odd("even", "odd", "True");
  const CB::Instance* odd = Even_Or_Odd("odd", "even", "False");
  CE::Instance* three = Int("1");
  const CB::Instance* shown = Implicit("shown", {A::New_Body_Alt(Ap(V("show"), Ap(V("+"), {three, Int("2")})))});
  CE::Instance* half_one = Int("1");
  const CB::Instance* half = Implicit("half", {A::New_Body_Alt(Ap(V("show"), Ap(V("/"), {half_one, Int("2")})))});
  const CB::Instance* two = Implicit("two", {A::New_Body_Alt(Ap(V("+"), {Int("1"), Int("1")}))});
  const CB::Instance* ident = Implicit("ident", {Alt(PV("x"), V("x"))});
  f.Infer({}, {{mymap}, {even, odd}, {shown}, {half}, {two}, {ident}});
  ASSERT_TRUE(f.ctx.Success()) << f.ctx.Error_Message();
  EXPECT_FALSE(f.ctx.Rejected());
  EXPECT_TRUE(f.collect.Diagnostics().empty());
  struct Case {
    const char* name;
    const char* scheme;
  };
  for (const Case c : {Case{"mymap", "(a -> b) -> [a] -> [b]"}, Case{"even", "(Num a,Eq a) => a -> Bool"},
                       Case{"odd", "(Num a,Eq a) => a -> Bool"}, Case{"shown", "[Char]"}, Case{"half", "[Char]"},
                       // The variable of two's own type is not ambiguous.
                       Case{"two", "Num a => a"}, Case{"ident", "a -> a"}})
    EXPECT_EQ(Scheme_Of(f.ctx, c.name), c.scheme) << c.name;
  // The ambiguous variables were defaulted: Show and Num to Int, Show and
  // Fractional to Ratio Int (no instance makes Int Fractional).
  EXPECT_EQ(f.Now(f.ctx.Type_Of(*three)), "Int");
  EXPECT_EQ(f.Now(f.ctx.Type_Of(*half_one)), "Ratio Int");
  EXPECT_TRUE(CB::Predicates(*shown).Is_Empty());
  // One component: the same retained predicates for both.
  EXPECT_EQ(CB::Predicates(*even).Length(), 2u);
  EXPECT_EQ(CB::Predicates(*even), CB::Predicates(*odd));
  EXPECT_EQ(CB::Predicates(*two).Length(), 1u);
  EXPECT_EQ(TE::Find(f.ctx.Type_Env(), Nm("go")), nullptr);
}

TEST(Core_Binding_Groups_Inference, Monomorphic_Bindings_Keep_Their_Variables_And_Pass_Their_Predicates_On) {
  Fixture f;
  // inc x = x + 1, marked monomorphic, beside the same generalised.
  auto inc = [](const std::string& name, bool monomorphic) {
    return Implicit(name, {Alt(PV("x"), Ap(V("+"), {V("x"), Int("1")}))}, monomorphic);
  };
  const CB::Instance* mono = inc("incm", true);
  const CB::Instance* poly = inc("incp", false);
  f.Infer({}, {{mono}, {poly}});
  ASSERT_TRUE(f.ctx.Success()) << f.ctx.Error_Message();
  const Sch::Instance* m = TE::Find(f.ctx.Type_Env(), Nm("incm"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Count(), 0);
  const CT::Reference t = m->Scheme_Type();
  const std::string v = t->Left()->Right()->Show();
  EXPECT_EQ(t->Show(), v + " -> " + v);
  EXPECT_EQ(Scheme_Of(f.ctx, "incp"), "Num a => a -> a");
  // Both Num predicates of incm stay deferred as they were; incp's are its own.
  EXPECT_EQ(Predicates_Text(f.ctx), "Num " + f.Now(t->Right()) + ";Num " + f.Now(t->Right()));
  EXPECT_TRUE(CB::Predicates(*mono).Is_Empty());
}

TEST(Core_Binding_Groups_Inference, Members_Of_One_Component_See_Each_Other_Monomorphically) {
  // f = const (g 'c') (g True); g x = const x f.
  auto f_and_g = [] {
    const CB::Instance* f =
        Implicit("f", {A::New_Body_Alt(Ap(V("const"), {Ap(V("g"), Chr('c')), Ap(V("g"), C("True"))}))});
    const CB::Instance* g = Implicit("g", {Alt(PV("x"), Ap(V("const"), {V("x"), V("f")}))});
    return std::make_pair(f, g);
  };
  {
    // One component: g has one type inside it.
    Fixture f;
    const auto [fb, gb] = f_and_g();
    f.Infer({}, {{fb, gb}});
    EXPECT_FALSE(f.ctx.Success());
    EXPECT_EQ(f.ctx.Error_Message(), "g takes an argument of type Char, but is given one of type Bool\nin g True\nin const (g  99) (g True)\n"
                                     "in const (g  99) (g True)");
  }
  // g first on its own, generalised, then f: g at two types.
  Fixture f;
  const CB::Instance* g = Implicit("g", {Alt(PV("x"), V("x"))});
  const CB::Instance* fb =
      Implicit("f", {A::New_Body_Alt(Ap(V("const"), {Ap(V("g"), Chr('c')), Ap(V("g"), C("True"))}))});
  f.Infer({}, {{g}, {fb}});
  ASSERT_TRUE(f.ctx.Success()) << f.ctx.Error_Message();
  EXPECT_EQ(Scheme_Of(f.ctx, "f"), "Char");
}

TEST(Core_Binding_Groups_Inference, Predicates_On_Outer_Variables_Are_Deferred) {
  Fixture f;
  // y is bound outside, at a type variable u; g z = const (show z) (y + 1).
  const CT::Reference u = Var("outer_u");
  f.ctx.Set_Type_Env(TE::Insert_Named(f.start, "y", Sch::To_Scheme(u)));
  const CB::Instance* g =
      Implicit("g", {Alt(PV("z"), Ap(V("const"), {Ap(V("show"), V("z")), Ap(V("+"), {V("y"), Int("1")})}))});
  f.Infer({}, {{g}});
  ASSERT_TRUE(f.ctx.Success()) << f.ctx.Error_Message();
  EXPECT_EQ(Scheme_Of(f.ctx, "g"), "Show a => a -> [Char]");
  ASSERT_EQ(CB::Predicates(*g).Length(), 1u);
  EXPECT_EQ(CB::Predicates(*g)(1).Class_Name, Nm("Show"));
  // The two Num predicates on u are one predicate, left to the enclosing scope.
  EXPECT_EQ(Predicates_Text(f.ctx), "Num " + f.Now(u));
}

// The instances prove a predicate on a constructed type from predicates on
// its variables, and the generalised binding takes those as its parameters.
TEST(Core_Binding_Groups_Inference, Retained_Predicates_Are_Reduced_To_Their_Variables) {
  const CT::Reference u = Var("outer_u");
  // sh x = show [x]: Show [a] becomes Show a. both z = show (Just [z], y),
  // y outside at u: Show (Maybe [a], u) gives Show a, its own, and Show u,
  // the enclosing scope's. fn z = show (const z): no instance proves it.
  auto run = [&](bool with_classes) {
    auto f = std::make_unique<Fixture>(with_classes);
    if (!with_classes) f->ctx.Set_Reducing_Classes(&f->classes);
    f->classes.Add_Instance(Pred("Show", CT::Pair_Type(Var("a"), Var("b"))),
                            {Pred("Show", Var("a")), Pred("Show", Var("b"))});
    const CT::Reference a = Var("a");
    const CT::Reference b = Var("b");
    const TE::Instance* e = TE::Insert_Named(f->start, "(,)", Over(Fn(a, Fn(b, CT::Pair_Type(a, b)))));
    f->ctx.Set_Type_Env(TE::Insert_Named(e, "y", Sch::To_Scheme(u)));
    const CB::Instance* sh = Implicit("sh", {Alt(PV("x"), Ap(V("show"), Singleton(V("x"))))});
    const CB::Instance* both =
        Implicit("both", {Alt(PV("z"), Ap(V("show"), Ap(C("(,)"), {Ap(C("Just"), Singleton(V("z"))), V("y")})))});
    const CB::Instance* fn = Implicit("fn", {Alt(PV("z"), Ap(V("show"), Ap(V("const"), V("z"))))});
    f->Infer({}, {{sh}, {both}, {fn}});
    EXPECT_TRUE(f->ctx.Success()) << f->ctx.Error_Message();
    EXPECT_EQ(Scheme_Of(f->ctx, "sh"), "Show a => a -> [Char]");
    EXPECT_EQ(Scheme_Of(f->ctx, "both"), "Show a => a -> [Char]");
    for (const CB::Instance* b : {sh, both}) {
      ASSERT_EQ(CB::Predicates(*b).Length(), 1u);
      EXPECT_TRUE(CT::In_Head_Normal_Form(CB::Predicates(*b)(1).For_Type));
    }
    ASSERT_EQ(CB::Predicates(*fn).Length(), 1u);
    EXPECT_FALSE(CT::In_Head_Normal_Form(CB::Predicates(*fn)(1).For_Type));
    EXPECT_EQ(Predicates_Text(f->ctx), "Show " + f->Now(u));
  };
  run(true);
  // An instance's methods are inferred without a class environment: the
  // reducing classes alone do the same.
  run(false);
}

TEST(Core_Binding_Groups_Inference, Explicit_Signatures_That_Hold) {
  Fixture f;
  const CT::Reference a = Var("a");
  const CT::Reference b = Var("b");
  // same :: Ord a => a -> a -> Bool; same x y = x == y: Eq a from Ord a.
  const CB::Instance* same = Explicit("same", {Alt(PV("x"), Lam("y", Ap(V("=="), {V("x"), V("y")})))},
                                     Over({Pred("Ord", a)}, Fn(a, Fn(a, Bool()))));
  // deep :: a -> Int; deep x = deep [x]: recursion at another type.
  const CB::Instance* deep = Explicit("deep", {Alt(PV("x"), Ap(V("deep"), Singleton(V("x"))))}, Over(Fn(a, CT::Int_Type())));
  // label :: Small a => a -> [Char]; label x = describe x 'c': the method's
  // own predicate, at Char, goes to the enclosing scope.
  const CB::Instance* label =
      Explicit("label", {Alt(PV("x"), Ap(V("describe"), {V("x"), Chr('c')}))}, Over({Pred("Small", a)}, Fn(a, CT::String_Type())));
  // pick :: a -> b -> a; pick x y = x.
  const CB::Instance* pick = Explicit("pick", {Alt(PV("x"), Lam("y", V("x")))}, Over(Fn(a, Fn(b, a))));
  f.Infer({same, deep, label, pick}, {});
  EXPECT_TRUE(f.ctx.Success()) << f.ctx.Error_Message();
  EXPECT_FALSE(f.ctx.Rejected());
  EXPECT_TRUE(f.collect.Diagnostics().empty()) << f.Messages().front();
  // Each binding's dictionaries are its declared context, instantiated.
  ASSERT_EQ(CB::Predicates(*same).Length(), 1u);
  EXPECT_EQ(CB::Predicates(*same)(1).Class_Name, Nm("Ord"));
  EXPECT_TRUE(CB::Predicates(*same)(1).For_Type->Is_Variable());
  EXPECT_TRUE(CB::Predicates(*deep).Is_Empty());
  EXPECT_EQ(Predicates_Text(f.ctx), "Show Char");
  // The declared schemes are what the environment holds.
  EXPECT_EQ(Scheme_Of(f.ctx, "same"), "Ord a => a -> a -> Bool");
  EXPECT_EQ(Scheme_Of(f.ctx, "pick"), "a -> b -> a");
}

TEST(Core_Binding_Groups_Inference, The_Same_Recursion_Without_A_Signature_Does_Not_Unify) {
  Fixture f;
  const CB::Instance* deep = Implicit("deep", {Alt(PV("x"), Ap(V("deep"), Singleton(V("x"))))});
  try {
    f.Infer({}, {{deep}});
    ADD_FAILURE() << "deep x = deep [x] typed without a signature";
  } catch (const Brontel::Core::Types::Unification::Unification_Error& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, 14), "occurs check: ");
  }
  // Inside a let the expression that holds it fails instead.
  Inf::Inference_Context ctx = Inf::Initial_Context(f.start);
  Brontel::Core::Expressions::Inference::Infer(ctx, *Let(Group_Of({}, {{deep}}), Int("1")));
  EXPECT_FALSE(ctx.Success());
  EXPECT_EQ(ctx.Error_Message().substr(0, 14), "occurs check: ");
}

TEST(Core_Binding_Groups_Inference, Explicit_Signature_Reports) {
  const CT::Reference a = Var("a");
  const CT::Reference b = Var("b");
  struct Case {
    const char* name;
    std::vector<A::Instance*> alts;
    const Sch::Instance* scheme;
    std::string report;
  };
  auto body = [](CE::Instance* e) { return std::vector<A::Instance*>{A::New_Body_Alt(e)}; };
  const std::vector<Case> cases{
      {"f", {Alt(PV("x"), Ap(V("+"), {V("x"), Int("1")}))}, Over(Fn(a, a)),
       "context too weak: f :: a -> a, but its body has type Num a => a -> a"},
      // Eq does not give Ord; the collected predicate follows the declared.
      {"lt", {Alt(PV("x"), Lam("y", Ap(V("<"), {V("x"), V("y")})))}, Over({Pred("Eq", a)}, Fn(a, Fn(a, Bool()))),
       "context too weak: lt :: Eq a => a -> a -> Bool, but its body has type (Eq a,Ord a) => a -> a -> Bool"},
      // The method's own predicate on a generic variable is not declared.
      {"tell", {Alt(PV("x"), Lam("y", Ap(V("describe"), {V("x"), V("y")})))},
       Over({Pred("Small", a)}, Fn(a, Fn(b, CT::String_Type()))),
       "context too weak: tell :: Small a => a -> b -> [Char], but its body has type (Small a,Show b) => a -> b -> [Char]"},
      {"f", {Alt(PV("x"), V("x"))}, Over(Fn(a, b)),
       "type signature too general: f :: a -> b, but its body has type a -> a"},
      {"f", body(C("True")), Over(a), "type signature too general: f :: a, but its body has type Bool"},
  };
  for (const Case& c : cases) {
    Fixture f;
    const CB::Instance* binding = CB::New_Explicit(Nm(c.name), A::Alt_Array(c.alts), c.scheme);
    f.Infer({binding}, {});
    // Reported and rejected; the context stays successful.
    EXPECT_TRUE(f.ctx.Success()) << c.report;
    EXPECT_TRUE(f.ctx.Rejected()) << c.report;
    EXPECT_EQ(f.Messages(), std::vector<std::string>{c.report});
    // The dictionaries are still the declared context.
    EXPECT_EQ(CB::Predicates(*binding).Length(), c.scheme->QT->Qualifier->Predicates.size()) << c.report;
  }
}

TEST(Core_Binding_Groups_Inference, Inference_Failed_Names_The_Binding_And_The_Next_Is_Checked) {
  Fixture f;
  // wrong :: Int; wrong = 'c' with its body at 5:9; then loose :: Eq a => a;
  // loose = True, whose check goes on in the failed context.
  const CB::Instance* wrong = Explicit("wrong", {A::New_Body_Alt(CE::Literal(At(5, 9), L::Character_Literal('c')))},
                                      Over(CT::Int_Type()));
  const CB::Instance* loose =
      Explicit("loose", {A::New_Body_Alt(CE::Constructor(At(6, 9), Nm("True")))}, Over({Pred("Eq", Var("a"))}, Var("a")));
  f.Infer({wrong, loose}, {});
  EXPECT_FALSE(f.ctx.Success());
  EXPECT_FALSE(f.ctx.Rejected());
  // The second binding's alternative adds its line; with the context failed
  // its type is not unified with the declared one, so nothing is reported.
  EXPECT_EQ(f.ctx.Error_Message(), "the signature says wrong :: Int, but the definition has type Char\nin True");
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"the signature says wrong :: Int, but the definition has type Char"});
  ASSERT_EQ(f.collect.Diagnostics().size(), 1u);
  EXPECT_EQ(f.collect.Diagnostics()[0].Position.Line, 5);
  EXPECT_EQ(f.collect.Diagnostics()[0].Position.Column, 9);
  // The failed check sets no dictionaries; the next one does.
  EXPECT_TRUE(CB::Predicates(*wrong).Is_Empty());
  EXPECT_EQ(CB::Predicates(*loose).Length(), 1u);
}

TEST(Core_Binding_Groups_Inference, Descriptions_Of_Export_And_Generated_Names) {
  struct Case {
    std::string name;
    std::string report;
  };
  const std::string generated = Brontel::Names::To_String(Brontel::Names::New_Name());
  for (const Case& c :
       {Case{"export<main>", "the signature says foreign export \"main\" :: Int, but the definition has type Char"},
        Case{"export<>", "the signature says export<> :: Int, but the definition has type Char"},
        Case{generated, "the definition should have type Int, but has type Char"}}) {
    Fixture f;
    f.Infer({Explicit(c.name, {A::New_Body_Alt(Chr('c'))}, Over(CT::Int_Type()))}, {});
    EXPECT_EQ(f.ctx.Error_Message(), c.report);
  }
}

TEST(Core_Binding_Groups_Inference, Without_Classes_Signatures_Are_Not_Checked) {
  Fixture f(false);
  const CT::Reference a = Var("a");
  const CB::Instance* binding = Explicit("f", {Alt(PV("x"), Ap(V("+"), {V("x"), Int("1")}))}, Over(Fn(a, a)));
  f.Infer({binding}, {});
  EXPECT_TRUE(f.ctx.Success());
  EXPECT_FALSE(f.ctx.Rejected());
  EXPECT_TRUE(f.collect.Diagnostics().empty());
  // Nothing discharged them: the Num of (+) and that of the literal.
  EXPECT_EQ(f.ctx.Predicate_Count(), 2);
  EXPECT_TRUE(CB::Predicates(*binding).Is_Empty());
}

TEST(Core_Binding_Groups_Inference, Defaulting_Reports_Name_The_Binding) {
  {
    Fixture f;
    // sum1 = 1 + True
    f.Infer({}, {{Implicit("sum1", {A::New_Body_Alt(Ap(V("+"), {Int("1"), C("True")}))})}});
    EXPECT_TRUE(f.ctx.Success());
    EXPECT_TRUE(f.ctx.Rejected());
    EXPECT_EQ(f.Messages(), std::vector<std::string>{"no instance for Num Bool, needed by sum1"});
  }
  Fixture f;
  // nothing = show []
  CE::Instance* empty = C("[]");
  f.Infer({}, {{Implicit("nothing", {A::New_Body_Alt(Ap(V("show"), empty))})}});
  EXPECT_TRUE(f.ctx.Rejected());
  // The message names the compiler's variable as a type's text does.
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"ambiguous type variable a in Show a, needed by nothing"});
}

TEST(Core_Binding_Groups_Inference, A_Failed_Component_Is_Abandoned) {
  Fixture f;
  // bad = ord True; after = 'a', each its own component.
  const CB::Instance* bad = Implicit("bad", {A::New_Body_Alt(Ap(V("ord"), C("True")))});
  const CB::Instance* after = Implicit("after", {A::New_Body_Alt(Chr('a'))});
  f.Infer({}, {{bad}, {after}});
  EXPECT_FALSE(f.ctx.Success());
  // The application's line and its alternative's; the later component's
  // alternative is still inferred and adds its own.
  EXPECT_EQ(f.ctx.Error_Message(), "ord takes an argument of type Char, but is given one of type Bool\nin ord True\nin ord True\nin  97");
  // The names stay bound to their fresh monomorphic types.
  for (const char* name : {"bad", "after"}) {
    const Sch::Instance* s = TE::Find(f.ctx.Type_Env(), Nm(name));
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->Count(), 0) << name;
    EXPECT_TRUE(s->Scheme_Type()->Is_Variable()) << name;
  }
}

TEST(Core_Binding_Groups_Inference, An_Empty_Group_Changes_Nothing) {
  Fixture f;
  f.Infer({}, {});
  EXPECT_EQ(f.ctx.Type_Env(), f.start);
  EXPECT_EQ(f.ctx.Predicate_Count(), 0);
  EXPECT_TRUE(S::Is_Empty(f.ctx.Current_Substitution()));
  EXPECT_TRUE(f.ctx.Success());
}

TEST(Core_Binding_Groups_Inference, A_Failure_In_A_Nested_Application_Leaves_The_Environment_As_Before) {
  Fixture f;
  // h :: Int -> Int; h = \y -> id (ord y (ord y)): ord y fails inside two
  // applications under the lambda.
  const CB::Instance* h =
      Explicit("h", {A::New_Body_Alt(Lam("y", Ap(V("id"), Ap(Ap(V("ord"), V("y")), Ap(V("ord"), V("y"))))))},
               Over(Fn(CT::Int_Type(), CT::Int_Type())));
  f.Infer({h}, {});
  ASSERT_FALSE(f.ctx.Success());
  // The environment is the one with h's declared scheme, over the start.
  EXPECT_EQ(f.ctx.Type_Env()->Next, f.start);
  EXPECT_EQ(Scheme_Of(f.ctx, "h"), "Int -> Int");
  EXPECT_EQ(TE::Find(f.ctx.Type_Env(), Nm("y")), nullptr);
  EXPECT_EQ(f.ctx.Saved_Type_Env_Count(), 0u);
}

namespace {

// The pool's bytes in both areas, to see how much an inference made.
std::int64_t Pool_Bytes() {
  const CT::Pool_Statistics s = CT::Type_Pool_Statistics();
  return s.Permanent_Bytes + s.Scratch_Bytes;
}

}  // namespace

TEST(Core_Binding_Groups_Inference, Long_Chains_Of_Identities_Keep_Their_Types_Shared) {
  // f = id id ... id, forty of them: the leftmost id's type is a -> a with a
  // bound to the next id's type, and so on; written out as a tree it would
  // have 2^40 nodes, so only a walk that keeps shared parts shared finishes.
  // Either chain makes about a hundred kilobytes of nodes; a megabyte is room to spare.
  constexpr int n = 40;
  {
    Fixture f;
    CE::Instance* chain = V("id");
    for (int k = 1; k < n; ++k) chain = Ap(chain, V("id"));
    const std::int64_t before = Pool_Bytes();
    f.Infer({}, {{Bind("f", chain)}});
    ASSERT_TRUE(f.ctx.Success()) << f.ctx.Error_Message();
    EXPECT_EQ(Scheme_Of(f.ctx, "f"), "a -> a");
    EXPECT_LT(Pool_Bytes() - before, CT::Chunk_Size);
  }
  {
    // let f0 = \x -> x; f1 = f0 f0; ... f40 = f39 f39, one component each.
    Fixture f;
    std::vector<std::vector<const CB::Instance*>> components{{Implicit("f0", {Alt(PV("x"), V("x"))})}};
    for (int k = 1; k <= n; ++k) {
      const std::string previous = "f" + std::to_string(k - 1);
      components.push_back({Bind("f" + std::to_string(k), Ap(V(previous), V(previous)))});
    }
    const std::int64_t before = Pool_Bytes();
    f.Infer({}, components);
    ASSERT_TRUE(f.ctx.Success()) << f.ctx.Error_Message();
    EXPECT_EQ(Scheme_Of(f.ctx, "f" + std::to_string(n)), "a -> a");
    EXPECT_LT(Pool_Bytes() - before, CT::Chunk_Size);
  }
}

namespace {

// The work of the environment walks, of the predicates handed out and of
// what lets hand on, from here on.
struct Work_Meter {
  std::int64_t Open = TE::Open_Work();
  std::int64_t Predicates = Inf::Predicate_Work();
  std::int64_t Lets = Brontel::Core::Expressions::Inference::Let_Work();
  std::int64_t Since() const {
    return TE::Open_Work() - Open + Inf::Predicate_Work() - Predicates +
           Brontel::Core::Expressions::Inference::Let_Work() - Lets;
  }
};

}  // namespace

// x0 = x1 + 1; x1 = x2 + 1; ... x(n-1) = LAST, one component each, the last
// first, under a binding whose type is still open (as a where under main
// is). With LAST a literal each is generalised on its own; with LAST the
// open binding none is, however deep in the environment that binding is,
// and each generalisation asks for the free variables of an environment one
// level longer than the last one's, all of them bound to the one variable:
// either way the work grows with the chain's length, not its square.
TEST(Core_Binding_Groups_Inference, A_Chain_Of_Bindings_Costs_Its_Length) {
  const auto chain = [](int n, bool open_last) {
    Fixture f;
    f.ctx.Set_Type_Env(TE::Insert_Named(f.start, "wc_outer", Sch::To_Scheme(Var("wc_m"))));
    const std::string last = "wc_x" + std::to_string(n - 1);
    std::vector<std::vector<const CB::Instance*>> components{{Bind(last, open_last ? V("wc_outer") : Int("0"))}};
    for (int k = n - 2; k >= 0; --k)
      components.push_back(
          {Bind("wc_x" + std::to_string(k), Ap(V("+"), {V("wc_x" + std::to_string(k + 1)), Int("1")}))});
    const Work_Meter meter;
    f.Infer({}, components);
    const std::int64_t work = meter.Since();
    EXPECT_TRUE(f.ctx.Success()) << f.ctx.Error_Message();
    EXPECT_TRUE(f.collect.Diagnostics().empty());
    const Pr::Predicate_Array ps = f.ctx.Predicates();
    for (int k : {0, n / 2, n - 1}) {
      const std::string name = "wc_x" + std::to_string(k);
      if (!open_last) {
        EXPECT_EQ(Scheme_Of(f.ctx, name), "Num a => a") << k;
        continue;
      }
      // One variable, the open binding's, not generalised; the chain's Num
      // predicates stay deferred on it.
      const Sch::Instance* scheme = TE::Find(f.ctx.Type_Env(), Nm(name));
      EXPECT_TRUE(scheme != nullptr && scheme->Count() == 0 && scheme->Scheme_Type()->Is_Variable()) << k;
    }
    if (open_last) {
      EXPECT_GE(ps.Length(), static_cast<std::size_t>(n - 1));
      const std::string first = ps.Is_Empty() ? std::string() : ps(ps.First()).Show();
      EXPECT_EQ(first.substr(0, 4), "Num ");
      for (const Pr::Instance& p : ps.Elements()) EXPECT_EQ(p.Show(), first);
    } else {
      EXPECT_EQ(ps.Length(), 0u);
    }
    return work;
  };
  for (const bool open_last : {false, true}) {
    const std::int64_t once = chain(1000, open_last);
    const std::int64_t twice = chain(2000, open_last);
    EXPECT_LE(static_cast<double>(twice), 2.2 * static_cast<double>(once) + 100)
        << (open_last ? "open: " : "closed: ") << once << " " << twice;
  }
}

// f :: Int -> Int; f x | x == 0 = 1 | x == 1 = 2 ... | otherwise = 0, as
// guards lower: each guard a monomorphic local binding over True and False
// whose False alternative holds the rest, so the levels nest N deep.
TEST(Core_Binding_Groups_Inference, A_Function_Of_Many_Guards_Costs_Its_Length) {
  const auto guards = [](int n) {
    Fixture f;
    CE::Instance* innermost = Int("0");
    CE::Instance* rest = innermost;
    for (int k = n - 1; k >= 0; --k) {
      const std::string r = "gd_r" + std::to_string(k);
      const CB::Instance* choice =
          Implicit(r, {Alt(PC("True"), Int(std::to_string(k + 1))), Alt(PC("False"), rest)}, true);
      rest = Let(Group_Of({}, {{choice}}), Ap(V(r), Ap(V("=="), {V("x"), Int(std::to_string(k))})));
    }
    const CB::Instance* fn = Explicit("gd_f", {Alt(PV("x"), rest)}, Over(Fn(CT::Int_Type(), CT::Int_Type())));
    const Work_Meter meter;
    f.Infer({fn}, {});
    const std::int64_t work = meter.Since();
    EXPECT_TRUE(f.ctx.Success()) << f.ctx.Error_Message();
    EXPECT_TRUE(f.collect.Diagnostics().empty());
    EXPECT_EQ(f.Now(f.ctx.Type_Of(*innermost)), "Int");
    // Eq and Num of each guard and Num of each result, all at Int.
    const Pr::Predicate_Array ps = f.ctx.Predicates();
    EXPECT_EQ(ps.Length(), static_cast<std::size_t>(3 * n + 1));
    for (const Pr::Instance& p : ps.Elements())
      EXPECT_TRUE(p.Show() == "Eq Int" || p.Show() == "Num Int") << p.Show();
    return work;
  };
  const std::int64_t once = guards(1000);
  const std::int64_t twice = guards(2000);
  EXPECT_LE(static_cast<double>(twice), 2.2 * static_cast<double>(once) + 100) << once << " " << twice;
}
