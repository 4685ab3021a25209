// Tests of the stream clients against a recording fake service.
//
// Reads through the offered invoke buffer, writes as the message's buffer,
// seek, release, the method lists and messages, and Close of the releasable ones.
#include "kelm/invocation/stream_clients.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/kelm/invocation/fake_service.hpp"

namespace {

using namespace Kelm::Testing;
namespace Objects = Kelm::Interfaces::Objects;
namespace Streams = Kelm::Interfaces::Streams;
using Kelm::Invocation::Invocation_Record;
using Streams::Readable::Client::Readable_Client;
using Streams::Reader::Client::Reader_Client;
using Streams::Releasable_Reader::Client::Releasable_Reader_Client;
using Streams::Releasable_Writer::Client::Releasable_Writer_Client;
using Streams::Seekable_Reader::Client::Seekable_Reader_Client;
using Streams::Stream::Client::Stream_Client;
using Streams::Writer::Client::Writer_Client;

// The result only points into s, so the string must outlive it. A temporary such as
// Bytes(std::string(4096, 'w')) works as an argument because it lives until the full call has
// returned; a span kept past that statement would dangle.
std::span<const std::byte> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

// Copies by length, not up to a terminator, so zero bytes in the span stay in the string and count
// in comparisons.
std::string Text(std::span<const std::byte> b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

// The names before the bar are the ancestors in the order of their numbers, counted from 1; those
// after it are the methods in the order of their indexes, counted from 0. Seekable_Reader
// therefore has Seekable as ancestor 4 and Seek as method 2, and later tests rely on both numbers.
// Reordering a description changes what the clients send.
TEST(Stream_Interfaces, AncestorsAndMethodIndexes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Ancestors_And_Methods(Streams::Readable::Description), (V{"|", "Open_Reader"}));
  EXPECT_EQ(Ancestors_And_Methods(Streams::Reader::Description), (V{"|", "Read"}));
  EXPECT_EQ(Ancestors_And_Methods(Streams::Releasable_Reader::Description),
            (V{"Streams.Reader", "Common.Resource", "|", "Read", "Release"}));
  EXPECT_EQ(Ancestors_And_Methods(Streams::Releasable_Writer::Description),
            (V{"Streams.Writer", "Common.Resource", "|", "Write", "Release"}));
  // Reader is reached both directly and through Releasable_Reader, yet it is listed once and Read
  // has one index. Inherited methods come first, so Read is 0 and Release is 1 here just as in
  // Releasable_Reader.
  EXPECT_EQ(Ancestors_And_Methods(Streams::Seekable_Reader::Description),
            (V{"Streams.Reader", "Common.Resource", "Streams.Releasable_Reader", "Streams.Seekable", "|", "Read",
               "Release", "Seek"}));
  EXPECT_EQ(Ancestors_And_Methods(Streams::Stream::Description),
            (V{"Streams.Reader", "Streams.Writer", "|", "Read", "Write"}));
}

// GoogleTest names a suite after its fixture class, so this empty class puts the tests under
// Stream_Clients while they keep all that Client_Fixture sets up.
class Stream_Clients : public Client_Fixture {};

// Each case runs one operation on a client that is not yet open, so two things reach the service:
// a page request for the method capabilities, then the operation itself. The first lands in Pages
// and only the second in Calls.
TEST_F(Stream_Clients, OperationsSendTheirMessagesOnTheirMethods) {
  struct Case {
    const char* Operation;
    std::function<void(Kelm::Capability)> Run;
    std::size_t Method;
    // The whole control word of the operation's record. Reads have 0x593, with the two low buffer
    // bits and 0x400 for an accepted word; writes have 0x192, which accepts no word back.
    std::uint32_t Control;
    // Seek's position travels as two words, low half first: 0x1'0000'0002 becomes {2, 1}. Position
    // 0 still sends both words, so the control word stays 0x20390.
    std::vector<Kelm::Word> Words;
    // The page request made on opening. Its second word is the first method index wanted and its
    // third the number of methods, so the third follows the interface: 1 for Reader, 2 for Stream,
    // 3 for Seekable_Reader.
    std::vector<Kelm::Word> Page;
  };
  std::byte buffer[10];
  const Case cases[] = {
      {"Readable.Open_Reader", [](Kelm::Capability i) { Readable_Client::New_Client(i).Open_Reader(); }, 0, 0x1190, {},
       {0, 0, 1}},
      {"Reader.Read", [&](Kelm::Capability i) { Reader_Client::New_Client(i).Read(buffer); }, 0, 0x593, {}, {0, 0, 1}},
      {"Releasable_Reader.Release", [](Kelm::Capability i) { Releasable_Reader_Client::New_Client(i).Release(); }, 1,
       0x190, {}, {0, 0, 2}},
      {"Releasable_Writer.Write",
       [](Kelm::Capability i) { Releasable_Writer_Client::New_Client(i).Write(Bytes("data")); }, 0, 0x192, {},
       {0, 0, 2}},
      {"Releasable_Writer.Release", [](Kelm::Capability i) { Releasable_Writer_Client::New_Client(i).Release(); }, 1,
       0x190, {}, {0, 0, 2}},
      {"Seekable_Reader.Read", [&](Kelm::Capability i) { Seekable_Reader_Client::New_Client(i).Read(buffer); }, 0,
       0x593, {}, {0, 0, 3}},
      {"Seekable_Reader.Seek",
       [](Kelm::Capability i) { Seekable_Reader_Client::New_Client(i).Seek(0x1'0000'0002); }, 2, 0x20390, {2, 1},
       {0, 0, 3}},
      {"Seekable_Reader.Seek 0", [](Kelm::Capability i) { Seekable_Reader_Client::New_Client(i).Seek(0); }, 2,
       0x20390, {0, 0}, {0, 0, 3}},
      {"Stream.Read", [&](Kelm::Capability i) { Stream_Client::New_Client(i).Read(buffer); }, 0, 0x593, {}, {0, 0, 2}},
      {"Stream.Write", [](Kelm::Capability i) { Stream_Client::New_Client(i).Write(Bytes("x")); }, 1, 0x192, {},
       {0, 0, 2}},
  };
  // A new service for each case keeps the counts at one call and one page; with a shared service
  // the earlier cases would show up in both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Operation);
    auto service = Fake_Service::Make();
    c.Run(service->Install());
    // An ASSERT, since the next lines index Calls[0] and would read past the end if nothing had
    // arrived.
    ASSERT_EQ(service->Calls.size(), 1u);
    EXPECT_EQ(service->Calls[0].Method, c.Method);
    EXPECT_EQ(service->Calls[0].Words, c.Words);
    EXPECT_EQ(service->Pages, (std::vector<std::vector<Kelm::Word>>{c.Page}));
    // The page request enters the kernel before the operation, so the last record is the one under
    // test.
    EXPECT_EQ(Entered.back().CONTROL.Value, c.Control) << std::hex << Entered.back().CONTROL.Value;
  }
}

