// brastle: makes 2,000 capabilities for an endpoint of its own, checks that each
// names it, answers its launch and serves; each restore checks them all again.
#include "programs/brastle.hpp"

#include <array>
#include <limits>

#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/command_line_launch.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/text_output.hpp"

namespace Caps_Holder {

namespace {

namespace Restorable = Kelm::Interfaces::Processes::Restorable;
using Kelm::Invocation::Invocation_Error;
using F = Kelm::Invocation::Invocation_Flag;

std::array<Kelm::Capability, Cap_Total + 1> Held{};  // 1 .. Cap_Total
int Restores = 0;

// A capability names an endpoint of this process when a send that may not block
// cannot be delivered: the process is not waiting in a receive while it checks.
bool Names_Endpoint(Kelm::Capability cap) {
  Kelm::Invocation::Invocation_Record params{};
  params.CONTROL.Value = 0x10;  // SEND alone
  params.CAP = cap;
  Kelm::System_Calls::Invoke_Capability(params);
  if (!params.CONTROL.Has(F::ERROR)) return false;
  const std::uint32_t code = params.CONTROL.ERROR();
  if (code >= Kelm::Invocation::Invocation_Error_Count) throw Kelm::Constraint_Error("an error code above 22");
  return static_cast<Invocation_Error>(code) == Invocation_Error::REQUEST_WOULD_BLOCK;
}

}  // namespace

Kelm::Server::Server_Context& Context() {
  static Kelm::Server::Server_Context context;
  return context;
}

Holder_Object& Holder() {
  static Holder_Object holder;
  return holder;
}

Kelm::Capability Caps(int index) {
  if (index < 1 || index > Cap_Total) throw Kelm::Constraint_Error("a capability 1 .. 2000");
  return Held[static_cast<std::size_t>(index)];
}

int Restore_Count() { return Restores; }

Kelm::Capability Holder_Object::Cap_Of() {
  return Restorable::Server::Cap_Of(Context(), *this, Restorable::Restorable_Interface);
}

void Holder_Object::Restore() { Caps_Holder::Restore(*this); }

void Make_Caps() {
  Restorable::Server::Create_Server(Context(), Holder(), 0);
  for (int i = 1; i <= Cap_Total; ++i) {
    const Kelm::Capability cap = Kelm::Server::Create_Endpoint(Held_Endpoint, static_cast<Kelm::Word>(i));
    Held[static_cast<std::size_t>(i)] = cap;
    if (cap == 0) {
      Kelm::Text_Output::Put_Line("brastle: FAIL: made " + std::to_string(i - 1) + " capabilities of 2000");
      return;
    }
  }
  Check_Caps("made");
}

void Check_Caps(const std::string& phase) {
  int bad = 0;
  for (int i = 1; i <= Cap_Total; ++i) {
    const Kelm::Capability cap = Held[static_cast<std::size_t>(i)];
    if (cap == 0 || !Names_Endpoint(cap)) ++bad;
  }
  if (bad == 0) {
    Kelm::Text_Output::Put_Line("brastle: " + phase + ": 2000 capabilities, and each names its endpoint: ok");
  } else {
    Kelm::Text_Output::Put_Line("brastle: FAIL: " + phase + ": " + std::to_string(bad) +
                                " of 2000 capabilities don't name the endpoint");
  }
}

void Restore(Holder_Object&) {
  if (Restores == std::numeric_limits<int>::max()) throw Kelm::Constraint_Error("too many restores to count");
  ++Restores;
  Check_Caps("restore " + std::to_string(Restores));
}

}  // namespace Caps_Holder

namespace Kelm::Core {

void Brastle_Main() {
  namespace Launch = Kelm::Command_Line::Launch;
  static Launch::Launch_Record record;
  Launch::Declare_Cap("Caps.Create_Endpoint", 0, false);
  Launch::Declare_Cap("Streams.Standard_Output", 1, false);
  Launch::Receive_Launch(record);
  Launch::Bind_Role(record, "Caps.Create_Endpoint", 0);
  Launch::Bind_Role(record, "Streams.Standard_Output", 1);
  Kelm::System_Calls::Use_Capabilities(Launch::Cap(record, 0), 0, 0, 0, 0);
  Launch::Set_Arguments("Kelm.Core.Brastle", Kelm::Command_Line::No_Items);
  Caps_Holder::Make_Caps();
  // With a reply capability this also flushes standard output: the first line is
  // out before the launcher hears back.
  Launch::Reply_Exit_Status(record);
  Kelm::Server::Start_Server(Caps_Holder::Context());
}

}  // namespace Kelm::Core
