// Module images and the image cache through a small loader of the test:
// what an image lists, values that are primitives or fail to compile, images
// read back into a new handle once each, imports before importers, and the
// cache's files, nothing left beside them when a write fails, and pruning.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "brontel/environment/environment.hpp"
#include "brontel/environment/image_cache.hpp"
#include "brontel/environment/image_fixities.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/source_records.hpp"
#include "tests/brontel/environment/environment_support.hpp"
#include "tests/brontel/session/machine_support.hpp"
#include "tests/brontel/session/session_fixture.hpp"
#include "tests/support/messages.hpp"
#include "vorn/images/images.hpp"

namespace {

namespace Calc = Brontel::Calculus;
namespace Hs = Brontel::Handles;
namespace Env = Brontel::Environment;
using Session_Test::Value;

Calc::Term Ref(const std::string& name) { return Calc::Reference_Named(name); }
Calc::Term Ap(Calc::Term f, Calc::Term x, Calc::Term y) { return Calc::Apply(Calc::Apply(f, x), y); }
Calc::Term Num(std::int32_t n) { return Calc::Integer_Constant(n); }

void Define(Env::Instance& env, const std::string& name, Calc::Term term) {
  env.Values->Insert(Brontel::Names::To_Name(name), term);
  env.Add_Scheme(name, Environment_Support::Scheme(Brontel::Core::Types::Int_Type()));
}

// Modules by source path; the image each was "loaded" from; the modules
// compiled from source, in order.
class Test_Loader : public Hs::Loader_Abstraction {
 public:
  Env::Reference Load_Module(Brontel::Parser::Parse_Context&, std::string_view path, bool) override {
    const auto found = Modules.find(std::string(path));
    return found == Modules.end() ? nullptr : found->second;
  }
  std::string Module_Path(Env::Reference env) override {
    Visited.push_back(env->Name());
    const auto found = Image_Of.find(env);
    return found == Image_Of.end() ? std::string() : found->second;
  }
  void Iterate_Compiled_Modules(const std::function<void(std::string_view, std::string_view)>& process) override {
    for (const auto& [name, path] : Compiled) process(name, path);
  }
  std::uint64_t Module_Identity(std::string_view, Env::Reference) override { return 1234; }
  Brontel::Images::Import_Array Module_Imports(std::string_view) override { return {}; }
  Brontel::Byte_Buffers::Byte_Array Source_Key(std::string_view path) override {
    return Brontel::Source_Records::Source_Key(path);
  }

  std::map<std::string, Env::Reference> Modules;
  std::map<Env::Reference, std::string> Image_Of;
  std::vector<std::pair<std::string, std::string>> Compiled;
  std::vector<std::string> Visited;
};

// An empty table of operator fixities.
class No_Fixities : public Brontel::Images::Fixity_Table {
 public:
  void Set_Fixity(std::string_view, std::string_view, int, int) override {}
  std::vector<Brontel::Images::Fixity_Definition> Iterate_Fixities() const override { return {}; }
};

class Module_Images : public Session_Test::Streams_And_Folder {
 private:
  // The test's own compilation state, in which its modules are made; each
  // handle keeps its cache folder.
  Brontel::Compilation::State state;
  Brontel::Compilation::Activation active{state};

 protected:
  // Every entry of a host folder, hidden ones too; none for a missing folder.
  static std::vector<std::string> Host_Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      names.push_back(entry.path().filename().string());
    return names;
  }
  void SetUp() override {
    Streams_And_Folder::SetUp();
    Brontel::Images::Set_Fixity_Table(&fixities);
  }
  // A module compiled from the source file NAME.hs.
  Env::Instance* Module(const std::string& name, const std::string& source_text = "-- source\n") {
    envs.push_back(Env::Create(name));
    Env::Instance* env = envs.back().get();
    Put_File(name + ".hs", source_text);
    loader.Modules[name + ".hs"] = env;
    return env;
  }
  std::unique_ptr<Hs::Instance> Handle_On(Env::Instance* env) {
    auto h = Hs::Create(65536, nullptr, &loader);
    h->Env = env;
    const Hs::Active in_handle(*h);
    Brontel::Images::Set_Fixity_Table(&fixities);
    return h;
  }
  std::vector<std::string> Exports(const std::string& path) { return Vorn::Handles::Images::Exports(path); }

