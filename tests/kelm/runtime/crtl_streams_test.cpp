// The stream layer's files through a file provider held in memory.
#include <gtest/gtest.h>

#include <vector>

#include <cstring>
#include <map>
#include <string>

#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/file_streams.hpp"

namespace {

namespace Crtl = Kelm::Crtl;
namespace FS = Kelm::File_Streams;

// Files by name; a slot reads its file from the start or writes a new version
// that Close commits when asked.
class Memory_Provider : public FS::File_Provider {
 public:
  // Committed contents. A stream being written changes its own Version, which reaches this map
  // only through a committing Close.
  std::map<std::string, std::string> Files;
  // At is the read position in the committed file; Version collects what a writing slot has
  // produced.
  struct Open_File {
    std::string Name;
    FS::File_Mode Mode = FS::File_Mode::READ_FILE;
    std::size_t At = 0;
    std::string Version;
  };
  std::map<int, Open_File> Slots;
  // Count calls even when they are refused, so tests can tell whether the stream layer reached the
  // provider at all.
  int Opens = 0, Reopens = 0, Closes = 0, Commits = 0;
  bool Fail_Writes = false;

  FS::Open_Result Open(int slot, std::string_view name, FS::File_Mode mode) override {
    ++Opens;
    std::string n(name);
    // Only reading needs an existing file. This check comes first, so reading "locked" gives
    // NOT_FOUND unless a file of that name exists.
    if (mode == FS::File_Mode::READ_FILE && !Files.count(n)) return FS::Open_Result::NOT_FOUND;
    if (n == "locked") return FS::Open_Result::NOT_ALLOWED;
    // Appending starts from a copy of the committed text, writing from nothing; the committed text
    // stays untouched either way.
    Open_File f{n, mode, 0, mode == FS::File_Mode::APPEND_FILE ? Files[n] : std::string()};
    Slots[slot] = f;
    return FS::Open_Result::OPENED;
  }
  bool Exists(std::string_view name) override { return Files.count(std::string(name)) > 0; }
  // Set by a test to make the next reopens fail.
  FS::Open_Result Reopen_Result = FS::Open_Result::OPENED;
  // Starts the slot's own file again; no name is passed. A refusal leaves the slot's data as it
  // was, so closing it is up to the caller.
  FS::Open_Result Reopen(int slot, FS::File_Mode mode) override {
    ++Reopens;
    if (Reopen_Result != FS::Open_Result::OPENED) return Reopen_Result;
    Slots[slot].At = 0;
    Slots[slot].Mode = mode;
    if (mode != FS::File_Mode::READ_FILE)
      Slots[slot].Version = mode == FS::File_Mode::APPEND_FILE ? Files[Slots[slot].Name] : std::string();
    return FS::Open_Result::OPENED;
  }
  std::size_t Read(int slot, std::span<std::uint8_t> buffer) override {
    Open_File& f = Slots[slot];
    const std::string& text = Files[f.Name];
    // Gives at most what is left, so a 20-byte file fills only 20 bytes of a larger buffer and the
    // next call returns 0, the end of the file.
    std::size_t n = std::min(buffer.size(), text.size() - f.At);
    std::memcpy(buffer.data(), text.data() + f.At, n);
    f.At += n;
    return n;
  }
  bool Write(int slot, std::span<const std::uint8_t> bytes) override {
    if (Fail_Writes) return false;
    Slots[slot].Version.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
  }
  // A reading slot measures the committed file, a writing one its unfinished version; the latter
  // is what gives an appending stream its starting position.
  FS::Size_Result Size(int slot) override {
    Open_File& f = Slots[slot];
    if (f.Mode == FS::File_Mode::READ_FILE) return {static_cast<std::int64_t>(Files[f.Name].size()), true};
    return {static_cast<std::int64_t>(f.Version.size()), true};
  }
  bool Close(int slot, bool commit) override {
    ++Closes;
    // Copied because the slot's entry is erased before its version is committed.
    Open_File f = Slots[slot];
    Slots.erase(slot);
    if (commit && f.Mode != FS::File_Mode::READ_FILE) {
      ++Commits;
      Files[f.Name] = f.Version;
    }
    return true;
  }
};

// Runs the stream layer over a fresh Memory_Provider. The slot table, the streams and the provider
// pointer are global, so they are cleared around each test.
class Stream_Layer : public ::testing::Test {
 protected:
  Memory_Provider provider;
  void SetUp() override {
    FS::Release_All();
    for (int s = FS::First_Slot; s <= FS::Last_Slot; ++s) FS::Set_Closed(s);
    Crtl::Reset_All_Streams();
    // Installed after the cleanup, so closing leftovers from an earlier test cannot disturb this
    // provider's counters.
    FS::Set_Provider(&provider);
    // Twenty bytes whose value tells their offset: 'a' is at 10 and 'j' at 19.
    provider.Files["digits"] = "0123456789abcdefghij";
  }
  void TearDown() override {
    for (int s = FS::First_Slot; s <= FS::Last_Slot; ++s) FS::Set_Closed(s);
    // The provider is a member and dies with the fixture, so the global pointer to it has to go
    // first.
    FS::Set_Provider(nullptr);
  }
};

TEST_F(Stream_Layer, OpenModesAndTheirErrors) {
  Crtl::Stream r = Crtl::fopen("digits", "x");  // anything else reads
  ASSERT_NE(r, Crtl::No_Stream);
  EXPECT_EQ(FS::Mode(r), FS::File_Mode::READ_FILE);
  Crtl::Stream a = Crtl::fopen("digits", "r+");
  ASSERT_NE(a, Crtl::No_Stream);
  EXPECT_EQ(FS::Mode(a), FS::File_Mode::APPEND_FILE);
  EXPECT_EQ(Crtl::ftell(a), 20);  // appending starts at the size
  EXPECT_EQ(Crtl::fopen("missing", "r"), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), 2);
  EXPECT_EQ(Crtl::fopen("locked", "w"), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), 13);
  // One byte over the longest accepted name; it has an error number of its own, distinct from that
  // of a missing file.
  EXPECT_EQ(Crtl::fopen(std::string(1025, 'n'), "r"), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), 36);
  // Two streams are open already, so six more fill the eight file slots. The failed opens above
  // used none.
  for (int i = 0; i < 6; ++i) ASSERT_NE(Crtl::fopen("digits", "r"), Crtl::No_Stream);
  EXPECT_EQ(Crtl::fopen("digits", "r"), Crtl::No_Stream);  // the ninth
  EXPECT_EQ(Crtl::Error_Number(), 24);
  FS::Set_Provider(nullptr);
  // Without a provider an open fails just as it does for a missing file.
  EXPECT_EQ(Crtl::fopen("digits", "r"), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), 2);
  EXPECT_FALSE(Crtl::file_exists("digits"));
}

