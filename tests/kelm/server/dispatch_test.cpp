// Tests of the endpoint table and the receive loop's dispatch against the host kernel.
#include <sstream>
#include <string>

#include "kelm/host/endpoints.hpp"
#include "kelm/server/server.hpp"
#include "kelm/server/server_system_calls.hpp"
#include "tests/kelm/server/server_fixture.hpp"

namespace {

namespace Server = Kelm::Server;
namespace SC = Kelm::System_Calls;
using E = Kelm::Invocation::Invocation_Error;
using Kelm::Testing::Expect_Error;

constexpr std::uint64_t Echo = 0x1111222233334444;
constexpr std::uint64_t Other = 0x5555;

std::vector<std::string> Log;

// Answers the message's words back, with word 0 + 1 in front.
void Echo_Handler(Server::Message& m) {
  Log.push_back("echo " + std::to_string(m.IDENTIFIER));
  const Kelm::Word first = m.DATA[0];
  SC::Initialize_Reply(m, m.REPLY_CAP);
  SC::Send_Word(m, first + 1);
}
void Second_Handler(Server::Message& m) {
  Log.push_back("second " + std::to_string(m.IDENTIFIER));
  SC::Initialize_Reply(m, m.REPLY_CAP);
}
void Silent_Handler(Server::Message& m) { Log.push_back("silent " + std::to_string(m.IDENTIFIER)); }
bool Odd(Server::Identifier id) { return id % 2 == 1; }
bool Never(Server::Identifier) { return false; }
bool Context_Seven(const Server::Server_Context&, Server::Identifier id) { return id == 7; }
void Context_Handler(Server::Server_Context& c, Server::Message& m) {
  Log.push_back("context " + std::to_string(c.Handler_Count));
  SC::Initialize_Reply(m, m.REPLY_CAP);
}
void Hook(const Server::Message& m) { Log.push_back("hook " + std::to_string(m.ENDPOINT)); }

class Dispatch_Test : public Kelm::Testing::Server_Fixture {
 protected:
  void SetUp() override {
    Server_Fixture::SetUp();
    Log.clear();
  }
};

TEST_F(Dispatch_Test, AHandlerAnswersInItsOwnMessage) {
  Server::Register_Handler(Context, Echo, Echo_Handler);
  auto answer = Send(Echo, 3, {41});
  Serve_Queued();
  ASSERT_TRUE(answer->Replied);
  EXPECT_FALSE(answer->Error);
  EXPECT_EQ(answer->Words, (std::vector<Kelm::Word>{42}));
  EXPECT_EQ(Log, (std::vector<std::string>{"echo 3"}));
  EXPECT_NE(Context.Receive_Cap, 0u);
}

TEST_F(Dispatch_Test, NoEntryAnswersInvalidEndpointOrDropsTheMessage) {
  auto empty_table = Send(Echo, 0);
  Serve_Queued();
  Expect_Error(*empty_table, E::INVALID_ENDPOINT);

  Server::Register_Handler(Context, Echo, Echo_Handler);
  auto other = Send(Other, 0);
  auto unanswerable = Send(Other, 0, {}, false);
  Serve_Queued();
  Expect_Error(*other, E::INVALID_ENDPOINT);
  EXPECT_TRUE(Log.empty());
}

TEST_F(Dispatch_Test, PredicatesChooseTheEntryInTableOrder) {
  Server::Register_Handler(Context, Echo, Echo_Handler, Odd);
  Server::Register_Handler(Context, Echo, Second_Handler);
  Server::Register_Handler(Context, Other, Echo_Handler, Never);
  Server::Register_Handler(Context, Other, Second_Handler, Never);
  auto odd = Send(Echo, 5, {1});
  auto even = Send(Echo, 4, {1});
  auto refused = Send(Other, 1);
  Serve_Queued();
  EXPECT_EQ(odd->Words, (std::vector<Kelm::Word>{2}));
  EXPECT_TRUE(even->Replied);
  EXPECT_TRUE(even->Words.empty());
  // Every entry of the endpoint refused: INVALID_OPERATION, not INVALID_ENDPOINT.
  Expect_Error(*refused, E::INVALID_OPERATION);
  EXPECT_EQ(Log, (std::vector<std::string>{"echo 5", "second 4"}));
}

TEST_F(Dispatch_Test, AContextPredicateComesBeforeAPlainOne) {
  Server::Add_Handler(Context, Echo, Echo_Handler, Never, Context_Handler, Context_Seven);
  auto seven = Send(Echo, 7);
  auto eight = Send(Echo, 8);
  Serve_Queued();
  EXPECT_TRUE(seven->Replied);
  EXPECT_FALSE(seven->Error);
  Expect_Error(*eight, E::INVALID_OPERATION);
  EXPECT_EQ(Log, (std::vector<std::string>{"context 1"}));
}

TEST_F(Dispatch_Test, AHandlerThatPreparesNoReplySendsNone) {
  Server::Register_Handler(Context, Echo, Silent_Handler);
  Server::Register_Handler(Context, Echo, Echo_Handler);
  auto answer = Send(Echo, 2, {9});
  Serve_Queued();
  EXPECT_FALSE(answer->Replied);
  EXPECT_EQ(Log, (std::vector<std::string>{"silent 2"}));  // the first taker ends the dispatch
}

TEST_F(Dispatch_Test, TheReceiveHookSeesEveryMessageBeforeDispatch) {
  Server::Register_Handler(Context, Echo, Echo_Handler);
  Server::Set_Receive_Hook(Context, Hook);
  Send(Echo, 1);
  Send(Other, 1);
  Serve_Queued();
  EXPECT_EQ(Log, (std::vector<std::string>{"hook " + std::to_string(Echo), "echo 1", "hook " + std::to_string(Other)}));
}

TEST_F(Dispatch_Test, CallHandlerNeedsARoutine) {
  Server::Message m{};
  EXPECT_THROW(Server::Call_Handler(Context, nullptr, nullptr, m), Kelm::Constraint_Error);
  Server::Call_Handler(Context, Silent_Handler, Context_Handler, m);
  EXPECT_EQ(Log, (std::vector<std::string>{"context 0"}));
}

TEST_F(Dispatch_Test, ReplyErrorNeedsAReplyCapability) {
  const std::size_t before = Entered.size();
  Server::Message m{};
  Server::Reply_Error(m, E::CLOSED);
  EXPECT_EQ(Entered.size(), before);
}

TEST_F(Dispatch_Test, AnEndpointIsCreatedOnceForItsFirstEntry) {
  Server::Register_Handler(Context, Echo, Echo_Handler, Odd);
  Server::Register_Handler(Context, Echo, Second_Handler);
  EXPECT_EQ(Context.Handler_Count, 2);
  EXPECT_EQ(Endpoint_Requests(), 1);
  EXPECT_EQ(Server::Registered(), (std::vector<Kelm::Object_Id>{Echo}));
  EXPECT_TRUE(Kelm::Host::Endpoints::Has_Endpoint(Echo));
  // The request is (low, high, 0).
  const auto& r = Entered.back();
  EXPECT_EQ(r.DATA[0], 0x33334444u);
  EXPECT_EQ(r.DATA[1], 0x11112222u);
  EXPECT_EQ(r.DATA[2], 0u);
  EXPECT_EQ(r.CONTROL.Value, 0x41390u);
}

TEST_F(Dispatch_Test, AFullTableDropsTheEntryButTheEndpointIsMade) {
  for (int i = 0; i < Server::Max_Handlers; ++i) Server::Register_Handler(Context, Echo + i, Echo_Handler);
  EXPECT_EQ(Context.Handler_Count, 256);
  const Server::Endpoint_Record last = Context.Entry(256);
  Server::Register_Handler(Context, Other, Second_Handler);
  EXPECT_EQ(Context.Handler_Count, 256);
  EXPECT_EQ(Context.Entry(256).Endpoint, last.Endpoint);
  EXPECT_TRUE(Kelm::Host::Endpoints::Has_Endpoint(Other));
  EXPECT_EQ(Server::Registered().back(), Other);
  EXPECT_THROW(Context.Entry(257), Kelm::Constraint_Error);
}

TEST_F(Dispatch_Test, CreateEndpointMakesACapabilityWithTheIdentifier) {
  const Kelm::Capability a = Server::Create_Endpoint(Echo, 12);
  const Kelm::Capability b = Server::Create_Endpoint(Echo, 13);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(Server::Registered(), (std::vector<Kelm::Object_Id>{Echo}));
  EXPECT_EQ(Context.Handler_Count, 0);  // no entry is needed for it
  // The capability names an endpoint of this process, which is not receiving now.
  Kelm::Invocation::Invocation_Record params{};
  params.CONTROL.Value = 0x10;
  params.CAP = a;
  SC::Invoke_Capability(params);
  EXPECT_TRUE(params.CONTROL.Has(Kelm::Invocation::Invocation_Flag::ERROR));
  EXPECT_EQ(params.CONTROL.ERROR(), static_cast<std::uint32_t>(E::REQUEST_WOULD_BLOCK));
}

TEST_F(Dispatch_Test, EndpointsAreSavedAndCreatedAgain) {
  std::stringstream empty;
  Server::Write_Endpoints(empty);
  EXPECT_EQ(empty.str(), std::string(4, '\0'));
  Server::Read_Endpoints(empty);
  EXPECT_TRUE(Server::Taken_Endpoints().empty());
  Server::Register_Endpoints();
  EXPECT_EQ(Endpoint_Requests(), 0);

  Server::Create_Anonymous_Endpoint(Echo);
  Server::Create_Anonymous_Endpoint(Other);
  std::stringstream saved;
  Server::Write_Endpoints(saved);
  EXPECT_EQ(saved.str().size(), 4u + 2 * 8);
  EXPECT_EQ(saved.str().substr(0, 4), std::string("\x02\0\0\0", 4));

  // A fresh process reads them back and creates them again, but not twice.
  Kelm::Server::Reset_Process_State();
  Server::Create_Anonymous_Endpoint(Other);
  const int before = Endpoint_Requests();
  Server::Read_Endpoints(saved);
  EXPECT_EQ(Server::Taken_Endpoints(), (std::vector<Kelm::Object_Id>{Echo, Other}));
  Server::Register_Endpoints();
  EXPECT_EQ(Endpoint_Requests(), before + 1);
  EXPECT_EQ(Server::Registered(), (std::vector<Kelm::Object_Id>{Other, Echo}));
  EXPECT_TRUE(Server::Taken_Endpoints().empty());
}

TEST_F(Dispatch_Test, ReadingEndpointsRefusesABadStream) {
  std::stringstream negative(std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_THROW(Server::Read_Endpoints(negative), Kelm::Constraint_Error);
  // Two announced, one there: the one read stays taken.
  std::string text("\x02\0\0\0", 4);
  text += std::string("\x07\0\0\0\0\0\0\0", 8);
  std::stringstream short_stream(text);
  EXPECT_THROW(Server::Read_Endpoints(short_stream), Kelm::End_Error);
  EXPECT_EQ(Server::Taken_Endpoints(), (std::vector<Kelm::Object_Id>{7}));
}

TEST_F(Dispatch_Test, ServerSystemCallReplies) {
  namespace SS = Kelm::System_Calls::Server;
  const Kelm::Word eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const Kelm::Word nine[9] = {};
  const Kelm::Capability five[5] = {};
  const std::size_t before = Entered.size();
  EXPECT_THROW(SS::Send_Reply(100, nine), Kelm::Constraint_Error);
  EXPECT_THROW(SS::Send_Reply_Caps(100, five), Kelm::Constraint_Error);
  EXPECT_EQ(Entered.size(), before);  // nothing was sent
  SS::Send_Reply(100, {});
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x40u);
  SS::Send_Reply(100, eight);
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x240u | (7u << 17));
  EXPECT_EQ(Entered.back().DATA[7], 8u);
  const Kelm::Capability two[2] = {5, 6};
  SS::Send_Reply_Caps(100, two);
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x840u | (1u << 23));
  // A refused capability request answers 0, and so do the second forms here.
  EXPECT_EQ(SS::Create_Receive_Cap(100), 0u);
  EXPECT_EQ(SS::Create_Endpoint(Create_Cap, 1, 2, 3), (std::array<Kelm::Capability, 2>{0, 0}));
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x2041290u);
}

}  // namespace
