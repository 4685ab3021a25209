// Tests of files by name over real folders: names and roots, the package state
// laid over the package library, the cache, the directory operations and the
// stream layer's files, through the host's directory services.
#include "kelm/runtime/paths.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kelm/host/file_services.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/directories.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/file_streams.hpp"
#include "kelm/runtime/named_files.hpp"
#include "tests/support/files.hpp"
#include "tests/support/host_folders.hpp"
#include "tests/support/messages.hpp"

namespace {

namespace D = Kelm::Directories;
namespace P = Kelm::Paths;
namespace Crtl = Kelm::Crtl;
namespace fs = std::filesystem;
using Kelm::Host::Linux_Files::Access;

// SetUp hands this one buffer to the system-call layer before each test. It is shared by the whole
// test program, so tests that use the fixture must run one after another.
alignas(16) std::byte Invoke_Buffer[4096];  // static, so below 4 GiB

using Test_Support::Get;
using Test_Support::Message_Of;
using Test_Support::Put;

// Writes a file through the stream layer; closed as the runtime closes it
// (committed) unless LEAVE_OPEN, when the stream is handed back open.
Crtl::Stream Write_Stream(std::string_view name, std::string_view text, bool leave_open = false,
                       std::string_view mode = "w") {
  // A refused open is passed on as No_Stream, so a caller can check both refusal and success with
  // one comparison.
  Crtl::Stream s = Crtl::fopen(name, mode);
  if (s == Crtl::No_Stream) return s;
  Crtl::fwrite(text.data(), 1, text.size(), s);
  if (leave_open) return s;
  // The mark has to come before fclose: a stream closed without it leaves the old contents in
  // place, as CommitOnCloseOnly shows.
  Kelm::File_Streams::Commit_On_Close(s);
  // The stream is closed by now, so the returned value only tells success. It must not be read,
  // written or closed again.
  return Crtl::fclose(s) == 0 ? s : Crtl::No_Stream;
}

// Reads a whole file through the stream layer. A refused open gives "(not opened)", while an empty
// file gives "", so the two can't be confused.
std::string Read_Stream(std::string_view name) {
  Crtl::Stream s = Crtl::fopen(name, "r");
  if (s == Crtl::No_Stream) return "(not opened)";
  std::string text;
  // The result is kept in an int and narrowed only after the test against -1, so a byte of value
  // 255 is not taken for the end of the file.
  for (int c = Crtl::fgetc(s); c != -1; c = Crtl::fgetc(s)) text.push_back(static_cast<char>(c));
  Crtl::fclose(s);
  return text;
}

// Gives each test a new temporary tree of five folders. The path bindings live outside the fixture
// object and would carry over from test to test, so they are reset both before and after. No
// folder is bound here: a test calls Bind_All or binds just the roles it is about.
class Files_Over_Folders : public ::testing::Test {
 protected:
  void SetUp() override {
    Kelm::System_Calls::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
    root = Test_Support::Temporary_Folder("kelm-paths");
    ASSERT_FALSE(root.empty());
    for (const char* folder : {"cur", "state", "lib", "ro", "outside"}) fs::create_directories(root / folder);
    // The folder "outside" is never bound to a role or a name, so this text turning up in a read
    // or a copy means that a name got out of its root.
    Put(root / "outside" / "secret", "SECRET");
    P::Reset();
  }
  void TearDown() override {
    // The bindings are dropped before the folders behind them are deleted.
    P::Reset();
    // Owner rights are added to whatever "ro" has, since remove_all must be able to list and empty
    // it.
    fs::permissions(root / "ro", fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }
  // The access is chosen per capability, not per folder: "cur" is bound read-only and then
  // writable within one test.
  Kelm::Capability Folder(const char* name, Access access) { return Test_Support::Host_Folder(root / name, access); }
  // The usual arrangement: a writable current directory, and //state made of a writable folder
  // laid over a read-only library. Tests of unbound or partly bound roots leave this call out.
  void Bind_All() {
    P::Bind_Role("Files.Current_Writable_Directory", Folder("cur", Access::WRITABLE));
    P::Bind_Role("Files.Package_State", Folder("state", Access::WRITABLE));
    P::Bind_Role("Files.Package_Library", Folder("lib", Access::READ_ONLY));
  }
  fs::path root;
};

// Parsing works on the text alone. No role is bound in this test, so these results need no
// directory to exist.
TEST_F(Files_Over_Folders, NormalisingNames) {
  EXPECT_EQ(P::Parse_Path("Main.hs"), "//./Main.hs");
  // "." is dropped and ".." takes away the component before it: a, b, then b removed, then c,
  // which leaves a/c under the current root.
  EXPECT_EQ(P::Parse_Path("a/./b/../c"), "//./a/c");
  EXPECT_EQ(P::Parse_Path("."), "//.");
  EXPECT_EQ(P::Parse_Path("//state/"), "//state");
  // A colon after the first slash is an ordinary character. In "c:x" below it stands in the first
  // component of a relative name and is refused as a scheme.
  EXPECT_EQ(P::Parse_Path("x/c:y"), "//./x/c:y");
  struct Refusal {
    const char* Name;
    const char* Message;
  };
  // Climbing is checked at each "..", not on the final result: in "a/../../x" the first ".."
  // removes a, and the second has nothing left to remove, so the x that follows can't rescue the
  // name. The message quotes the name as given and then the root that would be left.
  const Refusal refusals[] = {
      {"..", "'..': '..' would climb above //."},
      {"a/../../x", "'a/../../x': '..' would climb above //."},
      {"//state/..", "'//state/..': '..' would climb above //state"},
      {"//state//x", "'//state//x': a name is missing"},
      {"/x", "'/x': a path from the root is refused (use a relative path, or //name)"},
      {"/", "'/': a path from the root is refused (use a relative path, or //name)"},
      {"///x", "'///x': there is no name after //"},
      {"//", "'//': there is no name after //"},
      {"c:x", "'c:x': a scheme is not a name"},
  };
  for (const Refusal& r : refusals) EXPECT_EQ(Message_Of<Kelm::Name_Error>([&] { P::Parse_Path(r.Name); }), r.Message);
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { P::Parse_Path(""); }), "a name is empty");
  // The limit is 64 components below the root. The loop builds exactly 64, which is accepted, and
  // one more "/x" makes 65, which is refused.
  std::string deep = "//state";
  for (int k = 0; k < 64; ++k) deep += "/n";
  EXPECT_NO_THROW(P::Parse_Path(deep));
  // substr(7) cuts off "//state", leaving the 64 components to follow "a/..". The text then has 66
  // components, but only 64 remain after normalising, so the depth must be counted on the result
  // and not on the input.
  EXPECT_NO_THROW(P::Parse_Path("//state/a/.." + deep.substr(7)));  // a/.. takes no place
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([&] { P::Parse_Path(deep + "/x"); }), "'" + deep + "/x': too deep");
}

