// Tests of module identity against the FNV-1a 64 definition, of images used only while they fit their
// sources and imports, and of the walk over the modules compiled from source.
#include "brontel/environment/environment_prelude.hpp"
#include "brontel/environment/image_cache.hpp"
#include "tests/brontel/parser/loader_support.hpp"

namespace {

using namespace Loader_Support;

// Gives the tests an identity worked out apart from the loader, so that a mistake in the loader's
// own hashing cannot hide itself. It also turns a loaded module into an image that a later state
// may accept or refuse.
class Identity_Test : public Loader_Test {
 protected:
  // The identity by its definition: the source key, a blank and the build's
  // identity, then for each import its name, a blank and its identity in
  // decimal.
  static std::uint64_t Expected(std::string_view path, const std::vector<std::pair<std::string, std::uint64_t>>& imports) {
    // Each Fnv call starts from the state the last one left, so the nested calls hash one
    // continuous run of bytes. The order of the pieces therefore matters, not only their contents.
    std::uint64_t state = Fnv(Fnv(Basis, Key_Text(path)), " " + Brontel::Images::Build_Identity());
    // An import {"Prelude", 0} adds the bytes "Prelude 0". The number is hashed as decimal text,
    // not as eight raw bytes.
    for (const auto& [name, identity] : imports) state = Fnv(Fnv(state, name), " " + std::to_string(identity));
    return state;
  }
  // What an image writer would store for the loaded module: its source key,
  // identity and imports, beside its source.
  void Write_Image(Memory_Images& images, const std::string& name) {
    // Looks in the tables of the present state, so a test must load the module first and write its
    // image before calling New_Process. A failed assertion here leaves only this helper; the
    // calling test goes on.
    const P::Loaded_Module* record = P::Find_Loaded_Module(name);
    ASSERT_NE(record, nullptr) << name;
    // An image already held under the path is replaced, which lets a test write a corrected image
    // later. For "//./Lib.hs" the path is "//./Lib.vrnx".
    images.Images[images.Source_Image_Path(record->Path)] =
        Memory_Images::Image{Key_Text(record->Path), P::Module_Identity(record->Path, *record->Env), P::Module_Imports(name)};
  }
  std::vector<std::pair<std::string, std::string>> Compiled() {
    std::vector<std::pair<std::string, std::string>> seen;
    P::Iterate_Compiled_Modules([&](std::string_view n, std::string_view p) { seen.emplace_back(n, p); });
    // Sorted so that the tests can compare whole lists without relying on the order of the walk.
    std::sort(seen.begin(), seen.end());
    return seen;
  }
};

TEST_F(Identity_Test, AModuleIsItsSourceKeyFollowedByTheNamesAndIdentitiesOfItsImports) {
  Put("Lib.hs", "module Lib where\n");
  Put("Main.hs", "module Main where\nimport Lib\n");
  auto* main = Load("Main.hs");
  ASSERT_NE(main, nullptr);
  // The expected values are built from the bottom up, since an importer's identity takes in the
  // finished identities of its imports: first Prelude, then Lib, then Main.
  const std::uint64_t prelude = Expected("lib/modules/Prelude.hs", {});
  EXPECT_EQ(P::Identity_Of(*P::Loaded_Environment("Prelude")), prelude);
  const std::uint64_t lib = Expected("Lib.hs", {{"Prelude", prelude}});
  EXPECT_EQ(P::Identity_Of(*P::Loaded_Environment("Lib")), lib);
  // The implicit Prelude import comes after the written ones, so Lib's pair is hashed first.
  EXPECT_EQ(P::Module_Identity("Main.hs", *main), Expected("Main.hs", {{"Lib", lib}, {"Prelude", prelude}}));
  EXPECT_TRUE(P::Find_Loaded_Module("Lib")->Hashed);
}

TEST_F(Identity_Test, AnEnvironmentTheLoaderDidNotRecordCountsAsZero) {
  Put("X.hs", "module X where\n");
  auto builtin = Brontel::Environment::Prelude::Create();
  auto x = Brontel::Environment::Create("X");
  // The environment is joined by hand, so the loader holds no record for it. It still counts as an
  // import: X's hash takes in the bytes "Prelude 0".
  x->Import_Environment(builtin.get(), Brontel::Environment::Import_Filter::All_Names, {}, {});
  EXPECT_EQ(P::Identity_Of(*builtin), 0u);
  EXPECT_EQ(P::Module_Identity("X.hs", *x), Expected("X.hs", {{"Prelude", 0}}));
}

TEST_F(Identity_Test, TheKeyIgnoresTheDirectoryAndTheDateButNotTheBytes) {
  Put("one/Lib.hs", "module Lib where\n");
  Put("two/Lib.hs", "module Lib where\n");
  Put("three/Lib.hs", "module Lib where\n-- x\n");
  // An environment without imports leaves only the source key and the build's identity in the
  // hash, so a difference below can come only from the file.
  auto none = Brontel::Environment::Create("Lib");
  const std::uint64_t one = P::Module_Identity("one/Lib.hs", *none);
  EXPECT_EQ(P::Module_Identity("two/Lib.hs", *none), one);
  EXPECT_NE(P::Module_Identity("three/Lib.hs", *none), one);
  // Writes the same bytes under a later date. That would make a loaded module stale, but it must
  // not change its identity.
  Touch("one/Lib.hs");
  EXPECT_EQ(P::Module_Identity("one/Lib.hs", *none), one);
}

TEST_F(Identity_Test, ReorderingImportsOrEditingADeepImportChangesTheIdentity) {
  Put("Leaf.hs", "module Leaf where\n");
  Put("Mid.hs", "module Mid where\nimport Leaf\n");
  Put("Other.hs", "module Other where\n");
  Put("Top.hs", "module Top where\nimport Mid\nimport Other\n");
  const std::uint64_t top = P::Module_Identity("Top.hs", *Load("Top.hs"));
  const std::uint64_t prelude = P::Identity_Of(*P::Loaded_Environment("Prelude"));
  const std::uint64_t mid = P::Identity_Of(*P::Loaded_Environment("Mid"));
  const std::uint64_t other = P::Identity_Of(*P::Loaded_Environment("Other"));
  EXPECT_EQ(top, Expected("Top.hs", {{"Mid", mid}, {"Other", other}, {"Prelude", prelude}}));
  // The same three pairs with the first two swapped: the bytes are hashed in another order, so the
  // number differs.
  EXPECT_NE(top, Expected("Top.hs", {{"Other", other}, {"Mid", mid}, {"Prelude", prelude}}));

  New_Process();
  const std::uint64_t before = P::Module_Identity("Top.hs", *Load("Top.hs"));
  // The files are untouched and only the state is new, so the identity has to come out the same.
  // Otherwise no image could outlive the process that wrote it.
  EXPECT_EQ(before, top);
  // Top does not import Leaf itself. The extra newline changes Leaf's key, hence Leaf's identity,
  // then Mid's, then Top's.
  Put("Leaf.hs", "module Leaf where\n\n");
  auto* reloaded = Load("Top.hs");  // Leaf, Mid and Top are reloaded, with fresh records
  // Checked before the next line, which asks for identities again. A hash carried over from the
  // old record would hide the change in Leaf.
  EXPECT_FALSE(P::Find_Loaded_Module("Mid")->Hashed);
  EXPECT_NE(P::Module_Identity("Top.hs", *reloaded), before);
}

TEST_F(Identity_Test, ACurrentImageIsUsedInsteadOfTheSourceAndAChangedSourceMakesItAndItsImportersStale) {
  Memory_Images images;
  Use_Images(&images);
  Put("Lib.hs", "module Lib where\n");
  Put("Main.hs", "module Main where\nimport Lib\n");
  ASSERT_NE(Load("Main.hs"), nullptr);
  // Written only once the whole chain is loaded, because each image stores an identity that
  // depends on the identities of its imports.
  for (const char* m : {"Prelude", "Lib", "Main"}) Write_Image(images, m);
  EXPECT_EQ(Compiled().size(), 3u);

  // A new process: every module comes from its image.
  New_Process();
  // New_Process keeps this list, so the names from the first load must be cleared before an empty
  // list can prove that nothing was elaborated.
  Elaborated.clear();
  auto* main = Load("Main.hs");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(Elaborated.empty());
  EXPECT_TRUE(main->Is_Own("from_image"));
  EXPECT_EQ(P::Module_Path(main), "//./Main.vrnx");
  EXPECT_EQ(Imported_Names(*main), (std::vector<std::string>{"Lib", "Prelude"}));
  EXPECT_EQ(P::Module_Imports("Main").Length(), 2u);
  EXPECT_TRUE(Compiled().empty());

  // Lib's source changes: its image no longer fits, and Main's recorded
  // hash no longer equals its identity, so both are compiled again.
  New_Process();
  Elaborated.clear();
  Put("Lib.hs", "module Lib where\n-- changed\n");
  main = Load("Main.hs");
  // Prelude is missing from the list because its image still fits, and Lib precedes Main because
  // an import is finished before its importer.
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Lib", "Main"}));
  EXPECT_FALSE(main->Is_Own("from_image"));
  EXPECT_EQ(P::Module_Path(main), "");
  EXPECT_EQ(P::Loaded_Image_Path("Prelude"), "//./lib/modules/Prelude.vrnx");
  EXPECT_EQ(Compiled(), (std::vector<std::pair<std::string, std::string>>{{"Lib", "//./Lib.hs"}, {"Main", "//./Main.hs"}}));
}

TEST_F(Identity_Test, TheImagesOfAnotherBuildAreNotUsed) {
  Memory_Images images;
  Use_Images(&images);
  Put("Lib.hs", "module Lib where\n");
  Put("Main.hs", "module Main where\nimport Lib\n");
  // Set before the first load so that the hashes stored below contain this text. The state made by
  // New_Process no longer has it.
  Brontel::Images::Set_Build_Identity("another build");
  ASSERT_NE(Load("Main.hs"), nullptr);
  for (const char* m : {"Prelude", "Lib", "Main"}) Write_Image(images, m);
  // This build, a process of its own, on the same sources: every module is
  // compiled again.
  New_Process();
  Elaborated.clear();
  auto* main = Load("Main.hs");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
  // The sources are unchanged, so every image still passes the source key check. The differing
  // hash alone causes the refusal.
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Prelude", "Lib", "Main"}));
  EXPECT_EQ(P::Module_Path(main), "");
  // The same build again: its own images are used.
  for (const char* m : {"Prelude", "Lib", "Main"}) Write_Image(images, m);
  New_Process();
  Elaborated.clear();
  EXPECT_EQ(P::Module_Path(Load("Main.hs")), "//./Main.vrnx");
  EXPECT_TRUE(Elaborated.empty());
}

TEST_F(Identity_Test, AnImageIsRefusedForAWrongHashOrAnImportThatFails) {
  Memory_Images images;
  Use_Images(&images);
  Put("Lib.hs", "module Lib where\n");
  ASSERT_NE(Load("Lib.hs"), nullptr);
  Write_Image(images, "Prelude");
  Write_Image(images, "Lib");
  // Flipping one bit is certain to give a different number, while the source key and the imports
  // stay right.
  images.Images["//./Lib.vrnx"].Hash ^= 1;
  New_Process();
  Elaborated.clear();
  EXPECT_FALSE(Load("Lib.hs")->Is_Own("from_image"));
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Lib"}));

  // Replaces the spoiled image with a fitting one, so that the added import below is the only
  // thing wrong with it.
  Write_Image(images, "Lib");
  Brontel::Syntax::Modules::Import_Declaration missing;
  Brontel::Syntax::Modules::Set_Module_Name(missing, "Missing", false);
  std::vector<Brontel::Syntax::Modules::Import_Declaration> with_missing = images.Images["//./Lib.vrnx"].Imports.Elements();
  with_missing.push_back(missing);
  // The hash is left as it was. The image fails because Missing cannot be found, and the loader
  // then falls back to the source.
  images.Images["//./Lib.vrnx"].Imports = P::Import_Array(with_missing);
  New_Process();
  Elaborated.clear();
  auto* lib = Load("Lib.hs");
  EXPECT_FALSE(lib->Is_Own("from_image"));
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Lib"}));
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());  // an unusable image is no error
}

