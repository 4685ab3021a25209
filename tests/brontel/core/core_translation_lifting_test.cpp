// Tests of the lifting of case sites: which variables and expressions the
// continuations give up, in what order, and what stays where it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brontel/core/core_translation_tasks.hpp"
#include "tests/brontel/core/translation_support.hpp"

namespace {

namespace Calc = Brontel::Calculus;
namespace Tr = Brontel::Core::Translation;
using Translation_Support::Canonical;

Calc::Term R(const std::string& name) { return Calc::Reference_Named(name); }
Calc::Term L(const std::string& v, Calc::Term body) { return Calc::Lambda_Named(v, body); }
Calc::Term Ap(Calc::Term f, std::initializer_list<Calc::Term> xs) {
  for (const Calc::Term x : xs) f = Calc::Apply(f, x);
  return f;
}

// \v. v A1 .. An, recorded as a site whose arguments bind BOUND lambdas.
struct Site {
  Calc::Term Term;
  Tr::Case_Site Info;
};
Site Case(std::vector<Calc::Term> arguments, std::vector<int> bound) {
  Calc::Term spine = R("v");
  for (const Calc::Term a : arguments) spine = Calc::Apply(spine, a);
  return {L("v", spine), Tr::Case_Site{std::move(bound)}};
}

std::string Lifted(const Site& site, const std::function<Calc::Term(Calc::Term)>& around) {
  Tr::Case_Sites sites;
  sites.emplace(site.Term, site.Info);
  return Canonical(Tr::Lift_Case_Sites(around(site.Term), sites));
}

constexpr int F = Tr::Case_Site::Forwards;

}  // namespace

TEST(Case_Lifting, The_Variables_Of_The_Function_Are_Passed_After_The_Continuations) {
  const auto in_function = [](Calc::Term s) { return L("k", L("t", Ap(s, {R("t")}))); };
  struct Example {
    const char* What;
    Site S;
    std::string Shape;
  };
  const std::vector<Example> examples = {
      {"a variable the first continuation uses: every continuation takes it",
       Case({R("k"), L("x", R("x")), R("c"), R("k")}, {0, 1, 0, 0}),
       "\\k.\\t.(\\v.(((((v \\#1.#1) \\x.\\#1.x) \\#1.c) \\#1.#1) k) t)"},
      {"used by the last three of four: carried along them costs less",
       Case({R("c"), R("k"), R("k"), R("k")}, {0, 0, 0, 0}), "\\k.\\t.(\\v.((((v c) k) k) k) t)"},
      {"a field of the name shadows the variable in its continuation",
       Case({L("k", R("k")), R("k"), R("k"), R("k"), R("k")}, {1, 0, 0, 0, 0}),
       "\\k.\\t.(\\v.((((((v \\k.\\#1.k) \\#1.#1) \\#1.#1) \\#1.#1) \\#1.#1) k) t)"},
      {"a continuation that forwards to the default is left alone; t, first used by the last, stays",
       Case({L("d", R("d")), L("d", R("k")), L("d", R("c")), L("d", R("d")), Ap(R("f"), {R("t"), R("k")})},
            {F, 1, 1, F, 0}),
       "\\k.\\t.(\\v.((((((v \\d.d) \\d.\\#1.#1) \\d.\\#1.c) \\d.d) \\#1.((f t) #1)) k) t)"},
  };
  for (const Example& e : examples) EXPECT_EQ(Lifted(e.S, in_function), e.Shape) << e.What;
}

TEST(Case_Lifting, What_An_Outer_Function_Binds_Goes_With_Its_Largest_Expression) {
  // \o. (\g. g) (\k. site k): o belongs to the function around the one the
  // case runs in, so (f o) is lifted whole and stays shared across the runs
  // of \k; h, bound by a let outside every function, stays where it is.
  const auto nested = [](Calc::Term s) {
    return Ap(L("h", L("o", Ap(L("g", R("g")), {L("k", Ap(s, {R("k")}))}))), {R("e")});
  };
  const Site s = Case({Ap(R("f"), {R("o"), R("k")}), Ap(R("h"), {R("k")}), R("c"), R("c")}, {0, 0, 0, 0});
  EXPECT_EQ(Lifted(s, nested),
            "(\\h.\\o.(\\g.g \\k.(\\v.((((((v \\#1.\\#2.(#1 #2)) \\#1.\\#2.(h #2)) \\#1.\\#2.c) \\#1.\\#2.c) (f o)) "
            "k) k)) e)");
  // Outside every function nothing is lifted.
  EXPECT_EQ(Lifted(s, [](Calc::Term t) { return Ap(L("k", Ap(t, {R("k")})), {R("e")}); }),
            "(\\k.(\\v.((((v ((f o) k)) (h k)) c) c) k) e)");
}

TEST(Case_Lifting, An_Expression_Left_In_Place_Is_Shown_Once_Not_At_Every_Level) {
  // \o. (\g. g) (\k. site k) with o, of the outer function, lifted alone
  // for the first continuation, and f (f (.. (f o) ..)), N deep, used only
  // by the last, where it stays. Telling whether a sub-term of the chain is
  // o would show every level of it: nodes that grow with the square of N.
  const auto nested = [](Calc::Term s) { return L("o", Ap(L("g", R("g")), {L("k", Ap(s, {R("k")}))})); };
  const auto shown = [&nested](int n) {
    Calc::Term chain = R("o");
    for (int i = 0; i < n; ++i) chain = Ap(R("f"), {chain});
    const Site s = Case({R("o"), R("c"), R("c"), R("c"), chain}, {0, 0, 0, 0, 0});
    Tr::Case_Sites sites;
    sites.emplace(s.Term, s.Info);
    Tr::Lifting_Counts counts;
    const std::string shape = Canonical(Tr::Lift_Case_Sites(nested(s.Term), sites, counts));
    // o goes to every continuation, the chain's o included.
    EXPECT_NE(shape.find("(f #1)))"), std::string::npos) << shape.substr(0, 200);
    EXPECT_EQ(shape.find("(f o)"), std::string::npos);
    return counts.Shown_Nodes;
  };
  for (const int n : {200, 400}) {
    const std::size_t at_n = shown(n);
    const std::size_t at_2n = shown(2 * n);
    EXPECT_LT(at_2n, 3 * at_n) << n << ": " << at_n << " nodes shown, " << 2 * n << ": " << at_2n;
  }
}
