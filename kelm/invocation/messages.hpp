// The types of the parts of a message, and the one encoder and decoder of them.
//
// An operation's signature is a function type over the types below and a few
// plain C++ ones (Kelm::Word, bool, std::int32_t, std::uint64_t): Text(Index)
// sends an index and answers a text. Encode writes the arguments of a request,
// or the result of a reply, into a message; Decode reads one back. Both are
// written once, as one Wire specialisation per type; the client and the host
// service only supply the message they write into or read from:
//
//   Out: Put_Word(Word), Put_Cap(cap), Put_Text(text), Put_Text_Item(text),
//        Put_Bytes(bytes), Put_Offer(buffer), Put_Received(bytes)
//   In:  Take_Word(), Take_Cap(), Take_Text(), Take_Text_Item(), Take_Bytes(),
//        Take_Offer(), Take_Received(), Take_Natural(), Take_Enumeration(count)
//
// The capability and text values are the side's own (a slot number or a
// host object; a copied text or a view into the request).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "kelm/base/exceptions.hpp"
#include "kelm/invocation/invocation.hpp"
#include "kelm/invocation/system_calls.hpp"

namespace Kelm::Interfaces::Messages {

using Kelm::Word;

// ---------------------------------------------------------------- the types of message parts

struct Index {};     // an entry index from 1, one word
struct Natural {};   // a count, size or position, one word without its top bit
struct Time {};      // nanoseconds since 1970, two words, low first
struct Text {};      // a request's buffer; a reply's bytes with their count in word 0
struct Text_Item {};  // one item of the request's buffer of items
struct Bytes {};     // a request's buffer, not writable
struct Cap {};       // one capability
struct Offer {};     // the invoke buffer offered, writable, for the reply's bytes
struct Received {};  // a reply's bytes in the offered buffer, their count in word 0
template <typename E, std::uint32_t Count>
struct Enumeration {};  // one word below Count

// Two words of a reply, each 0 when it lacks it.
struct Word_Pair {
  Word First = 0;
  Word Second = 0;
};

// What a reply of a type carries, for the caller to accept.
struct Shape {
  int Words = 0;
  int Caps = 0;
  bool Buffer = false;  // the reply's bytes come in the invoke buffer
};

// ---------------------------------------------------------------- one specialisation per type

template <typename T>
struct Wire;

template <>
struct Wire<void> {
  static constexpr Shape Reply{};
  template <typename In>
  static void Take(In&) {}
};

template <>
struct Wire<Word> {
  static constexpr Shape Reply{1, 0, false};
  template <typename Out>
  static void Put(Out& out, Word value) { out.Put_Word(value); }
  template <typename In>
  static Word Take(In& in) { return in.Take_Word(); }
};

template <>
struct Wire<bool> {
  static constexpr Shape Reply{1, 0, false};
  template <typename Out>
  static void Put(Out& out, bool value) { out.Put_Word(value ? 1 : 0); }
  template <typename In>
  static bool Take(In& in) { return in.Take_Word() != 0; }
};

template <>
struct Wire<std::int32_t> {
  static constexpr Shape Reply{1, 0, false};
  template <typename Out>
  static void Put(Out& out, std::int32_t value) { out.Put_Word(static_cast<Word>(value)); }
  template <typename In>
  static std::int32_t Take(In& in) { return static_cast<std::int32_t>(in.Take_Word()); }
};

template <>
struct Wire<std::uint64_t> {
  static constexpr Shape Reply{2, 0, false};
  template <typename Out>
  static void Put(Out& out, std::uint64_t value) {
    out.Put_Word(static_cast<Word>(value));
    out.Put_Word(static_cast<Word>(value >> 32));
  }
  template <typename In>
  static std::uint64_t Take(In& in) {
    const std::uint64_t low = in.Take_Word();
    return low | (std::uint64_t{in.Take_Word()} << 32);
  }
};

template <>
struct Wire<Time> {
  static constexpr Shape Reply{2, 0, false};
  template <typename Out>
  static void Put(Out& out, std::int64_t value) { Wire<std::uint64_t>::Put(out, static_cast<std::uint64_t>(value)); }
  template <typename In>
  static std::int64_t Take(In& in) { return static_cast<std::int64_t>(Wire<std::uint64_t>::Take(in)); }
};

// A record of two words, sent and read in member order; an interface's own
// record opts in with `template <> struct Messages::Wire<Size> : Messages::Two_Words<Size> {};`.
template <typename Record>
struct Two_Words {
  static constexpr Shape Reply{2, 0, false};
  template <typename Out>
  static void Put(Out& out, const Record& record) {
    const auto& [first, second] = record;
    out.Put_Word(first);
    out.Put_Word(second);
  }
  template <typename In>
  static Record Take(In& in) {
    const Word first = in.Take_Word();
    return Record{first, in.Take_Word()};
  }
};

template <>
struct Wire<Word_Pair> : Two_Words<Word_Pair> {};

template <>
struct Wire<Index> {
  // An index is a Positive word: nothing is sent for one out of range.
  static void Check(std::size_t index) {
    Require(index >= 1 && index <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
            "an entry index of at least 1");
  }
  template <typename Out>
  static void Put(Out& out, std::size_t index) { out.Put_Word(static_cast<Word>(index)); }
  template <typename In>
  static Word Take(In& in) { return in.Take_Word(); }
};

template <>
struct Wire<Natural> {
  static constexpr Shape Reply{1, 0, false};
  template <typename Out>
  static void Put(Out& out, std::size_t value) { out.Put_Word(static_cast<Word>(value)); }
  template <typename In>
  static auto Take(In& in) { return in.Take_Natural(); }
};

template <typename E, std::uint32_t Count>
struct Wire<Enumeration<E, Count>> {
  static constexpr Shape Reply{1, 0, false};
  template <typename Out>
  static void Put(Out& out, E value) { out.Put_Word(static_cast<Word>(value)); }
  template <typename In>
  static E Take(In& in) { return static_cast<E>(in.Take_Enumeration(Count)); }
};

template <>
struct Wire<Cap> {
  static constexpr Shape Reply{0, 1, false};
  template <typename Out, typename V>
  static void Put(Out& out, V&& cap) { out.Put_Cap(std::forward<V>(cap)); }
  template <typename In>
  static auto Take(In& in) { return in.Take_Cap(); }
};

template <>
struct Wire<Text> {
  static constexpr bool Request_Buffer = true;
  static constexpr Shape Reply{1, 0, true};
  template <typename Out>
  static void Put(Out& out, std::string_view text) { out.Put_Text(text); }
  template <typename In>
  static auto Take(In& in) { return in.Take_Text(); }
};

template <>
struct Wire<Text_Item> {
  static constexpr bool Request_Buffer = true;
  template <typename Out>
  static void Put(Out& out, std::string_view text) { out.Put_Text_Item(text); }
  template <typename In>
  static auto Take(In& in) { return in.Take_Text_Item(); }
};

// A byte array's length must fit a signed 32-bit count.
inline void Check_Array_Length(std::size_t length) {
  if (length > 2'147'483'647u) throw Constraint_Error("a byte array longer than 2,147,483,647 bytes");
}

template <>
struct Wire<Bytes> {
  static constexpr bool Request_Buffer = true;
  // Never split: more than the invoke buffer holds is refused before anything is sent.
  static void Check(std::span<const std::byte> bytes) {
    Check_Array_Length(bytes.size());
    if (System_Calls::Have_Buffer() && bytes.size() > System_Calls::Buffer_Length())
      throw Constraint_Error("a write longer than the invoke buffer");
  }
  template <typename Out>
  static void Put(Out& out, std::span<const std::byte> bytes) { out.Put_Bytes(bytes); }
  template <typename In>
  static auto Take(In& in) { return in.Take_Bytes(); }
};

template <>
struct Wire<Offer> {
  static constexpr bool Reply_Buffer = true;
  static void Check(std::span<std::byte> buffer) { Check_Array_Length(buffer.size()); }
  template <typename Out, typename V>
  static void Put(Out& out, V&& buffer) { out.Put_Offer(std::forward<V>(buffer)); }
  template <typename In>
  static auto Take(In& in) { return in.Take_Offer(); }
};

template <>
struct Wire<Received> {
  static constexpr Shape Reply{1, 0, false};
  template <typename Out, typename V>
  static void Put(Out& out, V&& bytes) { out.Put_Received(std::forward<V>(bytes)); }
  template <typename In>
  static auto Take(In& in) { return in.Take_Received(); }
};

// ---------------------------------------------------------------- signatures

template <typename F>
struct Signature;

// Whether a part of type T travels in the request's buffer, or offers the
// invoke buffer for the reply's bytes.
template <typename T>
constexpr bool In_Request_Buffer() {
  if constexpr (requires { Wire<T>::Request_Buffer; }) return Wire<T>::Request_Buffer;
  return false;
}
template <typename T>
constexpr bool Offers_Buffer() {
  if constexpr (requires { Wire<T>::Reply_Buffer; }) return Wire<T>::Reply_Buffer;
  return false;
}

template <typename R, typename... A>
struct Signature<R(A...)> {
  using Result = R;
  using Arguments = std::tuple<A...>;
  static constexpr std::size_t Arity = sizeof...(A);
  // The process has one invoke buffer: what a request sends in it would be
  // cleared by offering it for the reply.
  static_assert(!((In_Request_Buffer<A>() || ...) && (Wire<R>::Reply.Buffer || (Offers_Buffer<A>() || ...))),
                "a request's buffer and the buffer offered for its reply would be the one invoke buffer");
};

// ---------------------------------------------------------------- the encoder and the decoder

// A type's precondition on the value the caller gives, checked before anything is sent.
template <typename T, typename V>
void Check(const V& value) {
  if constexpr (requires { Wire<T>::Check(value); }) Wire<T>::Check(value);
}

// Checks every argument of a request of the types Arguments (a std::tuple of
// them), then nothing else.
template <typename Arguments, typename... V>
void Check_All(const V&... values) {
  static_assert(std::tuple_size_v<Arguments> == sizeof...(V), "one value for each argument of the operation");
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (Check<std::tuple_element_t<I, Arguments>>(values), ...);
  }(std::index_sequence_for<V...>{});
}

// Writes the values, in order, as the types Arguments (a std::tuple of them).
template <typename Arguments, typename Out, typename... V>
void Encode(Out& out, V&&... values) {
  static_assert(std::tuple_size_v<Arguments> == sizeof...(V), "one value for each argument of the operation");
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (Wire<std::tuple_element_t<I, Arguments>>::Put(out, std::forward<V>(values)), ...);
  }(std::index_sequence_for<V...>{});
}

// Writes one value of type T (a reply's result).
template <typename T, typename Out, typename V>
void Encode_One(Out& out, V&& value) {
  Wire<T>::Put(out, std::forward<V>(value));
}

// Reads one value of type T.
template <typename T, typename In>
auto Decode(In& in) {
  return Wire<T>::Take(in);
}

// Reads the values of the types Arguments in order, as a tuple.
template <typename Arguments, typename In>
auto Decode_All(In& in) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    // A braced list reads them left to right.
    return std::tuple{Wire<std::tuple_element_t<I, Arguments>>::Take(in)...};
  }(std::make_index_sequence<std::tuple_size_v<Arguments>>{});
}

}  // namespace Kelm::Interfaces::Messages
