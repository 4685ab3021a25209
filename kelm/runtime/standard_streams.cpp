// Standard stream capabilities: set by the launch, or loaded from the stream
// set that capability 2 hands a process that was not launched.
#include "kelm/runtime/standard_streams.hpp"

#include "kelm/invocation/system_calls.hpp"

namespace Kelm::Standard_Streams {

namespace {

bool Is_Known = false;
Capability Input = 0, Output = 0, Error = 0;
// Static, so that it lies below 4 GiB in a position-dependent program.
alignas(16) unsigned char Invoke_Buffer[Invoke_Buffer_Length];

void Make_Known() {
  if (Is_Known) return;
  Is_Known = true;
  Kelm::System_Calls::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
}

void Load() {
  namespace SC = Kelm::System_Calls;
  Make_Known();
  Kelm::Invocation::Invocation_Record params;
  SC::Initialize_Send(params, 2);
  SC::Receive_Caps(params, 3);
  SC::Invoke_Capability(params);
  Capability set = Kelm::Invocation::Sent_Cap(params, 1);
  const Word in_words[] = {1};
  const Word zero[] = {0};
  const Word out_words[] = {2};
  const Word err_words[] = {3};
  Input = SC::Client::Get_Capability(SC::Client::Get_Capability(set, in_words), zero);
  Output = SC::Client::Get_Capability(set, out_words);
  Error = SC::Client::Get_Capability(set, err_words);
}

void Ensure() {
  if (!Is_Known) Load();
}

}  // namespace

bool Known() { return Is_Known; }

Capability Standard_Input() {
  Ensure();
  return Input;
}
Capability Standard_Output() {
  Ensure();
  return Output;
}
Capability Standard_Error() {
  Ensure();
  return Error;
}

void Set_Standard_Input(Capability cap) {
  Make_Known();
  Input = cap;
}
void Set_Standard_Output(Capability cap) {
  Make_Known();
  Output = cap;
}
void Set_Standard_Error(Capability cap) {
  Make_Known();
  Error = cap;
}
void Set(Capability input, Capability output, Capability error) {
  Make_Known();
  Input = input;
  Output = output;
  Error = error;
}

}  // namespace Kelm::Standard_Streams
