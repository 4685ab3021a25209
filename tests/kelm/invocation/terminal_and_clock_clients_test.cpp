// Tests of the terminal and clock clients against a recording fake service.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kelm/invocation/clock_client.hpp"
#include "kelm/invocation/terminal_client.hpp"
#include "tests/kelm/invocation/fake_service.hpp"

namespace {

using namespace Kelm::Testing;
namespace Objects = Kelm::Interfaces::Objects;
namespace Terminal = Kelm::Interfaces::Screens::Terminal;
namespace Clock = Kelm::Interfaces::Time::Clock;
using Clock::Client::Clock_Client;
using Terminal::Client::Terminal_Client;

// Checks that a client call becomes the right message and that the reply comes back decoded. A
// client made from the fixture's Interface calls into the fake, which logs calls, method pages and
// ancestor requests, while Entered holds the raw entries. Answer_Words and Answer_Error choose the
// reply, which stays in force for later calls until it is replaced. Names after the bar in a
// description count from 0, and these positions are the method numbers the later tests expect:
// Read is 0, Set_Interrupt is 13.
TEST(Terminal_And_Clock_Interfaces, AncestorsAndMethodIndexes) {
  EXPECT_EQ(Ancestors_And_Methods(Terminal::Description),
            (std::vector<std::string>{"Streams.Reader", "Streams.Writer", "Streams.Stream", "|", "Read", "Write",
                                      "Get_Size", "Move_Cursor", "Clear", "Clear_To_End_Of_Line", "Scroll",
                                      "Set_Attributes", "Read_Key", "Disable_Line_Editing", "Enable_Line_Editing",
                                      "Enable_Echo", "Disable_Echo", "Set_Interrupt"}));
  EXPECT_EQ(Ancestors_And_Methods(Clock::Description),
            (std::vector<std::string>{"|", "Monotonic", "Realtime", "Realtime_Is_Trusted"}));
}

class Terminal_Client_Test : public Client_Fixture {};

TEST_F(Terminal_Client_Test, EveryOperationSendsItsMessageOnItsMethod) {
  using C = Terminal_Client;
  // The expected control word follows the shape of the call: 0x190 with nothing to send or read
  // back, 0x390 with one word, 0x20390 with two, 0x990 with a capability, and 0x100590 where two
  // words are read back.
  struct Row {
    const char* Operation;
    std::size_t Method;
    std::function<void(C&)> Run;
    std::uint32_t Control;
    std::vector<Kelm::Word> Words;
    std::vector<bool> Caps;
  };
  std::byte buffer[8];
  const std::byte data[3] = {std::byte{'a'}, std::byte{'b'}, std::byte{'c'}};
  // Signed and boolean arguments travel as plain words: Scroll(-3) becomes 0xFFFFFFFD in two's
  // complement, and (true, false) becomes 1, 0. Write must stay the second row, since its bytes
  // are looked up below as Calls[1].
  const Row rows[] = {
      {"Read", 0, [&](C& c) { c.Read(buffer); }, 0x593, {}, {}},
      {"Write", 1, [&](C& c) { c.Write(data); }, 0x192, {}, {}},
      {"Get_Size", 2, [](C& c) { c.Get_Size(); }, 0x100590, {}, {}},
      {"Move_Cursor", 3, [](C& c) { c.Move_Cursor(7, 9); }, 0x20390, {7, 9}, {}},
      {"Clear", 4, [](C& c) { c.Clear(); }, 0x190, {}, {}},
      {"Clear_To_End_Of_Line", 5, [](C& c) { c.Clear_To_End_Of_Line(); }, 0x190, {}, {}},
      {"Scroll", 6, [](C& c) { c.Scroll(-3); }, 0x390, {0xFFFFFFFDu}, {}},
      {"Set_Attributes", 7, [](C& c) { c.Set_Attributes(true, false); }, 0x20390, {1, 0}, {}},
      {"Read_Key", 8, [](C& c) { c.Read_Key(); }, 0x100590, {}, {}},
      {"Disable_Line_Editing", 9, [](C& c) { c.Disable_Line_Editing(); }, 0x190, {}, {}},
      {"Enable_Line_Editing", 10, [](C& c) { c.Enable_Line_Editing(); }, 0x190, {}, {}},
      {"Enable_Echo", 11, [](C& c) { c.Enable_Echo(); }, 0x190, {}, {}},
      {"Disable_Echo", 12, [](C& c) { c.Disable_Echo(); }, 0x190, {}, {}},
      // Capability 0 still travels as the message's one capability.
      {"Set_Interrupt", 13, [](C& c) { c.Set_Interrupt(0); }, 0x990, {}, {false}},
  };
  C client = C::New_Client(Interface);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Operation);
    row.Run(client);
    const Received& got = Service->Calls.back();
    EXPECT_EQ(got.Method, row.Method);
    EXPECT_EQ(got.Words, row.Words);
    EXPECT_EQ(got.Caps, row.Caps);
    EXPECT_EQ(Entered.back().CONTROL.Value, row.Control) << std::hex << Entered.back().CONTROL.Value;
    // The entry must use the capability the client holds for this very method, so a mix-up in its
    // method table shows here.
    EXPECT_EQ(Entered.back().CAP, client.State().Methods[row.Method]);
  }
  EXPECT_EQ(Service->Calls[1].Bytes, "abc");
  // The 14 methods are fetched in pages of at most four, starting at 0, 4, 8 and 12, the last with
  // two. The list is compared after all the rows have run, so it also proves that no page is
  // fetched twice.
  EXPECT_EQ(Service->Pages, (std::vector<std::vector<Kelm::Word>>{{0, 0, 4}, {0, 4, 4}, {0, 8, 4}, {0, 12, 2}}));
  // Caps records whether a capability was non-zero: the row with 0 gave false, a real one gives
  // true.
  client.Set_Interrupt(client.Interface_Cap());
  EXPECT_EQ(Service->Calls.back().Caps, (std::vector<bool>{true}));
}

