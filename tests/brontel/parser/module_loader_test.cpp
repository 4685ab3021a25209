// Tests of the module loader over real folders: reuse while current, reloads after edits, the file-name
// check, import cycles, the search order for sources, dropped modules and the order of its steps.
#include "tests/brontel/parser/loader_support.hpp"

namespace {

using namespace Loader_Support;

TEST_F(Loader_Test, ThePathLoadedTwiceGivesTheSameEnvironmentUntilTheSourceIsEdited) {
  Put("Lib.hs", "module Lib where\n");
  Put("Main.hs", "module Main where\nimport Lib\n");
  auto* main = Load("Main.hs");
  ASSERT_NE(main, nullptr);
  auto* lib = P::Loaded_Environment("Lib");
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(Imported_Names(*main), (std::vector<std::string>{"Lib", "Prelude"}));
  // The same pointer comes back, and the list checked next still has three names, so nothing was
  // compiled a second time.
  EXPECT_EQ(Load("Main.hs"), main);
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Prelude", "Lib", "Main"}));

  // The blank line adds no declaration, yet the file is different and newer, which is enough to
  // make Lib stale.
  Put("Lib.hs", "module Lib where\n\n");
  auto* again = Load("Main.hs");
  EXPECT_NE(again, main);  // its import was reloaded, so Main is stale too
  EXPECT_NE(P::Loaded_Environment("Lib"), lib);
  // Only Lib and its importer are added. Prelude depends on neither, so it is reused.
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Prelude", "Lib", "Main", "Lib", "Main"}));
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
}

TEST_F(Loader_Test, TouchingAnImportedSourceReloadsItAndItsImporters) {
  Put("Lib.hs", "module Lib where\n");
  Put("Main.hs", "module Main where\nimport Lib\n");
  auto* main = Load("Main.hs");
  // The bytes stay the same and only the date moves. Reuse within a process goes by the file's
  // stamp, unlike a module's identity, which ignores dates.
  Touch("Lib.hs");
  EXPECT_NE(Load("Main.hs"), main);
}

TEST_F(Loader_Test, AModuleMustLiveInAFileNamedAfterItsLastComponent) {
  Put("Lib/Tools.hs", "module Widgets where\n");
  auto* env = Load("Lib/Tools.hs");
  // A wrong file name is an error but does not stop the load: the environment is returned under
  // the declared name.
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env->Name(), "Widgets");
  EXPECT_TRUE(Reported("module Widgets should be in a file named Widgets.hs")) << ::testing::PrintToString(Messages());

  Brontel::Errors::End_Collect();
  Brontel::Errors::Begin_Collect(false);
  // Later counts are compared with this one, so the error about Widgets cannot disturb the check.
  const auto before = Errors();
  // Only the last component, Tools, is compared with the file name; the file need not lie in a
  // folder A/B.
  Put("Tools.hs", "module A.B.Tools where\n");
  ASSERT_NE(Load("Tools.hs"), nullptr);
  EXPECT_EQ(Errors(), before) << ::testing::PrintToString(Messages());
}

TEST_F(Loader_Test, AnImportCycleIsReportedAndNeitherModuleIsRemembered) {
  Put("A.hs", "module A where\nimport B\n");
  Put("B.hs", "module B where\nimport A\n");
  // Loading A starts B, whose import of A meets a module still in progress. B's import fails, so B
  // is dropped, and with it A, whose import of B failed. The caller still gets an environment for
  // A.
  ASSERT_NE(Load("A.hs"), nullptr);
  EXPECT_TRUE(Reported("import cycle: A is already being loaded")) << ::testing::PrintToString(Messages());
  EXPECT_EQ(P::Find_Loaded_Module("A"), nullptr);
  EXPECT_EQ(P::Find_Loaded_Module("B"), nullptr);
  // The marks for modules in progress must go even after a failure. One left behind would make a
  // later, proper load look like a cycle.
  EXPECT_FALSE(P::Is_Being_Loaded("A"));
  EXPECT_FALSE(P::Is_Being_Loaded("B"));
  Put("Self.hs", "module Self where\nimport Self\n");
  ASSERT_NE(Load("Self.hs"), nullptr);
  EXPECT_TRUE(Reported("import cycle: Self is already being loaded"));
}