  Test_Loader loader;
  No_Fixities fixities;
  std::vector<std::unique_ptr<Env::Instance>> envs;
};

TEST_F(Module_Images, An_Empty_Module_Has_Only_The_Four_Fixed_Entries) {
  Env::Instance* empty = Module("Empty");
  auto h = Handle_On(empty);
  Hs::Dump_Module(*h, "Empty.vrnx", "Empty.hs", "Empty");
  EXPECT_EQ(Exports("Empty.vrnx"), (std::vector<std::string>{"fixity:Empty", "synonym:Empty", "__brontel_meta__:Empty",
                                                             "foreign-export:Empty"}));
}

TEST_F(Module_Images, Values_Come_First_Then_The_Declarations_Then_The_Fixed_Entries) {
  Env::Instance* m = Module("M");
  Define(*m, "f", Ap(Ref("#add"), Num(1), Num(2)));
  Define(*m, "g", Ap(Ref("#mul"), Ref("f"), Num(10)));
  Define(*m, "plus", Ref("#add"));  // a bare primitive
  Define(*m, "bad", Ref("nowhere"));
  m->Add_Data_Type(Environment_Support::Enumeration("Colour", {"Red", "Green"}));
  auto h = Handle_On(m);
  // The dump reports to the handle's diagnostics, read here.
  const Hs::Active in_handle(*h);
  Brontel::Errors::Begin_Collect(false);
  Hs::Dump_Module(*h, "M.vrnx", "M.hs", "M");
  Brontel::Errors::End_Collect();
  const std::vector<std::string> exports = Exports("M.vrnx");
  const std::vector<std::string> tail{"datatype:M:1", "fixity:M", "synonym:M", "__brontel_meta__:M", "foreign-export:M"};
  ASSERT_GE(exports.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(exports.end() - static_cast<std::ptrdiff_t>(tail.size()), exports.end()), tail);
  std::vector<std::string> values(exports.begin(), exports.end() - static_cast<std::ptrdiff_t>(tail.size()));
  std::sort(values.begin(), values.end());
  // Every own value that links, the constructors and the primitive among
  // them; not the one that fails.
  for (const char* expected : {"M.f", "M.g", "M.plus"})
    EXPECT_TRUE(std::binary_search(values.begin(), values.end(), expected)) << expected;
  EXPECT_FALSE(std::binary_search(values.begin(), values.end(), "M.bad"));
  const Brontel::Errors::Diagnostic_Vectors reported = Brontel::Errors::Diagnostics();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_TRUE(reported[0].Is_Warning);
  EXPECT_EQ(reported[0].Message, "Dump_Module: skipping \"bad\", failed to compile");

  // Read into a new handle, the values work, the primitive too.
  loader.Image_Of[m] = "M.vrnx";
  auto other = Handle_On(m);
  Hs::Read_Images(*other, m);
  EXPECT_EQ(Value(Session_Test::Reduce(*other, "M.g", {})), 30);
  EXPECT_EQ(Value(Session_Test::Reduce(*other, "M.plus", {Session_Test::Int(2), Session_Test::Int(3)})), 5);
  EXPECT_EQ(other->Image_Names.at("M.g"), "M");
  EXPECT_EQ(other->Images.at("M.vrnx"), m);
  // A module that came from its image has nothing to write.
  EXPECT_EQ(Test_Support::Message_Of<Kelm::Program_Error>([&] { Hs::Dump_Module(*other, "again.vrnx", "M.hs", "M"); }),
            "Dump_Module: M was loaded from its image");
}

