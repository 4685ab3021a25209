// The language interface with a small Prelude of the tests, found in the
// package state: expressions evaluated, typed and run as
// actions, failures with their kinds and positions, and a module compiled
// from a folder, its main run and its image cached and used again by the
// next handle; two handles in one process, each with its own tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


#include "brontel/environment/image_cache.hpp"
#include "brontel/foundations/core_types_type_pool.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "brontel/parser/module_loader.hpp"
#include "brontel/session/brontel.hpp"
#include "brontel/session/handles.hpp"
#include "tests/brontel/session/session_fixture.hpp"
#include "tests/support/messages.hpp"

namespace {

using Brontel::Error_Kind;

class Language : public Session_Test::Small_Prelude_Handle {
 protected:
  Brontel::Evaluation_Result Line(const std::string& text) { return Brontel::Evaluate_Line(handle, text); }
};

TEST_F(Language, Expressions_Are_Evaluated_And_Typed) {
  EXPECT_EQ(Brontel::Current_Module(handle), "Prelude");
  EXPECT_EQ(Brontel::Evaluate(handle, "1+1"), "2");
  EXPECT_EQ(Brontel::Evaluate(handle, "length [1,2,3] * 7"), "21");
  EXPECT_EQ(Brontel::Type_Of(handle, "map"), "(a -> b) -> [a] -> [b]");
  EXPECT_EQ(Brontel::Type_Of(handle, "1"), "Num a => a");
  // An ill-typed text gives the inference's message as its type.
  const std::string message = Brontel::Type_Of(handle, "'a' && True");
  EXPECT_NE(message.find("Char"), std::string::npos) << message;
  EXPECT_THROW(Brontel::Evaluate(handle, "'a' && True"), Brontel::Compile_Error);
}

// A signature written in an expression fixes the type of the lambda-bound
// variables it mentions for the whole expression around it; one that claims
// more than the expression has, or a type the rest contradicts, is an
// ordinary type error at its place, of the compile-failure kind.
TEST_F(Language, An_Expression_Signature_Fixes_The_Variables_Around_It) {
  struct Typed {
    const char* text;
    const char* type;
  };
  const Typed types[] = {
      {"\\x -> (x :: Char)", "Char -> Char"},
      {"\\x -> let y :: Int; y = x in y", "Int -> Int"},
      {"\\x y -> (x :: Int, y :: Char)", "Int -> Char -> (Int,Char)"},
      {"\\f -> (f :: Int -> Bool)", "(Int -> Bool) -> Int -> Bool"},
      {"\\x y -> (x :: Int) + y", "Int -> Int -> Int"},
      {"\\x -> (x + 1 :: Int)", "Int -> Int"},
      {"\\x -> if (x :: Bool) then 1 else 0", "Num a => Bool -> a"},
      {"\\x -> let f z = (x :: Bool) && z in f", "Bool -> Bool -> Bool"},
      {"\\x -> (\\y -> y) (x :: [Char])", "[Char] -> [Char]"},
      {"\\x -> ([] :: [Int]) ++ [x]", "Int -> [Int]"},
  };
  for (const Typed& c : types) EXPECT_EQ(Brontel::Type_Of(handle, c.text), c.type) << c.text;

  EXPECT_EQ(Brontel::Evaluate(handle, "(\\x -> (x :: Int) + 1) 3"), "4");
  EXPECT_EQ(Brontel::Evaluate(handle, "(\\x -> let y :: Int; y = x in y * y) 7"), "49");
  EXPECT_EQ(Brontel::Evaluate(handle, "(\\f -> f (3 :: Int)) (\\x -> (x :: Int) * 2)"), "6");

  // Each failure is one error diagnostic at the annotated place, or at the
  // application that meets it; the evaluation fails as a compilation.
  struct Failing {
    const char* text;
    const char* message;
    std::int32_t column;
  };
  const Failing errors[] = {
      {"(\\x -> (x :: Int) + 1) 'c'", "the function takes an argument of type Int, but is given one of type Char", 24},
      {"(\\x -> let y :: Int; y = x in y) 'c'", "the function takes an argument of type Int, but is given one of type Char",
       34},
      {"(\\x -> not (x :: Int)) 1", "not takes an argument of type Bool, but is given one of type Int", 12},
      {"(\\x -> ((x :: Int), (x :: Char))) 1", "the definition should have type Char, but has type Int", 22},
      {"(\\x -> (x :: a)) 'c'", "type signature too general: a, but its body has type", 9},
      {"(\\x -> (x :: [a])) \"s\"", "type signature too general: [a], but its body has type", 9},
  };
  for (const Failing& c : errors) {
    const Brontel::Evaluation_Result r = Brontel::Try_Evaluate(handle, c.text);
    EXPECT_FALSE(r.Success) << c.text;
    EXPECT_EQ(r.Kind, Error_Kind::Compile_Failure) << c.text << ": " << r.Message;
    const Brontel::Diagnostic_Array d = Brontel::Diagnostics(handle);
    ASSERT_EQ(d.size(), 1u) << c.text << ": " << r.Message;
    EXPECT_FALSE(d[0].Is_Warning) << c.text;
    EXPECT_NE(d[0].Message.find(c.message), std::string::npos) << c.text << ": " << d[0].Message;
    EXPECT_EQ(d[0].Position.Line, 1) << c.text;
    EXPECT_EQ(d[0].Position.Column, c.column) << c.text;
  }
}

TEST_F(Language, An_Action_Writes_Through_Program_IO) {
  Brontel::Evaluate_IO(handle, "print (map (*2) [1,2,3])");
  EXPECT_EQ(Output(), "[2,4,6]\n");
  const Brontel::Evaluation_Result r = Line("putStrLn \"h\\233!\"");
  EXPECT_TRUE(r.Success) << r.Message;
  EXPECT_EQ(Output(), "[2,4,6]\nh\xE9!\n");
}

TEST_F(Language, A_Syntax_Error_Is_A_Compile_Failure) {
  EXPECT_THROW(Brontel::Evaluate(handle, "(1 +"), Brontel::Compile_Error);
  const Brontel::Evaluation_Result r = Line("(1 +");
  EXPECT_FALSE(r.Success);
  EXPECT_EQ(r.Kind, Error_Kind::Compile_Failure);
  EXPECT_EQ(r.Message, "syntax error: (1 +");
  EXPECT_THROW(Brontel::Type_Of(handle, "let in"), Brontel::Compile_Error);
}

TEST_F(Language, A_Runtime_Error_Comes_Back_With_Its_Kind_Every_Time) {
  const Brontel::Evaluation_Result first = Line("print (head ([] :: [Int]))");
  ASSERT_FALSE(first.Success);
  EXPECT_EQ(first.Kind, Error_Kind::Error_Call);
  EXPECT_FALSE(first.Message.empty());
  const Brontel::Evaluation_Result second = Line("print (head ([] :: [Int]))");
  EXPECT_EQ(second.Kind, Error_Kind::Error_Call);
  EXPECT_EQ(second.Message, first.Message);
}

TEST_F(Language, A_Match_Failure_Has_The_Position_Of_Its_Message) {
  const Brontel::Evaluation_Result r = Line("print (let f (Just x) = x in f (Nothing :: Maybe Int))");
  ASSERT_FALSE(r.Success);
  EXPECT_EQ(r.Kind, Error_Kind::Match_Failure) << r.Message;
  EXPECT_EQ(r.Where.File, "user input") << r.Message;
  EXPECT_EQ(r.Where.Line, 1u);
  EXPECT_GT(r.Where.Column, 1u);
  EXPECT_NE(r.Message.find("Non-exhaustive"), std::string::npos) << r.Message;
}

TEST_F(Language, A_Module_Runs_Its_Main_And_Its_Cached_Image_Serves_The_Next_Handle) {
  Brontel::Set_Cache_Directory(handle, "//cache");
  Put_File("Main.hs", "module Main where\nsquare :: Int -> Int\nsquare n = n * n\nmain :: IO ()\nmain = print (map square [1,2,3])\n");
  const Brontel::Diagnostic_Array d = Brontel::Compile_File(handle, "Main.hs");
  for (const auto& x : d) EXPECT_TRUE(x.Is_Warning) << Brontel::Format(x);
  EXPECT_EQ(Brontel::Current_Module(handle), "Main");
  std::vector<std::string> names;
  Brontel::Handles::Iterate_Names(*handle.H, [&](std::string_view n) { names.emplace_back(n); });
  EXPECT_NE(std::find(names.begin(), names.end(), "square"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "main"), names.end());
  Brontel::Save_Images(handle);
  EXPECT_EQ(Brontel::Current_Module(handle), "Main");
  Brontel::Run_Action(handle, "main");
  EXPECT_EQ(Output(), "[1,4,9]\n");
  const std::string cached = [&] {
    const Brontel::Handles::Active in_handle(*handle.H);
    return Brontel::Images::Cache_Path("Main", "Main.hs");
  }();
  ASSERT_FALSE(cached.empty());
  EXPECT_TRUE(Kelm::Directories::Exists(cached)) << cached;
  // A new handle, with tables of its own, finds the image.
  Brontel::Finish(handle);
  handle = Brontel::Create(262144);
  Brontel::Set_Echo(handle, false);
  Brontel::Set_Cache_Directory(handle, "//cache");
  Brontel::Compile_File(handle, "Main.hs");
  {
    const Brontel::Handles::Active in_handle(*handle.H);
    EXPECT_FALSE(Brontel::Parser::Module_Path(handle.H->Env).empty());  // taken from its image
  }
  Brontel::Run_Action(handle, "main");
  EXPECT_EQ(Output(), "[1,4,9]\n[1,4,9]\n");
}


// A second handle beside the fixture's, its diagnostics not echoed, finished
// when the test ends.
struct Other_Handle {
  Brontel::Handle H = Brontel::Create(262144);
  Other_Handle() { Brontel::Set_Echo(H, false); }
  ~Other_Handle() { Brontel::Finish(H); }
  Other_Handle(const Other_Handle&) = delete;
  Other_Handle& operator=(const Other_Handle&) = delete;
};

// Two handles in one process, each with a program of the modules Main and
// Lib, used in turns: each keeps its own modules, fixities, synonyms and
// diagnostics.
TEST_F(Language, Two_Handles_Keep_Their_Own_Modules_Of_The_Same_Names) {
  const std::string lib_head = "module Lib where\n(<+>) :: Int -> Int -> Int\na <+> b = a * 10 + b\n";
  Put_File("a/Lib.hs", lib_head + "infixl 6 <+>\ntype Box = Int\nbox :: Box -> [Box]\nbox x = [x]\n");
  Put_File("a/Main.hs", "module Main where\nimport Lib\nmain :: IO ()\nmain = print (box (1 <+> 2 <+> 3))\n");
  Put_File("b/Lib.hs", lib_head + "infixr 6 <+>\ntype Box = [Int]\nbox :: Box -> [Box]\nbox x = [x]\n"
                       "class Sized a where\n  size :: a -> Int\n  weight :: a -> Int\n"
                       "instance Sized Int where\n  size x = x\n");
  Put_File("b/Main.hs", "module Main where\nimport Lib\nmain :: IO ()\nmain = print (box [1 <+> 2 <+> 3])\n");
  const Other_Handle other;
  const Brontel::Handle a = handle;
  const Brontel::Handle b = other.H;
  const auto messages = [](const Brontel::Diagnostic_Array& d) {
    std::vector<std::string> texts;
    for (const auto& x : d) texts.push_back(Brontel::Format(x));
    return texts;
  };

  EXPECT_TRUE(messages(Brontel::Compile_File(a, "a/Main.hs")).empty());
  const std::vector<std::string> of_b = messages(Brontel::Compile_File(b, "b/Main.hs"));
  ASSERT_EQ(of_b.size(), 1u);
  EXPECT_NE(of_b[0].find("In instance Sized Int: no class method weight found"), std::string::npos) << of_b[0];
  EXPECT_TRUE(messages(Brontel::Diagnostics(a)).empty());

  // Each in turn, twice: the fixity of <+> and the synonym Box are the
  // handle's own, left or right and Int or [Int].
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(Brontel::Evaluate(a, "1 <+> 2 <+> 3"), "123");
    EXPECT_EQ(Brontel::Evaluate(b, "1 <+> 2 <+> 3"), "33");
    EXPECT_EQ(Brontel::Type_Of(a, "box"), "Int -> [Int]");
    EXPECT_EQ(Brontel::Type_Of(b, "box"), "[Int] -> [[Int]]");
    EXPECT_EQ(Brontel::Type_Of(a, "(4 :: Box)"), "Int");
    EXPECT_EQ(Brontel::Type_Of(b, "([4] :: Box)"), "[Int]");
  }
  Brontel::Run_Action(a, "main");
  Brontel::Run_Action(b, "main");
  EXPECT_EQ(Output(), "[123]\n[[33]]\n");

