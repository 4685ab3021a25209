// Tests of the file and version clients against a recording fake service.
//
// Method indexes and messages, results, and the Close that releases a version
// first (and Forget, which does not).
#include "kelm/invocation/file_clients.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/kelm/invocation/fake_service.hpp"

namespace {

using namespace Kelm::Testing;
namespace Objects = Kelm::Interfaces::Objects;
namespace File_Interface = Kelm::Interfaces::Files::File;
namespace Writable_File_Interface = Kelm::Interfaces::Files::Writable_File;
namespace Version_Interface = Kelm::Interfaces::Files::Transactional_Writable_File;
using File_Interface::Client::File_Client;
using Kelm::Invocation::Invocation_Record;
using Version_Interface::Client::Transactional_Writable_File_Client;
using Writable_File_Interface::Client::Writable_File_Client;

// The bar in each list parts the ancestors, in the order that fixes their numbers, from the
// methods, in the order that fixes their indexes. The first name after the bar has index 0, so
// Size is method 3 in all three interfaces.
TEST(File_Interfaces, AncestorsAndMethodIndexes) {
  EXPECT_EQ(Ancestors_And_Methods(File_Interface::Description),
            (std::vector<std::string>{"Streams.Readable", "Files.Timestamped", "|", "Open_Reader", "Created",
                                      "Modified", "Size", "Open_Seekable_Reader"}));
  // A derived interface puts its own operations after the inherited ones. The five of Files.File
  // keep indexes 0 to 4 here and Append, Rewrite and New_Version take 5 to 7, which lets a client
  // of either class use the same index for the same operation.
  EXPECT_EQ(Ancestors_And_Methods(Writable_File_Interface::Description),
            (std::vector<std::string>{"Streams.Readable", "Files.Timestamped", "Files.File", "|", "Open_Reader",
                                      "Created", "Modified", "Size", "Open_Seekable_Reader", "Append", "Rewrite",
                                      "New_Version"}));
  // This interface adds no operation of its own: its eleven are 1 + 2 + 2 + 3 + 2 + 1 from the six
  // ancestors. Swapping two parents would move Commit, Rollback and Release, and the numbers that
  // AncestorNumbers expects.
  EXPECT_EQ(Ancestors_And_Methods(Version_Interface::Description),
            (std::vector<std::string>{"Streams.Readable", "Files.Timestamped", "Files.File", "Files.Writable_File",
                                      "Common.Transactional", "Common.Resource", "|", "Open_Reader", "Created",
                                      "Modified", "Size", "Open_Seekable_Reader", "Append", "Rewrite", "New_Version",
                                      "Commit", "Rollback", "Release"}));
}

class File_Clients : public Client_Fixture {};

// One operation with the method index and the control word it must produce. Run takes the client
// by reference, so all rows act on one client and its method capabilities are fetched once.
struct Row {
  const char* Operation;
  std::size_t Method;
  std::function<void(Transactional_Writable_File_Client&)> Run;
  // The whole control word as entered, so a flag too many fails the row as surely as one too few.
  std::uint32_t Control;
};

TEST_F(File_Clients, EveryOperationSendsItsMessageOnItsMethod) {
  using C = Transactional_Writable_File_Client;
  // All rows contain 0x190, the value that SEND, BLOCK and CREATE_REPLY_CAP make together. The
  // rows that return a reader or a version add 0x1000, and Size adds 0x400. Created, whose time
  // arrives in two words, adds 0x100000 to that, as does Modified.
  const Row rows[] = {
      {"Open_Reader", 0, [](C& c) { c.Open_Reader(); }, 0x1190},
      {"Created", 1, [](C& c) { c.Created(); }, 0x100590},
      {"Modified", 2, [](C& c) { c.Modified(); }, 0x100590},
      {"Size", 3, [](C& c) { c.Size(); }, 0x590},
      {"Open_Seekable_Reader", 4, [](C& c) { c.Open_Seekable_Reader(); }, 0x1190},
      {"Append", 5, [](C& c) { c.Append(); }, 0x1190},
      {"Rewrite", 6, [](C& c) { c.Rewrite(); }, 0x1190},
      {"New_Version", 7, [](C& c) { c.New_Version(); }, 0x1190},
      {"Commit", 8, [](C& c) { c.Commit(); }, 0x190},
      {"Rollback", 9, [](C& c) { c.Rollback(); }, 0x190},
      {"Release", 10, [](C& c) { c.Release(); }, 0x190},
  };
  C client = C::New_Client(Interface);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Operation);
    row.Run(client);
    // Taken after Run, because back() must be the call just made, and a reference held over a
    // later push into the vector could dangle.
    const Received& got = Service->Calls.back();
    EXPECT_EQ(got.Method, row.Method);
    // No operation of these interfaces sends data.
    EXPECT_TRUE(got.Words.empty());
    EXPECT_TRUE(got.Caps.empty());
    EXPECT_TRUE(got.Bytes.empty());
    EXPECT_EQ(Entered.back().CONTROL.Value, row.Control) << std::hex << Entered.back().CONTROL.Value;
    // The invocation goes to the capability the client keeps for that method. The index therefore
    // picks a capability and isn't sent as a word, which is why Words can be empty above.
    EXPECT_EQ(Entered.back().CAP, client.State().Methods[row.Method]);
  }
  // Eleven method capabilities come in pages of at most four: from 0, from 4, and the last three
  // from 8. Eleven operations ran and there are still just three pages, so the client opens once
  // and keeps what it fetched.
  EXPECT_EQ(Service->Pages, (std::vector<std::vector<Kelm::Word>>{{0, 0, 4}, {0, 4, 4}, {0, 8, 3}}));

  // A plain file: Timestamped's operations sit at 1 and 2 there too, after Readable's one.
  auto service = Fake_Service::Make();
  // A second service, so that its Calls and Pages start empty. Five methods make one page of four
  // and one of one.
  auto file = File_Client::New_Client(service->Install());
  file.Modified();
  file.Open_Seekable_Reader();
  EXPECT_EQ(service->Calls[0].Method, 2u);
  EXPECT_EQ(service->Calls[1].Method, 4u);
  EXPECT_EQ(service->Pages, (std::vector<std::vector<Kelm::Word>>{{0, 0, 4}, {0, 4, 1}}));
}

