// The directory and file services over Linux folders, as host objects that
// answer the tree, directory, file and stream interfaces.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/host/linux_files.hpp"

namespace Kelm::Host::File_Services {

// The interface object of DIRECTORY at its own access level: Files.Directory
// when read-only, Files.Fixed_Directory when fixed, Files.Writable_Directory
// when writable. Every object it hands out is confined to the same folder and
// at most at the same level.
Object_Ref Make_Directory(std::shared_ptr<Linux_Files::Directory> directory);

// The folder PATH (as the command line gave it) as a directory at ACCESS; null
// with FAULT set when it cannot be opened. A launcher binds the result with
// Install (READ_ONLY for the Files.Directory roles, WRITABLE for the writable ones).
Object_Ref Open_Directory(const std::string& path, Linux_Files::Access access, Fault& fault);

// A Files.Directory_Names table: Get_Directory (name) answers the read-only
// directory of that name, and a reply without a capability for a name not in
// the table (the client then holds capability 0).
Object_Ref Make_Directory_Names(std::vector<std::pair<std::string, std::shared_ptr<Linux_Files::Directory>>> names);

// The interface objects the directories hand out, for tests and other services.
Object_Ref Make_Tree(std::shared_ptr<Linux_Files::Directory> directory);               // Common.Tree
Object_Ref Make_File(std::shared_ptr<Linux_Files::File> file);                         // Files.File or Files.Writable_File
Object_Ref Make_Version(std::shared_ptr<Linux_Files::Version> version);                // Files.Transactional_Writable_File
Object_Ref Make_Readable(std::shared_ptr<Linux_Files::File> file);                     // Streams.Readable
Object_Ref Make_Reader(std::shared_ptr<Linux_Files::Reader> reader);                   // Streams.Reader
Object_Ref Make_Releasable_Reader(std::shared_ptr<Linux_Files::Reader> reader);        // Streams.Releasable_Reader
Object_Ref Make_Seekable_Reader(std::shared_ptr<Linux_Files::Reader> reader);          // Streams.Seekable_Reader
Object_Ref Make_Releasable_Writer(std::shared_ptr<Linux_Files::Writer> writer);        // Streams.Releasable_Writer

// The largest read a reader answers at once: the invoke buffer's size.
inline constexpr std::size_t READ_LIMIT = 4096;

// Turns FAULT into the error reply; true when there was one.
bool Failed(Fault fault, Reply& reply);

// Fills Bytes with one read of at most Offered and at most READ_LIMIT bytes:
// READ (data, length, count) fills the start of a buffer; nothing is read when
// nothing is offered.
template <typename Read>
Fault Read_Into(std::size_t offered, std::vector<std::byte>& bytes, Read read) {
  bytes.resize(std::min(offered, READ_LIMIT));
  std::size_t count = 0;
  const Fault fault = bytes.empty() ? Fault::NONE : read(bytes.data(), bytes.size(), count);
  bytes.resize(fault == Fault::NONE ? std::min(count, bytes.size()) : 0);
  return fault;
}

// Answers a read of a capability that is one operation on its own (standard
// input) as a Streams.Reader's Read is answered.
template <typename Read>
void Read_Reply(const Request& request, Reply& reply, Read read) {
  std::vector<std::byte> bytes;
  if (!Failed(Read_Into(request.Offered, bytes, read), reply)) reply.Send_Bytes(bytes);
}

}  // namespace Kelm::Host::File_Services
