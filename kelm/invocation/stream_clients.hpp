// The stream interfaces and their clients, and the Reader, Writer and Resource parts.
//
// Readable, reader, releasable reader and writer, seekable reader and stream;
// the operations parts of Reader, Writer and Resource serve every stream-like
// client, the terminal's too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "kelm/invocation/client_core.hpp"
#include "kelm/invocation/interfaces/streams_releasable_reader.hpp"
#include "kelm/invocation/interfaces/streams_releasable_writer.hpp"
#include "kelm/invocation/interfaces/streams_readable.hpp"
#include "kelm/invocation/interfaces/streams_seekable.hpp"
#include "kelm/invocation/interfaces/streams_seekable_reader.hpp"
#include "kelm/invocation/interfaces/streams_stream.hpp"
#include "kelm/invocation/runtime_interfaces.hpp"

// ---------------------------------------------------------------- shared parts

namespace Kelm::Interfaces::Streams::Reader::Client {

// Read: the invoke buffer is offered for the reply (at most Buffer's length)
// and the bytes are copied out of it; the answer is the count, never more than
// what was copied. A buffer longer than 2,147,483,647 bytes is a
// Constraint_Error before anything is sent.
class Reader_Operations : public virtual Reader_Object, public virtual Clients::Client_Core {
 public:
  Capability Reader_Cap() override;
  std::size_t Read(std::span<std::byte> buffer) override;
  Capability Read_Cap();
};

class Reader_Client final : public Reader_Operations {
 public:
  Reader_Client();
  static Reader_Client New_Client(Capability interface);
};

}  // namespace Kelm::Interfaces::Streams::Reader::Client

namespace Kelm::Interfaces::Streams::Writer::Client {

// Write: the bytes travel as the message's buffer, never split; more than the
// invoke buffer holds is a Constraint_Error before anything is sent.
class Writer_Operations : public virtual Writer_Object, public virtual Clients::Client_Core {
 public:
  Capability Writer_Cap() override;
  void Write(std::span<const std::byte> bytes) override;
  Capability Write_Cap();
};

// The client of a writer alone, the one a program writes its output stream with.
class Writer_Client final : public Writer_Operations {
 public:
  Writer_Client();
  static Writer_Client New_Client(Capability interface);
  // An open client with interface capability 0 whose Write capability is Cap.
  void Init_With_Write_Cap(Capability cap);
  // A new closed client on the heap, on an interface capability.
  std::unique_ptr<Writer_Client> New(Capability interface) const;
  // Fetches the Write capability: Interrupted or Invocation_Error
  // "Streams.Writer.Open" when the interface refuses.
  void Open();
  bool Is_Open() const { return State().Open; }
  // A program's output may be longer than one invocation carries, so this
  // client sends it in pieces of at most the invoke buffer, in order.
  void Write(std::span<const std::byte> bytes) override;
};

}  // namespace Kelm::Interfaces::Streams::Writer::Client

namespace Kelm::Interfaces::Common::Resource::Client {

class Resource_Operations : public virtual Resource_Object, public virtual Clients::Client_Core {
 public:
  Capability Resource_Cap() override;
  void Release() override;
  Capability Release_Cap();
  // Deletes the client's capabilities without the remote Release.
  void Forget() { Forget_Caps(); }
};

}  // namespace Kelm::Interfaces::Common::Resource::Client

// ---------------------------------------------------------------- Streams.Releasable_Reader

