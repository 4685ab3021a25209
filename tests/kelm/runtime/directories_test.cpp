// Tests of the directory operations: the name functions, the glob, and the
// operations that go to the provider, over a provider held in memory.
#include "kelm/runtime/directories.hpp"

#include <gtest/gtest.h>

#include <map>
#include <limits>
#include <string>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "tests/support/messages.hpp"

namespace {

namespace D = Kelm::Directories;
namespace NF = Kelm::Named_Files;

using Test_Support::Message_Of;

// The name functions work on the text alone, so this test needs no provider.
TEST(Directories, SimpleBaseAndExtension) {
  // One trailing slash is ignored, so "a/b/" names b. A root such as //state keeps its two leading
  // slashes in its simple name, because without them it would read as an ordinary name.
  EXPECT_EQ(D::Simple_Name("a/b/"), "b");
  EXPECT_EQ(D::Simple_Name("//state"), "//state");
  EXPECT_EQ(D::Simple_Name("//state/"), "//state");
  EXPECT_EQ(D::Simple_Name("//state/x"), "x");
  // The last dot splits a name: "archive.tar.gz" gives the base "archive.tar" and the extension
  // "gz". A leading dot counts too, so ".profile" has an empty base and the extension "profile",
  // while ".." is taken whole and has no extension.
  EXPECT_EQ(D::Base_Name("archive.tar.gz"), "archive.tar");
  EXPECT_EQ(D::Base_Name(".profile"), "");
  EXPECT_EQ(D::Base_Name(".."), "..");
  EXPECT_EQ(D::Base_Name("dir/Main.hs"), "Main");
  EXPECT_EQ(D::Extension("archive.tar.gz"), "gz");
  EXPECT_EQ(D::Extension("name."), "");
  EXPECT_EQ(D::Extension(".."), "");
  EXPECT_EQ(D::Extension(".profile"), "profile");
  EXPECT_EQ(D::Extension("plain"), "");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Simple_Name("a//b"); }), "'a//b' is not a valid name");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Base_Name(""); }), "'' is not a valid name");
  EXPECT_EQ(D::Name_Case_Equivalence("x"), D::Name_Case_Kind::CASE_SENSITIVE);
  // The name is checked even where the answer doesn't depend on it. "c:x" is refused because its
  // first component holds a colon.
  EXPECT_THROW(D::Name_Case_Equivalence("c:x"), Kelm::Name_Error);
}

// Each part is checked by itself before the join, and the message quotes the part that failed. An
// empty directory adds no slash and an empty extension adds no dot.
TEST(Directories, Compose) {
  EXPECT_EQ(D::Compose("//cache", "0123456789abcdef", "vrnx"), "//cache/0123456789abcdef.vrnx");
  // The slash that ends the directory serves as the separator, so the result has no double slash
  // after the root.
  EXPECT_EQ(D::Compose("//state/", "x", ""), "//state/x");
  EXPECT_EQ(D::Compose("", "x", "y"), "x.y");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Compose("d", "a/b", ""); }), "'a/b' is not a simple name");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Compose("d", "a", "x/y"); }), "'x/y' is not an extension");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Compose("d", "", ""); }), "'' is not a valid name");
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Compose("/d", "x", ""); }), "'/d' is not a valid name");
}

