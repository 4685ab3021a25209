// The stream clients: reads through the invoke buffer, writes, release and seek.
#include "kelm/invocation/stream_clients.hpp"

#include "kelm/invocation/system_calls.hpp"

namespace Kelm::Interfaces {

using Clients::New;
using Objects::Layout_Of;

// ---------------------------------------------------------------- Reader, Writer, Resource

namespace Streams::Reader::Client {

// The interface is named by its description and not by a position, because this part also serves
// clients such as Stream_Client, where Reader is one ancestor among several.
Capability Reader_Operations::Reader_Cap() { return Cap_Of(Reader::Description); }
std::size_t Reader_Operations::Read(std::span<std::byte> buffer) { return Remote<Reader::Remote::Read>(buffer); }
Capability Reader_Operations::Read_Cap() { return Method_Cap<Reader::Remote::Read>(); }

// Client_Core is a virtual base, so the most derived class has to construct it; each final client
// therefore passes the layout of its own interface here.
Reader_Client::Reader_Client() : Client_Core(Layout_Of<Reader::Description>) {}
Reader_Client Reader_Client::New_Client(Capability interface) { return New<Reader_Client>(interface); }

}  // namespace Streams::Reader::Client

namespace Streams::Writer::Client {

Capability Writer_Operations::Writer_Cap() { return Cap_Of(Writer::Description); }
void Writer_Operations::Write(std::span<const std::byte> bytes) { Remote<Writer::Remote::Write>(bytes); }
Capability Writer_Operations::Write_Cap() { return Method_Cap<Writer::Remote::Write>(); }

Writer_Client::Writer_Client() : Client_Core(Layout_Of<Writer::Description>) {}
// The qualified name is needed because the member New of this class hides the function template
// brought in at the top.
Writer_Client Writer_Client::New_Client(Capability interface) { return Clients::New<Writer_Client>(interface); }
// One capability is enough because Write is the interface's one method. The span points at the
// parameter and is valid only during this call.
void Writer_Client::Init_With_Write_Cap(Capability cap) { Init_With_Caps(std::span<const Capability>(&cap, 1)); }
// Nothing of the client it is called on is read or changed; the new client depends on the argument
// alone.
std::unique_ptr<Writer_Client> Writer_Client::New(Capability interface) const {
  return std::make_unique<Writer_Client>(New_Client(interface));
}
void Writer_Client::Open() { Objects::Open(state_); }
void Writer_Client::Write(std::span<const std::byte> bytes) {
  // The piece size is read once, before the loop. Without an invoke buffer all bytes form one
  // piece, and Writer_Operations::Write decides whether it can be sent.
  std::size_t piece = System_Calls::Have_Buffer() ? System_Calls::Buffer_Length() : bytes.size();
  // A piece of 0 with bytes left would make every part empty, and the loop would never end.
  if (piece == 0) piece = bytes.size();
  // The test comes last, so an empty input still sends one empty write. With a buffer of 4,096
  // bytes, 10,000 bytes go as 4,096, 4,096 and 1,808. When a piece raises, the earlier ones have
  // already been sent.
  do {
    const std::span<const std::byte> part = bytes.first(bytes.size() < piece ? bytes.size() : piece);
    // The qualified call reaches the single-message write; a plain Write would call this override
    // again without end.
    Writer_Operations::Write(part);
    bytes = bytes.subspan(part.size());
  } while (!bytes.empty());
}

}  // namespace Streams::Writer::Client

namespace Common::Resource::Client {

Capability Resource_Operations::Resource_Cap() { return Cap_Of(Resource::Description); }
void Resource_Operations::Release() { Remote<Resource::Remote::Release>(); }
Capability Resource_Operations::Release_Cap() { return Method_Cap<Resource::Remote::Release>(); }

}  // namespace Common::Resource::Client

// ---------------------------------------------------------------- the stream interfaces

namespace Streams::Releasable_Reader::Client {

Capability Releasable_Reader_Operations::Releasable_Reader_Cap() { return Cap_Of(Releasable_Reader::Description); }

// The Reader and Resource parts share one Client_Core through virtual inheritance, so reading and
// releasing work on the same state.
Releasable_Reader_Client::Releasable_Reader_Client() : Client_Core(Layout_Of<Releasable_Reader::Description>) {}
Releasable_Reader_Client Releasable_Reader_Client::New_Client(Capability interface) {
  return New<Releasable_Reader_Client>(interface);
}

}  // namespace Streams::Releasable_Reader::Client

namespace Streams::Releasable_Writer::Client {

Capability Releasable_Writer_Operations::Releasable_Writer_Cap() { return Cap_Of(Releasable_Writer::Description); }

// Write is inherited from Writer_Operations here, without the splitting of Writer_Client.
Releasable_Writer_Client::Releasable_Writer_Client() : Client_Core(Layout_Of<Releasable_Writer::Description>) {}
Releasable_Writer_Client Releasable_Writer_Client::New_Client(Capability interface) {
  return New<Releasable_Writer_Client>(interface);
}

}  // namespace Streams::Releasable_Writer::Client

namespace Streams::Readable::Client {

Capability Readable_Operations::Readable_Cap() { return Cap_Of(Readable::Description); }

Releasable_Reader::Client::Releasable_Reader_Client Readable_Operations::Open_Reader() {
  // The capability in the reply becomes the interface of a separate client with its own state. If
  // the remote call raises, no reader is made.
  return Releasable_Reader::Client::Releasable_Reader_Client::New_Client(Remote<Readable::Remote::Open_Reader>());
}

Capability Readable_Operations::Open_Reader_Cap() { return Method_Cap<Readable::Remote::Open_Reader>(); }

Readable_Client::Readable_Client() : Client_Core(Layout_Of<Readable::Description>) {}
Readable_Client Readable_Client::New_Client(Capability interface) { return New<Readable_Client>(interface); }

}  // namespace Streams::Readable::Client

namespace Streams::Seekable::Client {

Capability Seekable_Operations::Seekable_Cap() { return Cap_Of(Seekable::Description); }
// The position is passed on unchecked over the full 64-bit range.
void Seekable_Operations::Seek(std::uint64_t position) { Remote<Seekable::Remote::Seek>(position); }
Capability Seekable_Operations::Seek_Cap() { return Method_Cap<Seekable::Remote::Seek>(); }

}  // namespace Streams::Seekable::Client

namespace Streams::Seekable_Reader::Client {

Capability Seekable_Reader_Operations::Seekable_Reader_Cap() { return Cap_Of(Seekable_Reader::Description); }

Seekable_Reader_Client::Seekable_Reader_Client() : Client_Core(Layout_Of<Seekable_Reader::Description>) {}
Seekable_Reader_Client Seekable_Reader_Client::New_Client(Capability interface) {
  return New<Seekable_Reader_Client>(interface);
}

}  // namespace Streams::Seekable_Reader::Client

namespace Streams::Stream::Client {

Capability Stream_Operations::Stream_Cap() { return Cap_Of(Stream::Description); }

// This client has no Resource part and so no Release, and its Write does not split long input.
Stream_Client::Stream_Client() : Client_Core(Layout_Of<Stream::Description>) {}
Stream_Client Stream_Client::New_Client(Capability interface) { return New<Stream_Client>(interface); }

}  // namespace Streams::Stream::Client

}  // namespace Kelm::Interfaces
