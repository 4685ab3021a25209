// Tests of the module header, export lists and import declarations, through modules compiled from files.
#include "brontel/parser/modules.hpp"
#include "tests/brontel/parser/loader_support.hpp"

namespace {

using namespace Loader_Support;
namespace Env = Brontel::Environment;
namespace N = Brontel::Names;
namespace SM = Brontel::Syntax::Modules;
using Env::Namespace;

// Its values are foreign imports and class methods, which have their types
// before the module is elaborated.
constexpr std::string_view Lib_Text =
    "module Lib where\n"
    "data T = A | B { lab :: Int } | Int :+: Int\n"
    "class C a where\n"
    "  m :: a -> Int\n"
    "foreign import vorn \"#f\" f :: Int\n"
    "foreign import vorn \"#g\" g :: Int\n";

// Fixture for tests that compile whole modules. SetUp puts Lib.hs in place, Compile writes a
// Main.hs, loads it and leaves its environment in main, and the tests then judge the returned
// messages and ask main, or the loader's own tables, what the imports and exports came to.
class Modules_Test : public Loader_Test {
 protected:
  // Lib is only put here and needs no Load of its own: a Main that imports it brings it in, which
  // is why Loaded_Environment("Lib") can be read after Compile.
  void SetUp() override {
    Loader_Test::SetUp();
    Put("Lib.hs", Lib_Text);
  }
  // May be called many times in one test: each call replaces Main.hs, main and the collected
  // messages, so read what is needed from main before the next call.
  std::vector<std::string> Compile(std::string_view text) {
    // The collection is ended and begun again so that the messages returned belong to this text
    // alone; the tests that compare message counts in a loop depend on it.
    Brontel::Errors::End_Collect();
    Brontel::Errors::Begin_Collect(false);
    Put("Main.hs", text);
    main = Load("Main.hs");
    return Messages();
  }
  // Matches a part of a message, so an expected text can leave out the file, line and column in
  // front.
  static bool Has(const std::vector<std::string>& messages, std::string_view text) {
    for (const std::string& m : messages)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
  // The first letter picks the namespace: "T" and "C" are looked up as types, "f", "m" and ":+:"
  // as values. "A" and "B" are capitalized too but are constructors of Lib, hence values, so they
  // are listed as exceptions; another constructor tested here would have to join them. The name
  // must not be empty, as its first character is read.
  bool Knows(std::string_view name) const {
    return main->Is_In_Scope(name, name[0] >= 'A' && name[0] <= 'Z' && name != "A" && name != "B" ? Namespace::Type_Names
                                                                                                 : Namespace::Value_Names);
  }
  // Keeps the order of the array, so comparisons with the result check the order of the names as
  // well.
  static std::vector<std::string> Texts(const N::Name_Array& names) {
    std::vector<std::string> texts;
    for (const N::Name n : names.Elements()) texts.push_back(N::To_String(n));
    return texts;
  }
  // Null until the first Compile, which then sets it to whatever Load returns.
  Env::Instance* main = nullptr;
};

// A type named without (..) comes without its constructors, and one named with a list brings just
// those listed. Hiding works the same way: hiding (T, g) removes the type T but leaves its
// constructor A known.
TEST_F(Modules_Test, AnImportListBringsInExactlyItsNamesAndTheirSubordinates) {
  struct Case {
    const char* Import;
    std::vector<const char*> Known;
    std::vector<const char*> Unknown;
  };
  // The checks after the loop look at the Main that the last row leaves behind, so the row with
  // the alias L has to stay last.
  const Case cases[] = {
      {"import Lib", {"f", "g", ":+:", "A", "B", "m", "T", "C"}, {}},
      {"import Lib (f, T(..), C(m))", {"f", ":+:", "A", "B", "m", "T", "C"}, {"g"}},
      {"import Lib (f, T(A, (:+:)))", {"f", ":+:", "A", "T"}, {"g", "B", "m"}},
      {"import Lib (T)", {"T"}, {"A", "f"}},
      {"import Lib hiding (T, g)", {"f", "A", "m", "C"}, {"g", "T"}},
      {"import Lib ()", {}, {"f", "T", "A"}},
      {"import qualified Lib as L", {}, {"f", "T", "A", "m"}},
      {"import Lib as L (f)", {"f"}, {"g"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Import);
    const auto messages = Compile(std::string("module Main where\n") + c.Import + "\n");
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
    // Stops the test here, because Knows goes through main.
    ASSERT_NE(main, nullptr);
    for (const char* k : c.Known) EXPECT_TRUE(Knows(k)) << k;
    for (const char* u : c.Unknown) EXPECT_FALSE(Knows(u)) << u;
  }
  // The local name of the last one is its alias.
  const Brontel::Scopes::Instance* scope = P::Find_Loaded_Module("Main")->Scope;
  ASSERT_NE(scope, nullptr);
  // The cast is there to call Find_Module through a const pointer. An import with an alias is
  // found under L and not under Lib as well.
  EXPECT_NE(const_cast<Brontel::Scopes::Instance*>(scope)->Find_Module("L"), nullptr);
  EXPECT_EQ(const_cast<Brontel::Scopes::Instance*>(scope)->Find_Module("Lib"), nullptr);
}

// Looks at the import records themselves, not at the scope they produce, with one import for each
// mode.
TEST_F(Modules_Test, TheImportRecordsAndTheirModesAndNames) {
  // X and y are no names of Lib: the records keep what was written.
  Compile("module Main where\n"
          "import Lib (f, T(..), C(X, y), (+))\n"
          "import qualified Lib as Q\n"
          "import Lib hiding (T, g)\n");
  const std::vector<SM::Import_Declaration> imports = P::Module_Imports("Main").Elements();
  // Three imports are written; the fourth record is the implicit one of the Prelude.
  ASSERT_EQ(imports.size(), 4u);
  const Env::Instance& lib = *P::Loaded_Environment("Lib");
  EXPECT_EQ(P::Modules::Import_Mode(imports[0]), Env::Import_Filter::Only_Names);
  // Names in the list are sorted by namespace: T and C are types, while the names in parentheses
  // after C go to the values.
  EXPECT_EQ(Texts(P::Modules::Import_Names(imports[0], Namespace::Type_Names, lib)),
            (std::vector<std::string>{"T", "C"}));
  // First come the written value names f, X, y and +, then what T(..) stands for. Those last four,
  // A, B, :+: and lab, can only be found by asking the environment of Lib, which is why it is
  // passed in.
  EXPECT_EQ(Texts(P::Modules::Import_Names(imports[0], Namespace::Value_Names, lib)),
            (std::vector<std::string>{"f", "X", "y", "+", "A", "B", ":+:", "lab"}));
  // A qualified import lets no bare name in, so its mode is No_Names although it has no list.
  EXPECT_EQ(P::Modules::Import_Mode(imports[1]), Env::Import_Filter::No_Names);
  EXPECT_EQ(SM::Local_Name(imports[1]), "Q");
  EXPECT_EQ(P::Modules::Import_Mode(imports[2]), Env::Import_Filter::Except_Names);
  EXPECT_EQ(Texts(P::Modules::Import_Names(imports[2], Namespace::Type_Names, lib)), (std::vector<std::string>{"T"}));
  // A bare T in a hiding list counts in both namespaces, so it shows up here beside g. The
  // constructors of T are not added.
  EXPECT_EQ(Texts(P::Modules::Import_Names(imports[2], Namespace::Value_Names, lib)),
            (std::vector<std::string>{"T", "g"}));
  EXPECT_EQ(SM::Module_Name(imports[3]), "Prelude");  // the implicit import comes last
  EXPECT_FALSE(SM::Has_Name_List(imports[3]));
}

TEST_F(Modules_Test, NamingThePreludeSuppressesTheImplicitImport) {
  EXPECT_TRUE(Compile("module Main where\nimport Prelude hiding (map)\n").empty());
  const std::vector<SM::Import_Declaration> imports = P::Module_Imports("Main").Elements();
  // Only the written import is recorded. An implicit one beside it would have no list and so would
  // undo the hiding of map.
  ASSERT_EQ(imports.size(), 1u);
  EXPECT_TRUE(SM::Is_Hiding(imports[0]));
  EXPECT_EQ(Imported_Names(*main), (std::vector<std::string>{"Prelude"}));
  // The Prelude itself imports nothing.
  EXPECT_TRUE(P::Module_Imports("Prelude").Is_Empty());
}

// In the last row nothing follows "qualified", so the word itself is taken as the module's name
// and the failure is one of finding the module, not of syntax.
TEST_F(Modules_Test, ImportDeclarationsReportTheirSyntaxErrors) {
  const struct {
    const char* Text;
    std::vector<const char*> Messages;
  } cases[] = {
      {"import Lib (f g)\n", {"missing ')' after the import list"}},
      {"import Lib (T(A B))\n", {"missing ')'", "missing ')' after the import list"}},
      {"import Lib (f,)\n", {"expected an imported name"}},
      {"import 3\n", {"expected a module name"}},
      {"import Lib as +\n", {"expected a module name"}},
      {"import Lib hiding x\n", {"expected ';' after an import"}},
      {"import Lib f = 1\n", {"expected ';' after an import"}},
      {"import qualified\n", {"could not find module qualified"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const auto messages = Compile(std::string("module Main where\n") + c.Text);
    // Each expected text must occur, but further messages are allowed, since one syntax error can
    // lead to others.
    for (const char* m : c.Messages) EXPECT_TRUE(Has(messages, m)) << m << ::testing::PrintToString(messages);
  }
}

TEST_F(Modules_Test, AnImportListNamesOnlyWhatTheModuleExports) {
  const struct {
    const char* Import;
    // The complete set of expected messages; an empty one means the import is accepted.
    std::vector<std::string> Messages;
  } cases[] = {
      {"import Lib (f, lab, m, T(B, lab), C(..), (:+:), Int)", {}},
      {"import qualified Lib as L (g, T(A))", {}},
      {"import Lib hiding (h)", {}},  // hiding what is not there hides nothing
      {"import Lib (h)", {"module Lib does not export h"}},
      {"import Lib (f, T(A, Z))", {"module Lib does not export Z"}},
      {"import Lib (D, (<+>))", {"module Lib does not export D", "module Lib does not export <+>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Import);
    const auto messages = Compile(std::string("module Main where\n") + c.Import + "\n");
    // With the counts equal, an extra message fails the row too, unlike in the syntax test above.
    EXPECT_EQ(messages.size(), c.Messages.size()) << ::testing::PrintToString(messages);
    for (const std::string& m : c.Messages) EXPECT_TRUE(Has(messages, m)) << m << ::testing::PrintToString(messages);
  }
}

// T is listed bare, so T1 stays hidden; D(X) lets out X but not Y; R(..) and C(..) let out the
// field and the method as well.
TEST_F(Modules_Test, AnExportListExportsExactlyWhatItNames) {
  const auto messages = Compile(
      "module Main (f, T, C(..), D(X), R(..), (<+>)) where\n"
      "data T = T1\n"
      "class C a where\n  cm :: a -> Int\n"
      "data D = X | Y\n"
      "data R = R { field :: Int }\n"
      "f = 1\nh = 2\n(<+>) a b = a\n");
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->Exports_All());
  for (const char* v : {"f", "cm", "X", "R", "field", "<+>"}) EXPECT_TRUE(main->Is_Exported(v, Namespace::Value_Names)) << v;
  for (const char* v : {"h", "T1", "Y"}) EXPECT_FALSE(main->Is_Exported(v, Namespace::Value_Names)) << v;
  for (const char* t : {"T", "C", "D", "R"}) EXPECT_TRUE(main->Is_Exported(t, Namespace::Type_Names)) << t;

  // An empty export list exports nothing, while a header without a list, as in the next text,
  // exports everything.
  Compile("module Main () where\nx = 1\n");
  EXPECT_FALSE(main->Is_Exported("x", Namespace::Value_Names));
  Compile("module Main where\nx = 1\n");
  EXPECT_TRUE(main->Exports_All());
  EXPECT_TRUE(main->Is_Exported("x", Namespace::Value_Names));
  // A module that names itself in its list exports its own declarations, both values and types.
  Compile("module Main (module Main) where\nx = 1\ndata Q = Q\n");
  EXPECT_TRUE(main->Is_Exported("x", Namespace::Value_Names));
  EXPECT_TRUE(main->Is_Exported("Q", Namespace::Type_Names));
}

TEST_F(Modules_Test, ExportErrorsNameTheModuleAndTheEntry) {
  const struct {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"module Main (g) where\n", "Main.hs:1:13: module Main exports g, which it neither declares nor imports"},
      {"module Main (T) where\n", "module Main exports type T, which it neither declares nor imports"},
      {"module Main (module N) where\n", "module Main exports module N, which it does not import"},
      {"module Main (f g) where\nf = 1\n", "missing ')' after the export list"},
      {"module Main (3) where\n", "expected an exported name"},
      {"module Main (module 3) where\n", "expected a module name"},
      {"module Main (T(A B)) where\n", "missing ')'"},
      {"main = 1\n", "missing 'module': a module begins with its header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const auto messages = Compile(c.Text);
    EXPECT_TRUE(Has(messages, c.Message)) << ::testing::PrintToString(messages);
  }
  // The entry is matched against the local name of an import, so the alias N makes valid what the
  // third row rejects.
  EXPECT_TRUE(Compile("module Main (module N) where\nimport qualified Lib as N\n").empty());
}

TEST_F(Modules_Test, ReexportedNamesKeepTheirOrigin) {
  // f is exported twice, by name and through module Lib, and this is no error.
  Put("Re.hs", "module Re (f, module Lib) where\nimport Lib\n");
  const auto messages = Compile("module Main where\nimport Re\n");
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  const Env::Instance& re = *P::Loaded_Environment("Re");
  for (const char* v : {"f", "g", "A", "m"}) EXPECT_TRUE(re.Is_Exported(v, Namespace::Value_Names)) << v;
  EXPECT_TRUE(re.Is_Exported("T", Namespace::Type_Names));
  // Reexport_Origin gives the plain name and Export_Origin the name qualified by the module that
  // declares it, Lib and not Re.
  EXPECT_EQ(re.Reexport_Origin("f", Namespace::Value_Names), "f");
  EXPECT_EQ(re.Export_Origin("f", Namespace::Value_Names), "Lib.f");
  EXPECT_TRUE(main->Is_In_Scope("g", Namespace::Value_Names));
  // g has passed through two modules, from Lib to Re to Main, and still carries the name of the
  // first.
  EXPECT_EQ(main->Global_Name("g", Namespace::Value_Names), "Lib.g");
}

}  // namespace

namespace {

using namespace Loader_Support;

// Uses Loader_Test directly, as none of these modules needs Lib.
TEST_F(Loader_Test, ExplicitBracesAndAnEmptyBodyAreModulesToo) {
  // The doubled and the trailing semicolon make empty declarations, which must be skipped without
  // an error.
  Put("Braced.hs", "module Braced where { import Prelude ; x = 1 ;; y = 2 ; }\n");
  auto* braced = Load("Braced.hs");
  ASSERT_NE(braced, nullptr);
  EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(braced->Is_Own("x"));
  EXPECT_TRUE(braced->Is_Own("y"));
  Put("Empty.hs", "module Empty where\n");
  auto* empty = Load("Empty.hs");
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(empty->Bindings, nullptr);  // one group, with nothing in it
  EXPECT_TRUE(empty->Own_Bindings().Elements().empty());
  // The written brace closes the body, so y = 2 is left over and not taken as another declaration.
  Put("Rest.hs", "module Rest where { x = 1 } y = 2\n");
  Load("Rest.hs");
  EXPECT_TRUE(Reported("unexpected text after the module's body")) << ::testing::PrintToString(Messages());
}

}  // namespace
