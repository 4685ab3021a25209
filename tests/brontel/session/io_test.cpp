// Program IO: handles of the standard streams and of files by name, the
// bracket notation, the pending file name and the Directory's bounds.
#include <gtest/gtest.h>

#include "brontel/session/io.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/session/session_fixture.hpp"

namespace {

using Brontel::IO::Local_IO_Type;

class Program_IO : public Session_Test::Streams_And_Folder {
 protected:
  void Name(const std::string& text) {
    bool first = true;
    for (unsigned char c : text) {
      io.Name_Char(c, first);
      first = false;
    }
  }
  std::int32_t Open(const std::string& name, Brontel::IO::Open_Mode mode) {
    Name(name);
    return io.Open(mode);
  }
  std::vector<std::int32_t> Read_All(std::uint32_t handle) {
    std::vector<std::int32_t> codes;
    for (std::int32_t c = io.Get(handle); c != -1; c = io.Get(handle)) codes.push_back(c);
    return codes;
  }
  Local_IO_Type io;
};

TEST_F(Program_IO, Handles_Count_From_Three_And_A_Closed_One_Stays_Closed) {
  EXPECT_EQ(Open("ab", Brontel::IO::Write_Mode), 3);
  EXPECT_TRUE(Host_Exists("ab"));
  EXPECT_EQ(Open("cd", Brontel::IO::Write_Mode), 4);
  io.Close(3);
  // The number is not handed out again: a write meant for ab reaches no file.
  EXPECT_EQ(Open("ef", Brontel::IO::Write_Mode), 5);
  EXPECT_THROW(io.Put(3, 'x'), Brontel::IO::Closed_Handle);
  EXPECT_THROW(io.Get(3), Brontel::IO::Closed_Handle);
  EXPECT_THROW(io.Peek(3), Brontel::IO::Closed_Handle);
  io.Close(3);  // a second close does nothing
  io.Close(5);
  io.Close(4);
  EXPECT_EQ(Host_File("ef"), "");
  EXPECT_EQ(Output(), "");
  // A standard handle too, until the next evaluation.
  io.Close(1);
  EXPECT_THROW(io.Put(1, 'x'), Brontel::IO::Closed_Handle);
  io.Begin_Evaluation();
  io.Put(1, 'y');
  io.Put(1, 10);
  EXPECT_EQ(Output(), "y\n");
}

TEST_F(Program_IO, A_Peek_Leaves_The_Character_To_Be_Read) {
  Put_File("p", "[\"03BB\"]a\r\n");
  ASSERT_EQ(Open("p", Brontel::IO::Read_Mode), 3);
  EXPECT_EQ(io.Peek(3), 0x3BB);
  EXPECT_EQ(io.Peek(3), 0x3BB);
  EXPECT_EQ(io.Get(3), 0x3BB);
  EXPECT_EQ(io.Peek(3), 'a');
  EXPECT_EQ(Read_All(3), (std::vector<std::int32_t>{'a', 10}));
  EXPECT_EQ(io.Peek(3), -1);
  io.Close(3);
}

TEST_F(Program_IO, A_Written_File_Is_Committed_On_Close_And_Reads_Back) {
  ASSERT_EQ(Open("out.txt", Brontel::IO::Write_Mode), 3);
  for (std::uint32_t code : {104u, 0xE9u, 0x3BBu, 10u, 0x1F600u, 0x1234567u}) io.Put(3, code);
  io.Close(3);
  EXPECT_EQ(Host_File("out.txt"), "h\xE9[\"03BB\"]\n[\"01F600\"][\"01234567\"]");
  ASSERT_EQ(Open("out.txt", Brontel::IO::Read_Mode), 4);
  EXPECT_EQ(Read_All(4), (std::vector<std::int32_t>{104, 0xE9, 0x3BB, 10, 0x1F600, 0x1234567}));
  io.Close(4);
}

// The program IO of a handle goes with it: the stream layer's file slots
// that its program left open come back for the next, and a file it was
// writing and never closed is not committed.
TEST_F(Program_IO, Files_Left_Open_Give_Their_Slots_Back_Uncommitted) {
  Put_File("in", "x");
  std::int32_t held = 0;
  {
    Local_IO_Type left;
    const auto open = [&](const std::string& name, Brontel::IO::Open_Mode mode) {
      bool first = true;
      for (unsigned char c : name) {
        left.Name_Char(c, first);
        first = false;
      }
      return left.Open(mode);
    };
    ASSERT_EQ(open("w.txt", Brontel::IO::Write_Mode), 3);
    left.Put(3, 'h');
    left.Put(3, 'i');
    for (std::int32_t handle = open("in", Brontel::IO::Read_Mode); handle != -3;
         handle = open("in", Brontel::IO::Read_Mode)) {
      ASSERT_GE(handle, 4);
      ++held;
    }
    ASSERT_GT(held, 0);
    EXPECT_EQ(Open("in", Brontel::IO::Read_Mode), -3);
  }
  EXPECT_FALSE(Host_Exists("w.txt") && Host_File("w.txt") == "hi");
  for (std::int32_t k = 0; k <= held; ++k) {
    const std::int32_t handle = Open("in", Brontel::IO::Read_Mode);
    ASSERT_EQ(handle, 3 + k);
    EXPECT_EQ(io.Get(static_cast<std::uint32_t>(handle)), 'x');
  }
}

TEST_F(Program_IO, Reading_Skips_Carriage_Returns_And_Keeps_Brackets_That_Do_Not_Close) {
  Put_File("in.txt", "a\r\r\nb[x[\"12\"][\"00e9\"]");
  ASSERT_EQ(Open("in.txt", Brontel::IO::Read_Mode), 3);
  const std::string rest = "[x[\"12\"][\"00e9\"]";
  std::vector<std::int32_t> expected{'a', 10, 'b'};
  for (char c : rest) expected.push_back(c);
  EXPECT_EQ(Read_All(3), expected);
  io.Close(3);
}

TEST_F(Program_IO, Append_Creates_A_Missing_File_And_Extends_An_Existing_One) {
  ASSERT_EQ(Open("log", Brontel::IO::Append_Mode), 3);
  io.Put(3, 'x');
  io.Close(3);
  ASSERT_EQ(Open("log", Brontel::IO::Append_Mode), 4);
  io.Put(4, 'y');
  io.Close(4);
  EXPECT_EQ(Host_File("log"), "xy");
  // Writing truncates.
  ASSERT_EQ(Open("log", Brontel::IO::Write_Mode), 5);
  io.Put(5, 'z');
  io.Close(5);
  EXPECT_EQ(Host_File("log"), "z");
}

TEST_F(Program_IO, The_Pending_Name_Is_Used_Up_By_Every_Open) {
  Name("a\xCE");
  io.Name_Char(0x3BB, false);
  EXPECT_EQ(io.Path, "a\xCE?");
  EXPECT_EQ(io.Open(Brontel::IO::Read_Mode), -1);  // missing
  EXPECT_EQ(io.Path, "");
  Put_File("a", "1");
  // A name left half-sent by an abandoned evaluation is not opened later.
  Name("a");
  io.Begin_Evaluation();
  EXPECT_EQ(io.Open(Brontel::IO::Read_Mode), -1);
  EXPECT_THROW(io.Open(3), Kelm::Constraint_Error);
}

TEST_F(Program_IO, Names_Outside_The_Directory_Are_Refused) {
  // A writable package state, which a program must not reach.
  const std::filesystem::path state = Test_Support::Temporary_Folder("brontel-state");
  ASSERT_FALSE(state.empty());
  Kelm::Paths::Bind_Role("Files.Package_State", Test_Support::Host_Folder(state, Kelm::Host::Linux_Files::Access::WRITABLE));
  const struct {
    const char* name;
    std::int32_t result;
  } cases[] = {
      {"//state/modules/Prelude.hs", -4},
      {"//cache/x", -4},
      {"//library/x", -4},
      {"../x", -4},          // climbs above the Directory
      {"a/../../x", -4},
      {"/etc/passwd", -4},   // a path from the root
      {"", -1},
      {"log:1.txt", -6},     // no file's name: a ':' in the first part,
      {"a//b.txt", -6},      // an empty part,
      {"a:b/c.txt", -6},
      {"a/b:c.txt", -1},     // but a ':' after the first '/' is a name's
      {"a/..", -5},          // the Directory itself
      {"//./sub/../y", 3},   // a full name within the Directory
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Open(c.name, Brontel::IO::Write_Mode), c.result) << c.name;
    if (c.result == 3) io.Close(3);
  }
  EXPECT_TRUE(Host_Exists("y"));
  EXPECT_FALSE(std::filesystem::exists(state / "modules"));
  EXPECT_FALSE(std::filesystem::exists(state / "cache" / "x"));
  std::filesystem::remove_all(state);
}

