// Tests of the declarations of a module compiled from files: every form with an importer that uses it, the
// messages of each form, duplicates and lowering failures as diagnostics, fixities declared ahead.
#include "brontel/core/data_types.hpp"
#include "brontel/parser/expressions.hpp"
#include "tests/brontel/parser/loader_support.hpp"

namespace {

using namespace Loader_Support;
namespace Env = Brontel::Environment;
namespace N = Brontel::Names;

// A small Prelude: a class to build on, a type whose constructors an
// importer may clash with, and the operators the examples use.
constexpr std::string_view Prelude_Text =
    "module Prelude where\n"
    "infixl 6 +\n"
    "class Eq a where\n"
    "  (==) :: a -> a -> Bool\n"
    "data Either a b = Left a | Right b\n"
    "type Str = [Char]\n"
    "foreign import vorn \"#add\" plus :: Int -> Int -> Int\n"
    "(+) :: Int -> Int -> Int\n"
    "a + b = plus a b\n";

// The tests share one path: Put writes module sources, Compile loads Main together with what it
// imports, and the test then inspects the returned messages and the environment in main. The
// messages show what was reported, the environment what survived, and many tests check both
// because a module with errors still yields an environment.
class Declarations_Test : public Loader_Test {
 protected:
  // The base fixture is set up first, then the Prelude is written, so it is in place before a test
  // loads anything. Modules use Eq and + without importing them, so this text decides which names
  // every example starts with. A test that needs a richer Prelude writes the same path again
  // before its first Compile.
  void SetUp() override {
    Loader_Test::SetUp();
    Put("lib/modules/Prelude.hs", Prelude_Text);
  }
  // Loads a module Main whose body is BODY and returns its messages.
  std::vector<std::string> Compile(std::string_view body) {
    // Collection is restarted so that the result holds the messages of this run alone. Tests that
    // compile several bodies compare exact counts or expect an empty list, and leftovers from an
    // earlier body would break them.
    Brontel::Errors::End_Collect();
    Brontel::Errors::Begin_Collect(false);
    Put("Main.hs", "module Main where\n" + std::string(body));
    // Each call replaces main, so whatever a test wants from one module's environment has to be
    // read before it compiles the next body.
    main = Load("Main.hs");
    return Messages();
  }
  // Matches by substring, so an expected text may include the position, as in "Main.hs:3:1: ...",
  // or leave it out, and one matching message among several is enough. Where the number of
  // messages matters, a test compares the vector or its size instead.
  static bool Has(const std::vector<std::string>& messages, std::string_view text) {
    for (const std::string& m : messages)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
  // The kind is part of the question because one name can stand for several things: after "newtype
  // Box = Box Int" both a type constructor and a value constructor are called Box.
  static bool Holds(const Env::Instance& env, std::string_view name, Env::Entity_Kind kind) {
    return env.Has_Own_Entity(N::To_Name(name), kind);
  }
  // Set by Compile and never freed here. It is null until the first Compile, and tests assert that
  // it is not null before they rely on it.
  Env::Instance* main = nullptr;
};

// Two modules are needed because a form can compile where it is declared and still fail for its
// importer. Shapes declares each form; Main then uses the class, its default method, the record
// fields, the operator, the foreign import and the newtype.
TEST_F(Declarations_Test, EveryDeclarationFormCompilesAndItsImporterUsesIt) {
  // Named leaves describe to a default that calls name, and the Shape instance defines only name,
  // so the instance is complete only if the default is taken over. The signature and the export of
  // twice both precede its equation.
  Put("Shapes.hs",
      "module Shapes where\n"
      "infixr 5 |+|\n"
      "type Name = [Char]\n"
      "data Shape = Circle Int | Rect { width :: Int, height :: Int }\n"
      "  deriving (Eq, Show)\n"
      "newtype Box = Box Int\n"
      "class Eq a => Named a where\n"
      "  name :: a -> Name\n"
      "  describe :: a -> Name\n"
      "  describe x = name x\n"
      "instance Named Shape where\n"
      "  name (Circle _) = \"circle\"\n"
      "  name (Rect _ _) = \"rectangle\"\n"
      "(|+|) :: Int -> Int -> Int\n"
      "a |+| b = a + b\n"
      "foreign import vorn \"#mul\" times :: Int -> Int -> Int\n"
      "foreign export vorn \"twice\" twice :: Int -> Int\n"
      "twice n = n + n\n"
      "area :: Shape -> Int\n"
      "area (Circle r) = times r r\n"
      "area (Rect w h) = times w h\n");
  // Square gets a hand-written Eq instance because Eq is a superclass of Named, whereas Shape
  // derives its own. The line for total mixes |+| with function application and selectors, so it
  // needs the fixity and the field names from Shapes.
  const auto messages = Compile(
      "import Shapes\n"
      "data Square = Square Int\n"
      "instance Named Square where\n"
      "  name _ = \"square\"\n"
      "instance Eq Square where\n"
      "  Square a == Square b = a == b\n"
      "label :: Named a => a -> Name\n"
      "label x = describe x\n"
      "total :: Shape -> Int\n"
      "total s = area s |+| width (Rect 1 2) |+| height s |+| times 2 3\n"
      "boxed :: Box -> Box\n"
      "boxed (Box n) = Box (n |+| 1)\n");
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  // An assertion rather than an expectation, since the checks below dereference main and a null
  // pointer would end the whole test program.
  ASSERT_NE(main, nullptr);
  // Shapes was never loaded by name here; it is present because Main imports it.
  const Env::Instance& shapes = *P::Loaded_Environment("Shapes");
  EXPECT_TRUE(Holds(shapes, "Shape", Env::Entity_Kind::Type_Constructor));
  EXPECT_TRUE(Holds(shapes, "Box", Env::Entity_Kind::Type_Constructor));
  EXPECT_TRUE(Holds(shapes, "Rect", Env::Entity_Kind::Constructor));
  EXPECT_TRUE(Holds(shapes, "Named", Env::Entity_Kind::Class_Binding));
  // A foreign export adds an entity of its own, named export<twice>, beside the function twice.
  // Field names and class methods are owned by the module just like ordinary functions.
  for (const char* own : {"width", "height", "area", "|+|", "times", "describe", "export<twice>"})
    EXPECT_TRUE(shapes.Is_Own(own)) << own;
  // A synonym is known outside its module by its qualified name, which keeps it apart from a Name
  // declared elsewhere.
  EXPECT_EQ(shapes.Synonym_Global_Name("Name"), "Shapes.Name");
  EXPECT_TRUE(shapes.Contains_Foreign_Export("twice"));
  // The declaring module is kept with each export, which is what lets a later clash name the
  // module that came first.
  EXPECT_EQ(shapes.Foreign_Export_Module("twice"), "Shapes");
  // Two derived instances and one declared instance of Shape.
  EXPECT_EQ(shapes.Get_Instances(N::To_Name("Named")).Length(), 1u);
  // This Prelude declares no class Show, yet the derived instance is recorded under that name and
  // no message is given.
  EXPECT_EQ(shapes.Get_Instances(N::To_Name("Show")).Length(), 1u);
  // Fixities are looked up by module and operator together, so the same symbol can have another
  // priority in another module.
  EXPECT_EQ(Brontel::Parser::Expressions::Get_Fixity("Shapes.|+|").Priority, 5);
  // Named is declared in Shapes, but Main must hold a class binding for it as well once it has
  // imported the module.
  EXPECT_TRUE(Holds(*main, "Named", Env::Entity_Kind::Class_Binding));
  EXPECT_TRUE(main->Is_Own("total"));
  EXPECT_EQ(main->Get_Instances(N::To_Name("Named")).Length(), 2u);  // Main's own, then Shapes'
}

TEST_F(Declarations_Test, EveryFormElaboratesWithTheModuleThatUsesIt) {
  // Set before this test's first Compile, so that it applies to Prelude, Shapes and Main alike.
  // Unlike the test above, this one goes on to read the types recorded for Main.
  P::Set_Elaboration(nullptr);
  // Replaces the Prelude from SetUp by writing to the same path. Nothing here is run, so bodies
  // need only have the right type: negate returns its argument and error calls itself. The
  // instances of Eq and Num for Int are real declarations, since Shapes compares and adds Int
  // fields.
  Put("lib/modules/Prelude.hs",
      "module Prelude where\n"
      "infixl 6 +\n"
      "infix 4 ==\n"
      "class Eq a where\n"
      "  (==) :: a -> a -> Bool\n"
      "class Num a where\n"
      "  negate :: a -> a\n"
      "instance Num Int where\n"
      "  negate x = x\n"
      "foreign import vorn \"#add\" plus :: Int -> Int -> Int\n"
      "foreign import vorn \"#eq\" eqInt :: Int -> Int -> Bool\n"
      "instance Eq Int where\n"
      "  a == b = eqInt a b\n"
      "(+) :: Int -> Int -> Int\n"
      "a + b = plus a b\n"
      "(&&) :: Bool -> Bool -> Bool\n"
      "True && x = x\n"
      "False && _ = False\n"
      "not :: Bool -> Bool\n"
      "not True = False\n"
      "not False = True\n"
      "error :: [Char] -> a\n"
      "error s = error s\n");
  // The superclass Eq of Sized is met by the derived instance of Shape, and double is inherited
  // from its default. The infixr line stands after its module's first declarations but before the
  // uses of |+|.
  Put("Shapes.hs",
      "module Shapes where\n"
      "type Size = Int\n"
      "data Shape = Circle Size | Rect { width :: Int, height :: Int } deriving (Eq)\n"
      "newtype Box = Box Int\n"
      "class Eq a => Sized a where\n"
      "  size :: a -> Int\n"
      "  double :: a -> Int\n"
      "  double x = size x + size x\n"
      "instance Sized Shape where\n"
      "  size (Circle r) = r\n"
      "  size (Rect w h) = w + h\n"
      "infixr 5 |+|\n"
      "(|+|) :: Int -> Int -> Int\n"
      "a |+| b = a + b\n"
      "foreign export vorn \"twice\" twice :: Int -> Int\n"
      "twice n = n |+| n\n");
  // total combines an inherited method, a selector and an imported function, while same has no
  // signature, so its type has to be inferred from the operands and the result type of ==.
  const auto messages = Compile(
      "import Shapes\n"
      "unbox :: Box -> Int\n"
      "unbox (Box n) = n\n"
      "total :: Shape -> Size\n"
      "total s = double s |+| width (Rect 1 2) |+| unbox (Box 3)\n"
      "same = Circle 1 == Circle 1\n");
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  ASSERT_NE(main, nullptr);
  const auto* total = Brontel::Core::Type_Env::Find(main->Type_Env(), N::To_Name("total"));
  ASSERT_NE(total, nullptr);
  // The signature says Shape -> Size, and the recorded type shows Int: the synonym from Shapes has
  // been expanded in the importer.
  EXPECT_EQ(total->Show(), "Shape -> Int");
  const auto* same = Brontel::Core::Type_Env::Find(main->Type_Env(), N::To_Name("same"));
  ASSERT_NE(same, nullptr);
  // Nothing in the source states this type; it follows from == :: a -> a -> Bool with a taken as
  // Shape.
  EXPECT_EQ(same->Show(), "Bool");
}

// Body is what follows the module header and must end in a newline, because another declaration is
// appended to it. Message need only be a part of one reported message.
struct Message_Case {
  const char* Body;
  const char* Message;
};

// Each row checks two things: that the message is given, and that reading resumes at the next
// declaration instead of giving up on the rest of the module.
TEST_F(Declarations_Test, EachFormReportsItsErrorsAndTheNextDeclarationIsRead) {
  // Some rows depend on the Prelude, such as those that name Eq or redefine Either. The rows for
  // derived classes and synonym parameters list 17 names, A to Q and a to q, to exceed the limit.
  // The precedence of 23 digits fits no 64-bit integer and must still get the range message that
  // 10 gets.
  const Message_Case cases[] = {
      {"x = 1\nimport Lib\n", "import declarations must precede other declarations"},
      {"deriving Eq\n", "expected a declaration"},
      {"= 3\n", "expected a declaration"},
      {"42\n", "expected a declaration"},
      {"foreign data\n", "expected import or export after foreign"},
      {"x = 1 )\n", "unexpected text at the end of a declaration"},
      {"data T\n", "expected '='"},
      {"data\n", "expected a type constructor after 'data'"},
      {"newtype\n", "expected a type constructor after 'newtype'"},
      {"data T = 3\n", "expected constructor"},
      {"data T = :+ Int\n", "expected a type before the constructor operator"},
      {"newtype N = N Int Int\n", "a newtype constructor takes exactly one argument; N takes 2"},
      {"newtype N = N Int | M Int\n", "a newtype declares exactly one constructor"},
      {"newtype N = N !Int\n", "a newtype's field cannot be strict"},
      {"data T = T deriving (Functor)\n", "cannot derive Functor"},
      {"data T = T deriving (Eq, 3)\n", "expected a class name"},
      {"data T = T deriving (Eq\n", "missing ')'"},
      {"data T = T deriving 3\n", "expected a class name or '('"},
      {"data T = T deriving (A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q)\n", "too many derived classes"},
      {"type S = Int\ndata S = S\n", "S is already a type synonym"},
      {"data C a => T a = T a\n", "expected '='"},
      {"data R = R { f :: Int } | Q { f :: Bool }\n", "field f has a different type in another constructor"},
      {"data R = R { f :: Int, f :: Int }\n", "field f is declared twice"},
      {"data R = R { f :: Int }\nf = 2\n", "multiple declarations of f"},
      {"class\n", "missing class constructor"},
      {"class C\n", "missing type variable"},
      {"class C a b\n", "missing 'where'"},
      {"class Nope a => C a\n", "no such class: Nope"},
      {"class (Eq a Eq b) => C a\n", "missing ','"},
      {"class (Eq a,) => C a\n", "missing class context"},
      {"class (Eq a => C a\n", "missing ')' at =>"},
      {"class (Eq a) C a\n", "missing '=>'"},
      {"instance Nope Int\n", "unknown class: Nope"},
      {"class C a where\n  m :: a -> Int\ninstance C Int where\n  mm _ = 1\n", "instance of C: mm is not a method of C"},
      {"class (Eq a) => Sign a\ninstance Sign Int where\n  m = 1\n", "instance of Sign: m is not a method of Sign"},
      {"instance 3\n", "missing class name"},
      {"instance x\n", "missing class name"},
      {"instance Eq Int = 3\n", "missing 'where'"},
      {"type\n", "expected a type constructor after 'type'"},
      {"type S a b c d e f g h i j k l m n o p q = Int\n", "too many type synonym parameters"},
      {"type S = Int Int Int\ntype T x\n", "expected '=' in type synonym declaration"},
      {"type L = [L]\n", "type synonym L is recursive"},
      {"data D = D\ntype D = Int\n", "D is already a data type"},
      {"type Either = Int\n", "Either is already a data type"},
      {"infixl +++\n", "expected an integer precedence"},
      {"infixl 10 +++\n", "priority must be in the range 0 .. 9"},
      {"infixl 99999999999999999999999 +++\n", "priority must be in the range 0 .. 9"},
      {"infixl 5 +++, x, ***\n", "operator expected"},
      {"infixl 5 plus, minus\n", "operator expected"},
      {"foreign import ccall \"#p\" p :: Int\n", "only vorn imports are supported"},
      {"foreign import vorn p :: Int\n", "missing local name"},
      {"foreign import vorn \"#p\" :: Int\n", "missing name"},
      {"foreign import vorn \"#p\" p Int\n", "missing import type"},
      {"foreign export ccall \"p\" p :: Int\n", "only vorn exports are supported"},
      {"foreign export vorn p :: Int\n", "missing export name"},
      {"foreign export vorn \"1p\" p :: Int\n", "an export's name is letters, digits and underscores, starting with a letter: \"1p\""},
      {"foreign export vorn \"a-b\" p :: Int\n", "starting with a letter: \"a-b\""},
      {"foreign export vorn \"\" p :: Int\n", "starting with a letter: \"\""},
      {"foreign export vorn \"p\" :: Int\n", "missing exported name"},
      {"foreign export vorn \"p\" p Int\n", "missing export type"},
      {"foreign export vorn \"p\" p :: Eq a => a -> Int\n", "foreign export \"p\": an export's type has no context"},
      {"foreign export vorn \"p\" p :: Int -> Int\nforeign export vorn \"p\" q :: Int -> Int\np x = x\nq x = x\n",
       "foreign export \"p\" is declared twice"},
      {"foreign export vorn \"p\" p :: a -> Int\np x = 1\n", "foreign export \"p\": a -> Int has a type variable"},
  };
  // The rows are independent, as every Compile starts with fresh messages and a fresh Main, so new
  // ones can be added in any order.
  for (const Message_Case& c : cases) {
    SCOPED_TRACE(c.Body);
    // The appended line is the probe for recovery. It is valid by itself, so if after is missing,
    // the faulty declaration has swallowed it.
    const auto messages = Compile(std::string(c.Body) + "after = 1\n");
    EXPECT_TRUE(Has(messages, c.Message)) << ::testing::PrintToString(messages);
    // This assertion leaves the whole test, not just the current row, whereas a wrong message only
    // marks the row as failed and lets the others run.
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->Is_Own("after"));
  }
}

TEST_F(Declarations_Test, AnInstanceContextOfAnUnknownClassIsOneError) {
  const auto messages = Compile("data W a = W a\ninstance Monoid a => Show (W a) where\n  show _ = \"w\"\n");
  EXPECT_EQ(messages, (std::vector<std::string>{"Main.hs:3:10: unknown class: Monoid"}));
}

// A value selects among its constructors by one argument each, then takes
// the chosen one's fields: the machine's encoding holds 159 in all.
TEST_F(Declarations_Test, ADataTypeBeyondTheEncodingIsRefusedWithItsName) {
  // The count includes C0, so constructors(3) gives "data Big = C0 | C1 | C2". The loop therefore
  // begins at 1.
  const auto constructors = [](int n) {
    std::string text = "data Big = C0";
    for (int i = 1; i < n; ++i) text += " | C" + std::to_string(i);
    return text + "\n";
  };
  // Exactly 159 must pass and 160 must fail, which pins the bound from both sides.
  EXPECT_TRUE(Compile(constructors(159)).empty());
  // The refused type is unknown to what follows, as after any refused
  // declaration.
  auto messages = Compile(constructors(160) + "after = 1\n");
  // Calling front on an empty vector is undefined, so the test has to stop here if nothing was
  // reported.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "Main.hs:2:1: Big has 160 constructors; a data type can have at most 159");
  EXPECT_TRUE(main->Is_Own("after"));
  // With two constructors, 159 - 2 = 157 places are left for the fields of one of them. The loop
  // gives B 158, one too many, while A has none, so the message must name B.
  std::string wide = "data W = A | B";
  for (int i = 0; i < 158; ++i) wide += " Int";
  messages = Compile(wide + "\n");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(),
            "Main.hs:2:1: constructor B has 158 fields; in a type of 2 constructors one can have at most 157");
}

