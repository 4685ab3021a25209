// Tests of held calls: the limit per context, re-running in arrival order, blocking
// again, closing, orphans and updates, against the host kernel.
#include <string>

#include "kelm/server/process_interfaces.hpp"
#include "kelm/server/server.hpp"
#include "tests/kelm/server/server_fixture.hpp"

namespace {

namespace Server = Kelm::Server;
namespace SC = Kelm::System_Calls;
using E = Kelm::Invocation::Invocation_Error;
using Kelm::Testing::Expect_Error;

constexpr std::uint64_t Wait = 0xAAAA0001;
constexpr std::uint64_t Kick = 0xAAAA0002;
constexpr std::uint64_t Restore = Kelm::Interfaces::Processes::Restorable::Restored_Endpoint;

std::vector<std::string> Log;
bool Open = false;            // while false, Wait blocks its callers
Kelm::Word Block_Word = 0;    // a call whose word 0 is this blocks even when open

// Answers word 0 + 100 once open; blocks until then.
void Wait_Handler(Server::Server_Context& context, Server::Message& m) {
  const Kelm::Word w = m.DATA[0];
  Log.push_back("wait " + std::to_string(w));
  if (!Open || (Block_Word != 0 && w == Block_Word)) {
    Server::Block_Current_Request(context);
    return;
  }
  SC::Initialize_Reply(m, m.REPLY_CAP);
  SC::Send_Word(m, w + 100);
}

// Opens Wait and re-runs its held calls: of every identifier (word 0 = 0) or of
// identifier word 1.
void Kick_Handler(Server::Server_Context& context, Server::Message& m) {
  Open = true;
  const Kelm::Word all = m.DATA[0] == 0;
  const Kelm::Word id = m.DATA[1];
  const Kelm::Capability reply = m.REPLY_CAP;
  if (all) {
    Server::Unblock_Endpoint(context, Wait);
  } else {
    Server::Unblock(context, Wait, id);
  }
  Log.push_back(std::string("kick blocked ") + (context.Blocked ? "yes" : "no"));
  SC::Initialize_Reply(m, reply);
}

void Restore_Handler(Server::Message& m) {
  Log.push_back("restore");
  SC::Initialize_Reply(m, m.REPLY_CAP);
}

class Deferral_Test : public Kelm::Testing::Server_Fixture {
 protected:
  void SetUp() override {
    Server_Fixture::SetUp();
    Log.clear();
    Open = false;
    Block_Word = 0;
    Server::Register_Context_Handler(Context, Wait, Wait_Handler, nullptr);
    Server::Register_Context_Handler(Context, Kick, Kick_Handler, nullptr);
    Server::Register_Handler(Context, Restore, Restore_Handler);
  }
};

TEST_F(Deferral_Test, ABlockedCallIsHeldAsItArrivedAndAnsweredLater) {
  auto held = Send(Wait, 4, {7, 8});
  Serve_Queued();
  EXPECT_FALSE(held->Replied);
  ASSERT_EQ(Server::Deferred_Count(Context), 1);
  const Server::Deferred_Call& call = Server::Held_Calls().begin()->second;
  EXPECT_EQ(call.CONTEXT, &Context);
  EXPECT_EQ(call.HANDLER, 1);
  EXPECT_EQ(call.PARAMS.IDENTIFIER, 4u);
  EXPECT_EQ(call.PARAMS.DATA[1], 8u);
  EXPECT_NE(call.PARAMS.REPLY_CAP, 0u);
  EXPECT_TRUE(Context.Blocked);  // until the next handler call

  auto kick = Send(Kick, 0, {0});
  Serve_Queued();
  ASSERT_TRUE(held->Replied);
  EXPECT_EQ(held->Words, (std::vector<Kelm::Word>{107}));
  EXPECT_TRUE(kick->Replied);
  EXPECT_EQ(Server::Deferred_Count(Context), 0);
  // The kick's own state was given back after the re-runs.
  EXPECT_EQ(Log.back(), "kick blocked no");
}

TEST_F(Deferral_Test, TheLimitRefusesTheNextCallWithWouldBlock) {
  std::vector<std::shared_ptr<Kelm::Testing::Answer>> answers;
  for (Kelm::Word i = 0; i < 65; ++i) answers.push_back(Send(Wait, 1, {i}));
  auto silent = Send(Wait, 1, {99}, false);
  Serve_Queued();
  EXPECT_EQ(Server::Deferred_Count(Context), 64);
  for (int i = 0; i < 64; ++i) EXPECT_FALSE(answers[static_cast<std::size_t>(i)]->Replied);
  Expect_Error(*answers[64], E::REQUEST_WOULD_BLOCK);

  // Calls held for another context do not count against this one.
  Kelm::Server::Server_Context other;
  Server::Register_Context_Handler(other, Wait, Wait_Handler, nullptr);
  Kelm::Invocation::Invocation_Record m{};
  m.ENDPOINT = Wait;
  EXPECT_TRUE(Server::Defer_Call(other, m));
  EXPECT_EQ(Server::Deferred_Count(other), 1);
  EXPECT_EQ(Server::Deferred_Count(Context), 64);
  EXPECT_FALSE(Server::Defer_Call(Context, m));

  Server::Set_Deferred_Limit(Context, 0);
  EXPECT_FALSE(Server::Defer(Context, 1, m));
  Server::Update_Deferred_Calls(other, [](Server::Message&, bool& keep) { keep = false; });
}

TEST_F(Deferral_Test, RerunsKeepArrivalOrderAndARecurringBlockKeepsItsPlace) {
  Block_Word = 2;
  auto one = Send(Wait, 1, {1});
  auto two = Send(Wait, 1, {2});
  auto three = Send(Wait, 1, {3});
  Serve_Queued();
  const auto keys_before = Server::Select_Calls([](const Server::Deferred_Call&) { return true; });
  ASSERT_EQ(keys_before.size(), 3u);
  Log.clear();
  Send(Kick, 0, {0});
  Serve_Queued();
  EXPECT_EQ(Log, (std::vector<std::string>{"wait 1", "wait 2", "wait 3", "kick blocked no"}));
  EXPECT_EQ(one->Words, (std::vector<Kelm::Word>{101}));
  EXPECT_EQ(three->Words, (std::vector<Kelm::Word>{103}));
  EXPECT_FALSE(two->Replied);
  // The call that blocked again is held under its old key, before later calls.
  ASSERT_EQ(Server::Held_Calls().size(), 1u);
  EXPECT_EQ(Server::Held_Calls().begin()->first, keys_before[1]);
  auto four = Send(Wait, 1, {4});
  Block_Word = 4;
  Serve_Queued();
  EXPECT_EQ(Server::Held_Calls().begin()->first, keys_before[1]);
  Block_Word = 0;
  Log.clear();
  Send(Kick, 0, {0});
  Serve_Queued();
  EXPECT_EQ(Log, (std::vector<std::string>{"wait 2", "wait 4", "kick blocked no"}));
  EXPECT_EQ(two->Words, (std::vector<Kelm::Word>{102}));
  EXPECT_EQ(four->Words, (std::vector<Kelm::Word>{104}));
}

TEST_F(Deferral_Test, UnblockTakesOneIdentifierUnblockEndpointEvery) {
  auto a = Send(Wait, 5, {1});
  auto b = Send(Wait, 6, {2});
  auto c = Send(Wait, 5, {3});
  Serve_Queued();
  Send(Kick, 0, {1, 5});
  Serve_Queued();
  EXPECT_TRUE(a->Replied);
  EXPECT_TRUE(c->Replied);
  EXPECT_FALSE(b->Replied);
  Send(Kick, 0, {0});
  Serve_Queued();
  EXPECT_EQ(b->Words, (std::vector<Kelm::Word>{102}));
}

TEST_F(Deferral_Test, CloseAnswersClosedToEveryHeldCallerOfTheIdentifier) {
  auto a = Send(Wait, 5, {1});
  auto b = Send(Wait, 6, {2});
  Send(Wait, 5, {3}, false);
  Kelm::Server::Server_Context other;
  Kelm::Invocation::Invocation_Record m{};
  m.ENDPOINT = Wait;
  m.IDENTIFIER = 5;
  Server::Register_Context_Handler(other, Wait, Wait_Handler, nullptr);
  ASSERT_TRUE(Server::Defer_Call(other, m));
  Serve_Queued();
  ASSERT_EQ(Server::Held_Calls().size(), 4u);

  Server::Close_Deferred_Calls(0);
  EXPECT_EQ(Server::Held_Calls().size(), 4u);
  Server::Close_Deferred_Calls(5);
  Expect_Error(*a, E::CLOSED);
  EXPECT_FALSE(b->Replied);
  // Of every context; the one without a reply capability is dropped silently.
  EXPECT_EQ(Server::Held_Calls().size(), 1u);
  EXPECT_EQ(Server::Deferred_Count(other), 0);
}

TEST_F(Deferral_Test, ForgetOrphanedCallsDropsTheNamedCallersOnly) {
  for (Kelm::Word i = 1; i <= 5; ++i) Send(Wait, 1, {i});
  Serve_Queued();
  std::vector<Kelm::Capability> replies;
  for (const auto& [key, call] : Server::Held_Calls()) replies.push_back(call.PARAMS.REPLY_CAP);
  ASSERT_EQ(replies.size(), 5u);
  Kelm::Invocation::Invocation_Record m{};
  SC::Send_Word(m, replies[0]);
  SC::Send_Word(m, replies[2]);
  SC::Send_Word(m, replies[4]);
  m.DATA[3] = replies[1];  // not sent: not compared
  Server::Forget_Orphaned_Calls(Context, m);
  std::vector<Kelm::Capability> left;
  for (const auto& [key, call] : Server::Held_Calls()) left.push_back(call.PARAMS.REPLY_CAP);
  EXPECT_EQ(left, (std::vector<Kelm::Capability>{replies[1], replies[3]}));
}

TEST_F(Deferral_Test, ARestoreCallWithoutAReplyCapabilityForgetsOrphansFirst) {
  Send(Wait, 1, {1});
  Send(Wait, 1, {2});
  Serve_Queued();
  const Kelm::Capability gone = Server::Held_Calls().begin()->second.PARAMS.REPLY_CAP;
  const Kelm::Capability kept = std::prev(Server::Held_Calls().end())->second.PARAMS.REPLY_CAP;
  Log.clear();
  auto with_reply = Send(Restore, 0, {gone});  // has a reply capability: nothing is forgotten
  Serve_Queued();
  EXPECT_EQ(Server::Held_Calls().size(), 2u);
  EXPECT_TRUE(with_reply->Replied);
  Send(Restore, 0, {gone}, false);
  Serve_Queued();
  ASSERT_EQ(Server::Held_Calls().size(), 1u);
  EXPECT_EQ(Server::Held_Calls().begin()->second.PARAMS.REPLY_CAP, kept);
  EXPECT_EQ(Log, (std::vector<std::string>{"restore", "restore"}));
}

TEST_F(Deferral_Test, UpdatesChangeOrDropHeldCallsWithoutReplies) {
  auto a = Send(Wait, 1, {1});
  auto b = Send(Wait, 1, {2});
  Serve_Queued();
  Server::Update_Deferred_Calls(Context, [](Server::Message& m, bool& keep) {
    if (m.DATA[0] == 1) {
      m.DATA[0] = 50;
    } else {
      keep = false;
    }
  });
  EXPECT_FALSE(a->Replied);
  EXPECT_FALSE(b->Replied);
  ASSERT_EQ(Server::Held_Calls().size(), 1u);
  Send(Kick, 0, {0});
  Serve_Queued();
  EXPECT_EQ(a->Words, (std::vector<Kelm::Word>{150}));

  Open = false;
  Send(Wait, 1, {3});
  Send(Wait, 1, {4});
  Serve_Queued();
  Server::Update_Deferred_Calls(Context, [](Server::Message&, bool& keep) { keep = false; });
  EXPECT_EQ(Server::Deferred_Count(Context), 0);
}

// An update that answers its own call (here by closing it) takes it out of
// the store: the copy it was given is not written back, so no later re-run
// answers the caller a second time on its spent reply capability.
TEST_F(Deferral_Test, AnUpdateThatClosesItsCallDoesNotPutItBack) {
  auto closed = Send(Wait, 5, {1});
  auto kept = Send(Wait, 6, {2});
  Serve_Queued();
  ASSERT_EQ(Server::Deferred_Count(Context), 2);
  Server::Update_Deferred_Calls(Context, [](Server::Message& m, bool& keep) {
    if (m.IDENTIFIER == 5) Server::Close_Deferred_Calls(5);
    m.DATA[0] += 10;
    keep = true;
  });
  Expect_Error(*closed, E::CLOSED);
  ASSERT_EQ(Server::Deferred_Count(Context), 1);
  EXPECT_EQ(Server::Held_Calls().begin()->second.PARAMS.IDENTIFIER, 6u);
  Send(Kick, 0, {0});
  Serve_Queued();
  EXPECT_EQ(closed->Replies, 1);
  EXPECT_EQ(kept->Replies, 1);
  EXPECT_EQ(kept->Words, (std::vector<Kelm::Word>{112}));
  EXPECT_EQ(Log, (std::vector<std::string>{"wait 1", "wait 2", "wait 12", "kick blocked no"}));
}

// An entry without a routine answers a message the same way whether or not
// an earlier call was deferred: a deferral left behind is not its own.
TEST_F(Deferral_Test, AnEntryWithoutARoutineIsNotBlockedByAnEarlierDeferral) {
  Server::Add_Handler(Context, 0xBEEF, nullptr, nullptr, nullptr, nullptr);
  auto before = Send(0xBEEF, 1, {1});
  Serve_Queued();
  EXPECT_EQ(Server::Deferred_Count(Context), 0);

  Send(Wait, 1, {2});
  Serve_Queued();
  ASSERT_TRUE(Context.Blocked);
  ASSERT_EQ(Server::Deferred_Count(Context), 1);
  auto after = Send(0xBEEF, 1, {1});
  Serve_Queued();
  EXPECT_EQ(Server::Deferred_Count(Context), 1);  // not held
  EXPECT_NO_THROW(Server::Unblock_Endpoint(Context, 0xBEEF));  // nothing of it to re-run
  EXPECT_EQ(after->Replied, before->Replied);
  EXPECT_EQ(after->Error, before->Error);
  EXPECT_EQ(after->Code, before->Code);
  EXPECT_EQ(after->Words, before->Words);
}

TEST_F(Deferral_Test, DeferCallFindsTheEntryThatWouldTakeTheMessage) {
  Kelm::Invocation::Invocation_Record m{};
  m.ENDPOINT = 0xDEAD;
  EXPECT_FALSE(Server::Defer_Call(Context, m));  // no entry
  Server::Add_Handler(Context, 0xBEEF, nullptr, nullptr, nullptr, nullptr);
  m.ENDPOINT = 0xBEEF;
  EXPECT_FALSE(Server::Defer_Call(Context, m));  // an entry without a routine
  m.ENDPOINT = Kick;
  ASSERT_TRUE(Server::Defer_Call(Context, m));
  EXPECT_EQ(Server::Held_Calls().begin()->second.HANDLER, 2);
}

TEST_F(Deferral_Test, AHeldCallWhoseEntryLostItsRoutineIsAConstraintError) {
  Send(Wait, 1, {1});
  Serve_Queued();
  Context.Entry(1).Context_Handler = nullptr;
  EXPECT_THROW(Server::Unblock_Endpoint(Context, Wait), Kelm::Constraint_Error);
  EXPECT_TRUE(Server::Held_Calls().empty());  // it had left the store already
}

}  // namespace
