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

namespace C = Kelm::Crtl;
namespace H = Kelm::Host;

class Standard_Streams_Test : public ::testing::Test {
 protected:
  std::shared_ptr<std::vector<std::string>> out = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<std::string>> err = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::deque<std::string>> input = std::make_shared<std::deque<std::string>>();
  std::shared_ptr<int> reads = std::make_shared<int>(0);

  static H::Object_Ref Recorder(std::shared_ptr<std::vector<std::string>> writes) {
    return H::Make_Operation([writes](const H::Request& r, H::Reply&) { writes->emplace_back(r.Text()); });
  }

  void SetUp() override {
    H::Reset();
    C::Reset_All_Streams();
    auto chunks = input;
    auto count = reads;
    H::Object_Ref in = H::Make_Operation([chunks, count](const H::Request& r, H::Reply& reply) {
      ++*count;
      EXPECT_EQ(r.Offered, 1024u);  // one buffer of the stream's size is offered
      if (chunks->empty()) {
        reply.Send_Word(0);
        return;
      }
      reply.Send_Text(chunks->front());
      chunks->pop_front();
    });
    Kelm::Standard_Streams::Set(H::Install(in), H::Install(Recorder(out)), H::Install(Recorder(err)));
  }
  void TearDown() override {
    C::Reset_All_Streams();
    Kelm::Standard_Streams::Set(0, 0, 0);
    H::Reset();
  }
};

TEST_F(Standard_Streams_Test, OutputGoesAtLineEndsAndErrorAtEachCall) {
  C::fwrite("abc", 1, 3, C::Stdout());
  EXPECT_TRUE(out->empty());
  C::fwrite("abc", 1, 3, C::Stderr());
  EXPECT_EQ(*err, (std::vector<std::string>{"abc"}));
  C::fwrite("d\nef\ng", 1, 6, C::Stdout());
  EXPECT_EQ(*out, (std::vector<std::string>{"abcd\n", "ef\n"}));
  EXPECT_TRUE(C::Line_Started(C::Stdout()));
  EXPECT_EQ(C::fflush(C::Stdout()), 0);
  EXPECT_EQ(out->back(), "g");
  EXPECT_TRUE(C::Line_Started(C::Stdout()));  // flushing does not end the line
  C::fputc('\n', C::Stdout());
  EXPECT_FALSE(C::Line_Started(C::Stdout()));
}

TEST_F(Standard_Streams_Test, AFullBufferIsOneMessage) {
  std::string block(1024, 'x');
  C::fwrite(block.data(), 1, block.size(), C::Stdout());
  ASSERT_EQ(out->size(), 1u);
  EXPECT_EQ((*out)[0], block);
  C::fwrite(block.data(), 1, 1000, C::Stdout());
  C::fflush(0);  // every stream that holds bytes
  ASSERT_EQ(out->size(), 2u);
  EXPECT_EQ((*out)[1].size(), 1000u);
}

TEST_F(Standard_Streams_Test, AStreamWithoutItsCapDropsWhatIsWritten) {
  Kelm::Standard_Streams::Set_Standard_Output(0);
  EXPECT_EQ(C::fputc('a', C::Stdout()), 'a');
  EXPECT_EQ(C::fflush(C::Stdout()), 0);
  EXPECT_TRUE(out->empty());
  EXPECT_EQ(Kelm::Standard_Streams::Standard_Output(), 0u);  // not loaded from slot 2
}

TEST_F(Standard_Streams_Test, InputIsReadOneReplyAtATime) {
  input->assign({"ab\n", "cd"});
  int byte = 0, end = 0, available = 0;
  C::getc_immediate_nowait(C::Stdin(), byte, end, available);
  EXPECT_EQ(available, 0);  // nothing without a read
  EXPECT_EQ(*reads, 0);
  char line[8];
  ASSERT_EQ(C::fgets(line, sizeof line, C::Stdin()), line);
  EXPECT_STREQ(line, "ab\n");
  EXPECT_EQ(*reads, 1);
  EXPECT_EQ(C::fgetc(C::Stdin()), 'c');
  C::getc_immediate_nowait(C::Stdin(), byte, end, available);
  EXPECT_EQ(available, 1);
  EXPECT_EQ(byte, 'd');
  C::getc_immediate(C::Stdin(), byte, end);
  EXPECT_EQ(byte, -1);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(C::feof(C::Stdin()), 1);
  C::clearerr(C::Stdin());
  EXPECT_EQ(C::feof(C::Stdin()), 0);
  EXPECT_EQ(C::fgetc(C::Stdout()), -1);  // output streams meet the end at once
}

}  // namespace
