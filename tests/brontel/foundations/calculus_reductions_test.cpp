// Tests of the reduction of lambdas applied to atoms and to terms used once:
// what is reduced, and what must be left alone (capture, repeated work,
// recursions, sharing).
#include "brontel/foundations/calculus_reductions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Calc = Brontel::Calculus;

namespace {

Calc::Term Ref(const char* text) { return Calc::Reference_Named(text); }
Calc::Term Int(std::int32_t n) { return Calc::Integer_Constant(n); }
Calc::Term App(Calc::Term l, Calc::Term r) { return Calc::Apply(l, r); }
Calc::Term App(Calc::Term f, Calc::Term x, Calc::Term y) { return App(App(f, x), y); }
Calc::Term Lam(const char* v, Calc::Term body) { return Calc::Lambda_Named(v, body); }

}  // namespace

TEST(Calculus_Reductions, ApplicationsToAtomsAndToTermsUsedOnceAreReduced) {
  // The match compiler's form of f x y = add x y.
  const Calc::Term matched = Lam("x", Lam("_1", App(Lam("_0", App(Ref("_0"), Ref("_1"))),
                                                 Lam("y", App(Ref("add"), Ref("x"), Ref("y"))))));
  // A lambda used twice stays, but the atom applications inside it go.
  const Calc::Term shared = App(Lam("x", Ref("x")), Ref("a"));
  struct Case {
    const char* what;
    Calc::Term input;
    Calc::Term expected;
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
  for (const Case& c : cases) EXPECT_EQ(Calc::Show(Calc::Reduce_Cheap_Applications(c.input)), Calc::Show(c.expected)) << c.what;
}

TEST(Calculus_Reductions, WhatWouldCaptureRepeatWorkOrMoveARecursionIsLeftAlone) {
  const Calc::Term used_twice_shared = App(Ref("k"), Ref("b"));
  const Calc::Term cases[] = {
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
      App(Lam("g", App(Ref("g"), Int(0))), Lam("d", App(Calc::Fixed_Point(), Lam("f", App(Ref("f"), Ref("d")))))),
  };
  for (const Calc::Term t : cases) EXPECT_EQ(Calc::Reduce_Cheap_Applications(t), t) << Calc::Show(t);
}

namespace {

std::string Numbered(const char* stem, int k) { return stem + std::to_string(k); }

// A where of chained bindings x0 = x1 + 1; ...; x(n-1) = 0 as the
// translation gives it: each binding a lambda over its Num dictionary, the
// last one bound outermost, main's print of x0 innermost. With Own_Names,
// x0 = x1 + c0; x1 = x2 + c1; ...: each binding names a constant no other
// does.
Calc::Term Where_Chain(int n, bool own_names) {
  const auto one = [own_names](Calc::Term d, int k) {
    return own_names ? Ref(Numbered("c", k).c_str()) : App(Ref("fromInteger"), d, Int(1));
  };
  Calc::Term t = App(Ref("print"), App(Ref("x0"), Ref("NumInt")));
  for (int k = 0; k < n; ++k) {
    const Calc::Term d = Ref("d");
    const Calc::Term value = Lam("d", k + 1 < n ? App(App(Ref("+"), d), App(Ref(Numbered("x", k + 1).c_str()), d), one(d, k))
                                           : App(Ref("fromInteger"), d, Int(0)));
    t = App(Calc::Lambda_Named(Numbered("x", k), t), value);
  }
  return t;
}

// What it reduces to: print (+ (+ ... (fromInteger 0) ... 1) 1) at NumInt,
// or with c(n-2) ... c0 in place of the 1s.
Calc::Term Where_Chain_Reduced(int n, bool own_names) {
  const Calc::Term d = Ref("NumInt");
  Calc::Term t = App(Ref("fromInteger"), d, Int(0));
  for (int k = n - 2; k >= 0; --k)
    t = App(App(Ref("+"), d), t, own_names ? Ref(Numbered("c", k).c_str()) : App(Ref("fromInteger"), d, Int(1)));
  return App(Ref("print"), t);
}

// f x | x == 0 = 1 | ... | x == n-1 = n | otherwise = 0, as the match
// compiler gives it: each guard a lambda applied to its test's
// continuation, the error for no guard bound outermost.
Calc::Term Guards(int n) {
  Calc::Term rest = App(Lam("a", App(Ref("a"), Ref("otherwise"))), Lam("b", App(Ref("b"), Int(0), Ref("fail"))));
  for (int k = n - 1; k >= 0; --k) {
    const std::string a = Numbered("a", k), b = Numbered("b", k);
    const Calc::Term test = App(Ref("=="), Ref("x"), Int(k));
    rest = App(Calc::Lambda_Named(a, App(Ref(a.c_str()), test)),
               Calc::Lambda_Named(b, App(Ref(b.c_str()), Int(k + 1), rest)));
  }
  return Lam("x", App(Lam("fail", rest), App(Ref("error"), Ref("message"))));
}

Calc::Term Guards_Reduced(int n) {
  Calc::Term rest = App(Ref("otherwise"), Int(0), App(Ref("error"), Ref("message")));
  for (int k = n - 1; k >= 0; --k) rest = App(App(Ref("=="), Ref("x"), Int(k)), Int(k + 1), rest);
  return Lam("x", rest);
}

// do { x0 <- ret 0; let y0 = add x0 1; ..; print y(n-1) } as binds of
// lambdas, each let a lambda applied to its value inside the bind's lambda:
// every let's variable but the last goes unused in the rest of the block.
Calc::Term Do_Binds(int n) {
  Calc::Term rest = App(Ref("print"), Ref(Numbered("y", n - 1).c_str()));
  for (int k = n - 1; k >= 0; --k) {
    const std::string x = Numbered("x", k), y = Numbered("y", k);
    rest = App(Ref("bind"), App(Ref("ret"), Int(k)),
               Calc::Lambda_Named(x, App(Calc::Lambda_Named(y, rest), App(Ref("add"), Ref(x.c_str()), Int(1)))));
  }
  return rest;
}

Calc::Term Do_Binds_Reduced(int n) {
  const std::string last = Numbered("x", n - 1);
  Calc::Term rest = App(Ref("print"), App(Ref("add"), Ref(last.c_str()), Int(1)));
  for (int k = n - 1; k >= 0; --k)
    rest = App(Ref("bind"), App(Ref("ret"), Int(k)), Calc::Lambda_Named(Numbered("x", k), rest));
  return rest;
}

}  // namespace

// The work of the pass, in nodes visited and made, grows in proportion to
// the term: at most 2.2 times as much for twice the size.
TEST(Calculus_Reductions, WorkGrowsInProportionToTheTerm) {
  struct Shape {
    const char* what;
    Calc::Term (*make)(int);
    Calc::Term (*reduced)(int);
  } shapes[] = {
      {"guards", Guards, Guards_Reduced},
      // Each binding's variable sits as deep in the body as the bindings
      // inside it are many.
      {"where chain", [](int n) { return Where_Chain(n, false); }, [](int n) { return Where_Chain_Reduced(n, false); }},
      // And beside the path down to it are as many names.
      {"where chain of constants of their own", [](int n) { return Where_Chain(n, true); },
       [](int n) { return Where_Chain_Reduced(n, true); }},
      // Each let's body holds the whole rest of the block.
      {"do block of binds and lets", Do_Binds, Do_Binds_Reduced},
  };
  for (const Shape& s : shapes) {
    EXPECT_EQ(Calc::Show(Calc::Reduce_Cheap_Applications(s.make(4))), Calc::Show(s.reduced(4))) << s.what;
    EXPECT_EQ(Calc::Show(Calc::Reduce_Cheap_Applications(s.make(300))), Calc::Show(s.reduced(300))) << s.what;
    const auto work = [&](int n) {
      Calc::Reduction_Counts counts;
      Calc::Reduce_Cheap_Applications(s.make(n), &counts);
      return static_cast<double>(counts.Visited + counts.Made);
    };
    const double at_n = work(500), at_2n = work(1000);
    EXPECT_LE(at_2n / at_n, 2.2) << s.what << ": " << at_n << " then " << at_2n;
  }
}

namespace {

// (\x0. BODY) (\d. g d x1): x0 put in BODY and applied to the name a, so
// that the next binding, of x1, finds its variable in g a x1 at the bottom
// of what BODY was.
Calc::Term Bound_In(Calc::Term body) { return App(Lam("x0", body), Lam("d", App(Ref("g"), Ref("d"), Ref("x1")))); }

}  // namespace

// A binding whose body is itself a reduced binding: the variable is where the
// inner value was put, or beside it, or under a lambda on the way to it.
TEST(Calculus_Reductions, BindingsInsideBindingsReduceAsEachAlone) {
  const Calc::Term f_x0a = App(Ref("f"), App(Ref("x0"), Ref("a")));
  const Calc::Term hz = App(Ref("h"), Ref("z"));
  const Calc::Term hw = App(Ref("h"), Ref("w"));
  struct Case {
    const char* what;
    Calc::Term input;
    Calc::Term expected;
  } cases[] = {
      {"a lambda put where the inner value was", App(Lam("x1", Bound_In(f_x0a)), Lam("y", App(Ref("k"), Ref("y")))),
       App(Ref("f"), App(Ref("g"), Ref("a"), Lam("y", App(Ref("k"), Ref("y")))))},
      {"a name put there", App(Lam("x1", Bound_In(f_x0a)), Ref("b")), App(Ref("f"), App(Ref("g"), Ref("a"), Ref("b")))},
      {"an unused argument", App(Lam("x9", Bound_In(f_x0a)), hz), App(Ref("f"), App(Ref("g"), Ref("a"), Ref("x1")))},
      {"the variable beside the inner value too: an expression stays",
       App(Lam("x1", Bound_In(App(Ref("f"), Ref("x1"), App(Ref("x0"), Ref("a"))))), hz),
       App(Lam("x1", App(Ref("f"), Ref("x1"), App(Ref("g"), Ref("a"), Ref("x1")))), hz)},
      {"the variable beside the inner value too: a name goes in both",
       App(Lam("x1", Bound_In(App(Ref("f"), Ref("x1"), App(Ref("x0"), Ref("a"))))), Ref("b")),
       App(Ref("f"), Ref("b"), App(Ref("g"), Ref("a"), Ref("b")))},
      {"a lambda on the way that would capture",
       App(Lam("x1", App(Lam("x0", Lam("z", App(Ref("f"), Ref("x0")))), App(Ref("k"), Ref("x1")))), hz),
       App(Lam("x1", Lam("z", App(Ref("f"), App(Ref("k"), Ref("x1"))))), hz)},
      {"a lambda on the way that does not capture",
       App(Lam("x1", App(Lam("x0", Lam("z", App(Ref("f"), Ref("x0")))), App(Ref("k"), Ref("x1")))), hw),
       Lam("z", App(Ref("f"), App(Ref("k"), hw)))},
      {"a lambda under one on the way stays outside it",
       App(Lam("x1", App(Lam("x0", Lam("z", App(Ref("f"), Ref("x0")))), App(Ref("k"), Ref("x1")))), Lam("y", Ref("y"))),
       App(Lam("x1", Lam("z", App(Ref("f"), App(Ref("k"), Ref("x1"))))), Lam("y", Ref("y")))},
      {"the inner value's variable used twice, then a name",
       App(Lam("x1", App(Lam("x0", App(Ref("f"), App(Ref("x0"), Ref("a")))),
                          Lam("d", App(App(Ref("g"), Ref("x1")), Ref("x1"), Ref("d"))))),
           Ref("b")),
       App(Ref("f"), App(App(Ref("g"), Ref("b")), Ref("b"), Ref("a")))},
      {"the inner value's variable used twice, then an expression",
       App(Lam("x1", App(Lam("x0", App(Ref("f"), App(Ref("x0"), Ref("a")))),
                          Lam("d", App(App(Ref("g"), Ref("x1")), Ref("x1"), Ref("d"))))),
           hz),
       App(Lam("x1", App(Ref("f"), App(App(Ref("g"), Ref("x1")), Ref("x1"), Ref("a")))), hz)},
      {"a lambda put where a function was, applied in its turn",
       App(Lam("x1", App(Lam("x0", f_x0a), Lam("d", App(Ref("x1"), Ref("d"), Ref("c"))))),
           Lam("p", Lam("q", App(Ref("m"), Ref("q"), Ref("p"))))),
       App(Ref("f"), App(Ref("m"), Ref("c"), Ref("a")))},
      {"the inner binding under a lambda of the outer body",
       App(Lam("x1", Lam("w", Bound_In(f_x0a))), hz), Lam("w", App(Ref("f"), App(Ref("g"), Ref("a"), hz)))},
      {"the reduced binding as an argument", App(Ref("k"), Bound_In(f_x0a)),
       App(Ref("k"), App(Ref("f"), App(Ref("g"), Ref("a"), Ref("x1"))))},
      {"an application of a lambda above, whose argument changes",
       App(Lam("x1", Bound_In(App(Lam("q", App(Ref("p"), Ref("q"), Ref("q"))), App(Ref("f"), App(Ref("x0"), Ref("a")))))), hz),
       App(Lam("q", App(Ref("p"), Ref("q"), Ref("q"))), App(Ref("f"), App(Ref("g"), Ref("a"), hz)))},
      {"an application of a lambda above, whose argument loses the lambda that kept it",
       App(Lam("x0", App(Lam("w", Lam("z", Ref("w"))), App(Ref("f"), App(Ref("x0"), Lam("p", Ref("p")))))),
           Lam("d", Ref("g"))),
       Lam("z", App(Ref("f"), Ref("g")))},
  };
  for (const Case& c : cases) EXPECT_EQ(Calc::Show(Calc::Reduce_Cheap_Applications(c.input)), Calc::Show(c.expected)) << c.what;
}

// A part beside the way to the variable that a name put in it left with an
// application it no longer keeps: (\w. \v. w) (f v) stays, since v would
// be captured, but with b for v it goes when the body holding it is walked
// again, as the body with the next binding's value is.
TEST(Calculus_Reductions, APartBesideTheWayIsReducedAsTheBodyIsWalkedAgain) {
  const Calc::Term opened = App(Lam("v", App(Lam("w", Lam("v", Ref("w"))), App(Ref("f"), Ref("v")))), Ref("b"));
  EXPECT_EQ(Calc::Show(Calc::Reduce_Cheap_Applications(opened)),
            Calc::Show(App(Lam("w", Lam("v", Ref("w"))), App(Ref("f"), Ref("b")))));
  const Calc::Term beside = Bound_In(App(App(Ref("g"), App(Ref("x0"), Ref("a"))), opened));
  EXPECT_EQ(Calc::Show(Calc::Reduce_Cheap_Applications(beside)),
            Calc::Show(App(App(Ref("g"), App(Ref("g"), Ref("a"), Ref("x1"))), Lam("v", App(Ref("f"), Ref("b"))))));
}

// A reduced binding met twice is one node in the result, as any shared part
// is.
TEST(Calculus_Reductions, AReducedBindingMetTwiceIsOneNode) {
  const Calc::Term inner = Bound_In(App(Ref("f"), App(Ref("x0"), Ref("a"))));
  const Calc::Term reduced = Calc::Reduce_Cheap_Applications(App(Ref("pair"), inner, inner));
  EXPECT_EQ(Calc::Show(reduced), Calc::Show(App(Ref("pair"), App(Ref("f"), App(Ref("g"), Ref("a"), Ref("x1"))),
                                          App(Ref("f"), App(Ref("g"), Ref("a"), Ref("x1"))))));
  EXPECT_EQ(Calc::Right(Calc::Left(reduced)), Calc::Right(reduced));
}