TEST_F(Files_Over_Folders, RootsThatAreNotBound) {
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { P::Resolved_Path p; P::Resolve("Main.hs", p); }),
            "'Main.hs': there is no current directory");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { P::Resolved_Path p; P::Resolve("//nowhere/x", p); }),
            "'//nowhere/x': there is no directory named //nowhere");
  // Neither this binding nor the zero capability on the next line may take effect or throw.
  // Has_Current stays false, and //state is still reported as unbound further down.
  P::Bind_Role("Screens.Console", 99);  // not a file role: ignored
  P::Bind_Role("Files.Package_State", 0);
  EXPECT_FALSE(P::Has_Current());
  // The role is spelt in lower case on purpose: roles are matched without regard to case.
  P::Bind_Role("files.current_directory", Folder("cur", Access::READ_ONLY));
  EXPECT_TRUE(P::Has_Current());
  EXPECT_EQ(P::Current_Kind(), P::Directory_Kind::Directory);
  // The writable role takes over from the read-only one already bound, which shows in the kind
  // reported for the current directory.
  P::Bind_Role("Files.Current_Writable_Directory", Folder("cur", Access::WRITABLE));
  EXPECT_EQ(P::Current_Kind(), P::Directory_Kind::Writable_Directory);
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { P::Resolved_Path p; P::Resolve("//state/x", p); }),
            "'//state/x': there is no directory named //state");
  // //cache is kept inside the package state, so without a state there is no cache either.
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { P::Resolved_Path p; P::Resolve("//cache/x", p); }),
            "'//cache/x': there is no directory named //cache");
}

