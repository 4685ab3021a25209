// Tests of the tree and directory clients against a recording fake service.
//
// The method lists and ancestors, what each operation sends and how its reply
// is read, the exception messages, opening, ancestor requests and Close.
#include "kelm/invocation/directory_clients.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kelm/invocation/terminal_client.hpp"
#include "kelm/invocation/value_lists.hpp"
#include "tests/kelm/invocation/fake_service.hpp"

namespace {

using namespace Kelm::Testing;
namespace Objects = Kelm::Interfaces::Objects;
namespace Tree = Kelm::Interfaces::Common::Tree;
namespace Directory_Interface = Kelm::Interfaces::Files::Directory;
namespace Fixed_Interface = Kelm::Interfaces::Files::Fixed_Directory;
namespace Writable_Interface = Kelm::Interfaces::Files::Writable_Directory;
namespace Directory_Names = Kelm::Interfaces::Files::Directory_Names;
using Directory_Interface::Client::Directory_Client;
using Fixed_Interface::Client::Fixed_Directory_Client;
using Tree::Client::Tree_Client;
using Writable_Interface::Client::Writable_Directory_Client;
using Kelm::Invocation::Invocation_Record;

// Keeps the order of the list, so that comparing the result checks the order of ancestors as well
// as their presence.
std::vector<std::string> Names(const std::vector<const Objects::Interface_Description*>& list) {
  std::vector<std::string> names;
  for (const auto* d : list) names.emplace_back(d->Short_Name);
  return names;
}

// A name's position in the result is the method index that the clients use to pick a capability.
std::vector<std::string> Methods(const Objects::Interface_Description& d) {
  std::vector<std::string> names;
  for (const auto& m : Objects::Layout(d).Methods) names.emplace_back(m.Name);
  return names;
}

const std::vector<std::string> Tree_Methods = {"Entry_Count", "Entry_Name", "Entry_Kind_Of",
                                               "Find_Entry",  "Get_Branch", "Get_Leaf"};
// The first six names repeat Tree_Methods in the same order, which keeps an index valid for a tree
// valid for a directory too. Created and Modified follow at 6 and 7, and the remaining seven fill
// 8 to 14.
const std::vector<std::string> Directory_Methods = {
    "Entry_Count",   "Entry_Name",     "Entry_Kind_Of",     "Find_Entry",    "Get_Branch",
    "Get_Leaf",      "Created",        "Modified",          "Entry_File_Kind", "Entry_Size",
    "Entry_Created", "Entry_Modified", "Get_Ordinary_File", "Get_Directory", "Get_Special_Reader"};

// The first list is taken by value, so Directory_Methods and the other named lists stay unchanged
// when they are extended.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Directory_Interfaces, AncestorsAndMethodIndexes) {
  // Inherited methods come first and new ones are appended: 15 + 3 gives 18 methods, with
  // Get_Writable_File at index 15.
  const auto fixed = Plus(Directory_Methods, {"Get_Writable_File", "Get_Fixed_Directory", "Get_Special_File"});
  // Another seven methods on top of the 18 give 25, the last being Add_Special_File at index 24.
  // Inserting a method earlier in an interface would move the later indexes and break the rows of
  // the sending test below.
  const auto writable = Plus(fixed, {"Get_Writable_Directory", "Create_File", "Create_Directory", "Rename",
                                     "Delete_File", "Delete_Directory", "Add_Special_File"});
  struct Case {
    const Objects::Interface_Description* Interface;
    std::vector<std::string> Ancestors, Methods;
  } cases[] = {
      {&Tree::Description, {}, Tree_Methods},
      {&Directory_Interface::Description, {"Common.Tree", "Files.Timestamped"}, Directory_Methods},
      {&Fixed_Interface::Description, {"Common.Tree", "Files.Timestamped", "Files.Directory"}, fixed},
      {&Writable_Interface::Description,
       {"Common.Tree", "Files.Timestamped", "Files.Directory", "Files.Fixed_Directory"},
       writable},
      {&Directory_Names::Description, {}, {"Get_Directory"}},
  };
  for (const Case& c : cases) {
    // Ancestors are expected from the most distant to the nearest. The ancestor requests in later
    // tests count through this same order, starting from 1.
    EXPECT_EQ(Names(Objects::Layout(*c.Interface).Ancestors), c.Ancestors) << c.Interface->Short_Name;
    EXPECT_EQ(Methods(*c.Interface), c.Methods) << c.Interface->Short_Name;
  }
  EXPECT_EQ(fixed.size(), 18u);
  EXPECT_EQ(writable.size(), 25u);
}

