// Tests of interface tables, publishing and signal delivery through the receive loop.
#include <string>

#include "kelm/host/process_services.hpp"
#include "kelm/server/process_interfaces.hpp"
#include "kelm/server/server.hpp"
#include "tests/kelm/server/server_fixture.hpp"

namespace {

namespace Server = Kelm::Server;
namespace SC = Kelm::System_Calls;
namespace Signalled = Kelm::Interfaces::Processes::Signalled;

// The two table types add nothing to their base; the tests only compare the addresses of their
// objects.
class Table_A : public Server::Interface_Table {};
class Table_B : public Server::Interface_Table {};

// The signals whose handlers ran, in the order they ran. It is global because handlers are plain
// functions without arguments, and SetUp empties it for each test.
std::vector<int> Ran;
// The template parameter gives each signal a function of its own, so a handler can record its
// number and can be recognised by its address.
template <int N>
void Note() {
  Ran.push_back(N);
}

// A handle-signal capability that keeps what it was asked.
std::vector<std::vector<Kelm::Word>> Signal_Requests;

class Signals_Test : public Kelm::Testing::Server_Fixture {
 protected:
  void SetUp() override {
    // Has to come first: it resets the kernel, which would drop a capability installed before it.
    Server_Fixture::SetUp();
    Ran.clear();
    Signal_Requests.clear();
    const Kelm::Capability handle = Kelm::Host::Install(Kelm::Host::Make_Operation(
        [](const Kelm::Host::Request& r, Kelm::Host::Reply&) {
          Signal_Requests.emplace_back(r.Words.begin(), r.Words.end());
        }));
    // The zeros do not take away the create-endpoint capability that the base set-up stored:
    // OneSignalEntryPerContext still sees the signal endpoint being made.
    SC::Use_Capabilities(0, 0, 0, 0, handle);
  }
  int Signal_Entries() const {
    int n = 0;
    for (int i = 1; i <= Context.Handler_Count; ++i)
      if (Context.Entry(i).Endpoint == Signalled::Signal_Endpoint) ++n;
    return n;
  }
};

TEST_F(Signals_Test, TablesAreFoundByInterfaceFirstAddedFirst) {
  EXPECT_EQ(Server::Table(Context, 1), nullptr);
  Table_A a;
  Table_B b;
  Server::Add_Table(Context, 7, &a);
  // A second table under the same interface does not replace the first: looking up 7 still gives
  // a.
  Server::Add_Table(Context, 7, &b);
  // One table may stand under several interfaces.
  Server::Add_Table(Context, 8, &b);
  EXPECT_EQ(Server::Table(Context, 7), &a);
  EXPECT_EQ(Server::Table(Context, 8), &b);
  EXPECT_EQ(Server::Table(Context, 9), nullptr);
}

TEST_F(Signals_Test, AMaskRunsItsHandlersInIncreasingOrder) {
  Server::Set_Signal_Handler(Context, 2, Note<2>);
  Server::Set_Signal_Handler(Context, 0, Note<0>);
  Server::Set_Signal_Handler(Context, 31, Note<31>);
  // 0x80000005 has bits 0, 2 and 31 set. The handlers were set in the order 2, 0, 31 but must run
  // as 0, 2, 31.
  auto answer = Send(Signalled::Signal_Endpoint, 0, {0x80000005u});
  Send(Signalled::Signal_Endpoint, 0, {0x2});  // no handler for 1: ignored
  Serve_Queued();
  EXPECT_EQ(Ran, (std::vector<int>{0, 2, 31}));
  EXPECT_FALSE(answer->Replied);  // the signal handler prepares no reply
  // Setting null takes the handler away. The mask 0x5 below names signals 0 and 2, and only 0
  // still has one.
  Server::Set_Signal_Handler(Context, 2, nullptr);
  Send(Signalled::Signal_Endpoint, 0, {0x5});
  Serve_Queued();
  EXPECT_EQ(Ran, (std::vector<int>{0, 2, 31, 0}));
}

TEST_F(Signals_Test, OneSignalEntryPerContext) {
  Server::Set_Signal_Handler(Context, 1, Note<1>);
  Server::Set_Signal_Handler(Context, 4, Note<4>);
  EXPECT_EQ(Signal_Entries(), 1);
  EXPECT_TRUE(Context.Signal_Registered);
  EXPECT_TRUE(Kelm::Host::Endpoints::Has_Endpoint(Signalled::Signal_Endpoint));
  // Whether the signal entry exists is noted in each context, so a second context gets an entry of
  // its own.
  Kelm::Server::Server_Context other;
  Server::Set_Signal_Handler(other, 1, Note<1>);
  EXPECT_EQ(other.Handler_Count, 1);
}

TEST_F(Signals_Test, OnlyNamedSignalsAreAskedOfTheKernel) {
  // The handler for 9 is stored, but the kernel is not asked for that signal. Signal 3 is asked
  // for, with its number as the only word.
  Server::Set_Signal_Handler(Context, 9, Note<9>);
  EXPECT_TRUE(Signal_Requests.empty());
  EXPECT_EQ(Server::Signal_Handlers(9), &Note<9>);
  Server::Set_Signal_Handler(Context, 3, Note<3>);
  EXPECT_EQ(Signal_Requests, (std::vector<std::vector<Kelm::Word>>{{3}}));
  // Signals run from 0 to 31, one for each bit of the 32-bit mask. Signal_Handlers(0) shows that
  // the refused calls stored nothing.
  EXPECT_THROW(Server::Set_Signal_Handler(Context, 32, Note<0>), Kelm::Constraint_Error);
  EXPECT_THROW(Server::Set_Signal_Handler(Context, -1, Note<0>), Kelm::Constraint_Error);
  EXPECT_EQ(Server::Signal_Handlers(0), nullptr);
}

TEST_F(Signals_Test, AFullTableStillCountsTheSignalAsRegistered) {
  // Takes up every entry, each with a different endpoint. The handlers can be null because no
  // message is sent here.
  for (int i = 0; i < Server::Max_Handlers; ++i) Server::Register_Handler(Context, 0x100 + i, nullptr);
  Server::Set_Signal_Handler(Context, 1, Note<1>);
  EXPECT_TRUE(Context.Signal_Registered);
  EXPECT_EQ(Signal_Entries(), 0);
}

// The server's method indexes name the operations the host serves under them.
static_assert(Kelm::Host::Process_Services::Process_Operations
                  [Kelm::Interfaces::Processes::Process::Publish_Interface_Method] == "Publish_Interface");
// Checked while compiling: if a method index and the host's list of operations drift apart, the
// build stops.
static_assert(Kelm::Host::Process_Services::Process_Operations
                  [Kelm::Interfaces::Processes::Process::Heap_Interface_Method] == "Heap_Interface");
static_assert(Kelm::Host::Process_Services::Process_Operations
                  [Kelm::Interfaces::Processes::Process::Exit_Process_Method] == "Exit_Process");

TEST_F(Signals_Test, PublishingHandsTheCapabilityToTheProcess) {
  // The published list belongs to the whole process, so it is emptied before and after the test.
  Kelm::Host::Process_Services::Reset_Published();
  Kelm::Host::Install_At(1, Kelm::Host::Make_Interface(
                                Kelm::Host::Process_Services::Process_Description,
                                {{"Publish_Interface", Kelm::Host::Process_Services::Publish_Interface_Handler()}}));
  const Kelm::Capability cap = Server::Create_Endpoint(0x77, 1);
  // Counted after the endpoint's capability was made, so that only a slot left over by publishing
  // could change the number.
  const std::size_t slots = Kelm::Host::Used_Slots();
  Server::Publish_Interface(cap);
  ASSERT_EQ(Kelm::Host::Process_Services::Published().size(), 1u);
  // Compares the objects, because the process may hold the capability under another slot.
  EXPECT_EQ(Kelm::Host::Process_Services::Published()[0], Kelm::Host::Object_At(cap));
  EXPECT_EQ(Kelm::Host::Used_Slots(), slots);  // the method capability does not linger
  Kelm::Host::Process_Services::Reset_Published();
}

}  // namespace