TEST_F(Module_Images, An_Importers_Image_Names_What_It_Takes_From_Its_Imports) {
  Env::Instance* a = Module("A");
  Define(*a, "base", Ap(Ref("#add"), Num(40), Num(0)));  // a cell, so shared by name
  Env::Instance* b = Module("B");
  b->Import_Environment(a, Env::Import_Filter::All_Names, {}, {});
  Define(*b, "top", Ap(Ref("#add"), Ref("A.base"), Num(2)));
  {
    auto h = Handle_On(b);
    Hs::Dump_Module(*h, "B.vrnx", "B.hs", "B");
  }
  std::vector<std::string> imports = Vorn::Handles::Images::Imports("B.vrnx");
  std::sort(imports.begin(), imports.end());
  EXPECT_EQ(imports, (std::vector<std::string>{"#add", "A.base"}));
  // A compiled from source: its definition is linked before B's image loads.
  loader.Image_Of[b] = "B.vrnx";
  auto h = Handle_On(b);
  Hs::Read_Images(*h, b);
  EXPECT_EQ(Value(Session_Test::Reduce(*h, "B.top", {})), 42);
  EXPECT_FALSE(h->Images.count("A.hs"));
  // Where nothing defines the import, the image is refused.
  Env::Instance* lonely = Module("Lonely");
  loader.Image_Of[lonely] = "B.vrnx";
  auto other = Handle_On(lonely);
  EXPECT_EQ(Test_Support::Message_Of<Brontel::Compile_Error>([&] { Hs::Read_Images(*other, lonely); }),
            "B.vrnx imports A.base, which nothing defines");
  EXPECT_TRUE(other->Images.empty());
}

TEST_F(Module_Images, A_Diamond_Is_Read_Once_Each_Imports_First) {
  Env::Instance* d = Module("D");
  Define(*d, "d", Num(1));
  Env::Instance* b = Module("B");
  Env::Instance* c = Module("C");
  Env::Instance* a = Module("A");
  for (Env::Instance* x : {b, c}) x->Import_Environment(d, Env::Import_Filter::All_Names, {}, {});
  Define(*b, "b", Ap(Ref("#add"), Ref("D.d"), Num(10)));
  Define(*c, "c", Ap(Ref("#add"), Ref("D.d"), Num(100)));
  a->Import_Environment(b, Env::Import_Filter::All_Names, {}, {});
  a->Import_Environment(c, Env::Import_Filter::All_Names, {}, {});
  Define(*a, "a", Ap(Ref("#add"), Ref("B.b"), Ref("C.c")));
  // Written in dependency order, each by a handle that read its imports' images.
  for (Env::Instance* x : {d, b, c, a}) {
    auto h = Handle_On(x);
    Hs::Read_Images(*h, x);
    Hs::Dump_Module(*h, x->Name() + ".vrnx", x->Name() + ".hs", x->Name());
    loader.Image_Of[x] = x->Name() + ".vrnx";
  }
  auto h = Handle_On(a);
  loader.Visited.clear();
  Hs::Read_Images(*h, a);
  EXPECT_EQ(loader.Visited, (std::vector<std::string>{"D", "B", "C", "A"}));
  EXPECT_EQ(h->Images.size(), 4u);
  EXPECT_EQ(Value(Session_Test::Reduce(*h, "A.a", {})), 112);
  // Read again: every image is there for its environment, none is loaded
  // (the files are gone, so a load would fail).
  for (const char* name : {"A", "B", "C", "D"}) std::filesystem::remove(root / (std::string(name) + ".vrnx"));
  Hs::Read_Images(*h, a);
  EXPECT_EQ(Value(Session_Test::Reduce(*h, "A.a", {})), 112);
}

TEST_F(Module_Images, Without_A_Cache_Directory_Nothing_Is_Saved) {
  Env::Instance* m = Module("M");
  Define(*m, "f", Num(1));
  loader.Compiled = {{"M", "M.hs"}};
  Env::Instance* other = Module("Other");
  auto h = Handle_On(other);
  Hs::Save_Images(*h);
  EXPECT_EQ(h->Env, other);
  EXPECT_EQ(Session_Test::Streams_And_Folder::Host_Exists("cache"), false);
}