TEST_F(Terminal_Client_Test, SizeAndKeyWordsReadAsZeroWhenAbsent) {
  auto terminal = Terminal_Client::New_Client(Interface);
  // Both operations decode the same reply, first word then second, so one table serves them. The
  // reply {132} gives width 132 and height 0, or code 132 and no modifiers.
  struct Case {
    std::vector<Kelm::Word> Reply;
    Kelm::Word First, Second;
  } cases[] = {{{80, 24}, 80, 24}, {{132}, 132, 0}, {{}, 0, 0}, {{0x110002, 4}, 0x110002, 4}};
  for (const Case& c : cases) {
    Answer_Words(c.Reply);
    const Terminal::Size size = terminal.Get_Size();
    EXPECT_EQ(size.Width, c.First);
    EXPECT_EQ(size.Height, c.Second);
    const Terminal::Key key = terminal.Read_Key();
    EXPECT_EQ(key.Code, c.First);
    EXPECT_EQ(key.Modifiers, c.Second);
  }
}

TEST_F(Terminal_Client_Test, MessagesAndAncestors) {
  auto terminal = Terminal_Client::New_Client(Interface);
  std::byte buffer[2];
  struct Case {
    std::function<void()> Run;
    const char* Message;
  } cases[] = {
      {[&] { terminal.Read(buffer); }, "Screens.Terminal.Read"},
      {[&] { terminal.Write(buffer); }, "Screens.Terminal.Write"},
      {[&] { terminal.Read_Key(); }, "Screens.Terminal.Read_Key"},
      {[&] { terminal.Get_Size(); }, "Screens.Terminal.Get_Size"},
      {[&] { terminal.Set_Interrupt(0); }, "Screens.Terminal.Set_Interrupt"},
      {[&] { terminal.Enable_Echo(); }, "Screens.Terminal.Enable_Echo"},
  };
  Answer_Error(Invocation_Error::CLOSED);
  // The exception's type tells the error and its message names the operation, whichever error came
  // back.
  for (const Case& c : cases) EXPECT_EQ(Raised<Objects::Invocation_Error>(c.Run), c.Message);
  Answer_Error(Invocation_Error::INTERRUPTED);
  for (const Case& c : cases) EXPECT_EQ(Raised<Objects::Interrupted>(c.Run), c.Message);

  // The ancestors are requested by their place in the description, counted from 1: reader, writer,
  // stream. Terminal_Cap hands back the client's own capability and adds no request to the list.
  terminal.Reader_Cap();
  terminal.Writer_Cap();
  terminal.Stream_Cap();
  EXPECT_EQ(terminal.Terminal_Cap(), Interface);
  EXPECT_EQ(Service->Ancestor_Requests, (std::vector<Kelm::Word>{1, 2, 3}));
  // New_Client itself does not fail on 9999. An ancestor request fails under its own name, while
  // an ordinary operation has to open the interface first and so fails as Open.
  EXPECT_EQ(Raised<Objects::Invocation_Error>([] { Terminal_Client::New_Client(9999).Stream_Cap(); }),
            "Screens.Terminal.Stream_Cap");
  EXPECT_EQ(Raised<Objects::Invocation_Error>([] { Terminal_Client::New_Client(9999).Clear(); }),
            "Screens.Terminal.Open");

  // Seen as a writer, the terminal writes through its own operation.
  Kelm::Interfaces::Streams::Writer::Writer_Object& writer = terminal;
  // Replaces the INTERRUPTED answer still in force, which would make the write below throw.
  Service->On_Call = [](std::size_t, const Request&, Reply&) {};
  writer.Write(buffer);
  EXPECT_EQ(Service->Calls.back().Method, 1u);
}