TEST_F(Loader_Test, AnImportThatCannotBeLoadedIsReportedAtItsModuleName) {
  // Not at the declaration after it, which is where the parse stands then.
  Put("Main.hs", "module Main where\nimport Data.List\nimport qualified Nowhere.Else as N\n\nx = 1\n");
  Load("Main.hs");
  EXPECT_TRUE(Reported("Main.hs:3:18: could not find module Nowhere.Else")) << ::testing::PrintToString(Messages());
  Put("A.hs", "module A where\nimport B\nx = 1\n");
  Put("B.hs", "module B where\nimport   A\ny = 2\n");
  Load("A.hs");
  // Three blanks follow "import" here, so A stands at column 10. The error belongs to B.hs, where
  // the cycle closes, not to the file first requested.
  EXPECT_TRUE(Reported("B.hs:2:10: import cycle: A is already being loaded")) << ::testing::PrintToString(Messages());
}

TEST_F(Loader_Test, AFileThatDeclaresAModuleInProgressIsPartOfACycle) {
  Put("Main.hs", "module Main where\nimport Other\n");
  // The file is found as Other, and only its header shows that it declares Main. The cycle must
  // therefore be caught by the declared name, as the requested name is not in progress.
  Put("Other.hs", "module Main where\n");
  ASSERT_NE(Load("Main.hs"), nullptr);
  EXPECT_TRUE(Reported("module Main is part of an import cycle"));
  EXPECT_TRUE(Reported("could not find module Other"));
}

TEST_F(Loader_Test, AMissingModuleIsReportedAndTheImporterIsDropped) {
  Put("Main.hs", "module Main where\nimport Nowhere\n");
  auto* main = Load("Main.hs");
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(Reported("could not find module Nowhere")) << ::testing::PrintToString(Messages());
  EXPECT_EQ(P::Find_Loaded_Module("Main"), nullptr);
  // Dropped, so the next request reads it again and reports again.
  const auto before = Errors();
  EXPECT_NE(Load("Main.hs"), main);
  // Exactly one more: the missing import is reported once for each attempt, not remembered and not
  // repeated within one.
  EXPECT_EQ(Errors(), before + 1);
}

TEST_F(Loader_Test, SourcesAreSearchedInTheImportersDirectoryThenTheModuleDirectoriesThenTheLibrary) {
  // Each import settles one step of the search. Util is in app and more, Extra is in more and the
  // library, and Data.Deep is in the library alone.
  Put("app/Main.hs", "module Main where\nimport Util\nimport Extra\nimport Data.Deep\n");
  Put("app/Util.hs", "module Util where\n");
  Put("more/Util.hs", "module Util where\n");
  Put("more/Extra.hs", "module Extra where\n");
  Put("lib/modules/Extra.hs", "module Extra where\n");
  Put("lib/modules/Data/Deep.hs", "module Data.Deep where\n");
  // A directory that does not exist is passed over without an error, and the search goes on to the
  // next.
  P::Add_Module_Directory("nothing-here");
  P::Add_Module_Directory("more/");
  ASSERT_NE(Load("app/Main.hs"), nullptr);
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
  EXPECT_EQ(P::Find_Loaded_Module("Util")->Path, "//./app/Util.hs");
  EXPECT_EQ(P::Find_Loaded_Module("Extra")->Path, "//./more/Extra.hs");
  EXPECT_EQ(P::Find_Loaded_Module("Data.Deep")->Path, "//./lib/modules/Data/Deep.hs");
  EXPECT_EQ(P::Find_Loaded_Module("Prelude")->Path, "//./lib/modules/Prelude.hs");
  // Without the importer's directory app/Util.hs is out of reach, so the copy in the module
  // directory is found.
  EXPECT_EQ(P::Find_Module_Source("Util", ""), "//./more/Util.hs");
  fs::create_directories(root / "lib/modules/Dir.hs");  // a directory is no ordinary file
  EXPECT_EQ(P::Find_Module_Source("Dir", ""), "");
}

TEST_F(Loader_Test, ASuppliedModuleComesFirstAndOnlyTheCacheImageIsTriedForIt) {
  Put("app/Data/List.hs", "module Data.List where\n");
  Brontel::Sources::Supply("Data.List", "module Data.List where\n", "");
  // The file app/Data/List.hs would match by directory, so this answer shows that supplied sources
  // are looked up before any folder.
  EXPECT_EQ(P::Find_Module_Source("Data.List", "app"), "supplied:Data/List.hs");
  Memory_Images images;
  images.Cache_Enabled = true;
  Use_Images(&images);
  // The file has to exist for the cache image to be tried. Memory_Images holds no image for it, so
  // the module is still compiled from its supplied source.
  Put("cache/Data.List.vrnx", "an image");
  Put("app/Main.hs", "module Main where\nimport Data.List\n");
  ASSERT_NE(Load("app/Main.hs"), nullptr);
  EXPECT_EQ(P::Find_Loaded_Module("Data.List")->Path, "supplied:Data/List.hs");
  // Memory_Images logs a path before looking it up, so the attempt shows here even though it gave
  // no image.
  EXPECT_NE(std::find(images.Loads.begin(), images.Loads.end(), "//./cache/Data.List.vrnx"), images.Loads.end());
  // An image beside the source would be asked for as "supplied:Data/List.vrnx"; no such path may
  // appear.
  for (const std::string& l : images.Loads) EXPECT_EQ(l.find("supplied"), std::string::npos) << l;
}

