// Tests of diagnostics: counting, collecting, echoing and their printed form.
#include "brontel/foundations/errors.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/sources.hpp"
#include "kelm/base/exceptions.hpp"

namespace Err = Brontel::Errors;

namespace {

// The inner braces fill the position first, so the arguments run in the order Format prints them.
// An empty file name or a zero line or column stands for a part that is not known.
Err::Diagnostic Make(std::string file, int line, int column, std::string message, bool warning) {
  return Err::Diagnostic{{std::move(file), line, column}, std::move(message), warning};
}

// Runs the action and returns what it wrote on standard error.
template <typename F>
std::string Stderr_Of(F action) {
  // An action that throws would skip the closing call and leave the capture open, and gtest allows
  // one stderr capture at a time. Actions passed here must therefore not throw.
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

// Each test counts and collects in a compilation state of its own.
class Errors : public ::testing::Test {
 private:
  Brontel::Compilation::State state;
  // Declared after the state it is built from. Members are destroyed in reverse order, so the
  // activation ends while its state still exists.
  Brontel::Compilation::Activation active{state};
};

}  // namespace

TEST_F(Errors, FormatTable) {
  struct Case {
    Err::Diagnostic d;
    const char* text;
  } cases[] = {
      {Make("/src/Main.hs", 3, 7, "M", false), "Main.hs:3:7: M"},
      {Make("", 0, 0, "M", true), "warning: M"},
      {Make("", 0, 0, "bare", false), "bare"},
      {Make("", 0, 5, "m", true), "warning: m"},
      {Make("a/b/Main.hs", 10, 0, "m", false), "Main.hs:10: m"},
      {Make("Main.hs", 0, 4, "m", false), "Main.hs: m"},
      {Make("", 2, 9, "m", false), "2:9: m"},
      {Make("lib/B.hs", 1, 1, "unused", true), "B.hs:1:1: warning: unused"},
  };
  for (const Case& c : cases) EXPECT_EQ(Err::Format(c.d), c.text) << c.text;
}

TEST_F(Errors, FormatOfNamesThatAreNotFileNamesNeverFails) {
  Brontel::Sources::Supply("Data.Map", "module Data.Map where", "");
  // A supplied module shows its own simple name.
  EXPECT_EQ(Err::Format(Make("supplied:Data/Map.hs", 4, 2, "m", false)), "Map.hs:4:2: m");
  // Other names that no directory would accept show their last component.
  EXPECT_EQ(Err::Format(Make("<interactive>", 1, 3, "m", false)), "<interactive>:1:3: m");
  EXPECT_EQ(Err::Format(Make("x:y/z//Q.hs", 1, 3, "m", false)), "Q.hs:1:3: m");
  // A trailing slash does not yield an empty name; the last component that has text is shown.
  EXPECT_EQ(Err::Format(Make("a/b/", 1, 1, "m", false)), "b:1:1: m");
}

TEST_F(Errors, OutsideCollectionEveryDiagnosticIsWrittenNoneStored) {
  // The checks below use the growth of the count, not its absolute value.
  int before = Err::Error_Count();
  std::string written = Stderr_Of([] {
    Err::Error("a/B.hs", 3, 4, "twice", false);
    Err::Error("a/B.hs", 3, 4, "twice", false);
  });
  EXPECT_EQ(written, "B.hs:3:4: twice\nB.hs:3:4: twice\n");
  EXPECT_EQ(Err::Error_Count(), before + 2);
  EXPECT_TRUE(Err::Has_Errors());
}

TEST_F(Errors, CollectionDropsRepeatsButCountsThem) {
  int before = Err::Error_Count();
  Err::Begin_Collect(true);
  // Three reports give two stored and two counted, but not the same two. The second is a repeat,
  // so it is counted yet neither stored nor echoed; the third is a warning, so it is stored and
  // echoed but not counted.
  std::string written = Stderr_Of([] {
    Err::Error("M.hs", 1, 2, "same", false);
    Err::Error("M.hs", 1, 2, "same", false);
    Err::Error("M.hs", 1, 2, "same", true);  // differs by its warning flag
  });
  EXPECT_TRUE(Err::End_Collect());
  EXPECT_EQ(written, "M.hs:1:2: same\nM.hs:1:2: warning: same\n");
  EXPECT_EQ(Err::Error_Count(), before + 2);
  EXPECT_EQ(Err::Diagnostics(), (Err::Diagnostic_Vectors{Make("M.hs", 1, 2, "same", false), Make("M.hs", 1, 2, "same", true)}));
}

TEST_F(Errors, TypeVariablesAreNamedByFirstOccurrence) {
  // Letters go by first appearance in the message, not by the number in the variable: $t_67
  // becomes a wherever it recurs. After the 26 single letters the naming goes on with a1, which
  // the row of 27 variables reaches.
  struct Case {
    const char* message;
    const char* named;
  } cases[] = {
      {"no instance for Show (($t_67 -> $t_68) -> [$t_67] -> [$t_68])", "no instance for Show ((a -> b) -> [a] -> [b])"},
      {"ambiguous type variable $t_208 in Show $t_208", "ambiguous type variable a in Show a"},
      // A name the message has already is not given again.
      {"f :: a -> a, but its body has type $t_4 -> $t_5", "f :: a -> a, but its body has type b -> c"},
      {"$t_1 $t_2 $t_3 $t_4 $t_5 $t_6 $t_7 $t_8 $t_9 $t_10 $t_11 $t_12 $t_13 $t_14 $t_15 $t_16 $t_17 $t_18 $t_19 "
       "$t_20 $t_21 $t_22 $t_23 $t_24 $t_25 $t_26 $t_27",
       "a b c d e f g h i j k l m n o p q r s t u v w x y z a1"},
      // Not a variable: nothing to name.
      {"$t_ and $x_1 stay", "$t_ and $x_1 stay"},
      {"no variable", "no variable"},
  };
  for (const Case& c : cases) EXPECT_EQ(Err::Name_Type_Variables(c.message), c.named) << c.message;
  // Each message has a naming of its own.
  Err::Begin_Collect(false);
  // Here $t_9 comes first and takes a, leaving b for $t_3. In the next message $t_3 is alone and
  // takes a. The collected diagnostics hold the letters, not the variables.
  Err::Error("M.hs", 1, 1, "$t_9 and $t_3", false);
  Err::Error("M.hs", 2, 1, "$t_3", false);
  EXPECT_TRUE(Err::End_Collect());
  EXPECT_EQ(Err::Diagnostics(), (Err::Diagnostic_Vectors{Make("M.hs", 1, 1, "a and b", false), Make("M.hs", 2, 1, "a", false)}));
}

TEST_F(Errors, WarningsNeitherFlagNorCount) {
  int before = Err::Error_Count();
  // The captured text is dropped, since only the flag and the count matter here; capturing keeps
  // the warning out of the test's own output.
  Stderr_Of([] { Err::Error("", 0, 0, "careful", true); });
  EXPECT_FALSE(Err::Has_Errors());
  EXPECT_EQ(Err::Error_Count(), before);
}

TEST_F(Errors, InnerEchoFlagIsIgnored) {
  // The outermost begin decides about echoing for the whole nest, so the true of the inner begin
  // has no effect.
  Err::Begin_Collect(false);
  Err::Begin_Collect(true);
  std::string written = Stderr_Of([] { Err::Error("", 0, 0, "quiet", false); });
  EXPECT_EQ(written, "");
  // End_Collect returns true only when it closes the outermost collection. The diagnostic reported
  // inside the inner one is still in the list after both ends.
  EXPECT_FALSE(Err::End_Collect());
  EXPECT_TRUE(Err::End_Collect());
  EXPECT_EQ(Err::Diagnostics(), (Err::Diagnostic_Vectors{Make("", 0, 0, "quiet", false)}));
}

TEST_F(Errors, OutermostCollectionStartsWithAnEmptyList) {
  Err::Begin_Collect(false);
  Err::Error("", 0, 0, "first run", false);
  EXPECT_TRUE(Err::End_Collect());
  // The list stays readable after the end, until the next outermost begin.
  EXPECT_EQ(Err::Diagnostics().size(), 1u);
  Err::Begin_Collect(false);
  EXPECT_TRUE(Err::Diagnostics().empty());
  // If repeats were remembered across collections, this one would be dropped and the list would
  // end up empty.
  Err::Error("", 0, 0, "first run", false);  // not a repeat of the last collection
  EXPECT_TRUE(Err::End_Collect());
  EXPECT_EQ(Err::Diagnostics().size(), 1u);
}

TEST_F(Errors, ClearErrorFlagKeepsTheCount) {
  // Count_Error raises both the flag and the count without any diagnostic. Clearing resets the
  // flag alone, so the two can differ: no errors flagged, yet a count above zero.
  Err::Count_Error();
  int count = Err::Error_Count();
  EXPECT_TRUE(Err::Has_Errors());
  Err::Clear_Error_Flag();
  EXPECT_FALSE(Err::Has_Errors());
  EXPECT_EQ(Err::Error_Count(), count);
}

TEST_F(Errors, Preconditions) {
  // The fixture's state is new, so no collection is open and there is nothing to end.
  EXPECT_THROW(Err::End_Collect(), Kelm::Assertion_Error);
  EXPECT_THROW(Err::Error("", -1, 0, "m", false), Kelm::Assertion_Error);
}