// The answers set here stay in force until the next Answer_ call, so one setting can serve a whole
// loop of cases.
TEST_F(File_Clients, ResultsAndMessages) {
  auto file = File_Client::New_Client(Interface);
  EXPECT_EQ(file.Size(), 0u);  // no words
  Answer_Words({1234});
  EXPECT_EQ(file.Size(), 1234u);
  // A word too large for a count raises an error and isn't passed on as a huge or negative size.
  Answer_Words({0xFFFFFFFFu});
  EXPECT_THROW(file.Size(), Kelm::Constraint_Error);
  // The low word comes first: 5 and 6 make 6 * 2^32 + 5 = 25769803781.
  Answer_Words({5, 6});
  EXPECT_EQ(file.Created(), (std::int64_t{6} << 32) + 5);

  // These clients are still unopened when the error answers begin. Their messages below name the
  // operation and not Open, so the error answer doesn't touch the fetching of the pages.
  auto version = Transactional_Writable_File_Client::New_Client(Interface);
  auto writable = Writable_File_Client::New_Client(Interface);
  // The message carries the name of the client's own interface even for an inherited operation:
  // Size on a version is reported under Files.Transactional_Writable_File, not under Files.File.
  struct Case {
    std::function<void()> Run;
    const char* Message;
  } cases[] = {
      {[&] { file.Size(); }, "Files.File.Size"},
      {[&] { file.Open_Reader(); }, "Files.File.Open_Reader"},
      {[&] { version.Size(); }, "Files.Transactional_Writable_File.Size"},
      {[&] { version.Commit(); }, "Files.Transactional_Writable_File.Commit"},
      {[&] { version.Rollback(); }, "Files.Transactional_Writable_File.Rollback"},
      {[&] { writable.New_Version(); }, "Files.Writable_File.New_Version"},
      {[&] { writable.Created(); }, "Files.Writable_File.Created"},
  };
  Answer_Error(Invocation_Error::NO_ACCESS);
  for (const Case& c : cases) EXPECT_EQ(Raised<Objects::Invocation_Error>(c.Run), c.Message);
  // INTERRUPTED has an exception type of its own, with the same message, so callers can tell it
  // from other errors without reading the text.
  Answer_Error(Invocation_Error::INTERRUPTED);
  for (const Case& c : cases) EXPECT_EQ(Raised<Objects::Interrupted>(c.Run), c.Message);

  // Nothing in this test installs an object at this number. Asking for an ancestor fails under
  // that request's own name, while Commit must first open the client, so its failure is named
  // Open.
  auto broken = Transactional_Writable_File_Client::New_Client(9999);
  EXPECT_EQ(Raised<Objects::Invocation_Error>([&] { broken.Resource_Cap(); }),
            "Files.Transactional_Writable_File.Resource_Cap");
  EXPECT_EQ(Raised<Objects::Invocation_Error>([&] { broken.Commit(); }), "Files.Transactional_Writable_File.Open");
}

TEST_F(File_Clients, AncestorNumbers) {
  // Ancestors are numbered from 1 in the order of the description, so File_Cap on a version asks
  // for number 3.
  auto version = Transactional_Writable_File_Client::New_Client(Interface);
  version.Readable_Cap();
  version.Timestamped_Cap();
  version.File_Cap();
  version.Writable_File_Cap();
  version.Transactional_Cap();
  version.Resource_Cap();
  // The client's own interface needs no request: it is the capability it was given. The list
  // checked next has six entries and none for this call.
  EXPECT_EQ(version.Transactional_Writable_File_Cap(), Interface);
  EXPECT_EQ(Service->Ancestor_Requests, (std::vector<Kelm::Word>{1, 2, 3, 4, 5, 6}));
  auto file = File_Client::New_Client(Interface);
  // The same method name that asked for ancestor 3 on a version gives back the interface itself on
  // a plain file.
  EXPECT_EQ(file.File_Cap(), Interface);
}

