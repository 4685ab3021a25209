// Tests of the interface descriptions and of typed operations: the layouts the
// compiler works out against the ones computed at run time, method indexes
// worked out by hand, and every type of message part carried from a client
// through the one encoder and decoder to a host service and back.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/host/services.hpp"
#include "kelm/invocation/client_core.hpp"
#include "kelm/invocation/interfaces/caps_cap_set.hpp"
#include "kelm/invocation/interfaces/common_resource.hpp"
#include "kelm/invocation/interfaces/common_transactional.hpp"
#include "kelm/invocation/interfaces/common_tree.hpp"
#include "kelm/invocation/interfaces/files_directory.hpp"
#include "kelm/invocation/interfaces/files_directory_names.hpp"
#include "kelm/invocation/interfaces/files_file.hpp"
#include "kelm/invocation/interfaces/files_fixed_directory.hpp"
#include "kelm/invocation/interfaces/files_timestamped.hpp"
#include "kelm/invocation/interfaces/files_transactional_writable_file.hpp"
#include "kelm/invocation/interfaces/files_writable_directory.hpp"
#include "kelm/invocation/interfaces/files_writable_file.hpp"
#include "kelm/invocation/interfaces/processes_heap.hpp"
#include "kelm/invocation/interfaces/processes_process.hpp"
#include "kelm/invocation/interfaces/screens_terminal.hpp"
#include "kelm/invocation/interfaces/streams_readable.hpp"
#include "kelm/invocation/interfaces/streams_reader.hpp"
#include "kelm/invocation/interfaces/streams_releasable_reader.hpp"
#include "kelm/invocation/interfaces/streams_releasable_writer.hpp"
#include "kelm/invocation/interfaces/streams_seekable.hpp"
#include "kelm/invocation/interfaces/streams_seekable_reader.hpp"
#include "kelm/invocation/interfaces/streams_stream.hpp"
#include "kelm/invocation/interfaces/streams_writer.hpp"
#include "kelm/invocation/interfaces/time_clock.hpp"
#include "kelm/invocation/objects.hpp"
#include "tests/kelm/invocation/kernel_fixture.hpp"

