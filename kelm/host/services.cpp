// The host's side of a typed message: the parts of a request the decoder takes.
#include "kelm/host/services.hpp"

namespace Kelm::Host {

Word Service_Message::Take_Word() {
  if (next_word_ >= request_.Words.size()) {
    missing_ = true;
    return 0;
  }
  return request_.Words[next_word_++];
}

Object_Ref Service_Message::Take_Cap() {
  if (next_cap_ >= request_.Caps.size()) {
    missing_ = true;
    return nullptr;
  }
  return request_.Caps[next_cap_++];
}

std::string_view Service_Message::Take_Text_Item() {
  const auto item = request_.Item(next_item_++);
  if (!item) {
    missing_ = true;
    return {};
  }
  return std::string_view(reinterpret_cast<const char*>(item->data()), item->size());
}

}  // namespace Kelm::Host
