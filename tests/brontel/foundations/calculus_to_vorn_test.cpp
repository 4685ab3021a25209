// Tests of calculus-to-machine translation and of a calculus term evaluated on a machine.
#include <gtest/gtest.h>

#include <cmath>

#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/calculus_to_vorn.hpp"
#include "kelm/base/exceptions.hpp"
#include "vorn/compiler.hpp"
#include "vorn/handles.hpp"
#include "vorn/terms.hpp"

namespace Calc = Brontel::Calculus;
namespace T = Vorn::Terms;

namespace {

// The machine terms a case reads are its own, freed when it ends.
class Pool_Scoped : public testing::Test {
 protected:
  T::Pool_Scope pool;
};

// Adds two strict integers.
class Add_Primitive : public Vorn::Primitive_Evaluator_Interface {
 public:
  // Must agree with the number of modes listed below, one for each argument.
  std::size_t Arity() const override { return 2; }
  std::vector<Vorn::Argument_Mode> Argument_Modes() const override { return {Vorn::Strict, Vorn::Strict}; }
  Vorn::Object Evaluate(Vorn::User_Data_Interface*, const Vorn::Object_Array& arguments, int) override {
    ++calls;
    // Both arguments are declared strict, so they are read as integers at once, with no evaluation
    // here.
    return Vorn::To_Object(Vorn_Representation::To_Integer(arguments[0]) +
                           Vorn_Representation::To_Integer(arguments[1]));
  }
  // Counts evaluations, so that a test can tell a sum computed once from one computed again.
  int calls = 0;
};

}  // namespace

using Calculus_To_Vorn = Pool_Scoped;

TEST_F(Calculus_To_Vorn, NodesMapOneToOne) {
  T::Term lam = Calc::To_Vorn(Calc::Lambda_Named("x", Calc::Reference_Named("x")));
  ASSERT_TRUE(T::Is_Lambda(lam));
  EXPECT_EQ(T::Lambda_Name(lam), "x");
  // ASSERT rather than EXPECT: the test stops here if the body is of another kind, before its name
  // is read as a symbol's.
  ASSERT_TRUE(T::Is_Symbol(T::Body(lam)));
  EXPECT_EQ(T::Symbol_Name(T::Body(lam)), "x");

  T::Term add = Calc::To_Vorn(Calc::Reference_Named("#add"));
  ASSERT_TRUE(T::Is_Symbol(add));
  EXPECT_EQ(T::Symbol_Name(add), "#add");

  EXPECT_EQ(T::Integer_Value(Calc::To_Vorn(Calc::Integer_Constant(-1))), -1);
  // The largest 32-bit signed integer must come through whole.
  EXPECT_EQ(T::Integer_Value(Calc::To_Vorn(Calc::Integer_Constant(2147483647))), 2147483647);
  // 0.1 has no exact binary form, so equality here means that the very same double arrives.
  EXPECT_EQ(T::Float_Value(Calc::To_Vorn(Calc::Float_Constant(0.1))), 0.1);

  T::Term app = Calc::To_Vorn(Calc::Apply(Calc::Reference_Named("f"), Calc::Integer_Constant(5)));
  ASSERT_TRUE(T::Is_Apply(app));
  // Image leaves out the parentheses around the whole term, which the calculus's Show writes. The
  // second space is again the sign's place.
  EXPECT_EQ(T::Image(app), "f  5");
}

TEST_F(Calculus_To_Vorn, SharedNodesBecomeSeparateCopies) {
  Calc::Term shared = Calc::Apply(Calc::Reference_Named("g"), Calc::Reference_Named("y"));
  T::Term both = Calc::To_Vorn(Calc::Apply(shared, shared));
  ASSERT_TRUE(T::Is_Apply(both));
  // One calculus node used on both sides must become two machine nodes, equal in text but not the
  // same node.
  EXPECT_NE(T::Left(both), T::Right(both));
  EXPECT_EQ(T::Image(T::Left(both)), T::Image(T::Right(both)));
  // Application groups to the left, so only the right-hand copy needs parentheses.
  EXPECT_EQ(T::Image(both), "g y (g y)");
}

TEST_F(Calculus_To_Vorn, BadTermsFailPreconditions) {
  EXPECT_THROW(Calc::To_Vorn(nullptr), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::To_Vorn(Calc::Float_Constant(INFINITY)), Kelm::Assertion_Error);
  // The bad constant sits below an application, so checking the top node alone would not find it.
  EXPECT_THROW(Calc::To_Vorn(Calc::Apply(Calc::Integer_Constant(1), Calc::Float_Constant(NAN))), Kelm::Assertion_Error);
}

