// Tests of the static argument transformation: which fixed points it takes
// apart, what it makes of them, and the ones it must leave alone.
#include "brontel/foundations/calculus_static_arguments.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Calc = Brontel::Calculus;
namespace N = Brontel::Names;

namespace {

Calc::Term Ref(const char* text) { return Calc::Reference_Named(text); }
Calc::Term App(Calc::Term l, Calc::Term r) { return Calc::Apply(l, r); }
Calc::Term App(Calc::Term f, Calc::Term x, Calc::Term y) { return App(App(f, x), y); }
Calc::Term App(Calc::Term f, Calc::Term x, Calc::Term y, Calc::Term z) { return App(App(f, x, y), z); }
Calc::Term App(Calc::Term f, Calc::Term x, Calc::Term y, Calc::Term z, Calc::Term w) { return App(App(f, x, y, z), w); }
Calc::Term Lam(const char* v, Calc::Term body) { return Calc::Lambda_Named(v, body); }
Calc::Term Fix(const char* f, Calc::Term body) { return App(Calc::Fixed_Point(), Lam(f, body)); }

// The shown term with the worker's made-up name written g.
std::string Shown(Calc::Term t) {
  std::string text = Calc::Show(t);
  const std::string::size_type y = text.find("(#Y \\");
  if (y == std::string::npos) return text;
  const std::string::size_type start = y + 5, end = text.find('.', start);
  const std::string made = text.substr(start, end - start);
  for (std::string::size_type at = 0; (at = text.find(made, at)) != std::string::npos; at += 1)
    text.replace(at, made.size(), "g");
  return text;
}

}  // namespace

TEST(Calculus_Static_Arguments, LeadingParametersPassedOnAreTakenOut) {
  // map = Y \map.\f.\xs. xs nil (\h.\t. cons (f h) (map f t))
  const Calc::Term map = Fix("map", Lam("f", Lam("xs", App(Ref("xs"), Ref("nil"),
                                                      Lam("h", Lam("t", App(Ref("cons"), App(Ref("f"), Ref("h")),
                                                                            App(Ref("map"), Ref("f"), Ref("t")))))))));
  EXPECT_EQ(Shown(Calc::Abstract_Static_Arguments(map)),
            "\\f.(#Y \\g.\\xs.((xs nil) \\h.\\t.((cons (f h)) (g t))))");

  // Two static parameters and a third that changes; every call passes both.
  const Calc::Term go = Fix("go", Lam("a", Lam("b", Lam("n", App(Ref("if"), Ref("n"), App(Ref("go"), Ref("a"), Ref("b"), Ref("m")),
                                                              App(Ref("go"), Ref("a"), Ref("b"), Ref("k"), Ref("x")))))));
  EXPECT_EQ(Shown(Calc::Abstract_Static_Arguments(go)), "\\a.\\b.(#Y \\g.\\n.(((if n) (g m)) ((g k) x)))");

  // The smallest prefix over all calls counts: one call passes only a on.
  const Calc::Term mixed = Fix("h", Lam("a", Lam("b", App(Ref("p"), App(Ref("h"), Ref("a"), Ref("b")), App(Ref("h"), Ref("a"), Ref("c"))))));
  EXPECT_EQ(Shown(Calc::Abstract_Static_Arguments(mixed)), "\\a.(#Y \\g.\\b.((p (g b)) (g c)))");
}

TEST(Calculus_Static_Arguments, FixedPointsInsideATermAreTakenOutToo) {
  const Calc::Term inner = Fix("loop", Lam("k", Lam("n", App(Ref("loop"), Ref("k"), App(Ref("pred"), Ref("n"))))));
  const Calc::Term outer = Lam("z", App(inner, Ref("z"), Ref("z")));
  EXPECT_EQ(Shown(Calc::Abstract_Static_Arguments(outer)), "\\z.((\\k.(#Y \\g.\\n.(g (pred n))) z) z)");
}

TEST(Calculus_Static_Arguments, StaticArgumentsAfterOthersAreTakenOutInTheirPlaces) {
  // up i y = i : up (s i) y: the worker takes the changing i, and is called
  // with the outer one.
  const Calc::Term up = Fix("f", Lam("i", Lam("y", App(Ref("cons"), Ref("i"), App(Ref("f"), App(Ref("s"), Ref("i")), Ref("y"))))));
  EXPECT_EQ(Shown(Calc::Abstract_Static_Arguments(up)), "\\i.\\y.((#Y \\g.\\i.((cons i) (g (s i)))) i)");
  // Static in the middle; a call with more arguments than parameters keeps
  // the extra one.
  const Calc::Term middle = Fix("f", Lam("a", Lam("b", Lam("c", App(App(Ref("f"), Ref("c"), Ref("b"), Ref("a")), Ref("x"))))));
  EXPECT_EQ(Shown(Calc::Abstract_Static_Arguments(middle)), "\\a.\\b.\\c.(((#Y \\g.\\a.\\c.(((g c) a) x)) a) c)");
  // A lambda inside rebinds a, so only b counts as passed on.
  const Calc::Term rebound = Fix("f", Lam("a", Lam("b", App(Lam("a", App(Ref("f"), Ref("a"), Ref("b"))), Ref("b")))));
  EXPECT_EQ(Shown(Calc::Abstract_Static_Arguments(rebound)), "\\a.\\b.((#Y \\g.\\a.(\\a.(g a) b)) a)");
}

TEST(Calculus_Static_Arguments, OtherTermsComeBackAsTheSameNode) {
  const Calc::Term cases[] = {
      // The first argument changes.
      Fix("f", Lam("a", Lam("b", App(Ref("f"), Ref("b"), Ref("a"))))),
      // The function itself is handed on, not called.
      Fix("f", Lam("a", App(Ref("twice"), Ref("f"), App(Ref("f"), Ref("a"))))),
      // Not recursive.
      Fix("f", Lam("a", Ref("a"))),
      // A fixed point of no lambda (a cyclic value).
      Fix("xs", App(Ref("cons"), Calc::Integer_Constant(1), Ref("xs"))),
      // No fixed point.
      Lam("x", App(Ref("f"), Ref("x"))),
  };
  for (const Calc::Term t : cases) EXPECT_EQ(Calc::Abstract_Static_Arguments(t), t) << Calc::Show(t);
}

TEST(Calculus_Static_Arguments, AMillionDeepTermIsWalkedWithoutTheNativeStack) {
  Calc::Term t = Ref("x");
  for (int i = 0; i < 1000000; ++i) t = App(Ref("s"), t);
  EXPECT_EQ(Calc::Abstract_Static_Arguments(t), t);
  Calc::Term body = App(Ref("f"), Ref("k"), Ref("n"));
  for (int i = 0; i < 1000000; ++i) body = App(Ref("s"), body);
  const Calc::Term deep = Fix("f", Lam("k", Lam("n", body)));
  const Calc::Term done = Calc::Abstract_Static_Arguments(deep);
  EXPECT_NE(done, deep);
  EXPECT_FALSE(Calc::Occurs_Free(done, "f"));
}
