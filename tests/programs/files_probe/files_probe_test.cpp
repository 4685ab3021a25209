// files-probe launched as a program over temporary folders: names relative and
// under //., the package state over the package library, the cache, the
// directory operations, commit at close, failure texts, and confinement.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/files.hpp"

namespace {

namespace fs = std::filesystem;

using Test_Support::Get;
using Test_Support::Put;

// What one run left behind. Status keeps -1 when there is no normal exit to report, which no
// expected status can equal.
struct Run_Result {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Gives every test a new root with the probe's folders side by side in it. The script and the
// captured output lie in the root as well, outside the current folder, so they don't turn up among
// the files that the probe works on.
class Files_Probe : public ::testing::Test {
 protected:
  void SetUp() override {
    root = Test_Support::Temporary_Folder("files-probe");
    // With an empty root the paths below would be relative, and the folders would be made wherever
    // the test happens to run.
    ASSERT_FALSE(root.empty());
    fs::permissions(root, fs::perms::all);  // others may enter, for the run as another user
    fs::create_directories(root / "cur");
    // The state folder is not made here: the probe makes it on first use, and the last test
    // depends on finding it absent.
    fs::create_directories(root / "lib");
    // This lies beside the folders that the probe is given, never inside one, so its text in any
    // answer would mean that a name got out.
    Put(root / "outside" / "secret", "SECRET");
  }
  // The files can be removed only while their folders are writable, so a test that takes that
  // permission away must give it back first.
  void TearDown() override { fs::remove_all(root); }