TEST_F(File_Clients, NewVersionIsAClosedClientOfTheSameClass) {
  auto inner = Fake_Service::Make();
  auto innermost = Fake_Service::Make();
  // Each service answers every call with the next one's interface, so the three form a chain:
  // Service, inner, innermost. The lambdas capture by reference, so both locals must outlive the
  // calls.
  Service->On_Call = [&](std::size_t, const Request&, Reply& reply) { reply.Send_Cap(inner->Interface_Object()); };
  inner->On_Call = [&](std::size_t, const Request&, Reply& reply) { reply.Send_Cap(innermost->Interface_Object()); };
  auto writable = Writable_File_Client::New_Client(Interface);
  Transactional_Writable_File_Client version = writable.New_Version();
  // The returned client holds an interface but has fetched nothing; opening waits for its first
  // operation, which is why inner has seen no page yet.
  EXPECT_FALSE(version.State().Open);
  EXPECT_TRUE(inner->Pages.empty());
  // A version's New_Version gives the same class again, and this call is what opens version.
  Transactional_Writable_File_Client again = version.New_Version();
  EXPECT_EQ(inner->Pages.size(), 3u);  // its eleven method capabilities
  EXPECT_EQ(inner->Calls.back().Method, 7u);
  EXPECT_FALSE(again.State().Open);
  // Only this first use opens the innermost client, and Size reaches it as method 3.
  again.Size();
  EXPECT_EQ(innermost->Pages.size(), 3u);
  EXPECT_EQ(innermost->Calls.back().Method, 3u);
}

TEST_F(File_Clients, CloseOfAVersionReleasesItFirst) {
  auto version = Transactional_Writable_File_Client::New_Client(Interface);
  // Counted before the client opens, so the eleven method capabilities aren't in it. They come and
  // go within Close, and only the interface's own slot makes the difference of one.
  const std::size_t slots = Kelm::Host::Used_Slots();
  version.Close();
  // Never used: the eleven caps are fetched just to send Release.
  EXPECT_EQ(Service->Pages.size(), 3u);
  // Stops the test here if Release was not sent, since the next line reads Calls[0].
  ASSERT_EQ(Service->Calls.size(), 1u);
  EXPECT_EQ(Service->Calls[0].Method, 10u);
  EXPECT_EQ(Kelm::Host::Used_Slots(), slots - 1);  // the methods and the interface are gone
  // The deletions are the eleven method capabilities and the interface, 11 + 1 = 12. Deletion is
  // told from the other invocations by its control word alone.
  std::size_t deletions = 0;
  for (const Invocation_Record& r : Entered) deletions += r.CONTROL.Value == 0x4190;
  EXPECT_EQ(deletions, 12u);
}

TEST_F(File_Clients, CloseSurvivesAFailedReleaseButNotAnInterruptedOne) {
  // An ordinary error from Release is swallowed and the capabilities are deleted all the same; an
  // interruption is raised and leaves the client as it was.
  Answer_Error(Invocation_Error::CLOSED);
  auto version = Transactional_Writable_File_Client::New_Client(Interface);
  const std::size_t slots = Kelm::Host::Used_Slots();
  EXPECT_NO_THROW(version.Close());
  EXPECT_EQ(Kelm::Host::Used_Slots(), slots - 1);

  // The first Close deleted the Interface slot, so the second half needs a newly installed one.
  const Kelm::Capability interface = Service->Install();
  Answer_Error(Invocation_Error::INTERRUPTED);
  auto interrupted = Transactional_Writable_File_Client::New_Client(interface);
  interrupted.Size_Cap();  // opened: eleven method capabilities held
  // Counted after opening. Counted earlier, the eleven capabilities that Close would fetch and
  // then keep would make the comparison below fail.
  const std::size_t held = Kelm::Host::Used_Slots();
  EXPECT_EQ(Raised<Objects::Interrupted>([&] { interrupted.Close(); }), "Files.Transactional_Writable_File.Release");
  EXPECT_EQ(Kelm::Host::Used_Slots(), held);
  // Still open with all its capabilities, so the client remains usable after the interruption.
  EXPECT_TRUE(interrupted.State().Open);
}

TEST_F(File_Clients, ForgetOnlyDeletes) {
  auto version = Transactional_Writable_File_Client::New_Client(Interface);
  // Drops what the fixture and New_Client may have entered, so that the single record expected
  // below is Forget's own.
  Entered.clear();
  version.Forget();
  ASSERT_EQ(Entered.size(), 1u);
  EXPECT_EQ(Entered[0].CONTROL.Value, 0x4190u);
  // The interface itself is the one thing deleted. The client was never opened, so it has no
  // method capabilities to delete, and Forget fetches none.
  EXPECT_EQ(Entered[0].CAP, Interface);
  EXPECT_TRUE(Service->Calls.empty());

  // A plain file closes without any remote call.
  auto file = File_Client::New_Client(Service->Install());
  file.Size();
  // Removes the Size call, which served to open the client, so that a call made by Close would
  // stand out.
  Service->Calls.clear();
  file.Close();
  EXPECT_TRUE(Service->Calls.empty());
}

}  // namespace