TEST(Directories, GlobOperators) {
  struct Case {
    const char* Pattern;
    const char* Name;
    bool Matches;
  };
  // Braces expand to alternatives and can nest: "{a{1,2},b}" stands for a1, a2 and b, and "x{,y}"
  // for x and xy. A star also matches nothing, as ".vrnx" shows, and letter case counts. The long
  // run of a's has no b at its end; a matcher that retried each split for each star would take a
  // very long time to find that out.
  const Case cases[] = {
      {"*.vrnx", "0123.vrnx", true},   {"*.vrnx", "0123.vrnx.part", false}, {"*.vrnx", ".vrnx", true},
      {"*", "", true},                 {"a?c", "abc", true},                {"a?c", "ac", false},
      {"[a-c]x", "bx", true},          {"[a-c]x", "dx", false},             {"[xyz]", "y", true},
      {"{foo,bar}.hs", "bar.hs", true}, {"{foo,bar}.hs", "baz.hs", false},   {"x{,y}", "x", true},
      {"\\*", "*", true},              {"\\*", "a", false},                 {"A*", "abc", false},
      {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
      {"{a,b}{c,d}", "bd", true},      {"{a{1,2},b}", "a2", true},          {"[\\]]", "]", true},
  };
  for (const Case& c : cases) {
    D::Pattern pattern;
    // The assertion ends the test on a failed compile, so Match runs only on a compiled pattern.
    ASSERT_TRUE(pattern.Compile(c.Pattern)) << c.Pattern;
    EXPECT_EQ(pattern.Match(c.Name), c.Matches) << c.Pattern << " / " << c.Name;
  }
  // Compile reports a malformed pattern by returning false, not by raising. The list holds an open
  // set, an empty set, an open brace, closers without an opener, a backslash with nothing after
  // it, and a range that runs backwards.
  for (const char* bad : {"[abc", "[]", "{a,b", "a}", "]", "x\\", "[z-a]"}) {
    D::Pattern pattern;
    EXPECT_FALSE(pattern.Compile(bad)) << bad;
  }
}

// A provider over a tree held in memory: full names map to entries.
class Memory_Provider final : public NF::Named_File_Provider {
 public:
  // A Time of 0 is what the directory operations report as not known, so an entry made with the
  // defaults has no usable time.
  struct Entry {
    NF::Entry_Kind Kind = NF::Entry_Kind::ORDINARY_FILE;
    std::uint64_t Size = 0;
    std::uint64_t Time = 0;
  };
  // The map is flat: a directory exists only if it has an entry of its own, and entries below it
  // don't imply it. Its sorted order is also the order in which Search offers names, which the
  // expected lists below rely on.
  std::map<std::string, Entry> Entries;      // by full name, roots included
  std::vector<std::string> Calls;            // the changing calls, in order
  std::vector<std::string> Extra_Listing;    // names listed in every directory besides its own

  // Every lookup goes through this one spelling of a name: "x" becomes "//./x", the empty name
  // becomes "//.", and "//state/" becomes "//state". A key stored in any other spelling would not
  // be found.
  static std::string Full(std::string_view name) {
    std::string full = name.starts_with("//") ? std::string(name) : "//." + std::string(name.empty() ? "" : "/") + std::string(name);
    // The length test leaves a bare "//" alone and still shortens the smallest root with a slash,
    // "//a/", which has four characters.
    if (full.size() > 3 && full.back() == '/') full.pop_back();
    return full;
  }
  std::string Full_Name(std::string_view name) override { return Full(name); }
  std::string Current_Directory() override { return "//."; }
  void Set_Directory(std::string_view) override {}
  bool Exists(std::string_view name) override { return Entries.contains(Full(name)); }
  // The message quotes the name as the caller gave it, not its full form.
  NF::Entry_Kind Kind(std::string_view name) override {
    auto found = Entries.find(Full(name));
    if (found == Entries.end()) throw Kelm::Name_Error("'" + std::string(name) + "' was not found");
    return found->second.Kind;
  }
  // A missing name makes at() throw std::out_of_range, not one of the Kelm exceptions, so callers
  // have to establish that the entry exists first.
  NF::File_Size Size(std::string_view name) override { return Entries.at(Full(name)).Size; }
  NF::File_Time Modification_Time(std::string_view name) override { return Entries.at(Full(name)).Time; }
  // Offers the direct children only. For "//state" the prefix is "//state/", so "//state/t" is
  // offered, while "//state/t/sub" has a further slash and is passed over. The slash in the prefix
  // also keeps out a sibling such as "//state2".
  void Search(std::string_view directory, NF::Entry_Receiver& receiver) override {
    std::string prefix = Full(directory) + "/";
    auto offer = [&](const std::string& simple, const Entry& entry) {
      // The receiver is asked by name and kind first, and gets size and time only for an entry it
      // wants.
      if (receiver.Want(simple, entry.Kind)) receiver.Add(simple, entry.Kind, entry.Size, entry.Time);
    };
    for (const auto& [name, entry] : Entries) {
      if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos) {
        offer(name.substr(prefix.size()), entry);
      }
    }
    // The extra names come after the real entries and are offered as directories, the kind that a
    // walk down the tree would be tempted to enter.
    for (const std::string& extra : Extra_Listing) offer(extra, Entry{NF::Entry_Kind::DIRECTORY, 0, 0});
  }
  // Neither the parent nor an existing entry is checked here, so a wrong order of creation shows
  // only in Calls. The time of 1 makes the new directory's time a known one.
  void Create_Directory(std::string_view name) override {
    Calls.push_back("mkdir " + Full(name));
    Entries[Full(name)] = Entry{NF::Entry_Kind::DIRECTORY, 0, 1};
  }
  // The call is recorded with the name exactly as received, so a test sees which spelling the
  // operation passed on.
  void Delete_File(std::string_view name) override {
    Calls.push_back("rm " + std::string(name));
    Entries.erase(Full(name));
  }
  // Only this one entry goes. Entries below it would stay in the map without complaint, so the
  // order of deletion has to be checked through Calls.
  void Delete_Directory(std::string_view name) override {
    Calls.push_back("rmdir " + std::string(name));
    Entries.erase(Full(name));
  }
  void Rename(std::string_view, std::string_view) override {}
  void Copy_File(std::string_view, std::string_view) override {}
};