TEST_F(Files_Over_Folders, RelativeNamesAndTheCurrentPath) {
  Bind_All();
  Put(root / "cur" / "sub" / "x", "in sub");
  Put(root / "cur" / "y", "at top");
  EXPECT_EQ(Read_Stream("sub/x"), "in sub");
  EXPECT_EQ(Read_Stream("//./y"), "at top");
  // The message names the component that is missing, not the last one. The last component itself
  // need not exist for Resolve to succeed, or new files could not be named.
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { P::Resolved_Path p; P::Resolve("nope/x", p); }),
            "'nope/x': there is no directory nope");
  // Only the current path moves. The root //. is still the folder "cur", which is why "../y" can
  // climb from sub to y without leaving the root.
  D::Set_Directory("sub");
  EXPECT_EQ(D::Current_Directory(), "//./sub");
  EXPECT_EQ(Read_Stream("x"), "in sub");
  EXPECT_EQ(Read_Stream("../y"), "at top");
  EXPECT_EQ(D::Full_Name("../y"), "//./y");
  // The name is now taken from sub, where x is an ordinary file.
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Set_Directory("x"); }), "'x' is not a directory");
  // Nothing called file.txt exists: the answer is worked out from the name and the current path.
  EXPECT_EQ(D::Containing_Directory("file.txt"), "//./sub");
}

TEST_F(Files_Over_Folders, StateOverLibrary) {
  Bind_All();
  Put(root / "lib" / "modules" / "Prelude.hs", "library prelude");
  Put(root / "lib" / "modules" / "Other.hs", "library other");
  EXPECT_TRUE(D::Exists("//state"));
  EXPECT_TRUE(D::Exists("//state/modules/Prelude.hs"));
  EXPECT_EQ(D::Kind("//state/modules"), D::File_Kind::DIRECTORY);
  // "library prelude" is 15 characters long, so the size comes from the library's file while the
  // state has none.
  EXPECT_EQ(D::Size("//state/modules/Prelude.hs"), 15u);
  EXPECT_EQ(Read_Stream("//state/modules/Prelude.hs"), "library prelude");
  {
    // The block ends the life of this resolved path before the write below changes what the same
    // name leads to.
    P::Resolved_Path p;
    P::Resolve("//state/modules/Prelude.hs", p);
    EXPECT_EQ(P::Kind_Of(p), P::Directory_Kind::Directory);  // served by the library
    // Upper_Missing lists the directories that the library has and the state lacks, relative to
    // the root and with a closing slash. The file's own name is not part of it.
    EXPECT_EQ(p.Upper_Missing, "modules/");
  }
  // A write goes to the package state, which gets the directory it lacks.
  ASSERT_NE(Write_Stream("//state/modules/Prelude.hs", "state prelude"), Crtl::No_Stream);
  EXPECT_EQ(Get(root / "state" / "modules" / "Prelude.hs"), "state prelude");
  EXPECT_EQ(Get(root / "lib" / "modules" / "Prelude.hs"), "library prelude");
  EXPECT_EQ(Read_Stream("//state/modules/Prelude.hs"), "state prelude");
  // The fallback works file by file. The state now has its own modules directory, yet a file
  // missing from it is still found in the library.
  EXPECT_EQ(Read_Stream("//state/modules/Other.hs"), "library other");
  // Listings: the state's entries first, then the library's that the state lacks.
  Put(root / "state" / "modules" / "Mine.hs", "mine");
  std::vector<std::string> names;
  D::Search("//state/modules", "", {}, [&](const D::Directory_Entry_Type& e) { names.push_back(D::Simple_Name(e)); });
  // Prelude.hs is in both layers but is listed once, from the state. Mine.hs comes before it
  // although it was made later.
  EXPECT_EQ(names, (std::vector<std::string>{"Mine.hs", "Prelude.hs", "Other.hs"}));
  // The library cannot be changed through //state.
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Delete_File("//state/modules/Other.hs"); }),
            "'//state/modules/Other.hs': the directory can't be changed");
  // Create_Directory adds one level, while Create_Path below makes the three missing levels in one
  // call. Both land in the state folder.
  D::Create_Directory("//state/newdir");
  EXPECT_TRUE(fs::is_directory(root / "state" / "newdir"));
  D::Create_Path("//state/deep/er/est");
  EXPECT_TRUE(fs::is_directory(root / "state" / "deep" / "er" / "est"));
}

