// Tests of the name rules shared by the directory operations and the provider.
#include "kelm/runtime/named_files.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"

namespace {

namespace NF = Kelm::Named_Files;

TEST(Named_Files, ValidNames) {
  // Empty components are refused, and so is a colon in the first component of a name that isn't
  // full. Further on a colon is allowed, as in "x/c:y", and one trailing slash does no harm.
  for (const char* name : {"", "a//b", "/a", "//", "///a", "//a//b", "c:x", "/", "a:"}) {
    EXPECT_FALSE(NF::Is_Valid_Name(name)) << name;
  }
  for (const char* name : {"a", "a/b/", "//a", "//a/b:c", "x/c:y", ".", "..", "//a/", "a/b"}) {
    EXPECT_TRUE(NF::Is_Valid_Name(name)) << name;
  }
}

TEST(Named_Files, FullAndRoot) {
  EXPECT_TRUE(NF::Is_Full("//a/b"));
  EXPECT_FALSE(NF::Is_Full("a/b"));
  EXPECT_TRUE(NF::Is_Root("//a"));
  EXPECT_TRUE(NF::Is_Root("//a/"));
  EXPECT_FALSE(NF::Is_Root("//a/b"));
  EXPECT_FALSE(NF::Is_Root("a"));
  // A root needs a component after the two slashes, so the slashes alone are not one.
  EXPECT_FALSE(NF::Is_Root("//"));
}

TEST(Named_Files, IndexesFollowTheGivenText) {
  EXPECT_EQ(NF::Root_Last("//a/b"), 2);  // the index of a
  EXPECT_EQ(NF::Root_Last("//ab"), 3);   // the last index
  EXPECT_EQ(NF::Root_Last("a/b"), -1);   // first index minus 1
  EXPECT_EQ(NF::Root_Last("//"), -1);
  EXPECT_EQ(NF::Without_Slash("a/"), "a");
  // A name made only of slashes is left as it is.
  EXPECT_EQ(NF::Without_Slash("//"), "//");
  EXPECT_EQ(NF::Without_Slash("/"), "/");
  EXPECT_EQ(NF::Without_Slash("a"), "a");
  EXPECT_EQ(NF::Last_Separator("//a/b/c"), 5u);
  // The trailing slash is passed over, so the separator before b is found at index 3. The slashes
  // of a root don't count as separators, and 0 means there is none.
  EXPECT_EQ(NF::Last_Separator("//a/b/"), 3u);
  EXPECT_EQ(NF::Last_Separator("//a"), 0u);
  EXPECT_EQ(NF::Last_Separator("//a/"), 0u);
  EXPECT_EQ(NF::Last_Separator("b"), 0u);
  EXPECT_EQ(NF::Last_Separator("x/y"), 1u);
}

TEST(Named_Files, ProviderIsAPrecondition) {
  NF::Set_Provider(nullptr);
  EXPECT_FALSE(NF::Has_Provider());
  // Provider raises instead of returning null, so code that can run without a provider has to ask
  // Has_Provider first.
  EXPECT_THROW(NF::Provider(), Kelm::Assertion_Error);
}

}  // namespace
