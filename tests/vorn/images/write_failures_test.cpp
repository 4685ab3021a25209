// Tests of a failed image write after its file was created, over recording
// file providers: the file is closed uncommitted and, when the write made it,
// removed; the file layer's error goes on unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/file_streams.hpp"
#include "kelm/runtime/named_files.hpp"
#include "tests/vorn/machine_fixture.hpp"
#include "vorn/handles.hpp"
#include "vorn/images/images.hpp"

namespace {

namespace FS = Kelm::File_Streams;
namespace NF = Kelm::Named_Files;
namespace Img = Vorn::Handles::Images;

// Files that open, then refuse writes or the commit as told.
class Recording_Files final : public FS::File_Provider {
 public:
  // Opening succeeds for any name, so a failure in these tests can only come from Write or from
  // the commit.
  FS::Open_Result Open(int, std::string_view name, FS::File_Mode) override {
    log.push_back("open " + std::string(name));
    return FS::Open_Result::OPENED;
  }
  bool Exists(std::string_view) override { return exists; }
  FS::Open_Result Reopen(int, FS::File_Mode) override { return FS::Open_Result::FAILED; }
  std::size_t Read(int, std::span<std::uint8_t>) override { return 0; }
  // The bytes are counted before the answer is given, so a refused write still adds to written.
  bool Write(int, std::span<const std::uint8_t> bytes) override {
    written += bytes.size();
    return !fail_write;
  }
  FS::Size_Result Size(int) override { return {}; }
  // The call is logged before it is answered, so a refused commit shows up as "close commit".
  // fail_commit makes an uncommitted close fail as well.
  bool Close(int, bool commit) override {
    log.push_back(commit ? "close commit" : "close");
    return !fail_commit;
  }
  // The answer to Exists for whatever name is asked. The tests use it to say whether the target
  // was there before the write.
  bool exists = false;
  bool fail_write = false;
  bool fail_commit = false;
  std::size_t written = 0;
  std::vector<std::string> log;
};

// Records deletions; nothing else is asked of it here.
class Recording_Names final : public NF::Named_File_Provider {
 public:
  // Takes the file provider's log by reference, so that deletions fall into one sequence with
  // opens and closes. That log must outlive this object.
  explicit Recording_Names(std::vector<std::string>& log) : log_(log) {}
  std::string Full_Name(std::string_view name) override { return std::string(name); }
  std::string Current_Directory() override { return "//."; }
  void Set_Directory(std::string_view) override {}
  // Stays false even when files.exists is true, so the test of a file that was there before passes
  // only if the writer goes by the file provider's answer.
  bool Exists(std::string_view) override { return false; }
  NF::Entry_Kind Kind(std::string_view) override { return NF::Entry_Kind::ORDINARY_FILE; }
  NF::File_Size Size(std::string_view) override { return 0; }
  NF::File_Time Modification_Time(std::string_view) override { return 0; }
  void Search(std::string_view, NF::Entry_Receiver&) override {}
  void Create_Directory(std::string_view) override {}
  void Delete_File(std::string_view name) override { log_.push_back("delete " + std::string(name)); }
  void Delete_Directory(std::string_view) override {}
  void Rename(std::string_view, std::string_view) override {}
  void Copy_File(std::string_view, std::string_view) override {}

