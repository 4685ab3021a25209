// The Files.Fixed_Directory interface: a directory whose files may be written, but not its entries.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/files_directory.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Files::Fixed_Directory {

// Extends the directory description with three operations that take an index and return a
// capability. Its one parent already leads to Common.Tree and Files.Timestamped, so neither is
// listed again. Creating, renaming and deleting entries belong to Files.Writable_Directory, which
// has this description as its parent.
inline constexpr const Objects::Interface_Description* Parents[] = {&Directory::Description};
inline constexpr std::string_view Operations[] = {"Get_Writable_File", "Get_Fixed_Directory", "Get_Special_File"};
inline constexpr Objects::Interface_Description Description{"Files.Fixed_Directory", Parents, Operations};

namespace Remote {
using Get_Writable_File = Objects::Operation<Description, "Get_Writable_File", Messages::Cap(Messages::Index)>;
using Get_Fixed_Directory = Objects::Operation<Description, "Get_Fixed_Directory", Messages::Cap(Messages::Index)>;
using Get_Special_File = Objects::Operation<Description, "Get_Special_File", Messages::Cap(Messages::Index)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Files::Fixed_Directory
