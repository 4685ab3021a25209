// The machine steps of a case over data: beyond what the encoding itself
// costs (the value applied to one continuation per constructor), a case whose
// alternatives use the variables of its function and share a large default
// costs the same at 8 and at 16 constructors.
#include <gtest/gtest.h>

#include <string>

#include "brontel/environment/image_cache.hpp"
#include "brontel/session/brontel.hpp"
#include "brontel/session/handles.hpp"
#include "tests/brontel/session/session_fixture.hpp"

namespace {

class Case_Steps : public Session_Test::Small_Prelude_Handle {};

// For a type T of N constructors T1 .. TN: floorT, the case of constant
// continuations (one digit, so that showing them costs alike); useT, a case
// whose two alternatives and large default use the function's two arguments.
std::string Declarations(const std::string& t, int n) {
  std::string text = "data " + t + " = ";
  for (int i = 1; i <= n; ++i) text += (i > 1 ? " | " : "") + t + std::to_string(i);
  text += "\nfloor" + t + " :: " + t + " -> Int\n";
  for (int i = 1; i <= n; ++i)
    text += "floor" + t + " " + t + std::to_string(i) + " = " + std::to_string(i % 10) + "\n";
  text += "use" + t + " :: Int -> Int -> " + t + " -> Int\n" + "use" + t + " k m x = case x of\n" + "  " + t +
          "1 -> primIntAdd k m\n" + "  " + t + "2 -> primIntSub k m\n" +
          "  _ -> primIntMul (primIntAdd k m) (primIntSub (primIntMul k m) (primIntAdd m k))\n";
  return text;
}

TEST_F(Case_Steps, Beyond_The_Encoding_A_Case_Costs_The_Same_At_8_And_16_Constructors) {
  Put_File("Main.hs",
           "module Main where\n" + Declarations("S", 8) + Declarations("L", 16) + "main :: IO ()\nmain = main\n");
  const Brontel::Diagnostic_Array d = Brontel::Compile_File(handle, "Main.hs");
  for (const auto& x : d) ASSERT_TRUE(x.Is_Warning) << Brontel::Format(x);
  // What the case costs beyond the floor of the same selection, for the first
  // alternative, the second and the default (from the last constructor).
  struct Selection {
    int Index;
    std::string Value;
  };
  const auto excess = [this](const std::string& t, int n, const Selection& s) {
    const std::string c = t + std::to_string(s.Index == 0 ? n : s.Index);
    const std::int64_t used = Steps_Of("use" + t + " 3 4 " + c, s.Value);
    const std::int64_t floor = Steps_Of("floor" + t + " " + c, std::to_string((s.Index == 0 ? n : s.Index) % 10));
    return used - floor;
  };
  for (const Selection& s : {Selection{1, "7"}, Selection{2, "-1"}, Selection{0, "35"}}) {
    const std::int64_t at_8 = excess("S", 8, s);
    const std::int64_t at_16 = excess("L", 16, s);
    EXPECT_LE(std::abs(at_16 - at_8), 2) << "alternative " << s.Index << ": " << at_8 << " steps at 8, " << at_16
                                         << " at 16";
  }
}

}  // namespace
