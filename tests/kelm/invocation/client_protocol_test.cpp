// The client protocol against fake services of the host kernel: pages, ancestors, calls, errors, Close.
#include "kelm/invocation/objects.hpp"

#include <gtest/gtest.h>

#include <string>

#include "kelm/invocation/runtime_interfaces.hpp"
#include "tests/kelm/invocation/kernel_fixture.hpp"

namespace {

using namespace Kelm::Interfaces::Objects;
using Kelm::Capability;
using Kelm::Word;
using Kelm::Host::Reply;
using Kelm::Host::Request;
using E = Kelm::Invocation::Invocation_Error;

// Descriptions of the shape of the directory interfaces, for the tests.
constexpr std::string_view Tree_Ops[] = {"Entry_Count", "Entry_Name", "Entry_Kind_Of",
                                         "Find_Entry",  "Get_Branch", "Get_Leaf"};
constexpr Interface_Description Tree{"Common.Tree", {}, Tree_Ops};
constexpr std::string_view Timestamped_Ops[] = {"Created", "Modified"};
constexpr Interface_Description Timestamped{"Files.Timestamped", {}, Timestamped_Ops};
// The order here fixes the numbers used below: Ancestor_Cap(client, 1) asks for Common.Tree and 2
// for Files.Timestamped. It also puts the six Tree methods at 0 to 5 and the two Timestamped ones
// at 6 and 7, so Directory's own methods start at 8.
constexpr const Interface_Description* Directory_Parents[] = {&Tree, &Timestamped};
constexpr std::string_view Directory_Ops[] = {"Entry_File_Kind",   "Entry_Size",    "Entry_Created",
                                              "Entry_Modified",    "Get_Ordinary_File", "Get_Directory",
                                              "Get_Special_Reader"};
constexpr Interface_Description Directory{"Files.Directory", Directory_Parents, Directory_Ops};
constexpr const Interface_Description* Fixed_Parents[] = {&Directory};
constexpr std::string_view Fixed_Ops[] = {"Get_Writable_File", "Get_Fixed_Directory", "Get_Special_File"};
constexpr Interface_Description Fixed_Directory{"Files.Fixed_Directory", Fixed_Parents, Fixed_Ops};

constexpr std::string_view Readable_Ops[] = {"Open_Reader"};
constexpr Interface_Description Readable{"Streams.Readable", {}, Readable_Ops};
constexpr const Interface_Description* File_Parents[] = {&Readable, &Timestamped};
constexpr std::string_view File_Ops[] = {"Size", "Open_Seekable_Reader"};
constexpr Interface_Description File{"Files.File", File_Parents, File_Ops};
constexpr const Interface_Description* Writable_File_Parents[] = {&File};
constexpr std::string_view Writable_File_Ops[] = {"Append", "Rewrite", "New_Version"};
constexpr Interface_Description Writable_File{"Files.Writable_File", Writable_File_Parents, Writable_File_Ops};
constexpr const Interface_Description* Transactional_Parents[] = {
    &Writable_File, &Kelm::Interfaces::Common::Transactional::Description,
    &Kelm::Interfaces::Common::Resource::Description};
// Adds no methods of its own, so its whole layout comes from its ancestors: 1 from Readable, 2
// from Timestamped, 2 from File, 3 from Writable_File, then Commit, Rollback and Release, 11 in
// all.
constexpr Interface_Description Transactional_File{"Files.Transactional_Writable_File", Transactional_Parents, {}};

constexpr const Interface_Description* Releasable_Parents[] = {&Kelm::Interfaces::Streams::Reader::Description,
                                                               &Kelm::Interfaces::Common::Resource::Description};
constexpr Interface_Description Releasable_Reader{"Streams.Releasable_Reader", Releasable_Parents, {}};

// Flattens the layout's ancestors to names in layout order, so the tests can compare order and
// duplicates in one step. The interface itself is not among its ancestors.
std::vector<std::string_view> Ancestor_Names(const Interface_Description& d) {
  std::vector<std::string_view> names;
  for (const auto* a : Layout(d).Ancestors) names.push_back(a->Short_Name);
  return names;
}

TEST(Interface_Layout, AncestorsComeDepthFirstEachOnce) {
  EXPECT_EQ(Ancestor_Names(Directory), (std::vector<std::string_view>{"Common.Tree", "Files.Timestamped"}));
  EXPECT_EQ(Ancestor_Names(Fixed_Directory),
            (std::vector<std::string_view>{"Common.Tree", "Files.Timestamped", "Files.Directory"}));
  // An ancestor comes after its own parents: Writable_File leads to File, which leads to Readable
  // and Timestamped, so those two are listed first.
  EXPECT_EQ(Ancestor_Names(Transactional_File),
            (std::vector<std::string_view>{"Streams.Readable", "Files.Timestamped", "Files.File",
                                           "Files.Writable_File", "Common.Transactional", "Common.Resource"}));
}

TEST(Interface_Layout, MethodsFollowTheAncestors) {
  const auto& methods = Layout(Directory).Methods;
  // 6 methods of Tree, 2 of Timestamped and 7 of Directory. The calls below pass these positions
  // as plain numbers, so a new or moved name in the arrays above shifts them.
  ASSERT_EQ(methods.size(), 15u);
  EXPECT_EQ(methods[0].Name, "Entry_Count");
  EXPECT_EQ(methods[6].Name, "Created");
  EXPECT_EQ(methods[8].Name, "Entry_File_Kind");
  EXPECT_EQ(Layout(Fixed_Directory).Methods.size(), 18u);
  const auto& file = Layout(Transactional_File).Methods;
  ASSERT_EQ(file.size(), 11u);
  EXPECT_EQ(file[3].Name, "Size");
  EXPECT_EQ(file[8].Name, "Commit");
  EXPECT_EQ(file[10].Name, "Release");
  // Commit is 8, Rollback 9 and Release 10, after the eight methods that come through
  // Writable_File.
  EXPECT_EQ(Method_Index(Transactional_File, "Rollback"), 9u);
  // A method can also be looked up by its interface's full name. The index is still the one in
  // Directory's layout, 6 + 1, not the one inside Timestamped.
  EXPECT_EQ(Method_Index(Directory, "Files.Timestamped.Modified"), 7u);
  // A name that neither the interface nor its ancestors declare is an assertion failure rather
  // than a special index.
  EXPECT_THROW(Method_Index(Directory, "Commit"), Kelm::Assertion_Error);
  EXPECT_EQ(Cap_Accessor_Name(Tree), "Tree_Cap");
}

class Client_Protocol_Test : public Kelm::Testing::Kernel_Fixture {
 protected:
  // A directory service: Entry_Count answers Count; Find_Entry fails with Error
  // when it is set; Entry_Name answers a text.
  Capability Directory_Service() {
    using Kelm::Host::Method;
    // The handlers read Count and Error through this when a request arrives, so a test can change
    // the next answer after Init. Methods with no handler here still get a place in the layout and
    // a capability.
    return Kelm::Host::Install(Kelm::Host::Make_Interface(
        Directory,
        {
            Method{"Entry_Count", [this](const Request&, Reply& r) { r.Send_Word(Count); }},
            Method{"Entry_Name", [](const Request& q, Reply& r) { r.Send_Text("entry" + std::to_string(q.Word_At(0))); }},
            Method{"Find_Entry", [this](const Request&, Reply& r) { r.Send_Error(Error); }},
            Method{"Created", [](const Request&, Reply& r) { r.Send_Word_64(0x0000000100000002); }},
        }));
  }
  // The method-page requests seen so far.
  std::vector<std::vector<Word>> Pages() const {
    // A page request is known by its shape: exactly three words, the first of them 0, then the
    // first method index and the number wanted. An ancestor request has a nonzero first word and
    // is left out. A method call sending three words that start with 0 would be counted too.
    std::vector<std::vector<Word>> pages;
    for (const auto& r : Entered)
      if (Kelm::Invocation::Sent_Word_Count(r) == 3 && r.DATA[0] == 0) pages.push_back({r.DATA[0], r.DATA[1], r.DATA[2]});
    return pages;
  }
  Word Count = 3;
  E Error = E::REQUEST_ERROR;
};

// Works on a Tree client as well as a Directory one, because Entry_Count has index 0 in both
// layouts. Natural_Result refuses a word too large for a signed 32-bit number, so the helper can
// throw Constraint_Error on a successful reply.
Word Entry_Count(Client_State& client) {
  Call call(client, 0);
  call.Receive_Words(1);
  call.Invoke();
  return static_cast<Word>(call.Natural_Result());
}

TEST_F(Client_Protocol_Test, FirstCallFetchesTheMethodsInPagesThenOneInvocation) {
  Client_State client(Directory);
  Init(client, Directory_Service());
  EXPECT_EQ(Entry_Count(client), 3u);
  // 15 methods in pages of four: starting at 0, 4 and 8, then 12 with only the remaining three
  // asked for.
  EXPECT_EQ(Pages(), (std::vector<std::vector<Word>>{{0, 0, 4}, {0, 4, 4}, {0, 8, 4}, {0, 12, 3}}));
  ASSERT_EQ(Entered.size(), 5u);
  // The call itself goes to the method's own capability, not to the interface the pages came from.
  EXPECT_EQ(Entered[4].CAP, client.Methods[0]);
  EXPECT_EQ(Entered[4].CONTROL.Value, 0x590u);
  EXPECT_TRUE(client.Open);
  Count = 4;
  EXPECT_EQ(Entry_Count(client), 4u);
  // Once open, a client needs no more pages, so the second call adds a single entry to the five
  // before it.
  EXPECT_EQ(Entered.size(), 6u);
}

TEST_F(Client_Protocol_Test, ResultsAreReadByTheirRules) {
  Client_State client(Directory);
  Init(client, Directory_Service());
  Call name(client, 1);
  name.Word(7).Receive_Words(1).Receive_Buffer();
  name.Invoke();
  EXPECT_EQ(name.Text_Result(), "entry7");
  // Index 6 is Created, the first method after the six of Tree. Its 64-bit result takes two words,
  // hence Receive_Words(2), and the two halves differ so that swapping them would show.
  Call created(client, 6);
  created.Receive_Words(2);
  created.Invoke();
  EXPECT_EQ(created.Word_64_Result(), 0x0000000100000002u);
  // One above the largest signed 32-bit value, 0x7FFFFFFF, so it is the smallest word that
  // Natural_Result must refuse.
  Count = 0x80000000u;
  EXPECT_THROW(Entry_Count(client), Kelm::Constraint_Error);
  Count = 3;
  Call kind(client, 0);
  kind.Receive_Words(1);
  kind.Invoke();
  // The argument is the number of enumeration values, so with 3 the valid positions are 0 to 2 and
  // the reply 3 is out of range. With 4 the same reply is the last valid position.
  EXPECT_THROW(kind.Enumeration_Result(3), Kelm::Constraint_Error);
  EXPECT_EQ(kind.Enumeration_Result(4), 3u);
  EXPECT_EQ(kind.Cap_Result(), 0u);  // no capability in the reply
}

TEST_F(Client_Protocol_Test, AShortPageLeavesMethodCapsZeroAndTheirCallsFail) {
  // An interface that gives only two capabilities of the first page.
  const Capability iface = Kelm::Host::Install(Kelm::Host::Make_Operation([](const Request& q, Reply& r) {
    // Six methods make two pages, at 0 and 4. The first gets two capabilities out of four and the
    // second an empty reply, which is not an error, so the client still opens.
    if (q.Word_At(1) == 0) {
      r.Send_Cap(Kelm::Host::Make_Operation([](const Request&, Reply& a) { a.Send_Word(1); }));
      r.Send_Cap(Kelm::Host::Make_Operation(nullptr));
    }
  }));
  Client_State client(Tree);
  Init(client, iface);
  EXPECT_EQ(Entry_Count(client), 1u);
  // Index 2 was missing from the short page and index 4 from the empty one. Both stay 0, and the
  // failure appears only when such a method is called, under that method's name.
  EXPECT_EQ(client.Methods[2], 0u);
  EXPECT_EQ(client.Methods[4], 0u);
  try {
    Call kind(client, 2);
    kind.Word(1);
    kind.Invoke();
    FAIL() << "expected Invocation_Error";
  } catch (const Invocation_Error& e) {
    EXPECT_STREQ(e.what(), "Common.Tree.Entry_Kind_Of");
  }
}

TEST_F(Client_Protocol_Test, AFailedPageLeavesTheClientClosedAndLeaksNothing) {
  int failures = 1;
  Kelm::Host::Object_Ref real = Kelm::Host::Make_Interface(Directory, {});
  const Capability iface = Kelm::Host::Install(Kelm::Host::Make_Operation([&](const Request& q, Reply& r) {
    // The counter is touched only for the page starting at 4, so the first attempt fails there
    // after one good page, and a second attempt goes through.
    if (q.Word_At(1) == 4 && failures-- > 0) {
      r.Send_Error(E::CLOSED);
      return;
    }
    real->Call(q, r);
  }));
  Client_State client(Directory);
  Init(client, iface);
  // Counted after Init, so it includes the interface's slot. The four capabilities of the good
  // first page must be given back for the count to match again below.
  const std::size_t slots = Kelm::Host::Used_Slots();
  try {
    Entry_Count(client);
    FAIL() << "expected Invocation_Error";
  } catch (const Invocation_Error& e) {
    // A failure while fetching pages is reported as Open, not as the method the caller wanted.
    EXPECT_STREQ(e.what(), "Files.Directory.Open");
  }
  EXPECT_FALSE(client.Open);
  EXPECT_EQ(Kelm::Host::Used_Slots(), slots);
  Entered.clear();
  EXPECT_THROW(Entry_Count(client), Invocation_Error);  // the real service has no handler
  // The retry starts again from index 0 and does not resume at 4. This time the exception comes
  // from the method itself, which is why the client ends up open.
  EXPECT_EQ(Pages().front(), (std::vector<Word>{0, 0, 4}));
  EXPECT_TRUE(client.Open);
}

TEST_F(Client_Protocol_Test, ErrorCodesChooseTheException) {
  Client_State client(Directory);
  Init(client, Directory_Service());
  auto find = [&] {
    Call call(client, 3);
    call.Text("x").Receive_Words(1);
    call.Invoke();
  };
  Error = E::INTERRUPTED;
  try {
    find();
    FAIL();
  } catch (const Interrupted& e) {
    EXPECT_STREQ(e.what(), "Files.Directory.Find_Entry");
  }
  Error = E::REQUEST_WOULD_BLOCK;
  try {
    find();
    FAIL();
  } catch (const Invocation_Error& e) {
    EXPECT_STREQ(e.what(), "Files.Directory.Find_Entry");
  }
  // A local error takes the same road, without entering the kernel.
  const std::size_t entered = Entered.size();
  Call many(client, 0);
  // Adding too many words does not throw at once. The call remembers the error and raises it from
  // Invoke.
  for (int i = 0; i < 9; ++i) many.Word(0);
  EXPECT_THROW(many.Invoke(), Invocation_Error);
  EXPECT_EQ(Entered.size(), entered);
}

TEST_F(Client_Protocol_Test, AncestorCapsAreAskedOnceAndServeTheAncestorsView) {
  Client_State client(Directory);
  Init(client, Directory_Service());
  const Capability tree = Ancestor_Cap(client, 1);
  ASSERT_NE(tree, 0u);
  ASSERT_EQ(Entered.size(), 1u);
  EXPECT_EQ(Entered[0].DATA[0], 1u);
  EXPECT_EQ(Entered[0].CONTROL.Value, 0x1390u);
  // Asking for an ancestor needs only the interface capability, so it does not fetch the methods.
  EXPECT_FALSE(client.Open);
  EXPECT_EQ(Ancestor_Cap(client, 1), tree);
  EXPECT_EQ(Entered.size(), 1u);

  // The ancestors' views reach the same service under their own indexes.
  Client_State as_tree(Tree);
  Init(as_tree, tree);
  EXPECT_EQ(Entry_Count(as_tree), 3u);
  Client_State as_stamped(Timestamped);
  Init(as_stamped, Ancestor_Cap(client, 2));
  // Created is 0 in Timestamped's own layout and 6 in Directory's, yet both reach the same
  // handler.
  Call created(as_stamped, 0);
  created.Receive_Words(2);
  created.Invoke();
  EXPECT_EQ(created.Word_64_Result(), 0x0000000100000002u);

  Client_State direct(Directory);
  // One zero for each of Directory's 15 methods. A client made this way has no interface to ask,
  // so its ancestor capability is 0 and no request is sent.
  const std::vector<Capability> none(15, 0);
  Init_With_Caps(direct, none);
  const std::size_t entered = Entered.size();
  EXPECT_EQ(Ancestor_Cap(direct, 1), 0u);
  EXPECT_EQ(Entered.size(), entered);
}

TEST_F(Client_Protocol_Test, AFailedAncestorRequestIsNamedAfterItsAccessor) {
  const Capability iface =
      Kelm::Host::Install(Kelm::Host::Make_Operation([](const Request&, Reply& r) { r.Send_Error(E::NO_ACCESS); }));
  Client_State client(Directory);
  Init(client, iface);
  try {
    Ancestor_Cap(client, 2);
    FAIL();
  } catch (const Invocation_Error& e) {
    EXPECT_STREQ(e.what(), "Files.Directory.Timestamped_Cap");
  }
}

TEST_F(Client_Protocol_Test, CloseDeletesWhatTheClientHolds) {
  const std::size_t empty = Kelm::Host::Used_Slots();
  Client_State closed(Directory);
  Init(closed, Directory_Service());
  // This client was never opened, so the interface is the one capability to delete, with one
  // kernel entry.
  Close(closed);
  ASSERT_EQ(Entered.size(), 1u);
  EXPECT_EQ(Entered[0].CONTROL.Value, 0x4190u);
  EXPECT_EQ(Kelm::Host::Used_Slots(), empty);

  Client_State open(Directory);
  Init(open, Directory_Service());
  Entry_Count(open);
  Ancestor_Cap(open, 2);
  // One interface, 15 method capabilities and one ancestor. Close then enters the kernel once for
  // each of these 17, with the interface last.
  EXPECT_EQ(Kelm::Host::Used_Slots(), empty + 1 + 15 + 1);
  Entered.clear();
  Close(open);
  EXPECT_EQ(Entered.size(), 15u + 1 + 1);
  EXPECT_EQ(Entered.back().CAP, open.Interface);
  EXPECT_EQ(Kelm::Host::Used_Slots(), empty);
  EXPECT_FALSE(open.Open);
}

TEST_F(Client_Protocol_Test, ClosingAResourceReleasesItFirst) {
  E release_error = E::OK;
  int releases = 0;
  auto service = [&] {
    return Kelm::Host::Install(Kelm::Host::Make_Interface(
        Releasable_Reader, {{"Release", [&](const Request&, Reply& r) {
                               ++releases;
                               if (release_error != E::OK) r.Send_Error(release_error);
                             }}}));
  };
  const std::size_t empty = Kelm::Host::Used_Slots();
  Client_State reader(Releasable_Reader);
  Init(reader, service());
  release_error = E::CLOSED;
  // 1 is the index of Release, after Reader's single method. The slots are freed even though
  // Release failed.
  Close_Releasing(reader, 1);  // an Invocation_Error from Release is ignored
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(Kelm::Host::Used_Slots(), empty);

  Client_State interrupted(Releasable_Reader);
  Init(interrupted, service());
  release_error = E::INTERRUPTED;
  // Unlike the error above, an interruption reaches the caller before anything is deleted. The
  // client stays open with its interface and two method capabilities, so closing can be tried
  // again.
  EXPECT_THROW(Close_Releasing(interrupted, 1), Interrupted);
  EXPECT_TRUE(interrupted.Open);
  EXPECT_EQ(Kelm::Host::Used_Slots(), empty + 1 + 2);

  Client_State nothing(Releasable_Reader);
  Close_Releasing(nothing, 1);  // neither open nor on an interface: no Release
  // Still 2, one from each of the two clients above.
  EXPECT_EQ(releases, 2);
}

}  // namespace
