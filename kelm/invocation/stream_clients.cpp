// The stream clients: reads through the invoke buffer, writes, release and seek.
#include "kelm/invocation/stream_clients.hpp"

#include <algorithm>

#include "kelm/invocation/system_calls.hpp"

namespace Kelm::Interfaces {

namespace SC = Kelm::System_Calls;
using Clients::Cap_Result;
using Clients::New;
using Clients::No_Result;

namespace {

// A byte array's length must fit a signed 32-bit count.
void Check_Array_Length(std::size_t length) {
  if (length > 2'147'483'647u) throw Constraint_Error("a byte array longer than 2,147,483,647 bytes");
}

}  // namespace

// ---------------------------------------------------------------- Reader, Writer, Resource

namespace Streams::Reader::Client {

Capability Reader_Operations::Reader_Cap() { return Cap_Of(Reader::Description); }

std::size_t Reader_Operations::Read(std::span<std::byte> buffer) {
  Check_Array_Length(buffer.size());
  Objects::Call call = Prepare(Reader::Description, "Read");
  call.Receive_Buffer(buffer.size());
  call.Receive_Words(1);
  call.Invoke();
  // The bytes the service may have written, whatever count it answers; the
  // count is bounded by them so that a caller never indexes past what came.
  const std::size_t copied = std::min(buffer.size(), SC::Buffer_Length());
  if (copied > 0) SC::Copy_Received_Buffer(copied, buffer.data());
  return std::min<std::size_t>(call.Word_Result(0), copied);
}

Capability Reader_Operations::Read_Cap() { return Method_Cap_Of(Reader::Description, "Read"); }

Reader_Client::Reader_Client() : Client_Core(Reader::Description) {}
Reader_Client Reader_Client::New_Client(Capability interface) { return New<Reader_Client>(interface); }

}  // namespace Streams::Reader::Client

namespace Streams::Writer::Client {

Capability Writer_Operations::Writer_Cap() { return Cap_Of(Writer::Description); }

void Writer_Operations::Write(std::span<const std::byte> bytes) {
  Check_Array_Length(bytes.size());
  if (SC::Have_Buffer() && bytes.size() > SC::Buffer_Length()) {
    throw Constraint_Error("a write longer than the invoke buffer");
  }
  Objects::Call call = Prepare(Writer::Description, "Write");
  call.Bytes(bytes);
  call.Invoke();
}

Capability Writer_Operations::Write_Cap() { return Method_Cap_Of(Writer::Description, "Write"); }

}  // namespace Streams::Writer::Client

namespace Common::Resource::Client {

Capability Resource_Operations::Resource_Cap() { return Cap_Of(Resource::Description); }
void Resource_Operations::Release() { No_Result(Prepare(Resource::Description, "Release")); }
Capability Resource_Operations::Release_Cap() { return Method_Cap_Of(Resource::Description, "Release"); }

}  // namespace Common::Resource::Client

// ---------------------------------------------------------------- the stream interfaces

namespace Streams::Releasable_Reader::Client {

Capability Releasable_Reader_Operations::Releasable_Reader_Cap() { return Cap_Of(Releasable_Reader::Description); }

Releasable_Reader_Client::Releasable_Reader_Client() : Client_Core(Releasable_Reader::Description) {}
Releasable_Reader_Client Releasable_Reader_Client::New_Client(Capability interface) {
  return New<Releasable_Reader_Client>(interface);
}

}  // namespace Streams::Releasable_Reader::Client

namespace Streams::Releasable_Writer::Client {

Capability Releasable_Writer_Operations::Releasable_Writer_Cap() { return Cap_Of(Releasable_Writer::Description); }

Releasable_Writer_Client::Releasable_Writer_Client() : Client_Core(Releasable_Writer::Description) {}
Releasable_Writer_Client Releasable_Writer_Client::New_Client(Capability interface) {
  return New<Releasable_Writer_Client>(interface);
}

}  // namespace Streams::Releasable_Writer::Client

namespace Streams::Readable::Client {

Capability Readable_Operations::Readable_Cap() { return Cap_Of(Readable::Description); }

Releasable_Reader::Client::Releasable_Reader_Client Readable_Operations::Open_Reader() {
  return Releasable_Reader::Client::Releasable_Reader_Client::New_Client(
      Cap_Result(Prepare(Readable::Description, "Open_Reader")));
}

Capability Readable_Operations::Open_Reader_Cap() { return Method_Cap_Of(Readable::Description, "Open_Reader"); }

Readable_Client::Readable_Client() : Client_Core(Readable::Description) {}
Readable_Client Readable_Client::New_Client(Capability interface) { return New<Readable_Client>(interface); }

}  // namespace Streams::Readable::Client

namespace Streams::Seekable::Client {

Capability Seekable_Operations::Seekable_Cap() { return Cap_Of(Seekable::Description); }

void Seekable_Operations::Seek(std::uint64_t position) {
  Objects::Call call = Prepare(Seekable::Description, "Seek");
  call.Word_64(position);
  call.Invoke();
}

Capability Seekable_Operations::Seek_Cap() { return Method_Cap_Of(Seekable::Description, "Seek"); }

}  // namespace Streams::Seekable::Client

namespace Streams::Seekable_Reader::Client {

Capability Seekable_Reader_Operations::Seekable_Reader_Cap() { return Cap_Of(Seekable_Reader::Description); }

Seekable_Reader_Client::Seekable_Reader_Client() : Client_Core(Seekable_Reader::Description) {}
Seekable_Reader_Client Seekable_Reader_Client::New_Client(Capability interface) {
  return New<Seekable_Reader_Client>(interface);
}

}  // namespace Streams::Seekable_Reader::Client

namespace Streams::Stream::Client {

Capability Stream_Operations::Stream_Cap() { return Cap_Of(Stream::Description); }

Stream_Client::Stream_Client() : Client_Core(Stream::Description) {}
Stream_Client Stream_Client::New_Client(Capability interface) { return New<Stream_Client>(interface); }

}  // namespace Streams::Stream::Client

}  // namespace Kelm::Interfaces
