// The Screens.Terminal interface: a byte stream with keys, size and screen control.
#pragma once

#include <cstdint>

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/streams_stream.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Screens::Terminal {

inline constexpr const Objects::Interface_Description* Parents[] = {&Streams::Stream::Description};
inline constexpr std::string_view Operations[] = {
    "Get_Size", "Move_Cursor",          "Clear",               "Clear_To_End_Of_Line", "Scroll",      "Set_Attributes",
    "Read_Key", "Disable_Line_Editing", "Enable_Line_Editing", "Enable_Echo",          "Disable_Echo", "Set_Interrupt"};
inline constexpr Objects::Interface_Description Description{"Screens.Terminal", Parents, Operations};

namespace Remote {
using Get_Size = Objects::Operation<Description, "Get_Size", Messages::Word_Pair()>;
using Move_Cursor = Objects::Operation<Description, "Move_Cursor", void(Kelm::Word, Kelm::Word)>;
using Clear = Objects::Operation<Description, "Clear", void()>;
using Clear_To_End_Of_Line = Objects::Operation<Description, "Clear_To_End_Of_Line", void()>;
using Scroll = Objects::Operation<Description, "Scroll", void(std::int32_t)>;
using Set_Attributes = Objects::Operation<Description, "Set_Attributes", void(bool, bool)>;
using Read_Key = Objects::Operation<Description, "Read_Key", Messages::Word_Pair()>;
using Disable_Line_Editing = Objects::Operation<Description, "Disable_Line_Editing", void()>;
using Enable_Line_Editing = Objects::Operation<Description, "Enable_Line_Editing", void()>;
using Enable_Echo = Objects::Operation<Description, "Enable_Echo", void()>;
using Disable_Echo = Objects::Operation<Description, "Disable_Echo", void()>;
using Set_Interrupt = Objects::Operation<Description, "Set_Interrupt", void(Messages::Cap)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Screens::Terminal
