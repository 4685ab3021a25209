// The limits of a program's launch declarations and their messages. The
// declaration table is the process's own, so this runs in a process of its own,
// one step after another.
#include <gtest/gtest.h>

#include <string>

#include "kelm/runtime/command_line_launch.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/support/messages.hpp"

namespace {

namespace Launch = Kelm::Command_Line::Launch;
using Test_Support::Message_Of;

TEST(Launch_Declarations, EachLimitHasItsMessage) {
  // Capability slots 0 .. 63.
  for (int slot : {-1, Kelm::Command_Line::Launch::Max_Caps}) {
    EXPECT_EQ(Message_Of<Kelm::Constraint_Error>([slot] { Launch::Declare_Cap("Far", slot, false); }),
              "too many caps declared")
        << slot;
  }
  Launch::Declare_Cap("Last", Launch::Max_Caps - 1, false);

  // The defaults of the text items share 1,024 characters; a refused one
  // takes none of them.
  Launch::Declare_Text_Item("Long", 1, std::string(1000, 'd'));
  EXPECT_EQ(Message_Of<Kelm::Constraint_Error>([] { Launch::Declare_Text_Item("Over", 2, std::string(25, 'e')); }),
            "string defaults too long");
  Launch::Declare_Text_Item("Fits", 2, std::string(24, 'e'));

  // 96 declarations in all: three are made above.
  for (int i = 3; i < 96; ++i) Launch::Declare_Word("W" + std::to_string(i), i % 8, 0);
  EXPECT_EQ(Message_Of<Kelm::Constraint_Error>([] { Launch::Declare_Word("One_More", 0, 0); }),
            "too many launch declarations");
  EXPECT_EQ(Message_Of<Kelm::Constraint_Error>([] { Launch::Declare_Text_Item("More", 3, ""); }),
            "too many launch declarations");
}

}  // namespace
