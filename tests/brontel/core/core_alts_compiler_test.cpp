// Tests of the match compiler: data mode over Scott-encoded types, literal chains, defaults, recursion and refusals.
#include <gtest/gtest.h>

#include "brontel/core/core_alts_compiler.hpp"
#include "brontel/core/core_bindings_translation.hpp"
#include "brontel/core/core_expressions_translation.hpp"
#include "tests/brontel/core/core_node_support.hpp"
#include "tests/brontel/core/data_type_support.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/core/environment_support.hpp"
#include "tests/brontel/core/translation_support.hpp"

using namespace Core_Node_Support;
using Translation_Support::Canonical;
namespace CT = Brontel::Core::Types;
namespace Pr = Brontel::Core::Predicates;
namespace Inf = Brontel::Core::Inference;
namespace Calc = Brontel::Calculus;
namespace MC = Brontel::Core::Alts::Compiler;
namespace D = Brontel::Data_Types;
using Type_Test_Support::App;
using Type_Test_Support::Con;
using Type_Test_Support::Var;

namespace {

// Without args the pattern is that of a constructor without fields, such as Nothing; otherwise
// args names the variables bound to the fields, in order.
const CP::Instance* Con_Pat(const std::string& c, std::vector<std::string> args = {}) {
  std::vector<Brontel::Names::Name> names;
  for (const std::string& a : args) names.push_back(Nm(a));
  return CP::Constructor_Pattern(Nm(c), Brontel::Names::Name_Array(std::move(names)));
}
const CP::Instance* Var_Pat(const std::string& v) { return CP::Variable_Pattern(Nm(v)); }
const CP::Instance* Int_Pat(const std::string& image) { return CP::Literal_Pattern(L::Integer_Literal(image)); }
// The body is a bare variable, so the letter that turns up in an expected shape tells which
// alternative was chosen.
A::Instance* Alt(const CP::Instance* p, const std::string& body) { return A::New_Alt(p, V(body)); }

// The tests hand typed alternatives to a builder and compare the printed lambda term. In the
// expected shapes #1 is the scrutinee and #2 a variable bound inside it; sibling lambdas both
// write #2.
class Match_Compiler : public testing::Test {
 protected:
  Match_Compiler() {
    env.Classes = Class_Environment_Support::Standard_Classes();
    env.Add(maybe);
    env.Add(wrap);
  }

  // The term of the alternatives over a scrutinee of type T, recorded for
  // every pattern as inference would.
  Calc::Term Compile(std::initializer_list<A::Instance*> alts, CT::Reference t, std::vector<std::string> names = {}) {
    // The types go into ctx before Set_Context, because the builder works in its own copy of the
    // context. The fixture's builder is not reset here, so a test that compiles again assigns a
    // fresh one first.
    for (A::Instance* a : alts) Inf::Set_Type(ctx, *a->Pat(), t);
    MC::Set_Context(builder, ctx, env);
    MC::Set_Failure(builder, "F");
    // The name added last ends up outermost: f, then g, gives a fixpoint over g around one over f.
    for (const std::string& n : names) MC::Add_Name(builder, Nm(n));
    MC::Start(builder, Alts(alts));
    return MC::Compile(builder);
  }
  // Constructors count from 1 in declaration order: for Maybe, 1 is Nothing; for Four, 3 is C.
  std::string Definition(const D::Instance* dt, int i) { return Calc::Show(D::Con_Defn(*dt, i)); }

  const D::Instance* maybe = Data_Type_Support::Maybe();
  // newtype Wrap = Wrap Int
  const D::Instance* wrap = Data_Type_Support::Build(Con("Wrap"), {{"Wrap", CT::Function_Type(CT::Int_Type(), Con("Wrap"))}},
                                                     true);
  // Reads maybe, so it must stay declared after it: members are initialised in declaration order.
  CT::Reference maybe_int = App(maybe->Tycon, {CT::Int_Type()});
  Environment_Support::Test_Environment env;
  Inf::Inference_Context ctx;
  MC::Builder builder;
  // What Set_Failure with "F" puts where no alternative matches: 70 is the code of F, and the
  // inner -1 and 0 end the text.
  const std::string failure = "(#errorRaise ((#errorChar  70) ((#errorChar -1)  0)))";
};

}  // namespace