TEST_F(Stream_Clients, ReadCopiesFromTheOfferedBuffer) {
  auto reader = Reader_Client::New_Client(Interface);
  Service->On_Call = [](std::size_t, const Request&, Reply& reply) { reply.Send_Text("hello"); };
  std::byte buffer[10];
  // A filler other than zero makes it visible which bytes Read has written: an untouched byte
  // stays 0xAA, while a copied but unused one becomes 0.
  std::memset(buffer, 0xAA, sizeof buffer);
  EXPECT_EQ(reader.Read(buffer), 5u);
  EXPECT_EQ(Text(std::span(buffer, 5)), "hello");
  EXPECT_EQ(Service->Calls.back().Offered, 10u);
  EXPECT_EQ(Entered.back().BUFFER_LENGTH, 10);
  EXPECT_EQ(Entered.back().BUFFER_ADDRESS, Kelm::Host::Low_Address(Test_Invoke_Buffer));
  // Copied whatever the count: the rest of what was offered is the zero fill.
  EXPECT_EQ(buffer[5], std::byte{0});

  // A reply without words is a count of 0.
  Service->On_Call = [](std::size_t, const Request&, Reply&) {};
  // The count comes from the reply's first word, and an absent word reads as 0. Callers therefore
  // cannot tell an empty reply from a count of 0.
  EXPECT_EQ(reader.Read(buffer), 0u);
  // A count above what was offered is bounded by it.
  Answer_Words({100});
  EXPECT_EQ(reader.Read(buffer), 10u);
  Answer_Words({0x80000000u});
  // The count must be compared as unsigned. Taken as a signed word, 0x80000000 would be negative
  // and slip under a limit of 10.
  EXPECT_EQ(reader.Read(buffer), 10u);
  // An empty buffer offers a writable buffer of length 0.
  Service->On_Call = [](std::size_t, const Request&, Reply& reply) { reply.Send_Text("abc"); };
  // The service still answers with three bytes, but with none offered none are delivered and the
  // count is 0. The control word is the same as for a read of ten bytes, so only the length tells
  // the two apart.
  EXPECT_EQ(reader.Read(std::span<std::byte>()), 0u);
  EXPECT_EQ(Service->Calls.back().Offered, 0u);
  EXPECT_EQ(Entered.back().CONTROL.Value, 0x593u);
}