// A write under two directories that only the library has makes both in the
// package state, outermost first, and leaves the library alone.
TEST_F(Files_Over_Folders, AWriteMakesTwoMissingLevelsInTheState) {
  Bind_All();
  Put(root / "lib" / "a" / "b" / "Old.hs", "library");
  {
    P::Resolved_Path p;
    P::Resolve("//state/a/b/New.hs", p);
    EXPECT_EQ(p.Upper_Missing, "a/b/");
    // Make_State_Path creates the listed directories and clears the list, so the resolved path can
    // be used for a write straight away.
    P::Make_State_Path(p);
    EXPECT_EQ(p.Upper_Missing, "");
    EXPECT_TRUE(fs::is_directory(root / "state" / "a" / "b"));
  }
  // The directories just made are removed again, so that the write through the stream layer has to
  // create both levels by itself.
  fs::remove_all(root / "state" / "a");
  ASSERT_NE(Write_Stream("//state/a/b/New.hs", "state"), Crtl::No_Stream);
  EXPECT_EQ(Get(root / "state" / "a" / "b" / "New.hs"), "state");
  EXPECT_FALSE(fs::exists(root / "lib" / "a" / "b" / "New.hs"));
  // A state directory of the same name doesn't cut off the library's files below it.
  EXPECT_EQ(Read_Stream("//state/a/b/Old.hs"), "library");
}

// A file in the package state hides a directory of the same name in the
// library: the name is that file, and nothing can be reached below it.
TEST_F(Files_Over_Folders, AFileInTheStateHidesADirectoryInTheLibrary) {
  Bind_All();
  Put(root / "lib" / "d" / "x.hs", "library");
  Put(root / "state" / "d", "state file");
  EXPECT_EQ(D::Kind("//state/d"), D::File_Kind::ORDINARY_FILE);
  EXPECT_EQ(Read_Stream("//state/d"), "state file");
  // A file standing where a directory is needed makes Exists answer false; it doesn't throw.
  EXPECT_FALSE(D::Exists("//state/d/x.hs"));
  EXPECT_EQ(Read_Stream("//state/d/x.hs"), "(not opened)");
  // The write must fail outright. It may neither replace the state's file d with a directory nor
  // fall through to the library's d, and the two checks below cover both.
  EXPECT_EQ(Write_Stream("//state/d/y.hs", "new"), Crtl::No_Stream);
  EXPECT_EQ(Get(root / "state" / "d"), "state file");
  EXPECT_FALSE(fs::exists(root / "lib" / "d" / "y.hs"));
}

TEST_F(Files_Over_Folders, CacheMadeOnDemand) {
  Bind_All();
  EXPECT_FALSE(fs::exists(root / "state" / "cache"));
  // Asking about //cache is enough to create its folder in the state, so even this query has a
  // side effect.
  EXPECT_TRUE(D::Exists("//cache"));
  EXPECT_TRUE(fs::is_directory(root / "state" / "cache"));
  D::Create_Path("//cache/Main");
  // The image is written under a ".part" name and then renamed, so the final name appears only
  // once the contents are committed.
  ASSERT_NE(Write_Stream("//cache/Main/0123456789abcdef.vrnx.part", "image"), Crtl::No_Stream);
  D::Rename("//cache/Main/0123456789abcdef.vrnx.part", "//cache/Main/0123456789abcdef.vrnx");
  Put(root / "state" / "cache" / "Main" / "old.vrnx", "old");
  // Two decoys for the search: note.txt fails the pattern, and dir.vrnx matches the pattern but is
  // a directory, which the kind filter leaves out.
  Put(root / "state" / "cache" / "Main" / "note.txt", "");
  fs::create_directories(root / "state" / "cache" / "Main" / "dir.vrnx");
  std::vector<std::string> found;
  D::Search("//cache/Main", "*.vrnx", D::Only({D::File_Kind::ORDINARY_FILE}), [&](const D::Directory_Entry_Type& e) {
    // Full_Name gives the name as the runtime spells it, starting at //cache, and not the path on
    // the host.
    found.push_back(D::Full_Name(e));
    EXPECT_GT(D::Modification_Time(e).time_since_epoch().count(), 0);
  });
  EXPECT_EQ(found, (std::vector<std::string>{"//cache/Main/0123456789abcdef.vrnx", "//cache/Main/old.vrnx"}));
  EXPECT_EQ(Get(root / "state" / "cache" / "Main" / "0123456789abcdef.vrnx"), "image");
}

