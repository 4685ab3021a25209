// Interface clients as values: assigning one, from a temporary or through std::optional, copies all of it.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "kelm/invocation/clock_client.hpp"
#include "kelm/invocation/directory_clients.hpp"
#include "kelm/invocation/file_clients.hpp"
#include "kelm/invocation/stream_clients.hpp"
#include "kelm/invocation/terminal_client.hpp"

namespace {

namespace I = Kelm::Interfaces;
using Kelm::Capability;

// Each test below runs once for every client class in the list, so a new client class is covered
// by adding it there.
template <typename C>
class Client_Value_Test : public ::testing::Test {};

using Client_Classes = ::testing::Types<
    I::Time::Clock::Client::Clock_Client, I::Common::Tree::Client::Tree_Client,
    I::Files::Directory::Client::Directory_Client, I::Files::Fixed_Directory::Client::Fixed_Directory_Client,
    I::Files::Writable_Directory::Client::Writable_Directory_Client,
    I::Files::Directory_Names::Client::Directory_Names_Client, I::Files::File::Client::File_Client,
    I::Files::Writable_File::Client::Writable_File_Client,
    I::Files::Transactional_Writable_File::Client::Transactional_Writable_File_Client,
    I::Streams::Reader::Client::Reader_Client, I::Streams::Releasable_Reader::Client::Releasable_Reader_Client,
    I::Streams::Releasable_Writer::Client::Releasable_Writer_Client, I::Streams::Readable::Client::Readable_Client,
    I::Streams::Seekable_Reader::Client::Seekable_Reader_Client, I::Streams::Stream::Client::Stream_Client,
    I::Screens::Terminal::Client::Terminal_Client>;
TYPED_TEST_SUITE(Client_Value_Test, Client_Classes);

// An open client holding one distinct capability per method.
template <typename C>
C Open_Client(std::vector<Capability>& methods, Capability first) {
  // The method count comes from the class's own interface description, so the same helper fits
  // every client. The capabilities run upward from first, such as 100, 101, 102, so a lost or
  // misplaced one shows in the comparison. No interface is set, which leaves Interface_Cap at 0.
  C client;
  const auto count = I::Objects::Layout(*client.State().Interface_Kind).Methods.size();
  methods.clear();
  for (std::size_t i = 0; i < count; ++i) methods.push_back(first + static_cast<Capability>(i));
  client.Init_With_Caps(methods);
  return client;
}

// The client's parts share their fields through a virtual base; every path to
// it must leave the whole of the source in the target.
TYPED_TEST(Client_Value_Test, AssignmentFromATemporaryKeepsEveryMethodCap) {
  std::vector<Capability> methods;
  TypeParam source = Open_Client<TypeParam>(methods, 100);
  // Starts with interface 7 so that the 0 expected after the assignment proves the old value was
  // overwritten.
  TypeParam target = TypeParam::New_Client(7);
  // With a virtual base, a generated move assignment may assign the shared part more than once. A
  // second move would then take from an already emptied vector and lose the methods.
  target = std::move(source);
  EXPECT_TRUE(target.State().Open);
  EXPECT_EQ(target.State().Methods, methods);
  EXPECT_EQ(target.Interface_Cap(), 0u);

  // The opposite direction: a closed source must also clear the target's open state.
  target = TypeParam::New_Client(9);
  EXPECT_FALSE(target.State().Open);
  EXPECT_EQ(target.Interface_Cap(), 9u);
}

TYPED_TEST(Client_Value_Test, OptionalClientsAreReassigned) {
  std::vector<Capability> methods;
  std::optional<TypeParam> held;
  held = TypeParam::New_Client(3);
  EXPECT_EQ(held->Interface_Cap(), 3u);
  // The optional already holds a client here, so this runs the class's assignment, while the first
  // one above constructed it.
  held = Open_Client<TypeParam>(methods, 200);
  EXPECT_EQ(held->State().Methods, methods);
  held.emplace();
  EXPECT_FALSE(held->State().Open);
  EXPECT_EQ(held->Interface_Cap(), 0u);
}

}  // namespace