// Read offers the smaller of the caller's length and the invoke buffer's, here 16 of 32. It makes
// one call and does not loop to fill the rest, so callers must go by the returned count.
TEST_F(Stream_Clients, ReadIntoABufferLongerThanTheInvokeBuffer) {
  alignas(16) static std::byte small[16];
  Kelm::System_Calls::Use_Buffer(small, sizeof small);
  auto reader = Reader_Client::New_Client(Interface);
  Service->On_Call = [](std::size_t, const Request& request, Reply& reply) {
    reply.Send_Text(std::string(request.Offered, 'x'));
  };
  std::byte buffer[32];
  std::memset(buffer, 0xAA, sizeof buffer);
  EXPECT_EQ(reader.Read(buffer), 16u);
  EXPECT_EQ(Service->Calls.back().Offered, 16u);
  EXPECT_EQ(Text(std::span(buffer, 16)), std::string(16, 'x'));
  // Only what was offered is copied back, so the second half of the caller's buffer keeps its old
  // contents.
  for (std::size_t i = 16; i < 32; ++i) EXPECT_EQ(buffer[i], std::byte{0xAA}) << i;
}

TEST_F(Stream_Clients, WriteSendsTheBytesAsTheBuffer) {
  auto stream = Stream_Client::New_Client(Interface);
  stream.Write(Bytes("some bytes"));
  EXPECT_EQ(Service->Calls.back().Bytes, "some bytes");
  EXPECT_EQ(Service->Calls.back().Offered, 0u);
  // Exactly the length of the invoke buffer, the longest write that Stream_Client accepts.
  stream.Write(Bytes(std::string(4096, 'w')));
  EXPECT_EQ(Service->Calls.back().Bytes.size(), 4096u);
  // Never split: more than the invoke buffer is refused before anything is sent.
  auto fresh = Stream_Client::New_Client(Service->Install());
  // The fresh client has not been opened, so an unchanged count also shows that the length is
  // checked before the method capabilities are fetched.
  const std::size_t entered = Entered.size();
  EXPECT_THROW(fresh.Write(Bytes(std::string(4097, 'w'))), Kelm::Constraint_Error);
  EXPECT_EQ(Entered.size(), entered);
  // No invoke buffer: a local error, the kernel not entered for the write.
  Kelm::System_Calls::Use_Buffer(nullptr, 0);
  // The writes above have already opened this client, so getting its capability enters no kernel
  // either; the count checked at the end covers this line too.
  stream.Write_Cap();
  EXPECT_EQ(Raised<Objects::Invocation_Error>([&] { stream.Write(Bytes("x")); }), "Streams.Stream.Write");
  std::byte buffer[4];
  EXPECT_EQ(Raised<Objects::Invocation_Error>([&] { stream.Read(buffer); }), "Streams.Stream.Read");
  EXPECT_EQ(Entered.size(), entered);
}