TEST_F(Identity_Test, TheCacheImageIsTriedWhenTheImageBesideTheSourceDoesNotFit) {
  Memory_Images images;
  images.Cache_Enabled = true;
  Use_Images(&images);
  Put("Lib.hs", "module Lib where\n");
  ASSERT_NE(Load("Lib.hs"), nullptr);
  Write_Image(images, "Prelude");
  Write_Image(images, "Lib");
  // The image is moved, not remade: its key and hash still fit, and only the place where it is
  // found changes.
  images.Images["//./cache/Lib.vrnx"] = images.Images["//./Lib.vrnx"];
  images.Images.erase("//./Lib.vrnx");
  New_Process();
  EXPECT_FALSE(Load("Lib.hs")->Is_Own("from_image"));  // no cache file exists
  // Memory_Images never reads these bytes. The file only has to exist, since the loader does not
  // try a cache image without one.
  Put("cache/Lib.vrnx", "image bytes");
  New_Process();
  auto* lib = Load("Lib.hs");
  EXPECT_TRUE(lib->Is_Own("from_image"));
  EXPECT_EQ(P::Module_Path(lib), "//./cache/Lib.vrnx");
}

TEST_F(Identity_Test, TheCompiledModulesSkipDroppedAndStaleModules) {
  EXPECT_TRUE(Compiled().empty());
  Put("Good.hs", "module Good where\n");
  Put("Stale.hs", "module Stale where\n");
  // Nowhere does not exist, so Bad is dropped after its load and the walk has no record of it to
  // visit.
  Put("Bad.hs", "module Bad where\nimport Nowhere\n");
  Load("Good.hs");
  Load("Stale.hs");
  Load("Bad.hs");
  // Edited after its load, so its record no longer fits the file and the walk passes over it until
  // it is loaded again.
  Put("Stale.hs", "module Stale where\n\n");
  int calls = 0;
  P::Iterate_Compiled_Modules([&](std::string_view name, std::string_view) {
    ++calls;
    // Loading inside the walk changes the table, not the modules visited.
    if (name == "Good") Load("Stale.hs");
  });
  EXPECT_EQ(calls, 2);  // Prelude and Good
  // The reload made inside the first walk gave Stale a current record, so a new walk includes it.
  EXPECT_EQ(Compiled(), (std::vector<std::pair<std::string, std::string>>{
                            {"Good", "//./Good.hs"}, {"Prelude", "//./lib/modules/Prelude.hs"}, {"Stale", "//./Stale.hs"}}));
}

}  // namespace

