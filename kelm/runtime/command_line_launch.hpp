// A program's launch: its declarations by name, the handshake on capability 2,
// the binding of what arrives, and the exit and failure replies at its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kelm/invocation/invocation.hpp"

namespace Kelm::Command_Line::Items {

// A view of buffer items: element n (1 .. Count) is buffer item First + n - 1.
struct Item_List {
  const std::uint8_t* Buffer = nullptr;
  std::size_t Length = 0;
  int First = 1;
  int Count = 0;
};

// Element n of the list as a text; empty when Count < n or the buffer is short.
std::string Item(const Item_List& list, int n);

}  // namespace Kelm::Command_Line::Items

namespace Kelm::Command_Line {

inline constexpr Items::Item_List No_Items{};

}  // namespace Kelm::Command_Line

namespace Kelm::Command_Line::Launch {

using Kelm::Capability;

inline constexpr int Max_Caps = 64;
inline constexpr std::size_t Items_Size = 4096;

// What a main procedure keeps from its launch; every field starts at zero.
struct Launch_Record {
  Kelm::Invocation::Invocation_Record Message{};
  Capability Caps[Max_Caps] = {};
  int Cap_Count = 0;
  Kelm::Word Words[8] = {};
  std::uint8_t Items[Items_Size] = {};
  std::size_t Items_Length = 0;
  Kelm::Word Reply_Words[8] = {};  // 1 .. 7 used
  int Reply_Word_Last = 0;
  Capability Reply_Caps[4] = {};
  int Reply_Cap_Count = 0;
  std::uint8_t Reply_Items[Items_Size] = {};
  std::size_t Reply_Items_Length = 0;
};

// Declaring, before Receive_Launch. Names are the role or argument names.
void Declare_Cap(std::string_view name, int slot, bool required);
void Declare_Word(std::string_view name, int index, Kelm::Word default_value);
void Declare_Boolean(std::string_view name, int index, bool default_value);
void Declare_Required_Word(std::string_view name, int index);
void Declare_Text_Item(std::string_view name, int item, std::string_view default_text);
void Declare_Required_Text_Item(std::string_view name, int item);
void Declare_List(std::string_view name, int first_item, int count_word);

// Waits for the launch invocation on capability 2 and binds it; a launch that
// does not bind fails with Kelm::Last_Chance::Failed after the reply
// capability is kept, so the text reaches the launcher.
void Receive_Launch(Launch_Record& record);

Capability Cap(const Launch_Record& record, int slot);
// Words[index]; named after the launch's words, so the type is spelt Kelm::Word here.
Kelm::Word Word(const Launch_Record& record, int index);
bool Boolean_Word(const Launch_Record& record, int index);
std::string Text_Item(const Launch_Record& record, int n);
Items::Item_List Text_List(const Launch_Record& record, int first, int count_word);

void Bind_Role(const Launch_Record& record, std::string_view role, int slot);
void Bind_Standard_Input(const Launch_Record& record, int slot);
void Bind_Standard_Output(const Launch_Record& record, int slot);
void Bind_Standard_Error(const Launch_Record& record, int slot);
// Passes the package name and Cap(record, slot) to the paths' library binding.
void Bind_Library(const Launch_Record& record, std::string_view package_name, int slot);
void Set_Arguments(std::string_view command_name, const Items::Item_List& list);

int Declaration_Count();
std::string Declaration_Name(int n);
Capability Declared_Cap(int n);
Capability Reply_Cap();

// What one declaration holds; for checking a program's manifest against it.
struct Declaration_Info {
  char Kind = 'c';  // c, w, s or l
  std::string Name;
  bool Required = false;
  int Position = 0;
  int Count_Word = 0;
  Kelm::Word Default = 0;
  std::string Default_Text;
};
Declaration_Info Declaration(int n);

// The exit reply's contents.
void Set_Reply_Word(Launch_Record& record, int index, Kelm::Word value);
void Set_Reply_Boolean(Launch_Record& record, int index, bool value);
void Set_Reply_Cap(Launch_Record& record, int index, Capability cap);
void Add_Reply_Item(Launch_Record& record, std::string_view text);

// The end of a process.
// Answers the launch with the exit status and the reply words, caps and items,
// or with a failure when standard output or error cannot be flushed; nothing
// at all when no reply capability is kept.
void Reply_Exit_Status(Launch_Record& record);
// Answers the launch with status 1 and the text.
void Reply_Failure(std::string_view text);
// Flushes standard output and error, and releases the open files; failures
// are ignored.
void Finish_Standard_Output();
void Send_Failure(std::string_view text);
// The last-chance handler installed when the launch has a reply capability.
void Last_Chance_Reply(std::string_view text);

}  // namespace Kelm::Command_Line::Launch
