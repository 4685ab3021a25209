// Tests of source locations and errors reported at them.
#include "brontel/foundations/source.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/errors.hpp"
#include "kelm/base/exceptions.hpp"

namespace Src = Brontel::Source;

namespace {

// The least that the calls taking an object with a location need: it returns the one it was given.
struct Located : Src::Has_Source_Location {
  Src::Source_Location Where;
  explicit Located(Src::Source_Location where) : Where(where) {}
  Src::Source_Location Location() const override { return Where; }
};

}  // namespace

TEST(Source, FileNamesAreInterned) {
  Src::Source_Location a = Src::To_Location("src/Data/Map.hs", 12, 5);
  Src::Source_Location b = Src::To_Location("src/Data/Map.hs", 1, 1);
  // Equal names share one number, so locations can be compared by number. Zero is kept for
  // "internal".
  EXPECT_EQ(a.File, b.File);
  EXPECT_NE(a.File, 0);
  EXPECT_NE(Src::To_Location("other/Map.hs", 1, 1).File, a.File);
  EXPECT_EQ(Src::To_Location("internal", 3, 3).File, 0);
  EXPECT_EQ(Src::Line(a), 12);
  EXPECT_EQ(Src::Column(a), 5);
}

TEST(Source, Show) {
  EXPECT_EQ(Src::Show(Src::To_Location("/src/Data/Map.hs", 12, 5)), "Map.hs:12:5");
  EXPECT_EQ(Src::Show(Src::To_Location("a/B.hs", 0, 1)), "B.hs:0:1");
  EXPECT_EQ(Src::Show(Src::To_Location("internal", 40, 2)), "internal");
  // File number 0 shows as "internal" alone; its line and column are dropped.
  EXPECT_EQ(Src::Show(Src::Source_Location{0, 7, 9}), "internal");
  EXPECT_EQ(Src::File_Name(Src::Source_Location{0, 7, 9}), "internal");
  EXPECT_EQ(Src::Show_Location(Located(Src::To_Location("x/Y.hs", 2, 3))), "Y.hs:2:3");
  // Names that no directory would accept still show.
  EXPECT_EQ(Src::Show(Src::To_Location("supplied:Data/Set.hs", 2, 1)), "Set.hs:2:1");
}

TEST(Source, BadLocationsFailLoudly) {
  EXPECT_THROW(Src::To_Location("a.hs", -1, 1), Kelm::Assertion_Error);
  EXPECT_THROW(Src::To_Location("a.hs", 1, 0), Kelm::Assertion_Error);
  Src::Source_Location bad = Src::To_Location("a.hs", 1, 1);
  // The fields are public, so a location can be spoiled after To_Location has checked it. Show,
  // Column and Error therefore check again.
  bad.Col = 0;
  EXPECT_THROW(Src::Show(bad), Kelm::Assertion_Error);
  EXPECT_THROW(Src::Column(bad), Kelm::Assertion_Error);
  EXPECT_THROW(Src::Error(bad, "m"), Kelm::Assertion_Error);
  // A file number that was never handed out is refused too.
  EXPECT_THROW(Src::Show(Src::Source_Location{1 << 30, 1, 1}), Kelm::Assertion_Error);
}

TEST(Source, ErrorsCarryTheStoredFullName) {
  // With true, messages are written to standard error as well as collected, so the capture has to
  // cover both reports.
  Brontel::Errors::Begin_Collect(true);
  testing::internal::CaptureStderr();
  Src::Error(Src::To_Location("internal", 9, 9), "built-in trouble");
  Src::Error_At(Located(Src::To_Location("a/B.hs", 3, 4)), "bad thing");
  std::string written = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Brontel::Errors::End_Collect());
  // The written line has the simple name, while the collected position below keeps the full
  // a/B.hs. An internal location adds no prefix and is stored as an empty file with zeros.
  EXPECT_EQ(written, "built-in trouble\nB.hs:3:4: bad thing\n");
  auto list = Brontel::Errors::Diagnostics();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Position, (Brontel::Errors::Source_Position{"", 0, 0}));
  EXPECT_EQ(list[1].Position, (Brontel::Errors::Source_Position{"a/B.hs", 3, 4}));
  EXPECT_FALSE(list[1].Is_Warning);
}
