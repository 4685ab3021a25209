// Tests of the directories and files over Linux folders: versions, facts,
// changes, confinement of names and links, and the read-only levels.
#include "kelm/host/linux_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelm/host/folder_fixture.hpp"

namespace {

using namespace Kelm::Host;
using namespace Kelm::Host::Linux_Files;

// The objects over the fixture's "inside" folder.
class Linux_Files_Test : public Kelm::Testing::Folder_Fixture {
 protected:
  // ASSERT cannot be used in a function that returns a value, so a failed open is reported by
  // EXPECT and the caller gets whatever Open left in directory. The tests use the result at once.
  std::shared_ptr<Directory> Open_Inside(Access access) {
    std::shared_ptr<Directory> directory;
    EXPECT_EQ(Directory::Open(inside_, access, directory), Fault::NONE);
    return directory;
  }
  // The cast is needed because writers take raw bytes. ASSERT leaves only this helper, so a test
  // goes on after a failed write and its later checks fail too.
  static void Write(Writer& writer, const std::string& text) {
    ASSERT_EQ(writer.Write(reinterpret_cast<const std::byte*>(text.data()), text.size()), Fault::NONE);
  }
  // Reads from the reader's present position to the end, which is a successful read of zero bytes.
  // With three bytes a time, "hello, world" takes four full reads and a fifth that gives 0.
  static std::string Read_All(Reader& reader) {
    std::string contents;
    std::byte buffer[3];  // small, so that reads go on across calls
    for (;;) {
      // Set back to 0 each round, so a read that fails without touching count ends the loop
      // instead of repeating for ever.
      std::size_t count = 0;
      EXPECT_EQ(reader.Read(buffer, sizeof buffer, count), Fault::NONE);
      if (count == 0) return contents;
      contents.append(reinterpret_cast<const char*>(buffer), count);
    }
  }
  // Gives 0 for a name that is not there, since entries are numbered from 1. A missing name is no
  // fault, so tests compare the index with 0.
  static std::uint32_t Index_Of(Directory& directory, const std::string& name) {
    std::uint32_t index = 0;
    EXPECT_EQ(directory.Find_Entry(name, index), Fault::NONE);
    return index;
  }
};

// The version tests run with unnamed temporary files and with hidden named ones.
class Version_Test : public Linux_Files_Test, public ::testing::WithParamInterface<bool> {
 protected:
  // The base class comes first because it makes the folder. The parameter then selects the kind of
  // temporary for the whole test.
  void SetUp() override {
    Linux_Files_Test::SetUp();
    Allow_Unnamed_Temporaries(GetParam());
  }
  void TearDown() override {
    // The choice is made through a free function and not on an object, so it would outlast this
    // test. It is put back to true before the folder is removed, and the tests that follow do not
    // depend on which parameter ran last.
    Allow_Unnamed_Temporaries(true);
    Linux_Files_Test::TearDown();
  }
};

// The last argument names the two runs "unnamed" and "named", so a failure tells which kind of
// temporary was in use.
INSTANTIATE_TEST_SUITE_P(Temporaries, Version_Test, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "unnamed" : "named"; });

// Until the commit, the version and the file are two separate sets of contents: the version
// reports 12 bytes while the file still reports 0. The commit swaps them in one step and shuts the
// writer that made the new contents.
TEST_P(Version_Test, CommittedVersionBecomesTheFileAndLeavesNoTemporary) {
  auto top = Open_Inside(Access::WRITABLE);
  std::shared_ptr<Directory> folder;
  ASSERT_EQ(top->Create_Directory("docs", folder), Fault::NONE);
  std::shared_ptr<File> file;
  ASSERT_EQ(folder->Create_File("note.txt", file), Fault::NONE);
  std::shared_ptr<Version> version;
  ASSERT_EQ(file->New_Version(version), Fault::NONE);
  std::shared_ptr<Writer> writer;
  ASSERT_EQ(version->Rewrite(writer), Fault::NONE);
  Write(*writer, "hello, ");
  Write(*writer, "world");
  std::uint32_t count = 0;
  // Counted while the version is open and half written. With named temporaries the hidden file
  // lies in this very folder, and the listing has to leave it out.
  ASSERT_EQ(folder->Entry_Count(count), Fault::NONE);
  EXPECT_EQ(count, 1u);  // a temporary file is never an entry
  // The starting value of 99 could not be a right answer, so a call that reports success without
  // setting size is noticed. The two writes give 7 + 5 = 12.
  std::uint32_t size = 99;
  ASSERT_EQ(version->Size(size), Fault::NONE);
  EXPECT_EQ(size, 12u);
  std::shared_ptr<Reader> reader;
  ASSERT_EQ(version->Open_Reader(reader), Fault::NONE);
  EXPECT_EQ(Read_All(*reader), "hello, world");
  // Until the commit the file keeps its old (empty) contents.
  EXPECT_EQ(Get(inside_ + "/docs/note.txt"), "");
  ASSERT_EQ(file->Size(size), Fault::NONE);
  EXPECT_EQ(size, 0u);

  ASSERT_EQ(version->Commit(), Fault::NONE);
  EXPECT_EQ(Get(inside_ + "/docs/note.txt"), "hello, world");
  ASSERT_EQ(file->Open_Reader(reader), Fault::NONE);
  EXPECT_EQ(Read_All(*reader), "hello, world");
  // The old writer cannot reach the committed file.
  EXPECT_EQ(writer->Write(reinterpret_cast<const std::byte*>("x"), 1), Fault::CLOSED);
  ASSERT_EQ(version->Release(), Fault::NONE);
  // Raw_Names lists hidden files too, unlike Entry_Count, so a named temporary left behind would
  // show up here.
  EXPECT_EQ(Raw_Names(inside_ + "/docs"), std::vector<std::string>{"note.txt"});
}

