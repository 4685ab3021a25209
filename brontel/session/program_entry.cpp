// brontel's main procedure. It handles one failure itself, an interrupted
// capability call; every other one is the last-chance handler's.
#include "brontel/session/program_entry.hpp"

#include <string>

#include "brontel/session/run.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/invocation/objects.hpp"
#include "kelm/runtime/command_line_launch.hpp"

namespace Language::Brontel {

namespace Launch = Kelm::Command_Line::Launch;

void Declare_Launch() {
  Launch::Declare_Cap("Streams.Standard_Input", 0, false);
  Launch::Declare_Cap("Streams.Standard_Output", 1, false);
  Launch::Declare_Cap("Streams.Standard_Error", 2, false);
  Launch::Declare_Cap("Screens.Console", 3, false);
  Launch::Declare_Cap("Files.Package_State", 4, false);
  Launch::Declare_Cap("Files.Package_Library", 5, false);
  Launch::Declare_Text_Item("Expression", 1, "");
  Launch::Declare_Text_Item("Main", 2, "");
  Launch::Declare_Cap("Directory", 6, true);
  Launch::Declare_Word("Directory'Selector", 0, 0);
  Launch::Declare_Word("Core", 1, Default_Core);
  Launch::Declare_Boolean("Report", 2, false);
}

void Brontel_Main_With(::Brontel::Repl::Language& language) {
  namespace Directory_Interface = Kelm::Interfaces::Files::Directory;
  namespace Writable_Interface = Kelm::Interfaces::Files::Writable_Directory;
  static Launch::Launch_Record record;
  try {
    // The declarations belong to the process: a second run in one process
    // (a test's) finds them made already.
    if (Launch::Declaration_Count() == 0) Declare_Launch();
    Launch::Receive_Launch(record);
    Launch::Bind_Role(record, "Streams.Standard_Input", 0);
    Launch::Bind_Role(record, "Streams.Standard_Output", 1);
    Launch::Bind_Role(record, "Streams.Standard_Error", 2);
    Launch::Bind_Role(record, "Screens.Console", 3);
    Kelm::Interfaces::Screens::Terminal::Client::Terminal_Client console;
    console.Init(Launch::Cap(record, 3));
    Launch::Bind_Role(record, "Files.Package_State", 4);
    Launch::Bind_Role(record, "Files.Package_Library", 5);
    Directory_Interface::Client::Directory_Client read_only;
    Writable_Interface::Client::Writable_Directory_Client writable;
    Directory_Interface::Directory_Object* directory = nullptr;
    switch (Launch::Word(record, 0)) {
      case 0:
        read_only.Init(Launch::Cap(record, 6));
        directory = &read_only;
        break;
      case 1:
        writable.Init(Launch::Cap(record, 6));
        directory = &writable;
        break;
      default: throw Kelm::Constraint_Error("Directory: no such interface in its list");
    }
    Launch::Set_Arguments("Language.Brontel.Brontel", Kelm::Command_Line::No_Items);
    const std::uint32_t core = Launch::Word(record, 1);
    const bool report = Launch::Boolean_Word(record, 2);
    const std::string main = Launch::Text_Item(record, 2);
    const std::string expression = Launch::Text_Item(record, 1);
    Brontel(console, expression, main, *directory, core, report, language);
    Launch::Reply_Exit_Status(record);
  } catch (const Kelm::Interfaces::Objects::Interrupted&) {
    Launch::Reply_Failure("interrupted");
  } catch (const ::Brontel::Compile_Error& e) {
    // Only a handle's creation lets one pass: the Prelude is missing or does
    // not compile, in every mode, the loop's too (its errors are reported).
    Launch::Reply_Failure(e.Message());
  }
}

}  // namespace Language::Brontel