namespace Kelm::Interfaces::Streams::Releasable_Reader {

class Releasable_Reader_Object : public virtual Reader::Reader_Object,
                                 public virtual Common::Resource::Resource_Object {
 public:
  virtual Capability Releasable_Reader_Cap() = 0;
};

namespace Client {

class Releasable_Reader_Operations : public virtual Releasable_Reader_Object,
                                     public virtual Reader::Client::Reader_Operations,
                                     public virtual Common::Resource::Client::Resource_Operations,
                                     public virtual Clients::Client_Core {
 public:
  Capability Releasable_Reader_Cap() override;
};

class Releasable_Reader_Client final : public Releasable_Reader_Operations {
 public:
  Releasable_Reader_Client();
  static Releasable_Reader_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Streams::Releasable_Reader

// ---------------------------------------------------------------- Streams.Releasable_Writer

namespace Kelm::Interfaces::Streams::Releasable_Writer {

class Releasable_Writer_Object : public virtual Writer::Writer_Object,
                                 public virtual Common::Resource::Resource_Object {
 public:
  virtual Capability Releasable_Writer_Cap() = 0;
};

namespace Client {

class Releasable_Writer_Operations : public virtual Releasable_Writer_Object,
                                     public virtual Writer::Client::Writer_Operations,
                                     public virtual Common::Resource::Client::Resource_Operations,
                                     public virtual Clients::Client_Core {
 public:
  Capability Releasable_Writer_Cap() override;
};

class Releasable_Writer_Client final : public Releasable_Writer_Operations {
 public:
  Releasable_Writer_Client();
  static Releasable_Writer_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Streams::Releasable_Writer

// ---------------------------------------------------------------- Streams.Readable

namespace Kelm::Interfaces::Streams::Readable {

class Readable_Object {
 public:
  virtual ~Readable_Object() = default;
  virtual Capability Readable_Cap() = 0;
  // A new reader from the start.
  virtual Releasable_Reader::Client::Releasable_Reader_Client Open_Reader() = 0;
};

namespace Client {

class Readable_Operations : public virtual Readable_Object, public virtual Clients::Client_Core {
 public:
  Capability Readable_Cap() override;
  Releasable_Reader::Client::Releasable_Reader_Client Open_Reader() override;
  Capability Open_Reader_Cap();
};

class Readable_Client final : public Readable_Operations {
 public:
  Readable_Client();
  static Readable_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Streams::Readable

// ---------------------------------------------------------------- Streams.Seekable

namespace Kelm::Interfaces::Streams::Seekable {

class Seekable_Object {
 public:
  virtual ~Seekable_Object() = default;
  virtual Capability Seekable_Cap() = 0;
  // Moves the position of the next read; past the end is the service's.
  virtual void Seek(std::uint64_t position) = 0;
};

namespace Client {

class Seekable_Operations : public virtual Seekable_Object, public virtual Clients::Client_Core {
 public:
  Capability Seekable_Cap() override;
  void Seek(std::uint64_t position) override;
  Capability Seek_Cap();
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Streams::Seekable

// ---------------------------------------------------------------- Streams.Seekable_Reader

namespace Kelm::Interfaces::Streams::Seekable_Reader {

class Seekable_Reader_Object : public virtual Releasable_Reader::Releasable_Reader_Object,
                               public virtual Seekable::Seekable_Object {
 public:
  virtual Capability Seekable_Reader_Cap() = 0;
};

namespace Client {

class Seekable_Reader_Operations : public virtual Seekable_Reader_Object,
                                   public virtual Releasable_Reader::Client::Releasable_Reader_Operations,
                                   public virtual Seekable::Client::Seekable_Operations,
                                   public virtual Clients::Client_Core {
 public:
  Capability Seekable_Reader_Cap() override;
};

class Seekable_Reader_Client final : public Seekable_Reader_Operations {
 public:
  Seekable_Reader_Client();
  static Seekable_Reader_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Streams::Seekable_Reader

// ---------------------------------------------------------------- Streams.Stream

namespace Kelm::Interfaces::Streams::Stream {

class Stream_Object : public virtual Reader::Reader_Object, public virtual Writer::Writer_Object {
 public:
  virtual Capability Stream_Cap() = 0;
};

namespace Client {

class Stream_Operations : public virtual Stream_Object,
                          public virtual Reader::Client::Reader_Operations,
                          public virtual Writer::Client::Writer_Operations,
                          public virtual Clients::Client_Core {
 public:
  Capability Stream_Cap() override;
};

class Stream_Client final : public Stream_Operations {
 public:
  Stream_Client();
  static Stream_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Streams::Stream
