// The session's program IO: pieces handed over a line or a side at a time,
// UTF-8 for the program's characters, the local IO for everything else, the
// prompt shown before standard input is read, and files released at a line's end.
#include <gtest/gtest.h>

#include <utility>

#include "brontel/session/session_io.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/session/session_fixture.hpp"

namespace {

using Brontel::Repl::Session_IO;
using Piece = std::pair<std::string, bool>;  // text, error side

class Recording_Output final : public Brontel::Repl::Output_Interface {
 public:
  std::vector<Piece> Pieces;
  void Put_Output(std::string_view text, bool is_error) override { Pieces.emplace_back(text, is_error); }
};

class Session_IO_Test : public Session_Test::Streams_And_Folder {
 protected:
  void SetUp() override {
    Session_Test::Streams_And_Folder::SetUp();
    io.Output = &output;
  }
  void TearDown() override {
    io.Release_Files();
    Session_Test::Streams_And_Folder::TearDown();
  }
  void Put(std::uint32_t handle, std::string_view text) {
    for (unsigned char c : text) io.Put(handle, c);
  }
  std::int32_t Open(const std::string& name, Brontel::IO::Open_Mode mode) {
    bool first = true;
    for (unsigned char c : name) {
      io.Name_Char(c, first);
      first = false;
    }
    return io.Open(mode);
  }
  Session_IO io;
  Recording_Output output;
};

TEST_F(Session_IO_Test, Sides_Are_Handed_Over_Whole_Lines_Or_At_A_Switch) {
  Put(1, "ab");
  EXPECT_TRUE(output.Pieces.empty());
  Put(2, "c\n");
  Put(1, "xyz");
  Brontel::Repl::Write_Output(io, "boom\n", true);
  Put(1, "one\ntwo");
  Brontel::Repl::Flush_Output(io);
  Brontel::Repl::Flush_Output(io);  // nothing left: no empty piece
  EXPECT_EQ(output.Pieces, (std::vector<Piece>{{"ab", false},
                                               {"c\n", true},
                                               {"xyz", false},
                                               {"boom\n", true},
                                               {"one\n", false},
                                               {"two", false}}));
  EXPECT_EQ(Output(), "");
}

TEST_F(Session_IO_Test, Program_Characters_Are_Encoded_As_UTF_8) {
  io.Put(1, 0xE9);
  io.Put(1, 0x3BB);
  io.Put(1, 0x1F600);
  io.Put(1, 10);
  EXPECT_EQ(output.Pieces, (std::vector<Piece>{{"\xC3\xA9\xCE\xBB\xF0\x9F\x98\x80\n", false}}));
  EXPECT_THROW(io.Put(1, 0x110000), Kelm::Constraint_Error);
}

TEST_F(Session_IO_Test, A_Long_Text_Without_A_Line_End_Is_One_Piece) {
  const std::string text(3000, 'q');
  Brontel::Repl::Write_Output(io, text, false);
  Brontel::Repl::Flush_Output(io);
  ASSERT_EQ(output.Pieces.size(), 1u);
  EXPECT_EQ(output.Pieces[0].first, text);
}

TEST_F(Session_IO_Test, Without_An_Output_Object_The_Local_IO_Writes) {
  io.Output = nullptr;
  Put(1, "out\n");
  io.Put(1, 0xE9);  // the local IO writes a byte, not UTF-8
  Put(2, "err\n");
  EXPECT_EQ(Output(), "out\n\xE9");
  Kelm::Crtl::fflush(Kelm::Crtl::Stderr());
  EXPECT_EQ(Error_Output(), "err\n");
  EXPECT_TRUE(output.Pieces.empty());
  // A piece to hand over with no object to take it is a null access.
  io.Pending = "left";
  EXPECT_THROW(Brontel::Repl::Flush_Output(io), Kelm::Constraint_Error);
}

TEST_F(Session_IO_Test, Handle_Zero_And_Files_Go_To_The_Local_IO) {
  ASSERT_EQ(Open("f.txt", Brontel::IO::Write_Mode), 3);
  Put(3, "in file\n");
  io.Close(3);
  EXPECT_EQ(Host_File("f.txt"), "in file\n");
  Put(0, "zero");  // the local IO writes handle 0 on standard output
  EXPECT_EQ(Output(), "zero");
  EXPECT_TRUE(output.Pieces.empty());
}

TEST_F(Session_IO_Test, A_Prompt_Without_A_Line_End_Shows_Before_Standard_Input_Is_Read) {
  input->push_back("Bob\n");
  Put(1, "Name? ");
  EXPECT_EQ(io.Get(0), 'B');
  EXPECT_EQ(output.Pieces, (std::vector<Piece>{{"Name? ", false}}));
}

TEST_F(Session_IO_Test, Released_Files_Keep_Their_Old_Contents_And_Free_Their_Slots) {
  Put_File("old.txt", "before");
  ASSERT_EQ(Open("old.txt", Brontel::IO::Write_Mode), 3);
  Put(3, "after");
  ASSERT_EQ(Open("new.txt", Brontel::IO::Write_Mode), 4);
  Put(4, "never");
  io.Release_Files();
  EXPECT_EQ(Host_File("old.txt"), "before");
  EXPECT_EQ(Host_File("new.txt"), "");
  // The stream layer has eight file slots; all of them are free again, and
  // the handles count from 3 once more.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Open("r" + std::to_string(k), Brontel::IO::Write_Mode), 3 + k) << k;
  io.Release_Files();
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Open("s" + std::to_string(k), Brontel::IO::Write_Mode), 3 + k) << k;
}

}  // namespace