 private:
  std::vector<std::string>& log_;
};

class Image_Write_Failures : public ::testing::Test {
 protected:
  void SetUp() override {
    Kelm::Crtl::Reset_All_Streams();
    FS::Set_Provider(&files);
    NF::Set_Provider(&names);
  }
  // The streams are released while the recording provider is still set. The providers are then
  // unset because both are members of the fixture, which gtest destroys after TearDown, and the
  // pointers would dangle.
  void TearDown() override {
    FS::Release_All();
    FS::Set_Provider(nullptr);
    NF::Set_Provider(nullptr);
  }
  Recording_Files files;
  // Must be declared after files, since it binds to files.log when it is constructed.
  Recording_Names names{files.log};
  Vorn::Handles::Handle h = Vorn::Handles::Create(64);
};

TEST_F(Image_Write_Failures, A_Good_Write_Is_One_Committed_File) {
  Img::Write(h, "m.vrnx", {}, "x");
  // The sum over all Write calls for an image without names. A change to the image's layout or to
  // the text "x" can change this number.
  EXPECT_EQ(files.written, 203u);
  EXPECT_EQ(files.log, (std::vector<std::string>{"open m.vrnx", "close commit"}));
}

// The uncommitted close has to come before the deletion, and the first stream slot must be free
// again after the error.
TEST_F(Image_Write_Failures, A_Refused_Write_Removes_The_File_It_Made) {
  files.fail_write = true;
  EXPECT_THROW(Img::Write(h, "m.vrnx", {}, "x"), Kelm::Use_Error);
  EXPECT_EQ(files.log, (std::vector<std::string>{"open m.vrnx", "close", "delete m.vrnx"}));
  EXPECT_FALSE(FS::Is_Open(FS::First_Slot));
}

// The refused commit is the only close: the writer doesn't close a second time before it deletes
// the file.
TEST_F(Image_Write_Failures, A_Refused_Commit_Removes_The_File_It_Made) {
  files.fail_commit = true;
  EXPECT_THROW(Img::Write(h, "m.vrnx", {}, "x"), Kelm::Use_Error);
  EXPECT_EQ(files.log, (std::vector<std::string>{"open m.vrnx", "close commit", "delete m.vrnx"}));
}

// The same refusal as for a new file, but the log ends at the uncommitted close: no deletion may
// follow for a file the write didn't make.
TEST_F(Image_Write_Failures, A_File_That_Was_There_Before_Is_Left_As_It_Was) {
  files.exists = true;
  files.fail_write = true;
  EXPECT_THROW(Img::Write(h, "m.vrnx", {}, "x"), Kelm::Use_Error);
  EXPECT_EQ(files.log, (std::vector<std::string>{"open m.vrnx", "close"}));
}

// A foreign object that logs what the writer asks of it.
class Logged_Foreign final : public Vorn::Foreign_Object_Interface {
 public:
  Logged_Foreign(std::vector<std::string>& log, Vorn::Object child) : log_(log), child_(child) {}
  std::string Class_Name() const override {
    log_.push_back("class name");
    return "logged";
  }
  Vorn::Byte_Array Serialize() const override {
    log_.push_back("serialize");
    return Vorn::Byte_Array{7};
  }
  // Hands out child_ itself, not a copy, so the visitor can replace the held object in place.
  void Children(const std::function<void(Vorn::Object&)>& visit) override {
    log_.push_back("children");
    visit(child_);
  }
  void Release() override {}

 private:
  std::vector<std::string>& log_;
  Vorn::Object child_;
};

// The outside code is called in one order: the import question while names
// are given, a foreign object's children while the graph is collected, its
// class name and bytes while its section is written, the annotations after
// the symbols, and the file last, once everything is known.
TEST_F(Image_Write_Failures, The_Outside_Calls_Come_In_Their_Order) {
  using namespace Vorn_Test;
  Vorn::Machines::Instance& m = Vorn::Handles::Machine(h);
  // One cell, S 1, reached in three ways: as the value of imp, as the foreign object's child and
  // inside g.
  const Vorn::Object shared = Ap(m, S(), Int(1));
  Vorn::Handles::Bind(h, "imp", shared);
  Vorn::Handles::Bind(h, "f", Vorn::Handles::Add_Foreign_Object(h, std::make_unique<Logged_Foreign>(files.log, shared)));
  Vorn::Handles::Bind(h, "g", Ap(m, shared, Vorn::Handles::Symbol(h, "s")));
  Img::Write(
      h, "m.vrnx", {"f", "g"}, "x",
      [&](const std::string& name) {
        files.log.push_back("annotation " + name);
        return Vorn::Byte_Array{};
      },
      [&](const std::string& name) {
        files.log.push_back("import? " + name);
        return false;
      });
  // The import question is put for imp and g but not for f, which is bound to the foreign object
  // itself; annotations are asked only for the two names given. As the open comes after all of
  // these calls, a callback that throws does so before there is a file to remove.
  EXPECT_EQ(files.log, (std::vector<std::string>{"import? imp", "import? g", "children", "class name", "serialize",
                                                 "annotation f", "annotation g", "open m.vrnx", "close commit"}));
}

TEST_F(Image_Write_Failures, Without_A_File_Provider_Nothing_Is_Made) {
  FS::Set_Provider(nullptr);
  try {
    Img::Write(h, "m.vrnx", {}, "x");
    ADD_FAILURE() << "no error";
  } catch (const Kelm::Name_Error& e) {
    EXPECT_STREQ(e.what(), "'m.vrnx': the file can't be created (the program has no files)");
  }
  // The name provider is still set here, so the empty log also shows that no deletion was tried.
  EXPECT_TRUE(files.log.empty());
}

}  // namespace
