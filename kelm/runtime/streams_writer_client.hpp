// The client of the Kelm stream-writer interface: an interface capability and
// the capability of its one operation, Write.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "kelm/invocation/runtime_interfaces.hpp"

namespace Kelm::Interfaces::Streams::Writer::Client {

class Writer_Client : public Kelm::Interfaces::Streams::Writer::Writer_Object {
 public:
  // The writer's interface capability.
  Capability Writer_Cap() override;
  // Opens when closed, then sends the bytes as the message's buffer; a failed
  // call raises Interrupted or Invocation_Error "Streams.Writer.Write".
  void Write(std::span<const std::byte> bytes) override;
  // An open client with interface capability 0 whose Write capability is Cap.
  virtual void Init_With_Write_Cap(Capability cap);
  // A closed client on an interface capability.
  virtual void Init(Capability cap);
  // A new closed client on the heap.
  virtual std::unique_ptr<Writer_Client> New(Capability cap);
  // Deletes the Write capability when open, and then the interface capability.
  virtual void Close();
  virtual Capability Interface_Cap();
  // The Write capability, opening first when closed.
  virtual Capability Write_Cap();
  // Fetches the Write capability: Interrupted or Invocation_Error
  // "Streams.Writer.Open" when the interface refuses.
  void Open();

  bool Is_Open() const { return open_; }

 private:
  bool open_ = false;
  Capability interface_ = 0;
  Capability write_ = 0;
};

}  // namespace Kelm::Interfaces::Streams::Writer::Client