// Each character wraps the term of those before it. For "ab", 97 sits next to the closing -1 and
// 98 goes around it; an empty text leaves the closing part alone.
TEST_F(Match_Compiler, Error_Term_Gathers_The_Text_Innermost_First) {
  EXPECT_EQ(Calc::Show(MC::Error_Term("F")), failure);
  EXPECT_EQ(Calc::Show(MC::Error_Term("")), "(#errorRaise ((#errorChar -1)  0))");
  EXPECT_EQ(Calc::Show(MC::Error_Term("ab")),
            "(#errorRaise ((#errorChar  98) ((#errorChar  97) ((#errorChar -1)  0))))");
}

// The alternatives come as Just, Nothing, yet Nothing's continuation is passed first, as the type
// declares it. A constructor without fields gives its plain body, one with a field a lambda over
// that field.
TEST_F(Match_Compiler, Continuations_Follow_The_Declaration) {
  // Nothing is declared first.
  EXPECT_EQ(Canonical(Compile({Alt(Con_Pat("Just", {"x"}), "a"), Alt(Con_Pat("Nothing"), "b")}, maybe_int)),
            "\\#1.((#1 b) \\x.a)");
}

TEST_F(Match_Compiler, Uncovered_Constructors_Take_The_Default_Or_Fail) {
  struct Case {
    std::vector<A::Instance*> Alts;
    std::string Shape;
  };
  // The term of Nothing itself, which the default's variable y receives when Nothing is the
  // uncovered constructor.
  const std::string nothing = Definition(maybe, 1);
  const std::vector<Case> cases = {
      {{Alt(Con_Pat("Just", {"x"}), "a")}, "\\#1.((#1 " + failure + ") \\x.a)"},
      // The default's variable is the constant of a constructor without
      // fields, and the scrutinee itself, not rebuilt, for one with fields.
      {{Alt(Con_Pat("Just", {"x"}), "a"), Alt(Var_Pat("y"), "e")}, "\\#1.((#1 (\\y.e " + nothing + ")) \\x.a)"},
      {{Alt(Con_Pat("Nothing"), "b"), Alt(Var_Pat("y"), "y")}, "\\#1.((#1 b) \\#2.#1)"},
      {{Alt(Con_Pat("Nothing"), "b"), Alt(Var_Pat("_"), "e")}, "\\#1.((#1 b) \\#2.e)"},
      // A second alternative of a constructor, and all after a variable, are ignored.
      {{Alt(Con_Pat("Nothing"), "b"), Alt(Con_Pat("Nothing"), "c"), Alt(Con_Pat("Just", {"x"}), "a")},
       "\\#1.((#1 b) \\x.a)"},
      {{Alt(Con_Pat("Just", {"x"}), "a"), Alt(Var_Pat("_"), "e"), Alt(Con_Pat("Nothing"), "b")},
       "\\#1.((#1 e) \\x.a)"},
  };
  for (const Case& c : cases) {
    // A fresh builder keeps the alternatives of one case out of the next. The steps of Compile are
    // repeated here because its initializer_list parameter can't be made from a vector.
    builder = MC::Builder();
    for (A::Instance* a : c.Alts) Inf::Set_Type(ctx, *a->Pat(), maybe_int);
    MC::Set_Context(builder, ctx, env);
    MC::Set_Failure(builder, "F");
    MC::Start(builder, A::Alt_Array(c.Alts));
    EXPECT_EQ(Canonical(MC::Compile(builder)), c.Shape);
  }
}