TEST_F(Files_Over_Folders, CreateDeleteRenameCopy) {
  Bind_All();
  D::Create_Path("a/b/c");
  EXPECT_TRUE(fs::is_directory(root / "cur" / "a" / "b" / "c"));
  Put(root / "cur" / "a" / "f1", "one");
  Put(root / "cur" / "a" / "b" / "f2", "two");
  D::Copy_File("a/f1", "a/b/copy");
  EXPECT_EQ(Get(root / "cur" / "a" / "b" / "copy"), "one");
  D::Copy_File("a/b/f2", "a/b/copy");  // over an existing file
  EXPECT_EQ(Get(root / "cur" / "a" / "b" / "copy"), "two");
  // Copying an empty file over one that holds "one" must leave it empty. A copy that only wrote
  // its bytes over the old ones would leave "one" behind.
  Put(root / "cur" / "empty", "");
  D::Copy_File("empty", "a/f1");
  EXPECT_EQ(Get(root / "cur" / "a" / "f1"), "");
  D::Rename("a/b/copy", "a/b/renamed");
  EXPECT_TRUE(fs::exists(root / "cur" / "a" / "b" / "renamed"));
  EXPECT_FALSE(fs::exists(root / "cur" / "a" / "b" / "copy"));
  D::Delete_File("a/b/renamed");
  EXPECT_FALSE(fs::exists(root / "cur" / "a" / "b" / "renamed"));
  // The tree still holds an empty directory and files at two levels, so the deletion has to work
  // from the inside out. The file beside it must survive.
  D::Delete_Tree("a");
  EXPECT_FALSE(fs::exists(root / "cur" / "a"));
  EXPECT_TRUE(fs::exists(root / "cur" / "empty"));
}

TEST_F(Files_Over_Folders, FailureTexts) {
  Bind_All();
  Put(root / "cur" / "file", "x");
  Put(root / "cur" / "other", "y");
  Put(root / "cur" / "full" / "inside", "z");
  fs::create_directories(root / "cur" / "dir");
  // One expected failure. The flag selects the exception type, because Message_Of takes the type
  // as a template argument and can't be given it from the table.
  struct Case {
    std::function<void()> Action;
    const char* Message;
    bool Is_Name_Error;
  };
  // Each row is refused and changes nothing, so the rows can share one set of files. Copy_File
  // gives the same text for a directory as source and as target, but the source is a Name_Error
  // and the target a Use_Error. Create_Path and Delete_Tree report the normalised name, such as
  // //./file, where the others quote the name as given.
  const Case cases[] = {
      {[] { D::Kind("missing"); }, "'missing' was not found", true},
      {[] { D::Size("//state"); }, "'//state' is a root directory", false},
      {[] { D::Size("dir"); }, "'dir' is not an ordinary file", false},
      {[] { D::Delete_File("dir"); }, "'dir' is a directory", true},
      {[] { D::Delete_Directory("file"); }, "'file' is not a directory", true},
      {[] { D::Delete_Directory("full"); }, "'full' was not deleted (it may have entries)", false},
      {[] { D::Create_Directory("dir"); }, "'dir' already exists", false},
      {[] { D::Create_Directory("//state"); }, "'//state' already exists", false},
      {[] { D::Rename("file", "dir/file"); }, "'file' and 'dir/file' are in different directories", false},
      {[] { D::Rename("file", "other"); }, "'other' already exists", false},
      {[] { D::Rename("nothing", "new"); }, "'nothing' was not found", true},
      {[] { D::Rename("//state", "x"); }, "a root directory can't be renamed", false},
      {[] { D::Copy_File("dir", "x"); }, "'dir' is not an ordinary file", true},
      {[] { D::Copy_File("file", "dir"); }, "'dir' is not an ordinary file", false},
      {[] { D::Copy_File("file", "//state"); }, "'//state' is a directory", false},
      {[] { D::Create_Path("file/x"); }, "//./file is not a directory", false},
      {[] { D::Delete_Tree("."); }, "//.: a root can't be deleted", false},
      {[] { D::Kind("//library/base"); }, "'//library/base': there is no directory named //library", true},
  };
  for (const Case& c : cases) {
    if (c.Is_Name_Error) {
      EXPECT_EQ(Message_Of<Kelm::Name_Error>(c.Action), c.Message);
    } else {
      EXPECT_EQ(Message_Of<Kelm::Use_Error>(c.Action), c.Message);
    }
  }
  // A missing parent directory also just means false. Only a name that can't be parsed, such as
  // the empty one below, makes Exists throw.
  EXPECT_FALSE(D::Exists("missing/deeper"));
  EXPECT_FALSE(D::Exists("dir/none"));
  EXPECT_TRUE(D::Exists("//."));
  EXPECT_THROW(D::Exists(""), Kelm::Name_Error);
}

