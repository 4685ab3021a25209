// Tests of the text file provider's slots over real folders: what opening
// answers, new versions that change a file only at a committed close, and
// reading a version being written; and of the package library lookup.
#include "kelm/runtime/path_text_files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kelm/host/file_services.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/libraries.hpp"
#include "kelm/runtime/paths.hpp"
#include "tests/support/files.hpp"
#include "tests/support/host_folders.hpp"

namespace {

namespace FS = Kelm::File_Streams;
namespace P = Kelm::Paths;
namespace fs = std::filesystem;
using FS::File_Mode;
using FS::Open_Result;
using Kelm::Host::Linux_Files::Access;

alignas(16) std::byte Invoke_Buffer[4096];  // static, so below 4 GiB

using Test_Support::Get;
using Test_Support::Put;

// Each test works in a temporary folder of its own, where "cur" serves as the current directory.
// The path bindings belong to the process, so they are reset both before and after a test.
class Text_Files : public ::testing::Test {
 protected:
  void SetUp() override {
    Kelm::System_Calls::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
    root = Test_Support::Temporary_Folder("kelm-text-files");
    // With an empty root the folders below would be made relative to the working directory of the
    // test run, so the setup stops here.
    ASSERT_FALSE(root.empty());
    fs::create_directories(root / "cur" / "dir");
    Put(root / "cur" / "file", "contents");
    P::Reset();
  }
  void TearDown() override {
    // Every slot is closed without a commit, open or not, so a test may end with a slot still
    // open. This happens before the folder is removed.
    for (int slot = FS::First_Slot; slot <= FS::Last_Slot; ++slot) provider.Close(slot, false);
    P::Reset();
    fs::remove_all(root);
  }
  Kelm::Capability Folder(const fs::path& path, Access access) { return Test_Support::Host_Folder(path, access); }
  // The role decides how the current directory is bound and the access what the folder permits, so
  // a caller has to choose a matching pair.
  void Bind_Current(const char* role, Access access) { P::Bind_Role(role, Folder(root / "cur", access)); }
  std::string Read_All(int slot) {
    std::string text;
    // The buffer is smaller than the texts on purpose. "contents" takes a read of 7 bytes, one of
    // 1 byte and a last one that returns 0, so the position has to advance from call to call.
    std::uint8_t buffer[7];
    for (std::size_t n = provider.Read(slot, buffer); n > 0; n = provider.Read(slot, buffer))
      text.append(reinterpret_cast<const char*>(buffer), n);
    return text;
  }
  bool Write(int slot, std::string_view text) {
    return provider.Write(slot, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  fs::path root;
  Kelm::Paths::Text_Files::Provider_Type provider;
};

TEST_F(Text_Files, WhatOpeningAnswers) {
  Bind_Current("Files.Current_Writable_Directory", Access::WRITABLE);
  EXPECT_EQ(provider.Open(4, "file", File_Mode::READ_FILE), Open_Result::OPENED);
  EXPECT_EQ(Read_All(4), "contents");
  EXPECT_FALSE(Write(4, "x"));  // a slot opened for reading
  EXPECT_EQ(provider.Size(4).Size, 8);
  EXPECT_TRUE(provider.Close(4, true));
  // A directory is not a text file: opening it for reading answers that nothing was found, while
  // opening it for writing is refused.
  EXPECT_EQ(provider.Open(4, "dir", File_Mode::READ_FILE), Open_Result::NOT_FOUND);
  EXPECT_EQ(provider.Open(4, "dir", File_Mode::WRITE_FILE), Open_Result::NOT_ALLOWED);
  // Appending needs an existing file; unlike writing, it doesn't create one.
  EXPECT_EQ(provider.Open(4, "missing", File_Mode::APPEND_FILE), Open_Result::NOT_FOUND);
  EXPECT_EQ(provider.Open(4, "missing", File_Mode::READ_FILE), Open_Result::NOT_FOUND);
  EXPECT_EQ(provider.Open(4, "//.", File_Mode::READ_FILE), Open_Result::NOT_FOUND);
  EXPECT_EQ(provider.Open(4, "..", File_Mode::READ_FILE), Open_Result::NOT_FOUND);
  // None of the failed opens since the close has taken the slot, so it has no size to report.
  EXPECT_FALSE(provider.Size(4).Known);
  // A full name of 257 bytes is refused; 256 are taken.
  std::string name(256 - 4, 'n');  // "//./" and the name
  // The limit applies to the full name: the four characters of "//./" and 252 n's make 256. One
  // more n makes 257, and the open below fails.
  EXPECT_EQ(P::Parse_Path(name).size(), 256u);
  EXPECT_EQ(provider.Open(5, name, File_Mode::WRITE_FILE), Open_Result::OPENED);
  EXPECT_TRUE(provider.Close(5, true));
  EXPECT_TRUE(fs::exists(root / "cur" / name));
  EXPECT_EQ(provider.Open(5, name + "n", File_Mode::WRITE_FILE), Open_Result::NOT_FOUND);
  EXPECT_TRUE(provider.Exists("file"));
  EXPECT_FALSE(provider.Exists("dir"));
  EXPECT_FALSE(provider.Exists("//."));
  EXPECT_FALSE(provider.Exists("nope/x"));
  // Slots 3 and 12 lie outside the provider's range. A wrong slot number is a caller's error and
  // raises, whereas a bad file name only gives a result.
  EXPECT_THROW(provider.Open(3, "file", File_Mode::READ_FILE), Kelm::Constraint_Error);
  EXPECT_THROW(provider.Read(12, {}), Kelm::Constraint_Error);
}

TEST_F(Text_Files, VersionsChangeTheFileOnlyAtACommittedClose) {
  Bind_Current("Files.Current_Writable_Directory", Access::WRITABLE);
  // Writing goes to a new version beside the file. Only Close with true puts it in the file's
  // place, so the old contents stay readable on disk until then.
  ASSERT_EQ(provider.Open(6, "file", File_Mode::WRITE_FILE), Open_Result::OPENED);
  EXPECT_TRUE(Write(6, "new text"));
  EXPECT_EQ(Get(root / "cur" / "file"), "contents");
  EXPECT_EQ(provider.Size(6).Size, 8);
  // Reading the slot again sees the uncommitted version from its start.
  ASSERT_EQ(provider.Reopen(6, File_Mode::READ_FILE), Open_Result::OPENED);
  EXPECT_EQ(Read_All(6), "new text");
  // Closing with false drops the version, even after it has been read back through the slot.
  EXPECT_TRUE(provider.Close(6, false));
  EXPECT_EQ(Get(root / "cur" / "file"), "contents");

  // The new version starts with the file's present contents, and writes go after them. The file
  // itself still changes only at the commit.
  ASSERT_EQ(provider.Open(6, "file", File_Mode::APPEND_FILE), Open_Result::OPENED);
  EXPECT_TRUE(Write(6, " and more"));
  EXPECT_EQ(Read_All(6), "");  // a slot being written reads nothing
  EXPECT_TRUE(provider.Close(6, true));
  EXPECT_EQ(Get(root / "cur" / "file"), "contents and more");

  ASSERT_EQ(provider.Open(7, "sub/fresh", File_Mode::WRITE_FILE), Open_Result::NOT_FOUND);  // no directory sub
  ASSERT_EQ(provider.Open(7, "fresh", File_Mode::WRITE_FILE), Open_Result::OPENED);
  EXPECT_TRUE(Write(7, "fresh"));
  // Reopening for writing discards what the slot had written so far, so the committed file holds
  // "again" and not "freshagain".
  ASSERT_EQ(provider.Reopen(7, File_Mode::WRITE_FILE), Open_Result::OPENED);  // rewrites from empty
  EXPECT_TRUE(Write(7, "again"));
  EXPECT_TRUE(provider.Close(7, true));
  EXPECT_EQ(Get(root / "cur" / "fresh"), "again");
}

TEST_F(Text_Files, FixedAndReadOnlyDirectories) {
  Bind_Current("Files.Current_Fixed_Directory", Access::FIXED);
  // A fixed directory lets existing files be rewritten, but no names can be added to it, as the
  // refused open of "new" shows.
  ASSERT_EQ(provider.Open(4, "file", File_Mode::WRITE_FILE), Open_Result::OPENED);
  EXPECT_TRUE(Write(4, "rewritten"));
  EXPECT_TRUE(provider.Close(4, true));
  EXPECT_EQ(Get(root / "cur" / "file"), "rewritten");
  EXPECT_EQ(provider.Open(4, "new", File_Mode::WRITE_FILE), Open_Result::NOT_ALLOWED);
  EXPECT_FALSE(fs::exists(root / "cur" / "new"));

  // Binding the role again replaces the earlier current directory, so the same slot now meets the
  // read-only folder.
  Bind_Current("Files.Current_Directory", Access::READ_ONLY);
  EXPECT_EQ(provider.Open(4, "file", File_Mode::WRITE_FILE), Open_Result::NOT_ALLOWED);
  EXPECT_EQ(provider.Open(4, "file", File_Mode::APPEND_FILE), Open_Result::NOT_ALLOWED);
  // The read-only rule answers before the question whether the file exists, so a missing name
  // gives the same result as an existing one.
  EXPECT_EQ(provider.Open(4, "new", File_Mode::WRITE_FILE), Open_Result::NOT_ALLOWED);
  EXPECT_EQ(provider.Open(4, "file", File_Mode::READ_FILE), Open_Result::OPENED);
  EXPECT_EQ(Read_All(4), "rewritten");
}

TEST_F(Text_Files, PackageLibraryLookup) {
  // The folder name is the package name in lower case with each dot turned into a hyphen.
  EXPECT_EQ(Kelm::Libraries::Library_Name("Language.Example"), "language-example");
  EXPECT_EQ(Kelm::Libraries::Library_Name("Kelm.Core"), "kelm-core");
  EXPECT_EQ(Kelm::Libraries::Library_Name(""), "");
  // The capability 0 stands for no folder at all, and looking in it gives 0 again instead of an
  // error.
  EXPECT_EQ(Kelm::Libraries::Open_Library(0, "Kelm.Core"), 0u);
  // Libraries are looked for under "library" in the given folder, by the name that Library_Name
  // makes.
  fs::create_directories(root / "libs" / "library" / "kelm-core");
  Put(root / "libs" / "library" / "kelm-core" / "marker", "core");
  Kelm::Capability libraries = Folder(root / "libs", Access::FIXED);
  // Without a null-directory a missing package has no library.
  EXPECT_EQ(Kelm::Libraries::Open_Library(libraries, "Other"), 0u);
  Kelm::Capability core = Kelm::Libraries::Open_Library(libraries, "Kelm.Core");
  ASSERT_NE(core, 0u);
  // Binding makes the folder readable under "//library/" and the converted package name, which is
  // how the open below reaches it.
  P::Bind_Library("Kelm.Core", core);
  EXPECT_EQ(provider.Open(4, "//library/kelm-core/marker", File_Mode::READ_FILE), Open_Result::OPENED);
  EXPECT_EQ(Read_All(4), "core");
  provider.Close(4, false);
  fs::create_directories(root / "libs" / "null-directory");
  Put(root / "libs" / "null-directory" / "empty-marker", "");
  Kelm::Capability none = Kelm::Libraries::Open_Library(libraries, "Other");
  ASSERT_NE(none, 0u);
  P::Bind_Library("Other", none);
  EXPECT_TRUE(provider.Exists("//library/other/empty-marker"));
  EXPECT_NE(Kelm::Libraries::Open_Library(libraries, ""), 0u);  // the empty name skips to the null-directory
}

}  // namespace