TEST(Directory_Interfaces, EnumerationImagesAndValues) {
  EXPECT_EQ(Tree::Image(Tree::Entry_Kind::BRANCH), "\"branch\"");
  EXPECT_EQ(Tree::Image(Tree::Entry_Kind::OTHER), "\"other\"");
  EXPECT_EQ(Tree::Value("\"LEAF\""), Tree::Entry_Kind::LEAF);
  EXPECT_EQ(Directory_Interface::Image(Directory_Interface::File_Kind::ORDINARY_FILE), "\"ordinary_file\"");
  // Blanks around the quoted literal are skipped.
  EXPECT_EQ(Directory_Interface::Value(" \"special_file\" "), Directory_Interface::File_Kind::SPECIAL_FILE);
  // The message repeats the unknown literal without its quotes. Raised returns "none" if nothing
  // is thrown, so a silent success fails here too.
  EXPECT_EQ(Raised<Kelm::Lists::Format_Error>([] { Directory_Interface::Value("\"file\""); }), "no literal file");
}

class Directory_Clients : public Client_Fixture {};

// One row: an operation of a writable directory, the method index it must
// reach and what the record that entered the kernel must carry.
struct Row {
  // Used only to label a failure.
  const char* Operation;
  // Serves twice: as the index the fake must record and as the position in the client's Methods
  // whose capability must have been invoked.
  std::size_t Method;
  std::function<void(Writable_Directory_Client&)> Run;
  // The control word is compared as a whole, so a change in any part of how a message is described
  // shows up here.
  std::uint32_t Control;
  std::vector<Kelm::Word> Words;
  // For an operation that offers a buffer for the reply, the fake records the whole buffer.
  // Entry_Name therefore expects 4096 zero bytes even though it sends no text.
  std::string Bytes;
  // One flag for each capability sent, true when it was not 0. The capability's identity is not
  // compared here.
  std::vector<bool> Caps;
  // Length of the writable buffer offered for the reply, 0 when the operation expects no text.
  std::size_t Offered;
};