TEST_F(Program_IO, A_File_Is_Used_Only_In_The_Direction_It_Was_Opened) {
  Put_File("r", "abc");
  ASSERT_EQ(Open("r", Brontel::IO::Read_Mode), 3);
  ASSERT_EQ(Open("w", Brontel::IO::Write_Mode), 4);
  EXPECT_THROW(io.Put(3, 'x'), Kelm::Use_Error);
  EXPECT_THROW(io.Get(4), Kelm::Use_Error);
  io.Close(3);
  io.Close(4);
  EXPECT_EQ(Host_File("r"), "abc");
}

TEST_F(Program_IO, Standard_Streams_And_Unknown_Handles) {
  io.Put(1, 0xE9);
  io.Put(1, 0x3BB);
  io.Put(0, 'A');
  io.Put(7, 'B');  // no file 7: standard output
  io.Put(1, 10);
  io.Put(2, 'e');
  EXPECT_EQ(Output(), "\xE9[\"03BB\"]AB\n");
  EXPECT_EQ(Error_Output(), "e");
  EXPECT_EQ(io.Get(1), -1);
  EXPECT_EQ(io.Get(2), -1);
  EXPECT_EQ(io.Get(9), -1);
  io.Close(1);
  io.Close(99);
}

TEST_F(Program_IO, Standard_Input_Flushes_Output_First_And_Ends_With_Minus_One) {
  input->assign({"x\r\n[\"00E9\"]"});
  io.Put(1, '?');
  EXPECT_EQ(io.Get(0), 'x');
  EXPECT_EQ(*out, std::vector<std::string>{"?"});  // the prompt came out before the read
  EXPECT_EQ(io.Get(0), 10);
  EXPECT_EQ(io.Get(0), 0xE9);
  EXPECT_EQ(io.Get(0), -1);
}

