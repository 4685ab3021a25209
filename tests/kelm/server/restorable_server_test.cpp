// Tests of the restorable process server and of the host's restore driver.
#include <csignal>
#include <stdexcept>
#include <string>

#include "kelm/host/endpoints.hpp"
#include "kelm/invocation/objects.hpp"
#include "kelm/server/process_interfaces.hpp"
#include "kelm/server/restorable_server.hpp"
#include "tests/kelm/server/server_fixture.hpp"

namespace {

namespace Server = Kelm::Server;
namespace Restorable = Kelm::Interfaces::Processes::Restorable;
namespace RS = Kelm::Interfaces::Processes::Restorable::Server;
using E = Kelm::Invocation::Invocation_Error;
using Kelm::Testing::Expect_Error;

// The first endpoint hands out the restore capability; the second takes the restore calls
// themselves.
constexpr std::uint64_t Interface_Endpoint = Restorable::Restorable_Interface;
constexpr std::uint64_t Restore_Endpoint = Restorable::Restored_Endpoint;

// Counts its restores, so a test can tell which object a call was dispatched to. Cap_Of looks the
// object up by its own address in the context, and therefore throws Not_Served until Create_Server
// has attached it.
class Counting_Object : public RS::Restorable_Interface {
 public:
  explicit Counting_Object(Server::Server_Context& context) : context_(context) {}
  Kelm::Capability Cap_Of() override { return RS::Cap_Of(context_, *this, Restorable::Restorable_Interface); }
  void Restore() override { ++Restores; }
  int Restores = 0;

