// Tests of binding the file roles in a process of their own: which bindings put
// the two providers in place, and that they are put there once.
#include <gtest/gtest.h>

#include "kelm/runtime/file_streams.hpp"
#include "kelm/runtime/named_files.hpp"
#include "kelm/runtime/paths.hpp"

namespace {

TEST(File_Roles, TheFirstBindingInstallsBothProvidersOnce) {
  namespace P = Kelm::Paths;
  ASSERT_FALSE(Kelm::Named_Files::Has_Provider());
  ASSERT_FALSE(Kelm::File_Streams::Has_Provider());
  P::Bind_Role("Files.Package_State", 0);
  P::Bind_Role("Screens.Console", 7);
  P::Bind_Library("Language.Brontel", 0);
  P::Bind_Library("", 7);
  EXPECT_FALSE(Kelm::Named_Files::Has_Provider());
  EXPECT_FALSE(Kelm::File_Streams::Has_Provider());
  EXPECT_FALSE(P::Has_Current());

  P::Bind_Role("files.current_directory", 7);  // letter case does not count
  EXPECT_TRUE(P::Has_Current());
  EXPECT_EQ(P::Current_Kind(), P::Directory_Kind::Directory);
  EXPECT_TRUE(Kelm::Named_Files::Has_Provider());
  EXPECT_TRUE(Kelm::File_Streams::Has_Provider());

  // Later bindings do not install them again.
  Kelm::Named_Files::Set_Provider(nullptr);
  Kelm::File_Streams::Set_Provider(nullptr);
  P::Bind_Role("Files.Current_Writable_Directory", 8);
  P::Bind_Library("Base", 9);
  EXPECT_EQ(P::Current_Kind(), P::Directory_Kind::Writable_Directory);
  EXPECT_FALSE(Kelm::Named_Files::Has_Provider());
  EXPECT_FALSE(Kelm::File_Streams::Has_Provider());
}

}  // namespace
