// Tests of the name table, fresh names, export names and intersections.
#include "brontel/foundations/names.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"

namespace N = Brontel::Names;

namespace {

// Made before any test runs, so that they see a fresh process's table: the
// empty text first, then two fresh names around a program's own "_2".
const N::Name First_Interned = N::To_Name("");
const N::Name First_Fresh = N::New_Name();
const N::Name Program_Underscore_Two = N::To_Name("_2");
const N::Name Second_Fresh = N::New_Name();
const N::Name Third_Fresh = N::New_Name();

N::Name_Array Names_Of(std::initializer_list<const char*> texts, std::int64_t first = 1) {
  std::vector<N::Name> names;
  for (const char* t : texts) names.push_back(N::To_Name(t));
  return N::Name_Array(std::move(names), first);
}

}  // namespace

TEST(Names, FirstInternedTextIsNameOneEvenWhenEmpty) {
  EXPECT_EQ(First_Interned, 1);
  EXPECT_EQ(N::To_String(First_Interned), "");
  EXPECT_EQ(N::To_Name(""), First_Interned);
}

TEST(Names, InterningIsStableAndCaseSensitive) {
  N::Name map = N::To_Name("map");
  EXPECT_EQ(N::To_Name(std::string("ma") + "p"), map);
  N::Name upper = N::To_Name("Map");
  EXPECT_NE(upper, map);
  EXPECT_EQ(N::To_String(map), "map");
  EXPECT_EQ(N::To_String(upper), "Map");
  // Texts with bytes above 127 and embedded NULs are stored unchanged.
  std::string odd("a\0\xff", 3);
  EXPECT_EQ(N::To_String(N::To_Name(odd)), odd);
}

TEST(Names, ToStringOfUnissuedNameFailsLoudly) {
  EXPECT_THROW(N::To_String(0), Kelm::Assertion_Error);
  EXPECT_THROW(N::To_String(-3), Kelm::Assertion_Error);
  N::Name last = N::To_Name("the newest text of ToStringOfUnissuedName");
  EXPECT_THROW(N::To_String(last + 1), Kelm::Assertion_Error);
}

TEST(Names, FreshNamesSkipTextsAlreadyInterned) {
  EXPECT_EQ(N::To_String(First_Fresh), "_0");
  EXPECT_EQ(N::To_String(Second_Fresh), "_1");
  // "_2" was spelled by the program before the counter reached it.
  EXPECT_EQ(N::To_String(Third_Fresh), "_3");
  EXPECT_NE(Third_Fresh, Program_Underscore_Two);
  // Every later fresh name is a text nobody had interned.
  for (int i = 0; i < 10; ++i) N::To_Name("_" + std::to_string(10 + i));
  for (int i = 0; i < 30; ++i) {
    N::Name fresh = N::New_Name();
    std::string text = N::To_String(fresh);
    EXPECT_TRUE(N::Is_Generated_Name(text)) << text;
    int number = std::stoi(text.substr(1));
    EXPECT_FALSE(number >= 10 && number < 20) << text;
  }
}

TEST(Names, GeneratedNameForms) {
  struct Case {
    const char* text;
    bool generated;
  } cases[] = {
      {"_7", true},       {"_", false},          {"x", false},          {"A.B._12", true},
      {"A.B._1x", false}, {"$group_5", true},    {"$group", false},     {"A.", false},
      {"_0", true},       {"_17", true},         {"Main._4", true},     {"$group_12", true},
      {"M.$group_3", true}, {"$group_", false},  {"_x1", false},        {"a_1", false},
      {"", false},        {"$grou_1", false},    {"x$group_1", false},  {"$group$group_1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(N::Is_Generated_Name(c.text), c.generated) << c.text;
}

TEST(Names, ExportNames) {
  EXPECT_EQ(N::Export_Name("main"), "export<main>");
  EXPECT_TRUE(N::Is_Export_Name("export<main>"));
  EXPECT_FALSE(N::Is_Export_Name("export<>"));
  EXPECT_FALSE(N::Is_Export_Name("export<main"));
  EXPECT_FALSE(N::Is_Export_Name("Export<main>"));
  EXPECT_TRUE(N::Is_Export_Name("export<x>"));
  EXPECT_EQ(N::Strip_Export("export<M.f>"), "M.f");
  EXPECT_EQ(N::Strip_Export(N::Export_Name("a>b")), "a>b");
  EXPECT_THROW(N::Strip_Export("export<>"), Kelm::Assertion_Error);
  EXPECT_THROW(N::Strip_Export("main"), Kelm::Assertion_Error);
}

TEST(Names, IntersectionKeepsFirstOccurrenceOrderOfA) {
  N::Name_Array a = Names_Of({"three", "one", "three", "two"});
  N::Name_Array b = Names_Of({"two", "three", "nine"}, -4);
  N::Name_Array both = N::Intersection(a, b);
  EXPECT_EQ(both, Names_Of({"three", "two"}));
  EXPECT_EQ(both.First(), 1);
  EXPECT_EQ(both.Last(), 2);
  EXPECT_TRUE(N::Intersection(a, N::Name_Array()).Is_Empty());
  EXPECT_TRUE(N::Intersection(N::Name_Array(), b).Is_Empty());
  // A name only in B never enters the result.
  EXPECT_TRUE(N::Intersection(Names_Of({"one"}), Names_Of({"nine", "two"})).Is_Empty());
}

TEST(Names, NameArrayIndexesByItsBounds) {
  N::Name_Array a = Names_Of({"p", "q"}, 5);
  EXPECT_EQ(a.First(), 5);
  EXPECT_EQ(a.Last(), 6);
  EXPECT_EQ(a(6), N::To_Name("q"));
  EXPECT_THROW(a(4), Kelm::Constraint_Error);
  EXPECT_THROW(a(7), Kelm::Constraint_Error);
}

TEST(Names, LoopingOverTheNamesOfATemporaryArrayIsSafe) {
  // The array returned by Intersection dies at the end of the range
  // initialiser; the loop must own the names it walks.
  std::vector<N::Name> seen;
  for (N::Name n : N::Intersection(Names_Of({"p", "q", "r"}), Names_Of({"r", "p"})).Elements()) seen.push_back(n);
  EXPECT_EQ(seen, (std::vector<N::Name>{N::To_Name("p"), N::To_Name("r")}));
}
