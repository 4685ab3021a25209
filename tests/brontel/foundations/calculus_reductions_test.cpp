// Tests of the reduction of lambdas applied to atoms and to terms used once:
// what is reduced, and what must be left alone (capture, repeated work,
// recursions, sharing).
#include "brontel/foundations/calculus_reductions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace C = Brontel::Calculus;

namespace {

C::Term Ref(const char* text) { return C::Reference_Named(text); }
C::Term Int(std::int32_t n) { return C::Integer_Constant(n); }
C::Term App(C::Term l, C::Term r) { return C::Apply(l, r); }
C::Term App(C::Term f, C::Term x, C::Term y) { return App(App(f, x), y); }
C::Term Lam(const char* v, C::Term body) { return C::Lambda_Named(v, body); }

}  // namespace

TEST(Calculus_Reductions, ApplicationsToAtomsAndToTermsUsedOnceAreReduced) {
  // The match compiler's form of f x y = add x y.
  const C::Term matched = Lam("x", Lam("_1", App(Lam("_0", App(Ref("_0"), Ref("_1"))),
                                                 Lam("y", App(Ref("add"), Ref("x"), Ref("y"))))));
  // A lambda used twice stays, but the atom applications inside it go.
  const C::Term shared = App(Lam("x", Ref("x")), Ref("a"));
  struct Case {
    const char* what;
    C::Term input;
    C::Term expected;
  } cases[] = {
      {"a name for every occurrence", App(Lam("x", App(Ref("f"), Ref("x"), Ref("x"))), Ref("a")),
       App(Ref("f"), Ref("a"), Ref("a"))},
      {"a constant", App(Lam("x", App(Ref("f"), Ref("x"))), Int(3)), App(Ref("f"), Int(3))},
      {"an unused argument", App(Lam("x", Ref("f")), Ref("a")), Ref("f")},
      {"a lambda that rebinds the variable", App(Lam("x", App(Ref("g"), Lam("x", Ref("x")))), Ref("a")),
       App(Ref("g"), Lam("x", Ref("x")))},
      {"a lambda used once, and the application it makes", App(Lam("k", App(Ref("k"), Ref("b"))), Lam("y", App(Ref("p"), Ref("y")))),
       App(Ref("p"), Ref("b"))},
      {"the pattern bindings of an equation", matched, Lam("x", Lam("_1", App(Ref("add"), Ref("x"), Ref("_1"))))},
      {"a shared redex, both times", App(Ref("pair"), shared, shared), App(Ref("pair"), Ref("a"), Ref("a"))},
      {"an expression used once, inside a lambda (whose code shares it)",
       App(Lam("x", Lam("z", App(Ref("x"), Ref("z")))), App(Ref("h"), Ref("z0"))),
       Lam("z", App(App(Ref("h"), Ref("z0")), Ref("z")))},
      {"a constructor applied to what it holds",
       App(Lam("c", Lam("d", Lam("n", App(Ref("n"), Ref("c"), Ref("d"))))), App(Ref("f"), Ref("x")), Ref("t")),
       Lam("n", App(Ref("n"), App(Ref("f"), Ref("x")), Ref("t")))},
      {"nested bindings", App(Lam("x", App(Lam("y", App(Ref("f"), Ref("x"), Ref("y"))), Ref("x"))), Ref("a")),
       App(Ref("f"), Ref("a"), Ref("a"))},
  };
  for (const Case& c : cases) EXPECT_EQ(C::Show(C::Reduce_Cheap_Applications(c.input)), C::Show(c.expected)) << c.what;
}

TEST(Calculus_Reductions, WhatWouldCaptureRepeatWorkOrMoveARecursionIsLeftAlone) {
  const C::Term used_twice_shared = App(Ref("k"), Ref("b"));
  const C::Term cases[] = {
      // The name a would be captured by the inner lambda.
      App(Lam("x", Lam("a", App(Ref("x"), Ref("a")))), Ref("a")),
      // A free name of the lambda would be captured.
      App(Lam("k", Lam("z", App(Ref("k"), Ref("z")))), Lam("y", App(Ref("z"), Ref("y")))),
      // A lambda used twice, once through each path to a shared node.
      App(Lam("k", App(Ref("pair"), used_twice_shared, used_twice_shared)), Lam("y", Ref("y"))),
      // An expression used twice would be worked out twice.
      App(Lam("x", App(Ref("pair"), Ref("x"), Ref("x"))), App(Ref("h"), Ref("z0"))),
      // A term holding a lambda is not moved into a lambda: a list literal's
      // constructors would nest as deep as the list is long.
      App(Lam("d", Lam("n", App(Ref("n"), Ref("k"), Ref("d")))), Lam("a", Lam("b", Ref("b")))),
      // A lambda holding a recursion keeps its knot where it is.
      App(Lam("g", App(Ref("g"), Int(0))), Lam("d", App(C::Fixed_Point(), Lam("f", App(Ref("f"), Ref("d")))))),
  };
  for (const C::Term t : cases) EXPECT_EQ(C::Reduce_Cheap_Applications(t), t) << C::Show(t);
}
