// The Common.Tree interface: numbered entries with names, kinds, branches and leaves.
#pragma once

#include <cstdint>

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Common::Tree {

// Describes a tree whose entries are addressed by index. Find_Entry takes a text and returns a
// Natural, Entry_Count takes nothing, and the other operations take an index. Entry_Kind gives the
// values that Entry_Kind_Of returns, and the directory interfaces build on this description
// through their parents.
enum class Entry_Kind : std::uint32_t { BRANCH = 0, LEAF = 1, OTHER = 2 };
// One more than the highest Entry_Kind value. It goes to Messages::Enumeration together with the
// enum, so a new kind must raise it too.
inline constexpr std::uint32_t Entry_Kind_Count = 3;

inline constexpr std::string_view Operations[] = {"Entry_Count", "Entry_Name", "Entry_Kind_Of",
                                                  "Find_Entry",  "Get_Branch", "Get_Leaf"};
inline constexpr Objects::Interface_Description Description{"Common.Tree", {}, Operations};

namespace Remote {
using Entry_Count = Objects::Operation<Description, "Entry_Count", Messages::Natural()>;
using Entry_Name = Objects::Operation<Description, "Entry_Name", Messages::Text(Messages::Index)>;
using Entry_Kind_Of = Objects::Operation<Description, "Entry_Kind_Of",
                                         Messages::Enumeration<Entry_Kind, Entry_Kind_Count>(Messages::Index)>;
using Find_Entry = Objects::Operation<Description, "Find_Entry", Messages::Natural(Messages::Text)>;
using Get_Branch = Objects::Operation<Description, "Get_Branch", Messages::Cap(Messages::Index)>;
using Get_Leaf = Objects::Operation<Description, "Get_Leaf", Messages::Cap(Messages::Index)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Common::Tree
