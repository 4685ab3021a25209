// Tests of graph reduction: each combinator's rule, step counts, primitive
// calls with strict and lazy arguments, failures, and a countdown that runs
// through many collections in a small machine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/vorn/machine_fixture.hpp"
#include "vorn/debug.hpp"
#include "vorn/machines.hpp"
#include "vorn/texts.hpp"

namespace {

using namespace Vorn_Test;
using Vorn::Machines::Instance;
namespace M = Vorn::Machines;

struct Reduction : testing::Test {
  Reduction() { M::Initialise(m); }
  // Evaluates and checks that the machine is back at rest.
  Object Run(Object expression) {
    const Object value = Eval(m, expression);
    EXPECT_EQ(m.Internal[M::Control], Nil);
    EXPECT_EQ(m.Internal[M::Secondary_Stack], Nil);
    EXPECT_EQ(m.Internal[M::Base], Nil);
    EXPECT_EQ(m.Internal[M::Stack], Nil);
    EXPECT_FALSE(m.Advancing_Primitive);
    return value;
  }
  std::string Shown(Object x) { return M::Show(m, x); }
  Instance m{10000};
};

TEST_F(Reduction, EachCombinatorRule) {
  // Integers stand for free variables: an integer applied to arguments is a
  // value, rebuilt at the outermost level.
  const Object f = Int(100), g = Int(101), h = Int(102), x = Int(9);
  struct Case {
    const char* name;
    Object expression;
    const char* value;
  } cases[] = {
      {"S", Ap(m, S(), K(), K(), Int(3)), "3"},
      {"K", Ap(m, K(), Int(1), Int(2)), "1"},
      {"I", Ap(m, I(), Int(5)), "5"},
      {"C", Ap(m, Ap(m, C(), K(), Int(1)), Int(2)), "2"},
      {"B", Ap(m, Ap(m, B(), I(), I()), Int(4)), "4"},
      {"S'", Ap(m, Ap(m, S_Prime(), K(), I(), K()), Int(6)), "6"},
      {"B*", Ap(m, Ap(m, B_Star(), I(), I(), I()), Int(7)), "7"},
      {"C'", Ap(m, Ap(m, C_Prime(), K(), I(), Int(8)), Int(9)), "9"},
      {"Y", Ap(m, Y(), Ap(m, K(), Int(10))), "10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(Run(c.expression)), c.value) << c.name;
  }
  // The symbolic forms show where each argument goes.
  struct Symbolic {
    const char* name;
    Object head;
    int count;
    const char* value;
  } symbolic[] = {
      {"S", S(), 3, "100 9 (101 9)"},
      {"C", C(), 3, "100 9 101"},
      {"B", B(), 3, "100 (101 9)"},
      {"S'", S_Prime(), 4, "100 (101 9) (102 9)"},
      {"B*", B_Star(), 4, "100 (101 (102 9))"},
      {"C'", C_Prime(), 4, "100 (101 9) 102"},
  };
  for (const Symbolic& c : symbolic) {
    Object e = c.head;
    const Object args[] = {f, g, h};
    for (int k = 0; k < c.count - 1; ++k) e = Ap(m, e, args[k]);
    e = Ap(m, e, x);
    const Object value = Eval(m, e);
    EXPECT_EQ(Vorn::Debug::Image(m.Core, value), c.value) << c.name;
  }
}

TEST_F(Reduction, StepCountsAndInPlaceRewrites) {
  const Object i5 = Ap(m, I(), Int(5));
  EXPECT_EQ(Run(i5), Int(5));
  EXPECT_EQ(M::Steps(m), 2u);
  EXPECT_EQ(Shown(i5), "I 5");

  const Object k12 = Ap(m, K(), Int(1), Int(2));
  EXPECT_EQ(Run(k12), Int(1));
  EXPECT_EQ(M::Steps(m), 2u);
  EXPECT_EQ(M::Left(m, k12), I());
  EXPECT_EQ(M::Right(m, k12), Int(1));

  const Object skk3 = Ap(m, S(), K(), K(), Int(3));
  EXPECT_EQ(Run(skk3), Int(3));
  EXPECT_EQ(M::Steps(m), 3u);
  EXPECT_EQ(Shown(skk3), "I 3");
}

TEST_F(Reduction, APartialApplicationIsReturnedAsANewCell) {
  const Object k5 = Ap(m, K(), Int(5));
  const std::uint64_t before = m.Core.Stats.Alloc_Count;
  const Object value = Run(k5);
  EXPECT_EQ(M::Steps(m), 1u);
  EXPECT_NE(value, k5);
  EXPECT_EQ(Shown(value), "K 5");
  EXPECT_EQ(Shown(k5), "K 5");
  // The push, the push on Control and back, the Stack push of K, one push and an apply.
  EXPECT_EQ(m.Core.Stats.Alloc_Count - before, 7u);
}

TEST_F(Reduction, CellCountsOfTheRules) {
  // Every step pushes its expression back on Control and each further spine
  // level once; S builds with eleven cells, K and I with two; a value found
  // costs its push on the Stack.
  struct Case {
    const char* name;
    Object expression;
    std::uint64_t cells;
  } cases[] = {
      {"I 5", Ap(m, I(), Int(5)), 1 + 1 + 2 + 1},
      {"K 1 2", Ap(m, K(), Int(1), Int(2)), 1 + 2 + 2 + 1},
      {"S K K 3", Ap(m, S(), K(), K(), Int(3)), 1 + 3 + 11 + 2 + 2 + 1},
      // A rule takes one cell per argument pushed, two per application built
      // and one for its push on Control: C and B eight, S' fourteen, B* and
      // C' eleven, Y only the push. Each case ends in I and K steps; a K or
      // an I whose result is itself an indirection goes through it at once,
      // so the I steps of B I I 6 and the others are one each.
      {"C K 4 5", Ap(m, C(), K(), Int(4), Int(5)), 1 + 3 + 8 + (2 + 2) + 1},
      {"B I I 6", Ap(m, B(), I(), I(), Int(6)), 1 + 3 + 8 + (1 + 2) + 1},
      {"S' K I I 9", Ap(m, Ap(m, S_Prime(), K(), I(), I()), Int(9)), 1 + 4 + 14 + (2 + 2) + 1},
      {"B* I I I 10", Ap(m, Ap(m, B_Star(), I(), I(), I()), Int(10)), 1 + 4 + 11 + (1 + 2) + 1},
      {"C' K I 11 12", Ap(m, Ap(m, C_Prime(), K(), I(), Int(11)), Int(12)), 1 + 4 + 11 + (2 + 2) + 1},
      {"Y (K 13)", Ap(m, Y(), Ap(m, K(), Int(13))), 1 + 1 + 1 + (2 + 2) + 1},
  };
  for (const Case& c : cases) {
    M::Push(m, c.expression);
    const std::uint64_t before = m.Core.Stats.Alloc_Count;
    M::Evaluate(m, nullptr, 0);
    const Object value = M::Pop(m);
    EXPECT_TRUE(Is_Integer(value)) << c.name;
    EXPECT_EQ(m.Core.Stats.Alloc_Count - before, c.cells) << c.name;
  }
}

TEST_F(Reduction, YMakesACycle) {
  const Object f = Int(100);
  const Object y = Ap(m, Y(), f);
  const Object value = Run(y);
  EXPECT_EQ(M::Left(m, y), f);
  EXPECT_EQ(M::Right(m, y), y);
  EXPECT_EQ(Shown(value), "100 (100 ([recursive]))");
}

TEST_F(Reduction, IndirectionsAreSkippedAndShortened) {
  const Object f = Int(100);
  const Object chain = Ap(m, I(), Ap(m, I(), Ap(m, I(), f)));
  const Object node = Ap(m, chain, Int(1));
  Run(node);
  EXPECT_EQ(M::Left(m, node), f);
  EXPECT_EQ(M::Steps(m), 1u);
}

TEST_F(Reduction, AWalkSkipsAtMostOneHundredIndirections) {
  const Object f = Int(100);
  Object chain = f;
  std::vector<Object> links;  // links[k] has k + 1 indirections in front of f
  for (int k = 0; k < 150; ++k) {
    chain = Ap(m, I(), chain);
    links.push_back(chain);
  }
  const Object node = Ap(m, chain, Int(1));
  EXPECT_EQ(Shown(Run(node)), "100 1");
  EXPECT_EQ(M::Left(m, node), links[49]) << "shortened by 100";
  EXPECT_EQ(M::Steps(m), 2u) << "the I rule went through the rest";
  EXPECT_EQ(Shown(Run(node)), "100 1");
  EXPECT_EQ(M::Left(m, node), f);
  EXPECT_EQ(M::Steps(m), 1u);
}

// A K whose result is an unevaluated expression moves it into the root and
// leaves the indirection in its old cell: both holders see the one value,
// computed once.
TEST_F(Reduction, AMovedResultIsStillShared) {
  Test_Primitive twice({Strict}, [](const Object_Array& a) { return Int(2 * Value(a[0])); });
  Test_Primitive add = Add();
  const Object p = M::Add_Primitive(m, &twice);
  const Object a = M::Add_Primitive(m, &add);
  const Object shared = Ap(m, p, Int(21));
  const Object first = Ap(m, K(), shared, Int(0));
  // The last argument is reduced first: the K moves the call into its root.
  EXPECT_EQ(Run(Ap(m, a, shared, first)), Int(84));
  EXPECT_EQ(twice.calls, 1);
  EXPECT_EQ(Shown(first), "I 42");
  // The first argument, an indirection to the moved call, is taken as what
  // it leads to: no I step rewrites it, and it still leads to the one value.
  EXPECT_EQ(Shown(shared), "I (I 42)");
}

TEST_F(Reduction, StepLimit) {
  M::Set_Step_Limit(m, 1);
  try {
    Eval(m, Ap(m, I(), Int(5)));
    FAIL() << "no exception";
  } catch (const Vorn::Step_Limit_Exceeded& e) {
    EXPECT_STREQ(e.what(), "step limit of 1 reached");
  }
  EXPECT_EQ(M::Steps(m), 2u);
  M::Set_Step_Limit(m, 2);
  EXPECT_EQ(Eval(m, Ap(m, I(), Int(5))), Int(5));
  M::Set_Step_Limit(m, 1000);
  try {
    Eval(m, Ap(m, Y(), I()));
    FAIL() << "no exception";
  } catch (const Vorn::Step_Limit_Exceeded& e) {
    EXPECT_STREQ(e.what(), "step limit of 1000 reached");
  }
}

TEST_F(Reduction, StrictAndLazyArguments) {
  int seen = 0;
  Test_Primitive pair({Strict, Lazy}, [&](const Object_Array& a) {
    ++seen;
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], Int(3)) << "the strict argument arrives evaluated";
    EXPECT_TRUE(Is_Application(a[1])) << "the lazy one as it stood";
    EXPECT_EQ(Vorn::Debug::Image(m.Core, a[1]), "I 4");
    return Int(30);
  });
  const Object p = M::Add_Primitive(m, &pair);
  const Object lazy = Ap(m, I(), Int(4));
  const Object root = Ap(m, p, Ap(m, K(), Int(3), Int(0)), lazy);
  EXPECT_EQ(Run(root), Int(30));
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(M::Left(m, root), I());
  EXPECT_EQ(M::Right(m, root), Int(30));
  EXPECT_EQ(M::Left(m, lazy), I()) << "the lazy argument was not reduced";
}

