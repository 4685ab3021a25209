// Linking on demand: definitions bound after what they refer to, components
// that refer to themselves bound through a group over Y, chains as long as
// a program has, and names that nothing defines.
#include <gtest/gtest.h>

#include "brontel/environment/environment.hpp"
#include "brontel/foundations/calculus.hpp"
#include "tests/brontel/session/machine_support.hpp"
#include "tests/support/messages.hpp"

namespace {

using namespace Session_Test;
namespace Calc = Brontel::Calculus;
namespace Hs = Brontel::Handles;

Calc::Term Ref(const std::string& name) { return Calc::Reference_Named(name); }
Calc::Term Ap(Calc::Term f, Calc::Term x) { return Calc::Apply(f, x); }
Calc::Term Ap(Calc::Term f, Calc::Term x, Calc::Term y) { return Ap(Ap(f, x), y); }
Calc::Term Ap(Calc::Term f, Calc::Term x, Calc::Term y, Calc::Term z) { return Ap(Ap(f, x, y), z); }
Calc::Term Num(std::int32_t n) { return Calc::Integer_Constant(n); }
Calc::Term Fun(const std::string& x, Calc::Term body) { return Calc::Lambda_Named(x, body); }

class Linking : public ::testing::Test {
 protected:
  Linking() { h->Env = env.get(); }
  // Adds the module's own definition of the name.
  void Define(const std::string& name, Calc::Term term) {
    env->Values->Insert(Brontel::Names::To_Name(name), term);
    env->Own.insert(name);
  }
  std::size_t Groups() const {
    std::size_t n = 0;
    for (const std::string& s : h->Vorn_Handle.H->Symbol_Names)
      if (s.rfind("$group", 0) == 0 && !Vorn::Is_Undefined(Vorn::Handles::Lookup(h->Vorn_Handle, s))) ++n;
    return n;
  }
  bool Bound(const std::string& name) { return !Vorn::Is_Undefined(Named(*h, name)); }
  std::int32_t Value_Of(const std::string& name, std::initializer_list<Object> arguments = {}) {
    return Value(Evaluated(*h, Apply(*h, Hs::Link(*h, name), arguments)));
  }

