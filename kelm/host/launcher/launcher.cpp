// The host launcher: manifest and command line to a launch, the process
// capability with its exit, delivery on capability 2, and the exit status.
#include "kelm/host/launcher/launcher.hpp"

#include <unistd.h>

#include <cstring>
#include <memory>

#include "kelm/host/endpoints.hpp"
#include "kelm/host/file_services.hpp"
#include "kelm/host/launcher/file_roles.hpp"
#include "kelm/host/linux_streams.hpp"
#include "kelm/host/process_services.hpp"
#include "kelm/host/services.hpp"
#include "kelm/host/signals.hpp"
#include "kelm/host/stream_services.hpp"
#include "kelm/runtime/command_line_launch.hpp"
#include "kelm/runtime/last_chance.hpp"

namespace Kelm::Host::Launcher {

namespace {

// False when the text could not all be written.
bool Write_Text(int fd, std::string_view text) {
  return Linux_Streams::Write_All(fd, reinterpret_cast<const std::byte*>(text.data()), text.size()) == Fault::NONE;
}

// One line on standard error: "NAME: TEXT", line ends inside the text shown as
// blanks; it starts a line of its own at the console.
void Put_Failure(const std::string& name, std::string_view text) {
  Linux_Streams::End_Console_Line();
  std::string line = name + ": ";
  // Each CR or LF becomes one blank, and blanks left at the end are then trimmed, so "disk
  // full\r\n" ends in "disk full". An empty text leaves just "NAME:", because the blank after the
  // colon is trimmed too.
  for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  // A failed write to a standard stream says why, which only this side knows.
  const std::string_view streams[] = {"", Kelm::Last_Chance::Standard_Output_Write_Failed,
                                      Kelm::Last_Chance::Standard_Error_Write_Failed};
  // The array index is the descriptor number. Entry 0 is a filler that the loop skips, so an empty
  // text never matches a stream. The match is on the whole text, so callers must pass the
  // Last_Chance constant unaltered to get the reason appended.
  for (int fd = 1; fd <= 2; ++fd)
    if (text == streams[fd]) {
      const std::string reason = Linux_Streams::Write_Failure_Reason(fd);
      if (!reason.empty()) line += " (" + reason + ")";
    }
  (void)Write_Text(2, line + "\n");
}

// The handler shares ownership of the outcome, so it stays valid as long as the capability exists.
// It just records the status, and Run turns it into an exit status afterwards; a second call would
// overwrite the first word.
Object_Ref Make_Process(const std::shared_ptr<Outcome>& outcome) {
  namespace Process_Interface = Kelm::Interfaces::Processes::Process;
  return Make_Interface(Process_Interface::Description, {Serve<Process_Interface::Remote::Exit_Process>([outcome](Word status) {
                                                 outcome->Exited = true;
                                                 outcome->Exit_Word = static_cast<int>(status);
                                               }),
                                               Process_Services::Heap_Interface_Method(),
                                               Process_Services::Publish_Interface_Method()});
}

// Tries the launcher's own streams, console and clock first, then the program's Make_Service, then
// the system capabilities. A null result always comes with a text in problem, which makes Run
// refuse the launch.
Object_Ref Make_Role_Service(const Program& program, const Role& role, std::string& problem) {
  switch (role.Kind) {
    case Service_Kind::STREAM_INPUT: return Stream_Services::Make_Standard_Input();
    case Service_Kind::STREAM_OUTPUT: return Stream_Services::Make_Standard_Output();
    case Service_Kind::STREAM_ERROR: return Stream_Services::Make_Standard_Error();
    // An interface with any other name leaves the switch and is offered to the program's
    // Make_Service.
    case Service_Kind::INTERFACE_CAP:
      if (role.Interface == "Screens.Terminal") return Stream_Services::Make_Console();
      if (role.Interface == "Time.Clock") return Stream_Services::Make_Clock();
      break;
    default:
      break;
  }
  if (program.Make_Service != nullptr) {
    if (Object_Ref object = program.Make_Service(role)) return object;
    // A folder role refused says why: the folder it could not have.
    if (File_Roles::Is_File_Role(role) && !File_Roles::Last_Problem().empty()) {
      problem = File_Roles::Last_Problem();
      return nullptr;
    }
  }
  // The system capabilities, after the program's own services so that a test
  // program can put one of its own in their place.
  switch (role.Kind) {
    case Service_Kind::SYSTEM_CREATE_ENDPOINT: return Endpoints::Make_Create_Endpoint();
    case Service_Kind::SYSTEM_HANDLE_SIGNAL: return Signals::Make_Handle_Signal();
    default: break;
  }
  problem = "this host has no service for the role " + role.Name;
  return nullptr;
}

// Null has two meanings here: with a text in problem the launch is refused, with problem empty the
// null itself is delivered as the capability.
Object_Ref Make_Cap(const Program& program, const Command_Manifest& manifest, const Cap_Request& request,
                    std::string& problem) {
  switch (request.Of) {
    case Cap_Request::Kind::ROLE:
      // Role_Index is used without a range check, so the plan, also after Adjust_Launch, must keep
      // it within manifest.Roles.
      return Make_Role_Service(program, manifest.Roles[static_cast<std::size_t>(request.Role_Index)], problem);
    case Cap_Request::Kind::DIRECTORY: {
      Fault fault{};
      Object_Ref directory = File_Services::Open_Directory(
          request.Path, request.Writable ? Linux_Files::Access::WRITABLE : Linux_Files::Access::READ_ONLY, fault);
      if (!directory) problem = "'" + request.Path + "' cannot be opened as a folder";
      return directory;
    }
    // A missing maker, or one that returns null, sets no problem, so the program receives a null
    // capability in this place.
    case Cap_Request::Kind::CUSTOM:
      if (request.Make) return request.Make();
      return nullptr;
  }
  return nullptr;
}

}  // namespace

// Status 2 means the launch was refused before the process started; 1 means the program failed, or
// the help text could not be written. Each early return stores its status in the caller's outcome
// as well as returning it.
int Run(const Program& program, const std::vector<std::string>& arguments, Outcome* result) {
  Outcome local;
  Outcome& out = result != nullptr ? *result : local;
  Command_Manifest manifest;
  try {
    manifest = Parse_Manifest(program.Manifest);
  } catch (const Manifest_Error& e) {
    // The program's name comes from the manifest, so until that has been parsed the launcher
    // reports under its own.
    Put_Failure("launcher", "the program's manifest is wrong: " + e.Message());
    return out.Status = 2;
  }
  const std::string name = manifest.Value("name");
  Command_Line_Result parsed = Parse_Command_Line(manifest, arguments, program.Host_Options, program.Check_Arguments);
  if (parsed.Result == Command_Line_Result::Outcome::HELP) {
    if (Write_Text(1, Help_Text(manifest, program.Host_Options))) return out.Status = 0;
    Put_Failure(name, Kelm::Last_Chance::Standard_Output_Write_Failed);
    return out.Status = 1;
  }
  if (parsed.Result == Command_Line_Result::Outcome::REFUSED) {
    Put_Failure(name, parsed.Message);
    return out.Status = 2;
  }
  Launch_Plan& plan = parsed.Plan;
  // Runs before capabilities are made and words counted, so an adjusted plan passes through the
  // same checks as a parsed one.
  if (program.Adjust_Launch != nullptr) program.Adjust_Launch(plan);

  Host_Message launch;
  for (const Cap_Request& request : plan.Caps) {
    std::string problem;
    Object_Ref object = Make_Cap(program, manifest, request, problem);
    if (!object && !problem.empty()) {
      Put_Failure(name, problem);
      return out.Status = 2;
    }
    // Null objects are pushed too: leaving one out would shift every later capability to a wrong
    // position.
    launch.Caps.push_back(std::move(object));
  }
  if (plan.Words.size() > Max_Launch_Words) {
    Put_Failure(name, "the command line gives more than 8 words");
    return out.Status = 2;
  }
  launch.Words = plan.Words;
  // The vector starts as zeros, so bytes that Fill_Launch_Buffer does not write are delivered as
  // zeros.
  std::vector<std::uint8_t> buffer(Launch_Buffer_Size);
  std::size_t used = 0;
  std::string problem;
  if (!Fill_Launch_Buffer(plan, buffer.data(), used, problem)) {
    Put_Failure(name, problem);
    return out.Status = 2;
  }
  // The whole buffer goes, zeros after the items, so that a failure text may
  // use all of it.
  launch.Bytes.resize(Launch_Buffer_Size);
  std::memcpy(launch.Bytes.data(), buffer.data(), Launch_Buffer_Size);
  launch.Buffer_Length = Launch_Buffer_Size;
  launch.Writable = true;
  // The reply callback and the exit handler write here rather than into the caller's outcome, so
  // neither holds a reference into this call's frame.
  auto shared = std::make_shared<Outcome>();
  launch.On_Reply = [shared](const Reply_Message& reply) {
    // The first reply decides; later ones are ignored.
    if (shared->Replied) return;
    shared->Replied = true;
    // An error reply or one without words counts as failure, and any non-zero word becomes 1: a
    // first word of 7 gives status 1.
    Word status = reply.Error ? 1 : (reply.Words.empty() ? 1 : reply.Words[0]);
    shared->Status = status == 0 ? 0 : 1;
    if (shared->Status != 0 && !reply.Error && reply.Words.size() >= 2) {
      // Word 1 is the text length claimed by the program, cut to the buffer's real size: a claim
      // of 5000 over a 4096-byte buffer copies 4096 bytes.
      std::size_t n = std::min<std::size_t>(reply.Words[1], reply.Message_Buffer.size());
      shared->Failure_Text.assign(reinterpret_cast<const char*>(reply.Message_Buffer.data()), n);
    }
  };

  Install_At(1, Make_Process(shared));
  auto queue = Make_Receive_Queue();
  // The launch is queued before the process runs, so it is already waiting at the first receive on
  // capability 2.
  Queue_Message(*queue, std::move(launch));
  Install_At(2, As_Object(queue));

  Kelm::Process::Run(program.Main);
  // The process has ended: its capabilities go now, while every host table
  // they refer to still exists.
  Reset();

  // Copied after Reset, so the caller's outcome also holds anything recorded while the
  // capabilities were released.
  out = *shared;
  if (out.Replied) {
    if (out.Status != 0 && !out.Failure_Text.empty()) Put_Failure(name, out.Failure_Text);
    // A process that answered its launch and then failed (a serving process
    // whose loop raised) exits with a non-zero word: that is a failure too.
    if (out.Exited && out.Exit_Word != 0) out.Status = 1;
  } else {
    // Without a reply the exit word decides: exit 0 gives 0, exit 5 gives 1, and ending with
    // neither a reply nor an exit gives 1.
    out.Status = out.Exited ? (out.Exit_Word == 0 ? 0 : 1) : 1;
  }
  return out.Status;
}

// Turns the manifest into the declarations it implies, pairs them by name with those actually
// made, then reports whatever is left over on either side.
std::vector<std::string> Check_Declarations(const Command_Manifest& manifest) {
  namespace Launch = Kelm::Command_Line::Launch;
  std::vector<std::string> problems;
  std::vector<Launch::Declaration_Info> expected;
  for (const Role& role : manifest.Roles) expected.push_back({'c', role.Name, false, role.Slot, 0, 0, {}});
  for (const Argument& a : manifest.Arguments) {
    Launch::Declaration_Info d;
    d.Name = a.Name;
    d.Position = a.Place;
    // Naturals and booleans are both words of kind 'w', so declaring one as the other is not
    // reported as another kind; at most their defaults differ.
    switch (a.Type) {
      case Argument_Type::STRING:
        d.Kind = 's';
        d.Default_Text = a.Default;
        break;
      case Argument_Type::LIST:
        d.Kind = 'l';
        break;
      case Argument_Type::NATURAL:
        d.Kind = 'w';
        // std::stoul throws on text that does not start with a number, so a natural's default must
        // be numeric by now.
        d.Default = a.Has_Default ? static_cast<Word>(std::stoul(a.Default)) : 0;
        break;
      case Argument_Type::BOOLEAN:
        d.Kind = 'w';
        d.Default = a.Default == "True" ? 1 : 0;
        break;
      case Argument_Type::INTERFACE:
        d.Kind = 'c';
        break;
    }
    expected.push_back(d);
    // An interface argument with a selector implies two declarations: the capability, and a word
    // that has its own name and position. A negative Selector_Word means there is none.
    if (a.Type == Argument_Type::INTERFACE && a.Selector_Word >= 0)
      expected.push_back({'w', a.Selector_Name(), false, a.Selector_Word, 0, 0, {}});
  }
  // Declarations are numbered from 1, so one extra element lets the number serve as index; element
  // 0 stays unused.
  std::vector<bool> matched(static_cast<std::size_t>(Launch::Declaration_Count()) + 1);
  for (const Launch::Declaration_Info& e : expected) {
    // 0 means not found. With duplicate names the last wins: if 2 and 5 share a name, 5 is matched
    // and 2 is reported below as not in the manifest.
    int found = 0;
    for (int n = 1; n <= Launch::Declaration_Count(); ++n)
      if (Launch::Declaration(n).Name == e.Name) found = n;
    if (found == 0) {
      problems.push_back(e.Name + " is in the manifest but not declared");
      continue;
    }
    matched[static_cast<std::size_t>(found)] = true;
    Launch::Declaration_Info d = Launch::Declaration(found);
    // The checks are independent, so one declaration can yield several texts.
    if (d.Kind != e.Kind) problems.push_back(e.Name + " is declared as another kind");
    if (d.Position != e.Position)
      problems.push_back(e.Name + " is declared at " + std::to_string(d.Position) + ", the manifest places it at " +
                         std::to_string(e.Position));
    if (e.Kind == 'w' && d.Default != e.Default) problems.push_back(e.Name + " has another default");
    // A required string has no default to fall back on, so its default text is not compared.
    if (e.Kind == 's' && !d.Required && d.Default_Text != e.Default_Text)
      problems.push_back(e.Name + " has another default text");
  }
  for (int n = 1; n <= Launch::Declaration_Count(); ++n)
    if (!matched[static_cast<std::size_t>(n)]) problems.push_back(Launch::Declaration(n).Name + " is declared but not in the manifest");
  return problems;
}

}  // namespace Kelm::Host::Launcher
