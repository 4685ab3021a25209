// The directory interfaces and their clients, with the kinds their entries answer.
//
// Trees of named entries, directories, fixed directories, writable directories
// and tables of directories by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kelm/invocation/client_core.hpp"
#include "kelm/invocation/interfaces/common_tree.hpp"
#include "kelm/invocation/interfaces/files_directory.hpp"
#include "kelm/invocation/interfaces/files_fixed_directory.hpp"
#include "kelm/invocation/interfaces/files_writable_directory.hpp"
#include "kelm/invocation/interfaces/files_directory_names.hpp"
#include "kelm/invocation/file_clients.hpp"
#include "kelm/invocation/stream_clients.hpp"

// ---------------------------------------------------------------- Common.Tree

namespace Kelm::Interfaces::Common::Tree {

inline constexpr std::string_view Entry_Kind_Literals = "branch leaf other";
// The JSON string of the literal's lower-case name, and back (upper case
// accepted; Kelm::Lists::Format_Error for another name).
std::string Image(Entry_Kind kind);
Entry_Kind Value(std::string_view text);

namespace Client {
class Tree_Client;
}

// Entries are numbered from 1; an index below 1 is a failed precondition.
class Tree_Object {
 public:
  virtual ~Tree_Object() = default;
  virtual Capability Tree_Cap() = 0;
  virtual std::size_t Entry_Count() = 0;
  virtual std::string Entry_Name(std::size_t index) = 0;
  virtual Entry_Kind Entry_Kind_Of(std::size_t index) = 0;
  // The index of the entry Name, 0 when there is none.
  virtual std::size_t Find_Entry(std::string_view name) = 0;
  virtual Client::Tree_Client Get_Branch(std::size_t index) = 0;
  virtual Streams::Readable::Client::Readable_Client Get_Leaf(std::size_t index) = 0;
};

namespace Client {

class Tree_Operations : public virtual Tree_Object, public virtual Clients::Client_Core {
 public:
  Capability Tree_Cap() override;
  std::size_t Entry_Count() override;
  std::string Entry_Name(std::size_t index) override;
  Entry_Kind Entry_Kind_Of(std::size_t index) override;
  std::size_t Find_Entry(std::string_view name) override;
  Tree_Client Get_Branch(std::size_t index) override;
  Streams::Readable::Client::Readable_Client Get_Leaf(std::size_t index) override;
  Capability Entry_Count_Cap();
  Capability Entry_Name_Cap();
  Capability Entry_Kind_Of_Cap();
  Capability Find_Entry_Cap();
  Capability Get_Branch_Cap();
  Capability Get_Leaf_Cap();
};

class Tree_Client final : public Tree_Operations {
 public:
  Tree_Client();
  static Tree_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Common::Tree

// ---------------------------------------------------------------- Files.Directory

namespace Kelm::Interfaces::Files::Directory {

inline constexpr std::string_view File_Kind_Literals = "directory ordinary_file special_file";
std::string Image(File_Kind kind);
File_Kind Value(std::string_view text);

namespace Client {
class Directory_Client;
}

class Directory_Object : public virtual Common::Tree::Tree_Object, public virtual Timestamped::Timestamped_Object {
 public:
  virtual Capability Directory_Cap() = 0;
  virtual File_Kind Entry_File_Kind(std::size_t index) = 0;
  virtual std::size_t Entry_Size(std::size_t index) = 0;
  virtual std::int64_t Entry_Created(std::size_t index) = 0;
  virtual std::int64_t Entry_Modified(std::size_t index) = 0;
  virtual File::Client::File_Client Get_Ordinary_File(std::size_t index) = 0;
  virtual Client::Directory_Client Get_Directory(std::size_t index) = 0;
  virtual Streams::Reader::Client::Reader_Client Get_Special_Reader(std::size_t index) = 0;
};

namespace Client {

class Directory_Operations : public virtual Directory_Object,
                             public virtual Common::Tree::Client::Tree_Operations,
                             public virtual Timestamped::Client::Timestamped_Operations,
                             public virtual Clients::Client_Core {
 public:
  Capability Directory_Cap() override;
  File_Kind Entry_File_Kind(std::size_t index) override;
  std::size_t Entry_Size(std::size_t index) override;
  std::int64_t Entry_Created(std::size_t index) override;
  std::int64_t Entry_Modified(std::size_t index) override;
  File::Client::File_Client Get_Ordinary_File(std::size_t index) override;
  Directory_Client Get_Directory(std::size_t index) override;
  Streams::Reader::Client::Reader_Client Get_Special_Reader(std::size_t index) override;
  Capability Entry_File_Kind_Cap();
  Capability Entry_Size_Cap();
  Capability Entry_Created_Cap();
  Capability Entry_Modified_Cap();
  Capability Get_Ordinary_File_Cap();
  Capability Get_Directory_Cap();
  Capability Get_Special_Reader_Cap();
};

class Directory_Client final : public Directory_Operations {
 public:
  Directory_Client();
  static Directory_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Files::Directory

// ---------------------------------------------------------------- Files.Fixed_Directory

namespace Kelm::Interfaces::Files::Fixed_Directory {

namespace Client {
class Fixed_Directory_Client;
}

class Fixed_Directory_Object : public virtual Directory::Directory_Object {
 public:
  virtual Capability Fixed_Directory_Cap() = 0;
  virtual Writable_File::Client::Writable_File_Client Get_Writable_File(std::size_t index) = 0;
  virtual Client::Fixed_Directory_Client Get_Fixed_Directory(std::size_t index) = 0;
  virtual Streams::Stream::Client::Stream_Client Get_Special_File(std::size_t index) = 0;
};

namespace Client {

class Fixed_Directory_Operations : public virtual Fixed_Directory_Object,
                                   public virtual Directory::Client::Directory_Operations,
                                   public virtual Clients::Client_Core {
 public:
  Capability Fixed_Directory_Cap() override;
  Writable_File::Client::Writable_File_Client Get_Writable_File(std::size_t index) override;
  Fixed_Directory_Client Get_Fixed_Directory(std::size_t index) override;
  Streams::Stream::Client::Stream_Client Get_Special_File(std::size_t index) override;
  Capability Get_Writable_File_Cap();
  Capability Get_Fixed_Directory_Cap();
  Capability Get_Special_File_Cap();
};

class Fixed_Directory_Client final : public Fixed_Directory_Operations {
 public:
  Fixed_Directory_Client();
  static Fixed_Directory_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Files::Fixed_Directory

// ---------------------------------------------------------------- Files.Writable_Directory

namespace Kelm::Interfaces::Files::Writable_Directory {

namespace Client {
class Writable_Directory_Client;
}

class Writable_Directory_Object : public virtual Fixed_Directory::Fixed_Directory_Object {
 public:
  virtual Capability Writable_Directory_Cap() = 0;
  virtual Client::Writable_Directory_Client Get_Writable_Directory(std::size_t index) = 0;
  virtual Writable_File::Client::Writable_File_Client Create_File(std::string_view name) = 0;
  virtual Client::Writable_Directory_Client Create_Directory(std::string_view name) = 0;
  // The two names travel as two items of one buffer.
  virtual void Rename(std::string_view old_name, std::string_view new_name) = 0;
  virtual void Delete_File(std::string_view name) = 0;
  virtual void Delete_Directory(std::string_view name) = 0;
  // Sends the name and what Special's Stream_Cap answers, asked once the name
  // is in place.
  virtual void Add_Special_File(std::string_view name, Streams::Stream::Stream_Object& special) = 0;
};

namespace Client {

class Writable_Directory_Operations : public virtual Writable_Directory_Object,
                                      public virtual Fixed_Directory::Client::Fixed_Directory_Operations,
                                      public virtual Clients::Client_Core {
 public:
  Capability Writable_Directory_Cap() override;
  Writable_Directory_Client Get_Writable_Directory(std::size_t index) override;
  Writable_File::Client::Writable_File_Client Create_File(std::string_view name) override;
  Writable_Directory_Client Create_Directory(std::string_view name) override;
  void Rename(std::string_view old_name, std::string_view new_name) override;
  void Delete_File(std::string_view name) override;
  void Delete_Directory(std::string_view name) override;
  void Add_Special_File(std::string_view name, Streams::Stream::Stream_Object& special) override;
  Capability Get_Writable_Directory_Cap();
  Capability Create_File_Cap();
  Capability Create_Directory_Cap();
  Capability Rename_Cap();
  Capability Delete_File_Cap();
  Capability Delete_Directory_Cap();
  Capability Add_Special_File_Cap();
};

class Writable_Directory_Client final : public Writable_Directory_Operations {
 public:
  Writable_Directory_Client();
  static Writable_Directory_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Files::Writable_Directory

// ---------------------------------------------------------------- Files.Directory_Names

namespace Kelm::Interfaces::Files::Directory_Names {

class Directory_Names_Object {
 public:
  virtual ~Directory_Names_Object() = default;
  virtual Capability Directory_Names_Cap() = 0;
  // The directory of that name (a client on capability 0 when there is none).
  virtual Directory::Client::Directory_Client Get_Directory(std::string_view name) = 0;
};

namespace Client {

class Directory_Names_Operations : public virtual Directory_Names_Object, public virtual Clients::Client_Core {
 public:
  Capability Directory_Names_Cap() override;
  Directory::Client::Directory_Client Get_Directory(std::string_view name) override;
  Capability Get_Directory_Cap();
};

class Directory_Names_Client final : public Directory_Names_Operations {
 public:
  Directory_Names_Client();
  static Directory_Names_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Files::Directory_Names
