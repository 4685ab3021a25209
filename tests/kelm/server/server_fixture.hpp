// A serving process for tests: a fresh host kernel with the create-endpoint capability,
// a server context, and messages queued on the process's endpoints with their replies kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "kelm/host/endpoints.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/server/server.hpp"

namespace Kelm::Testing {

alignas(16) inline std::byte Server_Invoke_Buffer[4096];

// What came back on the reply capability of one queued message.
struct Answer {
  bool Replied = false;
  int Replies = 0;  // a caller is answered once; a second reply is a fault
  bool Error = false;
  std::uint32_t Code = 0;
  std::vector<Kelm::Word> Words;
  std::vector<Kelm::Host::Object_Ref> Caps;
};

class Server_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Kelm::Host::Reset();
    Kelm::Host::Endpoints::Reset();
    Kelm::Server::Reset_Process_State();
    Kelm::System_Calls::Use_Buffer(Server_Invoke_Buffer, sizeof Server_Invoke_Buffer);
    // Nothing may be waited for in a test: a receive with nothing queued is a fault.
    Kelm::Host::Endpoints::Set_Signal_Wait([]() -> int { throw std::logic_error("a receive with nothing queued"); });
    if (With_Create_Endpoint()) {
      Create_Cap = Kelm::Host::Install(Kelm::Host::Endpoints::Make_Create_Endpoint());
      Kelm::System_Calls::Use_Capabilities(Create_Cap, 0, 0, 0, 0);
    }
    Kelm::Host::Set_Entry_Observer([this](const Kelm::Invocation::Invocation_Record& r) { Entered.push_back(r); });
  }
  void TearDown() override {
    Kelm::Host::Reset();
    Kelm::Host::Endpoints::Reset();
    Kelm::Server::Reset_Process_State();
  }

  // False in a fixture for a process without the create-endpoint capability.
  virtual bool With_Create_Endpoint() const { return true; }

  // Queues a message on the process's endpoint Endpoint; with Reply_Cap the
  // receiver gets a reply capability and the answer lands in the returned Answer.
  std::shared_ptr<Answer> Send(std::uint64_t endpoint, std::uint32_t identifier, std::vector<Kelm::Word> words = {},
                               bool reply_cap = true) {
    auto answer = std::make_shared<Answer>();
    Kelm::Host::Host_Message message;
    message.Endpoint = endpoint;
    message.Identifier = identifier;
    message.Words = std::move(words);
    if (reply_cap) {
      message.On_Reply = [answer](const Kelm::Host::Reply_Message& reply) {
        answer->Replied = true;
        ++answer->Replies;
        answer->Error = reply.Error;
        answer->Code = reply.Error_Code;
        answer->Words = reply.Words;
        answer->Caps = reply.Caps;
      };
    }
    Kelm::Host::Queue_Message(*Kelm::Host::Endpoints::Process_Queue(), std::move(message));
    return answer;
  }

  // Receives and dispatches every queued message.
  void Serve_Queued() {
    while (Kelm::Host::Queued_Messages(*Kelm::Host::Endpoints::Process_Queue()) > 0)
      Kelm::Server::Receive_Message(Context);
  }

  // How many records asked the create-endpoint capability for an endpoint (three words).
  int Endpoint_Requests() const {
    int n = 0;
    for (const auto& r : Entered)
      if (r.CAP == Create_Cap && Kelm::Invocation::Sent_Word_Count(r) == 3) ++n;
    return n;
  }

  Kelm::Capability Create_Cap = 0;
  Kelm::Server::Server_Context Context;
  std::vector<Kelm::Invocation::Invocation_Record> Entered;
};

inline void Expect_Error(const Answer& answer, Kelm::Invocation::Invocation_Error code) {
  EXPECT_TRUE(answer.Replied);
  EXPECT_TRUE(answer.Error);
  EXPECT_EQ(answer.Code, static_cast<std::uint32_t>(code));
}

}  // namespace Kelm::Testing