TEST_F(Reduction, StrictArgumentsAreReducedLastToFirst) {
  std::string order;
  Test_Primitive first({Lazy}, [&](const Object_Array&) { order += "1"; return Int(1); });
  Test_Primitive second({Lazy}, [&](const Object_Array&) { order += "2"; return Int(2); });
  Test_Primitive add = Add();
  const Object p1 = M::Add_Primitive(m, &first), p2 = M::Add_Primitive(m, &second);
  const Object plus = M::Add_Primitive(m, &add);
  EXPECT_EQ(Run(Ap(m, plus, Ap(m, p1, Int(0)), Ap(m, p2, Int(0)))), Int(3));
  EXPECT_EQ(order, "21");
  EXPECT_EQ(add.last_arguments, (Object_Array{Int(1), Int(2)}));
}

TEST_F(Reduction, AStrictIntegerArgumentCostsAStep) {
  Test_Primitive add = Add();
  const Object plus = M::Add_Primitive(m, &add);
  EXPECT_EQ(Run(Ap(m, plus, Int(2), Int(3))), Int(5));
  // Set-up, one step per argument value, then the result.
  EXPECT_EQ(M::Steps(m), 4u);
}

// A strict argument is reduced from what its indirections lead to: an
// argument already reduced costs the one step of its value, not an I step
// before it, and its indirections are left as they were.
TEST_F(Reduction, AStrictArgumentPassesOverItsIndirections) {
  Test_Primitive add = Add();
  const Object plus = M::Add_Primitive(m, &add);
  const Object two = Ap(m, I(), Ap(m, I(), Int(2)));
  const Object three = Ap(m, I(), Ap(m, Ap(m, K(), Int(3)), Int(0)));
  EXPECT_EQ(Run(Ap(m, plus, two, three)), Int(5));
  // Set-up, the K rule of the second argument and its value, the first
  // argument's value, then the result.
  EXPECT_EQ(M::Steps(m), 5u);
  EXPECT_EQ(Shown(two), "I (I 2)");
  EXPECT_EQ(Shown(three), "I (I 3)");
}