// Unlike Stream_Client, which refuses a write longer than the invoke buffer, Writer_Client cuts it
// up. With 16 bytes of buffer the 36 bytes go out as 16, 16 and 4, each in a call of its own, so a
// failure midway can leave the earlier pieces written.
TEST_F(Stream_Clients, TheOutputWriterSendsALongWriteInPiecesInOrder) {
  alignas(16) static std::byte small[16];
  Kelm::System_Calls::Use_Buffer(small, sizeof small);
  auto writer = Writer_Client::New_Client(Interface);
  writer.Open();
  const std::size_t before = Service->Calls.size();
  writer.Write(Bytes("abcdefghijklmnopqrstuvwxyz0123456789"));
  std::vector<std::string> pieces;
  for (std::size_t i = before; i < Service->Calls.size(); ++i) pieces.push_back(Service->Calls[i].Bytes);
  EXPECT_EQ(pieces, (std::vector<std::string>{"abcdefghijklmnop", "qrstuvwxyz012345", "6789"}));
  // Up to the buffer's length it is one write.
  writer.Write(Bytes(std::string(16, 'z')));
  // Three pieces and this one write make four. A length equal to the buffer's must not add an
  // empty last piece.
  EXPECT_EQ(Service->Calls.size(), before + 4);
  EXPECT_EQ(Service->Calls.back().Bytes, std::string(16, 'z'));
}

TEST_F(Stream_Clients, ByteArraysLongerThanASignedWordFailBeforeAnythingIsSent) {
  // One more than 2^31 - 1, the largest value of a signed 32-bit length. Without the check this
  // size would turn negative in BUFFER_LENGTH.
  const std::size_t length = std::size_t{1} << 31;
  // Maps 2 GiB of address space without reserving memory for it. Since both calls must fail before
  // touching a byte, no page of it is ever filled.
  void* area = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(area, MAP_FAILED);
  std::span<std::byte> huge(static_cast<std::byte*>(area), length);
  auto stream = Stream_Client::New_Client(Interface);
  EXPECT_THROW(stream.Read(huge), Kelm::Constraint_Error);
  EXPECT_THROW(stream.Write(huge), Kelm::Constraint_Error);
  // Not even the page request of the first use has gone out: the length check comes before
  // opening.
  EXPECT_TRUE(Entered.empty());
  munmap(area, length);
}