// The provider is installed by address and is a member of the fixture, so TearDown must take it
// out before the fixture is destroyed. Otherwise the process-wide pointer would outlive the
// object.
class Directories_Over_Memory : public ::testing::Test {
 protected:
  void SetUp() override {
    provider.Entries["//state"] = {NF::Entry_Kind::DIRECTORY, 0, 5};
    // This root is the one Current_Directory answers, so names that are not full resolve below it.
    provider.Entries["//."] = {NF::Entry_Kind::DIRECTORY, 0, 5};
    NF::Set_Provider(&provider);
  }
  void TearDown() override { NF::Set_Provider(nullptr); }
  // The name is used as the key without passing through Full, so it must already be a full name
  // without a trailing slash. Ordinary files get 10 bytes and other kinds 0; the default time of 7
  // counts as known.
  void Add(const std::string& name, NF::Entry_Kind kind, std::uint64_t time = 7) {
    provider.Entries[name] = {kind, kind == NF::Entry_Kind::ORDINARY_FILE ? 10u : 0u, time};
  }
  Memory_Provider provider;
};

TEST(Directories, WithoutProvider) {
  // The provider is state of the whole process, so it is cleared here whatever ran before.
  NF::Set_Provider(nullptr);
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Kind("x"); }),
            "Kelm.Directories.Provider: the program has no directories");
  EXPECT_THROW(D::Create_Path("//state/a"), Kelm::Use_Error);
  // Without a provider nothing exists, so the answer is false where Kind raises. The name is still
  // checked first, which is why the empty name raises in the next line.
  EXPECT_FALSE(D::Exists("x"));
  EXPECT_THROW(D::Exists(""), Kelm::Name_Error);
  EXPECT_EQ(D::Simple_Name("a/b"), "b");
  EXPECT_EQ(D::Compose("a", "b", "c"), "a/b.c");
  EXPECT_EQ(D::Containing_Directory("a/b"), "a");
  EXPECT_THROW(D::Containing_Directory("b"), Kelm::Use_Error);  // needs the current directory
}

TEST_F(Directories_Over_Memory, ContainingDirectory) {
  EXPECT_EQ(D::Containing_Directory("//state/x"), "//state");
  EXPECT_EQ(D::Containing_Directory("a/b"), "a");
  // A name with a single component has no directory in its text, so the provider's current
  // directory is the answer.
  EXPECT_EQ(D::Containing_Directory("file.txt"), "//.");
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Containing_Directory("//state/"); }),
            "'//state/' is a root, which has no containing directory");
  EXPECT_THROW(D::Containing_Directory("//state"), Kelm::Use_Error);
}

TEST_F(Directories_Over_Memory, CreatePathFromTheRootDown) {
  D::Create_Path("//state/a/b");
  // The root is there already, so only the two missing directories are made, parent before child.
  EXPECT_EQ(provider.Calls, (std::vector<std::string>{"mkdir //state/a", "mkdir //state/a/b"}));
  provider.Calls.clear();
  D::Create_Path("//state/a/b");
  EXPECT_TRUE(provider.Calls.empty());
  Add("//state/f", NF::Entry_Kind::ORDINARY_FILE);
  // The ordinary file on the way is found before anything is made, so the failure leaves no partly
  // created path.
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Create_Path("//state/f/g"); }), "//state/f is not a directory");
  EXPECT_TRUE(provider.Calls.empty());
  // A root that is a special file is reported as not found with Name_Error, unlike the file below
  // a root above, which gives Use_Error.
  Add("//odd", NF::Entry_Kind::SPECIAL_FILE);
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Create_Path("//odd/x"); }), "//odd: not found");
}