TEST_F(Declarations_Test, AForeignExportIsCheckedWithTheWholeModuleKnown) {
  // The signature mentions Size a line before the synonym is declared. Checking the export as soon
  // as it is read would reject an unknown type; checked at the end, Size is Int and the export is
  // valid.
  EXPECT_TRUE(Compile("foreign export vorn \"size\" size :: Size -> Int\n"
                      "type Size = Int\n"
                      "size n = n\n")
                  .empty());
  EXPECT_TRUE(main->Contains_Foreign_Export("size"));
  Put("Lib.hs", "module Lib where\nforeign export vorn \"size\" size :: Int -> Int\nsize n = n\n");
  // The functions differ, size in Lib and mine in Main, and only the exported name is the same.
  // That name alone decides the clash, also across modules.
  const auto messages = Compile("import Lib\nforeign export vorn \"size\" mine :: Int -> Int\nmine n = n\n");
  EXPECT_TRUE(Has(messages, "foreign export \"size\" is already declared by Lib")) << ::testing::PrintToString(messages);
  EXPECT_TRUE(main->Is_Own("export<size>"));  // the rejected export keeps its wrapper
}

TEST_F(Declarations_Test, DuplicateDeclarationsAreReportedAndSkipped) {
  const Message_Case cases[] = {
      {"data T = A\ndata T = B\n", "Main.hs:3:1: multiple declarations of T"},
      {"data T = A | A\n", "Main.hs:2:1: multiple declarations of A"},
      {"data T = A\ndata U = A\n", "Main.hs:3:1: multiple declarations of A"},
      {"data Dir = Left | Right\n", "Main.hs:2:1: multiple declarations of Left"},
      {"data Either = E\n", "Main.hs:2:1: multiple declarations of Either"},
      {"data Str = S\n", "Main.hs:2:1: multiple declarations of Str"},
      {"data T = C\nforeign import vorn \"#c\" C :: Int\n", "multiple declarations of C"},
      {"foreign import vorn \"#c\" C :: Int\ndata T = C\n", "Main.hs:3:1: multiple declarations of C"},
      {"class K a\nclass K b\n", "Main.hs:3:1: multiple declarations of K"},
      {"class Eq a\n", "multiple declarations of Eq"},
  };
  // The module must outlive the clash: the declaration after the duplicate is still read and owned
  // by Main.
  for (const Message_Case& c : cases) {
    SCOPED_TRACE(c.Body);
    const auto messages = Compile(std::string(c.Body) + "after = 1\n");
    EXPECT_TRUE(Has(messages, c.Message)) << ::testing::PrintToString(messages);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->Is_Own("after"));
  }
  // Without the clash, the same module compiles.
  EXPECT_TRUE(Compile("import Prelude hiding (Left, Right)\ndata Dir = Left | Right\n").empty());
}

