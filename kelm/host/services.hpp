// Handlers of typed operations: the host's side of every interface message.
//
// A service registers one handler per operation of its interface, named by the
// operation's type (kelm/invocation/interfaces/). The request is decoded into
// the handler's arguments and the result it leaves is encoded into the reply,
// both by the one encoder and decoder of kelm/invocation/messages.hpp:
//
//   Serve<Tree::Remote::Entry_Name>([d](Word index, std::string& name) {
//     return d->Entry_Name(index, name);   // a Fault; NONE answers the name
//   })
//
// A handler takes the decoded arguments and, when the operation answers
// something, a reference to the result to fill; it returns a Fault (anything
// but NONE is the error reply) or nothing. A request that lacks a word, a
// capability or a buffer item the signature names is answered MISSING_DATA
// before the handler runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/host/linux_fault.hpp"
#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Host {

// The request of a call as Messages::Decode reads it, and its reply as
// Messages::Encode writes it.
class Service_Message {
 public:
  Service_Message(const Request& request, Reply& reply) : request_(request), reply_(reply) {}

  // True when a part the signature names was not sent.
  bool Missing() const { return missing_; }

  Word Take_Word();
  Object_Ref Take_Cap();
  std::string_view Take_Text() const { return request_.Text(); }
  std::string_view Take_Text_Item();
  std::span<const std::byte> Take_Bytes() const { return request_.Bytes; }
  // How many bytes the caller offers for the reply.
  std::size_t Take_Offer() const { return request_.Offered; }

  void Put_Word(Word value) { reply_.Send_Word(value); }
  void Put_Cap(Object_Ref object) { reply_.Send_Cap(std::move(object)); }
  void Put_Text(std::string_view text) { reply_.Send_Text(text); }
  void Put_Received(std::span<const std::byte> bytes) { reply_.Send_Bytes(bytes); }

 private:
  const Request& request_;
  Reply& reply_;
  unsigned next_word_ = 0;
  std::size_t next_cap_ = 0;
  std::size_t next_item_ = 1;
  bool missing_ = false;
};

// What a handler leaves for a result of type T.
template <typename T>
struct Answer_Of {
  using Type = T;  // Word, bool, std::int32_t, std::uint64_t, a record of two words
};
template <>
struct Answer_Of<Kelm::Interfaces::Messages::Natural> {
  using Type = Word;
};
template <>
struct Answer_Of<Kelm::Interfaces::Messages::Time> {
  using Type = std::int64_t;
};
template <>
struct Answer_Of<Kelm::Interfaces::Messages::Text> {
  using Type = std::string;
};
template <>
struct Answer_Of<Kelm::Interfaces::Messages::Cap> {
  using Type = Object_Ref;
};
template <>
struct Answer_Of<Kelm::Interfaces::Messages::Received> {
  using Type = std::vector<std::byte>;
};
template <typename E, std::uint32_t Count>
struct Answer_Of<Kelm::Interfaces::Messages::Enumeration<E, Count>> {
  using Type = E;
};

// Turns what a handler returned into the error reply; true when it was one.
template <typename Outcome>
bool Refused(Outcome&& outcome, Reply& reply) {
  if constexpr (std::is_same_v<std::decay_t<Outcome>, Fault>) {
    if (outcome == Fault::NONE) return false;
    reply.Send_Error(static_cast<Invocation_Error>(outcome));
    return true;
  } else {
    return false;
  }
}

// The table entry of operation Op, answered by Handler.
template <typename Op, typename F>
Method Serve(F handler) {
  auto call = [handler = std::move(handler)](const Request& request, Reply& reply) {
    using Signature = Kelm::Interfaces::Messages::Signature<typename Op::Signature>;
    using Result = typename Signature::Result;
    Service_Message message(request, reply);
    auto arguments = Kelm::Interfaces::Messages::Decode_All<typename Signature::Arguments>(message);
    if (message.Missing()) {
      reply.Send_Error(Invocation_Error::MISSING_DATA);
      return;
    }
    if constexpr (std::is_void_v<Result>) {
      std::apply(
          [&](auto&... values) {
            if constexpr (std::is_void_v<decltype(handler(values...))>) {
              handler(values...);
            } else {
              Refused(handler(values...), reply);
            }
          },
          arguments);
    } else {
      typename Answer_Of<Result>::Type answer{};
      const bool refused = std::apply(
          [&](auto&... values) {
            if constexpr (std::is_void_v<decltype(handler(values..., answer))>) {
              handler(values..., answer);
              return false;
            } else {
              return Refused(handler(values..., answer), reply);
            }
          },
          arguments);
      if (!refused) Kelm::Interfaces::Messages::Encode_One<Result>(message, std::move(answer));
    }
  };
  return Method{Op::Name, std::move(call), &Op::Owner, Op::Own_Index};
}

}  // namespace Kelm::Host