TEST_F(Stream_Layer, SeeksAreLazyAndBackwardsReopens) {
  Crtl::Stream s = Crtl::fopen("digits", "r");
  ASSERT_EQ(Crtl::fseek(s, 10, 0), 0);
  EXPECT_EQ(Crtl::ftell(s), 10);
  EXPECT_EQ(Crtl::fgetc(s), 'a');  // the 11th byte
  // Going forward needs no reopen: the bytes in between are skipped.
  EXPECT_EQ(provider.Reopens, 0);
  ASSERT_EQ(Crtl::fseek(s, 0, 0), 0);
  // The provider reads only forwards, so going back means reopening and reading again from the
  // start.
  EXPECT_EQ(Crtl::fgetc(s), '0');
  EXPECT_EQ(provider.Reopens, 1);
  // Two before the size of 20 is offset 18, the 'i'.
  ASSERT_EQ(Crtl::fseek(s, -2, 2), 0);
  EXPECT_EQ(Crtl::fgetc(s), 'i');
  EXPECT_EQ(Crtl::fseek(s, -100, 1), -1);
  EXPECT_EQ(Crtl::Error_Number(), 22);
  EXPECT_EQ(Crtl::fseek(s, 0, 7), -1);
  EXPECT_EQ(Crtl::Error_Number(), 22);
  // The two refused seeks left the position at 19.
  EXPECT_EQ(Crtl::fgetc(s), 'j');
  EXPECT_EQ(Crtl::fgetc(s), -1);
  EXPECT_EQ(Crtl::feof(s), 1);

  Crtl::Stream w = Crtl::fopen("new", "w");
  Crtl::fputc('x', w);
  EXPECT_EQ(Crtl::fseek(w, 1, 0), 0);  // where it is: allowed
  // What has been written cannot be revisited, so any other position is refused.
  EXPECT_EQ(Crtl::fseek(w, 0, 0), -1);
  EXPECT_EQ(Crtl::Error_Number(), 22);
  EXPECT_EQ(Crtl::fseek(Crtl::Stdin(), 0, 0), -1);
  // Standard streams have no position, and that has a different error number from a bad offset.
  EXPECT_EQ(Crtl::Error_Number(), 29);
  EXPECT_EQ(Crtl::ftell(Crtl::Stdout()), -1);
}