  // A type error is the diagnostics of the handle it is made in.
  EXPECT_FALSE(Brontel::Has_Errors(a));
  EXPECT_FALSE(Brontel::Evaluate_Line(a, "box ([4] :: Box)").Success);
  EXPECT_TRUE(Brontel::Has_Errors(a));
  EXPECT_FALSE(Brontel::Has_Errors(b));
  EXPECT_FALSE(Brontel::Evaluate_Line(b, "box (4 :: Box)").Success);
  EXPECT_TRUE(Brontel::Has_Errors(b));
}

// Two handles supplied a module of one name, each its own text: each
// compiles and runs its own, and removing or clearing the sources of one
// leaves the other's.
TEST_F(Language, Two_Handles_Keep_Their_Own_Supplied_Sources) {
  const Other_Handle other;
  const Brontel::Handle a = handle;
  const Brontel::Handle b = other.H;
  EXPECT_EQ(Brontel::Supply_Source(a, "module Shapes where\nsides :: Int\nsides = 3\n", "first"), "Shapes");
  EXPECT_EQ(Brontel::Supply_Source(b, "module Shapes where\nsides :: Int\nsides = 4 +\n", "second"), "Shapes");
  EXPECT_TRUE(Brontel::Compile_Module(a, "Shapes").empty());
  const Brontel::Diagnostic_Array broken = Brontel::Compile_Module(b, "Shapes");
  ASSERT_FALSE(broken.empty());
  EXPECT_NE(Brontel::Format(broken[0]).find("second"), std::string::npos) << Brontel::Format(broken[0]);
  EXPECT_EQ(Brontel::Evaluate(a, "sides"), "3");

  EXPECT_EQ(Brontel::Supply_Source(b, "module Shapes where\nsides :: Int\nsides = 4\n", "second"), "Shapes");
  EXPECT_TRUE(Brontel::Compile_Module(b, "Shapes").empty());
  EXPECT_EQ(Brontel::Evaluate(b, "sides"), "4");
  EXPECT_EQ(Brontel::Evaluate(a, "sides"), "3");

  const std::string missing = "no source is supplied for the module Shapes";
  Brontel::Remove_Source(a, "Shapes");
  Brontel::Diagnostic_Array d = Brontel::Compile_Module(a, "Shapes");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].Message, missing);
  EXPECT_TRUE(Brontel::Compile_Module(b, "Shapes").empty());
  EXPECT_EQ(Brontel::Supply_Source(a, "module Shapes where\nsides :: Int\nsides = 3\n", "first"), "Shapes");
  Brontel::Clear_Sources(b);
  d = Brontel::Compile_Module(b, "Shapes");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].Message, missing);
  EXPECT_TRUE(Brontel::Compile_Module(a, "Shapes").empty());
  EXPECT_EQ(Brontel::Evaluate(a, "sides"), "3");
}

