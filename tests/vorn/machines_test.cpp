// Tests of the machine record: defaults, settings, the statistics report,
// stack operations, evaluation and its recovery, the environment, the
// primitive table and the foreign objects under collection.
#include "vorn/machines.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kelm/runtime/clock_source.hpp"
#include "tests/vorn/machine_fixture.hpp"

namespace {

using namespace Vorn_Test;
using Vorn::Machines::Instance;
namespace M = Vorn::Machines;

// Report hands over its lines without line ends; one is added to each, so that a test can compare
// the whole report as a single text.
std::string Report_Of(const Instance& m) {
  std::string text;
  M::Report(m, [&](std::string_view line) { (text += line) += '\n'; });
  return text;
}

// Step_Limit at its largest value means no limit. Core.Last equals the requested size because the
// store has one cell more than was asked for, so 262144 is a valid index.
TEST(Machine, Defaults) {
  Instance m(262144);
  M::Initialise(m);
  for (const Object r : m.Internal) EXPECT_EQ(r, Nil);
  for (const Object r : m.R) EXPECT_EQ(r, Nil);
  EXPECT_EQ(m.Step_Limit, UINT64_MAX);
  EXPECT_EQ(m.Minimum_Free, 0u);
  EXPECT_FALSE(m.Timing);
  EXPECT_FALSE(M::Evaluated(m));
  EXPECT_EQ(m.Core_Size, 262144u);
  EXPECT_EQ(m.Core.Last, 262144u);
}

TEST(Machine, Settings) {
  Instance m(262144);
  M::Initialise(m);
  // Zero doesn't forbid all steps; it is turned into the largest value, which is the default.
  M::Set_Step_Limit(m, 0);
  EXPECT_EQ(m.Step_Limit, UINT64_MAX);
  M::Set_Step_Limit(m, 1);
  EXPECT_EQ(m.Step_Limit, 1u);
  // The percentage is taken of one semispace, 131072 cells, not of Core_Size, and is rounded down:
  // 33 percent is 43253.76 and gives 43253.
  const std::pair<unsigned, std::uint32_t> cases[] = {{100, 131072}, {33, 43253}, {0, 0}};
  for (const auto& [percent, cells] : cases) {
    M::Set_Minimum_Free(m, percent);
    EXPECT_EQ(m.Minimum_Free, cells) << percent;
  }
  // A value other than zero is set first, so that the last check can tell a refused setting that
  // changes nothing from one that resets the field.
  M::Set_Minimum_Free(m, 33);
  EXPECT_THROW(M::Set_Minimum_Free(m, 101), Kelm::Assertion_Error);
  EXPECT_EQ(m.Minimum_Free, 43253u);
}

TEST(Machine, ReportOfANewMachine) {
  Instance m(262144);
  M::Initialise(m);
  // The core size reported is that of one semispace, half of the 262144 cells requested.
  EXPECT_EQ(Report_Of(m),
            "GC: 0\n"
            "Core size: 131072\n"
            "Allocated cells: 0\n"
            "Reclaimed cells: 0\n"
            "Last copied cells: 0 static: 0; transient: 0\n"
            "Static<-young writes: total 0  max/epoch: 0\n");
  // Timing adds a line for evaluation and puts the collection time after the collection count.
  M::Set_Timing(m, true);
  const std::string timed = Report_Of(m);
  EXPECT_EQ(timed.substr(0, timed.find("Core")), "Evaluation: 0ms\nGC: 0 @ 0ms\n");
  // Half of one cell would round down to 0, but a semispace has at least one cell.
  Instance one(1);
  M::Initialise(one);
  EXPECT_NE(Report_Of(one).find("\nCore size: 1\n"), std::string::npos);
}

TEST(Machine, ReportRoundsMilliseconds) {
  Instance m(100);
  M::Initialise(m);
  M::Set_Timing(m, true);
  // The times are kept in nanoseconds and rounded to the nearest millisecond: 1.499999 gives 1 and
  // 1.5 gives 2.
  m.Eval_Time = 1499999;
  m.GC_Time = 1500000;
  m.GC_Count = 12;
  const std::string text = Report_Of(m);
  EXPECT_EQ(text.substr(0, text.find("Core")), "Evaluation: 1ms\nGC: 12 @ 2ms\n");
}

TEST(Machine, ReportAfterWork) {
  Instance m(1000);
  M::Initialise(m);
  // Two cells are made, the application K 1 and the Stack's list cell. Both survive, so 498 of the
  // semispace's 500 count as reclaimed, and both are transient because no earlier collection had
  // copied them.
  M::Push(m, Ap(m, K(), Int(1)));
  M::Collect(m);
  EXPECT_EQ(Report_Of(m),
            "GC: 1\n"
            "Core size: 500\n"
            "Allocated cells: 2\n"
            "Reclaimed cells: 498\n"
            "Last copied cells: 2 static: 0; transient: 2\n"
            "Static<-young writes: total 0  max/epoch: 0\n");
}

TEST(Machine, StackOperations) {
  Instance m(1000);
  M::Initialise(m);
  M::Push(m, Int(1));
  // The raw address can be compared later only because nothing here collects; a collection would
  // move the cell.
  const Object below = m.Internal[M::Stack];
  M::Push(m, K());
  M::Push(m, Int(5));
  // Apply takes the argument from the top and the function from beneath it, then pushes their
  // application: K and 5 become K 5, in a single list cell above the old stack.
  M::Apply(m);
  const Object top = m.Internal[M::Stack];
  EXPECT_EQ(M::Right(m, top), below) << "one more cell than before";
  const Object application = M::Left(m, top);
  EXPECT_EQ(M::Left(m, application), K());
  EXPECT_EQ(M::Right(m, application), Int(5));
  EXPECT_EQ(M::Pop(m), application);
  EXPECT_EQ(M::Pop(m), Int(1));
  // Both values are gone, so the stack is empty and a further Pop is refused; Nil is never
  // accepted as a value.
  EXPECT_THROW(M::Pop(m), Kelm::Assertion_Error);
  EXPECT_THROW(M::Push(m, Nil), Kelm::Assertion_Error);
}

TEST(Machine, EvaluatingAValueTakesNoStep) {
  Instance m(1000);
  M::Initialise(m);
  M::Push(m, Int(9));
  M::Push(m, Int(42));
  M::Evaluate(m, nullptr, 0);
  EXPECT_EQ(M::Steps(m), 0u);
  EXPECT_TRUE(M::Evaluated(m));
  EXPECT_EQ(M::Pop(m), Int(42));
  EXPECT_EQ(M::Pop(m), Int(9));
}

// Evaluation works in registers of its own and must leave them Nil. The result's list cell has to
// name the old top of the stack directly, with no cell left between them. The comparison by
// address relies on no collection taking place.
TEST(Machine, ValueSitsDirectlyAboveWhatLayBelow) {
  Instance m(1000);
  M::Initialise(m);
  M::Push(m, Int(9));
  const Object below = m.Internal[M::Stack];
  M::Push(m, Ap(m, I(), Int(5)));
  M::Evaluate(m, nullptr, 0);
  EXPECT_EQ(m.Internal[M::Base], Nil);
  EXPECT_EQ(m.Internal[M::Control], Nil);
  EXPECT_EQ(m.Internal[M::Secondary_Stack], Nil);
  EXPECT_EQ(M::Right(m, m.Internal[M::Stack]), below);
  EXPECT_EQ(M::Pop(m), Int(5));
}

// With a limit of 1 the counter ends at 2, because the step that goes over the limit is counted
// too, while the message names the limit. Recovery drops the expression, restores the two values
// below it and runs exactly one collection.
TEST(Machine, RecoveryAfterTheStepLimit) {
  Instance m(1000);
  M::Initialise(m);
  M::Push(m, Int(9));
  M::Push(m, Int(8));
  M::Set_Step_Limit(m, 1);
  M::Push(m, Ap(m, I(), Int(5)));
  const std::uint64_t collections = m.GC_Count;
  try {
    M::Evaluate(m, nullptr, 0);
    FAIL() << "no exception";
  } catch (const Vorn::Step_Limit_Exceeded& e) {
    EXPECT_STREQ(e.what(), "step limit of 1 reached");
    EXPECT_STREQ(e.Full_Name(), "VORN.STEP_LIMIT_EXCEEDED");
  }
  EXPECT_EQ(m.GC_Count, collections + 1);
  EXPECT_EQ(M::Steps(m), 2u);
  EXPECT_FALSE(M::Evaluated(m));
  for (M::Register r : {M::Control, M::Secondary_Stack, M::Base}) EXPECT_EQ(m.Internal[r], Nil);
  for (const Object r : m.R) EXPECT_EQ(r, Nil);
  EXPECT_EQ(M::Pop(m), Int(8));
  EXPECT_EQ(M::Pop(m), Int(9));
  EXPECT_EQ(m.Internal[M::Stack], Nil);
}

// The run collects many times before it fails; what lay below the expression
// must come back at its new address, not at the one it had before.
TEST(Machine, RecoveryAfterCollectionsRestoresTheMovedStack) {
  // Semispaces of 100 cells are small enough for 500 steps of the loop to force several
  // collections before the limit ends it.
  Instance m(200);
  M::Initialise(m);
  M::Push(m, Ap(m, K(), Int(77)));
  M::Set_Step_Limit(m, 500);
  // Y I loops for ever, allocating as it goes.
  M::Push(m, Ap(m, Y(), I()));
  EXPECT_THROW(M::Evaluate(m, nullptr, 0), Vorn::Step_Limit_Exceeded);
  EXPECT_GT(m.GC_Count, 2u);
  const Object below = M::Pop(m);
  // Compared by its printed form, since the cell's address has changed.
  EXPECT_EQ(M::Show(m, below), "K 77");
  EXPECT_EQ(m.Internal[M::Stack], Nil);
}

// Y (C I 1) unfolds to ((c 1) 1) 1 ..., a spine that grows until the memory
// is full of live cells.
TEST(Machine, RecoveryAfterMemoryExhaustion) {
  Instance m(1000);
  M::Initialise(m);
  M::Push(m, Int(3));
  M::Push(m, Ap(m, Y(), Ap(m, C(), I(), Int(1))));
  try {
    M::Evaluate(m, nullptr, 0);
    FAIL() << "no exception";
  } catch (const Vorn::Memory_Exhausted& e) {
    // Every cell of to-space is live when the collection gives up.
    EXPECT_STREQ(e.what(), "out of memory: 500 cells live of 500");
  }
  // The evaluation registers have to let go of the spine before the recovery collection, or its
  // cells would be copied again and the count below couldn't fall to 1.
  EXPECT_EQ(m.Internal[M::Control], Nil);
  EXPECT_EQ(Memory::Allocated(m.Core), 1u) << "the recovery collection kept only the Stack's cell";
  EXPECT_EQ(M::Pop(m), Int(3));
  EXPECT_EQ(m.Internal[M::Stack], Nil);
}

TEST(Machine, TimingWithoutAClockReadsTheMonotonicClock) {
  // The last check needs a runtime without a clock source, so the test is skipped when one is
  // bound.
  if (Kelm::Clock_Source::Has_Source()) GTEST_SKIP() << "a clock is bound";
  Instance m(100);
  M::Initialise(m);
  M::Set_Timing(m, true);
  M::Push(m, Int(1));
  EXPECT_NO_THROW(M::Evaluate(m, nullptr, 0));
  EXPECT_EQ(M::Pop(m), Int(1));
  EXPECT_NO_THROW(M::Collect(m));
  // The runtime's clock itself still refuses without a source.
  EXPECT_THROW(Kelm::Clock_Source::Realtime(), Kelm::Program_Error);
}

// Each reading is one millisecond after the last, so a measured time tells how many readings lie
// between its start and its end. The count carries on across calls, which does no harm as only
// differences are used.
std::int64_t Fake_Clock() {
  static std::int64_t now = 0;
  return now += 1000000;
}

TEST(Machine, TimingAccumulates) {
  Kelm::Clock_Source::Set(Fake_Clock);
  Instance m(100);
  M::Initialise(m);
  M::Set_Timing(m, true);
  M::Push(m, Int(1));
  M::Evaluate(m, nullptr, 0);
  M::Collect(m);
  // Exactly one interval each: evaluating a value collects nothing, and the explicit collection
  // isn't added to the evaluation time.
  EXPECT_EQ(M::Eval_Time(m), 1000000);
  EXPECT_EQ(M::GC_Time(m), 1000000);
  // The source is shared by the whole process, so it is unset for the tests that expect none.
  Kelm::Clock_Source::Set(nullptr);
}

TEST(Machine, Environment) {
  Instance m(1000);
  M::Initialise(m);
  // An unbound symbol reads as Undefined instead of failing, and a second Bind replaces the first
  // value. Looking up something that isn't a symbol is refused.
  const Object a = Symbol_Object(0);
  EXPECT_EQ(M::Lookup(m, a), Undefined);
  M::Bind(m, a, Int(1));
  M::Bind(m, a, Int(2));
  EXPECT_EQ(M::Lookup(m, a), Int(2));
  EXPECT_THROW(M::Lookup(m, Int(0)), Kelm::Assertion_Error);
  // Environment values are roots and follow their cells.
  M::Bind(m, Symbol_Object(3), Ap(m, K(), Int(4)));
  // Two collections carry the cell to the other semispace and back.
  M::Collect(m);
  M::Collect(m);
  EXPECT_EQ(M::Show(m, M::Lookup(m, Symbol_Object(3))), "K 4");
}

// Numbers are given out in the order of adding, starting at 64.
TEST(Machine, PrimitiveTable) {
  Instance m(1000);
  M::Initialise(m);
  Test_Primitive add = Add();
  Test_Primitive sub = Subtract();
  EXPECT_EQ(Payload_Of(M::Add_Primitive(m, &add)), 64u);
  EXPECT_EQ(Payload_Of(M::Add_Primitive(m, &sub)), 65u);
}

// Claims two arguments but gives a mode for only one.
class Lying_Primitive : public Primitive_Evaluator_Interface {
 public:
  std::size_t Arity() const override { return 2; }
  std::vector<Argument_Mode> Argument_Modes() const override { return {Strict}; }
  Object Evaluate(User_Data_Interface*, const Object_Array&, int) override { return Int(0); }
};

TEST(Machine, PrimitiveWithModesOfTheWrongLengthIsRefused) {
  Instance m(100);
  M::Initialise(m);
  Lying_Primitive p;
  EXPECT_THROW(M::Add_Primitive(m, &p), Kelm::Assertion_Error);
  // The lengths are checked before the table is touched, so a refused primitive leaves no entry
  // behind.
  EXPECT_TRUE(m.Prims.empty());
}

struct Foreign_Fixture : testing::Test {
  Foreign_Fixture() { M::Initialise(m); }
  // The objects write to log when they are released, and log, declared after m, is destroyed
  // before it. Clearing them here, while both members still exist, keeps Release from writing to a
  // dead vector.
  ~Foreign_Fixture() override { M::Clear_Foreign_Objects(m); }
  // The machine takes ownership, and the new object starts out pinned: it stays until a test gives
  // up the reference with Release_Foreign_Object.
  Object Add(std::vector<Object> children, const std::string& name) {
    return M::Add_Foreign_Object(m, std::make_unique<Test_Foreign>(std::move(children), &log, name));
  }
  // The cast is unchecked, so the slot must hold a Test_Foreign or a class derived from it. A
  // reference to a freed slot is refused by Foreign_Object.
  Test_Foreign& Host(Object reference) { return static_cast<Test_Foreign&>(*M::Foreign_Object(m, reference)); }
  Instance m{1000};
  std::vector<std::string> log;
};

TEST_F(Foreign_Fixture, ReleasedAndUnreachableObjectsAreFreedAndTheirSlotsReused) {
  const Object first = Add({}, "first");
  EXPECT_EQ(first.Word, 0x40100000u);
  EXPECT_TRUE(m.Foreign[0].Pinned);
  M::Collect(m);
  EXPECT_TRUE(M::Is_Live_Foreign(m, first)) << "pinned";
  // This only takes away the pin; the host object's own Release is called by the next collection
  // that finds it unreachable.
  M::Release_Foreign_Object(m, first);
  M::Collect(m);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_FALSE(M::Is_Live_Foreign(m, first));
  EXPECT_THROW(M::Foreign_Object(m, first), Kelm::Assertion_Error);
  // The reused slot gives the very same word, so a reference kept after its object was freed would
  // silently name the new one.
  EXPECT_EQ(Add({}, "again"), first);
}

// The sweep goes up through the slots and frees 3, then 5. Free slots are handed out from the last
// one back, so the next objects get 5 and 3, and only then does the table grow to slot 6.
TEST_F(Foreign_Fixture, FreedSlotsAreReusedLastFreedFirst) {
  std::vector<Object> refs;
  for (int i = 0; i < 6; ++i) refs.push_back(Add({}, std::to_string(i)));
  M::Release_Foreign_Object(m, refs[3]);
  M::Release_Foreign_Object(m, refs[5]);
  M::Collect(m);
  EXPECT_EQ(log, (std::vector<std::string>{"3", "5"}));
  EXPECT_EQ(Foreign_Object_Slot(Add({}, "a")), 5u);
  EXPECT_EQ(Foreign_Object_Slot(Add({}, "b")), 3u);
  EXPECT_EQ(Foreign_Object_Slot(Add({}, "c")), 6u);
}

TEST_F(Foreign_Fixture, ReachableObjectsSurviveWithTheirChildren) {
  const Object child_cell = Ap(m, K(), Int(1));
  const Object inner = Add({child_cell}, "inner");
  const Object outer = Add({inner, Ap(m, I(), Int(2))}, "outer");
  M::Release_Foreign_Object(m, inner);
  M::Release_Foreign_Object(m, outer);
  M::Bind(m, Symbol_Object(0), Ap(m, outer, Int(0)));  // outer held by a cell the environment reaches
  for (int round = 0; round < 3; ++round) M::Collect(m);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(M::Is_Live_Foreign(m, inner)) << "reachable only as a child of a live object";
  EXPECT_EQ(M::Show(m, Host(inner).Held()[0]), "K 1") << "children are reported at their new addresses";
  EXPECT_EQ(M::Show(m, Host(outer).Held()[1]), "I 2");
  EXPECT_TRUE(Memory::Is_Valid_Address(m.Core, Host(inner).Held()[0]));
  M::Bind(m, Symbol_Object(0), Int(0));
  M::Collect(m);
  // Both go in one collection, in slot order: inner was added first and is released before the
  // object that held it.
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
  // A mark left standing would make the next collection take the object for already visited and
  // pass over its children.
  for (const M::Foreign_Slot& slot : m.Foreign) EXPECT_FALSE(slot.Marked);
}

TEST_F(Foreign_Fixture, PinnedObjectsKeepTheirChildrenAlive) {
  const Object pinned = Add({Ap(m, K(), Int(3))}, "pinned");
  for (int round = 0; round < 4; ++round) {
    // A garbage cell before each collection, which must not appear in the copied count below.
    Ap(m, Int(0), Int(0));
    M::Collect(m);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(M::Show(m, Host(pinned).Held()[0]), "K 3");
  // Only K 3 is copied: the stack is empty, and the count covers the last collection alone.
  EXPECT_EQ(m.Core.Stats.Copied, 1u);
}

// The pinned holder's child is copied first; only then can the reference to held be found inside
// the copied cell, and held's own child needs a further scan.
TEST_F(Foreign_Fixture, AForeignObjectFoundOnlyInCellsIsMarked) {
  const Object holder = Add({}, "holder");
  const Object held = Add({Ap(m, I(), Int(6))}, "held");
  M::Release_Foreign_Object(m, held);
  Host(holder).Held().push_back(Ap(m, K(), held));  // held sits in a cell that only a foreign object reaches
  M::Collect(m);
  M::Collect(m);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(M::Show(m, Host(held).Held()[0]), "I 6");
}

TEST_F(Foreign_Fixture, AChainOfObjectsEachHeldInTheCellsOfTheOneBefore) {
  // Each object is found only in a cell that marking the one before copied,
  // so a collection needs a look at the cells for every link, each after a
  // scan of what the last look copied.
  const Object root = Add({}, "root");
  Object last = root;
  std::vector<Object> chain;
  for (int k = 0; k < 4; ++k) {
    const Object next = Add({Ap(m, I(), Int(10 + k))}, "link" + std::to_string(k));
    M::Release_Foreign_Object(m, next);
    // The reference sits two cells deep. Forwarding the child copies the outer cell only, so the
    // inner one, which names the next object, isn't reached until the copied cells are scanned.
    Host(last).Held().push_back(Ap(m, K(), Ap(m, K(), next)));
    chain.push_back(next);
    last = next;
  }
  for (int round = 0; round < 3; ++round) {
    Ap(m, Int(0), Int(0));
    M::Collect(m);
  }
  EXPECT_TRUE(log.empty());
  for (int k = 0; k < 4; ++k) EXPECT_EQ(M::Show(m, Host(chain[k]).Held()[0]), "I " + std::to_string(10 + k)) << k;
  M::Release_Foreign_Object(m, root);
  M::Collect(m);
  // The root and its four links go in a single collection, since the root's pin was all that held
  // them.
  EXPECT_EQ(log.size(), 5u) << "the chain goes with its root";
}

// The object that fails has the lower slot, so the exception comes before the sweep reaches kept.
// The marks must be cleared on that path as well, not just as the sweep passes each slot.
TEST_F(Foreign_Fixture, AFailingReleaseLeavesEverySlotUnmarked) {
  const Object bad = Add({}, "bad");
  const Object kept = Add({Ap(m, K(), Int(8))}, "kept");
  Host(bad).fail_release = true;
  M::Release_Foreign_Object(m, bad);
  EXPECT_THROW(M::Collect(m), Kelm::Program_Error);
  for (const M::Foreign_Slot& slot : m.Foreign) EXPECT_FALSE(slot.Marked);
  // The next collection marks and forwards the kept object's children again.
  Host(bad).fail_release = false;
  Ap(m, Int(0), Int(0));
  M::Collect(m);
  M::Collect(m);
  EXPECT_EQ(M::Show(m, Host(kept).Held()[0]), "K 8");
  EXPECT_FALSE(M::Is_Live_Foreign(m, bad));
}

// A host object whose Release hands the machine a new host object.
class Replacing_Foreign : public Test_Foreign {
 public:
  Replacing_Foreign(Instance& m, std::vector<std::string>* log) : Test_Foreign({}, log, "old"), m_(m), log_(log) {}
  // Calls back into the machine in the middle of a sweep. Twenty additions grow the table from one
  // slot to 21, so the sweep can't count on the table staying the same across this call.
  void Release() override {
    Test_Foreign::Release();
    for (int i = 0; i < 20; ++i) made.push_back(M::Add_Foreign_Object(m_, std::make_unique<Test_Foreign>(
                                                                            std::vector<Object>{}, log_, "new")));
  }
  std::vector<Object> made;

 private:
  Instance& m_;
  std::vector<std::string>* log_;
};

TEST_F(Foreign_Fixture, AReleaseThatAddsObjectsDuringTheSweep) {
  const Object old = M::Add_Foreign_Object(m, std::make_unique<Replacing_Foreign>(m, &log));
  M::Release_Foreign_Object(m, old);
  M::Collect(m);
  EXPECT_EQ(log, std::vector<std::string>{"old"}) << "the new objects are pinned and stay";
  EXPECT_FALSE(M::Is_Live_Foreign(m, old));
  // The new objects sit in slots 1 to 20, because slot 0 isn't free until the old object's Release
  // has returned.
  for (std::uint32_t s = 1; s <= 20; ++s) EXPECT_TRUE(M::Is_Live_Foreign(m, Foreign_Object_Reference(s))) << s;
  M::Collect(m);
  EXPECT_EQ(log.size(), 1u);
}

// Clearing makes no difference between pinned and unpinned objects. It also forgets the free
// slots, so numbering starts again at 0.
TEST_F(Foreign_Fixture, ClearReleasesEverythingInSlotOrder) {
  Add({}, "a");
  const Object b = Add({}, "b");
  Add({}, "c");
  M::Release_Foreign_Object(m, b);
  M::Clear_Foreign_Objects(m);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(m.Foreign.empty());
  EXPECT_EQ(Foreign_Object_Slot(Add({}, "d")), 0u);
}

// An unknown class gives a null pointer, not an error, and the factory runs only when the name
// matches. The caller owns the result and must add it to the machine itself.
TEST_F(Foreign_Fixture, Classes) {
  int calls = 0;
  EXPECT_EQ(M::Create_Foreign_Object(m, "test", {}, {}), nullptr);
  M::Register_Class(m, "test", [&](const Byte_Array& state, const Object_Array& children) {
    ++calls;
    return std::make_unique<Test_Foreign>(children, &log, std::string(state.begin(), state.end()));
  });
  EXPECT_EQ(M::Create_Foreign_Object(m, "other", {}, {}), nullptr);
  EXPECT_EQ(calls, 0);
  auto made = M::Create_Foreign_Object(m, "test", {'x'}, {Int(1)});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(made->Serialize(), (Byte_Array{'x'}));
  EXPECT_TRUE(m.Foreign.empty()) << "not added to the machine";
}

}  // namespace
