// Tests of sources that are files: their names, bytes, keys and stamps through
// the process's directory operations over a real folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "brontel/foundations/source_records.hpp"
#include "brontel/foundations/sources.hpp"
#include "kelm/host/file_services.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/paths.hpp"
#include "tests/support/files.hpp"
#include "tests/support/host_folders.hpp"

namespace {

namespace R = Brontel::Source_Records;
namespace S = Brontel::Sources;
namespace fs = std::filesystem;

// Gives each test a fresh folder holding Data/Map.hs. The tests pass relative names to the source
// operations and the absolute path under root to the system calls.
class Source_Files : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Open("brontel-sources");
    // Root is read only after the folder has been opened.
    root = folder.Root;
    Test_Support::Put(root / "Data" / "Map.hs", Text);
  }
  void TearDown() override {
    folder.Close();
    // Supplied modules live in process-wide state, so they are dropped here to keep them from
    // reaching the next test.
    S::Clear();
  }
  // The text holds one CR LF pair, so its 29 bytes on disk become 28 characters when read as text.
  static constexpr std::string_view Text = "module Data.Map where\r\nx = 1\n";
  Test_Support::Current_Writable_Folder folder;
  fs::path root;
};

TEST_F(Source_Files, FilePathsAnswerThroughTheDirectoryOperations) {
  EXPECT_TRUE(S::Exists("Data/Map.hs"));
  EXPECT_FALSE(S::Exists("Data/Set.hs"));
  EXPECT_EQ(S::Size("Data/Map.hs"), static_cast<std::int64_t>(Text.size()));
  EXPECT_EQ(S::Full_Name("Data/Map.hs"), "//./Data/Map.hs");
  EXPECT_EQ(S::Simple_Name("Data/Map.hs"), "Map.hs");
  EXPECT_EQ(S::Base_Name("Data/Map.hs"), "Map");
  EXPECT_EQ(S::Directory_Of("Data/Map.hs"), "Data");
  EXPECT_EQ(S::Read_Text("Data/Map.hs"), "module Data.Map where\nx = 1\n");
  EXPECT_EQ(S::Source_Bytes("Data/Map.hs").Elements().size(), Text.size());
  // A missing file raises Name_Error, unlike a missing supplied module, which raises
  // Constraint_Error.
  EXPECT_THROW(S::Source_Bytes("Data/Set.hs"), Kelm::Name_Error);
  EXPECT_THROW(R::Source_Stamp("Data/Set.hs"), Kelm::Name_Error);
}

TEST_F(Source_Files, AFileAndASuppliedSourceWithTheSameBytesHaveEqualKeys) {
  S::Supply("Data.Map", Text, "");
  // The key covers the simple name, the size and the content, which agree here. The stamp begins
  // with the full name, which differs.
  EXPECT_EQ(R::Source_Key("Data/Map.hs"), R::Source_Key("supplied:Data/Map.hs"));
  EXPECT_NE(R::Source_Stamp("Data/Map.hs"), R::Source_Stamp("supplied:Data/Map.hs"));
}

TEST_F(Source_Files, TouchingTheFileChangesItsStampOnly) {
  const fs::path file = root / "Data" / "Map.hs";
  // utimensat takes the access time first and the modification time second; both are set alike.
  timespec old_times[2] = {{1'600'000'000, 5}, {1'600'000'000, 5}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old_times, 0), 0);
  Brontel::Byte_Buffers::Byte_Array key = R::Source_Key("Data/Map.hs");
  Brontel::Byte_Buffers::Byte_Array stamp = R::Source_Stamp("Data/Map.hs");
  // 2020-09-13 12:26:40 UTC and 5 ns.
  Brontel::Byte_Buffers::Writer expected;
  // Field order and widths must match the stamp exactly: full name, size, year, month, day, then
  // nanoseconds since midnight.
  expected.Write_String("//./Data/Map.hs");
  expected.Write_Word_64(Text.size());
  expected.Write_Word_32(2020);
  expected.Write_Byte(9);
  expected.Write_Byte(13);
  // 12:26:40 is 44,800 seconds, giving 44,800,000,000,005 with the 5 ns. The ull suffix keeps the
  // product in 64 bits.
  expected.Write_Word_64((12ull * 3600 + 26 * 60 + 40) * 1'000'000'000ull + 5);
  EXPECT_EQ(stamp, expected.To_Bytes());
  timespec new_times[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), new_times, 0), 0);
  EXPECT_EQ(R::Source_Key("Data/Map.hs"), key);
  EXPECT_NE(R::Source_Stamp("Data/Map.hs"), stamp);
}

// The stamp's calendar reaches as far as a provider time does: the last
// instant of 2262 is stamped with its year, and a file dated before 1970,
// whose time no provider time can hold, has no stamp at all rather than one
// with a wrong year.
TEST_F(Source_Files, TheStampAtTheEdgesOfTheCalendar) {
  const fs::path file = root / "Data" / "Map.hs";
  // Together these are 9,223,372,036,854,775,807 ns after 1970, the largest signed 64-bit value.
  const timespec last[2] = {{9'223'372'036, 854'775'807}, {9'223'372'036, 854'775'807}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), last, 0), 0);
  // 2262-04-11 23:47:16 UTC and 854,775,807 ns.
  Brontel::Byte_Buffers::Writer expected;
  expected.Write_String("//./Data/Map.hs");
  expected.Write_Word_64(Text.size());
  expected.Write_Word_32(2262);
  expected.Write_Byte(4);
  expected.Write_Byte(11);
  expected.Write_Word_64((23ull * 3600 + 47 * 60 + 16) * 1'000'000'000ull + 854'775'807);
  EXPECT_EQ(R::Source_Stamp("Data/Map.hs"), expected.To_Bytes());

  const timespec before_1970[2] = {{-315'619'200, 0}, {-315'619'200, 0}};  // 1960-01-01
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), before_1970, 0), 0);
  // Written as a try block because the message is checked as well as the type. The message names
  // the path as it was passed, not the full name.
  try {
    R::Source_Stamp("Data/Map.hs");
    ADD_FAILURE() << "stamped";
  } catch (const Kelm::Use_Error& e) {
    EXPECT_STREQ(e.what(), "Data/Map.hs: the time is not known");
  }
}

}  // namespace