// A version can end without a commit in three ways: by Release, by being dropped, and by Rollback.
// The three blocks try them in turn on the same file, and none may alter its contents or leave a
// temporary.
TEST_P(Version_Test, VersionClosedWithoutCommitLeavesTheOldContents) {
  Put(inside_ + "/data", "old contents");
  auto top = Open_Inside(Access::WRITABLE);
  std::shared_ptr<File> file;
  ASSERT_EQ(top->Get_File(Index_Of(*top, "data"), true, file), Fault::NONE);
  {
    std::shared_ptr<Version> version;
    ASSERT_EQ(file->New_Version(version), Fault::NONE);
    std::shared_ptr<Writer> writer;
    ASSERT_EQ(version->Rewrite(writer), Fault::NONE);
    Write(*writer, "new");
    // Release ends the version and also the writer taken from it. After that each call tried here
    // answers CLOSED, even Commit, so abandoned contents cannot be brought back.
    ASSERT_EQ(version->Release(), Fault::NONE);
    std::uint32_t size;
    EXPECT_EQ(version->Size(size), Fault::CLOSED);
    EXPECT_EQ(version->Commit(), Fault::CLOSED);
    EXPECT_EQ(writer->Write(reinterpret_cast<const std::byte*>("x"), 1), Fault::CLOSED);
  }
  {
    // Dropped without Release or Commit, as when a process ends.
    std::shared_ptr<Version> version;
    // Both objects go out of scope at the end of this block, so the destructors alone have to
    // throw away the appended text and the temporary.
    ASSERT_EQ(file->New_Version(version), Fault::NONE);
    std::shared_ptr<Writer> writer;
    ASSERT_EQ(version->Append(writer), Fault::NONE);
    Write(*writer, " and more");
  }
  {
    std::shared_ptr<Version> version;
    ASSERT_EQ(file->New_Version(version), Fault::NONE);
    std::shared_ptr<Writer> writer;
    ASSERT_EQ(version->Rewrite(writer), Fault::NONE);
    Write(*writer, "rolled back");
    // Unlike Release, a rollback leaves the version open. It shows the file's current contents
    // again, and a commit straight afterwards succeeds without changing anything.
    ASSERT_EQ(version->Rollback(), Fault::NONE);
    std::shared_ptr<Reader> reader;
    ASSERT_EQ(version->Open_Reader(reader), Fault::NONE);
    EXPECT_EQ(Read_All(*reader), "old contents");
    ASSERT_EQ(version->Commit(), Fault::NONE);  // nothing changed since the rollback
  }
  EXPECT_EQ(Get(inside_ + "/data"), "old contents");
  EXPECT_EQ(Raw_Names(inside_), std::vector<std::string>{"data"});
}