TEST_F(Loader_Test, ANameThatIsNotDottedIdentifiersIsFoundNowhere) {
  Put("x.hs", "module Evil where\n");
  Put("lib/modules/A/B.hs", "module A.B where\n");
  // "A/B" would reach the existing file lib/modules/A/B.hs if the name were simply joined to the
  // folder. It has to be refused for its form, before any file is looked for.
  for (const char* name : {"../x", "A..B", "/x", "A.", ".A", "", "A/B", "A.B/../x"})
    EXPECT_EQ(P::Find_Module_Source(name, "lib/modules"), "") << name;
  EXPECT_EQ(P::Find_Module_Source("A.B", "lib/modules"), "//./lib/modules/A/B.hs");
  EXPECT_EQ(P::Module_File_Name("Data.List"), "Data/List.hs");
}

TEST_F(Loader_Test, AnOlderEnvironmentHasNoModulePathAndUnknownModulesNoImports) {
  Put("Lib.hs", "module Lib where\n");
  auto* first = Load("Lib.hs");
  Put("Lib.hs", "module Lib where\n\n");
  auto* second = Load("Lib.hs");
  ASSERT_NE(first, second);
  Memory_Images images;
  Use_Images(&images);
  EXPECT_EQ(P::Module_Path(first), "");
  EXPECT_EQ(P::Module_Path(second), "");  // compiled from source
  P::Parse_Context older, newer;
  P::Create_Context(older, first);
  P::Create_Context(newer, second);
  // The older environment has the same name as the current one, but the record now belongs to the
  // newer. A lookup by name alone would hand it a scope that is not its own.
  EXPECT_EQ(older.Scope, nullptr);
  ASSERT_NE(newer.Scope, nullptr);
  EXPECT_EQ(newer.Scope, P::Find_Loaded_Module("Lib")->Scope);
  EXPECT_TRUE(P::Module_Imports("Never").Is_Empty());
  EXPECT_EQ(P::Module_Imports("Lib").Length(), 1u);  // the implicit Prelude import
  // The array is indexed from 1, so this is its first and only element.
  EXPECT_EQ(P::Module_Imports("Lib")(1).Module_Name, "Prelude");
}

TEST_F(Loader_Test, TheRecordIsStoredBeforeElaborationAndAFailedElaborationForgetsIt) {
  Put("Lib.hs", "module Lib where\n");
  bool recorded_first = false;
  On_Elaborate = [&](Brontel::Environment::Instance& env) {
    // Prelude is elaborated first and must succeed, or the load would fail before it reached Lib.
    if (env.Name() != "Lib") return;
    // While a module is being elaborated, its record can already be found and points to the very
    // environment at work.
    recorded_first = P::Find_Loaded_Module("Lib") != nullptr && P::Find_Loaded_Module("Lib")->Env == &env;
    throw Kelm::Program_Error("elaboration failed");
  };
  EXPECT_THROW(Load("Lib.hs"), Kelm::Program_Error);
  EXPECT_TRUE(recorded_first);
  EXPECT_EQ(P::Find_Loaded_Module("Lib"), nullptr);
  EXPECT_FALSE(P::Is_Being_Loaded("Lib"));
  // The next load compiles it again instead of reusing the half-elaborated one.
  On_Elaborate = nullptr;
  // The failed attempt left names in the list. After clearing, only Lib appears, since Prelude was
  // finished and is reused.
  Elaborated.clear();
  ASSERT_NE(Load("Lib.hs"), nullptr);
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Lib"}));
}

TEST_F(Loader_Test, ASourceWithoutAValidHeaderLoadsNothing) {
  Put("Bad.hs", "module 3 where\n");
  // Without a module name there is no environment to return, so the result is null. A failed
  // import, by contrast, still gives one.
  EXPECT_EQ(Load("Bad.hs"), nullptr);
  EXPECT_TRUE(Reported("expected module name"));
  EXPECT_EQ(P::Find_Loaded_Module(""), nullptr);
  // The lexical session must be closed on this early way out too, or it would remain the current
  // one for whatever is parsed next.
  EXPECT_EQ(Brontel::Parser::Lexical::Current_Session(), nullptr);
}