TEST_F(Declarations_Test, AFailureToLowerTheModulesEquationsIsADiagnostic) {
  const auto split = Compile("f 1 = 1\ng = 2\nf x = x\nh = 3\n");
  EXPECT_TRUE(Has(split, "Main.hs:2:1: problem in binding for f")) << ::testing::PrintToString(split);
  ASSERT_NE(main, nullptr);
  // A signature with no equation parses without trouble, so it can only be noticed once all
  // equations of the module are known.
  const auto lonely = Compile("f :: Int\ng = 2\n");
  EXPECT_TRUE(Has(lonely, "no value for type binding")) << ::testing::PrintToString(lonely);
  // A class body and the module's equations fail in one run, each reported.
  const auto both = Compile("class K a where\n  k :: a\n  k :: a\nf 1 = 1\ng = 2\nf x = x\n");
  // One message is due to the signature of k given twice in the class, another to f being split by
  // g. Stopping at the first failure would leave only one.
  EXPECT_GE(both.size(), 2u) << ::testing::PrintToString(both);
  EXPECT_TRUE(Has(both, "problem in binding for f")) << ::testing::PrintToString(both);
}

TEST_F(Declarations_Test, AFixityDeclaredAfterItsUseGovernsThatUse) {
  // A negation may not follow an operator of priority 6 or more: only the
  // declared priority makes the first line valid and the second invalid.
  const auto low = Compile("x = 1 |+| - 2\ninfixl 5 |+|\n(|+|) a b = a\n");
  // Priority 5 is below 6, so the negation may follow the operator although the infixl line comes
  // after the use.
  EXPECT_TRUE(low.empty()) << ::testing::PrintToString(low);
  const auto high = Compile("y = 1 |*| - 2\ninfixl 7 |*|\n(|*|) a b = a\n");
  // The same shape with priority 7 must be refused, which shows that the declared number was used
  // and not merely that the text was accepted.
  EXPECT_TRUE(Has(high, "a negation can't follow '|*|' unless it is in parentheses")) << ::testing::PrintToString(high);
  // Its own declaration is no redefinition; a second one still is.
  const auto twice = Compile("infixl 5 <+>\ninfixr 5 <+>\n(<+>) a b = a\n");
  // Two declarations give exactly one warning, so the fixity read ahead is not counted as an
  // earlier definition when its own line is reached.
  EXPECT_EQ(twice.size(), 1u) << ::testing::PrintToString(twice);
  EXPECT_TRUE(Has(twice, "Main.hs:4:1: warning: redefinition of operator <+>")) << ::testing::PrintToString(twice);
  // After the warning the later declaration is the one in force: infixr replaces infixl.
  EXPECT_EQ(Brontel::Parser::Expressions::Get_Fixity("Main.<+>").Associativity,
            Brontel::Parser::Expressions::Associativity::Right);
}