// Positions past 2 GiB: fseek64 takes them lazily and ftell64 tells them,
// where ftell can only refuse.
TEST_F(Stream_Layer, SixtyFourBitSeeksAndTells) {
  Crtl::Stream s = Crtl::fopen("digits", "r");
  ASSERT_NE(s, Crtl::No_Stream);
  // Far past the 20 bytes of the file, yet accepted, since nothing is read until bytes are asked
  // for.
  ASSERT_EQ(Crtl::fseek64(s, 5'000'000'000, 0), 0);
  EXPECT_EQ(Crtl::ftell64(s), 5'000'000'000);
  // The position does not fit ftell's result, so it reports an error instead of a truncated
  // number.
  EXPECT_EQ(Crtl::ftell(s), -1);
  EXPECT_EQ(Crtl::Error_Number(), 22);
  // 5,000,000,000 - 5,000,000,001 is -1.
  EXPECT_EQ(Crtl::fseek64(s, -5'000'000'001, 1), -1);  // before the start
  EXPECT_EQ(Crtl::Error_Number(), 22);
  EXPECT_EQ(Crtl::ftell64(s), 5'000'000'000);  // a refused seek moves nothing
  ASSERT_EQ(Crtl::fseek64(s, -3, 2), 0);           // from the size
  // 20 - 3 = 17, the offset of 'h'.
  EXPECT_EQ(Crtl::ftell64(s), 17);
  EXPECT_EQ(Crtl::fgetc(s), 'h');
  EXPECT_EQ(Crtl::ftell64(s), 18);
  EXPECT_EQ(Crtl::ftell64(Crtl::Stdout()), -1);
  EXPECT_EQ(Crtl::Error_Number(), 29);
  EXPECT_EQ(Crtl::fseek64(Crtl::Stdin(), 0, 0), -1);
  EXPECT_EQ(Crtl::Error_Number(), 29);
}

// freopen reopens the slot's own file in the new mode, whatever name it is
// given, dropping what was read ahead.
TEST_F(Stream_Layer, FreopenReopensTheSlotsOwnFile) {
  Crtl::Stream s = Crtl::fopen("digits", "r");
  ASSERT_NE(s, Crtl::No_Stream);
  EXPECT_EQ(Crtl::fgetc(s), '0');
  EXPECT_EQ(Crtl::freopen("ignored", "r", s), s);
  EXPECT_EQ(provider.Reopens, 1);
  EXPECT_EQ(Crtl::ftell64(s), 0);
  EXPECT_EQ(Crtl::fgetc(s), '0');  // from the start again
  EXPECT_EQ(Crtl::freopen("", "w", s), s);
  EXPECT_EQ(FS::Mode(s), FS::File_Mode::WRITE_FILE);
  EXPECT_EQ(Crtl::ftell64(s), 0);
  ASSERT_EQ(Crtl::fwrite("new", 1, 3, s), 3u);
  // Without the mark the close would drop the new version.
  FS::Commit_On_Close(s);
  EXPECT_EQ(Crtl::fclose(s), 0);
  EXPECT_EQ(provider.Files["digits"], "new");

  Crtl::Stream a = Crtl::fopen("digits", "r");
  EXPECT_EQ(Crtl::freopen("digits", "a", a), a);
  EXPECT_EQ(Crtl::ftell64(a), 3);  // appending starts at the size

  // A refused reopen closes the slot, with the error number of an open.
  provider.Reopen_Result = FS::Open_Result::NOT_ALLOWED;
  EXPECT_EQ(Crtl::freopen("digits", "r", a), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), 13);
  // The stream handle is dead after a refused reopen, so the next freopen on it fails as on any
  // closed slot.
  EXPECT_FALSE(FS::Is_Open(a));
  // Only an open file slot can be reopened.
  EXPECT_EQ(Crtl::freopen("digits", "r", a), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), 9);
  EXPECT_EQ(Crtl::freopen("digits", "r", Crtl::Stdin()), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), 9);
  // A handle outside the table altogether raises an exception instead of setting an error number.
  EXPECT_THROW(Crtl::freopen("digits", "r", -1), Kelm::Constraint_Error);
}

TEST_F(Stream_Layer, UngetAndLineReads) {
  provider.Files["lines"] = "ab\ncd";
  Crtl::Stream s = Crtl::fopen("lines", "r");
  EXPECT_EQ(Crtl::ungetc('z', s), 'z');
  EXPECT_EQ(Crtl::ftell(s), 0);  // at position 0 it stays 0
  // The pushed-back byte comes first and uses up nothing of the file, whose 'a' is still next.
  EXPECT_EQ(Crtl::fgetc(s), 'z');
  char buffer[8];
  // A size of 1 has room only for the terminator; the call fails and consumes nothing.
  EXPECT_EQ(Crtl::fgets(buffer, 1, s), nullptr);
  EXPECT_EQ(Crtl::fgets(buffer, 2, s), buffer);
  EXPECT_STREQ(buffer, "a");
  EXPECT_EQ(Crtl::fgets(buffer, 8, s), buffer);
  EXPECT_STREQ(buffer, "b\n");
  EXPECT_EQ(Crtl::fgets(buffer, 8, s), buffer);
  // The end of the file ends a line too; null comes only when no byte was read at all.
  EXPECT_STREQ(buffer, "cd");
  EXPECT_EQ(Crtl::fgets(buffer, 8, s), nullptr);
  // Pushing back the end marker is refused.
  EXPECT_EQ(Crtl::ungetc(-1, s), -1);
  char bytes[4];
  Crtl::rewind(s);
  // Two elements of two bytes take four of the file's five bytes; the result counts elements, not
  // bytes.
  EXPECT_EQ(Crtl::fread(bytes, 2, 2, s), 2u);
  EXPECT_EQ(std::string(bytes, 4), "ab\nc");
  EXPECT_EQ(Crtl::fread(bytes, 2, 2, s), 0u);  // one byte left: no whole element
}

// A read larger than the stream's buffer, after a byte pushed back and with a
// seek pending, takes the same bytes a byte at a time would.
TEST_F(Stream_Layer, LargeReadsAcrossBufferFills) {
  std::string content;
  // A period of 23 does not divide the 1,024-byte buffer, so a read that skipped or repeated a
  // whole buffer would show up in the comparison.
  for (int k = 0; k < 3000; ++k) content.push_back(static_cast<char>('a' + k % 23));
  provider.Files["long"] = content;
  Crtl::Stream s = Crtl::fopen("long", "r");
  std::vector<char> bytes(4000);
  EXPECT_EQ(Crtl::fgetc(s), 'a');
  EXPECT_EQ(Crtl::ungetc('z', s), 'z');
  EXPECT_EQ(Crtl::fread(bytes.data(), 1, 3, s), 3u);
  // The 'z' stands in for the 'a' that was read, and the file goes on at 'b'.
  EXPECT_EQ(std::string(bytes.data(), 3), "zbc");
  EXPECT_EQ(Crtl::fseek(s, 10, 0), 0);
  // 2,500 bytes need several fills, the first of them after the pending seek to 10.
  EXPECT_EQ(Crtl::fread(bytes.data(), 1, 2500, s), 2500u);
  EXPECT_EQ(std::string(bytes.data(), 2500), content.substr(10, 2500));
  EXPECT_EQ(Crtl::ftell(s), 2510);
  EXPECT_EQ(Crtl::ungetc('q', s), 'q');
  EXPECT_EQ(Crtl::fread(bytes.data(), 1, 3, s), 3u);
  // The pushed-back 'q' counts as one of the three bytes, so only offsets 2510 and 2511 come from
  // the file and the next read starts at 2512.
  EXPECT_EQ(std::string(bytes.data(), 3), "q" + content.substr(2510, 2));
  EXPECT_EQ(Crtl::fread(bytes.data(), 4, 1000, s), 122u);  // 488 bytes left: 122 whole elements
  EXPECT_EQ(std::string(bytes.data(), 488), content.substr(2512, 488));
  EXPECT_EQ(Crtl::fread(bytes.data(), 1, 10, s), 0u);
  EXPECT_EQ(Crtl::feof(s), 1);
}

TEST_F(Stream_Layer, OnlyFilesTheProgramClosesAreCommitted) {
  Crtl::Stream marked = Crtl::fopen("kept", "w");
  Crtl::fwrite("data", 1, 4, marked);
  FS::Commit_On_Close(marked);
  EXPECT_EQ(Crtl::fclose(marked), 0);
  EXPECT_EQ(provider.Files["kept"], "data");

  Crtl::Stream unmarked = Crtl::fopen("dropped", "w");
  Crtl::fwrite("data", 1, 4, unmarked);
  // Closing without the mark is no error, but the provider is told not to commit.
  EXPECT_EQ(Crtl::fclose(unmarked), 0);
  EXPECT_EQ(provider.Files.count("dropped"), 0u);
  EXPECT_EQ(provider.Commits, 1);
}

TEST_F(Stream_Layer, CloseAfterLostWritesFailsAndCommitsNothing) {
  provider.Files["old"] = "old contents";
  Crtl::Stream s = Crtl::fopen("old", "w");
  provider.Fail_Writes = true;
  Crtl::fwrite("new", 1, 3, s);  // buffered: the failure comes at the close's flush
  FS::Commit_On_Close(s);
  // Cleared so that the number checked below must come from the close.
  Crtl::Set_Error_Number(0);
  EXPECT_EQ(Crtl::fclose(s), -1);
  EXPECT_EQ(Crtl::Error_Number(), 5);
  // Opening for writing started a separate version, so abandoning it leaves the committed file
  // whole.
  EXPECT_EQ(provider.Files["old"], "old contents");
  EXPECT_FALSE(FS::Is_Open(s));

  // A write that fails at a full buffer is reported by the write itself.
  provider.Fail_Writes = true;
  Crtl::Stream t = Crtl::fopen("other", "w");
  std::string block(1024, 'b');
  // Exactly one buffer: filling it forces the write, and the failure makes the count 0.
  EXPECT_EQ(Crtl::fwrite(block.data(), 1, block.size(), t), 0u);
  EXPECT_EQ(Crtl::Error_Number(), 5);
  EXPECT_EQ(Crtl::ferror(t), 1);
  EXPECT_EQ(Crtl::fflush(t), -1);
  // The mark does not override a lost write: the close still fails and commits nothing.
  FS::Commit_On_Close(t);
  EXPECT_EQ(Crtl::fclose(t), -1);
  EXPECT_EQ(provider.Files.count("other"), 0u);
}

TEST_F(Stream_Layer, ReleasedFilesAreNeitherReadNorWrittenNorClosedAgain) {
  Crtl::Stream r = Crtl::fopen("digits", "r");
  Crtl::Stream w = Crtl::fopen("out", "w");
  // Closes both files at the provider but leaves their slots open in the table, marked as
  // released.
  FS::Release_All();
  EXPECT_EQ(provider.Closes, 2);
  FS::Release_All();
  EXPECT_EQ(provider.Closes, 2);
  EXPECT_TRUE(FS::Is_Open(r));
  EXPECT_TRUE(FS::Is_Released(r));
  // A released stream reads as ended and takes writes without storing them, so the program can
  // carry on and close it normally.
  EXPECT_EQ(Crtl::fgetc(r), -1);
  EXPECT_EQ(Crtl::fputc('x', w), 'x');
  FS::Commit_On_Close(w);
  EXPECT_EQ(Crtl::fclose(w), 0);
  EXPECT_EQ(Crtl::fclose(r), 0);
  // The provider already closed these slots, so fclose must not close them a second time.
  EXPECT_EQ(provider.Closes, 2);
  EXPECT_EQ(provider.Files.count("out"), 0u);
}

// Works on the slot table directly, without a provider. File slots run from 4 to 11, so 3 and 12
// are the nearest numbers outside.
TEST(Open_File_Table, CommitMarksAndSlotChecks) {
  FS::Commit_On_Close(3);  // not a file slot: nothing
  FS::Commit_On_Close(5);  // closed: nothing
  EXPECT_FALSE(FS::Take_Commit(5));
  FS::Set_Open(5, FS::File_Mode::WRITE_FILE);
  FS::Commit_On_Close(5);
  EXPECT_TRUE(FS::Take_Commit(5));
  // Taking the mark also clears it, so one mark allows one commit.
  EXPECT_FALSE(FS::Take_Commit(5));
  FS::Set_Closed(5);
  EXPECT_THROW(FS::Set_Open(3, FS::File_Mode::READ_FILE), Kelm::Constraint_Error);
  EXPECT_THROW(FS::Set_Closed(12), Kelm::Constraint_Error);
  // Relies on no provider being set, which Stream_Layer's TearDown sees to when its tests run
  // first.
  EXPECT_THROW(FS::Provider(), Kelm::Constraint_Error);
}

TEST(Stream_Handles, DescriptorsAndStubs) {
  // Stream numbers are one above descriptors: descriptor 2 is stream 3. Descriptors beyond the
  // standard three have no stream.
  EXPECT_EQ(Crtl::fdopen(2), 3);
  EXPECT_EQ(Crtl::fdopen(3), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), 9);
  EXPECT_TRUE(Crtl::isatty(2));
  EXPECT_FALSE(Crtl::isatty(3));
  EXPECT_EQ(Crtl::fileno(3), 2);
  EXPECT_EQ(Crtl::fileno(7), -1);
  EXPECT_EQ(Crtl::tmpfile(), Crtl::No_Stream);
  EXPECT_EQ(Crtl::Error_Number(), 38);
  EXPECT_EQ(Crtl::unlink("x"), -1);
  EXPECT_EQ(Crtl::Error_Number(), 13);
  // Stream 9 is a valid but closed file slot, so this is an ordinary error; -1 lies outside the
  // table and throws.
  EXPECT_EQ(Crtl::fputc('x', 9), -1);
  EXPECT_EQ(Crtl::Error_Number(), 9);
  EXPECT_THROW(Crtl::fgetc(-1), Kelm::Constraint_Error);
}

}  // namespace