  std::unique_ptr<Hs::Instance> h = New_Instance();
  std::unique_ptr<Brontel::Environment::Instance> env = Brontel::Environment::Create("M");
};

TEST_F(Linking, A_Bound_Name_Is_Returned_As_It_Is) {
  const Object add = Named(*h, "#add");
  EXPECT_EQ(Hs::Link(*h, "#add"), add);
  Define("three", Ap(Ref("#add"), Num(1), Num(2)));
  const Object three = Hs::Link(*h, "M.three");
  EXPECT_EQ(Hs::Link(*h, "M.three"), three);  // compiled once
  EXPECT_EQ(Value_Of("M.three"), 3);
  EXPECT_EQ(Groups(), 0u);  // everything it names was bound: defined directly
}

TEST_F(Linking, A_Chain_Binds_Every_Definition_It_Needs) {
  Define("f", Ap(Ref("#add"), Ref("g"), Num(1)));
  Define("g", Ap(Ref("#mul"), Ref("h"), Num(10)));
  Define("h", Num(4));
  EXPECT_EQ(Value_Of("M.f"), 41);
  EXPECT_TRUE(Bound("M.g"));
  EXPECT_TRUE(Bound("M.h"));
  EXPECT_EQ(Groups(), 0u);
}

TEST_F(Linking, A_Definition_That_Refers_To_Itself_Is_A_Group_Of_One) {
  // count n = #choose n 0 (#add 1 (count (#sub n 1)))
  Define("count", Fun("n", Ap(Ref("#choose"), Ref("n"), Num(0),
                                Ap(Ref("#add"), Num(1), Ap(Ref("count"), Ap(Ref("#sub"), Ref("n"), Num(1)))))));
  EXPECT_EQ(Value_Of("M.count", {Int(25)}), 25);
  EXPECT_EQ(Groups(), 1u);
}

TEST_F(Linking, Mutually_Recursive_Definitions_Share_One_Group) {
  // even n = #choose n 1 (odd (n - 1)); odd n = #choose n 0 (even (n - 1))
  Define("even", Fun("n", Ap(Ref("#choose"), Ref("n"), Num(1), Ap(Ref("odd"), Ap(Ref("#sub"), Ref("n"), Num(1))))));
  Define("odd", Fun("n", Ap(Ref("#choose"), Ref("n"), Num(0), Ap(Ref("even"), Ap(Ref("#sub"), Ref("n"), Num(1))))));
  Define("main", Ap(Ref("#add"), Ap(Ref("even"), Num(10)), Ap(Ref("odd"), Num(7))));
  EXPECT_EQ(Value_Of("M.main"), 2);
  EXPECT_TRUE(Bound("M.even"));
  EXPECT_TRUE(Bound("M.odd"));
  EXPECT_EQ(Groups(), 1u);
  EXPECT_EQ(Value_Of("M.even", {Int(7)}), 0);
  EXPECT_EQ(Value_Of("M.odd", {Int(0)}), 0);
}

TEST_F(Linking, Two_Components_Each_Get_Their_Own_Group) {
  // a <-> b and c <-> d, with a needing c.
  Define("a", Fun("n", Ap(Ref("#choose"), Ref("n"), Ap(Ref("c"), Num(3)), Ap(Ref("b"), Ap(Ref("#sub"), Ref("n"), Num(1))))));
  Define("b", Fun("n", Ap(Ref("a"), Ref("n"))));
  Define("c", Fun("n", Ap(Ref("#choose"), Ref("n"), Num(100), Ap(Ref("d"), Ap(Ref("#sub"), Ref("n"), Num(1))))));
  Define("d", Fun("n", Ap(Ref("#add"), Num(1), Ap(Ref("c"), Ref("n")))));
  EXPECT_EQ(Value_Of("M.a", {Int(5)}), 103);
  EXPECT_EQ(Groups(), 2u);
}

TEST_F(Linking, A_Name_That_Nothing_Defines_Fails_And_What_Was_Bound_Stays) {
  EXPECT_EQ(Test_Support::Message_Of<Kelm::Program_Error>([&] { Hs::Link(*h, "M.nothing"); }), "undefined: M.nothing");
  Define("f", Ap(Ref("#add"), Ref("g"), Ref("missing")));
  Define("g", Num(1));
  EXPECT_EQ(Test_Support::Message_Of<Kelm::Program_Error>([&] { Hs::Link(*h, "M.f"); }), "undefined: missing");
  EXPECT_TRUE(Bound("M.g"));
  EXPECT_FALSE(Bound("M.f"));
}

TEST_F(Linking, A_Long_Chain_Does_Not_Grow_The_Native_Stack) {
  constexpr int n = 30000;
  for (int k = 0; k < n; ++k) Define("f" + std::to_string(k), Ref("f" + std::to_string(k + 1)));
  Define("f" + std::to_string(n), Num(7));
  EXPECT_EQ(Value_Of("M.f0"), 7);
  EXPECT_TRUE(Bound("M.f" + std::to_string(n / 2)));
}

TEST_F(Linking, A_Long_Cycle_Is_One_Group) {
  // f0 -> f1 -> ... -> f(n-1) -> f0, each a function that counts down.
  constexpr int n = 60;
  for (int k = 0; k < n; ++k) {
    const std::string next = "f" + std::to_string((k + 1) % n);
    Define("f" + std::to_string(k),
           Fun("x", Ap(Ref("#choose"), Ref("x"), Num(k), Ap(Ref(next), Ap(Ref("#sub"), Ref("x"), Num(1))))));
  }
  EXPECT_EQ(Value_Of("M.f0", {Int(3)}), 3);
  EXPECT_EQ(Groups(), 1u);
}

// The cells that linking a cycle of N members installs: a component's code
// grows with its members, not with their square (a flat tuple took a
// selector of N arguments per member).
std::uint64_t Cells_Of_Cycle(int n) {
  std::unique_ptr<Hs::Instance> h = New_Instance(4 * 1024 * 1024);
  std::unique_ptr<Brontel::Environment::Instance> env = Brontel::Environment::Create("M");
  h->Env = env.get();
  for (int k = 0; k < n; ++k) {
    const std::string name = "f" + std::to_string(k);
    const std::string next = "f" + std::to_string((k + 1) % n);
    env->Values->Insert(Brontel::Names::To_Name(name), Fun("x", Ap(Ref("#choose"), Ref("x"), Num(k),
                                                                   Ap(Ref(next), Ap(Ref("#sub"), Ref("x"), Num(1))))));
    env->Own.insert(name);
  }
  const Vorn::Machines::Instance& m = Vorn::Handles::Machine(h->Vorn_Handle);
  const std::uint64_t before = m.Core.Stats.Alloc_Count;
  const Object f0 = Hs::Link(*h, "M.f0");
  const std::uint64_t cells = m.Core.Stats.Alloc_Count - before;
  // Around the cycle once and two more: member 2 answers.
  EXPECT_EQ(Value(Evaluated(*h, Apply(*h, f0, {Int(n + 2)}))), 2) << n;
  return cells;
}

TEST(Linking_Scale, A_Cycle_Twice_As_Long_Takes_About_Twice_The_Cells) {
  const std::uint64_t at_n = Cells_Of_Cycle(500);
  const std::uint64_t at_2n = Cells_Of_Cycle(1000);
  EXPECT_LE(static_cast<double>(at_2n), 2.2 * static_cast<double>(at_n)) << at_n << " then " << at_2n;
}

}  // namespace
