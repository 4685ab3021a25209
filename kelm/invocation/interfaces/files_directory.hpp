// The Files.Directory interface: a tree of files with kinds, sizes and times.
#pragma once

#include <cstdint>

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/common_tree.hpp"
#include "kelm/invocation/interfaces/files_timestamped.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Files::Directory {

// Describes a directory as a tree with times of its own, adding per-entry details and ways to get
// at the entries. The operations added here all take an index; three return capabilities and the
// rest return a kind, a size or a time. File_Kind is separate from the tree's Entry_Kind, and
// value 1 means ORDINARY_FILE here but LEAF there.
enum class File_Kind : std::uint32_t { DIRECTORY = 0, ORDINARY_FILE = 1, SPECIAL_FILE = 2 };
// Must stay one above the highest File_Kind value, because Entry_File_Kind passes both to
// Messages::Enumeration.
inline constexpr std::uint32_t File_Kind_Count = 3;

inline constexpr const Objects::Interface_Description* Parents[] = {&Common::Tree::Description,
                                                                    &Timestamped::Description};
// Holds only what this interface adds: Entry_Count and Find_Entry belong to the tree parent,
// Created and Modified to the timestamped one.
inline constexpr std::string_view Operations[] = {"Entry_File_Kind",   "Entry_Size",    "Entry_Created",
                                                  "Entry_Modified",    "Get_Ordinary_File", "Get_Directory",
                                                  "Get_Special_Reader"};
inline constexpr Objects::Interface_Description Description{"Files.Directory", Parents, Operations};

namespace Remote {
using Entry_File_Kind = Objects::Operation<Description, "Entry_File_Kind",
                                           Messages::Enumeration<File_Kind, File_Kind_Count>(Messages::Index)>;
using Entry_Size = Objects::Operation<Description, "Entry_Size", Messages::Natural(Messages::Index)>;
using Entry_Created = Objects::Operation<Description, "Entry_Created", Messages::Time(Messages::Index)>;
using Entry_Modified = Objects::Operation<Description, "Entry_Modified", Messages::Time(Messages::Index)>;
using Get_Ordinary_File = Objects::Operation<Description, "Get_Ordinary_File", Messages::Cap(Messages::Index)>;
using Get_Directory = Objects::Operation<Description, "Get_Directory", Messages::Cap(Messages::Index)>;
using Get_Special_Reader = Objects::Operation<Description, "Get_Special_Reader", Messages::Cap(Messages::Index)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Files::Directory
