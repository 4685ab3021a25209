// The machine steps of a class method used at a type known when compiling:
// the same as those of a plain function with the instance's definition, so
// the method is not selected from the dictionary at each use; and the
// meaning stays where the method's name is bound to something else.
#include <gtest/gtest.h>

#include <string>

#include "brontel/session/brontel.hpp"
#include "brontel/session/handles.hpp"
#include "tests/brontel/session/session_fixture.hpp"

namespace {

class Method_Steps : public Session_Test::Small_Prelude_Handle {};

constexpr const char* Program =
    "module Main where\n"
    "class Size a where\n"
    "  size :: a -> Int\n"
    "  scaled :: Int -> a -> Int\n"
    "  scaled k x = primIntMul k (size x)\n"
    "data T = A | B\n"
    "instance Size T where\n"
    "  size A = 1\n"
    "  size B = 2\n"
    "instance Size Int where\n"
    "  size n = primIntAdd n 1\n"
    "  scaled k n = primIntAdd k n\n"
    "sizeT :: T -> Int\n"
    "sizeT A = 1\n"
    "sizeT B = 2\n"
    "scaledT :: Int -> T -> Int\n"
    "scaledT k x = primIntMul k (sizeT x)\n"
    "sizeInt :: Int -> Int\n"
    "sizeInt n = primIntAdd n 1\n"
    "scaledInt :: Int -> Int -> Int\n"
    "scaledInt k n = primIntAdd k n\n"
    "eqInt :: Int -> Int -> Bool\n"
    "eqInt x y = primIntEq x y\n"
    "bit :: Bool -> Int\n"
    "bit b = if b then 1 else 0\n"
    // A let that takes a method's name keeps its own meaning.
    "shadowed :: Int\n"
    "shadowed = let size x = primIntAdd (scaled 10 x) 1 in size (3 :: Int)\n"
    "main :: IO ()\n"
    "main = main\n";

TEST_F(Method_Steps, A_Method_At_A_Known_Instance_Costs_What_The_Instance_Function_Costs) {
  Put_File("Main.hs", Program);
  const Brontel::Diagnostic_Array d = Brontel::Compile_File(handle, "Main.hs");
  for (const auto& x : d) ASSERT_TRUE(x.Is_Warning) << Brontel::Format(x);
  struct Pair {
    std::string Method, Direct, Value;
  };
  const Pair pairs[] = {
      {"size B", "sizeT B", "2"},                              // an instance of the module's own type
      {"size (41 :: Int)", "sizeInt 41", "42"},                // a second instance of the class
      {"scaled 5 (6 :: Int)", "scaledInt 5 6", "11"},          // an instance's own over the default
      {"bit ((3 :: Int) == 3)", "bit (eqInt 3 3)", "1"},       // the Prelude's instance, from Main
  };
  for (const Pair& p : pairs) {
    const std::int64_t method = Steps_Of(p.Method, p.Value);
    const std::int64_t direct = Steps_Of(p.Direct, p.Value);
    EXPECT_EQ(method, direct) << p.Method << " against " << p.Direct;
  }
  // The class default at an instance, and a let that takes a method's name
  // and is overloaded as the method is: (10 + 3) + 1, not the method's 3 + 1.
  (void)Steps_Of("scaled 5 B", "10");
  (void)Steps_Of("shadowed", "14");
}

}  // namespace
