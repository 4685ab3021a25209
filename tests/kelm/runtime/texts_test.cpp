// Bounded texts and the process's command arguments.
#include <gtest/gtest.h>

#include <string>

#include "kelm/runtime/command_arguments.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/texts.hpp"

namespace {

TEST(Texts, LongStringsAreCutToTheBound) {
  Kelm::Texts::Text t = Kelm::Texts::To_Text(std::string(2000, 'x'));
  EXPECT_EQ(Kelm::Texts::Length(t), 1024u);
  EXPECT_EQ(Kelm::Texts::To_String(t), std::string(1024, 'x'));
  EXPECT_EQ(Kelm::Texts::Length(Kelm::Texts::To_Text("")), 0u);
}

TEST(Texts, GetAndCopyStopAtTheShorterSide) {
  Kelm::Texts::Text t = Kelm::Texts::To_Text("0123456789");
  char target[5] = {};
  EXPECT_EQ(Kelm::Texts::Get(t, target, sizeof target), 5u);
  EXPECT_EQ(std::string(target, 5), "01234");
  char wide[20] = {};
  EXPECT_EQ(Kelm::Texts::Copy("abc", wide, sizeof wide), 3u);
  EXPECT_EQ(std::string(wide), "abc");
  EXPECT_EQ(Kelm::Texts::Copy("", wide, sizeof wide), 0u);
}

class Command_Arguments : public ::testing::Test {
 protected:
  void SetUp() override { Kelm::Command_Arguments::Reset(); }
};

TEST_F(Command_Arguments, EmptyArgumentsKeepTheirPlace) {
  namespace A = Kelm::Command_Arguments;
  EXPECT_EQ(A::Argument(1), "");
  A::Add_Argument("a");
  A::Add_Argument("");
  A::Add_Argument("bc");
  EXPECT_EQ(A::Argument_Count(), 3);
  EXPECT_EQ(A::Argument(1), "a");
  EXPECT_EQ(A::Argument(2), "");
  EXPECT_EQ(A::Argument(3), "bc");
  EXPECT_EQ(A::Argument(4), "");
  EXPECT_THROW(A::Argument(0), Kelm::Constraint_Error);
  EXPECT_THROW(A::Argument(1025), Kelm::Constraint_Error);
}

TEST_F(Command_Arguments, StorageIsBoundedInCountAndCharacters) {
  namespace A = Kelm::Command_Arguments;
  A::Add_Argument(std::string(4000, 'a'));
  A::Add_Argument(std::string(96, 'b'));
  EXPECT_THROW(A::Add_Argument("c"), Kelm::Storage_Error);
  EXPECT_EQ(A::Argument(2), std::string(96, 'b'));
  A::Reset();
  for (int i = 0; i < 1024; ++i) A::Add_Argument("");
  EXPECT_THROW(A::Add_Argument(""), Kelm::Storage_Error);
  EXPECT_EQ(A::Argument_Count(), 1024);
}

TEST_F(Command_Arguments, NameIsCutAndStatusKept) {
  namespace A = Kelm::Command_Arguments;
  A::Set_Command_Name(std::string(200, 'n'));
  EXPECT_EQ(A::Command_Name(), std::string(128, 'n'));
  A::Set_Exit_Status(3);
  EXPECT_EQ(A::Exit_Status(), 3);
}

}  // namespace
