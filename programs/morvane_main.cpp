// morvane: the console line editor with a tiny interpreter, for the boot
// tests that type at it. It ignores the interrupt signal, so the interrupt
// key throws the current line away instead of ending the program.
#include "programs/morvane_main.hpp"

#include "kelm/invocation/objects.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/invocation/terminal_client.hpp"
#include "kelm/runtime/command_line_launch.hpp"
#include "programs/morvane.hpp"

namespace Kelm::Core {

void Morvane_Main() {
  namespace Launch = Kelm::Command_Line::Launch;
  static Launch::Launch_Record record;
  Launch::Declare_Cap("Screens.Console", 0, false);
  Launch::Declare_Cap("Caps.Handle_Signal", 1, false);
  Launch::Receive_Launch(record);
  try {
    Launch::Bind_Role(record, "Screens.Console", 0);
    Kelm::Interfaces::Screens::Terminal::Client::Terminal_Client console;
    console.Init(Launch::Cap(record, 0));
    Launch::Bind_Role(record, "Caps.Handle_Signal", 1);
    Kelm::System_Calls::Use_Capabilities(0, 0, 0, 0, Launch::Cap(record, 1));
    // Named signal 0 is the interrupt; whether it was accepted is not looked at.
    (void)Kelm::System_Calls::Ignore_Named_Signal(0);
    Launch::Set_Arguments("Kelm.Core.Morvane", Kelm::Command_Line::No_Items);
    Morvane::Run(console);
    Launch::Reply_Exit_Status(record);
  } catch (const Kelm::Interfaces::Objects::Interrupted&) {
    Launch::Reply_Failure("interrupted");
  }
}

}  // namespace Kelm::Core
