// The launch handshake and the replies that end a process, against the host kernel.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/host/stream_services.hpp"
#include "kelm/runtime/clock_source.hpp"
#include "kelm/runtime/command_arguments.hpp"
#include "kelm/runtime/command_line_launch.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/launch_manifests.hpp"
#include "kelm/runtime/standard_streams.hpp"

namespace {

namespace Launch = Kelm::Command_Line::Launch;
namespace Host = Kelm::Host;

// What the launcher side of a test sees of the program's answers.
struct Replies {
  std::vector<Host::Reply_Message> Messages;
  std::vector<std::string> Buffers;  // the launcher buffer at each reply
};

// Builds a launch message: lines, caps, words and texts.
struct Launch_Message {
  std::string Text;
  std::vector<Host::Object_Ref> Caps;
  std::vector<Kelm::Word> Words;
  std::vector<std::string> Items;
  std::size_t Buffer_Length = 4096;
  bool Writable = true;
  bool Reply = true;
};

Host::Object_Ref Null_Object() {
  return Host::Make_Operation([](const Host::Request&, Host::Reply&) {});
}

// Collects the bytes written to it, one entry per invocation.
struct Recorder {
  std::shared_ptr<std::vector<std::string>> Writes = std::make_shared<std::vector<std::string>>();
  Host::Object_Ref Object() const {
    auto writes = Writes;
    return Host::Make_Operation([writes](const Host::Request& r, Host::Reply&) { writes->emplace_back(r.Text()); });
  }
};

class Launch_Test : public ::testing::Test {
 protected:
  std::unique_ptr<Launch::Launch_Record> record = std::make_unique<Launch::Launch_Record>();
  std::shared_ptr<Replies> replies = std::make_shared<Replies>();

  static void SetUpTestSuite() {
    Launch::Declare_Cap("Output", 0, false);
    Launch::Declare_Word("Core", 1, 262144);
    Launch::Declare_Boolean("Report", 2, true);
    Launch::Declare_Text_Item("Expression", 1, "default text");
    Launch::Declare_Text_Item("Main", 2, "");
    Launch::Declare_List("Files", 3, 3);
    Launch::Declare_Cap("Directory", 5, true);
    Launch::Declare_Cap("Clock", 6, false);
  }

  void SetUp() override {
    Host::Reset();
    Kelm::Command_Arguments::Reset();
    Kelm::Crtl::Reset_All_Streams();
  }
  // A launch left unanswered keeps low memory through its reply capability:
  // it is given back here, before the process's static tables go.
  void TearDown() override { Host::Reset(); }

  void Deliver(const Launch_Message& m) {
    std::vector<std::uint8_t> buffer(std::max<std::size_t>(m.Buffer_Length, 4096));
    std::size_t used = Kelm::Launch_Manifests::Put_Item(std::string_view(m.Text), buffer.data(), buffer.size(), 0);
    for (const std::string& item : m.Items)
      used = Kelm::Launch_Manifests::Put_Item(std::string_view(item), buffer.data(), buffer.size(), used);
    Host::Host_Message message;
    message.Words = m.Words;
    message.Caps = m.Caps;
    message.Bytes.resize(m.Buffer_Length);
    if (m.Buffer_Length > 0) std::memcpy(message.Bytes.data(), buffer.data(), std::min(used, m.Buffer_Length));
    message.Buffer_Length = m.Buffer_Length;
    message.Writable = m.Writable;
    if (m.Reply) {
      auto sink = replies;
      message.On_Reply = [sink](const Host::Reply_Message& reply) {
        sink->Messages.push_back(reply);
        sink->Buffers.emplace_back(reinterpret_cast<const char*>(reply.Message_Buffer.data()),
                                   reply.Message_Buffer.size());
      };
    }
    auto queue = Host::Make_Receive_Queue();
    Host::Queue_Message(*queue, std::move(message));
    Host::Install_At(2, Host::As_Object(queue));
  }