TEST_F(Directories_Over_Memory, DeleteTreeFilesFirstAndSkipsNamesOutsideTheTree) {
  Add("//state/t", NF::Entry_Kind::DIRECTORY);
  Add("//state/t/f1", NF::Entry_Kind::ORDINARY_FILE);
  Add("//state/t/sub", NF::Entry_Kind::DIRECTORY);
  Add("//state/t/sub/f2", NF::Entry_Kind::ORDINARY_FILE);
  Add("//state/t/z", NF::Entry_Kind::SPECIAL_FILE);
  // A listing that names the parent, the directory itself or a path must not
  // make Delete_Tree leave the tree.
  provider.Extra_Listing = {"..", ".", "", "../state", "x/y"};
  D::Delete_Tree("//state/t");
  // In each directory the entries that are not directories go first, then each subdirectory with
  // its contents, then the directory itself. The listing order is f1, sub, z, yet z is removed
  // before sub/f2, so subdirectories wait until the listing has been dealt with.
  EXPECT_EQ(provider.Calls, (std::vector<std::string>{"rm //state/t/f1", "rm //state/t/z", "rm //state/t/sub/f2",
                                                      "rmdir //state/t/sub", "rmdir //state/t"}));
  // The root is recognised in spite of its trailing slash, which the message leaves out.
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Delete_Tree("//state/"); }), "//state: a root can't be deleted");
  Add("//state/file", NF::Entry_Kind::ORDINARY_FILE);
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([] { D::Delete_Tree("//state/file"); }), "//state/file is not a directory");
}