TEST_F(Calculus_To_Vorn, EvaluatesThroughCompilerAndHandle) {
  // (\x. #add x 1) 41
  Calc::Term term = Calc::Apply(
      Calc::Lambda_Named("x", Calc::Apply(Calc::Apply(Calc::Reference_Named("#add"), Calc::Reference_Named("x")),
                                    Calc::Integer_Constant(1))),
      Calc::Integer_Constant(41));
  Add_Primitive add;
  Vorn::Handles::Handle h = Vorn::Handles::Create(4096);
  // Bound before the push, since the function passed to Push looks the name up in this handle.
  Vorn::Handles::Bind(h, "#add", Vorn::Handles::Add_Primitive(h, &add));
  std::vector<std::string> resolved;
  // A machine term made before the step, as a step that links another on
  // the way has, stays.
  const T::Term kept = Calc::To_Vorn(Calc::Integer_Constant(7));
  // Taken after kept is made, so kept is part of the count that the push must restore.
  const T::Pool_State before = T::Pool_Status();
  Calc::Push(h, term, [&](std::string_view name) {
    resolved.emplace_back(name);
    return Vorn::Handles::Lookup(h, name);
  });
  // The step frees the machine terms it made, and only those.
  EXPECT_EQ(T::Pool_Status().Next, before.Next);
  EXPECT_EQ(T::Pool_Status().Count, before.Count);
  EXPECT_EQ(T::Integer_Value(kept), 7);
  Vorn::Handles::Evaluate(h);
  Vorn::Object result = Vorn::Handles::Pop(h);
  ASSERT_TRUE(Vorn::Is_Integer(result));
  EXPECT_EQ(Vorn_Representation::To_Integer(result), 42);
  EXPECT_EQ(add.calls, 1);
  // The function is asked for #add only: x is bound by the lambda and never reaches it.
  EXPECT_EQ(resolved, std::vector<std::string>{"#add"});
}

TEST_F(Calculus_To_Vorn, AMillionDeepTermTranslatesAndRuns) {
  // #add 1 ((\x.x) ((\x.x) ( .. ((\x.x) 41) .. ))), a million identities deep.
  constexpr int depth = 1'000'000;
  Calc::Term inner = Calc::Integer_Constant(41);
  // Wraps from the inside out: 41 stays innermost, and each round adds one identity applied to all
  // that came before.
  for (int k = 0; k < depth; ++k) inner = Calc::Apply(Calc::Lambda_Named("x", Calc::Reference_Named("x")), inner);
  Calc::Term term = Calc::Apply(Calc::Apply(Calc::Reference_Named("#add"), Calc::Integer_Constant(1)), inner);
  T::Term vorn = Calc::To_Vorn(term);
  // The same shape: the argument's spine is a million lambdas applied.
  T::Term walk = T::Right(vorn);
  int lambdas = 0;
  // Follows the argument side down in a loop, with no recursion, and stops at the first node that
  // is no application, which must be the constant 41.
  for (; T::Is_Apply(walk); walk = T::Right(walk)) {
    ASSERT_TRUE(T::Is_Lambda(T::Left(walk)));
    ++lambdas;
  }
  EXPECT_EQ(lambdas, depth);
  EXPECT_EQ(T::Integer_Value(walk), 41);

  Add_Primitive add;
  Vorn::Handles::Handle h = Vorn::Handles::Create(4 * depth);
  Vorn::Handles::Bind(h, "#add", Vorn::Handles::Add_Primitive(h, &add));
  // Compiles and pushes by hand what Push does in one step in the test above, because the
  // translated term is already at hand and was just inspected.
  Vorn::Handles::Push_Term(h, Vorn::Compiler::Compile(vorn),
                           [&](std::string_view name) { return Vorn::Handles::Lookup(h, name); });
  Vorn::Handles::Evaluate(h);
  Vorn::Object result = Vorn::Handles::Pop(h);
  ASSERT_TRUE(Vorn::Is_Integer(result));
  EXPECT_EQ(Vorn_Representation::To_Integer(result), 42);
  // The identities only pass their argument on, so 1 + 41 is the single addition, however deep the
  // term.
  EXPECT_EQ(add.calls, 1);
}
