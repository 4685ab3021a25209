// A temporary folder for the tests of the host's files: "inside" (handed to the objects) and "outside".
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Kelm::Testing {

// "outside" holds "secret", which nothing handed "inside" may reach; the
// whole folder is removed, with everything in it, after each test.
class Folder_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/kelm_host_files.XXXXXX";
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    ASSERT_NE(mkdtemp(text.data()), nullptr);
    root_ = text.data();
    inside_ = root_ + "/inside";
    outside_ = root_ + "/outside";
    ASSERT_EQ(mkdir(inside_.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(outside_.c_str(), 0700), 0);
    Put(outside_ + "/secret", "secret");
  }
  void TearDown() override {
    if (root_.empty()) return;
    nftw(root_.c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); }, 16,
         FTW_DEPTH | FTW_PHYS);
  }

  static void Put(const std::string& path, const std::string& contents) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    close(fd);
  }
  static std::string Get(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return "<missing>";
    std::string contents;
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) contents.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return contents;
  }
  // Every name in PATH as Linux lists it, hidden ones included.
  static std::vector<std::string> Raw_Names(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) return names;
    while (struct dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_, inside_, outside_;
};

}  // namespace Kelm::Testing