TEST_F(Loader_Test, AnUnreadablePathRaisesBeforeAnythingIsRecorded) {
  // A missing file requested directly raises an exception, whereas a missing import becomes a
  // diagnostic in its importer.
  EXPECT_ANY_THROW(Load("Missing.hs"));
  EXPECT_EQ(Brontel::Parser::Lexical::Current_Session(), nullptr);
}

}  // namespace

namespace {

using namespace Loader_Support;

TEST_F(Loader_Test, ModulesParsedFromSourceAreElaboratedAndTheirImportersSeeTheTypes) {
  // Takes out the fixture's function, which only records names, so that the types checked below
  // come from real elaboration.
  P::Set_Elaboration(nullptr);
  Put("Lib.hs", "module Lib where\nforeign import vorn \"#seven\" seven :: Int\nalso = seven\n");
  Put("Main.hs", "module Main where\nimport Lib\nboth = (also, seven)\n");
  auto* main = Load("Main.hs");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
  const auto* scheme = Brontel::Core::Type_Env::Find(main->Type_Env(), Brontel::Names::To_Name("both"));
  ASSERT_NE(scheme, nullptr);
  // The signature of seven is declared, but the type of also is inferred in Lib. Main gets
  // (Int,Int) only if Lib was elaborated before it.
  EXPECT_EQ(scheme->Show(), "(Int,Int)");
  EXPECT_TRUE(main->Is_In_Scope("also", Brontel::Environment::Namespace::Value_Names));
}

}  // namespace

namespace {

using namespace Loader_Support;

TEST_F(Loader_Test, ImportsNestAtMostTheBoundDeep) {
  // M0 imports M1 and so on; the Prelude is loaded first, and the chain is
  // one module longer than the bound allows.
  Put("Start.hs", "module Start where\n");
  ASSERT_NE(Load("Start.hs"), nullptr);
  // With a bound of 256 this makes 257 modules, M0 to M256. The last one imports nothing further
  // and is the one refused.
  const int n = static_cast<int>(P::Max_Import_Depth) + 1;
  for (int i = 0; i < n; ++i)
    Put("M" + std::to_string(i) + ".hs", "module M" + std::to_string(i) + " where\n" +
                                             (i + 1 < n ? "import M" + std::to_string(i + 1) + "\n" : std::string()));
  ASSERT_NE(Load("M0.hs"), nullptr);
  EXPECT_TRUE(Reported("module M256 is imported more than 256 modules deep")) << ::testing::PrintToString(Messages());
  // One shorter chain loads.
  Brontel::Errors::End_Collect();
  Brontel::Errors::Begin_Collect(false);
  const auto before = Errors();
  // Starting at M1 leaves 256 modules, exactly the bound, so the limit itself is still allowed.
  ASSERT_NE(Load("M1.hs"), nullptr);
  EXPECT_EQ(Errors(), before) << ::testing::PrintToString(Messages());
}

}  // namespace

namespace {

using namespace Loader_Support;

TEST_F(Loader_Test, WithoutDirectoriesOnlySuppliedSourcesAndTheStateModulesAreSearched) {
  // Without a function for the root, the loader falls back to "//state/", and the fixture's
  // library folder is no longer searched.
  P::Set_Resources_Root(nullptr);
  EXPECT_EQ(P::Resources_Root(), "//state/");
  Put("Here.hs", "module Here where\n");
  // The file lies in the current directory, but that directory is not searched unless it is named.
  EXPECT_EQ(P::Find_Module_Source("Here", ""), "");
  Brontel::Sources::Supply("Here", "module Here where\n", "");
  EXPECT_EQ(P::Find_Module_Source("Here", ""), "supplied:Here.hs");
}

}  // namespace

namespace {

using namespace Loader_Support;

TEST_F(Loader_Test, TheSourceKeyIsTheOneOfTheBytesLoaded) {
  Put("Lib.hs", "module Lib where\n");
  // Taken before the load, while the file still has the bytes that will be parsed, to compare with
  // the key the loader keeps.
  const auto loaded = Brontel::Source_Records::Source_Key("Lib.hs");
  ASSERT_NE(Load("Lib.hs"), nullptr);
  Put("Lib.hs", "module Lib where\n-- edited after the load\n");
  EXPECT_EQ(P::Loaded_Source_Key("Lib.hs"), loaded);
  // Shows that the edit did change the key on disk, so the check above cannot pass merely because
  // both keys are equal.
  EXPECT_NE(Brontel::Source_Records::Source_Key("Lib.hs"), loaded);
  Put("Other.hs", "module Other where\n");  // never loaded: its key now
  EXPECT_EQ(P::Loaded_Source_Key("Other.hs"), Brontel::Source_Records::Source_Key("Other.hs"));
}

}  // namespace