// An error names the interface of the client that was called, not the ancestor that declares the
// method: Release on a Seekable_Reader_Client reports Seekable_Reader, although Releasable_Reader
// has it too.
TEST_F(Stream_Clients, ErrorsRaiseWithTheOperationsFullName) {
  std::byte buffer[4];
  auto readable = Readable_Client::New_Client(Interface);
  auto reader = Reader_Client::New_Client(Interface);
  auto releasable = Releasable_Reader_Client::New_Client(Interface);
  auto writer = Releasable_Writer_Client::New_Client(Interface);
  auto seekable = Seekable_Reader_Client::New_Client(Interface);
  auto stream = Stream_Client::New_Client(Interface);
  struct Case {
    std::function<void()> Run;
    const char* Message;
  } cases[] = {
      {[&] { readable.Open_Reader(); }, "Streams.Readable.Open_Reader"},
      {[&] { reader.Read(buffer); }, "Streams.Reader.Read"},
      {[&] { releasable.Read(buffer); }, "Streams.Releasable_Reader.Read"},
      {[&] { releasable.Release(); }, "Streams.Releasable_Reader.Release"},
      {[&] { writer.Write(Bytes("a")); }, "Streams.Releasable_Writer.Write"},
      {[&] { writer.Release(); }, "Streams.Releasable_Writer.Release"},
      {[&] { seekable.Seek(1); }, "Streams.Seekable_Reader.Seek"},
      {[&] { seekable.Release(); }, "Streams.Seekable_Reader.Release"},
      {[&] { stream.Write(Bytes("a")); }, "Streams.Stream.Write"},
  };
  // This answer applies to operations and not to page requests. The clients can therefore still
  // open, and the errors carry the operation's name instead of Open.
  Answer_Error(Invocation_Error::UNKNOWN_ERROR);
  for (const Case& c : cases) EXPECT_EQ(Raised<Objects::Invocation_Error>(c.Run), c.Message);
  Answer_Error(Invocation_Error::INTERRUPTED);
  // The same clients run again after their first failure. An interruption has its own exception
  // type, so that callers can handle it apart from other errors, but the message is the same.
  for (const Case& c : cases) EXPECT_EQ(Raised<Objects::Interrupted>(c.Run), c.Message);

  // No object is installed in slot 9999, so every request on it fails. An ancestor request fails
  // under its own name, while an operation fails earlier, when the client opens, and so reports
  // Open.
  auto gone = Seekable_Reader_Client::New_Client(9999);
  struct Ancestor {
    std::function<void()> Run;
    const char* Message;
  } ancestors[] = {
      {[&] { gone.Reader_Cap(); }, "Streams.Seekable_Reader.Reader_Cap"},
      {[&] { gone.Resource_Cap(); }, "Streams.Seekable_Reader.Resource_Cap"},
      {[&] { gone.Releasable_Reader_Cap(); }, "Streams.Seekable_Reader.Releasable_Reader_Cap"},
      {[&] { gone.Seekable_Cap(); }, "Streams.Seekable_Reader.Seekable_Cap"},
      {[&] { gone.Seek(0); }, "Streams.Seekable_Reader.Open"},
      {[&] { Releasable_Writer_Client::New_Client(9999).Writer_Cap(); }, "Streams.Releasable_Writer.Writer_Cap"},
      {[&] { Stream_Client::New_Client(9999).Reader_Cap(); }, "Streams.Stream.Reader_Cap"},
      {[&] { Readable_Client::New_Client(9999).Open_Reader(); }, "Streams.Readable.Open"},
  };
  for (const Ancestor& a : ancestors) EXPECT_EQ(Raised<Objects::Invocation_Error>(a.Run), a.Message);
}

TEST_F(Stream_Clients, AncestorNumbersAndOwnCapabilities) {
  auto seekable = Seekable_Reader_Client::New_Client(Interface);
  seekable.Reader_Cap();
  seekable.Resource_Cap();
  seekable.Releasable_Reader_Cap();
  seekable.Seekable_Cap();
  // The client's own interface is the capability it was given, returned without a request to the
  // service; the list below has no entry for it.
  EXPECT_EQ(seekable.Seekable_Reader_Cap(), Interface);
  auto stream = Stream_Client::New_Client(Interface);
  stream.Writer_Cap();
  EXPECT_EQ(stream.Stream_Cap(), Interface);
  // The first four are Seekable_Reader's ancestors in description order. The last 2 is Writer,
  // second among the ancestors of Stream.
  EXPECT_EQ(Service->Ancestor_Requests, (std::vector<Kelm::Word>{1, 2, 3, 4, 2}));
  EXPECT_EQ(Readable_Client::New_Client(Interface).Readable_Cap(), Interface);
  EXPECT_EQ(Reader_Client::New_Client(Interface).Reader_Cap(), Interface);
}