TEST_F(Module_Images, The_Cache_Holds_One_File_Per_Source_And_Keeps_The_Eight_Newest) {
  Brontel::Images::Set_Cache_Directory("cache");
  Env::Instance* m = Module("M", "version 0\n");
  Define(*m, "f", Num(1));
  Env::Instance* other = Module("Other");
  loader.Compiled = {{"M", "M.hs"}};
  auto h = Handle_On(other);
  Hs::Save_Images(*h);
  EXPECT_EQ(h->Env, other);
  const std::string first = Brontel::Images::Cache_Path("M", "M.hs");
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(Kelm::Directories::Exists(first));
  EXPECT_EQ(first.substr(first.size() - 5), ".vrnx");
  Hs::Save_Images(*h);  // the same source again: the same one file
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root / "cache" / "M")) {
    ++files;
    EXPECT_EQ(entry.path().extension(), ".vrnx") << entry.path();
  }
  EXPECT_EQ(files, 1u);
  for (int version = 1; version <= 8; ++version) {
    Put_File("M.hs", "version " + std::to_string(version) + "\n");
    Hs::Save_Images(*h);
  }
  files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root / "cache" / "M")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 8u);
}

// An image without one of the module's values would stand for the module
// the next time, which would then report that value unbound: the cache
// keeps no image of a module whose values do not all compile.
TEST_F(Module_Images, A_Module_With_A_Value_That_Fails_To_Compile_Is_Not_Cached) {
  Brontel::Images::Set_Cache_Directory("cache");
  Env::Instance* m = Module("M");
  Define(*m, "main", Ref("nowhere"));
  Define(*m, "f", Num(1));
  Env::Instance* other = Module("Other");
  loader.Compiled = {{"M", "M.hs"}};
  auto h = Handle_On(other);
  Brontel::Errors::Begin_Collect(false);
  Hs::Save_Images(*h);
  Brontel::Errors::End_Collect();
  const std::string path = Brontel::Images::Cache_Path("M", "M.hs");
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(Kelm::Directories::Exists(path));
  EXPECT_TRUE(Host_Names(root / "cache" / "M").empty());
  EXPECT_EQ(h->Env, other);
}

TEST_F(Module_Images, A_Module_Whose_Image_Cannot_Be_Written_Is_Skipped) {
  Brontel::Images::Set_Cache_Directory("cache");
  Env::Instance* bad = Module("Bad");
  Define(*bad, "f", Num(1));
  Env::Instance* good = Module("Good");
  Define(*good, "g", Num(2));
  // A file where Bad's cache directory must be.
  Put_File("cache/Bad", "in the way");
  // Gone's source is missing, so no cache key can be made for it.
  loader.Compiled = {{"Gone", "Gone.hs"}, {"Bad", "Bad.hs"}, {"Good", "Good.hs"}};
  auto h = Handle_On(good);
  Hs::Save_Images(*h);
  EXPECT_EQ(Host_File("cache/Bad"), "in the way");
  EXPECT_TRUE(Kelm::Directories::Exists(Brontel::Images::Cache_Path("Good", "Good.hs")));
  // A module whose image fails half way leaves nothing behind, not even a temporary.
  Env::Instance* broken = Module("Broken");
  Define(*broken, "f", Num(1));
  loader.Image_Of.clear();
  loader.Compiled = {{"Broken", "Broken.hs"}};
  // Its value's graph holds a primitive no name is bound to: the writer refuses it.
  auto h2 = Handle_On(broken);
  Hs::Link(*h2, "Broken.f");
  Vorn::Handles::Push(h2->Vorn_Handle, Vorn::Combinator_Object(Vorn::Comb_I));
  Vorn::Handles::Push(h2->Vorn_Handle, Vorn::Make_Primitive(4000));
  Vorn::Handles::Apply(h2->Vorn_Handle);
  Vorn::Handles::Bind(h2->Vorn_Handle, "Broken.f", Vorn::Handles::Pop(h2->Vorn_Handle));
  Hs::Save_Images(*h2);
  const std::string path = Brontel::Images::Cache_Path("Broken", "Broken.hs");
  EXPECT_FALSE(Kelm::Directories::Exists(path));
  EXPECT_TRUE(Host_Names(root / "cache" / "Broken").empty());
}

}  // namespace
