// files-probe launched as a program over temporary folders: names relative and
// under //., the package state over the package library, the cache, the
// directory operations, commit at close, failure texts, and confinement.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Get(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Run_Result {
  int Status = -1;
  std::string Out;
  std::string Err;
};

class Files_Probe : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/files-probe-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    fs::permissions(root, fs::perms::all);  // others may enter, for the run as another user
    fs::create_directories(root / "cur");
    fs::create_directories(root / "lib");
    Put(root / "outside" / "secret", "SECRET");
  }
  void TearDown() override { fs::remove_all(root); }

  // Launches the probe in FOLDER with SCRIPT on its standard input; PREFIX
  // comes before the program (another user, say).
  Run_Result Launch(const fs::path& folder, const std::string& script, const std::string& extra = "",
                    const std::string& prefix = "") {
    Put(root / "script", script);
    std::string command = "cd '" + folder.string() + "' && " + prefix + " '" FILES_PROBE "' --library '" +
                          (root / "lib").string() + "' --state '" + (root / "state").string() + "' " + extra +
                          " < '" + (root / "script").string() + "' > '" + (root / "out").string() + "' 2> '" +
                          (root / "err").string() + "'";
    Run_Result result;
    int status = std::system(command.c_str());
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = Get(root / "out");
    result.Err = Get(root / "err");
    return result;
  }
  fs::path root;
};

TEST_F(Files_Probe, Show) {
  Put(root / "cur" / "Main.hs", "main");
  Put(root / "lib" / "modules" / "Prelude.hs", "library prelude");
  Run_Result r = Launch(root / "cur", "read Main.hs\nread //./Main.hs\nread //state/modules/Prelude.hs\n");
  std::cout << r.Out << r.Err << r.Status << "\n";
}

}  // namespace
