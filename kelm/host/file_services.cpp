// The directory and file services: each interface is a table of handlers over
// the confined Linux objects; the larger interfaces reuse the smaller ones' handlers.
#include "kelm/host/file_services.hpp"

#include <array>

#include "kelm/invocation/interfaces/common_resource.hpp"
#include "kelm/invocation/interfaces/common_transactional.hpp"
#include "kelm/invocation/interfaces/common_tree.hpp"
#include "kelm/invocation/interfaces/files_directory.hpp"
#include "kelm/invocation/interfaces/files_directory_names.hpp"
#include "kelm/invocation/interfaces/files_file.hpp"
#include "kelm/invocation/interfaces/files_fixed_directory.hpp"
#include "kelm/invocation/interfaces/files_timestamped.hpp"
#include "kelm/invocation/interfaces/files_transactional_writable_file.hpp"
#include "kelm/invocation/interfaces/files_writable_directory.hpp"
#include "kelm/invocation/interfaces/files_writable_file.hpp"
#include "kelm/invocation/interfaces/streams_readable.hpp"
#include "kelm/invocation/interfaces/streams_reader.hpp"
#include "kelm/invocation/interfaces/streams_releasable_reader.hpp"
#include "kelm/invocation/interfaces/streams_releasable_writer.hpp"
#include "kelm/invocation/interfaces/streams_seekable.hpp"
#include "kelm/invocation/interfaces/streams_seekable_reader.hpp"
#include "kelm/invocation/interfaces/streams_writer.hpp"
#include "kelm/host/services.hpp"