  // A minimal launch that binds: the required Directory only.
  Launch_Message Minimal() {
    Launch_Message m;
    m.Text = "c Directory\n";
    m.Caps = {Null_Object()};
    return m;
  }
};

TEST_F(Launch_Test, BindsByNameAcrossContinuedParts) {
  std::vector<std::weak_ptr<Host::Object>> extras;
  Launch_Message m;
  m.Text = "c Extra_1\nc OUTPUT\nc Extra_2\nc Extra_3\nc Extra_4\nc directory\nw Core\nl Files\ns Main\n";
  for (int i = 0; i < 6; ++i) m.Caps.push_back(Null_Object());
  for (int i : {0, 2, 3, 4}) extras.push_back(m.Caps[static_cast<std::size_t>(i)]);
  m.Words = {1000, 2};
  m.Items = {"first", "second", "main.hs"};
  Deliver(m);
  m.Caps.clear();
  Launch::Receive_Launch(*record);

  EXPECT_EQ(record->Cap_Count, 7);  // the highest declared slot is 6
  EXPECT_NE(Launch::Cap(*record, 0), 0u);
  EXPECT_NE(Launch::Cap(*record, 5), 0u);
  EXPECT_EQ(Launch::Cap(*record, 6), 0u);
  EXPECT_EQ(Launch::Cap(*record, 4), 0u);
  EXPECT_EQ(Launch::Cap(*record, 60), 0u);
  EXPECT_EQ(Launch::Declared_Cap(1), Launch::Cap(*record, 0));
  EXPECT_EQ(Launch::Declared_Cap(2), 0u);  // a word
  EXPECT_EQ(Launch::Word(*record, 1), 1000u);
  EXPECT_TRUE(Launch::Boolean_Word(*record, 2));  // its default
  EXPECT_EQ(Launch::Word(*record, 3), 2u);
  EXPECT_EQ(Launch::Text_Item(*record, 1), "default text");
  EXPECT_EQ(Launch::Text_Item(*record, 2), "main.hs");
  Kelm::Command_Line::Items::Item_List files = Launch::Text_List(*record, 3, 3);
  ASSERT_EQ(files.Count, 2);
  EXPECT_EQ(Kelm::Command_Line::Items::Item(files, 1), "first");
  EXPECT_EQ(Kelm::Command_Line::Items::Item(files, 2), "second");
  EXPECT_EQ(Launch::Text_Item(*record, 9), "");
  // Caps that a line named but no declaration took are deleted.
  for (const auto& extra : extras) EXPECT_TRUE(extra.expired());
  EXPECT_NE(Launch::Reply_Cap(), 0u);
  Launch::Set_Arguments("Test.Launch", Kelm::Command_Line::No_Items);
  EXPECT_EQ(Kelm::Command_Arguments::Command_Name(), "Test.Launch");
  EXPECT_EQ(Kelm::Command_Arguments::Argument_Count(), 0);
  Launch::Reply_Exit_Status(*record);
  ASSERT_EQ(replies->Messages.size(), 1u);
  EXPECT_EQ(replies->Messages[0].Words, (std::vector<Kelm::Word>{0}));
}

TEST_F(Launch_Test, WithoutABufferEverythingKeepsItsDefault) {
  Launch_Message m;
  m.Buffer_Length = 0;
  m.Writable = false;
  Deliver(m);
  try {
    Launch::Receive_Launch(*record);
    FAIL() << "no exception";
  } catch (const Kelm::Last_Chance::Failed& e) {
    EXPECT_EQ(e.Message(), "missing argument Directory");
  }
}

TEST_F(Launch_Test, AWordWithItsTopBitSetReadsAsTheLargestNatural) {
  Launch_Message m = Minimal();
  m.Text += "w Core\n";
  m.Words = {0xFFFFFFFFu};
  Deliver(m);
  Launch::Receive_Launch(*record);
  EXPECT_EQ(Launch::Word(*record, 1), 2147483647u);
  EXPECT_EQ(Launch::Word(*record, 3), 0u);  // a list not sent counts 0 texts
}

TEST_F(Launch_Test, MoreThan64CapsFailAfterTheReplyCapIsKept) {
  Launch_Message m = Minimal();
  std::vector<std::weak_ptr<Host::Object>> all;
  for (int i = 0; i < 65; ++i) m.Caps.push_back(Null_Object());
  for (auto& cap : m.Caps) all.push_back(cap);
  Deliver(m);
  m.Caps.clear();
  try {
    Launch::Receive_Launch(*record);
    FAIL() << "no exception";
  } catch (const Kelm::Last_Chance::Failed& e) {
    EXPECT_EQ(e.Message(), "the launch call has more than 64 caps");
    ASSERT_NE(Kelm::Last_Chance::Handler(), nullptr);
    Kelm::Last_Chance::Handler()(e.Message());
  }
  EXPECT_EQ(record->Cap_Count, 64);
  // Directory and 65 more: the 64th received cap is kept, the two after it
  // were deleted on arrival.
  EXPECT_FALSE(all[63].expired());
  EXPECT_TRUE(all[64].expired());
  EXPECT_TRUE(all[65].expired());
  ASSERT_EQ(replies->Messages.size(), 1u);
  const std::string text = "the launch call has more than 64 caps";
  EXPECT_EQ(replies->Messages[0].Words, (std::vector<Kelm::Word>{1, static_cast<Kelm::Word>(text.size())}));
  EXPECT_EQ(replies->Buffers[0].substr(0, text.size()), text);
}

TEST_F(Launch_Test, BadDeclarationTextsFailWithTheBindingMessage) {
  Launch_Message m = Minimal();
  m.Text += "w Output\n";
  m.Words = {1};
  Deliver(m);
  try {
    Launch::Receive_Launch(*record);
    FAIL() << "no exception";
  } catch (const Kelm::Last_Chance::Failed& e) {
    EXPECT_EQ(e.Message(), "Output is given as the wrong kind of value");
  }
}

TEST_F(Launch_Test, AFailureTextIsCutToTheLaunchersBuffer) {
  Launch_Message m = Minimal();
  m.Buffer_Length = 64;
  Deliver(m);
  Launch::Receive_Launch(*record);
  Launch::Reply_Failure(std::string(100, 'x'));
  ASSERT_EQ(replies->Messages.size(), 1u);
  EXPECT_EQ(replies->Messages[0].Words, (std::vector<Kelm::Word>{1, 64}));
  EXPECT_EQ(replies->Buffers[0], std::string(64, 'x'));
  // The launch is answered once: a later exit reply sends nothing.
  Launch::Reply_Exit_Status(*record);
  EXPECT_EQ(replies->Messages.size(), 1u);
}

TEST_F(Launch_Test, WithoutAWritableBufferAFailureIsItsStatusAlone) {
  Launch_Message m = Minimal();
  m.Writable = false;
  Deliver(m);
  Launch::Receive_Launch(*record);
  Launch::Reply_Failure("lost");
  ASSERT_EQ(replies->Messages.size(), 1u);
  EXPECT_EQ(replies->Messages[0].Words, (std::vector<Kelm::Word>{1}));
}

TEST_F(Launch_Test, AnExitStatusIsAFailureText) {
  Deliver(Minimal());
  Launch::Receive_Launch(*record);
  Kelm::Command_Arguments::Set_Exit_Status(3);
  Launch::Reply_Exit_Status(*record);
  ASSERT_EQ(replies->Messages.size(), 1u);
  EXPECT_EQ(replies->Messages[0].Words, (std::vector<Kelm::Word>{1, 13}));
  EXPECT_EQ(replies->Buffers[0].substr(0, 13), "exit status 3");
}

TEST_F(Launch_Test, OutputThatCannotBeWrittenAtTheEndFailsTheRun) {
  Launch_Message m = Minimal();
  m.Text += "c Output\n";
  // A full device: every write is refused.
  m.Caps.push_back(Host::Make_Operation(
      [](const Host::Request&, Host::Reply& reply) { reply.Send_Error(Kelm::Invocation::Invocation_Error::UNKNOWN_ERROR); }));
  Deliver(m);
  Launch::Receive_Launch(*record);
  Launch::Bind_Role(*record, "Streams.Standard_Output", 0);
  Kelm::Crtl::fputc('x', Kelm::Crtl::Stdout());  // held until the end: no line end
  Launch::Reply_Exit_Status(*record);
  ASSERT_EQ(replies->Messages.size(), 1u);
  const std::string text = "standard output: write failed";
  EXPECT_EQ(replies->Messages[0].Words, (std::vector<Kelm::Word>{1, static_cast<Kelm::Word>(text.size())}));
  EXPECT_EQ(replies->Buffers[0].substr(0, text.size()), text);
}

TEST_F(Launch_Test, TheSuccessReplyCarriesWordsCapsAndItems) {
  Deliver(Minimal());
  Launch::Receive_Launch(*record);
  EXPECT_THROW(Launch::Set_Reply_Word(*record, 0, 1), Kelm::Constraint_Error);
  Launch::Set_Reply_Word(*record, 2, 5);
  Launch::Set_Reply_Word(*record, 8, 9);  // ignored
  Launch::Set_Reply_Boolean(*record, 1, true);
  Launch::Set_Reply_Cap(*record, 0, Launch::Cap(*record, 5));
  Launch::Set_Reply_Cap(*record, 4, 1);  // ignored
  Launch::Add_Reply_Item(*record, "ok");
  Launch::Reply_Exit_Status(*record);
  ASSERT_EQ(replies->Messages.size(), 1u);
  EXPECT_EQ(replies->Messages[0].Words, (std::vector<Kelm::Word>{0, 1, 5}));
  EXPECT_EQ(replies->Messages[0].Caps.size(), 1u);
  EXPECT_EQ(replies->Buffers[0].substr(0, 8), std::string("\x02\0\0\0ok\0\0", 8));
}

TEST_F(Launch_Test, WithoutAReplyCapTheExitReplyDoesNothing) {
  Launch_Message m = Minimal();
  m.Reply = false;
  Recorder output;
  m.Text += "c Output\n";
  m.Caps.push_back(output.Object());
  Deliver(m);
  Launch::Receive_Launch(*record);
  EXPECT_EQ(Launch::Reply_Cap(), 0u);
  Launch::Bind_Role(*record, "streams.standard_OUTPUT", 0);
  Kelm::Crtl::fputc('a', Kelm::Crtl::Stdout());
  Launch::Reply_Exit_Status(*record);
  EXPECT_TRUE(output.Writes->empty());  // not even flushed
  Launch::Reply_Failure("x");           // flushes, adds no line end, sends nothing
  EXPECT_EQ(*output.Writes, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(replies->Messages.empty());
}

TEST_F(Launch_Test, RolesBindStreamsAndTheClock) {
  Launch_Message m = Minimal();
  Recorder output;
  m.Text += "c Output\nc Clock\n";
  m.Caps.push_back(output.Object());
  m.Caps.push_back(Host::Stream_Services::Make_Clock());
  Deliver(m);
  Launch::Receive_Launch(*record);
  EXPECT_EQ(Kelm::Standard_Streams::Standard_Output(), 0u);  // unset until bound
  Launch::Bind_Role(*record, "Time.Clock_Service", 4);  // slot 4 is empty: nothing
  EXPECT_FALSE(Kelm::Clock_Source::Has_Source());
  Launch::Bind_Role(*record, "Streams.Standard_Output", 0);
  EXPECT_EQ(Kelm::Standard_Streams::Standard_Output(), Launch::Cap(*record, 0));
  Launch::Bind_Role(*record, "TIME.clock_service", 6);
  ASSERT_TRUE(Kelm::Clock_Source::Has_Source());
  std::int64_t now = Kelm::Clock_Source::Realtime();
  EXPECT_GT(now, std::int64_t{1700000000} * 1000000000);
  Kelm::Crtl::fwrite("abc", 1, 3, Kelm::Crtl::Stdout());
  EXPECT_TRUE(output.Writes->empty());  // standard output goes at a line end
  Kelm::Crtl::fputc('\n', Kelm::Crtl::Stdout());
  EXPECT_EQ(*output.Writes, (std::vector<std::string>{"abc\n"}));
  Launch::Reply_Exit_Status(*record);
}

}  // namespace