// Provider times are unsigned nanoseconds; from 2^63 on they have no calendar
// time and count as unknown, by name and in a search alike.
TEST_F(Directories_Over_Memory, TimesBeyondTheCalendarAreUnknown) {
  // This is 2^63 - 1, the largest count a signed 64-bit time can hold. The constant is unsigned,
  // so Last + 1 is 2^63 and does not overflow.
  constexpr std::uint64_t Last = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(D::To_Time(Last).time_since_epoch().count(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(D::To_Time(1'000'000'001).time_since_epoch().count(), 1'000'000'001);
  // Being in range is a precondition of To_Time, hence the assertion error. Modification_Time
  // meets the same value with a Use_Error that names the file.
  EXPECT_THROW(D::To_Time(Last + 1), Kelm::Assertion_Error);
  struct Case {
    const char* Name;
    std::uint64_t Time;
    bool Known;
  };
  // The values lie on both sides of the limit and at both ends of the unsigned range; 0 is unknown
  // as well.
  const Case cases[] = {{"//state/t/last", Last, true},
                        {"//state/t/beyond", Last + 1, false},
                        {"//state/t/top", std::numeric_limits<std::uint64_t>::max(), false},
                        {"//state/t/none", 0, false}};
  Add("//state/t", NF::Entry_Kind::DIRECTORY);
  for (const Case& c : cases) {
    Add(c.Name, NF::Entry_Kind::ORDINARY_FILE, c.Time);
    if (c.Known) {
      EXPECT_EQ(static_cast<std::uint64_t>(D::Modification_Time(c.Name).time_since_epoch().count()), c.Time);
    } else {
      EXPECT_EQ(Message_Of<Kelm::Use_Error>([&] { D::Modification_Time(c.Name); }),
                std::string(c.Name) + ": the time is not known");
    }
  }
  // The checks sit inside the callback and would pass unnoticed if it were never called, so the
  // entries are counted and compared with 4 at the end.
  int seen = 0;
  D::Search("//state/t", "*", {}, [&](const D::Directory_Entry_Type& entry) {
    ++seen;
    const bool known = D::Simple_Name(entry) == "last";
    EXPECT_EQ(entry.Time_Unknown, !known) << D::Simple_Name(entry);
    if (known) {
      EXPECT_EQ(D::Modification_Time(entry).time_since_epoch().count(), std::numeric_limits<std::int64_t>::max());
    } else {
      EXPECT_THROW(D::Modification_Time(entry), Kelm::Use_Error);
      // An unknown time leaves the field at the epoch, so a reader of the field has to look at
      // Time_Unknown first.
      EXPECT_EQ(entry.Modification.time_since_epoch().count(), 0);
    }
  });
  EXPECT_EQ(seen, 4);
}

TEST_F(Directories_Over_Memory, SearchByPatternAndFilter) {
  Add("//state/c", NF::Entry_Kind::DIRECTORY);
  Add("//state/c/a.vrnx", NF::Entry_Kind::ORDINARY_FILE, 0);
  Add("//state/c/b.vrnx.part", NF::Entry_Kind::ORDINARY_FILE);
  // This directory matches the pattern, so only the kind filter can keep it out of the first
  // search. The .part file is the reverse: the right kind, but the wrong name.
  Add("//state/c/d.vrnx", NF::Entry_Kind::DIRECTORY);
  Add("//state/c/e.vrnx", NF::Entry_Kind::ORDINARY_FILE, 3'000'000'004);
  // "x/y.vrnx" ends as the pattern asks but is a path, not a simple name. Neither search may
  // return it, not even the second, which has no pattern or filter.
  provider.Extra_Listing = {"..", "x/y.vrnx"};
  std::vector<std::string> found;
  D::Search("//state/c", "*.vrnx", D::Only({D::File_Kind::ORDINARY_FILE}),
            [&](const D::Directory_Entry_Type& entry) { found.push_back(D::Full_Name(entry)); });
  EXPECT_EQ(found, (std::vector<std::string>{"//state/c/a.vrnx", "//state/c/e.vrnx"}));

  D::Search_Type search;
  // An empty pattern and an empty filter let every name and kind through.
  D::Start_Search(search, "//state/c", "", {});
  std::vector<std::string> all;
  D::Directory_Entry_Type entry;
  while (D::More_Entries(search)) {
    D::Get_Next_Entry(search, entry);
    all.push_back(D::Simple_Name(entry));
    if (D::Simple_Name(entry) == "a.vrnx") {
      EXPECT_EQ(Message_Of<Kelm::Use_Error>([&] { D::Modification_Time(entry); }),
                "//state/c/a.vrnx: the time is not known");
      // An unknown time doesn't spoil the rest of the entry; its size can still be read.
      EXPECT_EQ(D::Size(entry), 10u);
    }
    if (D::Simple_Name(entry) == "e.vrnx") {
      EXPECT_EQ(D::Modification_Time(entry).time_since_epoch().count(), 3'000'000'004);
    }
    if (D::Simple_Name(entry) == "d.vrnx") {
      // The size of a directory is refused instead of being given as the 0 the provider reported.
      EXPECT_EQ(Message_Of<Kelm::Use_Error>([&] { D::Size(entry); }), "//state/c/d.vrnx is not an ordinary file");
    }
  }
  EXPECT_EQ(all, (std::vector<std::string>{"a.vrnx", "b.vrnx.part", "d.vrnx", "e.vrnx"}));
  // Reading past the end is an error even while the search is still active, so callers have to ask
  // More_Entries before each entry.
  EXPECT_EQ(Message_Of<Kelm::Status_Error>([&] { D::Get_Next_Entry(search, entry); }),
            "Kelm.Directories.Get_Next_Entry: the search has no more entries");
  D::End_Search(search);
  D::End_Search(search);  // harmless when not active
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([&] { D::Start_Search(search, "//state/c", "[abc", {}); }),
            "'[abc' is not a pattern");
  // The failed start left the search inactive, and asking an inactive search for more entries is
  // allowed.
  EXPECT_FALSE(D::More_Entries(search));
  EXPECT_EQ(Message_Of<Kelm::Name_Error>([&] { D::Start_Search(search, "//state/c/e.vrnx", "", {}); }),
            "//state/c/e.vrnx is not a directory");

  // An entry that no search has filled in is refused by each operation, and the message names the
  // operation that was called.
  D::Directory_Entry_Type invalid;
  EXPECT_EQ(Message_Of<Kelm::Status_Error>([&] { D::Kind(invalid); }),
            "Kelm.Directories.Kind: the directory entry is not valid");
  EXPECT_EQ(Message_Of<Kelm::Status_Error>([&] { D::Modification_Time(invalid); }),
            "Kelm.Directories.Modification_Time: the directory entry is not valid");
}

TEST_F(Directories_Over_Memory, ModificationTimeOfZeroFails) {
  Add("//state/z", NF::Entry_Kind::ORDINARY_FILE, 0);
  EXPECT_EQ(Message_Of<Kelm::Use_Error>([] { D::Modification_Time("//state/z"); }), "//state/z: the time is not known");
  // The digits down to the last nanosecond must come back, so any rounding to a coarser unit would
  // show.
  Add("//state/t", NF::Entry_Kind::ORDINARY_FILE, 1'500'000'000'123'456'789);
  EXPECT_EQ(D::Modification_Time("//state/t").time_since_epoch().count(), 1'500'000'000'123'456'789);
}

}  // namespace
