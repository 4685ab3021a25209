// Tests of identifiers, their saving, and the instance capabilities of a server.
#include <sstream>
#include <string>

#include "kelm/server/server.hpp"
#include "tests/kelm/server/server_fixture.hpp"

namespace {

namespace Server = Kelm::Server;
using E = Kelm::Invocation::Invocation_Error;
using Kelm::Testing::Expect_Error;

constexpr std::uint64_t Read_Op = 0xCC01;
constexpr std::uint64_t Write_Op = 0xCC02;

// Builds the bytes Read_Identifiers expects: a 32-bit count, then each identifier in 32 bits. The
// count is passed apart from the identifiers so that a test can announce more than follow, or a
// negative number. Stream_Of({9, 5}, 2) gives 12 bytes: 02 00 00 00, 09 00 00 00, 05 00 00 00.
std::string Stream_Of(std::initializer_list<std::uint32_t> ids, std::int32_t count) {
  std::string text;
  auto put = [&](std::uint32_t v) {
    // Low byte first, whatever the byte order of the machine: 0xFFFFFFFE becomes FE FF FF FF.
    for (int i = 0; i < 4; ++i) text += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // A count of -1 turns into 0xFFFFFFFF here and is written as four FF bytes.
  put(static_cast<std::uint32_t>(count));
  for (std::uint32_t id : ids) put(id);
  return text;
}

using Identifiers_Test = Kelm::Testing::Server_Fixture;

TEST_F(Identifiers_Test, HandedOutFromOneNeverAgain) {
  EXPECT_EQ(Server::New_Identifier(), 1u);
  EXPECT_EQ(Server::New_Identifier(), 2u);
  Server::Free_Identifier(2);
  Server::Free_Identifier(77);  // not in use: nothing changes
  EXPECT_EQ(Server::In_Use(), (std::set<Server::Identifier>{1}));
  // 2 is free again, yet 3 is given: the next identifier follows the last one given, not the gaps
  // in the set.
  EXPECT_EQ(Server::New_Identifier(), 3u);
  EXPECT_EQ(Server::Last_Given(), 3u);
}

TEST_F(Identifiers_Test, ReadingJoinsTheSetAndRaisesTheLastGiven) {
  Server::New_Identifier();
  // The larger identifier comes first, so the 5 after it must not lower the last given from 9.
  std::stringstream stream(Stream_Of({9, 5}, 2));
  Server::Read_Identifiers(stream);
  EXPECT_EQ(Server::In_Use(), (std::set<Server::Identifier>{1, 5, 9}));
  EXPECT_EQ(Server::New_Identifier(), 10u);

  // 0 joins the set like any other value but cannot raise the last given, and the 5 is already
  // there.
  std::stringstream zero(Stream_Of({0, 5}, 2));
  Server::Read_Identifiers(zero);
  EXPECT_EQ(Server::Last_Given(), 10u);
  EXPECT_EQ(Server::In_Use().count(0), 1u);

  // Above the signed range still counts as larger: the comparison is unsigned.
  std::stringstream high(Stream_Of({0x90000000u}, 1));
  Server::Read_Identifiers(high);
  EXPECT_EQ(Server::New_Identifier(), 0x90000001u);
}

TEST_F(Identifiers_Test, WrittenAscendingAndReadBack) {
  Server::New_Identifier();
  Server::New_Identifier();
  Server::New_Identifier();
  Server::Free_Identifier(2);
  std::stringstream stream;
  Server::Write_Identifiers(stream);
  EXPECT_EQ(stream.str(), Stream_Of({1, 3}, 2));
  // Forgets the set and the last given, so what is checked below can only come from the stream.
  // The stream holds no last given: reading 1 and 3 raises it to 3, and 4 follows.
  Server::Reset_Process_State();
  Server::Read_Identifiers(stream);
  EXPECT_EQ(Server::In_Use(), (std::set<Server::Identifier>{1, 3}));
  EXPECT_EQ(Server::New_Identifier(), 4u);
}

TEST_F(Identifiers_Test, BadStreams) {
  std::stringstream negative(Stream_Of({}, -1));
  EXPECT_THROW(Server::Read_Identifiers(negative), Kelm::Constraint_Error);
  // Three are announced and one follows. The 4 is taken in before the end is met, so a failed read
  // keeps what it had read so far and the raised last given.
  std::stringstream short_stream(Stream_Of({4}, 3));
  EXPECT_THROW(Server::Read_Identifiers(short_stream), Kelm::End_Error);
  EXPECT_EQ(Server::In_Use(), (std::set<Server::Identifier>{4}));
  EXPECT_EQ(Server::Last_Given(), 4u);
}

TEST_F(Identifiers_Test, TheLastIdentifierIsTheEnd) {
  // One below the largest 32-bit value, which leaves exactly one identifier to give.
  std::stringstream stream(Stream_Of({0xFFFFFFFEu}, 1));
  Server::Read_Identifiers(stream);
  EXPECT_EQ(Server::New_Identifier(), 0xFFFFFFFFu);
  try {
    Server::New_Identifier();
    ADD_FAILURE() << "no exception";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.what(), "Kelm.Server: no identifiers left");
  }
  // The refused call changed nothing; in particular the last given did not wrap round to 0.
  EXPECT_EQ(Server::Last_Given(), 0xFFFFFFFFu);
}

TEST_F(Identifiers_Test, TheFirstInstanceCapabilityStays) {
  Server::Server_Instance instance;
  EXPECT_FALSE(Server::Has_Instance(instance, Read_Op, 3));
  Server::Set_Instance_Cap(instance, Read_Op, 3, 40);
  Server::Set_Instance_Cap(instance, Read_Op, 3, 41);
  Server::Set_Instance_Cap(instance, Write_Op, 4, 42);
  EXPECT_TRUE(Server::Has_Instance(instance, Read_Op, 3));
  EXPECT_EQ(Server::Get_Instance_Cap(instance, Read_Op, 3), 40u);
  // Identifier 4 has a capability, but on another endpoint.
  EXPECT_EQ(Server::Get_Instance_Cap(instance, Read_Op, 4), 0u);
  EXPECT_FALSE(Server::Has_Instance(instance, Read_Op, 4));
  // The map is keyed by identifier first and then by endpoint, so the second capability for the
  // same pair added no entry.
  EXPECT_EQ(instance.Instance_Map.at(3).size(), 1u);
}

// Leaves the caller unanswered, so its call is still held when an instance is removed.
void Hold_Handler(Server::Server_Context& context, Server::Message&) { Server::Block_Current_Request(context); }

TEST_F(Identifiers_Test, RemovingAnInstanceDeletesItsCapabilitiesAndClosesItsCalls) {
  Server::Register_Context_Handler(Context, Read_Op, Hold_Handler, nullptr);
  Server::Server_Instance instance;
  const Kelm::Capability a = Server::Create_Endpoint(Read_Op, 6);
  const Kelm::Capability b = Server::Create_Endpoint(Write_Op, 6);
  Server::Set_Instance_Cap(instance, Read_Op, 6, a);
  Server::Set_Instance_Cap(instance, Write_Op, 6, b);
  // Both calls wait on the same endpoint, so only the identifier can decide which of them a
  // removal closes.
  auto held_6 = Send(Read_Op, 6);
  auto held_7 = Send(Read_Op, 7);
  Serve_Queued();

  Server::Remove_Instance(instance, 6);
  EXPECT_EQ(Kelm::Host::Object_At(a), nullptr);
  EXPECT_EQ(Kelm::Host::Object_At(b), nullptr);
  EXPECT_EQ(instance.Instance_Map.count(6), 0u);
  Expect_Error(*held_6, E::CLOSED);
  EXPECT_FALSE(held_7->Replied);

  // Without capabilities it still closes the calls; 0 closes nothing.
  Server::Remove_Instance(instance, 0);
  EXPECT_FALSE(held_7->Replied);
  Server::Remove_Instance(instance, 7);
  Expect_Error(*held_7, E::CLOSED);
  EXPECT_TRUE(Server::Held_Calls().empty());
}

}  // namespace
