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

// Words 0 and 1 of Get_Size's reply, each 0 when it lacks it.
struct Size {
  Word Width = 0;   // columns
  Word Height = 0;
};

// Words 0 and 1 of Read_Key's reply, each 0 when it lacks it: a code point
// below 0x110000 for a key that types a character (control keys as their
// codes), 0x110000 and above for a key without one; and the flag bits that
// qualify it.
struct Key {
  Word Code = 0;
  Word Modifiers = 0;
};

namespace Remote {
using Get_Size = Objects::Operation<Description, "Get_Size", Size()>;
using Move_Cursor = Objects::Operation<Description, "Move_Cursor", void(Kelm::Word, Kelm::Word)>;
using Clear = Objects::Operation<Description, "Clear", void()>;
using Clear_To_End_Of_Line = Objects::Operation<Description, "Clear_To_End_Of_Line", void()>;
using Scroll = Objects::Operation<Description, "Scroll", void(std::int32_t)>;
using Set_Attributes = Objects::Operation<Description, "Set_Attributes", void(bool, bool)>;
using Read_Key = Objects::Operation<Description, "Read_Key", Key()>;
using Disable_Line_Editing = Objects::Operation<Description, "Disable_Line_Editing", void()>;
using Enable_Line_Editing = Objects::Operation<Description, "Enable_Line_Editing", void()>;
using Enable_Echo = Objects::Operation<Description, "Enable_Echo", void()>;
using Disable_Echo = Objects::Operation<Description, "Disable_Echo", void()>;
using Set_Interrupt = Objects::Operation<Description, "Set_Interrupt", void(Messages::Cap)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Screens::Terminal

template <>
struct Kelm::Interfaces::Messages::Wire<Kelm::Interfaces::Screens::Terminal::Size>
    : Two_Words<Kelm::Interfaces::Screens::Terminal::Size> {};
template <>
struct Kelm::Interfaces::Messages::Wire<Kelm::Interfaces::Screens::Terminal::Key>
    : Two_Words<Kelm::Interfaces::Screens::Terminal::Key> {};