TEST_F(Match_Compiler, A_Default_Is_Made_Once_And_Copied_Only_When_Small) {
  // data Four = A | B | C | D: a default of three constructors is copied
  // while it has at most 16 / 2 nodes.
  const D::Instance* four = Data_Type_Support::Build(
      Con("Four"), {{"A", Con("Four")}, {"B", Con("Four")}, {"C", Con("Four")}, {"D", Con("Four")}});
  env.Add(four);
  // Five variables and four applications make 9 nodes, one more than the 8 that may still be
  // copied, so this default has to be shared.
  CE::Instance* large = Ap(Ap(Ap(Ap(V("f"), V("e")), V("e")), V("e")), V("e"));  // 9 nodes
  const std::string shown = "((((f e) e) e) e)";
  struct Case {
    std::vector<A::Instance*> Alts;
    std::string Shape;
  };
  // Three constructors are uncovered in each case. The one-node e is written three times. A larger
  // default is passed once as a fifth argument, so every continuation takes it as #2: a covered
  // one ignores it, an uncovered one returns or applies it. The failure term has 6 leaves and 5
  // applications, 11 nodes, and is therefore shared too, though it is written in place where just
  // one constructor is uncovered.
  const std::vector<Case> cases = {
      {{Alt(Con_Pat("A"), "a"), Alt(Var_Pat("_"), "e")}, "\\#1.((((#1 a) e) e) e)"},
      // Passed after the continuations, which select or drop it.
      {{Alt(Con_Pat("A"), "a"), A::New_Alt(Var_Pat("_"), large)},
       "\\#1.(((((#1 \\#2.a) \\#2.#2) \\#2.#2) \\#2.#2) " + shown + ")"},
      // With its variable: each uncovered continuation hands its value over.
      {{Alt(Con_Pat("B"), "b"), A::New_Alt(Var_Pat("y"), Ap(large, V("y")))},
       "\\#1.(((((#1 \\#2.(#2 " + Definition(four, 1) + ")) \\#2.b) \\#2.(#2 " + Definition(four, 3) +
           ")) \\#2.(#2 " + Definition(four, 4) + ")) \\y.(" + shown + " y))"},
      {{Alt(Con_Pat("D"), "d")}, "\\#1.(((((#1 \\#2.#2) \\#2.#2) \\#2.#2) \\#2.d) " + failure + ")"},
  };
  for (const Case& c : cases) {
    builder = MC::Builder();
    for (A::Instance* a : c.Alts) Inf::Set_Type(ctx, *a->Pat(), Con("Four"));
    MC::Set_Context(builder, ctx, env);
    MC::Set_Failure(builder, "F");
    MC::Start(builder, A::Alt_Array(c.Alts));
    EXPECT_EQ(Canonical(MC::Compile(builder)), c.Shape);
  }
}

// A data type's scrutinee is applied to its continuations; here the continuation \w.w is applied
// to the scrutinee instead, since a newtype value is its field, with no constructor around it to
// select.
TEST_F(Match_Compiler, A_Newtype_Continuation_Takes_The_Scrutinee_And_Recursion_Is_Tied_Outside) {
  EXPECT_EQ(Canonical(Compile({Alt(Con_Pat("Wrap", {"w"}), "w")}, Con("Wrap"), {"f", "g"})),
            "(#Y \\g.(#Y \\f.\\#1.(\\w.w #1)))");
}

// The result of the equality takes the branch for a match first and the rest of the chain second.
// So 2 is compared only after 1 has failed, and the default, or the failure term, closes the
// chain. A character is compared by its code, and the default's variable y becomes the scrutinee
// #1.
TEST_F(Match_Compiler, Int_And_Char_Literals_Chain_Through_The_Primitive_Equality) {
  EXPECT_EQ(Canonical(Compile({Alt(Int_Pat("1"), "a"), Alt(Int_Pat("2"), "b"), Alt(Var_Pat("_"), "c")}, CT::Int_Type())),
            "\\#1.((((#eq #1)  1) a) ((((#eq #1)  2) b) c))");
  builder = MC::Builder();
  EXPECT_EQ(Canonical(Compile({Alt(CP::Literal_Pattern(L::Character_Literal(97)), "a"), Alt(Var_Pat("y"), "y")},
                              CT::Char_Type())),
            "\\#1.((((#eq #1)  97) a) #1)");
  builder = MC::Builder();
  EXPECT_EQ(Canonical(Compile({Alt(Int_Pat("0"), "a")}, CT::Int_Type())), "\\#1.((((#eq #1)  0) a) " + failure + ")");
  // The primitive equality needs no dictionaries, so nothing was deferred for Int.
  EXPECT_TRUE(MC::Predicates_From(builder, 1).Is_Empty());
}