namespace Kelm::Host::File_Services {

namespace {

namespace Files = Kelm::Interfaces::Files;
namespace Streams = Kelm::Interfaces::Streams;
namespace Common = Kelm::Interfaces::Common;
using Linux_Files::Access;
using Linux_Files::Directory;
using Linux_Files::File;
using Linux_Files::Kind;
using Linux_Files::Reader;
using Linux_Files::Version;
using Linux_Files::Writer;

// Fill makes a Linux object of type T; without a fault the answer is Make's
// host object for it.
template <typename T, typename Fill, typename Make>
Fault Hand_Out(Object_Ref& answer, Fill fill, Make make) {
  // On a fault the answer is left as it was and Make is not called, so no host object is ever
  // built over a missing Linux object.
  std::shared_ptr<T> object;
  const Fault fault = fill(object);
  if (fault == Fault::NONE) answer = make(object);
  return fault;
}

// ---------------------------------------------------------------- streams

Method Read_Method(const std::shared_ptr<Reader>& reader) {
  // The handler holds the shared pointer by value, as the other handlers here do, so the Linux
  // object lives at least as long as the method that serves it. The callback reports its count
  // through a parameter and its fault as the result.
  return Serve<Streams::Reader::Remote::Read>([reader](std::size_t offered, std::vector<std::byte>& bytes) {
    return Read_Into(offered, bytes, [&](std::byte* data, std::size_t length, std::size_t& count) {
      return reader->Read(data, length, count);
    });
  });
}

template <typename Target>
Method Release_Method(const std::shared_ptr<Target>& target) {
  // Release acts on the Linux object but does not drop the handler's share of it. The object stays
  // in memory until the methods holding it are gone, so a later call still reaches an existing
  // object.
  return Serve<Common::Resource::Remote::Release>([target] { return target->Release(); });
}

// ---------------------------------------------------------------- files and versions

// The handlers a file and a version share, over either of them.
template <typename Target>
std::vector<Method> File_Methods(const std::shared_ptr<Target>& target, bool writable) {
  // These five handlers serve reading. Being a template, the function needs Target to have the
  // writing operations as well, even where writable is false, because the code below is compiled
  // for either value.
  std::vector<Method> methods = {
      Serve<Streams::Readable::Remote::Open_Reader>([target](Object_Ref& reader) {
        return Hand_Out<Reader>(reader, [&](auto& r) { return target->Open_Reader(r); }, Make_Releasable_Reader);
      }),
      Serve<Files::Timestamped::Remote::Created>([target](std::int64_t& time) { return target->Created(time); }),
      Serve<Files::Timestamped::Remote::Modified>([target](std::int64_t& time) { return target->Modified(time); }),
      Serve<Files::File::Remote::Size>([target](Word& size) { return target->Size(size); }),
      Serve<Files::File::Remote::Open_Seekable_Reader>([target](Object_Ref& reader) {
        // The Linux reader is opened just as for Open_Reader above; only the host object around it
        // differs, adding Seek to Read and Release.
        return Hand_Out<Reader>(reader, [&](auto& r) { return target->Open_Reader(r); }, Make_Seekable_Reader);
      }),
  };
  // A file that is not writable ends with the five reading handlers. The interface description
  // chosen by the caller must agree with this flag, or the object would announce operations it has
  // no handler for.
  if (!writable) return methods;
  methods.push_back(Serve<Files::Writable_File::Remote::Append>([target](Object_Ref& writer) {
    return Hand_Out<Writer>(writer, [&](auto& w) { return target->Append(w); }, Make_Releasable_Writer);
  }));
  methods.push_back(Serve<Files::Writable_File::Remote::Rewrite>([target](Object_Ref& writer) {
    return Hand_Out<Writer>(writer, [&](auto& w) { return target->Rewrite(w); }, Make_Releasable_Writer);
  }));
  // Make_Version builds its table with this same function and writable set, so a version offers
  // New_Version in its turn.
  methods.push_back(Serve<Files::Writable_File::Remote::New_Version>([target](Object_Ref& version) {
    return Hand_Out<Version>(version, [&](auto& v) { return target->New_Version(v); }, Make_Version);
  }));
  return methods;
}

// ---------------------------------------------------------------- directories

enum class Level { TREE, DIRECTORY, FIXED_DIRECTORY, WRITABLE_DIRECTORY };

// Access has no value for a tree. The TREE level is reached only through Make_Tree and Get_Branch,
// which name it themselves.
Level Level_Of(Access access) {
  switch (access) {
    case Access::READ_ONLY: return Level::DIRECTORY;
    case Access::FIXED: return Level::FIXED_DIRECTORY;
    case Access::WRITABLE: break;
  }
  return Level::WRITABLE_DIRECTORY;
}

// Declared ahead because it and the directory handlers need each other: a handler makes the object
// for a subdirectory, whose table holds the same kind of handler. This happens when a request
// arrives, not while a table is built, so the recursion ends.
Object_Ref Make_At(std::shared_ptr<Directory> directory, Level level);

// Operation Op answering the subdirectory of an index at Access and Level.
template <typename Op>
Method Subdirectory(const std::shared_ptr<Directory>& d, Access access, Level level) {
  // Access decides what the Linux object may do and level decides which operations the client
  // sees. The two are passed separately and must fit: FIXED goes with FIXED_DIRECTORY, while
  // READ_ONLY serves both TREE and DIRECTORY.
  return Serve<Op>([d, access, level](Word index, Object_Ref& sub) {
    return Hand_Out<Directory>(
        sub, [&](auto& s) { return d->Get_Directory(index, access, s); },
        [level](const std::shared_ptr<Directory>& s) { return Make_At(s, level); });
  });
}

// Operation Op answering the file of an index, writable or not.
template <typename Op>
Method Entry_File(const std::shared_ptr<Directory>& d, bool writable) {
  // The flag only tells Get_File how to open the file. Make_File then picks the interface by
  // asking the file itself.
  return Serve<Op>([d, writable](Word index, Object_Ref& file) {
    return Hand_Out<File>(file, [&](auto& f) { return d->Get_File(index, writable, f); }, Make_File);
  });
}

// The levels build on each other, and each early return cuts the table at its level: 6 handlers
// for a tree, 15 for a directory, 18 for a fixed directory and 25 for a writable one. A handler
// added before a return therefore also appears at every higher level.
std::vector<Method> Directory_Methods(const std::shared_ptr<Directory>& d, Level level) {
  namespace Tree = Common::Tree::Remote;
  std::vector<Method> methods = {
      Serve<Tree::Entry_Count>([d](Word& count) { return d->Entry_Count(count); }),
      Serve<Tree::Entry_Name>([d](Word index, std::string& name) { return d->Entry_Name(index, name); }),
      Serve<Tree::Entry_Kind_Of>([d](Word index, Common::Tree::Entry_Kind& kind) {
        // A tree's kinds (branch, leaf, other) are numbered as the file kinds.
        Kind file_kind{};
        // The kind is converted even after a fault, which is why file_kind starts with a defined
        // value; the fault is returned unchanged.
        const Fault fault = d->Entry_Kind(index, file_kind);
        kind = static_cast<Common::Tree::Entry_Kind>(file_kind);
        return fault;
      }),
      Serve<Tree::Find_Entry>([d](std::string_view name, Word& index) { return d->Find_Entry(name, index); }),
      Subdirectory<Tree::Get_Branch>(d, Access::READ_ONLY, Level::TREE),
      Serve<Tree::Get_Leaf>([d](Word index, Object_Ref& leaf) {
        // A leaf is opened without writing and offers Open_Reader alone. Higher levels inherit
        // this handler, so even in a writable directory Get_Leaf gives read access only.
        return Hand_Out<File>(leaf, [&](auto& f) { return d->Get_File(index, false, f); }, Make_Readable);
      }),
  };
  // Get_Branch answers another tree, so a client that starts with a tree stays at this level
  // however deep it goes.
  if (level == Level::TREE) return methods;
  namespace Dir = Files::Directory::Remote;
  std::vector<Method> more = {
      Serve<Files::Timestamped::Remote::Created>([d](std::int64_t& time) { return d->Created(time); }),
      Serve<Files::Timestamped::Remote::Modified>([d](std::int64_t& time) { return d->Modified(time); }),
      Serve<Dir::Entry_File_Kind>([d](Word index, Files::Directory::File_Kind& kind) {
        Kind file_kind{};
        const Fault fault = d->Entry_Kind(index, file_kind);
        // The cast compiles whatever the numbering, so the enumerators of File_Kind and Kind must
        // keep the same values; a change to one alone would give clients wrong kinds without any
        // error.
        kind = static_cast<Files::Directory::File_Kind>(file_kind);
        return fault;
      }),
      Serve<Dir::Entry_Size>([d](Word index, Word& size) { return d->Entry_Size(index, size); }),
      Serve<Dir::Entry_Created>([d](Word index, std::int64_t& time) { return d->Entry_Created(index, time); }),
      Serve<Dir::Entry_Modified>([d](Word index, std::int64_t& time) { return d->Entry_Modified(index, time); }),
      Entry_File<Dir::Get_Ordinary_File>(d, false),
      Subdirectory<Dir::Get_Directory>(d, Access::READ_ONLY, Level::DIRECTORY),
      Serve<Dir::Get_Special_Reader>([d](Word index, Object_Ref& reader) {
        // Make_Reader offers Read alone, so the client gets no Release for this stream, unlike the
        // readers of ordinary files.
        return Hand_Out<Reader>(reader, [&](auto& r) { return d->Get_Special_Reader(index, r); }, Make_Reader);
      }),
  };
  methods.insert(methods.end(), more.begin(), more.end());
  if (level == Level::DIRECTORY) return methods;
  namespace Fixed = Files::Fixed_Directory::Remote;
  // From here on existing files can be opened for writing, but nothing at this level creates,
  // renames or deletes an entry.
  methods.push_back(Entry_File<Fixed::Get_Writable_File>(d, true));
  // Subdirectories are handed out as fixed again, so that limit holds for the whole tree below.
  methods.push_back(Subdirectory<Fixed::Get_Fixed_Directory>(d, Access::FIXED, Level::FIXED_DIRECTORY));
  // A special file as a stream would be read and written at once; not offered.
  methods.push_back(Serve<Fixed::Get_Special_File>([](Word, Object_Ref&) { return Fault::OPERATION_NOT_IMPLEMENTED; }));
  if (level == Level::FIXED_DIRECTORY) return methods;
  namespace Writable = Files::Writable_Directory::Remote;
  // Only this last group changes the directory's own entries. Its handlers take names, while the
  // ones that open existing entries take an index.
  std::vector<Method> changes = {
      Subdirectory<Writable::Get_Writable_Directory>(d, Access::WRITABLE, Level::WRITABLE_DIRECTORY),
      Serve<Writable::Create_File>([d](std::string_view name, Object_Ref& file) {
        return Hand_Out<File>(file, [&](auto& f) { return d->Create_File(name, f); }, Make_File);
      }),
      Serve<Writable::Create_Directory>([d](std::string_view name, Object_Ref& sub) {
        // The new directory is served as writable at once, without asking for its access level as
        // Make_Directory does.
        return Hand_Out<Directory>(
            sub, [&](auto& s) { return d->Create_Directory(name, s); },
            [](const std::shared_ptr<Directory>& s) { return Make_At(s, Level::WRITABLE_DIRECTORY); });
      }),
      Serve<Writable::Rename>(
          [d](std::string_view old_name, std::string_view new_name) { return d->Rename(old_name, new_name); }),
      Serve<Writable::Delete_File>([d](std::string_view name) { return d->Delete_File(name); }),
      Serve<Writable::Delete_Directory>([d](std::string_view name) { return d->Delete_Directory(name); }),
      // Special files cannot be made in a Linux folder from a stream.
      Serve<Writable::Add_Special_File>(
          [](std::string_view, const Object_Ref&) { return Fault::OPERATION_NOT_IMPLEMENTED; }),
  };
  methods.insert(methods.end(), changes.begin(), changes.end());
  return methods;
}

// The description must list what Directory_Methods builds for the same level; a new level needs a
// case here and a cut there.
const Interface_Description& Description_Of(Level level) {
  switch (level) {
    case Level::TREE: return Common::Tree::Description;
    case Level::DIRECTORY: return Files::Directory::Description;
    case Level::FIXED_DIRECTORY: return Files::Fixed_Directory::Description;
    case Level::WRITABLE_DIRECTORY: break;
  }
  return Files::Writable_Directory::Description;
}

Object_Ref Make_At(std::shared_ptr<Directory> directory, Level level) {
  // One level feeds both the description and the table, which keeps the two in step. Each handler
  // takes its own share of the directory.
  return Make_Interface(Description_Of(level), Directory_Methods(directory, level));
}

}  // namespace

// After true the reply has been sent, so the caller must return without sending another; after
// false nothing has been sent yet.
bool Failed(Fault fault, Reply& reply) {
  if (fault == Fault::NONE) return false;
  // The cast carries the number over unchanged, so each Fault must have the value of the
  // Invocation_Error it stands for.
  reply.Send_Error(static_cast<Invocation_Error>(fault));
  return true;
}

Object_Ref Make_Directory(std::shared_ptr<Directory> directory) {
  // The level is read in a statement of its own because the next line moves the pointer away.
  // Within a single call the move could come first and leave nothing to ask.
  Level level = Level_Of(directory->Access_Level());
  return Make_At(std::move(directory), level);
}

// The result is null exactly when Directory::Open reports a fault, and the caller learns the
// reason from the fault parameter, which is set on success too.
Object_Ref Open_Directory(const std::string& path, Access access, Fault& fault) {
  std::shared_ptr<Directory> directory;
  fault = Directory::Open(path, access, directory);
  if (fault != Fault::NONE) return nullptr;
  return Make_Directory(std::move(directory));
}

Object_Ref Make_Directory_Names(std::vector<std::pair<std::string, std::shared_ptr<Directory>>> names) {
  // The table lives behind a shared pointer, so copies of the handler share one table instead of
  // copying every name.
  auto table = std::make_shared<std::vector<std::pair<std::string, std::shared_ptr<Directory>>>>(std::move(names));
  return Make_Interface(Files::Directory_Names::Description,
                        {Serve<Files::Directory_Names::Remote::Get_Directory>(
                            [table](std::string_view wanted, Object_Ref& directory) {
                              // The search runs in the order given, so of two entries with the
                              // same name the first is answered and the second is never reached.
                              for (const auto& [name, found] : *table) {
                                if (name == wanted) {
                                  // The level is fixed here rather than taken from the directory's
                                  // access, so a directory opened as writable is still served
                                  // without the changing operations.
                                  directory = Make_At(found, Level::DIRECTORY);
                                  return;
                                }
                              }
                              // No capability: the client reads a directory on cap 0, "none by that name".
                            })});
}

// Whatever access the directory was opened with, only the six tree handlers are served.
Object_Ref Make_Tree(std::shared_ptr<Directory> directory) { return Make_At(std::move(directory), Level::TREE); }

Object_Ref Make_File(std::shared_ptr<File> file) {
  // Asked once and used for both the description and the handlers, so the two cannot disagree.
  bool writable = file->Writable();
  return Make_Interface(writable ? Files::Writable_File::Description : Files::File::Description,
                        File_Methods(file, writable));
}

Object_Ref Make_Version(std::shared_ptr<Version> version) {
  // A version is always writable, so it starts with all eight file handlers; commit, rollback and
  // release make eleven. What a release means for changes not yet committed is left to the Version
  // object.
  std::vector<Method> methods = File_Methods(version, true);
  methods.push_back(Serve<Common::Transactional::Remote::Commit>([version] { return version->Commit(); }));
  methods.push_back(Serve<Common::Transactional::Remote::Rollback>([version] { return version->Rollback(); }));
  methods.push_back(Release_Method(version));
  return Make_Interface(Files::Transactional_Writable_File::Description, std::move(methods));
}

Object_Ref Make_Readable(std::shared_ptr<File> file) {
  // This is the first handler of File_Methods on its own: a client can read the content but cannot
  // ask for size or times.
  return Make_Interface(Streams::Readable::Description,
                        {Serve<Streams::Readable::Remote::Open_Reader>([file](Object_Ref& reader) {
                          return Hand_Out<Reader>(
                              reader, [&](auto& r) { return file->Open_Reader(r); }, Make_Releasable_Reader);
                        })});
}

Object_Ref Make_Reader(std::shared_ptr<Reader> reader) {
  return Make_Interface(Streams::Reader::Description, {Read_Method(reader)});
}

Object_Ref Make_Releasable_Reader(std::shared_ptr<Reader> reader) {
  return Make_Interface(Streams::Releasable_Reader::Description, {Read_Method(reader), Release_Method(reader)});
}

Object_Ref Make_Seekable_Reader(std::shared_ptr<Reader> reader) {
  // The three handlers share one Reader, so a Seek acts on the same stream that the next Read
  // uses.
  return Make_Interface(Streams::Seekable_Reader::Description,
                        {Read_Method(reader), Release_Method(reader),
                         Serve<Streams::Seekable::Remote::Seek>(
                             [reader](std::uint64_t position) { return reader->Seek(position); })});
}

Object_Ref Make_Releasable_Writer(std::shared_ptr<Writer> writer) {
  return Make_Interface(Streams::Releasable_Writer::Description,
                        {Serve<Streams::Writer::Remote::Write>([writer](std::span<const std::byte> bytes) {
                           // The span only views the bytes and does not own them. The client
                           // learns of success or a fault but gets no count of bytes written.
                           return writer->Write(bytes.data(), bytes.size());
                         }),
                         Release_Method(writer)});
}

}  // namespace Kelm::Host::File_Services