TEST_F(Declarations_Test, AFixityDeclarationNamesOperatorsInEveryForm) {
  namespace PE = Brontel::Parser::Expressions;
  // The forms are a backquoted name, a bare symbol, a single plain name and a symbol in
  // parentheses. None of these operators is defined in the module, and that alone gives no
  // message.
  const auto messages = Compile("infixr 3 `also`, <&>, `too`\ninfix 2 plain\ninfixl 1 (<|)\nx = 1\n");
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  // The keys hold the bare name: backquotes are dropped, so `also` is found as Main.also. One
  // infixr line sets the same priority and associativity for each operator in its list.
  for (const char* key : {"Main.also", "Main.<&>", "Main.too"}) {
    EXPECT_EQ(PE::Get_Fixity(key).Priority, 3) << key;
    EXPECT_EQ(PE::Get_Fixity(key).Associativity, PE::Associativity::Right) << key;
  }
  EXPECT_EQ(PE::Get_Fixity("Main.plain").Associativity, PE::Associativity::None);
  EXPECT_EQ(PE::Get_Fixity("Main.<|").Priority, 1);
  // The operators after one that is not are still declared.
  Compile("infixl 4 <+, x, +>\n");
  // The x in the middle of the list is an error, but +> behind it still gets priority 4.
  EXPECT_EQ(PE::Get_Fixity("Main.+>").Priority, 4);
  Compile("infixl +-+\n");
  // Without a number the declaration is reported as faulty, yet the operator is entered with
  // priority 0.
  EXPECT_EQ(PE::Get_Fixity("Main.+-+").Priority, 0);
}