TEST_F(Match_Compiler, Other_Literal_Types_Compare_Through_Eq_And_From_Integer) {
  // Positions count from 1, so the two predicates this match adds are found at before + 1 and
  // before + 2, whatever ctx already held.
  const std::int64_t before = ctx.Predicate_Count();
  EXPECT_EQ(Canonical(Compile({Alt(Int_Pat("1"), "a"), Alt(Var_Pat("_"), "c")}, CT::Integer_Type())),
            "\\#1.((((($method:Eq:== <Eq Integer>) #1) (($method:Num:fromInteger <Num Integer>)  1)) a) c)");
  const Pr::Predicate_Array ps = MC::Predicates_From(builder, 1);
  ASSERT_EQ(ps.Length(), static_cast<std::size_t>(before + 2));
  EXPECT_EQ(ps(before + 1).Show(), "Eq Integer");
  EXPECT_EQ(ps(before + 2).Show(), "Num Integer");
  // The builder defers in its own copy of the context.
  EXPECT_EQ(ctx.Predicate_Count(), before);
}

TEST_F(Match_Compiler, Refusals) {
  // Start itself refuses an empty list of alternatives, before a context has been set.
  EXPECT_THROW(MC::Start(builder, A::Alt_Array()), Kelm::Assertion_Error);
  const CT::Reference foo = Con("Foo");
  try {
    // The type Foo was never added to env, so its constructors can't be looked up.
    Compile({Alt(Con_Pat("Foo"), "a")}, foo);
    FAIL() << "no error";
  } catch (const Kelm::Assertion_Error& e) {
    EXPECT_STREQ(e.what(), "undefined constructor: Foo in pat type Foo");
  }
  builder = MC::Builder();
  try {
    // Here the type is known but has no such constructor, which raises a different exception class
    // from an unknown type.
    Compile({Alt(Con_Pat("Left", {"x"}), "a")}, maybe_int);
    FAIL() << "no error";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.what(), "no such constructor Left for type Maybe");
  }
  // A constructor pattern whose type is still a bare variable.
  builder = MC::Builder();
  EXPECT_THROW(Compile({Alt(Con_Pat("Nothing"), "a")}, Var("t")), Kelm::Assertion_Error);
}

TEST_F(Match_Compiler, A_Floating_Literal_Pattern_Is_One_Clear_Error) {
  Diagnostics_Support::Collector collector;
  const auto file = Brontel::Source::To_Location("M.hs", 1, 1).File;
  A::Instance* alt = A::New_Alt(CP::Literal_Pattern(L::Float_Literal("1.5")), CE::Variable({file, 3, 7}, Nm("a")));
  // No inference runs in this test, so the pattern's type is recorded by hand.
  Inf::Set_Type(ctx, *alt->Pat(), CT::Double_Type());
  // f 1.5 = a, inside \z -> let f = .. in f z.
  const BG::Instance* g = Group({CB::New_Implicit(Nm("f"), Alts({alt}), false)});
  CE::Instance* x = CE::Lambda({file, 1, 1}, Nm("z"), CE::Let({file, 2, 1}, g, CE::Apply({file, 4, 1}, V("f"), V("z"))));
  try {
    CE::To_Calculus(*x, ctx, env);
    FAIL() << "no error";
  } catch (const CE::Translation_Error& e) {
    EXPECT_STREQ(e.what(), "floating literal patterns are not supported");
  }
  const auto diagnostics = collector.Diagnostics();
  // The error leaves through the let and the lambda, and must not be reported again on the way.
  // The assertion also stops the test before an empty list is indexed.
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].Message, "floating literal patterns are not supported");
  EXPECT_EQ(diagnostics[0].Position.Line, 3);
  EXPECT_EQ(diagnostics[0].Position.Column, 7);
}