TEST_F(Reduction, APrimitiveLackingArgumentsIsAValue) {
  Test_Primitive add = Add();
  const Object plus = M::Add_Primitive(m, &add);
  const Object partial = Ap(m, plus, Int(1));
  const Object value = Run(partial);
  EXPECT_NE(value, partial);
  EXPECT_EQ(Shown(value), "<prim 0> 1");
  EXPECT_EQ(add.calls, 0);
  // Inside a call the partial application is handed over as it stands.
  Test_Primitive id({Strict}, [](const Object_Array& a) { return a[0]; });
  const Object ident = M::Add_Primitive(m, &id);
  const Object inner = Ap(m, plus, Int(2));
  EXPECT_EQ(Shown(Run(Ap(m, ident, inner))), "<prim 0> 2");
  EXPECT_EQ(id.last_arguments, Object_Array{inner});
}

TEST_F(Reduction, UserDataAndModeReachThePrimitive) {
  struct Host_Data : User_Data_Interface {
  } data;
  Test_Primitive add = Add();
  const Object plus = M::Add_Primitive(m, &add);
  for (const auto& [given, passed] : {std::pair{0, 0}, {1, 1}, {2, 2}, {7, 2}}) {
    M::Push(m, Ap(m, plus, Int(1), Int(2)));
    M::Evaluate(m, &data, given);
    EXPECT_EQ(M::Pop(m), Int(3));
    EXPECT_EQ(add.last_mode, passed) << given;
    EXPECT_EQ(add.last_user_data, &data);
  }
}

