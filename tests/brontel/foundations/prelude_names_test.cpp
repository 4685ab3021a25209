// Tests of the qualification of Prelude names by the current module.
#include "brontel/foundations/prelude_names.hpp"

#include <gtest/gtest.h>

namespace P = Brontel::Prelude_Names;

namespace {
// Read before any test sets the module.
const std::string Initial_Module = P::Current_Module();
const std::string Initial_Map = P::Prelude_Name("map");
}  // namespace

TEST(Prelude_Names, QualifiedOutsideThePrelude) {
  // With no module set, names are qualified just as they are outside the Prelude.
  EXPECT_EQ(Initial_Module, "");
  EXPECT_EQ(Initial_Map, "Prelude.map");
  struct Case {
    const char* module;
    const char* name;
    const char* result;
  } cases[] = {
      {"Prelude", "map", "map"},     {"Preludes", "map", "Prelude.map"}, {"prelude", "map", "Prelude.map"},
      {"Main", ">>=", "Prelude.>>="}, {"Prelude", ">>=", ">>="},          {"Data.Prelude", "x", "Prelude.x"},
  };
  for (const Case& c : cases) {
    // The module stays set until the next call, so each row replaces the one before. Only the
    // exact text "Prelude" removes the prefix; "prelude", "Preludes" and "Data.Prelude" keep it.
    P::Set_Current_Module(c.module);
    EXPECT_EQ(P::Current_Module(), c.module);
    EXPECT_EQ(P::Prelude_Name(c.name), c.result) << c.module << " " << c.name;
  }
}

TEST(Prelude_Names, RunIO) {
  EXPECT_TRUE(P::Is_Run_IO("runIO"));
  // The comparison is exact: a qualifier, another case or a trailing space makes it fail.
  EXPECT_FALSE(P::Is_Run_IO("Prelude.runIO"));
  EXPECT_FALSE(P::Is_Run_IO("runio"));
  EXPECT_FALSE(P::Is_Run_IO("runIO "));
}