namespace {

TEST_F(Identity_Test, SourceOnlyNeverTriesAnImageNorReusesAModuleLoadedFromOne) {
  Memory_Images images;
  Use_Images(&images);
  Put("Lib.hs", "module Lib where\n");
  ASSERT_NE(Load("Lib.hs"), nullptr);
  Write_Image(images, "Prelude");
  Write_Image(images, "Lib");
  New_Process();
  auto* from_image = Load("Lib.hs");
  ASSERT_TRUE(from_image->Is_Own("from_image"));
  // Both logs are emptied here so that they show only what the source-only load does.
  images.Loads.clear();
  Elaborated.clear();
  // The last argument asks for source only; the fixture's Load passes false. The module already
  // loaded from an image must not satisfy this request.
  auto* from_source = P::Load_Module(context, "Lib.hs", true);
  EXPECT_NE(from_source, from_image);
  EXPECT_FALSE(from_source->Is_Own("from_image"));
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Lib"}));
  EXPECT_TRUE(images.Loads.empty()) << ::testing::PrintToString(images.Loads);
  EXPECT_EQ(P::Module_Path(from_source), "");
  // Its import, the Prelude, still comes from the loaded image.
  EXPECT_EQ(P::Loaded_Image_Path("Prelude"), "//./lib/modules/Prelude.vrnx");
  EXPECT_EQ(P::Load_Module(context, "Lib.hs", true), from_source);  // compiled from source: reused
}

}  // namespace
