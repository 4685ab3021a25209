// The Files.Writable_Directory interface: a directory whose entries change.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/files_fixed_directory.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Files::Writable_Directory {

// Adds the operations that change a directory's entries to the description of a fixed directory.
// The parents form a chain from here through Fixed_Directory to Directory, which leads to
// Common.Tree and Files.Timestamped. Get_Writable_Directory takes an index, while the other
// operations added here go by name.
inline constexpr const Objects::Interface_Description* Parents[] = {&Fixed_Directory::Description};
// Create_File and Create_Directory return a capability, so a caller need not look the new entry up
// to get one. Rename, the two deletions and Add_Special_File return nothing.
inline constexpr std::string_view Operations[] = {"Get_Writable_Directory", "Create_File",  "Create_Directory",
                                                  "Rename",                 "Delete_File",  "Delete_Directory",
                                                  "Add_Special_File"};
inline constexpr Objects::Interface_Description Description{"Files.Writable_Directory", Parents, Operations};

namespace Remote {
using Get_Writable_Directory =
    Objects::Operation<Description, "Get_Writable_Directory", Messages::Cap(Messages::Index)>;
using Create_File = Objects::Operation<Description, "Create_File", Messages::Cap(Messages::Text)>;
using Create_Directory = Objects::Operation<Description, "Create_Directory", Messages::Cap(Messages::Text)>;
// The two names travel as two items of one buffer.
using Rename = Objects::Operation<Description, "Rename", void(Messages::Text_Item, Messages::Text_Item)>;
using Delete_File = Objects::Operation<Description, "Delete_File", void(Messages::Text)>;
using Delete_Directory = Objects::Operation<Description, "Delete_Directory", void(Messages::Text)>;
using Add_Special_File = Objects::Operation<Description, "Add_Special_File", void(Messages::Text, Messages::Cap)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Files::Writable_Directory
