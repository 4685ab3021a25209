// Tests of the directory and file services through the interface clients, as a
// program sees them: versions, facts, listing, changes, confinement, read-only.
#include "kelm/host/file_services.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelm/host/kernel.hpp"
#include "kelm/host/service_interfaces.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "tests/kelm/host/folder_fixture.hpp"

namespace {

using namespace Kelm::Interfaces;
using Kelm::Capability;
using Kelm::Host::Fault;
using Kelm::Host::Linux_Files::Access;
using Objects::Invocation_Error;
using Code = Kelm::Invocation::Invocation_Error;

// Each test's SetUp registers this buffer again, after the kernel has been reset.
alignas(16) std::byte Invoke_Buffer[4096];

// The span points into the caller's characters and copies nothing, so the text must outlive its
// use; the literals passed below do.
std::span<const std::byte> Bytes_Of(std::string_view text) {
  return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

// A fresh kernel over the fixture's folders; Reset at the end drops every
// service object, and with them their descriptors, before the folder goes.
class File_Services_Test : public Kelm::Testing::Folder_Fixture {
 protected:
  void SetUp() override {
    Kelm::Host::Reset();
    Kelm::System_Calls::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
    Folder_Fixture::SetUp();
  }
  void TearDown() override {
    Kelm::Host::Reset();
    Folder_Fixture::TearDown();
  }
  // The count includes "." and ".." and the descriptor opendir itself uses. These add the same
  // amount to each call, so compare two results and do not read one as an exact number.
  static std::size_t Open_Descriptors() {
    std::size_t count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
    return count;
  }
  // The folder "inside" bound to a new slot at ACCESS.
  Capability Bind_Inside(Access access) {
    Fault fault = Fault::NONE;
    Kelm::Host::Object_Ref object = Kelm::Host::File_Services::Open_Directory(inside_, access, fault);
    // ASSERT_EQ cannot be used here, since it returns without a value and this method returns a
    // capability.
    EXPECT_EQ(fault, Fault::NONE);
    return Kelm::Host::Install(object);
  }
  template <typename Reader>
  static std::string Read_All(Reader& reader) {
    std::string contents;
    // The small buffer forces several reads: "hello, world" has 12 bytes and needs at least three,
    // and a read of 0 bytes then ends the loop.
    std::byte buffer[5];
    while (std::size_t count = reader.Read(buffer)) contents.append(reinterpret_cast<const char*>(buffer), count);
    return contents;
  }
  // The error code with which the service answers operation NAME of
  // INTERFACE on a fresh slot of OBJECT's capability, 0 when it succeeds.
  static std::uint32_t Code_Of(Capability cap, const Objects::Interface_Description& interface,
                               std::string_view name, const std::function<void(Objects::Call&)>& add) {
    Objects::Client_State state(interface);
    // The object gets a second slot, so that closing the state below leaves the caller's own
    // capability usable for further calls.
    Objects::Init(state, Kelm::Host::Install(Kelm::Host::Object_At(cap)));
    Objects::Call call(state, Objects::Method_Index(interface, name));
    add(call);
    std::uint32_t code = 0;
    try {
      call.Invoke();
    } catch (const Invocation_Error&) {
      // The code is taken from the call's record, which still holds the reply after Invoke has
      // thrown. Without an exception the code stays 0.
      code = call.Record().CONTROL.ERROR();
    }
    Objects::Close(state);
    return code;
  }
};

TEST_F(File_Services_Test, WriteAVersionCommitItAndReadItBack) {
  auto top = Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(
      Bind_Inside(Access::WRITABLE));
  auto docs = top.Create_Directory("docs");
  auto file = docs.Create_File("a.txt");
  auto version = file.New_Version();
  auto writer = version.Rewrite();
  writer.Write(Bytes_Of("hello, "));
  writer.Write(Bytes_Of("world"));
  writer.Close();
  // The two writes follow one another, 7 and 5 bytes, and the version reports the sum before it is
  // committed.
  EXPECT_EQ(version.Size(), 12u);
  auto preview = version.Open_Reader();
  EXPECT_EQ(Read_All(preview), "hello, world");
  preview.Close();
  EXPECT_EQ(Get(inside_ + "/docs/a.txt"), "");  // nothing shows before the commit
  version.Commit();
  version.Close();
  EXPECT_EQ(Get(inside_ + "/docs/a.txt"), "hello, world");
  // The commit leaves no temporary name beside the file.
  EXPECT_EQ(Raw_Names(inside_ + "/docs"), std::vector<std::string>{"a.txt"});

  // Read back as a program that finds the file by name does.
  std::size_t index = docs.Find_Entry("a.txt");
  // Entries are numbered from 1, because Find_Entry uses 0 for a name it does not find.
  ASSERT_EQ(index, 1u);
  EXPECT_EQ(docs.Entry_File_Kind(index), Files::Directory::File_Kind::ORDINARY_FILE);
  EXPECT_EQ(docs.Entry_Size(index), 12u);
  auto readable = docs.Get_Ordinary_File(index);
  EXPECT_EQ(readable.Size(), 12u);
  auto reader = readable.Open_Reader();
  EXPECT_EQ(Read_All(reader), "hello, world");
  reader.Close();
  readable.Close();
  file.Close();
  docs.Close();
  top.Close();
}

TEST_F(File_Services_Test, VersionClosedWithoutCommitLeavesTheOldContents) {
  Put(inside_ + "/data", "old");
  auto top = Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(
      Bind_Inside(Access::WRITABLE));
  auto file = top.Get_Writable_File(top.Find_Entry("data"));
  auto version = file.New_Version();
  // Append starts from the old contents, so the version reads "old" followed by the new text,
  // whereas Rewrite starts from nothing.
  auto writer = version.Append();
  writer.Write(Bytes_Of(" and new"));
  auto reader = version.Open_Reader();
  EXPECT_EQ(Read_All(reader), "old and new");  // the version sees what was written
  reader.Close();
  writer.Close();
  version.Close();  // releases the version without a commit
  EXPECT_EQ(Get(inside_ + "/data"), "old");
  EXPECT_EQ(Raw_Names(inside_), std::vector<std::string>{"data"});
  // A version whose owner only forgets it goes too when its capabilities go:
  // its temporary file (unnamed where the file system allows) is closed.
  std::size_t descriptors = Open_Descriptors();
  auto forgotten = file.New_Version();
  auto rewriter = forgotten.Rewrite();
  rewriter.Write(Bytes_Of("lost"));
  rewriter.Forget();
  // The writer is already forgotten here, so the extra descriptor is held by the version.
  EXPECT_GT(Open_Descriptors(), descriptors);
  forgotten.Forget();
  EXPECT_EQ(Open_Descriptors(), descriptors);
  EXPECT_EQ(Get(inside_ + "/data"), "old");
  EXPECT_EQ(Raw_Names(inside_), std::vector<std::string>{"data"});
}

TEST_F(File_Services_Test, SizesTimesKindsListingRenameAndDelete) {
  // The entries are made in the order b, a, c, which shows below that the listing is sorted by
  // name and does not follow creation.
  Put(inside_ + "/b", "12345");
  ASSERT_EQ(mkdir((inside_ + "/a").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((inside_ + "/c").c_str(), 0600), 0);
  auto top = Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(
      Bind_Inside(Access::WRITABLE));
  ASSERT_EQ(top.Entry_Count(), 3u);
  EXPECT_EQ(top.Entry_Name(1), "a");
  EXPECT_EQ(top.Entry_Name(2), "b");
  EXPECT_EQ(top.Entry_Name(3), "c");
  EXPECT_EQ(top.Entry_File_Kind(1), Files::Directory::File_Kind::DIRECTORY);
  EXPECT_EQ(top.Entry_File_Kind(2), Files::Directory::File_Kind::ORDINARY_FILE);
  EXPECT_EQ(top.Entry_File_Kind(3), Files::Directory::File_Kind::SPECIAL_FILE);
  // The same entries seen as a tree: the directory is a branch and the ordinary file a leaf.
  EXPECT_EQ(top.Entry_Kind_Of(1), Common::Tree::Entry_Kind::BRANCH);
  EXPECT_EQ(top.Entry_Kind_Of(2), Common::Tree::Entry_Kind::LEAF);
  EXPECT_EQ(top.Entry_Size(2), 5u);
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  std::int64_t now_ns = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  // Times are nanoseconds since the Unix epoch. The minute of tolerance allows for a slow test
  // run, while a result in another unit would be far outside it.
  EXPECT_LT(std::llabs(top.Entry_Modified(2) - now_ns), 60LL * 1'000'000'000);
  EXPECT_LT(std::llabs(top.Modified() - now_ns), 60LL * 1'000'000'000);
  struct stat st {};
  ASSERT_EQ(stat((inside_ + "/b").c_str(), &st), 0);
  // The time must agree with stat to the nanosecond, so nothing may be rounded on the way.
  EXPECT_EQ(top.Entry_Modified(2), static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec);
  // With three entries, 4 is the first index past the end.
  EXPECT_THROW(top.Entry_Size(4), Invocation_Error);

  top.Rename("b", "d");
  EXPECT_EQ(top.Find_Entry("b"), 0u);
  // The client sees the change at once: the names are now a, c, d, so d is entry 3 although b was
  // entry 2.
  EXPECT_EQ(top.Find_Entry("d"), 3u);
  EXPECT_EQ(Get(inside_ + "/d"), "12345");
  top.Delete_File("d");
  top.Delete_Directory("a");
  // The file is already gone, and deleting a missing name is an error, not a silent success.
  EXPECT_THROW(top.Delete_File("d"), Invocation_Error);
  EXPECT_EQ(Raw_Names(inside_), std::vector<std::string>{"c"});
  top.Close();
}

TEST_F(File_Services_Test, SeekableReaderSeeks) {
  Put(inside_ + "/digits", "0123456789");
  auto top = Files::Directory::Client::Directory_Client::New_Client(Bind_Inside(Access::READ_ONLY));
  auto file = top.Get_Ordinary_File(top.Find_Entry("digits"));
  auto reader = file.Open_Seekable_Reader();
  // Positions count from 0, so 6 leaves the last four of the ten digits.
  reader.Seek(6);
  EXPECT_EQ(Read_All(reader), "6789");
  // Seeking back works after the end has been reached.
  reader.Seek(1);
  std::byte two[2];
  ASSERT_EQ(reader.Read(two), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(two), 2), "12");
  // A position past the end is accepted; the read there simply gives 0 bytes.
  reader.Seek(100);
  EXPECT_EQ(reader.Read(two), 0u);
  reader.Close();
}

TEST_F(File_Services_Test, NamesThatCouldEscapeTheFolderAreRefused) {
  ASSERT_EQ(mkdir((inside_ + "/sub").c_str(), 0700), 0);
  // Three ways out are laid: a relative link to a file, a relative link to a directory, and an
  // absolute link inside a subdirectory.
  ASSERT_EQ(symlink("../outside/secret", (inside_ + "/link").c_str()), 0);
  ASSERT_EQ(symlink("../outside", (inside_ + "/dirlink").c_str()), 0);
  ASSERT_EQ(symlink((outside_ + "/secret").c_str(), (inside_ + "/sub/absolute").c_str()), 0);
  Capability cap = Bind_Inside(Access::WRITABLE);
  auto top = Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(cap);
  // The explicit length of 3 keeps the zero byte and the b after it; built from the literal alone,
  // the string would end at "a".
  const std::string names[] = {"", ".", "..", "../outside", "sub/../..", "/etc", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE("name \"" + name + "\"");
    EXPECT_THROW(top.Find_Entry(name), Invocation_Error);
    EXPECT_THROW(top.Create_File(name), Invocation_Error);
    EXPECT_THROW(top.Create_Directory(name), Invocation_Error);
    // "sub" does exist, so the refusal comes from the new name and not from a missing source.
    EXPECT_THROW(top.Rename("sub", name), Invocation_Error);
    EXPECT_THROW(top.Delete_File(name), Invocation_Error);
    EXPECT_THROW(top.Delete_Directory(name), Invocation_Error);
    // The client calls above show just that an Invocation_Error is thrown; this call also pins the
    // code the service answers.
    EXPECT_EQ(Code_Of(cap, Files::Writable_Directory::Description, "Find_Entry",
                      [&](Objects::Call& call) { call.Text(name).Receive_Words(1); }),
              static_cast<std::uint32_t>(Code::REQUEST_ERROR));
  }
  // Links that lead out are listed, but nothing reaches through them.
  std::size_t link = top.Find_Entry("link");
  // An index of 0 would make the calls below fail for the wrong reason, so the test stops here if
  // the link is not listed.
  ASSERT_NE(link, 0u);
  EXPECT_EQ(top.Entry_File_Kind(link), Files::Directory::File_Kind::SPECIAL_FILE);
  EXPECT_THROW(top.Get_Ordinary_File(link), Invocation_Error);
  EXPECT_THROW(top.Get_Writable_File(link), Invocation_Error);
  EXPECT_THROW(top.Get_Special_Reader(link), Invocation_Error);
  // Creating a file under the name of a link must not follow it, or the file outside could be
  // opened or emptied.
  EXPECT_THROW(top.Create_File("link"), Invocation_Error);
  EXPECT_THROW(top.Get_Directory(top.Find_Entry("dirlink")), Invocation_Error);
  EXPECT_THROW(top.Create_Directory("dirlink"), Invocation_Error);
  auto sub = top.Get_Writable_Directory(top.Find_Entry("sub"));
  EXPECT_THROW(sub.Get_Writable_File(sub.Find_Entry("absolute")), Invocation_Error);
  EXPECT_THROW(sub.Create_File("absolute"), Invocation_Error);
  // The outside folder must hold the same single file with the same contents after all the
  // attempts.
  EXPECT_EQ(Raw_Names(outside_), std::vector<std::string>{"secret"});
  EXPECT_EQ(Get(outside_ + "/secret"), "secret");
  EXPECT_EQ(Raw_Names(inside_), (std::vector<std::string>{"dirlink", "link", "sub"}));
}

TEST_F(File_Services_Test, ReadOnlyDirectoryRefusesEveryChange) {
  Put(inside_ + "/f", "kept");
  ASSERT_EQ(mkdir((inside_ + "/d").c_str(), 0700), 0);
  Capability cap = Bind_Inside(Access::READ_ONLY);
  // A program that takes the read-only directory for a writable one gets none
  // of the changing operations: the service has no such methods.
  auto wrong = Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(
      Kelm::Host::Install(Kelm::Host::Object_At(cap)));
  // The kind of exception is left open here; what matters is that the call fails and, as the last
  // checks show, changes nothing.
  EXPECT_ANY_THROW(wrong.Create_File("new"));
  EXPECT_ANY_THROW(wrong.Create_Directory("new"));
  EXPECT_ANY_THROW(wrong.Rename("f", "g"));
  EXPECT_ANY_THROW(wrong.Delete_File("f"));
  EXPECT_ANY_THROW(wrong.Delete_Directory("d"));
  EXPECT_ANY_THROW(wrong.Get_Writable_File(1));
  EXPECT_ANY_THROW(wrong.Get_Writable_Directory(1));
  // Its files are files to read only, and its subdirectories read-only too.
  auto top = Files::Directory::Client::Directory_Client::New_Client(cap);
  // The same object is put in a new slot and addressed as a writable file, which shows that the
  // restriction sits in the service and not in the client type.
  auto as_writable = Files::Writable_File::Client::Writable_File_Client::New_Client(
      Kelm::Host::Install(Kelm::Host::Object_At(top.Get_Ordinary_File(top.Find_Entry("f")).Interface_Cap())));
  EXPECT_ANY_THROW(as_writable.Rewrite());
  EXPECT_ANY_THROW(as_writable.New_Version());
  // Read-only access must pass down to subdirectories, so the one opened from top is put through
  // the same attempt.
  auto d = top.Get_Directory(top.Find_Entry("d"));
  auto d_as_writable = Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(
      Kelm::Host::Install(Kelm::Host::Object_At(d.Interface_Cap())));
  EXPECT_ANY_THROW(d_as_writable.Create_File("new"));
  EXPECT_EQ(Get(inside_ + "/f"), "kept");
  EXPECT_EQ(Raw_Names(inside_), (std::vector<std::string>{"d", "f"}));
  EXPECT_EQ(Raw_Names(inside_ + "/d"), std::vector<std::string>{});
}

TEST_F(File_Services_Test, FixedDirectoryWritesFilesButMakesNoEntries) {
  Put(inside_ + "/f", "old");
  ASSERT_EQ(mkdir((inside_ + "/d").c_str(), 0700), 0);
  auto top = Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(
      Bind_Inside(Access::WRITABLE));
  auto fixed = top.Get_Fixed_Directory(top.Find_Entry("d"));
  // The file is made directly in the folder after the fixed directory was opened, and the lookup
  // below must still find it.
  Put(inside_ + "/d/g", "g");
  auto g = fixed.Get_Writable_File(fixed.Find_Entry("g"));
  auto version = g.New_Version();
  // Existing files can be changed through a fixed directory, by the same steps of version, writer
  // and commit as elsewhere.
  auto writer = version.Rewrite();
  writer.Write(Bytes_Of("new g"));
  writer.Close();
  version.Commit();
  version.Close();
  EXPECT_EQ(Get(inside_ + "/d/g"), "new g");
  // The interface description has this operation but the service does not offer it, and answers
  // with a code of its own, not with REQUEST_ERROR.
  EXPECT_EQ(Code_Of(fixed.Interface_Cap(), Files::Fixed_Directory::Description, "Get_Special_File",
                    [](Objects::Call& call) { call.Word(1).Receive_Caps(1); }),
            static_cast<std::uint32_t>(Code::OPERATION_NOT_IMPLEMENTED));
  auto wrong = Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(
      Kelm::Host::Install(Kelm::Host::Object_At(fixed.Interface_Cap())));
  // Addressing the fixed directory as a writable one does not bring back the operations that make
  // entries.
  EXPECT_ANY_THROW(wrong.Create_File("h"));
  EXPECT_EQ(Raw_Names(inside_ + "/d"), std::vector<std::string>{"g"});
}

TEST_F(File_Services_Test, TreeBranchesLeavesAndSpecialReaders) {
  ASSERT_EQ(mkdir((inside_ + "/branch").c_str(), 0700), 0);
  Put(inside_ + "/branch/leaf", "leaf text");
  ASSERT_EQ(mkfifo((inside_ + "/pipe").c_str(), 0600), 0);
  // On Linux, opening a FIFO for both reading and writing does not wait for another process at the
  // other end.
  int pipe_fd = open((inside_ + "/pipe").c_str(), O_RDWR | O_NONBLOCK);  // keeps a writer open
  ASSERT_GE(pipe_fd, 0);
  // The bytes are in the pipe before the service opens it, so the read below finds data at once.
  ASSERT_EQ(write(pipe_fd, "piped", 5), 5);
  auto top = Files::Directory::Client::Directory_Client::New_Client(Bind_Inside(Access::READ_ONLY));
  auto tree = top.Get_Branch(top.Find_Entry("branch"));
  ASSERT_EQ(tree.Entry_Count(), 1u);
  EXPECT_EQ(tree.Entry_Name(1), "leaf");
  // The index from the tree listing serves directly to open the leaf, again counted from 1.
  auto leaf = tree.Get_Leaf(1);
  auto reader = leaf.Open_Reader();
  EXPECT_EQ(Read_All(reader), "leaf text");
  reader.Close();
  auto special = top.Get_Special_Reader(top.Find_Entry("pipe"));
  std::byte buffer[16];
  // A single read is used instead of Read_All: pipe_fd keeps a writer open, so after "piped" the
  // pipe would reach no end of file to stop the loop.
  std::size_t count = special.Read(buffer);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), count), "piped");
  special.Close();
  close(pipe_fd);
}

TEST_F(File_Services_Test, DirectoryNamesGiveReadOnlyDirectories) {
  Put(inside_ + "/f", "x");
  std::shared_ptr<Kelm::Host::Linux_Files::Directory> directory;
  // The directory is opened writable on purpose, so that the refusal at the end must come from the
  // names service and not from the access given here.
  ASSERT_EQ(Kelm::Host::Linux_Files::Directory::Open(inside_, Access::WRITABLE, directory), Fault::NONE);
  auto names = Files::Directory_Names::Client::Directory_Names_Client::New_Client(
      Kelm::Host::Install(Kelm::Host::File_Services::Make_Directory_Names({{"lib", directory}})));
  auto lib = names.Get_Directory("lib");
  EXPECT_EQ(lib.Find_Entry("f"), 1u);
  // An unknown name returns a client whose capability is 0, so callers have to check the
  // capability and cannot rely on an exception.
  EXPECT_EQ(names.Get_Directory("other").Directory_Cap(), 0u);  // none by that name, not a failed call
  auto wrong = Files::Writable_Directory::Client::Writable_Directory_Client::New_Client(
      Kelm::Host::Install(Kelm::Host::Object_At(lib.Interface_Cap())));
  EXPECT_ANY_THROW(wrong.Delete_File("f"));
  EXPECT_EQ(Get(inside_ + "/f"), "x");
}

TEST_F(File_Services_Test, SizesFromTwoGibibytesOnFailInsteadOfWrapping) {
  int fd = open((inside_ + "/big").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // The length 2^32 has 32 zero bits at the low end, so a size cut to 32 bits would look like an
  // empty file.
  ASSERT_EQ(ftruncate(fd, off_t{1} << 32), 0);  // sparse; would wrap to 0
  close(fd);
  auto top = Files::Directory::Client::Directory_Client::New_Client(Bind_Inside(Access::READ_ONLY));
  // The file is still listed and can be opened; just the two questions for its size fail, once
  // through the directory entry and once through the file.
  std::size_t index = top.Find_Entry("big");
  EXPECT_THROW(top.Entry_Size(index), Invocation_Error);
  auto file = top.Get_Ordinary_File(index);
  EXPECT_THROW(file.Size(), Invocation_Error);
}

}  // namespace
