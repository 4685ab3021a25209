// The unlaunched process's capability 2: the standard stream set over fd 0-2.
#include "kelm/host/standard_stream_set.hpp"

#include "kelm/host/stream_services.hpp"

namespace Kelm::Host::Standard_Stream_Set {

namespace {

// Answers the call's first word with one of its objects (word K gives Caps[K]).
class Selector final : public Object {
 public:
  explicit Selector(std::vector<Object_Ref> caps) : caps_(std::move(caps)) {}
  void Call(const Request& request, Reply& reply) override {
    Word k = request.Word_At(0);
    if (request.Words.empty() || k >= caps_.size() || !caps_[k]) {
      reply.Send_Error(Invocation_Error::INVALID_OPERATION);
      return;
    }
    reply.Send_Cap(caps_[k]);
  }

 private:
  std::vector<Object_Ref> caps_;
};

// The channel itself: an empty call gets [none, the set, none].
class Channel final : public Object {
 public:
  void Call(const Request& request, Reply& reply) override {
    if (!request.Words.empty()) {
      reply.Send_Error(Invocation_Error::INVALID_OPERATION);
      return;
    }
    if (!set_) {
      Object_Ref input = std::make_shared<Selector>(std::vector<Object_Ref>{Stream_Services::Make_Standard_Input()});
      set_ = std::make_shared<Selector>(std::vector<Object_Ref>{
          nullptr, input, Stream_Services::Make_Standard_Output(), Stream_Services::Make_Standard_Error()});
    }
    reply.Send_Cap(nullptr);
    reply.Send_Cap(set_);
    reply.Send_Cap(nullptr);
  }

 private:
  Object_Ref set_;
};

}  // namespace

Object_Ref Make_Unlaunched_Channel() { return std::make_shared<Channel>(); }

// The kernel makes this channel when a send finds slot 2 empty, so that a test
// or tool that never receives a launch still writes on the Linux standard
// streams; a tool may also bind it at once.
void Install_If_Unlaunched() {
  if (!Object_At(2)) Install_At(2, Make_Unlaunched_Channel());
}

}  // namespace Kelm::Host::Standard_Stream_Set
