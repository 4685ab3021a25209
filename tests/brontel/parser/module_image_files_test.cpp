// Tests of the loader with real image files: modules compiled and elaborated, their images written beside
// their sources as an image writer would, then a fresh set of tables reusing them while they fit.
#include "brontel/environment/image_cache.hpp"
#include "brontel/environment/image_entries.hpp"
#include "brontel/parser/expressions.hpp"
#include "tests/brontel/parser/loader_support.hpp"
#include "vorn/handles.hpp"
#include "vorn/images/images.hpp"
#include "vorn/objects.hpp"

namespace {

using namespace Loader_Support;
namespace I = Brontel::Images;

class Image_Files_Test : public Loader_Test {
 protected:
  void SetUp() override {
    Loader_Test::SetUp();
    Elaborate = [](Brontel::Environment::Instance& env) { env.Elaborate(); };
    Put("Lib.hs",
        "module Lib where\n"
        "infixr 5 +++\n"
        "data T = A | B Int\n"
        "class C a where\n  m :: a -> Int\n"
        "foreign import vorn \"#f\" f :: Int\n"
        "(+++) :: Int -> Int -> Int\n"
        "a +++ b = a\n");
    Put("Main.hs", "module Main where\nimport Lib\nforeign import vorn \"#h\" h :: T\n");
  }
  // The image of a loaded module as the interpreter handle writes it: its
  // entries, and its own values as exports bound in a machine.
  void Write_Image(const std::string& name) {
    const P::Loaded_Module& record = *P::Find_Loaded_Module(name);
    const I::Module_Entries entries =
        I::Make_Module_Entries(*record.Env, Brontel::Source_Records::Source_Key(record.Path),
                               P::Module_Identity(record.Path, *record.Env), P::Module_Imports(name));
    std::vector<std::string> values;
    for (const Brontel::Names::Name n : record.Env->Own_Bindings().Elements())
      values.push_back(record.Env->Global_Value_Name(Brontel::Names::To_String(n)));
    const std::vector<std::string> names = I::Entry_Names(entries, values);
    Vorn::Handles::Handle handle = Vorn::Handles::Create(4096);
    for (const std::string& n : names) Vorn::Handles::Bind(handle, n, Vorn::Combinator_Object(Vorn::Comb_I));
    Vorn::Handles::Images::Write(handle, I::Source_Image_Path(record.Path), names, name, [&](const std::string& n) {
      const Brontel::Byte_Buffers::Byte_Array bytes = I::Entry_Bytes(entries, n);
      return Vorn::Byte_Array(bytes.Elements().begin(), bytes.Elements().end());
    });
  }
};

TEST_F(Image_Files_Test, ImagesBesideTheSourcesAreUsedUntilASourceChanges) {
  ASSERT_NE(Load("Main.hs"), nullptr);
  ASSERT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
  for (const char* m : {"Prelude", "Lib", "Main"}) Write_Image(m);

  // A new process: nothing is parsed or elaborated, everything comes back.
  New_Process();
  Brontel::Parser::Expressions::Fixity_Table().erase("Lib.+++");
  Elaborated.clear();
  auto* main = Load("Main.hs");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(Elaborated.empty()) << ::testing::PrintToString(Elaborated);
  EXPECT_EQ(P::Module_Path(main), "//./Main.vrnx");
  EXPECT_EQ(P::Loaded_Image_Path("Lib"), "//./Lib.vrnx");
  EXPECT_EQ(Imported_Names(*main), (std::vector<std::string>{"Lib", "Prelude"}));
  EXPECT_TRUE(main->Has_Own_Entity(Brontel::Names::To_Name("T"), Brontel::Environment::Entity_Kind::Type_Constructor));
  EXPECT_TRUE(main->Has_Own_Entity(Brontel::Names::To_Name("C"), Brontel::Environment::Entity_Kind::Class_Binding));
  EXPECT_NE(Brontel::Core::Type_Env::Find(main->Type_Env(), Brontel::Names::To_Name("h")), nullptr);
  EXPECT_EQ(Brontel::Parser::Expressions::Get_Fixity("Lib.+++").Priority, 5);

  // Lib changes: its image is stale, and Main's recorded hash no longer
  // matches the identity it has over the new Lib, so both are compiled.
  New_Process();
  Elaborated.clear();
  Put("Lib.hs", Test_Support::Get(root / "Lib.hs") + "g = f\n");
  main = Load("Main.hs");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Lib", "Main"}));
  EXPECT_EQ(P::Module_Path(main), "");
  EXPECT_EQ(P::Loaded_Image_Path("Prelude"), "//./lib/modules/Prelude.vrnx");
}

TEST_F(Image_Files_Test, ADamagedImageIsNoErrorAndTheSourceIsCompiled) {
  ASSERT_NE(Load("Main.hs"), nullptr);
  for (const char* m : {"Prelude", "Lib", "Main"}) Write_Image(m);
  std::string bytes = Test_Support::Get(root / "Lib.vrnx");
  bytes.resize(bytes.size() / 2);
  Test_Support::Put(root / "Lib.vrnx", bytes);
  New_Process();
  Elaborated.clear();
  auto* main = Load("Main.hs");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
  // Lib's source is unchanged, so its identity is too: Main's image still fits.
  EXPECT_EQ(Elaborated, (std::vector<std::string>{"Lib"}));
  EXPECT_EQ(P::Loaded_Image_Path("Lib"), "");
  EXPECT_EQ(P::Module_Path(main), "//./Main.vrnx");
}

}  // namespace