TEST_F(Files_Over_Folders, PackageLibraries) {
  Bind_All();
  fs::create_directories(root / "lib" / "base" / "Data");
  Put(root / "lib" / "base" / "Data" / "List.hs", "list");
  fs::create_directories(root / "lib" / "text");
  // The libraries are bound as Text and then Base, but are listed as base and then text: names are
  // put in lower case and the listing doesn't follow the order of binding.
  P::Bind_Library("Text", Folder("lib/text", Access::READ_ONLY));
  P::Bind_Library("Base", Folder("lib/base", Access::READ_ONLY));
  std::vector<std::string> names;
  D::Search("//library", "", {}, [&](const D::Directory_Entry_Type& e) {
    names.push_back(D::Simple_Name(e));
    EXPECT_EQ(D::Kind(e), D::File_Kind::DIRECTORY);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"base", "text"}));
  EXPECT_EQ(Read_Stream("//library/base/Data/List.hs"), "list");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Kind("//library/nope/x"); }),
            "'//library/nope/x': there is no directory named //library/nope");
  // //library is a list of bound libraries with no folder behind it, so it can be searched but has
  // no time to report.
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Modification_Time("//library"); }),
            "//library has no directory of its own: it can only be listed");
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Delete_File("//library/base/Data/List.hs"); }),
            "'//library/base/Data/List.hs': the directory can't be changed");
}

TEST_F(Files_Over_Folders, CommitOnCloseOnly) {
  Bind_All();
  Put(root / "cur" / "kept", "before");
  // Closed by the program: committed.
  ASSERT_NE(Write_Stream("written", "after close"), Crtl::No_Stream);
  EXPECT_EQ(Get(root / "cur" / "written"), "after close");
  // Closed without the commit mark: released.
  Crtl::Stream s = Write_Stream("kept", "not marked", true);
  ASSERT_NE(s, Crtl::No_Stream);
  // Flushing first makes the next check stronger: text that has left the stream's buffer is still
  // not visible in the file until a commit.
  Crtl::fflush(s);
  EXPECT_EQ(Get(root / "cur" / "kept"), "before");
  Crtl::fclose(s);
  EXPECT_EQ(Get(root / "cur" / "kept"), "before");
  // Left open at the end of the process: released without commit.
  s = Write_Stream("kept", "left open", true);
  ASSERT_NE(s, Crtl::No_Stream);
  Crtl::fflush(s);
  Kelm::File_Streams::Release_All();
  EXPECT_EQ(Get(root / "cur" / "kept"), "before");
  // Closing a stream after Release_All must still be possible, and must not commit what was
  // released.
  Crtl::fclose(s);
  EXPECT_EQ(Get(root / "cur" / "kept"), "before");
  // Appending continues the committed contents.
  ASSERT_NE(Write_Stream("written", "+more", false, "a"), Crtl::No_Stream);
  EXPECT_EQ(Get(root / "cur" / "written"), "after close+more");
  // Unlike the standard C fopen, mode "a" doesn't create a missing file: it fails with ENOENT.
  EXPECT_EQ(Crtl::fopen("missing", "a"), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), Crtl::ENOENT_Number);
  EXPECT_EQ(Crtl::fopen("//state", "w"), Crtl::No_Stream);
}