namespace {

namespace I = Kelm::Interfaces;
namespace Objects = Kelm::Interfaces::Objects;
namespace Messages = Kelm::Interfaces::Messages;
using Objects::Method_Index_In;

// ---------------------------------------------------------------- method indexes by hand

// A directory: Tree's six operations, then Timestamped's two, then its own.
static_assert(Method_Index_In<I::Files::Directory::Description, I::Common::Tree::Remote::Get_Leaf> == 5);
// Tree takes 0 to 5 and Timestamped 6 and 7, so its second operation is 7. These checks run at
// compile time: moving an operation in a description stops the build here.
static_assert(Method_Index_In<I::Files::Directory::Description, I::Files::Timestamped::Remote::Modified> == 7);
static_assert(Method_Index_In<I::Files::Directory::Description, I::Files::Directory::Remote::Entry_File_Kind> == 8);
// A writable directory reaches Tree through Fixed_Directory and Directory:
// 6 + 2 + 7 + 3 operations come before its own.
static_assert(Method_Index_In<I::Files::Writable_Directory::Description, I::Common::Tree::Remote::Entry_Count> == 0);
// 6 + 2 + 7 + 3 = 18 is the first own index, so 24 is the seventh of its own operations.
static_assert(Method_Index_In<I::Files::Writable_Directory::Description,
                              I::Files::Writable_Directory::Remote::Add_Special_File> == 24);
// A version: Readable 1, Timestamped 2, File 2, Writable_File 3, Transactional 2, Resource 1.
static_assert(Method_Index_In<I::Files::Transactional_Writable_File::Description,
                              I::Common::Transactional::Remote::Rollback> == 9);
// 1 + 2 + 2 + 3 + 2 = 10 operations stand before Resource's only one. The file client tests expect
// the same 10 when Close sends Release.
static_assert(Method_Index_In<I::Files::Transactional_Writable_File::Description,
                              I::Common::Resource::Remote::Release> == 10);
// Reader and Writer come in twice through the seekable reader and the terminal,
// and count once.
static_assert(Method_Index_In<I::Streams::Seekable_Reader::Description, I::Streams::Seekable::Remote::Seek> == 2);
// An interface reached by two paths keeps the place of one copy. Counting it again would push the
// operations behind it to higher indexes.
static_assert(Method_Index_In<I::Screens::Terminal::Description, I::Screens::Terminal::Remote::Set_Interrupt> == 13);
static_assert(Method_Index_In<I::Processes::Process::Description, I::Processes::Process::Remote::Exit_Process> == 10);
static_assert(Method_Index_In<I::Processes::Heap::Description, I::Processes::Heap::Remote::Request_New_Bound> == 1);

// ---------------------------------------------------------------- compiled against computed layouts

struct Layout_Case {
  const Objects::Interface_Description* Interface;
  const Objects::Compiled_Layout* Compiled;
};

// The description is a template argument by reference, so the compiled layout is chosen by the
// object's identity. One argument sets both pointers, and a case can't pair one interface with the
// layout of another.
template <const Objects::Interface_Description& D>
Layout_Case Case() {
  return Layout_Case{&D, &Objects::Layout_Of<D>};
}

// Client and service must agree on each index, or a call would reach the wrong operation. The
// run-time computation serves as the standard for the compiled tables.
TEST(Interface_Descriptions, EachCompiledLayoutAgreesWithTheOneComputedAtRunTime) {
  // The list is kept by hand: a new interface is compared only once it has a line here.
  const Layout_Case cases[] = {
      Case<I::Caps::Cap_Set::Description>(),
      Case<I::Common::Resource::Description>(),
      Case<I::Common::Transactional::Description>(),
      Case<I::Common::Tree::Description>(),
      Case<I::Files::Directory::Description>(),
      Case<I::Files::Directory_Names::Description>(),
      Case<I::Files::File::Description>(),
      Case<I::Files::Fixed_Directory::Description>(),
      Case<I::Files::Timestamped::Description>(),
      Case<I::Files::Transactional_Writable_File::Description>(),
      Case<I::Files::Writable_Directory::Description>(),
      Case<I::Files::Writable_File::Description>(),
      Case<I::Processes::Heap::Description>(),
      Case<I::Processes::Process::Description>(),
      Case<I::Screens::Terminal::Description>(),
      Case<I::Streams::Readable::Description>(),
      Case<I::Streams::Reader::Description>(),
      Case<I::Streams::Releasable_Reader::Description>(),
      Case<I::Streams::Releasable_Writer::Description>(),
      Case<I::Streams::Seekable::Description>(),
      Case<I::Streams::Seekable_Reader::Description>(),
      Case<I::Streams::Stream::Description>(),
      Case<I::Streams::Writer::Description>(),
      Case<I::Time::Clock::Description>(),
  };
  for (const Layout_Case& c : cases) {
    SCOPED_TRACE(std::string(c.Interface->Short_Name));
    const Objects::Interface_Layout& computed = Objects::Layout(*c.Interface);
    // Compares addresses: the layout must point back to the very description it was made from.
    ASSERT_EQ(c.Compiled->Interface, c.Interface);
    EXPECT_EQ(c.Compiled->Method_Count, computed.Methods.size());
    // Owners holds one entry per ancestor and then the interface itself. The loop uses this size
    // to index Ancestors, so a mismatch has to stop the test and not merely be recorded.
    ASSERT_EQ(c.Compiled->Owners.size(), computed.Ancestors.size() + 1);
    for (std::size_t k = 0; k < c.Compiled->Owners.size(); ++k) {
      const Objects::Owner_Entry& entry = c.Compiled->Owners[k];
      // The last entry, one past the ancestors, is the interface's own.
      const bool itself = k == computed.Ancestors.size();
      EXPECT_EQ(entry.Owner, itself ? c.Interface : computed.Ancestors[k]);
      // Ancestor numbers start at 1 and 0 means the interface itself. For the transactional
      // writable file, Files.File is at k = 2 with number 3, and its First is 3, after Readable's
      // one operation and Timestamped's two.
      EXPECT_EQ(entry.Ancestor, itself ? 0 : k + 1);
      // Each owner's operations stand in the computed method list from First on.
      for (std::size_t i = 0; i < entry.Owner->Operations.size(); ++i) {
        // Guards the two reads below against an index past the end of the method list.
        ASSERT_LT(entry.First + i, computed.Methods.size());
        EXPECT_EQ(computed.Methods[entry.First + i].Owner, entry.Owner);
        // Together with the owner this fixes the place exactly. For Files.File in the example,
        // methods 3 and 4 have own indexes 0 and 1.
        EXPECT_EQ(computed.Methods[entry.First + i].Own_Index, i);
      }
    }
  }
}

// ---------------------------------------------------------------- every type through both sides

enum class Colour : std::uint32_t { RED, GREEN, BLUE };

// The order here sets the own indexes, and the strings in the operation types below must match
// these names. The order of those types is free: Length is declared third there but stands last
// here.
constexpr std::string_view Probe_Operations[] = {"Words", "Index_Text", "Count", "Items", "Bytes",
                                                 "Colour", "Cap", "Read", "Nothing", "Length"};
// Having a parent puts Release at method 0 and moves the probe's own operations up by one, so
// Words is 1 and Length is 10. The tests thus go through inherited indexes too.
constexpr const Objects::Interface_Description* Probe_Parents[] = {&I::Common::Resource::Description};
constexpr Objects::Interface_Description Probe{"Test.Probe", Probe_Parents, Probe_Operations};

namespace Remote {
using Words = Objects::Operation<Probe, "Words", Messages::Word_Pair(Kelm::Word, bool, std::int32_t, std::uint64_t)>;
using Index_Text = Objects::Operation<Probe, "Index_Text", Messages::Text(Messages::Word_Pair, Messages::Index)>;
using Length = Objects::Operation<Probe, "Length", Messages::Natural(Messages::Text)>;
using Count = Objects::Operation<Probe, "Count", Messages::Natural()>;
using Items = Objects::Operation<Probe, "Items", Messages::Time(Messages::Text_Item, Messages::Text_Item)>;
using Bytes = Objects::Operation<Probe, "Bytes", Messages::Natural(Messages::Bytes)>;
using Colour_Of = Objects::Operation<Probe, "Colour", Messages::Enumeration<Colour, 3>(Messages::Cap)>;
using Cap = Objects::Operation<Probe, "Cap", Messages::Cap()>;
using Read = Objects::Operation<Probe, "Read", Messages::Received(Messages::Offer)>;
using Nothing = Objects::Operation<Probe, "Nothing", void()>;
}  // namespace Remote

// The using declaration makes the base's Remote template callable from the tests, which name the
// operation type themselves instead of going through a wrapper method for each operation.
class Probe_Client final : public Kelm::Interfaces::Clients::Client_Core {
 public:
  Probe_Client() : Client_Core(Objects::Layout_Of<Probe>) {}
  using Client_Core::Remote;
};

using Kelm::Host::Fault;
using Kelm::Host::Object_Ref;
using Kelm::Host::Serve;

// Sets up one host service that implements the whole probe and a client for it. Each test gets a
// new fixture object, so the counters and count_ start from their initial values.
class Typed_Operations : public Kelm::Testing::Kernel_Fixture {
 protected:
  void SetUp() override {
    // The base fixture is set up before any object is made or installed here.
    Kernel_Fixture::SetUp();
    // The marker's handler does nothing, because only the object's identity matters: the tests
    // check that the same object arrives at the service and comes back.
    marker_ = Kelm::Host::Make_Operation([](const Kelm::Host::Request&, Kelm::Host::Reply&) {});
    // A local copy, since a lambda can't capture a data member by value; the handlers then hold
    // their own reference.
    const Object_Ref marker = marker_;
    // Each handler names its operation, so the order in this list needn't follow Probe_Operations:
    // Length comes third here though it is the last method. Arguments come first in the handler's
    // parameters and the answer last, by reference.
    Object_Ref service = Kelm::Host::Make_Interface(
        Probe,
        {
            Serve<Remote::Words>([](Kelm::Word w, bool b, std::int32_t i, std::uint64_t l, Messages::Word_Pair& answer) {
              // Each argument in its place: a word, a flag, a signed word and the two halves.
              answer.First = w + (b ? 1000 : 0) + static_cast<Kelm::Word>(i);
              // The two halves are combined so that losing or swapping in a wrong one shows: 0xF0
              // above and 0x0F below give 0xFF, while either half alone gives something else.
              answer.Second = static_cast<Kelm::Word>(l >> 32) ^ static_cast<Kelm::Word>(l);
            }),
            Serve<Remote::Index_Text>([](const Messages::Word_Pair& pair, Kelm::Word index, std::string& answer) {
              // Prints the index as it arrived, so a shift between counting from 1 and from 0
              // would be visible in the text.
              answer = std::to_string(pair.First) + "," + std::to_string(pair.Second) + ":" + std::to_string(index);
            }),
            Serve<Remote::Length>([](std::string_view text, Kelm::Word& length) {
              length = static_cast<Kelm::Word>(text.size());
            }),
            Serve<Remote::Count>([this](Kelm::Word& count) { count = count_; }),
            Serve<Remote::Items>([](std::string_view first, std::string_view second, std::int64_t& time) {
              // The sizes are weighted by 100 so that swapped items give another result: 3 and 2
              // make 302, the other way round 203. The factor 2^32 puts the value in the high
              // word, where the sign has to survive.
              time = -static_cast<std::int64_t>(first.size() * 100 + second.size()) * 0x1'0000'0000;
            }),
            Serve<Remote::Bytes>([](std::span<const std::byte> bytes, Kelm::Word& sum) {
              // Adds to the answer without setting it first, so it counts on the answer starting
              // at zero.
              for (std::byte b : bytes) sum += std::to_integer<Kelm::Word>(b);
            }),
            Serve<Remote::Colour_Of>([marker](const Object_Ref& cap, Colour& colour) {
              // A null reference here is a capability argument with no object behind it. The
              // returned fault becomes the caller's exception; no colour is set.
              if (cap == nullptr) return Fault::REQUEST_ERROR;
              // Object identity decides, not the slot number, which belongs to the caller.
              colour = cap == marker ? Colour::BLUE : Colour::GREEN;
              return Fault::NONE;
            }),
            Serve<Remote::Cap>([marker](Object_Ref& cap) { cap = marker; }),
            Serve<Remote::Read>([](std::size_t offered, std::vector<std::byte>& bytes) {
              // The handler offers at most five bytes and never more than the caller has room for:
              // 3 offered gives "abc", 8 would give "abcde".
              for (std::size_t i = 0; i < offered && i < 5; ++i) bytes.push_back(std::byte{static_cast<unsigned char>('a' + i)});
            }),
            Serve<Remote::Nothing>([this] { ++nothing_calls_; }),
            Serve<I::Common::Resource::Remote::Release>([this] { ++releases_; }),
        });
    interface_ = Kelm::Host::Install(service);
    // The marker needs a slot of its own so that the client can pass it as an argument.
    marker_slot_ = Kelm::Host::Install(marker_);
    // Only hands over the interface; the method capabilities are fetched at the first operation.
    client_.Init(interface_);
  }