TEST_F(Declarations_Test, RecordSelectorsAreMadeOncePerLabelAndNotForAFaultyType) {
  // Field f occurs in A and in B with the same type, which is allowed and must give one selector,
  // not a duplicate definition. In Triple, "a, b :: Int" declares two fields with one type.
  const auto messages = Compile("data R = A { f :: Int } | B { f :: Int, g :: Bool } | C\n"
                                "data Triple = Triple { a, b :: Int, c :: Bool }\n");
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  for (const char* selector : {"f", "g", "a", "b", "c"}) EXPECT_TRUE(main->Is_Own(selector)) << selector;
  const Brontel::Data_Types::Instance& s = *main->Get_Type_Constructor(N::To_Name("Triple"));
  // Constructors are numbered from 1, so this asks for the first and only one. Its fields a, b and
  // c make the arity 3.
  EXPECT_EQ(Brontel::Data_Types::Con_Arity(s, 1), 3);
  // Label positions count from 1 as well: a is 1, b is 2 and c is 3.
  EXPECT_EQ(Brontel::Data_Types::Label_Index(s, 1, "c"), 3);
  Compile("data R = R { f :: Int, f :: Int }\n");
  // The repeated label costs the type its selectors but not its existence, so later uses of R do
  // not cause further errors about an unknown type.
  EXPECT_FALSE(main->Is_Own("f"));
  EXPECT_TRUE(Holds(*main, "R", Env::Entity_Kind::Type_Constructor));
  Compile("data E = E {}\n");
  // Empty braces are a valid record with no fields, which leaves a constructor without arguments.
  EXPECT_EQ(Brontel::Data_Types::Con_Arity(*main->Get_Type_Constructor(N::To_Name("E")), 1), 0);
}

