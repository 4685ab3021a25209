// The shared fields and local operations of the interface clients, and the client's side of a message.
#include "kelm/invocation/client_core.hpp"

#include <algorithm>

#include "kelm/invocation/interfaces/common_resource.hpp"
#include "kelm/invocation/system_calls.hpp"

namespace Kelm::Interfaces::Clients {

namespace {

namespace SC = Kelm::System_Calls;

// What the operations parts are built with; the concrete class's own
// description replaces it, since only the most derived class constructs the
// shared virtual base.
constexpr Interface_Description Unset{"", {}, {}};

}  // namespace

// layout_ stays null here, so Method_Of and Cap_Of would fail their Require and Close would send
// no Release.
Client_Core::Client_Core() : state_(Unset) {}

// Only the layout's address is kept, and copies of the client share it, so the layout must outlive
// them all. Layout_Of gives one with static storage.
Client_Core::Client_Core(const Objects::Compiled_Layout& layout) : state_(*layout.Interface), layout_(&layout) {}

void Client_Core::Init_With_Caps(std::span<const Capability> methods) { Objects::Init_With_Caps(state_, methods); }

void Client_Core::Init(Capability interface) { Objects::Init(state_, interface); }

void Client_Core::Close() {
  if (layout_ != nullptr && layout_->Find(Common::Resource::Description) != nullptr) {
    Objects::Close_Releasing(state_, Method_Of(Common::Resource::Description,
                                               Common::Resource::Remote::Release::Own_Index));
    return;
  }
  Objects::Close(state_);
}

// Turns an index among Owner's own operations into one in the whole method list. If Owner's entry
// has First 3, its own operation 1 is method 3 + 1 = 4.
std::size_t Client_Core::Method_Of(const Interface_Description& owner, std::size_t own_index) const {
  const Objects::Owner_Entry* entry = layout_ != nullptr ? layout_->Find(owner) : nullptr;
  Require(entry != nullptr, "an operation of the client's interface");
  return entry->First + own_index;
}

Capability Client_Core::Cap_Of(const Interface_Description& kind) {
  const Objects::Owner_Entry* entry = layout_ != nullptr ? layout_->Find(kind) : nullptr;
  Require(entry != nullptr, "an ancestor of the client's interface");
  // Ancestor numbers start at 1, so 0 can mark the client's own interface, which needs no request.
  if (entry->Ancestor == 0) return state_.Interface;
  return Objects::Ancestor_Cap(state_, entry->Ancestor);
}

// ---------------------------------------------------------------- the client's side of a message

void Client_Message::Put_Text_Item(std::string_view text) {
  // Start_Items must come once, before the first item; later items of the same message find the
  // flag set.
  if (!items_started_) SC::Start_Items(call_.Record());
  items_started_ = true;
  SC::Send_Text_Item(call_.Record(), text);
}

void Client_Message::Put_Bytes(std::span<const std::byte> bytes) { call_.Bytes(bytes); }

void Client_Message::Put_Offer(std::span<std::byte> buffer) {
  // The span is kept, not its bytes: the caller's buffer must stay alive until Take_Received has
  // written to it.
  offered_ = buffer;
  call_.Receive_Buffer(buffer.size());
}

void Client_Message::Accept(const Messages::Shape& shape) {
  if (shape.Words > 0) call_.Receive_Words(shape.Words);
  if (shape.Caps > 0) call_.Receive_Caps(shape.Caps);
  if (shape.Buffer) call_.Receive_Buffer();
}

std::size_t Client_Message::Take_Received() {
  // With 100 bytes offered and 40 in the buffer, 40 are copied. A count word of 60 is then
  // answered as 40, while 25 stays 25.
  const std::size_t copied = std::min(offered_.size(), SC::Buffer_Length());
  if (copied > 0) SC::Copy_Received_Buffer(copied, offered_.data());
  return std::min<std::size_t>(call_.Word_Result(next_word_++), copied);
}

}  // namespace Kelm::Interfaces::Clients
