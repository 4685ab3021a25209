// What every interface client shares: its fields, local operations and result shapes.
//
// Remote operations are made of a few shapes (sends, receives, results) over
// the one client protocol.
//
// A client class is assembled from one operations part per interface on its
// ancestor walk. Each part implements its interface's object type once, for
// every client that has that interface among its ancestors: the method index
// and the exception message of an operation follow from the client's own
// interface description, so Tree's Entry_Count is the same code in a tree, a
// directory and a writable directory client. The parts share the one
// Client_Core as a virtual base; the concrete class names the description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kelm/invocation/objects.hpp"

namespace Kelm::Interfaces::Clients {

using Kelm::Capability;
using Kelm::Word;
using Objects::Interface_Description;

class Client_Core {
 public:
  virtual ~Client_Core() = default;

  // Open with exactly these method capabilities, one per method of the
  // client's method list, and interface capability 0.
  void Init_With_Caps(std::span<const Capability> methods);
  // Closed on Interface, every ancestor capability 0.
  void Init(Capability interface);
  // Deletes every capability the client holds. A client with Common.Resource
  // among its ancestors first sends the remote Release (an Invocation_Error
  // from it is ignored; Interrupted leaves Close with nothing deleted).
  void Close();
  // The interface capability, without an invocation.
  Capability Interface_Cap() const { return state_.Interface; }
  // The fields: open flag, interface, ancestor and method capabilities.
  const Objects::Client_State& State() const { return state_; }

 protected:
  // The parts' constructor; only the concrete class's initialiser counts.
  Client_Core();
  explicit Client_Core(const Interface_Description& interface);
  Client_Core(const Client_Core&) = default;
  Client_Core& operator=(const Client_Core&) = default;
  // A client is a value: assigning one, from a temporary too, copies it. Every
  // operations part names this class as a direct virtual base, so that with
  // this move deleted each part's defaulted move is deleted as well and the
  // copy is chosen: a defaulted move would move the shared fields once for
  // each path to them, and the later moves would copy a moved-from state.
  Client_Core& operator=(Client_Core&&) = delete;

  // The capability of Kind as the client sees it: the interface capability
  // when Kind is the client's own interface, else the ancestor request.
  Capability Cap_Of(const Interface_Description& kind);
  // The method capability of Kind's operation Name, opening the client.
  Capability Method_Cap_Of(const Interface_Description& kind, std::string_view name);
  // A call of Kind's operation Name, the client opened first; an Index or a
  // Name added as the operation's one argument. An index below 1 is a failed
  // precondition, raised before anything is sent.
  Objects::Call Prepare(const Interface_Description& kind, std::string_view name);
  Objects::Call Prepare_Index(const Interface_Description& kind, std::string_view name, std::size_t index);
  Objects::Call Prepare_Text(const Interface_Description& kind, std::string_view name, std::string_view text);
  // Deletes the capabilities without telling the service (Forget).
  void Forget_Caps() { Objects::Close(state_); }

  Objects::Client_State state_;

 private:
  std::size_t Method_Of(const Interface_Description& kind, std::string_view name) const;
};

// The receiving ends of a remote operation: each asks for what its result
// needs, invokes (raising with the operation's full name on an error reply)
// and reads the result by the protocol's rules.
void No_Result(Objects::Call&& call);
std::size_t Natural_Result(Objects::Call&& call);
std::int64_t Time_Result(Objects::Call&& call);  // two words, low first
bool Boolean_Result(Objects::Call&& call);
Capability Cap_Result(Objects::Call&& call);
std::string Text_Result(Objects::Call&& call);  // length in word 0, bytes in the buffer
// A word pair (words 0 and 1, each 0 when absent).
struct Word_Pair {
  Word First = 0;
  Word Second = 0;
};
Word_Pair Pair_Result(Objects::Call&& call);
template <typename E>
E Enumeration_Result(Objects::Call&& call, std::uint32_t literal_count) {
  call.Receive_Words(1);
  call.Invoke();
  return static_cast<E>(call.Enumeration_Result(literal_count));
}

// A new closed client of class C on Interface (0 gives a client on capability 0).
template <typename C>
C New(Capability interface) {
  C client;
  client.Init(interface);
  return client;
}

}  // namespace Kelm::Interfaces::Clients
