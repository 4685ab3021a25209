// The file clients: times, sizes, readers, writers, versions, commit and release.
#include "kelm/invocation/file_clients.hpp"

namespace Kelm::Interfaces {

using Clients::New;
using Objects::Layout_Of;

namespace Files::Timestamped::Client {

Capability Timestamped_Operations::Timestamped_Cap() { return Cap_Of(Timestamped::Description); }
std::int64_t Timestamped_Operations::Created() { return Remote<Timestamped::Remote::Created>(); }
std::int64_t Timestamped_Operations::Modified() { return Remote<Timestamped::Remote::Modified>(); }
Capability Timestamped_Operations::Created_Cap() { return Method_Cap<Timestamped::Remote::Created>(); }
Capability Timestamped_Operations::Modified_Cap() { return Method_Cap<Timestamped::Remote::Modified>(); }

}  // namespace Files::Timestamped::Client

namespace Files::File::Client {

Capability File_Operations::File_Cap() { return Cap_Of(File::Description); }
std::size_t File_Operations::Size() { return Remote<File::Remote::Size>(); }

Streams::Seekable_Reader::Client::Seekable_Reader_Client File_Operations::Open_Seekable_Reader() {
  return Streams::Seekable_Reader::Client::Seekable_Reader_Client::New_Client(
      Remote<File::Remote::Open_Seekable_Reader>());
}

Capability File_Operations::Size_Cap() { return Method_Cap<File::Remote::Size>(); }
Capability File_Operations::Open_Seekable_Reader_Cap() { return Method_Cap<File::Remote::Open_Seekable_Reader>(); }

File_Client::File_Client() : Client_Core(Layout_Of<File::Description>) {}
File_Client File_Client::New_Client(Capability interface) { return New<File_Client>(interface); }

}  // namespace Files::File::Client

namespace Files::Writable_File::Client {

using Streams::Releasable_Writer::Client::Releasable_Writer_Client;
using Transactional_Writable_File::Client::Transactional_Writable_File_Client;

Capability Writable_File_Operations::Writable_File_Cap() { return Cap_Of(Writable_File::Description); }

Releasable_Writer_Client Writable_File_Operations::Append() {
  return Releasable_Writer_Client::New_Client(Remote<Writable_File::Remote::Append>());
}

Releasable_Writer_Client Writable_File_Operations::Rewrite() {
  return Releasable_Writer_Client::New_Client(Remote<Writable_File::Remote::Rewrite>());
}

Transactional_Writable_File_Client Writable_File_Operations::New_Version() {
  return Transactional_Writable_File_Client::New_Client(Remote<Writable_File::Remote::New_Version>());
}

Capability Writable_File_Operations::Append_Cap() { return Method_Cap<Writable_File::Remote::Append>(); }
Capability Writable_File_Operations::Rewrite_Cap() { return Method_Cap<Writable_File::Remote::Rewrite>(); }
Capability Writable_File_Operations::New_Version_Cap() { return Method_Cap<Writable_File::Remote::New_Version>(); }

Writable_File_Client::Writable_File_Client() : Client_Core(Layout_Of<Writable_File::Description>) {}
Writable_File_Client Writable_File_Client::New_Client(Capability interface) {
  return New<Writable_File_Client>(interface);
}

}  // namespace Files::Writable_File::Client

namespace Common::Transactional::Client {

Capability Transactional_Operations::Transactional_Cap() { return Cap_Of(Transactional::Description); }
void Transactional_Operations::Commit() { Remote<Transactional::Remote::Commit>(); }
void Transactional_Operations::Rollback() { Remote<Transactional::Remote::Rollback>(); }
Capability Transactional_Operations::Commit_Cap() { return Method_Cap<Transactional::Remote::Commit>(); }
Capability Transactional_Operations::Rollback_Cap() { return Method_Cap<Transactional::Remote::Rollback>(); }

}  // namespace Common::Transactional::Client

namespace Files::Transactional_Writable_File::Client {

Capability Transactional_Writable_File_Operations::Transactional_Writable_File_Cap() {
  return Cap_Of(Transactional_Writable_File::Description);
}

Transactional_Writable_File_Client::Transactional_Writable_File_Client()
    : Client_Core(Layout_Of<Transactional_Writable_File::Description>) {}
Transactional_Writable_File_Client Transactional_Writable_File_Client::New_Client(Capability interface) {
  return New<Transactional_Writable_File_Client>(interface);
}

}  // namespace Files::Transactional_Writable_File::Client

}  // namespace Kelm::Interfaces