// The returned client holds the capability from the reply but has not fetched its methods. The
// first operation opens it, which is why inner sees a page request for two methods and then method
// 1, Release.
TEST_F(Stream_Clients, OpenReaderGivesANewClosedReleasableReader) {
  auto inner = Fake_Service::Make();
  Service->On_Call = [&](std::size_t, const Request&, Reply& reply) { reply.Send_Cap(inner->Interface_Object()); };
  Releasable_Reader_Client reader = Readable_Client::New_Client(Interface).Open_Reader();
  EXPECT_FALSE(reader.State().Open);
  EXPECT_NE(reader.Interface_Cap(), 0u);
  reader.Release();
  EXPECT_EQ(inner->Pages, (std::vector<std::vector<Kelm::Word>>{{0, 0, 2}}));
  EXPECT_EQ(inner->Calls.back().Method, 1u);
}

TEST_F(Stream_Clients, CloseOfTheReleasableClients) {
  struct Case {
    const char* Class;
    std::function<void(Kelm::Capability)> Close;
    std::size_t Release;
  } cases[] = {
      {"releasable reader", [](Kelm::Capability i) { Releasable_Reader_Client::New_Client(i).Close(); }, 1},
      {"releasable writer", [](Kelm::Capability i) { Releasable_Writer_Client::New_Client(i).Close(); }, 1},
      {"seekable reader", [](Kelm::Capability i) { Seekable_Reader_Client::New_Client(i).Close(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Class);
    auto service = Fake_Service::Make();
    const Kelm::Capability interface = service->Install();
    // Counted after Install, so the number includes the interface's own slot. One less after Close
    // means that the interface capability is gone too, along with every method capability fetched
    // on the way.
    const std::size_t slots = Kelm::Host::Used_Slots();
    // Closed with its interface set: opens, releases, deletes everything.
    c.Close(interface);
    ASSERT_EQ(service->Calls.size(), 1u);
    EXPECT_EQ(service->Calls[0].Method, c.Release);
    // The client was never opened before Close, so Close must fetch the method capabilities itself
    // in order to call Release.
    EXPECT_EQ(service->Pages.size(), 1u);
    EXPECT_EQ(Kelm::Host::Used_Slots(), slots - 1);
  }
  // With interface 0 nothing is called at all.
  Entered.clear();
  Releasable_Reader_Client().Close();
  EXPECT_TRUE(Entered.empty());
  // A failed Release is ignored; an interrupted one leaves the client as it was.
  Answer_Error(Invocation_Error::CLOSED);
  auto writer = Releasable_Writer_Client::New_Client(Interface);
  EXPECT_NO_THROW(writer.Close());
  Answer_Error(Invocation_Error::INTERRUPTED);
  auto reader = Releasable_Reader_Client::New_Client(Service->Install());
  const std::size_t slots = Kelm::Host::Used_Slots();
  // Close passes an interruption on instead of swallowing it, and deletes nothing first, so the
  // caller can call Close again or give up with Forget.
  EXPECT_EQ(Raised<Objects::Interrupted>([&] { reader.Close(); }), "Streams.Releasable_Reader.Release");
  EXPECT_EQ(Kelm::Host::Used_Slots(), slots + 2);  // its two method capabilities, still held
  // Forget gives the capabilities up without telling the service.
  const std::size_t calls = Service->Calls.size();
  reader.Forget();
  EXPECT_EQ(Service->Calls.size(), calls);
  // From slots + 2, Forget deletes the two method capabilities and the interface: three fewer, or
  // slots - 1.
  EXPECT_EQ(Kelm::Host::Used_Slots(), slots - 1);
  // A plain stream closes without a call.
  auto stream = Stream_Client::New_Client(Service->Install());
  stream.Write_Cap();
  stream.Close();
  // Stream has only Read and Write. Without a Release method there is nothing to tell the service,
  // and Close only gives up capabilities.
  EXPECT_EQ(Service->Calls.size(), calls);
}

}  // namespace