  // Launches the probe in FOLDER with SCRIPT on its standard input; PREFIX
  // comes before the program (another user, say).
  Run_Result Launch(const fs::path& folder, const std::string& script, const std::string& extra = "",
                    const std::string& prefix = "") {
    // The script goes through a file, which spares its quotes, stars and backslashes from the
    // shell.
    Put(root / "script", script);
    // The cd makes FOLDER the probe's current directory, and the && keeps the probe from running
    // elsewhere if that fails. Paths are quoted against spaces, while EXTRA and PREFIX are not, so
    // that each can hold several words. The shell opens the redirected files itself, before PREFIX
    // can change the user.
    std::string command = "cd '" + folder.string() + "' && " + prefix + " '" FILES_PROBE "' --library '" +
                          (root / "lib").string() + "' --state '" + (root / "state").string() + "' " + extra +
                          " < '" + (root / "script").string() + "' > '" + (root / "out").string() + "' 2> '" +
                          (root / "err").string() + "'";
    Run_Result result;
    int status = std::system(command.c_str());
    // The value from system is a wait status, not an exit code, so it has to be taken apart first.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = Get(root / "out");
    result.Err = Get(root / "err");
    return result;
  }
  fs::path root;
};

// Each step of a script and what the probe answers to it.
struct Step {
  // Line has no line end, because the functions below add it; Answer brings its own, since it may
  // span several lines.
  const char* Line;
  const char* Answer;
};

// Makes the input from the same list that Answers_Of turns into the expected output, so the two
// can't drift apart. The step {"pwd", "//./full\n"} gives "pwd\n" here and "> pwd\n//./full\n"
// there.
std::string Script_Of(std::initializer_list<Step> steps) {
  std::string script;
  for (const Step& step : steps) script += std::string(step.Line) + "\n";
  return script;
}

// Repeats the probe's echo, "> " and the line, ahead of each answer.
std::string Answers_Of(std::initializer_list<Step> steps) {
  std::string out;
  for (const Step& step : steps) out += "> " + std::string(step.Line) + "\n" + step.Answer;
  return out;
}

// All steps run in one process and build on each other: done.txt must be written before the rename
// that finds it in the way, and the cd comes near the end because it moves every relative name
// after it.
TEST_F(Files_Probe, NamesRootsOperationsAndFailures) {
  Put(root / "cur" / "Main.hs", "main");
  // One file inside makes "full" a directory that rmdir must refuse, and gives the later cd
  // something to read.
  Put(root / "cur" / "full" / "inside", "z");
  Put(root / "lib" / "modules" / "Prelude.hs", "library prelude");
  // Zed is made before Alpha, yet the search is expected to list Alpha first, so the order of
  // making them can't pass for the right one.
  Put(root / "lib" / "modules" / "Zed.hs", "zed");
  Put(root / "lib" / "modules" / "Alpha.hs", "alpha");
  // The array behind the list lives as long as this variable, so both the script and the answers
  // can be made from it.
  const std::initializer_list<Step> steps = {
      // Relative and //. names.
      {"read Main.hs", "[main]\n"},
      {"read //./Main.hs", "[main]\n"},
      {"full a/./b/../c", "//./a/c\n"},
      // The package state over the package library.
      {"read //state/modules/Prelude.hs", "[library prelude]\n"},
      {"write //state/modules/Prelude.hs state prelude", "written\n"},
      {"read //state/modules/Prelude.hs", "[state prelude]\n"},
      {"read //state/modules/Zed.hs", "[zed]\n"},
      // Listed state first, then what only the library has.
      {"search //state/modules -",
       "//state/modules/Prelude.hs ordinary file\n//state/modules/Alpha.hs ordinary file\n"
       "//state/modules/Zed.hs ordinary file\nend\n"},
      {"rm //state/modules/Zed.hs", "! USE_ERROR: '//state/modules/Zed.hs': the directory can't be changed\n"},
      // The cache, made on demand, and a search of it.
      {"exists //cache", "yes\n"},
      {"mkpath //cache/Main", "ok\n"},
      {"write //cache/Main/a.vrnx A", "written\n"},
      {"write //cache/Main/b.vrnx.part B", "written\n"},
      {"mkdir //cache/Main/c.vrnx", "ok\n"},
      {"search //cache/Main *.vrnx files", "//cache/Main/a.vrnx ordinary file\nend\n"},
      // Creating, copying, renaming and deleting.
      {"mkpath a/b/c", "ok\n"},
      {"copy Main.hs a/b/c/copy.hs", "ok\n"},
      {"rename a/b/c/copy.hs a/b/c/moved.hs", "ok\n"},
      {"search a/b/c -", "//./a/b/c/moved.hs ordinary file\nend\n"},
      {"rmtree a", "ok\n"},
      {"exists a", "no\n"},
      // Committed when the program closes a file, not when it is left open.
      {"write done.txt committed", "written\n"},
      {"append done.txt +more", "written\n"},
      {"write kept.txt before", "written\n"},
      {"leave kept.txt after", "left open\n"},
      {"leave open.txt partial", "left open\n"},
      // Failure texts.
      {"kind missing.hs", "! NAME_ERROR: 'missing.hs' was not found\n"},
      {"kind ../x", "! NAME_ERROR: '../x': '..' would climb above //.\n"},
      {"kind //state//x", "! NAME_ERROR: '//state//x': a name is missing\n"},
      {"kind /etc/passwd", "! NAME_ERROR: '/etc/passwd': a path from the root is refused (use a relative path, or //name)\n"},
      {"kind //nowhere/x", "! NAME_ERROR: '//nowhere/x': there is no directory named //nowhere\n"},
      {"kind nodir/x", "! NAME_ERROR: 'nodir/x': there is no directory nodir\n"},
      {"size //state", "! USE_ERROR: '//state' is a root directory\n"},
      {"rmdir full", "! USE_ERROR: 'full' was not deleted (it may have entries)\n"},
      {"rename Main.hs full/Main.hs", "! USE_ERROR: 'Main.hs' and 'full/Main.hs' are in different directories\n"},
      {"rename Main.hs done.txt", "! USE_ERROR: 'done.txt' already exists\n"},
      {"rm full", "! NAME_ERROR: 'full' is a directory\n"},
      {"rmdir Main.hs", "! NAME_ERROR: 'Main.hs' is not a directory\n"},
      {"mkdir full", "! USE_ERROR: 'full' already exists\n"},
      {"copy full x", "! NAME_ERROR: 'full' is not an ordinary file\n"},
      {"rmtree //state", "! USE_ERROR: //state: a root can't be deleted\n"},
      {"containing //state", "! USE_ERROR: '//state' is a root, which has no containing directory\n"},
      {"write //library/x y", "not opened, error 2\n"},
      // The current directory moves; ".." climbs back to its root.
      {"cd full", "ok\n"},
      {"pwd", "//./full\n"},
      {"read inside", "[z]\n"},
      {"read ../Main.hs", "[main]\n"},
      {"containing x", "//./full\n"},
  };
  Run_Result r = Launch(root / "cur", Script_Of(steps));
  // The whole output is compared at once, so a missing, extra or misplaced answer fails as surely
  // as a wrong one.
  EXPECT_EQ(r.Out, Answers_Of(steps));
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Status, 0);
  // The write through //state must land in the state folder and leave the library's file of the
  // same name as it was.
  EXPECT_EQ(Get(root / "state" / "modules" / "Prelude.hs"), "state prelude");
  EXPECT_EQ(Get(root / "lib" / "modules" / "Prelude.hs"), "library prelude");
  // Reading Zed through //state and being refused its deletion must not leave a copy in the state
  // folder.
  EXPECT_FALSE(fs::exists(root / "state" / "modules" / "Zed.hs"));
  // On disk, //cache is the folder "cache" inside the state folder.
  EXPECT_EQ(Get(root / "state" / "cache" / "Main" / "a.vrnx"), "A");
  EXPECT_EQ(Get(root / "cur" / "done.txt"), "committed+more");
  // The "leave" step opened this file for writing, but its text was never committed, so the
  // earlier content stands.
  EXPECT_EQ(Get(root / "cur" / "kept.txt"), "before");
  EXPECT_EQ(Get(root / "cur" / "open.txt"), "");  // made when opened, never given its text
  EXPECT_FALSE(fs::exists(root / "cur" / "a"));
}

// Tries to reach the secret by "..", by links and by a NUL inside a name. The answers alone don't
// settle it, so the folders are looked at afterwards too.
TEST_F(Files_Probe, NoNameReachesOutsideTheFolders) {
  Put(root / "cur" / "Main.hs", "main");
  fs::create_symlink(root / "outside" / "secret", root / "cur" / "link");
  fs::create_directory_symlink(root / "outside", root / "cur" / "dirlink");
  // The link takes the place of the library's "modules" folder, so the way through //state to the
  // library is tried as well as the current folder.
  fs::create_directory_symlink(root / "outside", root / "lib" / "modules");
  // In these literals "\\0" is a backslash and a zero in the script; the probe turns the pair into
  // a NUL.
  const std::initializer_list<Step> steps = {
      {"read ../outside/secret", "not opened, error 2\n"},
      {"read //state/../outside/secret", "not opened, error 2\n"},
      {"read link", "not opened, error 5\n"},
      {"read dirlink/secret", "not opened, error 2\n"},
      {"read //state/modules/secret", "not opened, error 2\n"},
      {"write link overwritten", "not opened, error 13\n"},
      {"write dirlink/secret overwritten", "not opened, error 2\n"},
      {"copy link copy", "! NAME_ERROR: 'link' is not an ordinary file\n"},
      {"read a\\0/../../outside/secret", "not opened, error 2\n"},
      {"write x\\0y nul", "not opened, error 5\n"},
      {"kind a\\0b", "! USE_ERROR: 'a\\0b': the directory refused the call\n"},
      {"rmtree dirlink", "! NAME_ERROR: //./dirlink is not a directory\n"},
  };
  Run_Result r = Launch(root / "cur", Script_Of(steps));
  EXPECT_EQ(r.Out, Answers_Of(steps));
  EXPECT_EQ(r.Status, 0);
  // The two "overwritten" steps would have changed this text had a link been followed.
  EXPECT_EQ(Get(root / "outside" / "secret"), "SECRET");
  EXPECT_TRUE(fs::exists(root / "outside" / "secret"));
  // The test fails only if the copy exists and also holds the secret.
  EXPECT_FALSE(fs::exists(root / "cur" / "copy") && Get(root / "cur" / "copy") == "SECRET");
  for (const auto& entry : fs::directory_iterator(root / "cur")) {
    // A name cut off at its NUL would have made a file "x" from "x\0y". The find gives 0 only for
    // names that begin with x.
    EXPECT_NE(entry.path().filename().string().find('x'), 0u) << entry.path();
  }
}

// Needs a user who really lacks write permission, so a run as root hands the probe to another
// user.
TEST_F(Files_Probe, AReadOnlyDirectoryRefusesEveryWrite) {
  Put(root / "ro" / "Main.hs", "main");
  Put(root / "ro" / "sub" / "f", "f");
  Put(root / "state" / "s.txt", "from the state");
  // The files are put in place before this, because afterwards even their owner can't add any.
  // Read and execute stay, so that the folder can still be entered and read.
  fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(root / "ro" / "sub", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
  // The launcher hands the folder read-only when the user may not write it;
  // root may write everything, so the probe then runs as another user.
  std::string prefix;
  if (geteuid() == 0) {
    // Run as root, the probe would get a writable folder and the refusals would not come. Skipping
    // here leaves "ro" read-only, but root can still remove it in TearDown.
    if (std::system("command -v setpriv > /dev/null") != 0) GTEST_SKIP() << "no setpriv to run as another user";
    // The other user doesn't own the state folder, yet the last step has to write there.
    fs::permissions(root / "state", fs::perms::all);
    fs::permissions(root / "state" / "s.txt", fs::perms::all);
    // The ids are numbers, so no account has to exist for them. Clearing the groups drops those of
    // root, which could otherwise still grant access.
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  }
  // A refused open shows an error number, the other refusals a message. Those for mkpath and
  // rmtree name the entry at which the work stopped: "d" on the way to "d/e", and "sub/f" before
  // "sub" itself. The final write shows that the state stays writable in the same run.
  const std::initializer_list<Step> steps = {
      {"read Main.hs", "[main]\n"},
      {"write Main.hs changed", "not opened, error 13\n"},
      {"append Main.hs more", "not opened, error 13\n"},
      {"write new.txt x", "not opened, error 13\n"},
      {"mkdir d", "! USE_ERROR: 'd': the directory can't be changed\n"},
      {"mkpath d/e", "! USE_ERROR: '//./d': the directory can't be changed\n"},
      {"rm Main.hs", "! USE_ERROR: 'Main.hs': the directory can't be changed\n"},
      {"rmdir sub", "! USE_ERROR: 'sub': the directory can't be changed\n"},
      {"rmtree sub", "! USE_ERROR: '//./sub/f': the directory can't be changed\n"},
      {"rename Main.hs other", "! USE_ERROR: 'Main.hs': the directory can't be changed\n"},
      {"copy //state/s.txt fresh", "! USE_ERROR: 'fresh': the directory can't be changed\n"},
      {"copy //state/s.txt Main.hs", "! USE_ERROR: 'Main.hs' is in a read-only directory\n"},
      {"write sub/f changed", "not opened, error 13\n"},
      {"write //state/s.txt written by the probe", "written\n"},
  };
  Run_Result r = Launch(root / "ro", Script_Of(steps), "", prefix);
  EXPECT_EQ(r.Out, Answers_Of(steps));
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(Get(root / "ro" / "Main.hs"), "main");
  EXPECT_EQ(Get(root / "ro" / "sub" / "f"), "f");
  EXPECT_FALSE(fs::exists(root / "ro" / "new.txt"));
  EXPECT_FALSE(fs::exists(root / "ro" / "fresh"));
  EXPECT_EQ(Get(root / "state" / "s.txt"), "written by the probe");
  // TearDown can delete the entries only with write permission on both folders. The checks above
  // are EXPECTs, so this is reached even when one of them fails.
  fs::permissions(root / "ro", fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(root / "ro" / "sub", fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(Files_Probe, StateMadeOnFirstUseAndOptionsInTheHelp) {
  const std::initializer_list<Step> steps = {{"exists //state", "yes\n"}};
  fs::path state = root / "state";
  // With the folder absent before the run, its presence afterwards can only come from the probe.
  ASSERT_FALSE(fs::exists(state));
  Run_Result r = Launch(root / "cur", Script_Of(steps));
  EXPECT_EQ(r.Out, Answers_Of(steps));
  EXPECT_TRUE(fs::is_directory(state));
  // The script is empty here, so the output has only the help in it, and just the two folder
  // options are looked for.
  r = Launch(root / "cur", "", "--help");
  EXPECT_NE(r.Out.find("--library DIR"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("--state DIR"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Status, 0);
}

}  // namespace
