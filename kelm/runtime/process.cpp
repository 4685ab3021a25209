// Process entry and end: the last-chance handler, finalisation and exit.
#include "kelm/runtime/process.hpp"

#include <exception>
#include <string>
#include <vector>

#include "kelm/invocation/interfaces/processes_process.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/last_chance.hpp"

namespace Kelm::Process {

namespace {

// Runs the main procedure and ends the process with status 0, or with status 1 when an exception
// leaves it. On both ways the standard streams are flushed first, then the finalizers run, then
// Exit sends the status to the process service. Exit itself does neither of the first two, so
// calling it directly skips them.
Kelm::Capability Exit_Cap = 0;
std::vector<std::function<void()>>& Finalizers() {
  static std::vector<std::function<void()>> finalizers;
  return finalizers;
}

void Finalize() {
  auto& list = Finalizers();
  while (!list.empty()) {
    std::function<void()> f = std::move(list.back());
    // Taken off the list before it runs, so a finalizer that throws is not run again, and one that
    // adds another has it run next. The order is last added, first run.
    list.pop_back();
    try {
      f();
    } catch (...) {
    }
  }
}

// Hands what standard output and error still hold to their services, without
// adding a line end, so that a last line without one is not lost.
void Flush_Standard_Streams() {
  for (Kelm::Crtl::Stream s : {Kelm::Crtl::Stdout(), Kelm::Crtl::Stderr()}) {
    try {
      Kelm::Crtl::fflush(s);
    } catch (...) {
    }
  }
}

void Last_Chance(const std::exception_ptr& occurrence) {
  Flush_Standard_Streams();
  if (Kelm::Last_Chance::Handler_Type handler = Kelm::Last_Chance::Handler()) {
    // A handler that throws must not keep the finalizers and Exit from running.
    try {
      std::string text = Kelm::Last_Chance::Failure_Text(occurrence);
      handler(text);
    } catch (...) {
    }
  }
  Finalize();
  try {
    Exit(1);
  } catch (...) {
  }
}

}  // namespace

void Add_Finalizer(std::function<void()> finalizer) { Finalizers().push_back(std::move(finalizer)); }

void Exit(int status) {
  if (status < 0) throw Constraint_Error("a negative exit status");
  namespace SC = Kelm::System_Calls;
  namespace Process_Interface = Kelm::Interfaces::Processes::Process;
  // The capability is fetched on the first call and reused if Exit is called again.
  if (Exit_Cap == 0) {
    Exit_Cap = SC::Get_Interface_Cap(
        Process_Interface::Process_Slot,
        Kelm::Interfaces::Objects::Method_Index_In<Process_Interface::Description, Process_Interface::Remote::Exit_Process>);
  }
  Kelm::Invocation::Invocation_Record params;
  SC::Initialize_Send(params, Exit_Cap);
  SC::Send_Word(params, static_cast<Kelm::Word>(status));
  SC::Invoke_Capability(params);
}

void Run(Main_Procedure main) {
  try {
    main();
  } catch (...) {
    Last_Chance(std::current_exception());
    return;
  }
  try {
    Flush_Standard_Streams();
    Finalize();
    Exit(0);
  } catch (...) {
    Last_Chance(std::current_exception());
  }
}

}  // namespace Kelm::Process
