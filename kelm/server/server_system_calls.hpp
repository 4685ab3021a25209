// The kernel calls of a serving process: endpoints and their capabilities, the
// receive capability, deleting and rescinding, and replies from word or capability lists.
#pragma once

#include <array>
#include <span>

#include "kelm/invocation/invocation.hpp"

namespace Kelm::System_Calls::Server {

using Kelm::Capability;
using Kelm::Object_Id;
using Kelm::Word;

// Asks Create_Cap to create Endpoint for this process (words: low, high, 0);
// the reply's capability (identifier 0), or 0.
Capability Create_Anonymous_Endpoint(Capability create_cap, Object_Id endpoint);
// The same request with the words (low, high, Identifier): a capability that
// names Endpoint and carries Identifier, or 0.
Capability Create_Endpoint(Capability create_cap, Object_Id endpoint, Word identifier);
// The request without words: the process's receive capability, or 0.
Capability Create_Receive_Cap(Capability create_cap);
// The second forms: three words with the control word 0x2041290 (no reply
// capability, two capabilities accepted); the reply's capabilities 0 and 1, 0
// for each it lacks.
std::array<Capability, 2> Create_Endpoint(Capability create_cap, Word word_0, Word word_1, Word word_2);
Capability Create_Receive_Cap(Capability create_cap, Word word_0, Word word_1, Word word_2);

void Delete_Cap(Capability cap);
// Sends Cap to the rescind system capability (nothing when there is none).
void Rescind_Cap(Capability cap);
// A reply carrying Words (at most 8) or Caps (at most 4); more is a
// Constraint_Error before anything is sent. The kernel's answer is not read.
void Send_Reply(Capability reply_cap, std::span<const Word> words);
void Send_Reply_Caps(Capability reply_cap, std::span<const Capability> caps);

}  // namespace Kelm::System_Calls::Server
