// The terminal client: its own operations after the stream's Read and Write.
#include "kelm/invocation/terminal_client.hpp"

namespace Kelm::Interfaces::Screens::Terminal::Client {

namespace Ops = Terminal::Remote;

Capability Terminal_Operations::Terminal_Cap() { return Cap_Of(Terminal::Description); }

Size Terminal_Operations::Get_Size() { return Remote<Ops::Get_Size>(); }

void Terminal_Operations::Move_Cursor(Word a, Word b) { Remote<Ops::Move_Cursor>(a, b); }
void Terminal_Operations::Clear() { Remote<Ops::Clear>(); }
void Terminal_Operations::Clear_To_End_Of_Line() { Remote<Ops::Clear_To_End_Of_Line>(); }
void Terminal_Operations::Scroll(std::int32_t count) { Remote<Ops::Scroll>(count); }
void Terminal_Operations::Set_Attributes(bool first, bool second) { Remote<Ops::Set_Attributes>(first, second); }

Key Terminal_Operations::Read_Key() { return Remote<Ops::Read_Key>(); }

void Terminal_Operations::Disable_Line_Editing() { Remote<Ops::Disable_Line_Editing>(); }
void Terminal_Operations::Enable_Line_Editing() { Remote<Ops::Enable_Line_Editing>(); }
void Terminal_Operations::Enable_Echo() { Remote<Ops::Enable_Echo>(); }
void Terminal_Operations::Disable_Echo() { Remote<Ops::Disable_Echo>(); }
void Terminal_Operations::Set_Interrupt(Capability interrupt) { Remote<Ops::Set_Interrupt>(interrupt); }

Capability Terminal_Operations::Get_Size_Cap() { return Method_Cap<Ops::Get_Size>(); }
Capability Terminal_Operations::Move_Cursor_Cap() { return Method_Cap<Ops::Move_Cursor>(); }
Capability Terminal_Operations::Clear_Cap() { return Method_Cap<Ops::Clear>(); }
Capability Terminal_Operations::Clear_To_End_Of_Line_Cap() { return Method_Cap<Ops::Clear_To_End_Of_Line>(); }
Capability Terminal_Operations::Scroll_Cap() { return Method_Cap<Ops::Scroll>(); }
Capability Terminal_Operations::Set_Attributes_Cap() { return Method_Cap<Ops::Set_Attributes>(); }
Capability Terminal_Operations::Read_Key_Cap() { return Method_Cap<Ops::Read_Key>(); }
Capability Terminal_Operations::Disable_Line_Editing_Cap() { return Method_Cap<Ops::Disable_Line_Editing>(); }
Capability Terminal_Operations::Enable_Line_Editing_Cap() { return Method_Cap<Ops::Enable_Line_Editing>(); }
Capability Terminal_Operations::Enable_Echo_Cap() { return Method_Cap<Ops::Enable_Echo>(); }
Capability Terminal_Operations::Disable_Echo_Cap() { return Method_Cap<Ops::Disable_Echo>(); }
Capability Terminal_Operations::Set_Interrupt_Cap() { return Method_Cap<Ops::Set_Interrupt>(); }

Terminal_Client::Terminal_Client() : Client_Core(Objects::Layout_Of<Terminal::Description>) {}
Terminal_Client Terminal_Client::New_Client(Capability interface) { return Clients::New<Terminal_Client>(interface); }

}  // namespace Kelm::Interfaces::Screens::Terminal::Client
