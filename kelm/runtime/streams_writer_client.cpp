// The stream-writer client: fetching its Write capability and writing bytes.
#include "kelm/runtime/streams_writer_client.hpp"

#include "kelm/invocation/objects.hpp"
#include "kelm/invocation/system_calls.hpp"

namespace Kelm::Interfaces::Streams::Writer::Client {

namespace SC = Kelm::System_Calls;
using Kelm::Invocation::Invocation_Record;

Capability Writer_Client::Writer_Cap() { return interface_; }

// Asks the interface capability for its methods' capabilities, starting at index 0 and wanting
// one, the word layout Interface_Handler in restorable_server.cpp reads. The single capability
// that comes back is the one Write sends to.
void Writer_Client::Open() {
  Invocation_Record params;
  SC::Initialize_Send(params, interface_);
  SC::Send_Word(params, 0);
  SC::Send_Word(params, 0);
  SC::Send_Word(params, 1);
  SC::Receive_Caps(params, 1);
  SC::Invoke_Capability(params);
  Kelm::Interfaces::Objects::Check_Reply(params, "Streams.Writer.Open");
  // Set only after the reply is checked, so if Check_Reply throws, the next Write or Write_Cap
  // asks again.
  open_ = true;
  write_ = Kelm::Invocation::Sent_Cap(params, 0);
}

void Writer_Client::Write(std::span<const std::byte> bytes) {
  if (!open_) Open();
  // One invocation carries at most the invoke buffer; a longer array goes in pieces.
  std::size_t piece = SC::Have_Buffer() ? SC::Buffer_Length() : bytes.size();
  // A piece of 0 would make every part empty, and the loop would never shorten a non-empty array.
  if (piece == 0) piece = bytes.size();
  // The test comes last, so an empty array still makes one invocation. With a 4,096-byte buffer,
  // 10,000 bytes go as 4,096, 4,096 and 1,808.
  do {
    std::span<const std::byte> part = bytes.first(bytes.size() < piece ? bytes.size() : piece);
    Invocation_Record params;
    SC::Initialize_Send(params, write_);
    SC::Send_Storage_Array(params, part, false);
    SC::Invoke_Capability(params);
    Kelm::Interfaces::Objects::Check_Reply(params, "Streams.Writer.Write");
    bytes = bytes.subspan(part.size());
  } while (!bytes.empty());
}

// Marks the client open at once, so Write uses cap directly and Open is not run.
void Writer_Client::Init_With_Write_Cap(Capability cap) {
  open_ = true;
  interface_ = 0;
  write_ = cap;
}

void Writer_Client::Init(Capability cap) {
  open_ = false;
  interface_ = cap;
  write_ = 0;
}

std::unique_ptr<Writer_Client> Writer_Client::New(Capability cap) {
  auto client = std::make_unique<Writer_Client>();
  client->Init(cap);
  return client;
}

void Writer_Client::Close() {
  if (open_) SC::Delete_Cap(write_);
  open_ = false;
  write_ = 0;
  SC::Delete_Cap(interface_);
  interface_ = 0;
}

Capability Writer_Client::Interface_Cap() { return interface_; }

Capability Writer_Client::Write_Cap() {
  if (!open_) Open();
  return write_;
}

}  // namespace Kelm::Interfaces::Streams::Writer::Client
