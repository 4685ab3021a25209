// What every interface client shares: its fields, local operations and the one
// way a remote operation is made.
//
// A client class is assembled from one operations part per interface on its
// ancestor walk. Each part implements its interface's object type once, for
// every client that has that interface among its ancestors: an operation is
// one line over its typed signature (kelm/invocation/interfaces/), and its
// method index follows from the concrete client's compiled layout, so Tree's
// Entry_Count is the same code in a tree, a directory and a writable directory
// client:
//
//   std::string Tree_Operations::Entry_Name(std::size_t index) {
//     return Remote<Tree::Remote::Entry_Name>(index);
//   }
//
// The parts share the one Client_Core as a virtual base; the concrete class
// names its description.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"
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
  // The concrete class's: the compiled layout of its interface.
  explicit Client_Core(const Objects::Compiled_Layout& layout);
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
  // The method capability of operation Op, opening the client.
  template <typename Op>
  Capability Method_Cap() {
    return Objects::Method_Cap(state_, Method_Of(Op::Owner, Op::Own_Index));
  }
  // Operation Op with Values, one for each argument of its
  // signature: each is checked (nothing is sent, not even the opening pages,
  // for one out of range), the client is opened, the request encoded, what
  // the result needs asked for, the call made (raising with the operation's
  // full name on an error reply) and the result decoded.
  template <typename Op, typename... Values>
  auto Remote(Values&&... values);
  // Deletes the capabilities without telling the service (Forget).
  void Forget_Caps() { Objects::Close(state_); }

  Objects::Client_State state_;

 private:
  // The method index of Owner's own operation Own_Index in this client's list.
  std::size_t Method_Of(const Interface_Description& owner, std::size_t own_index) const;

  const Objects::Compiled_Layout* layout_ = nullptr;
};

// The request of a client call as Messages::Encode writes it, and its reply
// as Messages::Decode reads it: words in order from word 0, capabilities from
// capability 0; what the reply lacks reads as 0.
class Client_Message {
 public:
  explicit Client_Message(Objects::Call& call) : call_(call) {}

  void Put_Word(Word value) { call_.Word(value); }
  void Put_Cap(Capability cap) { call_.Cap(cap); }
  // A capability asked for only when its place in the request comes: the
  // accessor may itself be a call, one that leaves the invoke buffer alone.
  template <typename Accessor>
    requires std::invocable<Accessor&>
  void Put_Cap(Accessor&& accessor) {
    call_.Cap(accessor());
  }
  void Put_Text(std::string_view text) { call_.Text(text); }
  void Put_Text_Item(std::string_view text);
  void Put_Bytes(std::span<const std::byte> bytes);
  void Put_Offer(std::span<std::byte> buffer);
  // What a reply of this shape carries is accepted.
  void Accept(const Messages::Shape& shape);

  Word Take_Word() { return call_.Word_Result(next_word_++); }
  std::size_t Take_Natural() { return call_.Natural_Result(next_word_++); }
  std::uint32_t Take_Enumeration(std::uint32_t count) { return call_.Enumeration_Result(count, next_word_++); }
  Capability Take_Cap() { return call_.Cap_Result(next_cap_++); }
  // Its length in word 0 and the characters in the buffer.
  std::string Take_Text() { return call_.Text_Result(); }
  // The bytes the service may have written into the offered buffer, copied
  // out; the count answered is bounded by them, so that a caller never
  // indexes past what came.
  std::size_t Take_Received();

 private:
  Objects::Call& call_;
  unsigned next_word_ = 0;
  unsigned next_cap_ = 0;
  bool items_started_ = false;
  std::span<std::byte> offered_;
};

template <typename Op, typename... Values>
auto Client_Core::Remote(Values&&... values) {
  using Signature = Messages::Signature<typename Op::Signature>;
  Messages::Check_All<typename Signature::Arguments>(values...);
  Objects::Call call(state_, Method_Of(Op::Owner, Op::Own_Index));
  Client_Message message(call);
  Messages::Encode<typename Signature::Arguments>(message, std::forward<Values>(values)...);
  message.Accept(Messages::Wire<typename Signature::Result>::Reply);
  call.Invoke();
  return Messages::Decode<typename Signature::Result>(message);
}

// Words 0 and 1 of a reply, each 0 when absent.
using Word_Pair = Messages::Word_Pair;

// A new closed client of class C on Interface (0 gives a client on capability 0).
template <typename C>
C New(Capability interface) {
  C client;
  client.Init(interface);
  return client;
}

}  // namespace Kelm::Interfaces::Clients
