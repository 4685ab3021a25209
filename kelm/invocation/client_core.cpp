// The shared fields, local operations and result shapes of the interface clients.
#include "kelm/invocation/client_core.hpp"

#include <limits>

#include "kelm/invocation/runtime_interfaces.hpp"

namespace Kelm::Interfaces::Clients {

namespace {

// What the operations parts are built with; the concrete class's own
// description replaces it, since only the most derived class constructs the
// shared virtual base.
constexpr Interface_Description Unset{"", {}, {}};

}  // namespace

Client_Core::Client_Core() : state_(Unset) {}

Client_Core::Client_Core(const Interface_Description& interface) : state_(interface) {}

void Client_Core::Init_With_Caps(std::span<const Capability> methods) { Objects::Init_With_Caps(state_, methods); }

void Client_Core::Init(Capability interface) { Objects::Init(state_, interface); }

void Client_Core::Close() {
  const Objects::Interface_Layout& layout = Objects::Layout(*state_.Interface_Kind);
  for (const Objects::Method_Entry& entry : layout.Methods) {
    if (entry.Owner == &Common::Resource::Description) {
      Objects::Close_Releasing(state_, Method_Of(Common::Resource::Description, "Release"));
      return;
    }
  }
  Objects::Close(state_);
}

std::size_t Client_Core::Method_Of(const Interface_Description& kind, std::string_view name) const {
  const Objects::Interface_Layout& layout = Objects::Layout(*state_.Interface_Kind);
  for (std::size_t i = 0; i < layout.Methods.size(); ++i) {
    if (layout.Methods[i].Owner == &kind && layout.Methods[i].Name == name) return i;
  }
  Require(false, "an operation of the client's interface");
  return 0;
}

Capability Client_Core::Cap_Of(const Interface_Description& kind) {
  if (&kind == state_.Interface_Kind) return state_.Interface;
  const Objects::Interface_Layout& layout = Objects::Layout(*state_.Interface_Kind);
  for (std::size_t k = 0; k < layout.Ancestors.size(); ++k) {
    if (layout.Ancestors[k] == &kind) return Objects::Ancestor_Cap(state_, k + 1);
  }
  Require(false, "an ancestor of the client's interface");
  return 0;
}

Capability Client_Core::Method_Cap_Of(const Interface_Description& kind, std::string_view name) {
  return Objects::Method_Cap(state_, Method_Of(kind, name));
}

Objects::Call Client_Core::Prepare(const Interface_Description& kind, std::string_view name) {
  return Objects::Call(state_, Method_Of(kind, name));
}

Objects::Call Client_Core::Prepare_Index(const Interface_Description& kind, std::string_view name,
                                         std::size_t index) {
  // An index is a Positive word; nothing is sent, not even the opening pages,
  // for one out of range.
  Require(index >= 1 && index <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
          "an entry index of at least 1");
  Objects::Call call(state_, Method_Of(kind, name));
  call.Word(static_cast<Word>(index));
  return call;
}

Objects::Call Client_Core::Prepare_Text(const Interface_Description& kind, std::string_view name,
                                        std::string_view text) {
  Objects::Call call(state_, Method_Of(kind, name));
  call.Text(text);
  return call;
}

void No_Result(Objects::Call&& call) { call.Invoke(); }

std::size_t Natural_Result(Objects::Call&& call) {
  call.Receive_Words(1);
  call.Invoke();
  return call.Natural_Result();
}

std::int64_t Time_Result(Objects::Call&& call) {
  call.Receive_Words(2);
  call.Invoke();
  return call.Integer_64_Result();
}

bool Boolean_Result(Objects::Call&& call) {
  call.Receive_Words(1);
  call.Invoke();
  return call.Boolean_Result();
}

Capability Cap_Result(Objects::Call&& call) {
  call.Receive_Caps(1);
  call.Invoke();
  return call.Cap_Result();
}

std::string Text_Result(Objects::Call&& call) {
  call.Receive_Words(1);
  call.Receive_Buffer();
  call.Invoke();
  return call.Text_Result();
}

Word_Pair Pair_Result(Objects::Call&& call) {
  call.Receive_Words(2);
  call.Invoke();
  return Word_Pair{call.Word_Result(0), call.Word_Result(1)};
}

}  // namespace Kelm::Interfaces::Clients