class Clock_Client_Test : public Client_Fixture {};

TEST_F(Clock_Client_Test, ReadingsAndTrust) {
  auto clock = Clock_Client::New_Client(Interface);
  // The low word comes first: 0x9ABCDEF0 is the lower half and 0x12345678 the upper.
  Answer_Words({0x9ABCDEF0u, 0x12345678u});
  EXPECT_EQ(clock.Monotonic(), 0x123456789ABCDEF0);
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x100590u);
  EXPECT_EQ(clock.Realtime(), 0x123456789ABCDEF0);
  EXPECT_EQ(Service->Calls[0].Method, 0u);
  EXPECT_EQ(Service->Calls[1].Method, 1u);
  // Two readings, yet one page of three methods: the second call reuses what the first fetched.
  EXPECT_EQ(Service->Pages, (std::vector<std::vector<Kelm::Word>>{{0, 0, 3}}));
  Answer_Words({7});
  EXPECT_EQ(clock.Monotonic(), 7);  // one word: the low half
  // The answer is still 7, so a word other than 1 counts as true too.
  EXPECT_TRUE(clock.Realtime_Is_Trusted());
  EXPECT_EQ(Service->Calls.back().Method, 2u);
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x590u);
  Answer_Words({0});
  EXPECT_FALSE(clock.Realtime_Is_Trusted());
  // A missing word reads as zero, hence not trusted and a time of 0.
  Answer_Words({});
  EXPECT_FALSE(clock.Realtime_Is_Trusted());
  EXPECT_EQ(clock.Realtime(), 0);
  EXPECT_EQ(clock.Clock_Cap(), Interface);

  Answer_Error(Invocation_Error::UNKNOWN_REQUEST);
  EXPECT_EQ(Raised<Objects::Invocation_Error>([&] { clock.Realtime(); }), "Time.Clock.Realtime");
  EXPECT_EQ(Raised<Objects::Invocation_Error>([&] { clock.Realtime_Is_Trusted(); }),
            "Time.Clock.Realtime_Is_Trusted");
  Answer_Error(Invocation_Error::INTERRUPTED);
  EXPECT_EQ(Raised<Objects::Interrupted>([&] { clock.Monotonic(); }), "Time.Clock.Monotonic");
  EXPECT_EQ(Raised<Objects::Invocation_Error>([] { Clock_Client::New_Client(9999).Monotonic(); }), "Time.Clock.Open");
}

}  // namespace
