// Record syntax and the binds of do blocks run on the test machine: missing fields fail only when demanded, updates rebuild the constructor, a failing bind calls fail.
#include <gtest/gtest.h>

#include "tests/brontel/syntax/syntax_machine_support.hpp"

using namespace Syntax_Machine_Support;

namespace {

const CT::Reference Int_T = CT::Int_Type();

SE::Record_Field_Array Fields(std::vector<std::pair<std::string, SE::Reference>> fields) {
  std::vector<SE::Record_Field> written;
  for (const auto& [label, value] : fields) written.push_back({N::To_Name(label), value});
  return SE::Record_Field_Array(std::move(written));
}

class Records_Run : public On_The_Machine {
 protected:
  Records_Run() {
    // data R = A { x :: Int, y :: Int } | B { x :: Int }; data U = U Int
    const CT::Reference r_t = Con("R");
    Declare(Build(r_t, {{"A", Fn(Int_T, Fn(Int_T, r_t)), {"x", "y"}}, {"B", Fn(Int_T, r_t), {"x"}}}));
    const CT::Reference u_t = Con("U");
    Declare(Build(u_t, {{"U", Fn(Int_T, u_t)}}));
    // data T = C Int | D; data P = P Int Int
    const CT::Reference t_t = Con("T");
    Declare(Build(t_t, {{"C", Fn(Int_T, t_t)}, {"D", t_t}}));
    const CT::Reference p_t = Con("P");
    Declare(Build(p_t, {{"P", Fn(Int_T, Fn(Int_T, p_t))}}));
  }

  // getX (A a _) = a; getX (B a) = a; getY (A _ b) = b; getU (U a) = a;
  // unJust: the value of a Just, 0 for Nothing.
  SE::Reference Under_Getters(SE::Reference body) {
    SB::Instance* g = SB::New_Local_Bindings();
    g->Add_Equation(Here, "getX", Ps({PC("A", {PV("a"), PW()})}), V("a"), "");
    g->Add_Equation(Here, "getX", Ps({PC("B", {PV("a")})}), V("a"), "");
    g->Add_Equation(Here, "getY", Ps({PC("A", {PW(), PV("b")})}), V("b"), "");
    g->Add_Equation(Here, "getU", Ps({PC("U", {PV("a")})}), V("a"), "");
    g->Add_Equation(Here, "unJust", Ps({PC("Nothing")}), I("0"), "");
    g->Add_Equation(Here, "unJust", Ps({PC("Just", {PV("v")})}), V("v"), "");
    return SE::Let(Here, g, body);
  }
  SE::Reference Construct(const std::string& con, std::vector<std::pair<std::string, SE::Reference>> fields) {
    return SE::Record_Construction(At(2, 4), con, Fields(std::move(fields)), &env);
  }
  SE::Reference Update(SE::Reference value, std::vector<std::pair<std::string, SE::Reference>> fields) {
    return SE::Record_Update(At(5, 2), value, Fields(std::move(fields)), &env);
  }
};

}  // namespace

TEST_F(Records_Run, A_Missing_Field_Fails_Only_When_Its_Value_Is_Demanded) {
  EXPECT_EQ(Run(Under_Getters(Ap(V("getX"), {Construct("A", {{"x", I("1")}})}))), 1);
  EXPECT_EQ(Run(Under_Getters(Ap(V("getY"), {Construct("A", {{"y", I("6")}, {"x", I("1")}})}))), 6);
  EXPECT_EQ(Failure(Under_Getters(Ap(V("getY"), {Construct("A", {{"x", I("1")}})}))),
            "Missing field in record construction y");
  EXPECT_EQ(Failure(Under_Getters(Ap(V("getU"), {Construct("U", {})}))), "Missing field in record construction");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Records_Run, An_Update_Rebuilds_The_Constructors_That_Have_The_Fields) {
  const SE::Reference a12 = Ap(KE("A"), {I("1"), I("2")});
  const SE::Reference b3 = Ap(KE("B"), {I("3")});
  EXPECT_EQ(Run(Under_Getters(Ap(V("getY"), {Update(a12, {{"y", I("5")}})}))), 5);
  EXPECT_EQ(Run(Under_Getters(Ap(V("getX"), {Update(a12, {{"y", I("5")}})}))), 1);
  EXPECT_EQ(Run(Under_Getters(Ap(V("getX"), {Update(b3, {{"x", I("7")}})}))), 7);
  EXPECT_EQ(Run(Under_Getters(Ap(V("getX"), {Update(a12, {{"x", I("7")}})}))), 7);
  EXPECT_EQ(Failure(Under_Getters(Ap(V("getX"), {Update(b3, {{"y", I("5")}})}))), "No match in record update of y");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Records_Run, A_Bind_Whose_Pattern_Fails_Calls_Fail_With_Its_Position) {
  // A Maybe monad: bindM m f, and failM raising its text.
  const CT::Reference a = Var("a");
  const CT::Reference b = Var("b");
  Add_Type("bindM", Scheme(Fn(App(Con("Maybe", 1), {a}), Fn(Fn(a, App(Con("Maybe", 1), {b})), App(Con("Maybe", 1), {b})))));
  Add_Type("failM", Scheme(Fn(CT::String_Type(), App(Con("Maybe", 1), {a}))));
  machine.Define("bindM", Lm("m", Lm("f", Call(R("m"), {D::Con_Defn(*Maybe(), 1), R("f")}))));
  machine.Define("failM", R("Prelude.error"));
  // C x <- m; Just x
  auto bind = [&](SP::Reference pattern, SE::Reference m, SE::Reference rest) {
    return Under_Getters(Ap(V("unJust"), {SE::Pattern_Bind(At(3, 5), pattern, m, rest, V("bindM"), V("failM"), &env)}));
  };
  const auto just = [](SE::Reference v) { return Ap(KE("Just"), {v}); };
  EXPECT_EQ(Run(bind(PC("C", {PV("x")}), just(Ap(KE("C"), {I("4")})), just(V("x")))), 4);
  EXPECT_EQ(Failure(bind(PC("C", {PV("x")}), just(KE("D")), just(V("x")))),
            "Main.hs:3:5: Pattern match failure in do expression");
  // P a b <- m cannot fail: one equation, and it runs.
  EXPECT_EQ(Run(bind(PC("P", {PV("p"), PV("q")}), just(Ap(KE("P"), {I("2"), I("3")})), just(Ap(V("+"), {V("p"), V("q")})))),
            5);
  EXPECT_TRUE(Messages().empty());
}
