// Tests of calculus-to-machine translation and of a calculus term evaluated on a machine.
#include <gtest/gtest.h>

#include <cmath>

#include "brontel/foundations/calculus.hpp"
#include "kelm/base/exceptions.hpp"
#include "vorn/compiler.hpp"
#include "vorn/handles.hpp"
#include "vorn/terms.hpp"

namespace C = Brontel::Calculus;
namespace T = Vorn::Terms;

namespace {

class Pool_Reset : public testing::Test {
 protected:
  void TearDown() override { T::Reset_Pool(); }
};

// Adds two strict integers.
class Add_Primitive : public Vorn::Primitive_Evaluator_Interface {
 public:
  std::size_t Arity() const override { return 2; }
  std::vector<Vorn::Argument_Mode> Argument_Modes() const override { return {Vorn::Strict, Vorn::Strict}; }
  Vorn::Object Evaluate(Vorn::User_Data_Interface*, const Vorn::Object_Array& arguments, int) override {
    ++calls;
    return Vorn::To_Object(Vorn_Representation::To_Integer(arguments[0]) +
                           Vorn_Representation::To_Integer(arguments[1]));
  }
  int calls = 0;
};

}  // namespace

using Calculus_To_Vorn = Pool_Reset;

TEST_F(Calculus_To_Vorn, NodesMapOneToOne) {
  T::Term lam = C::To_Vorn(C::Lambda_Named("x", C::Reference_Named("x")));
  ASSERT_TRUE(T::Is_Lambda(lam));
  EXPECT_EQ(T::Lambda_Name(lam), "x");
  ASSERT_TRUE(T::Is_Symbol(T::Body(lam)));
  EXPECT_EQ(T::Symbol_Name(T::Body(lam)), "x");

  T::Term add = C::To_Vorn(C::Reference_Named("#add"));
  ASSERT_TRUE(T::Is_Symbol(add));
  EXPECT_EQ(T::Symbol_Name(add), "#add");

  EXPECT_EQ(T::Integer_Value(C::To_Vorn(C::Integer_Constant(-1))), -1);
  EXPECT_EQ(T::Integer_Value(C::To_Vorn(C::Integer_Constant(2147483647))), 2147483647);
  EXPECT_EQ(T::Float_Value(C::To_Vorn(C::Float_Constant(0.1))), 0.1);

  T::Term app = C::To_Vorn(C::Apply(C::Reference_Named("f"), C::Integer_Constant(5)));
  ASSERT_TRUE(T::Is_Apply(app));
  EXPECT_EQ(T::Image(app), "f  5");
}

TEST_F(Calculus_To_Vorn, SharedNodesBecomeSeparateCopies) {
  C::Term shared = C::Apply(C::Reference_Named("g"), C::Reference_Named("y"));
  T::Term both = C::To_Vorn(C::Apply(shared, shared));
  ASSERT_TRUE(T::Is_Apply(both));
  EXPECT_NE(T::Left(both), T::Right(both));
  EXPECT_EQ(T::Image(T::Left(both)), T::Image(T::Right(both)));
  EXPECT_EQ(T::Image(both), "g y (g y)");
}

TEST_F(Calculus_To_Vorn, BadTermsFailPreconditions) {
  EXPECT_THROW(C::To_Vorn(nullptr), Kelm::Assertion_Error);
  EXPECT_THROW(C::To_Vorn(C::Float_Constant(INFINITY)), Kelm::Assertion_Error);
  EXPECT_THROW(C::To_Vorn(C::Apply(C::Integer_Constant(1), C::Float_Constant(NAN))), Kelm::Assertion_Error);
}

TEST_F(Calculus_To_Vorn, EvaluatesThroughCompilerAndHandle) {
  // (\x. #add x 1) 41
  C::Term term = C::Apply(
      C::Lambda_Named("x", C::Apply(C::Apply(C::Reference_Named("#add"), C::Reference_Named("x")),
                                    C::Integer_Constant(1))),
      C::Integer_Constant(41));
  Add_Primitive add;
  Vorn::Handles::Handle h = Vorn::Handles::Create(4096);
  Vorn::Handles::Bind(h, "#add", Vorn::Handles::Add_Primitive(h, &add));
  std::vector<std::string> resolved;
  Vorn::Handles::Push_Term(h, Vorn::Compiler::Compile(C::To_Vorn(term)), [&](std::string_view name) {
    resolved.emplace_back(name);
    return Vorn::Handles::Lookup(h, name);
  });
  T::Reset_Pool();
  Vorn::Handles::Evaluate(h);
  Vorn::Object result = Vorn::Handles::Pop(h);
  ASSERT_TRUE(Vorn::Is_Integer(result));
  EXPECT_EQ(Vorn_Representation::To_Integer(result), 42);
  EXPECT_EQ(add.calls, 1);
  EXPECT_EQ(resolved, std::vector<std::string>{"#add"});
}

TEST_F(Calculus_To_Vorn, AMillionDeepTermTranslatesAndRuns) {
  // #add 1 ((\x.x) ((\x.x) ( .. ((\x.x) 41) .. ))), a million identities deep.
  constexpr int depth = 1'000'000;
  C::Term inner = C::Integer_Constant(41);
  for (int k = 0; k < depth; ++k) inner = C::Apply(C::Lambda_Named("x", C::Reference_Named("x")), inner);
  C::Term term = C::Apply(C::Apply(C::Reference_Named("#add"), C::Integer_Constant(1)), inner);
  T::Term vorn = C::To_Vorn(term);
  // The same shape: the argument's spine is a million lambdas applied.
  T::Term walk = T::Right(vorn);
  int lambdas = 0;
  for (; T::Is_Apply(walk); walk = T::Right(walk)) {
    ASSERT_TRUE(T::Is_Lambda(T::Left(walk)));
    ++lambdas;
  }
  EXPECT_EQ(lambdas, depth);
  EXPECT_EQ(T::Integer_Value(walk), 41);

  Add_Primitive add;
  Vorn::Handles::Handle h = Vorn::Handles::Create(4 * depth);
  Vorn::Handles::Bind(h, "#add", Vorn::Handles::Add_Primitive(h, &add));
  Vorn::Handles::Push_Term(h, Vorn::Compiler::Compile(vorn),
                           [&](std::string_view name) { return Vorn::Handles::Lookup(h, name); });
  Vorn::Handles::Evaluate(h);
  Vorn::Object result = Vorn::Handles::Pop(h);
  ASSERT_TRUE(Vorn::Is_Integer(result));
  EXPECT_EQ(Vorn_Representation::To_Integer(result), 42);
  EXPECT_EQ(add.calls, 1);
}