TEST_F(Directory_Clients, EveryOperationSendsItsMessageOnItsMethod) {
  // The last row's function holds this client by reference, so it must live until the loop over
  // the rows has ended.
  auto special = Kelm::Interfaces::Streams::Stream::Client::Stream_Client::New_Client(Service->Install());
  using C = Writable_Directory_Client;
  // Rows follow the method indexes from 0 to 24. Rename packs two items, each a four-byte length
  // with the low byte first, then the characters, then zeros up to a multiple of four: 4 + 5 + 3
  // bytes for "abcde" and 4 + 2 + 2 for "xy", 20 in all. Its expected string is given an explicit
  // length because a plain literal would end at the first zero byte.
  const Row rows[] = {
      {"Entry_Count", 0, [](C& c) { c.Entry_Count(); }, 0x590, {}, "", {}, 0},
      {"Entry_Name", 1, [](C& c) { c.Entry_Name(3); }, 0x793, {3}, std::string(4096, '\0'), {}, 4096},
      {"Entry_Kind_Of", 2, [](C& c) { c.Entry_Kind_Of(2); }, 0x790, {2}, "", {}, 0},
      {"Find_Entry", 3, [](C& c) { c.Find_Entry("ten chars!"); }, 0x592, {}, "ten chars!", {}, 0},
      {"Get_Branch", 4, [](C& c) { c.Get_Branch(1); }, 0x1390, {1}, "", {}, 0},
      {"Get_Leaf", 5, [](C& c) { c.Get_Leaf(7); }, 0x1390, {7}, "", {}, 0},
      {"Created", 6, [](C& c) { c.Created(); }, 0x100590, {}, "", {}, 0},
      {"Modified", 7, [](C& c) { c.Modified(); }, 0x100590, {}, "", {}, 0},
      {"Entry_File_Kind", 8, [](C& c) { c.Entry_File_Kind(4); }, 0x790, {4}, "", {}, 0},
      {"Entry_Size", 9, [](C& c) { c.Entry_Size(5); }, 0x790, {5}, "", {}, 0},
      {"Entry_Created", 10, [](C& c) { c.Entry_Created(6); }, 0x100790, {6}, "", {}, 0},
      {"Entry_Modified", 11, [](C& c) { c.Entry_Modified(0x7FFFFFFF); }, 0x100790, {0x7FFFFFFF}, "", {}, 0},
      {"Get_Ordinary_File", 12, [](C& c) { c.Get_Ordinary_File(1); }, 0x1390, {1}, "", {}, 0},
      {"Get_Directory", 13, [](C& c) { c.Get_Directory(2); }, 0x1390, {2}, "", {}, 0},
      {"Get_Special_Reader", 14, [](C& c) { c.Get_Special_Reader(3); }, 0x1390, {3}, "", {}, 0},
      {"Get_Writable_File", 15, [](C& c) { c.Get_Writable_File(4); }, 0x1390, {4}, "", {}, 0},
      {"Get_Fixed_Directory", 16, [](C& c) { c.Get_Fixed_Directory(5); }, 0x1390, {5}, "", {}, 0},
      {"Get_Special_File", 17, [](C& c) { c.Get_Special_File(6); }, 0x1390, {6}, "", {}, 0},
      {"Get_Writable_Directory", 18, [](C& c) { c.Get_Writable_Directory(7); }, 0x1390, {7}, "", {}, 0},
      {"Create_File", 19, [](C& c) { c.Create_File("new"); }, 0x1192, {}, "new", {}, 0},
      {"Create_Directory", 20, [](C& c) { c.Create_Directory("sub"); }, 0x1192, {}, "sub", {}, 0},
      {"Rename", 21, [](C& c) { c.Rename("abcde", "xy"); }, 0x192, {},
       std::string("\5\0\0\0abcde\0\0\0\2\0\0\0xy\0\0", 20), {}, 0},
      {"Delete_File", 22, [](C& c) { c.Delete_File("old"); }, 0x192, {}, "old", {}, 0},
      {"Delete_Directory", 23, [](C& c) { c.Delete_Directory("gone"); }, 0x192, {}, "gone", {}, 0},
      {"Add_Special_File", 24, [&](C& c) { c.Add_Special_File("fifo", special); }, 0x992, {}, "fifo", {true}, 0},
  };
  // One client serves all rows, so that the page check after the loop can show that it opened only
  // once.
  C client = C::New_Client(Interface);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Operation);
    const std::size_t calls = Service->Calls.size();
    row.Run(client);
    // Page requests go to the interface capability and are recorded in Pages, not in Calls. The
    // first row therefore also adds exactly one call, although it opens the client. The check is
    // an assertion because the next line needs an element to read.
    ASSERT_EQ(Service->Calls.size(), calls + 1);
    const Received& got = Service->Calls.back();
    EXPECT_EQ(got.Method, row.Method);
    EXPECT_EQ(got.Words, row.Words);
    EXPECT_EQ(got.Bytes, row.Bytes);
    EXPECT_EQ(got.Caps, row.Caps);
    EXPECT_EQ(got.Offered, row.Offered);
    // The last record is the operation itself, even in the first row, where the page requests
    // entered the kernel before it.
    const Invocation_Record& entered = Entered.back();
    EXPECT_EQ(entered.CAP, client.State().Methods[row.Method]);
    EXPECT_EQ(entered.CONTROL.Value, row.Control) << std::hex << entered.CONTROL.Value;
    EXPECT_EQ(Sent_Words(entered), row.Words);
  }
  // The client opened once, in seven pages, before its first operation.
  const std::vector<std::vector<Kelm::Word>> pages = {{0, 0, 4},  {0, 4, 4},  {0, 8, 4}, {0, 12, 4},
                                                       {0, 16, 4}, {0, 20, 4}, {0, 24, 1}};
  // Each request holds 0, the first index and the number wanted. For 25 methods, six pages of four
  // cover indexes 0 to 23 and the last asks for index 24 alone.
  EXPECT_EQ(Service->Pages, pages);
}