// A module loaded again declares only what its source now says: a synonym
// it no longer declares is gone, and a data type of that name is itself.
TEST_F(Language, A_Reloaded_Module_Keeps_No_Synonym_It_Dropped) {
  Put_File("Main.hs", "module Main where\nimport Lib\nmain :: IO ()\nmain = print 1\n");
  Put_File("Lib.hs", "module Lib where\ntype Box = Int\n");
  EXPECT_TRUE(Brontel::Compile_File(handle, "Main.hs").empty());
  EXPECT_EQ(Brontel::Type_Of(handle, "(4 :: Box)"), "Int");
  Put_File("Lib.hs", "module Lib where\n\ndata Box = Box Int\n");
  const Brontel::Diagnostic_Array d = Brontel::Compile_File(handle, "Main.hs");
  EXPECT_TRUE(d.empty()) << (d.empty() ? "" : Brontel::Format(d[0]));
  EXPECT_EQ(Brontel::Type_Of(handle, "(Box 4 :: Box)"), "Box");
  EXPECT_EQ(Brontel::Type_Of(handle, "\\(Box n) -> n"), "Box -> Int");
}

}  // namespace

namespace {

class Language_Exports : public Language {};

TEST_F(Language_Exports, A_Modules_Foreign_Exports_Are_Called_With_Host_Values) {
  Put_File("Calc.hs",
           "module Calc where\n"
           "twice :: Int -> Int\ntwice n = n + n\n"
           "greeting :: [Char]\ngreeting = \"h\" ++ \"i\"\n"
           "foreign export vorn \"twice\" twice :: Int -> Int\n"
           "foreign export vorn \"greeting\" greeting :: [Char]\n");
  const Brontel::Diagnostic_Array d = Brontel::Compile_File(handle, "Calc.hs");
  for (const auto& x : d) EXPECT_TRUE(x.Is_Warning) << Brontel::Format(x);
  Brontel::Handles::Instance& h = *handle.H;
  ASSERT_TRUE(Brontel::Handles::Contains_Foreign_Export(h, "twice"));
  EXPECT_TRUE(Brontel::Handles::Export_Has_Type(h, "twice", "Int -> Int"));
  EXPECT_FALSE(Brontel::Handles::Export_Has_Type(h, "twice", "Int -> Bool"));
  // The module name and the scratch level of the handle's own state.
  const Brontel::Handles::Active in_handle(h);
  Brontel::Prelude_Names::Set_Current_Module("Elsewhere");
  const std::int32_t depth = Brontel::Core::Types::Type_Pool_Statistics().Scratch_Depth;
  EXPECT_THROW(Brontel::Handles::Export_Has_Type(h, "twice", "Int ->"), Brontel::Compile_Error);
  EXPECT_EQ(Brontel::Prelude_Names::Current_Module(), "Elsewhere");
  EXPECT_EQ(Brontel::Core::Types::Type_Pool_Statistics().Scratch_Depth, depth);
  EXPECT_EQ(Brontel::Values::To_Integer(Brontel::Handles::Call_Export(h, "twice", {Brontel::Values::To_Value(21)})), 42);
  EXPECT_EQ(Brontel::Values::Image(Brontel::Handles::Call_Export(h, "greeting", {})), "\"hi\"");
}

// The wrapper of a list result forces it through the fixed point, which the
// module's own constructor Y does not take the place of.
TEST_F(Language_Exports, A_Modules_Constructor_Y_Leaves_The_Wrappers_Their_Fixed_Point) {
  Put_File("Tags.hs",
           "module Tags where\n"
           "data Tag = X | Y deriving Eq\n"
           "codes :: [Int]\ncodes = map (\\t -> if t == Y then 2 else 1) [X, Y, Y]\n"
           "foreign export vorn \"codes\" codes :: [Int]\n");
  const Brontel::Diagnostic_Array d = Brontel::Compile_File(handle, "Tags.hs");
  for (const auto& x : d) EXPECT_TRUE(x.Is_Warning) << Brontel::Format(x);
  EXPECT_EQ(Brontel::Values::Image(Brontel::Handles::Call_Export(*handle.H, "codes", {})), "[1,2,2]");
}

TEST_F(Language_Exports, A_File_That_Cannot_Be_Loaded_Is_One_Error_Diagnostic) {
  const Brontel::Diagnostic_Array d = Brontel::Compile_File(handle, "Missing.hs");
  ASSERT_FALSE(d.empty());
  EXPECT_FALSE(d.back().Is_Warning);
  EXPECT_EQ(d.back().Position, Brontel::Errors::Source_Position{});
  EXPECT_EQ(Brontel::Diagnostics(handle), d);
}

}  // namespace

