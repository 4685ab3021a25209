// The directory and file services: each interface is a table of handlers over
// the confined Linux objects; the larger interfaces reuse the smaller ones' handlers.
#include "kelm/host/file_services.hpp"

#include <array>

#include "kelm/host/service_interfaces.hpp"

namespace Kelm::Host::File_Services {

namespace {

namespace Files = Kelm::Interfaces::Files;
namespace Streams = Kelm::Interfaces::Streams;
using Linux_Files::Access;
using Linux_Files::Directory;
using Linux_Files::File;
using Linux_Files::Kind;
using Linux_Files::Reader;
using Linux_Files::Version;
using Linux_Files::Writer;

void Send_Time(Reply& reply, std::int64_t time) { reply.Send_Word_64(static_cast<std::uint64_t>(time)); }

// ---------------------------------------------------------------- streams

Method Read_Method(const std::shared_ptr<Reader>& reader) {
  return {"Read", [reader](const Request& request, Reply& reply) {
            Read_Reply(request, reply, [&](std::byte* data, std::size_t length, std::size_t& count) {
              return reader->Read(data, length, count);
            });
          }};
}

Method Release_Reader_Method(const std::shared_ptr<Reader>& reader) {
  return {"Release", [reader](const Request&, Reply& reply) { Failed(reader->Release(), reply); }};
}

// ---------------------------------------------------------------- files and versions

// The handlers a file and a version share, over either of them.
template <typename Target>
std::vector<Method> File_Methods(const std::shared_ptr<Target>& target, bool writable) {
  std::vector<Method> methods = {
      {"Open_Reader",
       [target](const Request&, Reply& reply) {
         std::shared_ptr<Reader> reader;
         if (!Failed(target->Open_Reader(reader), reply)) reply.Send_Cap(Make_Releasable_Reader(reader));
       }},
      {"Created",
       [target](const Request&, Reply& reply) {
         std::int64_t time = 0;
         if (!Failed(target->Created(time), reply)) Send_Time(reply, time);
       }},
      {"Modified",
       [target](const Request&, Reply& reply) {
         std::int64_t time = 0;
         if (!Failed(target->Modified(time), reply)) Send_Time(reply, time);
       }},
      {"Size",
       [target](const Request&, Reply& reply) {
         std::uint32_t size = 0;
         if (!Failed(target->Size(size), reply)) reply.Send_Word(size);
       }},
      {"Open_Seekable_Reader",
       [target](const Request&, Reply& reply) {
         std::shared_ptr<Reader> reader;
         if (!Failed(target->Open_Reader(reader), reply)) reply.Send_Cap(Make_Seekable_Reader(reader));
       }},
  };
  if (!writable) return methods;
  methods.push_back({"Append", [target](const Request&, Reply& reply) {
                       std::shared_ptr<Writer> writer;
                       if (!Failed(target->Append(writer), reply)) reply.Send_Cap(Make_Releasable_Writer(writer));
                     }});
  methods.push_back({"Rewrite", [target](const Request&, Reply& reply) {
                       std::shared_ptr<Writer> writer;
                       if (!Failed(target->Rewrite(writer), reply)) reply.Send_Cap(Make_Releasable_Writer(writer));
                     }});
  methods.push_back({"New_Version", [target](const Request&, Reply& reply) {
                       std::shared_ptr<Version> version;
                       if (!Failed(target->New_Version(version), reply)) reply.Send_Cap(Make_Version(version));
                     }});
  return methods;
}

// ---------------------------------------------------------------- directories

enum class Level { TREE, DIRECTORY, FIXED_DIRECTORY, WRITABLE_DIRECTORY };

Level Level_Of(Access access) {
  switch (access) {
    case Access::READ_ONLY: return Level::DIRECTORY;
    case Access::FIXED: return Level::FIXED_DIRECTORY;
    case Access::WRITABLE: break;
  }
  return Level::WRITABLE_DIRECTORY;
}

using Index_Handler = std::function<void(Directory&, std::uint32_t, Reply&)>;

// A handler of an operation whose one word is an entry index.
Handler By_Index(const std::shared_ptr<Directory>& directory, Index_Handler handler) {
  return [directory, handler = std::move(handler)](const Request& request, Reply& reply) {
    if (Has_Words(request, 1, reply)) handler(*directory, request.Word_At(0), reply);
  };
}

Object_Ref Make_At(std::shared_ptr<Directory> directory, Level level);

Handler Subdirectory(const std::shared_ptr<Directory>& directory, Access access, Level level) {
  return By_Index(directory, [access, level](Directory& d, std::uint32_t index, Reply& reply) {
    std::shared_ptr<Directory> sub;
    if (!Failed(d.Get_Directory(index, access, sub), reply)) reply.Send_Cap(Make_At(sub, level));
  });
}

Handler Entry_File(const std::shared_ptr<Directory>& directory, bool writable) {
  return By_Index(directory, [writable](Directory& d, std::uint32_t index, Reply& reply) {
    std::shared_ptr<File> file;
    if (!Failed(d.Get_File(index, writable, file), reply)) reply.Send_Cap(Make_File(file));
  });
}

// A handler of an operation whose buffer is one entry name.
Handler By_Name(const std::shared_ptr<Directory>& directory,
                std::function<void(Directory&, std::string_view, Reply&)> handler) {
  return [directory, handler = std::move(handler)](const Request& request, Reply& reply) {
    handler(*directory, request.Text(), reply);
  };
}

Handler Entry_Time(const std::shared_ptr<Directory>& directory,
                   Fault (Directory::*time_of)(std::uint32_t, std::int64_t&)) {
  return By_Index(directory, [time_of](Directory& d, std::uint32_t index, Reply& reply) {
    std::int64_t time = 0;
    if (!Failed((d.*time_of)(index, time), reply)) Send_Time(reply, time);
  });
}

std::vector<Method> Directory_Methods(const std::shared_ptr<Directory>& d, Level level) {
  std::vector<Method> methods = {
      {"Entry_Count",
       [d](const Request&, Reply& reply) {
         std::uint32_t count = 0;
         if (!Failed(d->Entry_Count(count), reply)) reply.Send_Word(count);
       }},
      {"Entry_Name", By_Index(d,
                              [](Directory& dir, std::uint32_t index, Reply& reply) {
                                std::string name;
                                if (!Failed(dir.Entry_Name(index, name), reply)) reply.Send_Text(name);
                              })},
      {"Entry_Kind_Of", By_Index(d,
                                 [](Directory& dir, std::uint32_t index, Reply& reply) {
                                   // A tree's kinds (branch, leaf, other) are numbered as the file kinds.
                                   Kind kind;
                                   if (!Failed(dir.Entry_Kind(index, kind), reply))
                                     reply.Send_Word(static_cast<Word>(kind));
                                 })},
      {"Find_Entry",
       By_Name(d,
               [](Directory& dir, std::string_view name, Reply& reply) {
                 std::uint32_t index = 0;
                 if (!Failed(dir.Find_Entry(name, index), reply)) reply.Send_Word(index);
               })},
      {"Get_Branch", Subdirectory(d, Access::READ_ONLY, Level::TREE)},
      {"Get_Leaf", By_Index(d,
                            [](Directory& dir, std::uint32_t index, Reply& reply) {
                              std::shared_ptr<File> file;
                              if (!Failed(dir.Get_File(index, false, file), reply))
                                reply.Send_Cap(Make_Readable(file));
                            })},
  };
  if (level == Level::TREE) return methods;
  std::vector<Method> more = {
      {"Created",
       [d](const Request&, Reply& reply) {
         std::int64_t time = 0;
         if (!Failed(d->Created(time), reply)) Send_Time(reply, time);
       }},
      {"Modified",
       [d](const Request&, Reply& reply) {
         std::int64_t time = 0;
         if (!Failed(d->Modified(time), reply)) Send_Time(reply, time);
       }},
      {"Entry_File_Kind", By_Index(d,
                                   [](Directory& dir, std::uint32_t index, Reply& reply) {
                                     Kind kind;
                                     if (!Failed(dir.Entry_Kind(index, kind), reply))
                                       reply.Send_Word(static_cast<Word>(kind));
                                   })},
      {"Entry_Size", By_Index(d,
                              [](Directory& dir, std::uint32_t index, Reply& reply) {
                                std::uint32_t size = 0;
                                if (!Failed(dir.Entry_Size(index, size), reply)) reply.Send_Word(size);
                              })},
      {"Entry_Created", Entry_Time(d, &Directory::Entry_Created)},
      {"Entry_Modified", Entry_Time(d, &Directory::Entry_Modified)},
      {"Get_Ordinary_File", Entry_File(d, false)},
      {"Get_Directory", Subdirectory(d, Access::READ_ONLY, Level::DIRECTORY)},
      {"Get_Special_Reader", By_Index(d,
                                      [](Directory& dir, std::uint32_t index, Reply& reply) {
                                        std::shared_ptr<Reader> reader;
                                        if (!Failed(dir.Get_Special_Reader(index, reader), reply))
                                          reply.Send_Cap(Make_Reader(reader));
                                      })},
  };
  methods.insert(methods.end(), more.begin(), more.end());
  if (level == Level::DIRECTORY) return methods;
  methods.push_back({"Get_Writable_File", Entry_File(d, true)});
  methods.push_back({"Get_Fixed_Directory", Subdirectory(d, Access::FIXED, Level::FIXED_DIRECTORY)});
  // A special file as a stream would be read and written at once; not offered.
  methods.push_back({"Get_Special_File", By_Index(d, [](Directory&, std::uint32_t, Reply& reply) {
                       reply.Send_Error(Invocation_Error::OPERATION_NOT_IMPLEMENTED);
                     })});
  if (level == Level::FIXED_DIRECTORY) return methods;
  std::vector<Method> changes = {
      {"Get_Writable_Directory", Subdirectory(d, Access::WRITABLE, Level::WRITABLE_DIRECTORY)},
      {"Create_File", By_Name(d,
                              [](Directory& dir, std::string_view name, Reply& reply) {
                                std::shared_ptr<File> file;
                                if (!Failed(dir.Create_File(name, file), reply)) reply.Send_Cap(Make_File(file));
                              })},
      {"Create_Directory",
       By_Name(d,
               [](Directory& dir, std::string_view name, Reply& reply) {
                 std::shared_ptr<Directory> sub;
                 if (!Failed(dir.Create_Directory(name, sub), reply))
                   reply.Send_Cap(Make_At(sub, Level::WRITABLE_DIRECTORY));
               })},
      {"Rename",
       [d](const Request& request, Reply& reply) {
         auto old_name = request.Item(1);
         auto new_name = request.Item(2);
         if (!old_name || !new_name) {
           reply.Send_Error(Invocation_Error::MISSING_DATA);
           return;
         }
         auto text = [](std::span<const std::byte> item) {
           return std::string_view(reinterpret_cast<const char*>(item.data()), item.size());
         };
         Failed(d->Rename(text(*old_name), text(*new_name)), reply);
       }},
      {"Delete_File",
       By_Name(d, [](Directory& dir, std::string_view name, Reply& reply) { Failed(dir.Delete_File(name), reply); })},
      {"Delete_Directory", By_Name(d,
                                   [](Directory& dir, std::string_view name, Reply& reply) {
                                     Failed(dir.Delete_Directory(name), reply);
                                   })},
      // Special files cannot be made in a Linux folder from a stream.
      {"Add_Special_File",
       [](const Request&, Reply& reply) { reply.Send_Error(Invocation_Error::OPERATION_NOT_IMPLEMENTED); }},
  };
  methods.insert(methods.end(), changes.begin(), changes.end());
  return methods;
}

const Interface_Description& Description_Of(Level level) {
  switch (level) {
    case Level::TREE: return Kelm::Interfaces::Common::Tree::Description;
    case Level::DIRECTORY: return Files::Directory::Description;
    case Level::FIXED_DIRECTORY: return Files::Fixed_Directory::Description;
    case Level::WRITABLE_DIRECTORY: break;
  }
  return Files::Writable_Directory::Description;
}

Object_Ref Make_At(std::shared_ptr<Directory> directory, Level level) {
  return Make_Interface(Description_Of(level), Directory_Methods(directory, level));
}

}  // namespace

bool Failed(Fault fault, Reply& reply) {
  if (fault == Fault::NONE) return false;
  reply.Send_Error(static_cast<Invocation_Error>(fault));
  return true;
}

bool Has_Words(const Request& request, std::size_t count, Reply& reply) {
  if (request.Words.size() >= count) return true;
  reply.Send_Error(Invocation_Error::MISSING_DATA);
  return false;
}

Object_Ref Make_Directory(std::shared_ptr<Directory> directory) {
  Level level = Level_Of(directory->Access_Level());
  return Make_At(std::move(directory), level);
}

Object_Ref Open_Directory(const std::string& path, Access access, Fault& fault) {
  std::shared_ptr<Directory> directory;
  fault = Directory::Open(path, access, directory);
  if (fault != Fault::NONE) return nullptr;
  return Make_Directory(std::move(directory));
}

Object_Ref Make_Directory_Names(std::vector<std::pair<std::string, std::shared_ptr<Directory>>> names) {
  auto table = std::make_shared<std::vector<std::pair<std::string, std::shared_ptr<Directory>>>>(std::move(names));
  return Make_Interface(Files::Directory_Names::Description,
                        {{"Get_Directory", [table](const Request& request, Reply& reply) {
                            for (const auto& [name, directory] : *table) {
                              if (name == request.Text()) {
                                reply.Send_Cap(Make_At(directory, Level::DIRECTORY));
                                return;
                              }
                            }
                            // No capability: the client reads a directory on cap 0, "none by that name".
                          }}});
}

Object_Ref Make_Tree(std::shared_ptr<Directory> directory) { return Make_At(std::move(directory), Level::TREE); }

Object_Ref Make_File(std::shared_ptr<File> file) {
  bool writable = file->Writable();
  return Make_Interface(writable ? Files::Writable_File::Description : Files::File::Description,
                        File_Methods(file, writable));
}

Object_Ref Make_Version(std::shared_ptr<Version> version) {
  std::vector<Method> methods = File_Methods(version, true);
  methods.push_back({"Commit", [version](const Request&, Reply& reply) { Failed(version->Commit(), reply); }});
  methods.push_back({"Rollback", [version](const Request&, Reply& reply) { Failed(version->Rollback(), reply); }});
  methods.push_back({"Release", [version](const Request&, Reply& reply) { Failed(version->Release(), reply); }});
  return Make_Interface(Files::Transactional_Writable_File::Description, std::move(methods));
}

Object_Ref Make_Readable(std::shared_ptr<File> file) {
  return Make_Interface(Streams::Readable::Description,
                        {{"Open_Reader", [file](const Request&, Reply& reply) {
                            std::shared_ptr<Reader> reader;
                            if (!Failed(file->Open_Reader(reader), reply))
                              reply.Send_Cap(Make_Releasable_Reader(reader));
                          }}});
}

Object_Ref Make_Reader(std::shared_ptr<Reader> reader) {
  return Make_Interface(Streams::Reader::Description, {Read_Method(reader)});
}

Object_Ref Make_Releasable_Reader(std::shared_ptr<Reader> reader) {
  return Make_Interface(Streams::Releasable_Reader::Description, {Read_Method(reader), Release_Reader_Method(reader)});
}

Object_Ref Make_Seekable_Reader(std::shared_ptr<Reader> reader) {
  return Make_Interface(Streams::Seekable_Reader::Description,
                        {Read_Method(reader), Release_Reader_Method(reader),
                         {"Seek", [reader](const Request& request, Reply& reply) {
                            if (Has_Words(request, 2, reply)) Failed(reader->Seek(request.Word_64_At(0)), reply);
                          }}});
}

Object_Ref Make_Releasable_Writer(std::shared_ptr<Writer> writer) {
  return Make_Interface(Streams::Releasable_Writer::Description,
                        {{"Write",
                          [writer](const Request& request, Reply& reply) {
                            Failed(writer->Write(request.Bytes.data(), request.Bytes.size()), reply);
                          }},
                         {"Release", [writer](const Request&, Reply& reply) { Failed(writer->Release(), reply); }}});
}

}  // namespace Kelm::Host::File_Services
