// Tests of a server in a process that was given no create-endpoint capability.
// A binary of its own: the stored system capabilities cannot be taken back.
#include <sstream>
#include <string>

#include "kelm/server/server.hpp"
#include "tests/kelm/server/server_fixture.hpp"

namespace {

namespace Server = Kelm::Server;

class Without_Create_Endpoint : public Kelm::Testing::Server_Fixture {
 protected:
  // Makes the fixture's set-up skip installing and storing the capability.
  bool With_Create_Endpoint() const override { return false; }
};

void Nothing(Server::Message&) {}

TEST_F(Without_Create_Endpoint, EntriesAreAddedButNoEndpointIsMade) {
  // Everything below depends on this: had a capability been stored earlier in the process,
  // endpoints would be made.
  ASSERT_EQ(Kelm::System_Calls::Create_Endpoint_Capability(), 0u);
  Server::Register_Handler(Context, 0x10, Nothing);
  // Registering does not look for duplicates, so the same endpoint takes a second entry.
  Server::Register_Handler(Context, 0x10, Nothing);
  EXPECT_EQ(Context.Handler_Count, 2);
  EXPECT_TRUE(Server::Registered().empty());
  EXPECT_EQ(Kelm::Host::Endpoints::Endpoint_Count(), 0u);
  Server::Create_Anonymous_Endpoint(0x30);
  EXPECT_EQ(Kelm::Host::Endpoints::Endpoint_Count(), 0u);
}

TEST_F(Without_Create_Endpoint, CreateEndpointStillRecordsAndAnswersWhatTheCallGives) {
  EXPECT_EQ(Server::Create_Endpoint(0x20, 5), 0u);
  // The first call recorded 0x20 although it gave no capability; another identifier on the same
  // endpoint does not record it twice.
  EXPECT_EQ(Server::Create_Endpoint(0x20, 6), 0u);
  EXPECT_EQ(Server::Registered(), (std::vector<Kelm::Object_Id>{0x20}));
}

TEST_F(Without_Create_Endpoint, RegisterEndpointsLeavesTheTakenOnes) {
  // A 32-bit count of 1, then the 64-bit endpoint 9, low bytes first. The length 12 is needed
  // because the text would otherwise end at its first zero byte.
  std::stringstream stream(std::string("\x01\0\0\0\x09\0\0\0\0\0\0\0", 12));
  Server::Read_Endpoints(stream);
  Server::Register_Endpoints();
  EXPECT_EQ(Server::Taken_Endpoints(), (std::vector<Kelm::Object_Id>{9}));
  EXPECT_TRUE(Server::Registered().empty());
}

}  // namespace