namespace {

// The image files, but no cache key can be made for any module.
class Keyless_Images : public Brontel::Parser::Module_Images_Abstraction {
 public:
  std::unique_ptr<Brontel::Parser::Image_Contents_Abstraction> Load(std::string_view image_path) override {
    return Brontel::Parser::Image_Files().Load(image_path);
  }
  std::string Cache_Path(std::string_view, std::string_view) override {
    throw Kelm::Use_Error("the key can't be made");
  }
  std::string Source_Image_Path(std::string_view source_path) override {
    return Brontel::Parser::Image_Files().Source_Image_Path(source_path);
  }
};

TEST_F(Language, A_Module_Without_A_Cache_Key_Is_Compiled_From_Its_Source) {
  Brontel::Set_Cache_Directory(handle, "//cache");
  Keyless_Images images;
  const auto use_images = [&](Brontel::Parser::Module_Images_Abstraction* given) {
    const Brontel::Handles::Active in_handle(*handle.H);
    Brontel::Parser::Set_Module_Images(given);
  };
  use_images(&images);
  Put_File("Main.hs", "module Main where\nmain :: IO ()\nmain = putStrLn \"ok\"\n");
  const Brontel::Diagnostic_Array d = Brontel::Compile_File(handle, "Main.hs");
  use_images(nullptr);
  for (const auto& x : d) EXPECT_TRUE(x.Is_Warning) << Brontel::Format(x);
  EXPECT_EQ(Brontel::Current_Module(handle), "Main");
  Brontel::Run_Action(handle, "main");
  EXPECT_EQ(Output(), "ok\n");
}

}  // namespace