// The argument array stays in place while the primitive grows the table.
TEST_F(Reduction, APrimitiveThatAddsPrimitives) {
  std::vector<std::unique_ptr<Test_Primitive>> added;
  Test_Primitive grow({Strict, Strict}, [&](const Object_Array& a) {
    for (int i = 0; i < 100; ++i) {
      added.push_back(std::make_unique<Test_Primitive>(Add()));
      M::Add_Primitive(m, added.back().get());
    }
    return To_Object(Value(a[0]) * 10 + Value(a[1]));
  });
  const Object g = M::Add_Primitive(m, &grow);
  EXPECT_EQ(Run(Ap(m, g, Int(4), Int(2))), Int(42));
  EXPECT_EQ(m.Prims.size(), 101u);
}

TEST_F(Reduction, APrimitiveMayReturnAnUnevaluatedExpression) {
  Test_Primitive iz = If_Zero();
  const Object z = M::Add_Primitive(m, &iz);
  EXPECT_EQ(Run(Ap(m, z, Int(0), Ap(m, I(), Int(11)), Int(12))), Int(11));
  EXPECT_EQ(Run(Ap(m, z, Int(1), Int(11), Ap(m, K(), Int(12), Int(0)))), Int(12));
}

TEST_F(Reduction, BadHeads) {
  try {
    Eval(m, Ap(m, Undefined, Int(1)));
    FAIL() << "no exception";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.what(), "invalid primitive: *undefined*");
  }
  try {
    Eval(m, Ap(m, Primitive_Function_Object(7), Int(1)));
    FAIL() << "no exception";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.what(), "undefined primitive: <prim 7>");
  }
  EXPECT_THROW(Eval(m, Ap(m, Foreign_Object_Reference(2), Int(1))), Kelm::Constraint_Error);
  EXPECT_EQ(m.Internal[M::Stack], Nil);
}

// A foreign object that a strict argument reaches is a value, itself, even
// behind an indirection; applied to something it stays a bad head (above).
TEST_F(Reduction, AForeignObjectAloneIsAValue) {
  const Object text = Vorn::Texts::Add_Text(m, "abc");
  Test_Primitive same({Strict}, [](const Object_Array& a) { return a[0]; });
  const Object p = M::Add_Primitive(m, &same);
  EXPECT_EQ(Eval(m, Ap(m, p, text)), text);
  EXPECT_EQ(Eval(m, Ap(m, p, Ap(m, I(), text))), text);
  EXPECT_EQ(same.calls, 2);
}

TEST_F(Reduction, APrimitiveExceptionGoesOnAfterRecovery) {
  Test_Primitive boom({Strict}, [](const Object_Array&) -> Object { throw Kelm::Use_Error("boom"); });
  const Object b = M::Add_Primitive(m, &boom);
  M::Push(m, Int(1));
  const std::uint64_t gcs = m.GC_Count;
  EXPECT_THROW(Eval(m, Ap(m, b, Ap(m, I(), Int(2)))), Kelm::Use_Error);
  EXPECT_EQ(m.GC_Count, gcs + 1);
  EXPECT_FALSE(m.Advancing_Primitive);
  EXPECT_EQ(m.Internal[M::Secondary_Stack], Nil);
  EXPECT_EQ(M::Pop(m), Int(1));
}

