// Tests of where module images lie: the cache path with its sixteen digits,
// the image beside a source, and the pruning of a module's cache directory.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

#include "brontel/environment/image_cache.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/source_records.hpp"
#include "tests/brontel/environment/image_support.hpp"

using namespace Image_Support;
namespace fs = std::filesystem;

namespace {

// Each test sets the cache folder of a compilation state of its own.
class Image_Cache_Files : public Image_Folder_Test {
 private:
  // Declared before the activation that refers to it, so it is built first and destroyed last.
  // GoogleTest makes a new fixture object for each test, so a cache folder or build identity set
  // in one does not reach the next.
  Brontel::Compilation::State state;
  Brontel::Compilation::Activation active{state};
};

// The empty path means that there is no cache. It is given before a folder is set, and again once
// the folder is set back to the empty string.
TEST_F(Image_Cache_Files, Without_A_Cache_Directory_There_Is_No_Cache_Path) {
  Test_Support::Put(root / "Main.hs", "main = main\n");
  EXPECT_EQ(I::Cache_Directory(), "");
  EXPECT_EQ(I::Cache_Path("Main", "Main.hs"), "");
  I::Set_Cache_Directory("cache");
  EXPECT_NE(I::Cache_Path("Main", "Main.hs"), "");
  I::Set_Cache_Directory("");
  EXPECT_EQ(I::Cache_Path("Main", "Main.hs"), "");
  EXPECT_EQ(I::Cache_Path_Of_Key("Main", Key("Main.hs", 1, 2)), "");
}

TEST_F(Image_Cache_Files, A_Hash_With_A_Leading_Zero_Digit_Keeps_All_Sixteen_In_The_Cache_Path) {
  namespace R = Brontel::Source_Records;
  I::Set_Cache_Directory("cache");
  for (int i = 0; i < (1 << 20); ++i) {
    // Spreads the counter over three bytes, which gives a different key in every round.
    const BB::Byte_Array key = Bytes({i & 255, (i >> 8) & 255, (i >> 16) & 255, 0x5a});
    const std::uint64_t hash = R::Hash_Text(R::Hash_Bytes(R::Offset_Basis, key), I::Build_Identity());
    // The first of sixteen hex digits is the top four bits, so the hash begins with 0 exactly when
    // they are zero. About one hash in sixteen does, and the search should end after a few rounds.
    if (hash >> 60 != 0) continue;
    const std::string path = I::Cache_Path_Of_Key("Main", key);
    ASSERT_EQ(path.size(), std::string("cache/Main/").size() + 16 + std::string(".vrnx").size()) << path;
    // "cache/Main/" is 11 characters long, so the digits are the 16 characters from index 11.
    const std::string digits = path.substr(11, 16);
    EXPECT_EQ(digits[0], '0');
    EXPECT_EQ(digits.find_first_not_of("0123456789abcdef"), std::string::npos) << digits;
    // Reading the digits back has to give the whole hash, which shows that the padding neither
    // dropped nor moved a digit.
    EXPECT_EQ(std::stoull(digits, nullptr, 16), hash);
    return;
  }
  // Without this the test would pass without having checked anything if no key fitted.
  FAIL() << "no key with a hash below 2**60";
}

TEST_F(Image_Cache_Files, The_Cache_Path_Follows_The_Module_And_Its_Sources_Key) {
  I::Set_Cache_Directory("cache");
  Test_Support::Put(root / "Main.hs", "main = print 1\n");
  const std::string path = I::Cache_Path("Main", "Main.hs");
  // The digits hash the key and then the build's identity.
  const std::uint64_t hash = Brontel::Source_Records::Hash_Text(
      Brontel::Source_Records::Hash_Bytes(Brontel::Source_Records::Offset_Basis,
                                          Brontel::Source_Records::Source_Key("Main.hs")),
      I::Build_Identity());
  // Sixteen digits and the terminating null. The format pads with zeros on the left and writes
  // lower-case letters.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  EXPECT_EQ(path, "cache/Main/" + std::string(digits) + ".vrnx");
  EXPECT_EQ(I::Cache_Path("Main", "Main.hs"), path);
  EXPECT_EQ(I::Cache_Path_Of_Key("Main", Brontel::Source_Records::Source_Key("Main.hs")), path);
  // Another module with the same source key: the same file name in another directory.
  EXPECT_EQ(I::Cache_Path("Data.Main", "Main.hs"), "cache/Data.Main/" + path.substr(11));
  // The new text has the same length and the same file name, so the path can change only through
  // the contents.
  Test_Support::Put(root / "Main.hs", "main = print 2\n");
  const std::string changed = I::Cache_Path("Main", "Main.hs");
  EXPECT_NE(changed, path);
  EXPECT_EQ(changed.size(), path.size());
  EXPECT_TRUE(changed.ends_with(".vrnx"));
  // A source that cannot be read raises an exception. The empty path is kept for a cache that is
  // not set.
  EXPECT_THROW(I::Cache_Path("Main", "Missing.hs"), Kelm::Exception);
  // Another build: another file for the same source.
  I::Set_Build_Identity("another build");
  EXPECT_NE(I::Cache_Path("Main", "Main.hs"), changed);
  EXPECT_EQ(I::Cache_Path("Main", "Main.hs").size(), changed.size());
  // With the identity set back the earlier path returns, so it depends on the present identity and
  // not on those set before.
  I::Set_Build_Identity("");
  EXPECT_EQ(I::Cache_Path("Main", "Main.hs"), changed);
}

TEST_F(Image_Cache_Files, A_Module_Name_That_Is_Not_One_Simple_Name_Has_No_Cache_Path) {
  I::Set_Cache_Directory("cache");
  // As a directory name each of these would put the image somewhere other than one folder below
  // the cache: "A/B" two levels down, ".." outside it. Dots inside a name are fine, as Data.Main
  // shows above.
  for (const char* module : {"..", ".", "", "A/B"})
    EXPECT_THROW(I::Cache_Path_Of_Key(module, Key("M.hs", 1, 2)), Kelm::Name_Error) << module;
}

TEST_F(Image_Cache_Files, The_Image_Beside_A_Source) {
  Test_Support::Put(root / "lib" / "List.hs", "module List where\n");
  EXPECT_EQ(I::Source_Image_Path("lib/List.hs"), Kelm::Directories::Full_Name("lib") + "/List.vrnx");
  EXPECT_EQ(I::Source_Image_Path("lib/List.hs"), "//./lib/List.vrnx");
}

class Image_Pruning : public Image_Folder_Test {
 protected:
  // A file in the directory, its modification time SECONDS after a fixed instant.
  void Put_Dated(const fs::path& file, int seconds) {
    Test_Support::Put(file, "x");
    // The date has to be set after the file is written, because writing sets it anew. Pruning
    // compares the dates with each other, so the instant itself does not matter.
    fs::last_write_time(file, fs::file_time_type(std::chrono::seconds(1700000000 + seconds)));
  }
  std::set<std::string> Listing(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(Image_Pruning, The_Eight_Newest_Images_Stay) {
  struct Case {
    int Files;
    std::set<std::string> Deleted;
  };
  // Eight files are at the limit and lose nothing, nine lose the oldest one and eleven the oldest
  // three.
  const Case cases[] = {{8, {}}, {9, {"f3.vrnx"}}, {11, {"f3.vrnx", "f7.vrnx", "f10.vrnx"}}};
  for (const Case& c : cases) {
    const fs::path directory = root / ("cache" + std::to_string(c.Files)) / "Main";
    std::set<std::string> all;
    // f3 is the oldest, then f7, then f10; the others are newer.
    for (int i = 0; i < c.Files; ++i) {
      // The oldest files lie in the middle and at the end of the numbering, so neither the order
      // of names nor the order of creation gives the right answer.
      const int age = i == 3 ? 0 : i == 7 ? 1 : i == 10 ? 2 : 100 + i;
      Put_Dated(directory / ("f" + std::to_string(i) + ".vrnx"), age);
      all.insert("f" + std::to_string(i) + ".vrnx");
    }
    I::Prune_Cache("cache" + std::to_string(c.Files) + "/Main");
    std::set<std::string> expected;
    for (const std::string& n : all)
      if (c.Deleted.count(n) == 0) expected.insert(n);
    EXPECT_EQ(Listing(directory), expected) << c.Files << " files";
  }
}

TEST_F(Image_Pruning, Only_Ordinary_Image_Files_Are_Counted_And_Deleted) {
  const fs::path directory = root / "cache" / "Main";
  // Exactly eight images, so counting even one of the older things below would push the number
  // over the limit and delete something.
  for (int i = 0; i < 8; ++i) Put_Dated(directory / ("new" + std::to_string(i) + ".vrnx"), 100 + i);
  Put_Dated(directory / "old.vrnx.part", 0);
  Put_Dated(directory / "old.txt", 0);
  // A directory with an image's name, dated before everything else, would be the first to go if
  // only the name were looked at.
  fs::create_directories(directory / "older.vrnx");
  fs::last_write_time(directory / "older.vrnx", fs::file_time_type(std::chrono::seconds(1600000000)));
  const std::set<std::string> before = Listing(directory);
  I::Prune_Cache("cache/Main");
  EXPECT_EQ(Listing(directory), before);
  // A ninth image goes when it is the oldest.
  Put_Dated(directory / "oldest.vrnx", 1);
  // The ninth image goes although old.txt, the .part file and the directory are older still.
  I::Prune_Cache("cache/Main");
  EXPECT_EQ(Listing(directory), before);
}

TEST_F(Image_Pruning, The_Image_Just_Written_Stays_Even_When_Older_Than_Eight_Others) {
  // Its time is not to be trusted: another run may have written newer ones meanwhile.
  const fs::path directory = root / "cache" / "Main";
  for (int i = 0; i < 9; ++i) Put_Dated(directory / ("new" + std::to_string(i) + ".vrnx"), 100 + i);
  Put_Dated(directory / "written.vrnx", 0);
  I::Prune_Cache("cache/Main", "cache/Main/written.vrnx");
  std::set<std::string> expected{"written.vrnx"};
  // The image just written is kept in addition to the eight newest, so nine files remain of ten
  // and new0 is deleted.
  for (int i = 1; i < 9; ++i) expected.insert("new" + std::to_string(i) + ".vrnx");
  EXPECT_EQ(Listing(directory), expected);
}

TEST_F(Image_Pruning, A_Directory_That_Is_Not_There_Is_Left_Alone) {
  EXPECT_NO_THROW(I::Prune_Cache("cache/Nothing"));
  EXPECT_NO_THROW(I::Prune_Cache("../../outside"));
  Test_Support::Put(root / "plain", "x");
  // An ordinary file in place of the directory raises no error either, and is not deleted.
  EXPECT_NO_THROW(I::Prune_Cache("plain"));
  EXPECT_TRUE(fs::exists(root / "plain"));
}

}  // namespace