TEST_P(Version_Test, AppendedVersionContinuesTheOldContentsAndKeepsTheMode) {
  Put(inside_ + "/log", "one\n");
  // Put creates files with mode 0600, so 0640 is a mode that new contents could not have by
  // chance. chmod sets it exactly, whatever the umask.
  ASSERT_EQ(chmod((inside_ + "/log").c_str(), 0640), 0);
  auto top = Open_Inside(Access::FIXED);  // a fixed directory hands out its files for writing
  std::shared_ptr<File> file;
  ASSERT_EQ(top->Get_File(Index_Of(*top, "log"), true, file), Fault::NONE);
  std::shared_ptr<Version> version;
  ASSERT_EQ(file->New_Version(version), Fault::NONE);
  std::uint32_t size = 0;
  ASSERT_EQ(version->Size(size), Fault::NONE);
  EXPECT_EQ(size, 4u);  // the current contents before any change
  std::shared_ptr<Writer> writer;
  // Append starts the version from the file's present contents. The four bytes of "one\n" come
  // first and the new text follows, whereas Rewrite would start empty.
  ASSERT_EQ(version->Append(writer), Fault::NONE);
  Write(*writer, "two\n");
  ASSERT_EQ(version->Commit(), Fault::NONE);
  EXPECT_EQ(Get(inside_ + "/log"), "one\ntwo\n");
  struct stat st {};
  ASSERT_EQ(stat((inside_ + "/log").c_str(), &st), 0);
  // st_mode also holds the file type, so the mask keeps just the permission bits for the
  // comparison.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Writers taken from the file itself, with no version between, change it directly and there is no
// commit. Append goes on after "abc"; Rewrite empties the file first, so "z" replaces all six
// characters.
TEST_F(Linux_Files_Test, DirectWritersAppendAndRewrite) {
  Put(inside_ + "/f", "abc");
  auto top = Open_Inside(Access::WRITABLE);
  std::shared_ptr<File> file;
  ASSERT_EQ(top->Get_File(Index_Of(*top, "f"), true, file), Fault::NONE);
  std::shared_ptr<Writer> writer;
  ASSERT_EQ(file->Append(writer), Fault::NONE);
  Write(*writer, "def");
  ASSERT_EQ(writer->Release(), Fault::NONE);
  EXPECT_EQ(Get(inside_ + "/f"), "abcdef");
  ASSERT_EQ(file->Rewrite(writer), Fault::NONE);
  Write(*writer, "z");
  // The writer has not been released yet, so this also shows that what it wrote is in the file as
  // soon as Write returns.
  EXPECT_EQ(Get(inside_ + "/f"), "z");
}

TEST_F(Linux_Files_Test, ListingSizesTimesKindsRenameAndDelete) {
  Put(inside_ + "/b.txt", "12345");
  Put(inside_ + "/a.txt", "");
  ASSERT_EQ(mkdir((inside_ + "/c").c_str(), 0700), 0);
  // No process ever writes to this pipe. Its kind, size and times must therefore be found without
  // opening it in a way that waits for the other end.
  ASSERT_EQ(mkfifo((inside_ + "/pipe").c_str(), 0600), 0);
  auto top = Open_Inside(Access::WRITABLE);

  std::uint32_t count = 0;
  ASSERT_EQ(top->Entry_Count(count), Fault::NONE);
  ASSERT_EQ(count, 4u);
  std::vector<std::string> names;
  // Entries are numbered from 1 to count in order of name. 0 is kept for "not found", so both 0
  // and 5 are refused when four entries exist.
  for (std::uint32_t i = 1; i <= count; ++i) {
    std::string name;
    ASSERT_EQ(top->Entry_Name(i, name), Fault::NONE);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "c", "pipe"}));
  std::string name;
  EXPECT_EQ(top->Entry_Name(0, name), Fault::REQUEST_ERROR);
  EXPECT_EQ(top->Entry_Name(5, name), Fault::REQUEST_ERROR);
  EXPECT_EQ(Index_Of(*top, "missing"), 0u);

  // Only ordinary files report a length. Folders and pipes give 0 whatever the file system says
  // about them.
  struct Expected {
    const char* name;
    Kind kind;
    std::uint32_t size;
  } expected[] = {{"a.txt", Kind::ORDINARY_FILE, 0}, {"b.txt", Kind::ORDINARY_FILE, 5},
                  {"c", Kind::DIRECTORY, 0}, {"pipe", Kind::SPECIAL_FILE, 0}};
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  // The seconds are widened before the multiplication, since a product of this size needs 64 bits.
  std::int64_t now_ns = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    std::uint32_t index = Index_Of(*top, e.name);
    Kind kind;
    ASSERT_EQ(top->Entry_Kind(index, kind), Fault::NONE);
    EXPECT_EQ(kind, e.kind);
    std::uint32_t size = 99;
    ASSERT_EQ(top->Entry_Size(index, size), Fault::NONE);
    EXPECT_EQ(size, e.size);
    std::int64_t modified = 0;
    ASSERT_EQ(top->Entry_Modified(index, modified), Fault::NONE);
    // A minute either way allows for slow runs and coarse file clocks, yet a time in seconds or
    // milliseconds would be far outside it.
    EXPECT_LT(std::llabs(now_ns - modified), 60LL * 1'000'000'000);  // nanoseconds since 1970
    // Starts at -1 because 0 is a valid answer here. If the call left it alone, the value would be
    // taken for a time and fail the comparison with now.
    std::int64_t created = -1;
    ASSERT_EQ(top->Entry_Created(index, created), Fault::NONE);
    // 0 where the file system keeps no creation time.
    if (created != 0) {
      EXPECT_LT(std::llabs(now_ns - created), 60LL * 1'000'000'000);
    }
  }
  std::int64_t modified = 0;
  ASSERT_EQ(top->Modified(modified), Fault::NONE);
  EXPECT_LT(std::llabs(now_ns - modified), 60LL * 1'000'000'000);

  // Renaming moves the entry in the sorted order too: b.txt was second of four and d.txt is third,
  // so an index found before a rename has to be looked up again.
  ASSERT_EQ(top->Rename("b.txt", "d.txt"), Fault::NONE);
  EXPECT_EQ(Index_Of(*top, "b.txt"), 0u);
  EXPECT_EQ(Index_Of(*top, "d.txt"), 3u);  // a.txt, c, d.txt, pipe
  EXPECT_EQ(Get(inside_ + "/d.txt"), "12345");
  EXPECT_EQ(top->Rename("missing", "x"), Fault::REQUEST_ERROR);

  // The folder "c" is filled from outside the objects. Deleting it must then fail and not remove
  // what is in it; once "inner" is deleted through its own directory object, the same call
  // succeeds.
  Put(inside_ + "/c/inner", "x");
  EXPECT_EQ(top->Delete_Directory("c"), Fault::REQUEST_ERROR);  // it still has an entry
  EXPECT_EQ(top->Delete_File("c"), Fault::REQUEST_ERROR);       // not a file
  std::shared_ptr<Directory> c;
  ASSERT_EQ(top->Get_Directory(Index_Of(*top, "c"), Access::WRITABLE, c), Fault::NONE);
  ASSERT_EQ(c->Delete_File("inner"), Fault::NONE);
  ASSERT_EQ(top->Delete_Directory("c"), Fault::NONE);
  ASSERT_EQ(top->Delete_File("a.txt"), Fault::NONE);
  EXPECT_EQ(Raw_Names(inside_), (std::vector<std::string>{"d.txt", "pipe"}));
  ASSERT_EQ(top->Entry_Count(count), Fault::NONE);
  EXPECT_EQ(count, 2u);
}

// Creating a name that already exists opens that entry and keeps its contents. It works only when
// the kind matches: a file cannot be had under a folder's name, nor a folder under a file's.
TEST_F(Linux_Files_Test, CreateGivesTheExistingEntryOfThatName) {
  Put(inside_ + "/f", "kept");
  ASSERT_EQ(mkdir((inside_ + "/cache").c_str(), 0700), 0);
  Put(inside_ + "/cache/x", "");
  auto top = Open_Inside(Access::WRITABLE);
  std::shared_ptr<File> file;
  ASSERT_EQ(top->Create_File("f", file), Fault::NONE);
  // Read from the disk straight after the call, as creating with truncation would have emptied the
  // file.
  EXPECT_EQ(Get(inside_ + "/f"), "kept");
  std::shared_ptr<Directory> cache;
  ASSERT_EQ(top->Create_Directory("cache", cache), Fault::NONE);
  EXPECT_EQ(Index_Of(*cache, "x"), 1u);
  EXPECT_EQ(top->Create_File("cache", file), Fault::REQUEST_ERROR);
  EXPECT_EQ(top->Create_Directory("f", cache), Fault::REQUEST_ERROR);
}

// Each directory object keeps its own numbering of the entries, so an index stays good while
// others change the folder. Asking for the count lists the folder anew, and the numbers may then
// move.
TEST_F(Linux_Files_Test, IndexesStayWithTheSnapshotUntilItIsTakenAgain) {
  Put(inside_ + "/m", "m");
  auto first = Open_Inside(Access::WRITABLE);
  auto second = Open_Inside(Access::WRITABLE);
  std::uint32_t index = Index_Of(*first, "m");
  ASSERT_EQ(index, 1u);
  std::shared_ptr<File> created;
  ASSERT_EQ(second->Create_File("a", created), Fault::NONE);  // sorts before "m"
  std::string name;
  ASSERT_EQ(first->Entry_Name(index, name), Fault::NONE);
  EXPECT_EQ(name, "m");
  EXPECT_EQ(Index_Of(*first, "m"), 1u);  // a look-up does not list the folder
  std::uint32_t count = 0;
  // This call is the turning point: it lists "a" and "m", so "m" goes from 1 to 2. A caller that
  // still held the old index would now get "a".
  ASSERT_EQ(first->Entry_Count(count), Fault::NONE);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(Index_Of(*first, "m"), 2u);
}

// A look-up asks the folder for the one name: it sees what others changed
// at once, gives an index that names the entry, and lists nothing, so the
// work of looking up every entry of a folder grows with their number alone.
TEST_F(Linux_Files_Test, LookUpsSeeEveryChangeWithoutListingTheFolder) {
  Put(inside_ + "/m", "m");
  auto top = Open_Inside(Access::WRITABLE);
  // The counter covers all directories and is never set back here, so the test works with
  // differences from a value taken at the start.
  const std::uint64_t before = Listed_Entries();
  EXPECT_EQ(Index_Of(*top, "m"), 1u);
  Put(inside_ + "/a", "a");  // made past the directory
  const std::uint32_t a = Index_Of(*top, "a");
  // The exact number is left open. No listing has taken place, so the index need not follow the
  // sorted order; it just has to lead to the right entry, as the next calls check.
  ASSERT_NE(a, 0u);
  std::string name;
  ASSERT_EQ(top->Entry_Name(a, name), Fault::NONE);
  EXPECT_EQ(name, "a");
  std::shared_ptr<File> file;
  ASSERT_EQ(top->Get_File(Index_Of(*top, "m"), false, file), Fault::NONE);
  // Removed through Linux, not through the directory. The entry was found a moment ago, and the
  // next look-up must still report it as gone.
  ASSERT_EQ(unlink((inside_ + "/m").c_str()), 0);
  EXPECT_EQ(Index_Of(*top, "m"), 0u);
  ASSERT_EQ(top->Rename("a", "z"), Fault::NONE);
  EXPECT_EQ(Index_Of(*top, "a"), 0u);
  ASSERT_EQ(top->Entry_Name(Index_Of(*top, "z"), name), Fault::NONE);
  EXPECT_EQ(name, "z");
  // Finding, renaming and naming entries above have read no listing at all.
  EXPECT_EQ(Listed_Entries(), before);

  // Once listed, the snapshot is taken again when the folder disagrees with it.
  std::uint32_t count = 0;
  ASSERT_EQ(top->Entry_Count(count), Fault::NONE);
  EXPECT_EQ(count, 1u);
  // The snapshot of one entry is now out of date. Looking up "b" notices this and takes a new
  // listing, which gives "b" the number 1 and moves "z" to 2.
  Put(inside_ + "/b", "b");
  EXPECT_EQ(Index_Of(*top, "b"), 1u);  // b, z
  EXPECT_EQ(Index_Of(*top, "z"), 2u);

  // Every entry of a folder of N, each looked up through a directory of its
  // own as a path is resolved, and one listing at the end: the entries read
  // grow as N does.
  const auto work = [&](int n) {
    const std::string folder = inside_ + "/n" + std::to_string(n);
    EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
    for (int k = 0; k < n; ++k) Put(folder + "/M" + std::to_string(k) + ".hs", "x");
    const std::uint64_t start = Listed_Entries();
    for (int k = 0; k < n; ++k) {
      std::shared_ptr<Directory> d;
      EXPECT_EQ(Directory::Open(folder, Access::WRITABLE, d), Fault::NONE);
      EXPECT_NE(Index_Of(*d, "M" + std::to_string(k) + ".hs"), 0u);
      EXPECT_EQ(d->Create_File("M" + std::to_string(k) + ".vrnx", file), Fault::NONE);
    }
    std::shared_ptr<Directory> d;
    EXPECT_EQ(Directory::Open(folder, Access::WRITABLE, d), Fault::NONE);
    EXPECT_EQ(d->Entry_Count(count), Fault::NONE);
    // The n files made at the start and the n created in the loop are all there, and the single
    // listing reads each of them once.
    EXPECT_EQ(count, static_cast<std::uint32_t>(2 * n));
    return Listed_Entries() - start;
  };
  // With 200 files the one listing reads 400 entries, and with 400 it reads 800. Had each look-up
  // listed the folder, the first figure would have been 200 + 201 + ... + 399 = 59900 more.
  const std::uint64_t at_n = work(200), at_2n = work(400);
  EXPECT_EQ(at_n, 400u);
  EXPECT_EQ(at_2n, 800u);
}

// A name must stand for one entry of this folder, so empty names, dots, paths and embedded zero
// bytes are refused by every call that takes a name. None of them may reach the file system.
TEST_F(Linux_Files_Test, NamesThatAreNotOneEntryAreRefused) {
  auto top = Open_Inside(Access::WRITABLE);
  // The length 3 keeps the zero byte inside the string; passed on as a C string it would be cut to
  // "a" and name something else. The last name has the form of a hidden version file and is closed
  // to callers as well.
  const std::string names[] = {"",       ".",         "..",          "a/b", "/etc/passwd", "../outside",
                               "x/../y", std::string("a\0b", 3), "..\0", ".kelm-version-1"};
  for (const std::string& bad : names) {
    SCOPED_TRACE("name \"" + bad + "\"");
    std::uint32_t index = 7;
    EXPECT_EQ(top->Find_Entry(bad, index), Fault::REQUEST_ERROR);
    std::shared_ptr<File> file;
    EXPECT_EQ(top->Create_File(bad, file), Fault::REQUEST_ERROR);
    std::shared_ptr<Directory> directory;
    EXPECT_EQ(top->Create_Directory(bad, directory), Fault::REQUEST_ERROR);
    // Both places of a rename are tried, since a bad new name could move an entry out of the
    // folder just as a bad old one could bring something in.
    EXPECT_EQ(top->Rename(bad, "fine"), Fault::REQUEST_ERROR);
    EXPECT_EQ(top->Rename("fine", bad), Fault::REQUEST_ERROR);
    EXPECT_EQ(top->Delete_File(bad), Fault::REQUEST_ERROR);
    EXPECT_EQ(top->Delete_Directory(bad), Fault::REQUEST_ERROR);
  }
  EXPECT_EQ(Raw_Names(inside_), std::vector<std::string>{});
  // Checks the neighbouring folder too: "../outside" and the other paths must not have created,
  // renamed or removed anything there.
  EXPECT_EQ(Raw_Names(outside_), std::vector<std::string>{"secret"});
}

TEST_F(Linux_Files_Test, LinksThatLeadOutAreRefusedAndLinksInsideServe) {
  Put(inside_ + "/target", "inside");
  ASSERT_EQ(mkdir((inside_ + "/sub").c_str(), 0700), 0);
  // Relative links start from the folder that holds them. One step up from "inside" reaches
  // "outside", while the link in "sub" needs two; the absolute link gets there without any.
  ASSERT_EQ(symlink("../outside/secret", (inside_ + "/up").c_str()), 0);
  ASSERT_EQ(symlink((outside_ + "/secret").c_str(), (inside_ + "/absolute").c_str()), 0);
  ASSERT_EQ(symlink("../outside", (inside_ + "/updir").c_str()), 0);
  ASSERT_EQ(symlink("../../outside/secret", (inside_ + "/sub/deep").c_str()), 0);
  ASSERT_EQ(symlink("target", (inside_ + "/near").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", (inside_ + "/dangling").c_str()), 0);
  auto top = Open_Inside(Access::WRITABLE);

  // Such links are still entries with an index, so they can be seen and deleted, but their kind is
  // SPECIAL_FILE and no way of opening them works. The dangling link stays inside yet leads to
  // nothing, and is treated alike.
  for (const char* name : {"up", "absolute", "updir", "dangling"}) {
    SCOPED_TRACE(name);
    std::uint32_t index = Index_Of(*top, name);
    ASSERT_NE(index, 0u);
    Kind kind;
    ASSERT_EQ(top->Entry_Kind(index, kind), Fault::NONE);
    EXPECT_EQ(kind, Kind::SPECIAL_FILE);
    std::shared_ptr<File> file;
    // Which fault comes back is left open; what matters is that no object is handed out, for
    // reading or for writing.
    EXPECT_NE(top->Get_File(index, false, file), Fault::NONE);
    EXPECT_NE(top->Get_File(index, true, file), Fault::NONE);
    std::shared_ptr<Directory> directory;
    EXPECT_NE(top->Get_Directory(index, Access::READ_ONLY, directory), Fault::NONE);
    std::shared_ptr<Reader> reader;
    EXPECT_NE(top->Get_Special_Reader(index, reader), Fault::NONE);
  }
  std::shared_ptr<File> file;
  // Creating opens an existing entry of the name, so it is another way to follow a link and has to
  // refuse these too.
  EXPECT_NE(top->Create_File("absolute", file), Fault::NONE);
  std::shared_ptr<Directory> directory;
  EXPECT_NE(top->Create_Directory("updir", directory), Fault::NONE);

  std::shared_ptr<Directory> sub;
  ASSERT_EQ(top->Get_Directory(Index_Of(*top, "sub"), Access::WRITABLE, sub), Fault::NONE);
  // The link is reached through a subdirectory object, which must keep to its bounds just as the
  // top one does.
  EXPECT_NE(sub->Get_File(Index_Of(*sub, "deep"), true, file), Fault::NONE);

  // A link that stays inside the folder is what it leads to.
  std::uint32_t near = Index_Of(*top, "near");
  Kind kind;
  ASSERT_EQ(top->Entry_Kind(near, kind), Fault::NONE);
  EXPECT_EQ(kind, Kind::ORDINARY_FILE);
  ASSERT_EQ(top->Get_File(near, false, file), Fault::NONE);
  std::shared_ptr<Reader> reader;
  ASSERT_EQ(file->Open_Reader(reader), Fault::NONE);
  EXPECT_EQ(Read_All(*reader), "inside");

  // Several calls above asked for write access, so the contents of the secret are compared as well
  // as the list of names.
  EXPECT_EQ(Get(outside_ + "/secret"), "secret");
  EXPECT_EQ(Raw_Names(outside_), std::vector<std::string>{"secret"});
}

TEST_F(Linux_Files_Test, ReadOnlyAndFixedDirectoriesRefuseChanges) {
  Put(inside_ + "/f", "contents");
  ASSERT_EQ(mkdir((inside_ + "/d").c_str(), 0700), 0);
  // Neither level allows entries to be made, renamed or deleted. They differ in the files: FIXED
  // still hands them out for writing, as the appending test shows, and READ_ONLY does not.
  for (Access access : {Access::READ_ONLY, Access::FIXED}) {
    SCOPED_TRACE(access == Access::READ_ONLY ? "read-only" : "fixed");
    auto top = Open_Inside(access);
    std::shared_ptr<File> file;
    EXPECT_EQ(top->Create_File("new", file), Fault::NO_ACCESS);
    std::shared_ptr<Directory> directory;
    EXPECT_EQ(top->Create_Directory("new", directory), Fault::NO_ACCESS);
    EXPECT_EQ(top->Rename("f", "g"), Fault::NO_ACCESS);
    EXPECT_EQ(top->Delete_File("f"), Fault::NO_ACCESS);
    EXPECT_EQ(top->Delete_Directory("d"), Fault::NO_ACCESS);
    // The restriction passes down: a directory cannot hand out a subdirectory with more rights
    // than it has itself.
    EXPECT_EQ(top->Get_Directory(Index_Of(*top, "d"), Access::WRITABLE, directory), Fault::NO_ACCESS);
    // Subdirectories come at most at the parent's level.
    ASSERT_EQ(top->Get_Directory(Index_Of(*top, "d"), access, directory), Fault::NONE);
    EXPECT_EQ(directory->Access_Level(), access);
  }
  auto read_only = Open_Inside(Access::READ_ONLY);
  std::shared_ptr<File> file;
  EXPECT_EQ(read_only->Get_File(Index_Of(*read_only, "f"), true, file), Fault::NO_ACCESS);
  // A file taken for reading remembers that. Each way to change it, directly or through a version,
  // is refused by the file itself, without going back to the directory.
  ASSERT_EQ(read_only->Get_File(Index_Of(*read_only, "f"), false, file), Fault::NONE);
  std::shared_ptr<Writer> writer;
  EXPECT_EQ(file->Append(writer), Fault::NO_ACCESS);
  EXPECT_EQ(file->Rewrite(writer), Fault::NO_ACCESS);
  std::shared_ptr<Version> version;
  EXPECT_EQ(file->New_Version(version), Fault::NO_ACCESS);
  std::shared_ptr<Directory> directory;
  // The levels are ordered, and FIXED is above READ_ONLY, so this request is refused although
  // neither level may change entries.
  EXPECT_EQ(read_only->Get_Directory(Index_Of(*read_only, "d"), Access::FIXED, directory), Fault::NO_ACCESS);
  EXPECT_EQ(Get(inside_ + "/f"), "contents");
  EXPECT_EQ(Raw_Names(inside_), (std::vector<std::string>{"d", "f"}));
}

TEST_F(Linux_Files_Test, SeekableReaderSeeks) {
  Put(inside_ + "/digits", "0123456789");
  auto top = Open_Inside(Access::READ_ONLY);
  std::shared_ptr<File> file;
  ASSERT_EQ(top->Get_File(Index_Of(*top, "digits"), false, file), Fault::NONE);
  std::shared_ptr<Reader> reader;
  ASSERT_EQ(file->Open_Reader(reader), Fault::NONE);
  std::byte buffer[4];
  std::size_t count = 0;
  ASSERT_EQ(reader->Read(buffer, 4, count), Fault::NONE);
  ASSERT_EQ(count, 4u);
  // Positions count from the start of the file. Four bytes have been read, so a step of 7 from
  // there would be past the ten digits and give nothing; the right answer is "789".
  ASSERT_EQ(reader->Seek(7), Fault::NONE);
  EXPECT_EQ(Read_All(*reader), "789");
  // The reader has just met the end of the file. Going back must clear that, and reading starts
  // again at "2".
  ASSERT_EQ(reader->Seek(2), Fault::NONE);
  ASSERT_EQ(reader->Read(buffer, 2, count), Fault::NONE);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), count), "23");
  // A position beyond the end is allowed. The read there succeeds with zero bytes, the same as at
  // the end.
  ASSERT_EQ(reader->Seek(1000), Fault::NONE);
  ASSERT_EQ(reader->Read(buffer, 4, count), Fault::NONE);
  EXPECT_EQ(count, 0u);
  // File offsets are signed 64-bit numbers, and 2 to the power of 63 is the first value that does
  // not fit. It would turn negative, so it is refused.
  EXPECT_EQ(reader->Seek(std::uint64_t{1} << 63), Fault::REQUEST_ERROR);
  ASSERT_EQ(reader->Release(), Fault::NONE);
  EXPECT_EQ(reader->Read(buffer, 4, count), Fault::CLOSED);
}