TEST_F(Declarations_Test, AParseErrorEndsTheBodyButKeepsWhatCameBefore) {
  // The brace opened for Q is never closed, so the parser cannot tell where the next declaration
  // starts. Here the rest of the body is given up, in contrast to the errors after which reading
  // resumes.
  const auto messages = Compile("data R = R { f :: Int }\nx = 1\ndata Q = Q { g :: Int\ny = 2\n");
  EXPECT_TRUE(Has(messages, "missing '}'")) << ::testing::PrintToString(messages);
  // Loading hands back the environment even though the module itself is not kept, so its contents
  // can still be examined.
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->Is_Own("x"));
  EXPECT_TRUE(main->Is_Own("f"));  // the selector of the record type before the error
  // y stands after the point where reading ended, so it must not appear.
  EXPECT_FALSE(main->Is_Own("y"));
  EXPECT_EQ(P::Find_Loaded_Module("Main"), nullptr);  // dropped for its errors
}

TEST_F(Declarations_Test, ConstructorsInInfixPrefixAndOperatorForm) {
  // The four constructors are an operator, a backquoted name, an operator in parentheses and an
  // ordinary name. The arguments [Int] and (Int) of Plain each count as one, which gives all four
  // an arity of 2.
  EXPECT_TRUE(Compile("data P = Int :+ Int | Int `Pair` Int | (:-) Int Int | Plain [Int] (Int)\n").empty());
  const Brontel::Data_Types::Instance& p = *main->Get_Type_Constructor(N::To_Name("P"));
  // The loop below asks for constructors 1 to 4, so a wrong count has to stop the test first.
  ASSERT_EQ(Brontel::Data_Types::Con_Count(p), 4);
  // What counts is how the constructor was written, not what its name looks like: Pair is infix
  // because of its backquotes, and :- is not, since it stands in front of its arguments.
  const bool infix[] = {true, true, false, false};
  const char* names[] = {":+", "Pair", ":-", "Plain"};
  // Constructor numbers start at 1 and the arrays at 0, hence the i - 1.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(N::To_String(Brontel::Data_Types::Con_Name(p, i)), names[i - 1]);
    EXPECT_EQ(Brontel::Data_Types::Is_Infix(p, i), infix[i - 1]) << names[i - 1];
    EXPECT_EQ(Brontel::Data_Types::Con_Arity(p, i), 2) << names[i - 1];
  }
  // A constructor that is no constructor is skipped, the others kept.
  const auto middle = Compile("data M = One | 3 | Two\n");
  EXPECT_EQ(middle.size(), 1u) << ::testing::PrintToString(middle);
  EXPECT_TRUE(Has(middle, "expected constructor"));
  // One and Two remain, so the invalid entry takes no number and leaves no gap.
  EXPECT_EQ(Brontel::Data_Types::Con_Count(*main->Get_Type_Constructor(N::To_Name("M"))), 2);
  // A bracket left open ends the look-ahead: the constructor is prefix.
  Compile("data T = T (Int\n");
  EXPECT_FALSE(main->Has_Own_Entity(N::To_Name(":+"), Env::Entity_Kind::Constructor));
}

}  // namespace