 private:
  // Only a reference: the context has to outlive the object, as the fixture's does.
  Server::Server_Context& context_;
};

class Restorable_Test : public Kelm::Testing::Server_Fixture {
 protected:
  // Entries are numbered from 1 up to and including Handler_Count. Counting them, instead of
  // stopping at the first, shows when an endpoint was registered twice.
  int Entries_For(std::uint64_t endpoint) const {
    int n = 0;
    for (int i = 1; i <= Context.Handler_Count; ++i)
      if (Context.Entry(i).Endpoint == endpoint) ++n;
    return n;
  }
};

TEST_F(Restorable_Test, TheFirstAttachMakesTheServer) {
  Counting_Object a(Context), b(Context);
  EXPECT_EQ(RS::Table_Of(Context), nullptr);
  EXPECT_EQ(RS::Object_Of(Context, 0), nullptr);
  RS::Create_Server(Context, a);
  // No identifier was passed, so a new one was drawn, and after the fixture's reset the first is
  // 1.
  EXPECT_EQ(RS::Identifier_Of(Context, a), 1u);
  ASSERT_NE(RS::Table_Of(Context), nullptr);
  EXPECT_EQ(Context.Tables.size(), 1u);
  EXPECT_EQ(Entries_For(Interface_Endpoint), 1);
  EXPECT_EQ(Entries_For(Restore_Endpoint), 1);
  EXPECT_TRUE(Kelm::Host::Endpoints::Has_Endpoint(Restore_Endpoint));
  EXPECT_NE(a.Cap_Of(), 0u);
  EXPECT_EQ(a.Cap_Of(), RS::Find_Cap(Context, a));

  // A second object with an identifier of its own choice joins the existing table. The count of 2
  // below is still the interface entry and the restore entry of the first attach.
  RS::Create_Server(Context, b, 40);
  EXPECT_EQ(Context.Tables.size(), 1u);
  EXPECT_EQ(Context.Handler_Count, 2);
  EXPECT_EQ(RS::Identifier_Of(Context, b), 40u);
  EXPECT_EQ(RS::Object_Of(Context, 40), &b);
  // 0 stands for the object attached first, although that one's identifier is 1. An identifier
  // that nobody has, such as 2, gives null instead.
  EXPECT_EQ(RS::Object_Of(Context, 0), &a);
  EXPECT_EQ(RS::Object_Of(Context, 2), nullptr);
}

TEST_F(Restorable_Test, CapOfAnObjectNotServed) {
  Counting_Object a(Context), stranger(Context);
  RS::Create_Server(Context, a);
  // Find_Cap and Identifier_Of answer 0 for an object that is not attached, where Cap_Of throws.
  EXPECT_EQ(RS::Find_Cap(Context, stranger), 0u);
  EXPECT_EQ(RS::Identifier_Of(Context, stranger), 0u);
  try {
    RS::Cap_Of(Context, stranger, Restorable::Restorable_Interface);
    ADD_FAILURE() << "no exception";
  } catch (const Kelm::Interfaces::Objects::Not_Served& e) {
    EXPECT_STREQ(e.what(), "Kelm.Interfaces.Processes.Restorable.Server.Cap_Of");
  }
  // Being attached is not enough: the interface asked for must also be the one served.
  EXPECT_THROW(RS::Cap_Of(Context, a, 0x1234), Kelm::Interfaces::Objects::Not_Served);
}

TEST_F(Restorable_Test, ATableOfAnotherKindIsAConstraintError) {
  // A plain table under the restorable interface's number is found but has the wrong type. That
  // throws, while a missing table only gives null.
  Server::Interface_Table other;
  Server::Add_Table(Context, Restorable::Restorable_Interface, &other);
  EXPECT_THROW(RS::Table_Of(Context), Kelm::Constraint_Error);
}

TEST_F(Restorable_Test, TheInterfaceEndpointHandsOutOneRestoreCapability) {
  Counting_Object a(Context);
  RS::Create_Server(Context, a);
  // The second word is the method index and the third is how many capabilities the caller wants.
  auto first = Send(Interface_Endpoint, 1, {0, 0, 1});
  auto again = Send(Interface_Endpoint, 1, {0, 0, 1});
  auto other_method = Send(Interface_Endpoint, 1, {0, 1, 1});
  auto none_wanted = Send(Interface_Endpoint, 1, {0, 0, 0});
  // Missing words count as method 0 with one capability wanted, so this gets the same answer as
  // the first call.
  auto no_words = Send(Interface_Endpoint, 1, {});
  auto unknown = Send(Interface_Endpoint, 9, {0, 0, 1});
  Serve_Queued();
  ASSERT_EQ(first->Caps.size(), 1u);
  // Checked before the comparison below, since two null capabilities would also be equal.
  ASSERT_NE(first->Caps[0], nullptr);
  ASSERT_EQ(again->Caps.size(), 1u);
  EXPECT_EQ(again->Caps[0], first->Caps[0]);  // the same capability again
  Expect_Error(*other_method, E::INVALID_OPERATION);
  EXPECT_TRUE(none_wanted->Replied);
  EXPECT_FALSE(none_wanted->Error);
  EXPECT_TRUE(none_wanted->Caps.empty());
  ASSERT_EQ(no_words->Caps.size(), 1u);
  EXPECT_EQ(no_words->Caps[0], first->Caps[0]);
  Expect_Error(*unknown, E::INVALID_OPERATION);
}

TEST_F(Restorable_Test, OutOfRangeWordsAreAnsweredAndServingGoesOn) {
  Counting_Object a(Context);
  RS::Create_Server(Context, a);
  // Neither 0x80000000 nor 0xFFFFFFFF fits a signed 32-bit integer. Each must be answered with an
  // error and not throw out of the receive loop; the good request queued behind them shows that
  // serving goes on.
  auto big_index = Send(Interface_Endpoint, 1, {0, 0x80000000u, 1});
  auto big_count = Send(Interface_Endpoint, 1, {0, 0, 0xFFFFFFFFu});
  auto fine = Send(Interface_Endpoint, 1, {0, 0, 1});
  Serve_Queued();
  Expect_Error(*big_index, E::INVALID_OPERATION);
  Expect_Error(*big_count, E::INVALID_OPERATION);
  ASSERT_EQ(fine->Caps.size(), 1u);
}

TEST_F(Restorable_Test, RestoreCalls) {
  Counting_Object a(Context), b(Context);
  RS::Create_Server(Context, a);
  RS::Create_Server(Context, b);
  // Identifier 0 reaches the object attached first, here a.
  auto with_reply = Send(Restore_Endpoint, 0, {});
  Serve_Queued();
  EXPECT_EQ(a.Restores, 1);
  ASSERT_TRUE(with_reply->Replied);
  EXPECT_FALSE(with_reply->Error);
  EXPECT_TRUE(with_reply->Words.empty());

  auto by_identifier = Send(Restore_Endpoint, 2, {});
  // Sent without a reply capability: the restore still has to run, which only a's count of 2 can
  // show.
  Send(Restore_Endpoint, 1, {}, false);
  auto stranger = Send(Restore_Endpoint, 5, {});
  Serve_Queued();
  EXPECT_EQ(b.Restores, 1);
  EXPECT_TRUE(by_identifier->Replied);
  EXPECT_EQ(a.Restores, 2);
  Expect_Error(*stranger, E::INVALID_OPERATION);
}

// The host's restore driver, through the whole receive loop.
struct Ended {
  int Status;
};

// Turns the end of the process into an exception, so that the status the host would end with can
// be checked inside the test.
class Restore_Driver_Test : public Restorable_Test {
 protected:
  void SetUp() override {
    // The base set-up resets the endpoint state, so the hook is set after it.
    Restorable_Test::SetUp();
    Kelm::Host::Endpoints::Set_Process_End([](int status) { throw Ended{status}; });
  }
  // Receives until the end hook throws Ended out of Receive_Message, and gives its status. The
  // limit of 1000 receives makes a process that never ends a failed test and not a hang; -1 then
  // matches no expected status.
  int Serve_Until_Ended() {
    try {
      for (int i = 0; i < 1000; ++i) Server::Receive_Message(Context);
    } catch (const Ended& e) {
      return e.Status;
    }
    ADD_FAILURE() << "the process was not ended";
    return -1;
  }
};

TEST_F(Restore_Driver_Test, SendsTheRestoreCallsThenEndsTheProcess) {
  Counting_Object a(Context);
  RS::Create_Server(Context, a);
  Kelm::Host::Endpoints::Set_Restores(3, "test");
  EXPECT_EQ(Serve_Until_Ended(), 0);
  EXPECT_EQ(a.Restores, 3);
  EXPECT_EQ(Kelm::Host::Endpoints::Restores_Sent(), 3);
}

TEST_F(Restore_Driver_Test, NoRestoreEndpointNoRestores) {
  // No server is attached, so the process has no restore endpoint. The driver sends nothing, and
  // the process still ends with 0.
  Kelm::Host::Endpoints::Set_Restores(3, "test");
  EXPECT_EQ(Serve_Until_Ended(), 0);
  EXPECT_EQ(Kelm::Host::Endpoints::Restores_Sent(), 0);
}

// Answers a restore call with an error. The reply has to be prepared on the message's reply
// capability before the error can be sent through it.
void Refusing_Restore(Server::Message& m) {
  Kelm::System_Calls::Initialize_Reply(m, m.REPLY_CAP);
  Kelm::System_Calls::Send_Error(m, E::NO_ACCESS);
}

TEST_F(Restore_Driver_Test, ARefusedRestoreEndsTheProcessWithStatusOne) {
  Server::Register_Handler(Context, Restore_Endpoint, Refusing_Restore);
  Kelm::Host::Endpoints::Set_Restores(3, "test");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Serve_Until_Ended(), 1);
  // The first refusal stops the driver, so the line names call 1 of the 3 asked for. "test" is the
  // name passed to Set_Restores, and 6 is the number of NO_ACCESS.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "test: restore call 1 was answered with error 6\n");
}

TEST_F(Restore_Driver_Test, WithoutTheDriverASignalEndsTheProcess) {
  // Replaces the fixture's wait, which throws. With nothing queued the receive reaches this wait
  // and gets SIGTERM at once.
  Kelm::Host::Endpoints::Set_Signal_Wait([] { return SIGTERM; });
  EXPECT_EQ(Serve_Until_Ended(), 0);
}

}  // namespace
