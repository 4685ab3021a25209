// The file interfaces and their clients: files, writable files and their versions.
//
// A version (a transactional writable file) is committed or rolled back, and
// released when its client closes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kelm/invocation/client_core.hpp"
#include "kelm/invocation/interfaces/files_timestamped.hpp"
#include "kelm/invocation/interfaces/files_file.hpp"
#include "kelm/invocation/interfaces/files_writable_file.hpp"
#include "kelm/invocation/interfaces/files_transactional_writable_file.hpp"
#include "kelm/invocation/runtime_interfaces.hpp"
#include "kelm/invocation/stream_clients.hpp"

// ---------------------------------------------------------------- Files.Timestamped

namespace Kelm::Interfaces::Files::Timestamped {

// Times are nanoseconds since 1970-01-01 00:00; 0 is no time.
class Timestamped_Object {
 public:
  virtual ~Timestamped_Object() = default;
  virtual Capability Timestamped_Cap() = 0;
  virtual std::int64_t Created() = 0;
  virtual std::int64_t Modified() = 0;
};

namespace Client {

class Timestamped_Operations : public virtual Timestamped_Object, public virtual Clients::Client_Core {
 public:
  Capability Timestamped_Cap() override;
  std::int64_t Created() override;
  std::int64_t Modified() override;
  Capability Created_Cap();
  Capability Modified_Cap();
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Files::Timestamped

// ---------------------------------------------------------------- Files.File

namespace Kelm::Interfaces::Files::File {

class File_Object : public virtual Streams::Readable::Readable_Object,
                    public virtual Timestamped::Timestamped_Object {
 public:
  virtual Capability File_Cap() = 0;
  // The size in bytes.
  virtual std::size_t Size() = 0;
  virtual Streams::Seekable_Reader::Client::Seekable_Reader_Client Open_Seekable_Reader() = 0;
};

namespace Client {

class File_Operations : public virtual File_Object,
                        public virtual Streams::Readable::Client::Readable_Operations,
                        public virtual Timestamped::Client::Timestamped_Operations,
                        public virtual Clients::Client_Core {
 public:
  Capability File_Cap() override;
  std::size_t Size() override;
  Streams::Seekable_Reader::Client::Seekable_Reader_Client Open_Seekable_Reader() override;
  Capability Size_Cap();
  Capability Open_Seekable_Reader_Cap();
};

class File_Client final : public File_Operations {
 public:
  File_Client();
  static File_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Files::File

// ---------------------------------------------------------------- Files.Writable_File

namespace Kelm::Interfaces::Files::Transactional_Writable_File::Client {
class Transactional_Writable_File_Client;
}

namespace Kelm::Interfaces::Files::Writable_File {

class Writable_File_Object : public virtual File::File_Object {
 public:
  virtual Capability Writable_File_Cap() = 0;
  // A writer after the present contents.
  virtual Streams::Releasable_Writer::Client::Releasable_Writer_Client Append() = 0;
  // A writer on emptied contents.
  virtual Streams::Releasable_Writer::Client::Releasable_Writer_Client Rewrite() = 0;
  // A new version of the file, invisible until it is committed.
  virtual Transactional_Writable_File::Client::Transactional_Writable_File_Client New_Version() = 0;
};

namespace Client {

class Writable_File_Operations : public virtual Writable_File_Object,
                                 public virtual File::Client::File_Operations,
                                 public virtual Clients::Client_Core {
 public:
  Capability Writable_File_Cap() override;
  Streams::Releasable_Writer::Client::Releasable_Writer_Client Append() override;
  Streams::Releasable_Writer::Client::Releasable_Writer_Client Rewrite() override;
  Transactional_Writable_File::Client::Transactional_Writable_File_Client New_Version() override;
  Capability Append_Cap();
  Capability Rewrite_Cap();
  Capability New_Version_Cap();
};

class Writable_File_Client final : public Writable_File_Operations {
 public:
  Writable_File_Client();
  static Writable_File_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Files::Writable_File

// ---------------------------------------------------------------- Common.Transactional (a part)

namespace Kelm::Interfaces::Common::Transactional::Client {

class Transactional_Operations : public virtual Transactional_Object, public virtual Clients::Client_Core {
 public:
  Capability Transactional_Cap() override;
  void Commit() override;
  void Rollback() override;
  Capability Commit_Cap();
  Capability Rollback_Cap();
};

}  // namespace Kelm::Interfaces::Common::Transactional::Client

// ---------------------------------------------------------------- Files.Transactional_Writable_File

namespace Kelm::Interfaces::Files::Transactional_Writable_File {

class Transactional_Writable_File_Object : public virtual Writable_File::Writable_File_Object,
                                           public virtual Common::Transactional::Transactional_Object,
                                           public virtual Common::Resource::Resource_Object {
 public:
  virtual Capability Transactional_Writable_File_Cap() = 0;
};

namespace Client {

// Close sends Release first (see Client_Core::Close); Forget does not.
class Transactional_Writable_File_Operations
    : public virtual Transactional_Writable_File_Object,
      public virtual Writable_File::Client::Writable_File_Operations,
      public virtual Common::Transactional::Client::Transactional_Operations,
      public virtual Common::Resource::Client::Resource_Operations {
 public:
  Capability Transactional_Writable_File_Cap() override;
};

class Transactional_Writable_File_Client final : public Transactional_Writable_File_Operations {
 public:
  Transactional_Writable_File_Client();
  static Transactional_Writable_File_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Files::Transactional_Writable_File