TEST_F(Program_IO, The_Null_Implementation_Does_Nothing) {
  Brontel::IO::Null_IO_Instance& null = Brontel::IO::Null_IO();
  null.Name_Char('a', true);
  EXPECT_EQ(null.Open(Brontel::IO::Write_Mode), -1);
  null.Put(1, 'a');
  null.Close(3);
  EXPECT_EQ(null.Get(0), -1);
  EXPECT_EQ(Output(), "");
  EXPECT_FALSE(Host_Exists("a"));
}

class Read_Only_Program_IO : public Program_IO {
 protected:
  Kelm::Host::Linux_Files::Access Folder_Access() const override { return Kelm::Host::Linux_Files::Access::READ_ONLY; }
};

TEST_F(Read_Only_Program_IO, Writing_Is_Not_Allowed_But_Reading_Is) {
  Put_File("r", "q");
  EXPECT_EQ(Open("new", Brontel::IO::Write_Mode), -2);
  EXPECT_EQ(Open("new", Brontel::IO::Append_Mode), -2);
  EXPECT_FALSE(Host_Exists("new"));
  ASSERT_EQ(Open("r", Brontel::IO::Read_Mode), 3);
  EXPECT_EQ(Read_All(3), std::vector<std::int32_t>{'q'});
  io.Close(3);
}

}  // namespace