  Object_Ref marker_;
  Kelm::Capability interface_ = 0;
  Kelm::Capability marker_slot_ = 0;
  // Read at the time of each call through the captured this, so a test can change the next answer
  // by assigning to it.
  Kelm::Word count_ = 7;
  int nothing_calls_ = 0;
  int releases_ = 0;
  Probe_Client client_;
};

TEST_F(Typed_Operations, EveryTypeOfPartTravelsBothWays) {
  // The arguments have the operation's exact types. Words computes 5 + 1000 - 2 = 1003, where the
  // negative number wraps as an unsigned word and the sum wraps back.
  const Messages::Word_Pair pair = client_.Remote<Remote::Words>(Kelm::Word{5}, true, std::int32_t{-2}, std::uint64_t{0x0000'00F0'0000'000F});
  EXPECT_EQ(pair.First, 1003u);
  EXPECT_EQ(pair.Second, 0xFFu);
  EXPECT_EQ(client_.Remote<Remote::Index_Text>(Messages::Word_Pair{4, 9}, std::size_t{12}), "4,9:12");
  EXPECT_EQ(client_.Remote<Remote::Length>(std::string_view("seven 7")), 7u);
  EXPECT_EQ(client_.Remote<Remote::Count>(), 7u);
  // Two items in order, and a negative time through its two words.
  EXPECT_EQ(client_.Remote<Remote::Items>(std::string_view("abc"), std::string_view("de")), -302LL * 0x1'0000'0000);
  // 250 lies above the range of a signed byte: if bytes were widened with their sign, the sum
  // wouldn't be 1 + 2 + 250 = 253.
  const std::byte bytes[] = {std::byte{1}, std::byte{2}, std::byte{250}};
  EXPECT_EQ(client_.Remote<Remote::Bytes>(std::span<const std::byte>(bytes)), 253u);
  // BLUE is 2, the highest value the three-value enumeration admits, so this also covers the upper
  // edge of the range.
  EXPECT_EQ(client_.Remote<Remote::Colour_Of>(marker_slot_), Colour::BLUE);
  const Kelm::Capability got = client_.Remote<Remote::Cap>();
  EXPECT_NE(got, 0u);
  // The capability received may sit in another slot than marker_slot_, so the objects are compared
  // and not the numbers.
  EXPECT_EQ(Kelm::Host::Object_At(got), marker_);
  // The service answers five bytes; a caller offering three gets three.
  std::byte into[3]{};
  EXPECT_EQ(client_.Remote<Remote::Read>(std::span<std::byte>(into)), 3u);
  // The array has no room for a terminating zero, so the length must be given.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(into), 3), "abc");
  client_.Remote<Remote::Nothing>();
  EXPECT_EQ(nothing_calls_, 1);
  // The inherited operation is the first method; Close sends it.
  client_.Close();
  EXPECT_EQ(releases_, 1);
}

TEST_F(Typed_Operations, RefusalsAndPreconditions) {
  // A fault from the handler is the error reply, raised with the full name.
  try {
    client_.Remote<Remote::Colour_Of>(Kelm::Capability{0});
    ADD_FAILURE() << "no error";
  } catch (const Objects::Invocation_Error& error) {
    // The name comes from the operation's string, "Colour", not from the C++ alias Colour_Of.
    EXPECT_STREQ(error.what(), "Test.Probe.Colour");
  }
  // A word at the top of its range is a protocol violation as a count.
  count_ = 0x8000'0000u;
  EXPECT_THROW(client_.Remote<Remote::Count>(), Kelm::Constraint_Error);
  // An index below 1 is refused before anything, the opening pages too, is sent.
  Probe_Client closed;
  // A new client, as client_ is already open after the calls above and couldn't show that the
  // opening pages are held back too.
  closed.Init(interface_);
  // Taken after Init, so anything recorded later comes from the refused call.
  const std::size_t before = Entered.size();
  EXPECT_THROW(closed.Remote<Remote::Index_Text>(Messages::Word_Pair{}, std::size_t{0}), Kelm::Assertion_Error);
  EXPECT_EQ(Entered.size(), before);
}

// The records are filled by hand, because the typed client takes its arguments from the
// operation's signature and can't leave a part out.
TEST_F(Typed_Operations, AServiceAnswersARequestLackingAPartMissingData) {
  namespace SC = Kelm::System_Calls;
  // Gives the error number of the reply, or 0 when the ERROR flag is absent. An accepted request
  // would therefore show as 0 and fail the comparison.
  const auto code = [](Kelm::Invocation::Invocation_Record& r) {
    SC::Invoke_Capability(r);
    return r.CONTROL.Has(Kelm::Invocation::Invocation_Flag::ERROR) ? r.CONTROL.ERROR() : 0u;
  };
  constexpr auto missing = static_cast<std::uint32_t>(Kelm::Invocation::Invocation_Error::MISSING_DATA);
  Kelm::Invocation::Invocation_Record three_words;
  // The method index comes from the same compile-time lookup the asserts use, so these records
  // follow the probe if its list changes.
  SC::Initialize_Send(three_words, SC::Get_Interface_Cap(interface_, Method_Index_In<Probe, Remote::Words>));
  for (Kelm::Word w : {1u, 2u, 3u}) SC::Send_Word(three_words, w);  // the 64-bit word's high half is missing
  EXPECT_EQ(code(three_words), missing);
  Kelm::Invocation::Invocation_Record one_item;
  SC::Initialize_Send(one_item, SC::Get_Interface_Cap(interface_, Method_Index_In<Probe, Remote::Items>));
  SC::Start_Items(one_item);
  // Items takes two texts. One well-formed item doesn't make the service treat the second as
  // empty.
  SC::Send_Text_Item(one_item, "only");
  EXPECT_EQ(code(one_item), missing);
  Kelm::Invocation::Invocation_Record no_cap;
  // No capability at all is a different case from sending capability 0 as the test above does:
  // this is MISSING_DATA, while that one reaches the handler as a null reference.
  SC::Initialize_Send(no_cap, SC::Get_Interface_Cap(interface_, Method_Index_In<Probe, Remote::Colour_Of>));
  EXPECT_EQ(code(no_cap), missing);
}

}  // namespace