TEST_F(Reduction, APrimitiveResultMustBeAValidObject) {
  Test_Primitive none({Strict}, [](const Object_Array&) { return Nil; });
  Test_Primitive stale({Strict}, [](const Object_Array&) { return Make_Application(9000); });
  const Object p = M::Add_Primitive(m, &none), q = M::Add_Primitive(m, &stale);
  EXPECT_THROW(Eval(m, Ap(m, p, Int(1))), Kelm::Assertion_Error);
  EXPECT_THROW(Eval(m, Ap(m, q, Int(1))), Kelm::Assertion_Error);
  EXPECT_EQ(m.Internal[M::Stack], Nil);
}

TEST_F(Reduction, AZeroArgumentPrimitiveIsCalledOnceAndItsResultApplied) {
  Test_Primitive make({}, [](const Object_Array&) { return Combinator_Object(Comb_K); });
  const Object p = M::Add_Primitive(m, &make);
  M::Set_Step_Limit(m, 100);
  EXPECT_EQ(Run(Ap(m, p, Int(4), Int(5))), Int(4));
  EXPECT_EQ(make.calls, 1);
  Test_Primitive seven({}, [](const Object_Array&) { return Int(7); });
  const Object q = M::Add_Primitive(m, &seven);
  EXPECT_EQ(Run(Ap(m, I(), q)), Int(7));
}

TEST_F(Reduction, AnIntegerHeadInsideACallLeavesNoSpineBehind) {
  Test_Primitive id({Strict}, [](const Object_Array& a) { return a[0]; });
  const Object ident = M::Add_Primitive(m, &id);
  const Object odd = Ap(m, Int(5), Int(6));
  const Object root = Ap(m, ident, odd);
  EXPECT_EQ(Shown(Run(root)), "5 6");
  EXPECT_EQ(id.last_arguments, Object_Array{odd}) << "the application of 5 to 6 is handed over whole";
  EXPECT_EQ(M::Right(m, root), odd);
  EXPECT_EQ(M::Steps(m), 3u) << "set-up, the argument with the call, and the result";
}

// A countdown of 100,000 in a machine of 1,000 cells: thousands of
// collections, each of which moves everything the reduction holds.
TEST(Reduction_Stress, CountdownThroughManyCollections) {
  Instance m(1000);
  M::Initialise(m);
  Test_Primitive iz = If_Zero();
  Test_Primitive sub = Subtract();
  const Object z = M::Add_Primitive(m, &iz);
  const Object s = M::Add_Primitive(m, &sub);
  M::Push(m, Countdown(m, z, s, 100000));
  M::Evaluate(m, nullptr, 0);
  EXPECT_EQ(M::Pop(m), Int(0));
  EXPECT_EQ(iz.calls, 100001);
  EXPECT_EQ(sub.calls, 100000);
  EXPECT_GT(m.GC_Count, 1000u);
  EXPECT_LT(m.Core.Stats.Copied, 100u) << "the live graph stays small";
  EXPECT_TRUE(Vorn::Memory::Is_Closed(m.Core));
}

// The same loop through choose, whose strict argument is itself a call with
// strict arguments; every collection moves the pending calls and the redex
// registers.
TEST(Reduction_Stress, CountdownWithPendingCallsThroughManyCollections) {
  for (const std::uint32_t core : {1000u, 100000u}) {
    Instance m(core);
    M::Initialise(m);
    Test_Primitive choose = Choose(), equal = Equal(), sub = Subtract();
    const Object c = M::Add_Primitive(m, &choose), e = M::Add_Primitive(m, &equal), s = M::Add_Primitive(m, &sub);
    M::Push(m, Countdown_With_Choose(m, c, e, s, 100000));
    M::Evaluate(m, nullptr, 0);
    EXPECT_EQ(M::Pop(m), Int(0)) << core;
    // 14 steps and 135 cells a round (the counts of the rules, the spine
    // pushes and the pending calls' cells), less the I step on n, already
    // reduced, as the strict argument of #sub (its two cells and the spine
    // push) in every round after the first, whose n is the literal: the
    // same whatever the collections do, though they pass over indirections.
    EXPECT_EQ(M::Steps(m), 14u * 100000 + 12 - 99999) << core;
    EXPECT_EQ(choose.calls, 100001) << core;
    EXPECT_EQ(equal.calls, 100001) << core;
    EXPECT_EQ(sub.calls, 100000) << core;
    EXPECT_EQ(m.Core.Stats.Alloc_Count, 135u * 100000 + 143 - 3u * 99999) << core;
  }
}

}  // namespace