namespace {

// Every prefix of a module of every form, and the module with each line
// dropped in turn: whatever is cut, the load ends in diagnostics, never in
// an exception of the compiler's own.
TEST_F(Declarations_Test, ACutOrDamagedModuleEndsInDiagnosticsOnly) {
  // The header is part of the text only to be skipped again: "module Main where" and its newline
  // are 18 characters, and Compile writes its own. A change to this first line means changing
  // every 18 below.
  const std::string text =
      "module Main where\n"
      "infixr 5 |+|\n"
      "type Name = [Char]\n"
      "data Shape = Circle Int | Rect { width :: Int, height :: Int } | Int :* Int\n"
      "  deriving (Eq, Show)\n"
      "newtype Box = Box { unbox :: Int }\n"
      "class Eq a => Named a where\n"
      "  name :: a -> Name\n"
      "  describe :: a -> Name\n"
      "  describe x = name x\n"
      "instance Named Shape where\n"
      "  name (Circle _) = \"circle\"\n"
      "  name _ = \"other\"\n"
      "(|+|) :: Int -> Int -> Int\n"
      "a |+| b = a + b\n"
      "foreign import vorn \"#mul\" times :: Int -> Int -> Int\n"
      "foreign export vorn \"twice\" twice :: Int -> Int\n"
      "twice n = case n of { 0 -> 0; m | m |+| 1 == 2 -> times m 2 | otherwise -> m }\n";
  // Starts with an empty body and grows it by three characters a time, so cuts fall inside names,
  // strings and brackets as well as between declarations.
  for (std::size_t cut = 18; cut <= text.size(); cut += 3) {
    SCOPED_TRACE(text.substr(0, cut));
    // Only the absence of an exception is checked. Which messages appear depends on the cut, and
    // some prefixes are valid modules.
    EXPECT_NO_THROW(Compile(text.substr(18, cut - 18)));
  }
  std::vector<std::string> lines;
  for (std::size_t start = 18, end; start < text.size(); start = end + 1) {
    // Each piece keeps its newline, so joining them restores the body. The text has to end in a
    // newline: otherwise find returns npos, end + 1 wraps round to 0 and the loop starts over from
    // the top without end.
    end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start + 1));
  }
  // Removing one line leaves damage that no cut at the end can produce, such as a deriving clause
  // without its data type or an equation without its signature.
  for (std::size_t dropped = 0; dropped < lines.size(); ++dropped) {
    std::string body;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (i != dropped) body += lines[i];
    SCOPED_TRACE(body);
    EXPECT_NO_THROW(Compile(body));
  }
}

}  // namespace
