// The stream layer's standard streams over capabilities of the host kernel:
// when output is sent, and how input is read.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/standard_streams.hpp"

namespace {

namespace Crtl = Kelm::Crtl;
namespace Host = Kelm::Host;

// Puts recording operations behind the three standard streams. Each write arrives as one string in
// out or err, so the vectors show how the stream layer cuts output into messages; input holds the
// replies still to be served, and reads counts the requests made for them.
class Standard_Streams_Test : public ::testing::Test {
 protected:
  // Shared ownership, because the operations installed in the kernel hold these objects too.
  std::shared_ptr<std::vector<std::string>> out = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<std::string>> err = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::deque<std::string>> input = std::make_shared<std::deque<std::string>>();
  std::shared_ptr<int> reads = std::make_shared<int>(0);

  static Host::Object_Ref Recorder(std::shared_ptr<std::vector<std::string>> writes) {
    return Host::Make_Operation([writes](const Host::Request& r, Host::Reply&) { writes->emplace_back(r.Text()); });
  }

  void SetUp() override {
    Host::Reset();
    Crtl::Reset_All_Streams();
    // Local copies let the operation capture the shared pointers themselves instead of the
    // fixture's this.
    auto chunks = input;
    auto count = reads;
    Host::Object_Ref in = Host::Make_Operation([chunks, count](const Host::Request& r, Host::Reply& reply) {
      ++*count;
      EXPECT_EQ(r.Offered, 1024u);  // one buffer of the stream's size is offered
      if (chunks->empty()) {
        // With no chunks left, a reply of zero tells the stream that its input has ended.
        reply.Send_Word(0);
        return;
      }
      reply.Send_Text(chunks->front());
      chunks->pop_front();
    });
    Kelm::Standard_Streams::Set(Host::Install(in), Host::Install(Recorder(out)), Host::Install(Recorder(err)));
  }
  void TearDown() override {
    Crtl::Reset_All_Streams();
    // Clears the capabilities so that none of them outlasts the kernel reset that follows.
    Kelm::Standard_Streams::Set(0, 0, 0);
    Host::Reset();
  }
};

TEST_F(Standard_Streams_Test, OutputGoesAtLineEndsAndErrorAtEachCall) {
  Crtl::fwrite("abc", 1, 3, Crtl::Stdout());
  EXPECT_TRUE(out->empty());
  Crtl::fwrite("abc", 1, 3, Crtl::Stderr());
  EXPECT_EQ(*err, (std::vector<std::string>{"abc"}));
  Crtl::fwrite("d\nef\ng", 1, 6, Crtl::Stdout());
  // The held "abc" joins "d\n" in the first message, "ef\n" is the second, and "g" has no line end
  // yet, so it waits.
  EXPECT_EQ(*out, (std::vector<std::string>{"abcd\n", "ef\n"}));
  EXPECT_TRUE(Crtl::Line_Started(Crtl::Stdout()));
  EXPECT_EQ(Crtl::fflush(Crtl::Stdout()), 0);
  EXPECT_EQ(out->back(), "g");
  EXPECT_TRUE(Crtl::Line_Started(Crtl::Stdout()));  // flushing does not end the line
  Crtl::fputc('\n', Crtl::Stdout());
  EXPECT_FALSE(Crtl::Line_Started(Crtl::Stdout()));
}

TEST_F(Standard_Streams_Test, AFullBufferIsOneMessage) {
  std::string block(1024, 'x');
  // There is no newline here: reaching 1,024 bytes is what sends the message.
  Crtl::fwrite(block.data(), 1, block.size(), Crtl::Stdout());
  ASSERT_EQ(out->size(), 1u);
  EXPECT_EQ((*out)[0], block);
  // 1,000 bytes are short of a full buffer, so they stay held until the flush.
  Crtl::fwrite(block.data(), 1, 1000, Crtl::Stdout());
  Crtl::fflush(0);  // every stream that holds bytes
  ASSERT_EQ(out->size(), 2u);
  EXPECT_EQ((*out)[1].size(), 1000u);
}

TEST_F(Standard_Streams_Test, AStreamWithoutItsCapDropsWhatIsWritten) {
  Kelm::Standard_Streams::Set_Standard_Output(0);
  // The caller sees an ordinary success; the byte is simply not delivered.
  EXPECT_EQ(Crtl::fputc('a', Crtl::Stdout()), 'a');
  EXPECT_EQ(Crtl::fflush(Crtl::Stdout()), 0);
  EXPECT_TRUE(out->empty());
  EXPECT_EQ(Kelm::Standard_Streams::Standard_Output(), 0u);  // not loaded from slot 2
}

TEST_F(Standard_Streams_Test, InputIsReadOneReplyAtATime) {
  input->assign({"ab\n", "cd"});
  int byte = 0, end = 0, available = 0;
  Crtl::getc_immediate_nowait(Crtl::Stdin(), byte, end, available);
  EXPECT_EQ(available, 0);  // nothing without a read
  EXPECT_EQ(*reads, 0);
  char line[8];
  // The line buffer has room for more, but the newline in the first reply ends the call before a
  // second read is needed.
  ASSERT_EQ(Crtl::fgets(line, sizeof line, Crtl::Stdin()), line);
  EXPECT_STREQ(line, "ab\n");
  EXPECT_EQ(*reads, 1);
  // This read fetches "cd"; the 'd' stays buffered, so the call that does not wait can take it.
  EXPECT_EQ(Crtl::fgetc(Crtl::Stdin()), 'c');
  Crtl::getc_immediate_nowait(Crtl::Stdin(), byte, end, available);
  EXPECT_EQ(available, 1);
  EXPECT_EQ(byte, 'd');
  // The buffer is empty now, so this one does ask the capability and gets the zero reply.
  Crtl::getc_immediate(Crtl::Stdin(), byte, end);
  EXPECT_EQ(byte, -1);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(Crtl::feof(Crtl::Stdin()), 1);
  Crtl::clearerr(Crtl::Stdin());
  EXPECT_EQ(Crtl::feof(Crtl::Stdin()), 0);
  EXPECT_EQ(Crtl::fgetc(Crtl::Stdout()), -1);  // output streams meet the end at once
}

}  // namespace
