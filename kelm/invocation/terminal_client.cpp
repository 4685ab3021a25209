// The terminal client: its own operations after the stream's Read and Write.
#include "kelm/invocation/terminal_client.hpp"

namespace Kelm::Interfaces::Screens::Terminal::Client {

using Clients::No_Result;
using Clients::Pair_Result;

namespace {
const Objects::Interface_Description& Terminal_Interface = Terminal::Description;
}

Capability Terminal_Operations::Terminal_Cap() { return Cap_Of(Terminal_Interface); }

Size Terminal_Operations::Get_Size() {
  const Clients::Word_Pair pair = Pair_Result(Prepare(Terminal_Interface, "Get_Size"));
  return Size{pair.First, pair.Second};
}

void Terminal_Operations::Move_Cursor(Word a, Word b) {
  Objects::Call call = Prepare(Terminal_Interface, "Move_Cursor");
  call.Word(a).Word(b);
  call.Invoke();
}

void Terminal_Operations::Clear() { No_Result(Prepare(Terminal_Interface, "Clear")); }
void Terminal_Operations::Clear_To_End_Of_Line() { No_Result(Prepare(Terminal_Interface, "Clear_To_End_Of_Line")); }

void Terminal_Operations::Scroll(std::int32_t count) {
  Objects::Call call = Prepare(Terminal_Interface, "Scroll");
  call.Integer_32(count);
  call.Invoke();
}

void Terminal_Operations::Set_Attributes(bool first, bool second) {
  Objects::Call call = Prepare(Terminal_Interface, "Set_Attributes");
  call.Boolean(first).Boolean(second);
  call.Invoke();
}

Key Terminal_Operations::Read_Key() {
  const Clients::Word_Pair pair = Pair_Result(Prepare(Terminal_Interface, "Read_Key"));
  return Key{pair.First, pair.Second};
}

void Terminal_Operations::Disable_Line_Editing() { No_Result(Prepare(Terminal_Interface, "Disable_Line_Editing")); }
void Terminal_Operations::Enable_Line_Editing() { No_Result(Prepare(Terminal_Interface, "Enable_Line_Editing")); }
void Terminal_Operations::Enable_Echo() { No_Result(Prepare(Terminal_Interface, "Enable_Echo")); }
void Terminal_Operations::Disable_Echo() { No_Result(Prepare(Terminal_Interface, "Disable_Echo")); }

void Terminal_Operations::Set_Interrupt(Capability interrupt) {
  Objects::Call call = Prepare(Terminal_Interface, "Set_Interrupt");
  call.Cap(interrupt);
  call.Invoke();
}

Capability Terminal_Operations::Get_Size_Cap() { return Method_Cap_Of(Terminal_Interface, "Get_Size"); }
Capability Terminal_Operations::Move_Cursor_Cap() { return Method_Cap_Of(Terminal_Interface, "Move_Cursor"); }
Capability Terminal_Operations::Clear_Cap() { return Method_Cap_Of(Terminal_Interface, "Clear"); }
Capability Terminal_Operations::Clear_To_End_Of_Line_Cap() {
  return Method_Cap_Of(Terminal_Interface, "Clear_To_End_Of_Line");
}
Capability Terminal_Operations::Scroll_Cap() { return Method_Cap_Of(Terminal_Interface, "Scroll"); }
Capability Terminal_Operations::Set_Attributes_Cap() { return Method_Cap_Of(Terminal_Interface, "Set_Attributes"); }
Capability Terminal_Operations::Read_Key_Cap() { return Method_Cap_Of(Terminal_Interface, "Read_Key"); }
Capability Terminal_Operations::Disable_Line_Editing_Cap() {
  return Method_Cap_Of(Terminal_Interface, "Disable_Line_Editing");
}
Capability Terminal_Operations::Enable_Line_Editing_Cap() {
  return Method_Cap_Of(Terminal_Interface, "Enable_Line_Editing");
}
Capability Terminal_Operations::Enable_Echo_Cap() { return Method_Cap_Of(Terminal_Interface, "Enable_Echo"); }
Capability Terminal_Operations::Disable_Echo_Cap() { return Method_Cap_Of(Terminal_Interface, "Disable_Echo"); }
Capability Terminal_Operations::Set_Interrupt_Cap() { return Method_Cap_Of(Terminal_Interface, "Set_Interrupt"); }

Terminal_Client::Terminal_Client() : Client_Core(Terminal_Interface) {}
Terminal_Client Terminal_Client::New_Client(Capability interface) { return Clients::New<Terminal_Client>(interface); }

}  // namespace Kelm::Interfaces::Screens::Terminal::Client