TEST_F(Files_Over_Folders, NothingOutsideTheFolders) {
  Bind_All();
  // Both links sit inside a bound folder and point out of it, one at the file and one at its
  // directory, so the names themselves are well formed and only the following of links is tested.
  fs::create_symlink(root / "outside" / "secret", root / "cur" / "link");
  fs::create_directory_symlink(root / "outside", root / "cur" / "dirlink");
  EXPECT_EQ(Read_Stream("link"), "(not opened)");
  EXPECT_EQ(Read_Stream("dirlink/secret"), "(not opened)");
  EXPECT_EQ(Write_Stream("link", "overwritten"), Crtl::No_Stream);
  EXPECT_EQ(Get(root / "outside" / "secret"), "SECRET");
  EXPECT_THROW(D::Copy_File("link", "copy"), Kelm::Exception);
  // A leftover "copy" is tolerated as long as it doesn't hold the secret text.
  EXPECT_FALSE(fs::exists(root / "cur" / "copy") && Get(root / "cur" / "copy") == "SECRET");
  EXPECT_EQ(Read_Stream("../outside/secret"), "(not opened)");
  EXPECT_EQ(Read_Stream("//state/../outside/secret"), "(not opened)");
  // The length 23 is given because the constructor would otherwise stop at the NUL and keep just
  // "a". The same goes for the 3 given with "x\0y".
  const std::string with_nul("a\0/../../outside/secret", 23);
  EXPECT_EQ(Read_Stream(with_nul), "(not opened)");
  EXPECT_EQ(Write_Stream(std::string("x\0y", 3), "nul"), Crtl::No_Stream);
  // A name cut short at its NUL would have created "x".
  EXPECT_FALSE(fs::exists(root / "cur" / "x"));
  EXPECT_THROW(D::Kind(std::string("x\0y", 3)), Kelm::Exception);
}

// The folder itself can be written on the host, as the two lines of preparation do. The refusals
// come from the read-only access of its capability.
TEST_F(Files_Over_Folders, ReadOnlyDirectoryRefusesEveryWrite) {
  Put(root / "ro" / "file", "ro");
  fs::create_directories(root / "ro" / "dir");
  P::Bind_Role("Files.Current_Directory", Folder("ro", Access::READ_ONLY));
  Put(root / "cur" / "src", "src");
  auto writable = Kelm::Interfaces::Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(
      Folder("cur", Access::WRITABLE));
  // The copies below need a readable source outside the read-only root, so "cur" is made reachable
  // as //w.
  P::Set_Named_Directory("w", writable);
  EXPECT_EQ(Read_Stream("file"), "ro");
  EXPECT_EQ(Crtl::fopen("file", "w"), Crtl::No_Stream);
  // EACCES, not ENOENT: the file is there and was just read.
  EXPECT_EQ(Crtl::Error_Number(), Crtl::EACCES_Number);
  EXPECT_EQ(Crtl::fopen("file", "a"), Crtl::No_Stream);
  EXPECT_EQ(Crtl::fopen("new", "w"), Crtl::No_Stream);
  const char* refused = "': the directory can't be changed";
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Delete_File("file"); }), std::string("'file") + refused);
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Create_Directory("made"); }), std::string("'made") + refused);
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Delete_Directory("dir"); }), std::string("'dir") + refused);
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Rename("file", "moved"); }), std::string("'file") + refused);
  // An existing target and a new one are refused with different texts, so both are tried.
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Copy_File("//w/src", "file"); }),
            "'file' is in a read-only directory");
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Copy_File("//w/src", "fresh"); }), std::string("'fresh") + refused);
  EXPECT_EQ(Get(root / "ro" / "file"), "ro");
  EXPECT_FALSE(fs::exists(root / "ro" / "made"));
  EXPECT_FALSE(fs::exists(root / "ro" / "fresh"));
  // The named root writes where it was set.
  D::Copy_File("//w/src", "//w/dst");
  EXPECT_EQ(Get(root / "cur" / "dst"), "src");
  P::Remove_Named_Directory("w");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Kind("//w/src"); }), "'//w/src': there is no directory named //w");
}