// The number of pages follows from the length of the method list: 15 methods take 4 + 4 + 4 + 3,
// and 18 take four full pages and one of 2. A client asks for its inherited methods along with its
// own.
TEST_F(Directory_Clients, EachClassOpensInPagesOfFour) {
  struct Case {
    const char* Class;
    // Each function makes a client and uses it once, because creating a client sends no page
    // request. Asking for a method's capability opens the client just as calling an operation
    // does.
    std::function<void(Kelm::Capability)> Open;
    std::vector<std::vector<Kelm::Word>> Pages;
  } cases[] = {
      {"tree", [](Kelm::Capability i) { Tree_Client::New_Client(i).Entry_Count(); }, {{0, 0, 4}, {0, 4, 2}}},
      {"directory",
       [](Kelm::Capability i) { Directory_Client::New_Client(i).Entry_Count(); },
       {{0, 0, 4}, {0, 4, 4}, {0, 8, 4}, {0, 12, 3}}},
      {"fixed directory",
       [](Kelm::Capability i) { Fixed_Directory_Client::New_Client(i).Get_Special_File_Cap(); },
       {{0, 0, 4}, {0, 4, 4}, {0, 8, 4}, {0, 12, 4}, {0, 16, 2}}},
      {"directory names",
       [](Kelm::Capability i) { Directory_Names::Client::Directory_Names_Client::New_Client(i).Get_Directory_Cap(); },
       {{0, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Class);
    // A new service for each class, since Pages grows with every request and would mix the cases.
    auto service = Fake_Service::Make();
    c.Open(service->Install());
    EXPECT_EQ(service->Pages, c.Pages);
  }
}

TEST_F(Directory_Clients, RepliesAreReadByTheProtocolsRules) {
  auto client = Directory_Client::New_Client(Interface);
  // A name of seven characters written into the offered buffer.
  Service->On_Call = [](std::size_t, const Request&, Reply& reply) { reply.Send_Text("entry_7"); };
  // The length comes from the reply, so the rest of the 4096-byte buffer does not end up in the
  // name.
  EXPECT_EQ(client.Entry_Name(3), "entry_7");
  Answer_Words({1});
  // The same word 1 is read through two enumerations, each by the position of its literals.
  EXPECT_EQ(client.Entry_Kind_Of(1), Tree::Entry_Kind::LEAF);
  EXPECT_EQ(client.Entry_File_Kind(1), Directory_Interface::File_Kind::ORDINARY_FILE);
  // Position 3 lies beyond the last literal of both enumerations. It raises an error and does not
  // become an enumeration value without a name.
  Answer_Words({3});
  EXPECT_THROW(client.Entry_Kind_Of(1), Kelm::Constraint_Error);
  EXPECT_THROW(client.Entry_File_Kind(1), Kelm::Constraint_Error);
  // This is 2^31, one more than 0x7FFFFFFF. Counts and sizes refuse it, although it fits in the
  // reply word.
  Answer_Words({0x80000000u});
  EXPECT_THROW(client.Entry_Count(), Kelm::Constraint_Error);
  EXPECT_THROW(client.Entry_Size(1), Kelm::Constraint_Error);
  // A reply without words is not an error: missing words read as 0 and missing text as an empty
  // name. Service code that forgets to send its result therefore looks like a zero result to the
  // caller.
  Answer_Words({});
  EXPECT_EQ(client.Entry_Count(), 0u);
  EXPECT_EQ(client.Entry_Size(1), 0u);
  EXPECT_EQ(client.Find_Entry("x"), 0u);
  EXPECT_EQ(client.Entry_Name(1), "");
  EXPECT_EQ(client.Modified(), 0);
  Answer_Words({42});
  EXPECT_EQ(client.Find_Entry("x"), 42u);
  EXPECT_EQ(client.Entry_Modified(1), 42);  // one word: the low half
  // The low word travels first: 0x01234567 moves up 32 bits and 0x89ABCDEF fills the lower half.
  Answer_Words({0x89ABCDEFu, 0x01234567u});
  EXPECT_EQ(client.Entry_Created(1), 0x0123456789ABCDEF);
  // The top bit of the second word becomes the sign, so times are signed and this one is the
  // smallest, -2^63.
  Answer_Words({0, 0x80000000u});
  EXPECT_EQ(client.Created(), INT64_MIN);
}

TEST_F(Directory_Clients, ReturnedClientsAreNewClosedAndOpenOnFirstUse) {
  auto inner = Fake_Service::Make();
  // Every method call is answered with the inner service's interface. Opening the outer client is
  // unaffected, because page requests do not pass through On_Call.
  Service->On_Call = [&](std::size_t, const Request&, Reply& reply) { reply.Send_Cap(inner->Interface_Object()); };
  auto fixed = Fixed_Directory_Client::New_Client(Interface);
  Directory_Client sub = fixed.Get_Directory(2);
  // The capability from the reply is kept as the interface, but no method capabilities are fetched
  // until the new client is used.
  EXPECT_FALSE(sub.State().Open);
  EXPECT_NE(sub.Interface_Cap(), 0u);
  EXPECT_TRUE(inner->Pages.empty());
  sub.Entry_Count();
  // The new client shares nothing with the one that returned it, and its 15 methods take 4 + 4 + 4
  // + 3.
  EXPECT_EQ(inner->Pages.size(), 4u);  // its own fifteen method capabilities
  EXPECT_EQ(inner->Calls.size(), 1u);
  EXPECT_EQ(inner->Calls[0].Method, 0u);

  // A reply without a capability gives a closed client on capability 0,
  // whose ancestor accessors answer 0 without a call.
  Service->On_Call = [](std::size_t, const Request&, Reply&) {};
  // A second interface capability on the same service; the reply script set above applies to it as
  // well.
  auto writable = Writable_Directory_Client::New_Client(Service->Install());
  Writable_Directory_Client made = writable.Create_Directory("d");
  EXPECT_EQ(made.Interface_Cap(), 0u);
  EXPECT_FALSE(made.State().Open);
  // Taken after Create_Directory, so that only what the three accessors send would change the
  // count.
  const std::size_t entered = Entered.size();
  EXPECT_EQ(made.Tree_Cap(), 0u);
  EXPECT_EQ(made.Fixed_Directory_Cap(), 0u);
  EXPECT_EQ(made.Writable_Directory_Cap(), 0u);
  EXPECT_EQ(Entered.size(), entered);
}

TEST_F(Directory_Clients, AncestorCapabilitiesAreAskedOnceAndOwnOnesLocally) {
  auto directory = Directory_Client::New_Client(Interface);
  const std::size_t entered = Entered.size();
  // The client's own interface is the capability it was made with, so no request is needed.
  EXPECT_EQ(directory.Directory_Cap(), Interface);
  EXPECT_EQ(Entered.size(), entered);
  const Kelm::Capability tree = directory.Tree_Cap();
  EXPECT_NE(tree, 0u);
  // The fake makes a new object for every ancestor request, so an equal capability means that the
  // first answer was kept.
  EXPECT_EQ(directory.Tree_Cap(), tree);
  EXPECT_EQ(directory.Timestamped_Cap(), directory.Timestamped_Cap());
  // Requests carry the ancestor's position counted from 1: Common.Tree is 1 and Files.Timestamped
  // is 2. Four accessor calls led to only two requests.
  EXPECT_EQ(Service->Ancestor_Requests, (std::vector<Kelm::Word>{1, 2}));
  EXPECT_TRUE(Service->Pages.empty());  // the client does not open for them

  auto service = Fake_Service::Make();
  auto fixed = Fixed_Directory_Client::New_Client(service->Install());
  fixed.Directory_Cap();
  fixed.Directory_Cap();
  // Files.Directory is the third ancestor of Files.Fixed_Directory, and the second call used the
  // kept answer.
  EXPECT_EQ(service->Ancestor_Requests, (std::vector<Kelm::Word>{3}));

  auto from_caps = Tree_Client();
  // One capability for each of the tree's six methods, in index order. They are plain numbers that
  // no call here invokes.
  const Kelm::Capability caps[6] = {11, 12, 13, 14, 15, 16};
  from_caps.Init_With_Caps(caps);
  // Handing over the method capabilities counts as opening, so no page will be requested.
  EXPECT_TRUE(from_caps.State().Open);
  // There is no interface capability behind such a client, so its own interface reads as 0.
  EXPECT_EQ(from_caps.Tree_Cap(), 0u);
  // Get_Leaf has index 5 and so takes the sixth number.
  EXPECT_EQ(from_caps.Get_Leaf_Cap(), 16u);
}

// Entries are counted from 1. The client here is still closed, so an empty record list also shows
// that the index is checked before the client opens.
TEST_F(Directory_Clients, IndexesBelowOneFailBeforeAnythingIsSent) {
  auto client = Writable_Directory_Client::New_Client(Interface);
  EXPECT_THROW(client.Get_Writable_Directory(0), Kelm::Assertion_Error);
  EXPECT_THROW(client.Entry_Created(0), Kelm::Assertion_Error);
  EXPECT_THROW(client.Entry_Name(0), Kelm::Assertion_Error);
  EXPECT_TRUE(Entered.empty());
}

// An inherited operation is reported under the interface of the client that called it, not the one
// that declared it. Entry_Count thus appears as Common.Tree, Files.Directory or
// Files.Fixed_Directory, depending on the client.
TEST_F(Directory_Clients, ErrorRepliesRaiseWithTheClientsOwnFullName) {
  struct Case {
    std::function<void()> Run;
    const char* Message;
  };
  auto tree = Tree_Client::New_Client(Interface);
  auto directory = Directory_Client::New_Client(Interface);
  auto fixed = Fixed_Directory_Client::New_Client(Interface);
  auto writable = Writable_Directory_Client::New_Client(Interface);
  auto names = Directory_Names::Client::Directory_Names_Client::New_Client(Interface);
  const Case cases[] = {
      {[&] { tree.Entry_Count(); }, "Common.Tree.Entry_Count"},
      {[&] { directory.Entry_Count(); }, "Files.Directory.Entry_Count"},
      {[&] { directory.Modified(); }, "Files.Directory.Modified"},
      {[&] { fixed.Entry_Count(); }, "Files.Fixed_Directory.Entry_Count"},
      {[&] { fixed.Get_Writable_File(1); }, "Files.Fixed_Directory.Get_Writable_File"},
      {[&] { writable.Find_Entry("a"); }, "Files.Writable_Directory.Find_Entry"},
      {[&] { writable.Rename("a", "b"); }, "Files.Writable_Directory.Rename"},
      {[&] { writable.Entry_Modified(1); }, "Files.Writable_Directory.Entry_Modified"},
      {[&] { names.Get_Directory("lib"); }, "Files.Directory_Names.Get_Directory"},
  };
  // INTERRUPTED has an exception type of its own; REQUEST_WOULD_BLOCK stands for the codes raised
  // as Invocation_Error.
  for (Invocation_Error code : {Invocation_Error::REQUEST_WOULD_BLOCK, Invocation_Error::INTERRUPTED}) {
    // All five clients reach the same service, so one script covers them. Their opening in the
    // first round still succeeds, because the script answers only method calls.
    Answer_Error(code);
    for (const Case& c : cases) {
      if (code == Invocation_Error::INTERRUPTED) {
        // Raised catches only the type it is given. An unrelated type would leave the test body
        // and make it fail, so both the type and the message are checked.
        EXPECT_EQ(Raised<Kelm::Interfaces::Objects::Interrupted>(c.Run), c.Message);
      } else {
        EXPECT_EQ(Raised<Kelm::Interfaces::Objects::Invocation_Error>(c.Run), c.Message);
      }
    }
  }
}

TEST_F(Directory_Clients, FailedOpeningsAndAncestorRequestsNameTheirOperation) {
  // Pages count from 0, so the first page delivers four capabilities and the second fails. That
  // leaves a half-finished opening to undo.
  Service->Failing_Page = 1;
  auto directory = Directory_Client::New_Client(Interface);
  // Counted before the first use, so that a capability left over from the failed opening would
  // raise the number.
  const std::size_t slots = Kelm::Host::Used_Slots();
  // The error names Open and not Entry_Count, which tells a failed opening from a failed
  // operation.
  EXPECT_EQ(Raised<Kelm::Interfaces::Objects::Invocation_Error>([&] { directory.Entry_Count(); }),
            "Files.Directory.Open");
  EXPECT_FALSE(directory.State().Open);
  EXPECT_EQ(Kelm::Host::Used_Slots(), slots);  // the first page's caps are not kept
  Service->Failing_Page.reset();
  directory.Entry_Count();
  // The failed request was recorded too, so entries 0 and 1 belong to the first attempt and entry
  // 2 begins the second.
  EXPECT_EQ(Service->Pages[2], (std::vector<Kelm::Word>{0, 0, 4}));  // from the start again

  auto refusing = Fake_Service::Make();
  refusing->Failing_Page = 0;
  // An interrupted opening keeps its own exception type, just as an interrupted operation does.
  refusing->Page_Error = Invocation_Error::INTERRUPTED;
  auto writable = Writable_Directory_Client::New_Client(refusing->Install());
  EXPECT_EQ(Raised<Kelm::Interfaces::Objects::Interrupted>([&] { writable.Entry_Count(); }),
            "Files.Writable_Directory.Open");

  // An ancestor request refused by the kernel: the interface capability is gone.
  auto fixed = Fixed_Directory_Client::New_Client(9999);
  // The accessor's own name is reported, without an opening in between.
  EXPECT_EQ(Raised<Kelm::Interfaces::Objects::Invocation_Error>([&] { fixed.Tree_Cap(); }),
            "Files.Fixed_Directory.Tree_Cap");
}

TEST_F(Directory_Clients, ShortPagesLeaveMethodCapabilitiesZero) {
  // The limit applies to every page. The tree's first page asks for four and gets indexes 0 and 1,
  // leaving 2 and 3 at zero; the second asks for two and is not shortened.
  Service->Page_Caps = 2;
  auto tree = Tree_Client::New_Client(Interface);
  const Kelm::Capability name_cap = tree.Entry_Name_Cap();  // opens the client
  // A short page does not make the opening fail, and the capabilities that did arrive keep their
  // indexes.
  EXPECT_EQ(name_cap, tree.State().Methods[1]);
  EXPECT_NE(name_cap, 0u);
  EXPECT_EQ(tree.Entry_Kind_Of_Cap(), 0u);
  EXPECT_EQ(tree.Find_Entry_Cap(), 0u);
  EXPECT_NE(tree.Get_Leaf_Cap(), 0u);  // the second page, (4, 2), came whole
  // The kernel refuses capability 0; the operation's own name is raised.
  EXPECT_EQ(Raised<Kelm::Interfaces::Objects::Invocation_Error>([&] { tree.Find_Entry("a"); }),
            "Common.Tree.Find_Entry");
}

TEST_F(Directory_Clients, RenameAndNamesInTheInvokeBuffer) {
  auto client = Writable_Directory_Client::New_Client(Interface);
  client.Rename("", "");
  // Two empty items are two zero lengths of four bytes each, with no characters and no padding.
  EXPECT_EQ(Service->Calls.back().Bytes, std::string(8, '\0'));
  // A name longer than the invoke buffer cannot be built.
  EXPECT_THROW(client.Delete_File(std::string(4097, 'n')), Kelm::Constraint_Error);
  // Two items that do not fit: BUFFER_TOO_SMALL, and the kernel is not entered.
  const std::size_t calls = Service->Calls.size();
  const std::size_t entered = Entered.size();
  // The two lengths and names need 4 + 4000 + 4 + 100 = 4108 bytes, more than the 4096 of the
  // invoke buffer, though each name would fit alone. The failure is local but still carries the
  // operation's full name.
  EXPECT_EQ(Raised<Kelm::Interfaces::Objects::Invocation_Error>(
                [&] { client.Rename(std::string(4000, 'a'), std::string(100, 'b')); }),
            "Files.Writable_Directory.Rename");
  EXPECT_EQ(Service->Calls.size(), calls);
  EXPECT_EQ(Entered.size(), entered);
  // No invoke buffer: every operation that sends a name fails locally.
  Kelm::System_Calls::Use_Buffer(nullptr, 0);
  EXPECT_EQ(Raised<Kelm::Interfaces::Objects::Invocation_Error>([&] { client.Create_File("f"); }),
            "Files.Writable_Directory.Create_File");
  // The error above came from the client side, since no new record entered the kernel.
  EXPECT_EQ(Entered.size(), entered);
  // The client was opened by the first Rename, and the default script sends no words, so the count
  // reads as 0.
  EXPECT_EQ(client.Entry_Count(), 0u);  // a word-only operation still works
}

TEST_F(Directory_Clients, AddSpecialFileAsksForTheStreamCapAfterTheName) {
  // A terminal's Stream_Cap is an ancestor request, itself an invocation.
  auto terminal_service = Fake_Service::Make();
  auto terminal = Kelm::Interfaces::Screens::Terminal::Client::Terminal_Client::New_Client(terminal_service->Install());
  auto client = Writable_Directory_Client::New_Client(Interface);
  client.Entry_Count();  // opened first, so that only the ancestor request comes between
  // The terminal has not yet been asked for its stream capability, so this call makes an
  // invocation of its own while the message is being built. The name must still arrive intact
  // afterwards.
  client.Add_Special_File("console", terminal);
  // The request goes to the terminal's own service, and the directory service sees only the
  // finished call.
  EXPECT_EQ(terminal_service->Ancestor_Requests, (std::vector<Kelm::Word>{3}));
  EXPECT_EQ(Service->Calls.back().Method, 24u);
  EXPECT_EQ(Service->Calls.back().Bytes, "console");
  EXPECT_EQ(Service->Calls.back().Caps, (std::vector<bool>{true}));
  // The capability sent is the stream ancestor's, not the terminal's interface capability.
  EXPECT_EQ(Entered.back().CAPS[0], terminal.Stream_Cap());
}

TEST_F(Directory_Clients, CloseDeletesMethodsThenAncestorsThenTheInterface) {
  auto fixed = Fixed_Directory_Client::New_Client(Interface);
  fixed.Entry_Count();
  // Asks for one ancestor, so that Close has a kept ancestor capability to delete.
  const Kelm::Capability tree = fixed.Tree_Cap();
  // A copy taken before Close, because the state is not relied on to keep the capabilities
  // afterwards.
  const std::vector<Kelm::Capability> methods = fixed.State().Methods;
  // Drops the records of opening and of the ancestor request, so that what remains comes from
  // Close alone.
  Entered.clear();
  fixed.Close();
  std::vector<Kelm::Capability> deleted;
  for (const Invocation_Record& r : Entered) {
    // Every deletion is the same message and differs only in the capability it is sent to.
    EXPECT_EQ(r.CONTROL.Value, 0x4190u);
    deleted.push_back(r.CAP);
  }
  // The expected order is 18 methods, one ancestor and the interface, 20 deletions in all.
  // Ancestors that were never asked for add nothing.
  std::vector<Kelm::Capability> expected = methods;
  expected.push_back(tree);
  expected.push_back(Interface);
  EXPECT_EQ(deleted, expected);
  EXPECT_FALSE(fixed.State().Open);

  // Never opened: only the interface capability goes.
  auto service = Fake_Service::Make();
  auto closed = Directory_Client::New_Client(service->Install());
  Entered.clear();
  closed.Close();
  // An assertion, because the next line reads the first record.
  ASSERT_EQ(Entered.size(), 1u);
  EXPECT_EQ(Entered[0].CAP, closed.Interface_Cap());
  // Closing an unused client must not open it first.
  EXPECT_TRUE(service->Pages.empty());
}

}  // namespace

namespace {

// The same client against a service written as a table of operations by name,
// as the host services are.
TEST_F(Directory_Clients, AServiceWrittenAsATableOfOperations) {
  // The Rename entry below fills this list by reference, so it is declared before the service and
  // outlives it.
  std::vector<std::string> renamed;
  // Operations are given by name, and their indexes come from the interface description. The table
  // may therefore leave operations out, and Modified still answers at index 7.
  auto service = Kelm::Host::Make_Interface(
      Writable_Interface::Description,
      {
          {"Entry_Count", [](const Request&, Reply& reply) { reply.Send_Word(2); }},
          {"Entry_Name", [](const Request& request, Reply& reply) {
             // The entry index arrives as the first data word, counted from 1 as the client sent
             // it.
             reply.Send_Text(request.Word_At(0) == 1 ? "alpha" : "beta");
           }},
          {"Modified", [](const Request&, Reply& reply) { reply.Send_Word_64(1'700'000'000'000'000'000); }},
          {"Rename", [&](const Request& request, Reply&) {
             // Items are numbered from 1: the old name, then the new one. An item that is not
             // there is skipped, which would leave the list too short for the check below.
             for (std::size_t i = 1; i <= 2; ++i) {
               auto item = request.Item(i);
               if (item) renamed.emplace_back(reinterpret_cast<const char*>(item->data()), item->size());
             }
           }},
      });
  auto client = Writable_Directory_Client::New_Client(Kelm::Host::Install(service));
  EXPECT_EQ(client.Entry_Count(), 2u);
  EXPECT_EQ(client.Entry_Name(1), "alpha");
  EXPECT_EQ(client.Entry_Name(2), "beta");
  // The value needs more than 32 bits, so it comes back right only if both halves are sent and
  // joined in the same order.
  EXPECT_EQ(client.Modified(), 1'700'000'000'000'000'000);
  client.Rename("old", "new");
  EXPECT_EQ(renamed, (std::vector<std::string>{"old", "new"}));
  // Its own ancestor seen as a plain directory answers under the same indexes.
  auto as_directory = Directory_Client::New_Client(client.Directory_Cap());
  // Entry_Count has index 0 in both interfaces, so the ancestor's capability reaches the same
  // table entry.
  EXPECT_EQ(as_directory.Entry_Count(), 2u);
  // Delete_File belongs to the interface but has no entry in the table, and the caller sees that
  // as an error under the operation's name.
  EXPECT_EQ(Raised<Kelm::Interfaces::Objects::Invocation_Error>([&] { client.Delete_File("x"); }),
            "Files.Writable_Directory.Delete_File");
  client.Close();
}

}  // namespace