TEST_F(Linux_Files_Test, SizesFromTwoGibibytesOnAreRefusedNotWrapped) {
  int fd = open((inside_ + "/big").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // One byte more than the largest size reported. 2147483648 would fit into the unsigned result
  // but is negative as a signed 32-bit number, so it must be refused; one byte less, 0x7FFFFFFF,
  // is reported as it is.
  ASSERT_EQ(ftruncate(fd, off_t{1} << 31), 0);  // sparse: no disk space taken
  close(fd);
  Put(inside_ + "/edge", "");
  fd = open((inside_ + "/edge").c_str(), O_WRONLY);
  ASSERT_EQ(ftruncate(fd, (off_t{1} << 31) - 1), 0);
  close(fd);
  auto top = Open_Inside(Access::READ_ONLY);
  std::uint32_t size = 0;
  EXPECT_EQ(top->Entry_Size(Index_Of(*top, "big"), size), Fault::REQUEST_ERROR);
  ASSERT_EQ(top->Entry_Size(Index_Of(*top, "edge"), size), Fault::NONE);
  EXPECT_EQ(size, 0x7FFFFFFFu);
  std::shared_ptr<File> file;
  // A file too large for its size to be told can still be opened; only the question about its size
  // fails.
  ASSERT_EQ(top->Get_File(Index_Of(*top, "big"), false, file), Fault::NONE);
  EXPECT_EQ(file->Size(size), Fault::REQUEST_ERROR);
}

// On Linux a read from a pipe that nobody has open for writing gives zero bytes at once, which
// looks just like the end. The reader has to tell "no writer yet" and "nothing yet" from "the
// writer has finished".
TEST_F(Linux_Files_Test, APipeIsReadUntilItsWriterEndsNotUntilItHasNothingYet) {
  // Each writer opens the pipe late, after the reader has opened it, and
  // writes its pieces with pauses; the reader gets all it wrote.
  struct Case {
    const char* Name;
    std::vector<std::string> Pieces;
  };
  const Case cases[] = {
      {"one piece", {"hello\n"}},
      {"two pieces", {"part one, ", "part two\n"}},
      {"nothing", {}},
  };
  ASSERT_EQ(mkfifo((inside_ + "/pipe").c_str(), 0600), 0);
  auto top = Open_Inside(Access::READ_ONLY);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::shared_ptr<Reader> reader;
    // Opening must not wait for a writer: the thread that will write is started only after this
    // call returns.
    ASSERT_EQ(top->Get_Special_Reader(Index_Of(*top, "pipe"), reader), Fault::NONE);
    std::thread writer([&] {
      // Gives the reader time to begin while the pipe has no writer at all, the first state it
      // could mistake for the end.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      // Not blocking: when the reader has already given up, there is nobody to wait for.
      const int fd = open((inside_ + "/pipe").c_str(), O_WRONLY | O_NONBLOCK);
      // Without a reader this kind of open fails at once, and the thread just ends. The comparison
      // of the contents then fails, but the join does not hang.
      if (fd < 0) return;
      for (const std::string& piece : c.Pieces) {
        // The pipe is open but empty during this pause, the second state that must not count as
        // the end. It comes before each piece, so also in the middle of the text.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (write(fd, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) break;
      }
      close(fd);
    });
    std::string expected;
    for (const std::string& piece : c.Pieces) expected += piece;
    // The reader has to wait until the thread closes its end. EXPECT matters here: leaving the
    // test before the join would destroy a running thread object, which ends the whole process.
    EXPECT_EQ(Read_All(*reader), expected);
    writer.join();
  }
}

}  // namespace