// The launcher's table of named directories gives the roots it knows; for any
// other the name is refused as for a root that nothing binds.
TEST_F(Files_Over_Folders, TableOfNamedDirectories) {
  Put(root / "lib" / "Data.hs", "data");
  std::shared_ptr<Kelm::Host::Linux_Files::Directory> lib;
  ASSERT_EQ(Kelm::Host::Linux_Files::Directory::Open((root / "lib").string(), Access::READ_ONLY, lib),
            Kelm::Host::Fault::NONE);
  // The role takes a capability for a table of names, not for a folder. It knows "extra" alone,
  // and that root then works without a call of Set_Named_Directory.
  P::Bind_Role("Files.Named_Directories",
               Kelm::Host::Install(Kelm::Host::File_Services::Make_Directory_Names({{"extra", lib}})));
  EXPECT_EQ(Read_Stream("//extra/Data.hs"), "data");
  EXPECT_EQ(D::Kind("//extra/Data.hs"), D::File_Kind::ORDINARY_FILE);
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Kind("//x/y"); }), "'//x/y': there is no directory named //x");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Kind("//library/base"); }),
            "'//library/base': there is no directory named //library");
}

TEST_F(Files_Over_Folders, NamedRootsAndRebinding) {
  namespace W = Kelm::Interfaces::Files::Writable_Directory::Client;
  namespace R = Kelm::Interfaces::Files::Directory::Client;
  EXPECT_TRUE(P::Same_Role("files.package_state", "Files.Package_State"));
  EXPECT_TRUE(P::Same_Role("", ""));
  // One letter short: a prefix of a role is not that role.
  EXPECT_FALSE(P::Same_Role("Files.Package_Stat", "Files.Package_State"));
  auto dir = R::Directory_Client::New_Client(Folder("lib", Access::READ_ONLY));
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([&] { P::Set_Named_Directory("", dir); }), "a directory's name is empty");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([&] { P::Set_Named_Directory("..", dir); }),
            "'..': the name is the run-time system's");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([&] { P::Set_Named_Directory("a:b", dir); }),
            "'a:b': a name has no '/' or ':'");
  // The name "z" is acceptable here and the directory is at fault, hence a Use_Error where the bad
  // names above give a Name_Error.
  auto none = R::Directory_Client::New_Client(0);
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([&] { P::Set_Named_Directory("z", none); }), "//z: the directory has no cap");

  // Only the library bound: //state reads it and cannot be written.
  Put(root / "lib" / "only", "library");
  P::Bind_Role("Files.Package_Library", Folder("lib", Access::READ_ONLY));
  EXPECT_EQ(Read_Stream("//state/only"), "library");
  EXPECT_EQ(Crtl::fopen("//state/new", "w"), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), Crtl::EACCES_Number);

  // A directory set under the name state replaces the layers.
  Put(root / "cur" / "mine", "mine");
  auto writable = W::Writable_Directory_Client::New_Client(Folder("cur", Access::WRITABLE));
  P::Set_Named_Directory("state", writable);
  EXPECT_EQ(Read_Stream("//state/mine"), "mine");
  // The named directory replaces both layers, so the library's file can't be reached until the
  // name is removed. Removal then brings the role's binding back.
  EXPECT_EQ(Read_Stream("//state/only"), "(not opened)");
  ASSERT_NE(Write_Stream("//state/new", "new"), Crtl::No_Stream);
  EXPECT_EQ(Get(root / "cur" / "new"), "new");
  P::Remove_Named_Directory("state");
  // Removing a name that was never set does nothing.
  P::Remove_Named_Directory("never-set");
  EXPECT_EQ(Read_Stream("//state/only"), "library");

  // Binding a package library again makes the new directory the library.
  fs::create_directories(root / "lib" / "one");
  fs::create_directories(root / "lib" / "two");
  Put(root / "lib" / "two" / "marker", "two");
  // The package name becomes a directory name in lower case with its dot turned into a hyphen:
  // Language.Brontel is found as language-brontel.
  P::Bind_Library("Language.Brontel", Folder("lib/one", Access::READ_ONLY));
  EXPECT_EQ(Read_Stream("//library/language-brontel/marker"), "(not opened)");
  P::Bind_Library("Language.Brontel", Folder("lib/two", Access::READ_ONLY));
  EXPECT_EQ(Read_Stream("//library/language-brontel/marker"), "two");
  // An empty name and a zero capability are both ignored, and binding again replaced the entry, so
  // the listing below has a single name.
  P::Bind_Library("", Folder("lib/two", Access::READ_ONLY));
  P::Bind_Library("Ignored", 0);
  std::vector<std::string> names;
  D::Search("//library", "", {}, [&](const D::Directory_Entry_Type& e) { names.push_back(D::Simple_Name(e)); });
  EXPECT_EQ(names, std::vector<std::string>{"language-brontel"});
}

}  // namespace
