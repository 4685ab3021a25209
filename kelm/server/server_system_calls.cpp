// The kernel calls of a serving process.
#include "kelm/server/server_system_calls.hpp"

#include "kelm/invocation/system_calls.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::System_Calls::Server {

namespace {

using Kelm::Invocation::Invocation_Record;
using F = Kelm::Invocation::Invocation_Flag;

// Builds the kernel invocations a server makes to obtain endpoint and receive capabilities, to
// rescind them and to answer callers. One Invocation_Record serves both directions: it is filled,
// passed to Invoke_Capability and, where a result is wanted, read again for the reply's
// capabilities, so those may be read only after the call. Creation goes either through the
// client's Get_Capability or through this fixed control word, which the three-word overloads
// share.
Invocation_Record Second_Form(Capability create_cap, Word word_0, Word word_1, Word word_2) {
  Invocation_Record params{};
  params.CAP = create_cap;
  params.CONTROL.Value = 0x2041290;  // SEND, BLOCK, three words, two capabilities accepted
  params.DATA[0] = word_0;
  params.DATA[1] = word_1;
  params.DATA[2] = word_2;
  Kelm::System_Calls::Invoke_Capability(params);
  return params;
}

Capability Reply_Cap_At(const Invocation_Record& params, unsigned index) {
  return Kelm::Invocation::Sent_Cap(params, index);
}

}  // namespace

Capability Create_Anonymous_Endpoint(Capability create_cap, Object_Id endpoint) {
  return Create_Endpoint(create_cap, endpoint, 0);
}

Capability Create_Endpoint(Capability create_cap, Object_Id endpoint, Word identifier) {
  // The object id is split into 32-bit halves, low half first: endpoint 0x42521924 with identifier
  // 7 is sent as the words 0x42521924, 0 and 7.
  const Word words[] = {static_cast<Word>(endpoint), static_cast<Word>(endpoint >> 32), identifier};
  return Kelm::System_Calls::Client::Get_Capability(create_cap, words);
}

Capability Create_Receive_Cap(Capability create_cap) {
  return Kelm::System_Calls::Client::Get_Capability(create_cap, {});
}

std::array<Capability, 2> Create_Endpoint(Capability create_cap, Word word_0, Word word_1, Word word_2) {
  // One invocation yields both capabilities, so the record is kept and read twice.
  const Invocation_Record params = Second_Form(create_cap, word_0, word_1, word_2);
  return {Reply_Cap_At(params, 0), Reply_Cap_At(params, 1)};
}

Capability Create_Receive_Cap(Capability create_cap, Word word_0, Word word_1, Word word_2) {
  return Reply_Cap_At(Second_Form(create_cap, word_0, word_1, word_2), 0);
}

void Delete_Cap(Capability cap) { Kelm::System_Calls::Delete_Cap(cap); }

void Rescind_Cap(Capability cap) {
  const Capability rescind = Kelm::System_Calls::Rescind_Cap_Capability();
  Invocation_Record params{};
  // The rescind capability is the one invoked; the capability to rescind only travels as an
  // argument.
  Kelm::System_Calls::Initialize_Send(params, rescind);
  Kelm::System_Calls::Send_Cap(params, cap);
  Kelm::System_Calls::Invoke_Capability(params);
}

void Send_Reply(Capability reply_cap, std::span<const Word> words) {
  if (words.size() > 8) throw Constraint_Error("a reply carries at most 8 words");
  Invocation_Record params{};
  params.CAP = reply_cap;
  params.CONTROL.Set(F::REPLY);
  if (!words.empty()) {
    params.CONTROL.Set(F::SEND_WORDS);
    // The field holds the index of the last word, not a count: three words store 2. An empty list
    // has to skip this, since 0 - 1 would wrap round; the reply then goes out with REPLY alone.
    params.CONTROL.Set_LAST_SENT_WORD(static_cast<std::uint32_t>(words.size() - 1));
    for (std::size_t i = 0; i < words.size(); ++i) params.DATA[i] = words[i];
  }
  Kelm::System_Calls::Invoke_Capability(params);
}

void Send_Reply_Caps(Capability reply_cap, std::span<const Capability> caps) {
  if (caps.size() > 4) throw Constraint_Error("a reply carries at most 4 capabilities");
  Invocation_Record params{};
  params.CAP = reply_cap;
  params.CONTROL.Set(F::REPLY);
  if (!caps.empty()) {
    params.CONTROL.Set(F::SEND_CAPS);
    // Also a last index: four capabilities store 3.
    params.CONTROL.Set_LAST_SENT_CAP(static_cast<std::uint32_t>(caps.size() - 1));
    for (std::size_t i = 0; i < caps.size(); ++i) params.CAPS[i] = caps[i];
  }
  Kelm::System_Calls::Invoke_Capability(params);
}

}  // namespace Kelm::System_Calls::Server
