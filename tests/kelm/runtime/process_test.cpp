// The end of a process: the failure text of an escaping exception, the
// last-chance handler, finalisation and the exit call.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/process.hpp"

namespace {

// An exception with a printed name of its own, used to check that the text shows this name and not
// that of its base.
KELM_DECLARE_EXCEPTION(Memory_Exhausted, Kelm::Storage_Error, "VORN.MEMORY_EXHAUSTED");

// Wraps the value as an exception_ptr of its static type, so the text can be tested without a
// throw. The template also lets a plain int through.
template <typename E>
std::string Text_Of(E e) {
  return Kelm::Last_Chance::Failure_Text(std::make_exception_ptr(e));
}

TEST(Last_Chance, TheTextOfEachKindOfException) {
  // Failed is the one kind whose message stands alone, without the "unhandled exception" prefix.
  EXPECT_EQ(Text_Of(Kelm::Last_Chance::Failed("the expression failed")), "the expression failed");
  EXPECT_EQ(Text_Of(Kelm::Constraint_Error("bad")), "unhandled exception CONSTRAINT_ERROR: bad");
  EXPECT_EQ(Text_Of(Kelm::Constraint_Error()), "unhandled exception CONSTRAINT_ERROR");
  EXPECT_EQ(Text_Of(Memory_Exhausted("no cells")), "unhandled exception VORN.MEMORY_EXHAUSTED: no cells");
  // Standard exceptions are reported under the runtime's names: bad_alloc as STORAGE_ERROR without
  // its what() text, others as PROGRAM_ERROR with it.
  EXPECT_EQ(Text_Of(std::bad_alloc()), "unhandled exception STORAGE_ERROR");
  EXPECT_EQ(Text_Of(std::runtime_error("odd")), "unhandled exception PROGRAM_ERROR: odd");
  EXPECT_EQ(Text_Of(42), "unhandled exception PROGRAM_ERROR: an exception of an unknown kind");
}

// The process capability as far as these tests use it: its exit method.
constexpr std::string_view Operations[] = {"S0", "S1", "S2", "S3", "Published", "Destroy", "Id",
                                           "Heap", "Bank", "Control", "Exit_Process", "Publish"};
constexpr Kelm::Interfaces::Objects::Interface_Description Process_Description{"Test.Process", {}, Operations};

// One log shared by the handler, the finalisers and the exit method, so that a single comparison
// checks both what ran and in which order.
std::vector<std::string> Events;

void Record_Handler(std::string_view text) { Events.push_back("handler: " + std::string(text)); }

// The exit capability is fetched once and kept, as in a process: the process
// object stays bound for the whole suite.
class Process_End : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Kelm::Host::Reset();
    Kelm::Host::Install_At(1, Kelm::Host::Make_Interface(
                                  Process_Description,
                                  {{"Exit_Process", [](const Kelm::Host::Request& r, Kelm::Host::Reply&) {
                                      Events.push_back("exit " + std::to_string(r.Word_At(0)));
                                    }}}));
  }
  static void TearDownTestSuite() { Kelm::Host::Reset(); }
  void SetUp() override {
    Events.clear();
    // Added again for each test, while the tests expect the pair once: running the finalisers has
    // to use them up. A test that never ends a process would leave its pair to the next one.
    Kelm::Process::Add_Finalizer([] { Events.push_back("finalise first"); });
    Kelm::Process::Add_Finalizer([] { Events.push_back("finalise second"); });
  }
  // The handler outlives the test that sets it, and the last test relies on there being none.
  void TearDown() override { Kelm::Last_Chance::Set_Handler(nullptr); }
};

TEST_F(Process_End, ANormalEndFinalisesAndExitsWithZero) {
  Kelm::Process::Run([] { Events.push_back("main"); });
  // Finalisers run in the reverse of the order in which they were added, and before the exit call.
  EXPECT_EQ(Events, (std::vector<std::string>{"main", "finalise second", "finalise first", "exit 0"}));
}

TEST_F(Process_End, AnEscapingExceptionReachesTheHandlerThenExitsWithOne) {
  Kelm::Last_Chance::Set_Handler(Record_Handler);
  Kelm::Process::Run([] { throw Kelm::Constraint_Error("bad"); });
  EXPECT_EQ(Events, (std::vector<std::string>{"handler: unhandled exception CONSTRAINT_ERROR: bad",
                                              "finalise second", "finalise first", "exit 1"}));
}

TEST_F(Process_End, WithoutAHandlerOnlyFinalisationAndExitRun) {
  // With no handler set, the text "quiet" is recorded nowhere; the failure shows only in status 1.
  Kelm::Process::Run([] { throw Kelm::Last_Chance::Failed("quiet"); });
  EXPECT_EQ(Events, (std::vector<std::string>{"finalise second", "finalise first", "exit 1"}));
  // A negative status is refused with an exception.
  EXPECT_THROW(Kelm::Process::Exit(-1), Kelm::Constraint_Error);
}

}  // namespace
