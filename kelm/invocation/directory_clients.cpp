// The directory clients: entries, their kinds, sizes and times, and the changes.
#include "kelm/invocation/directory_clients.hpp"

#include "kelm/invocation/value_lists.hpp"

namespace Kelm::Interfaces {

using Clients::New;
using Objects::Layout_Of;

// ---------------------------------------------------------------- Common.Tree

namespace Common::Tree {

std::string Image(Entry_Kind kind) { return Lists::Values::Enumeration_Image(kind, Entry_Kind_Literals); }
Entry_Kind Value(std::string_view text) {
  return Lists::Values::Enumeration_Value<Entry_Kind>(text, Entry_Kind_Literals);
}

namespace Client {

namespace Ops = Tree::Remote;

Capability Tree_Operations::Tree_Cap() { return Cap_Of(Tree::Description); }
std::size_t Tree_Operations::Entry_Count() { return Remote<Ops::Entry_Count>(); }
std::string Tree_Operations::Entry_Name(std::size_t index) { return Remote<Ops::Entry_Name>(index); }
Entry_Kind Tree_Operations::Entry_Kind_Of(std::size_t index) { return Remote<Ops::Entry_Kind_Of>(index); }
std::size_t Tree_Operations::Find_Entry(std::string_view name) { return Remote<Ops::Find_Entry>(name); }
Tree_Client Tree_Operations::Get_Branch(std::size_t index) {
  return Tree_Client::New_Client(Remote<Ops::Get_Branch>(index));
}
Streams::Readable::Client::Readable_Client Tree_Operations::Get_Leaf(std::size_t index) {
  return Streams::Readable::Client::Readable_Client::New_Client(Remote<Ops::Get_Leaf>(index));
}
Capability Tree_Operations::Entry_Count_Cap() { return Method_Cap<Ops::Entry_Count>(); }
Capability Tree_Operations::Entry_Name_Cap() { return Method_Cap<Ops::Entry_Name>(); }
Capability Tree_Operations::Entry_Kind_Of_Cap() { return Method_Cap<Ops::Entry_Kind_Of>(); }
Capability Tree_Operations::Find_Entry_Cap() { return Method_Cap<Ops::Find_Entry>(); }
Capability Tree_Operations::Get_Branch_Cap() { return Method_Cap<Ops::Get_Branch>(); }
Capability Tree_Operations::Get_Leaf_Cap() { return Method_Cap<Ops::Get_Leaf>(); }

Tree_Client::Tree_Client() : Client_Core(Layout_Of<Tree::Description>) {}
Tree_Client Tree_Client::New_Client(Capability interface) { return New<Tree_Client>(interface); }

}  // namespace Client
}  // namespace Common::Tree

// ---------------------------------------------------------------- Files.Directory

namespace Files::Directory {

std::string Image(File_Kind kind) { return Lists::Values::Enumeration_Image(kind, File_Kind_Literals); }
File_Kind Value(std::string_view text) {
  return Lists::Values::Enumeration_Value<File_Kind>(text, File_Kind_Literals);
}

namespace Client {

namespace Ops = Directory::Remote;

Capability Directory_Operations::Directory_Cap() { return Cap_Of(Directory::Description); }
File_Kind Directory_Operations::Entry_File_Kind(std::size_t index) { return Remote<Ops::Entry_File_Kind>(index); }
std::size_t Directory_Operations::Entry_Size(std::size_t index) { return Remote<Ops::Entry_Size>(index); }
std::int64_t Directory_Operations::Entry_Created(std::size_t index) { return Remote<Ops::Entry_Created>(index); }
std::int64_t Directory_Operations::Entry_Modified(std::size_t index) { return Remote<Ops::Entry_Modified>(index); }
File::Client::File_Client Directory_Operations::Get_Ordinary_File(std::size_t index) {
  return File::Client::File_Client::New_Client(Remote<Ops::Get_Ordinary_File>(index));
}
Directory_Client Directory_Operations::Get_Directory(std::size_t index) {
  return Directory_Client::New_Client(Remote<Ops::Get_Directory>(index));
}
Streams::Reader::Client::Reader_Client Directory_Operations::Get_Special_Reader(std::size_t index) {
  return Streams::Reader::Client::Reader_Client::New_Client(Remote<Ops::Get_Special_Reader>(index));
}
Capability Directory_Operations::Entry_File_Kind_Cap() { return Method_Cap<Ops::Entry_File_Kind>(); }
Capability Directory_Operations::Entry_Size_Cap() { return Method_Cap<Ops::Entry_Size>(); }
Capability Directory_Operations::Entry_Created_Cap() { return Method_Cap<Ops::Entry_Created>(); }
Capability Directory_Operations::Entry_Modified_Cap() { return Method_Cap<Ops::Entry_Modified>(); }
Capability Directory_Operations::Get_Ordinary_File_Cap() { return Method_Cap<Ops::Get_Ordinary_File>(); }
Capability Directory_Operations::Get_Directory_Cap() { return Method_Cap<Ops::Get_Directory>(); }
Capability Directory_Operations::Get_Special_Reader_Cap() { return Method_Cap<Ops::Get_Special_Reader>(); }

Directory_Client::Directory_Client() : Client_Core(Layout_Of<Directory::Description>) {}
Directory_Client Directory_Client::New_Client(Capability interface) { return New<Directory_Client>(interface); }

}  // namespace Client
}  // namespace Files::Directory

// ---------------------------------------------------------------- Files.Fixed_Directory

namespace Files::Fixed_Directory::Client {

namespace Ops = Fixed_Directory::Remote;

Capability Fixed_Directory_Operations::Fixed_Directory_Cap() { return Cap_Of(Fixed_Directory::Description); }
Writable_File::Client::Writable_File_Client Fixed_Directory_Operations::Get_Writable_File(std::size_t index) {
  return Writable_File::Client::Writable_File_Client::New_Client(Remote<Ops::Get_Writable_File>(index));
}
Fixed_Directory_Client Fixed_Directory_Operations::Get_Fixed_Directory(std::size_t index) {
  return Fixed_Directory_Client::New_Client(Remote<Ops::Get_Fixed_Directory>(index));
}
Streams::Stream::Client::Stream_Client Fixed_Directory_Operations::Get_Special_File(std::size_t index) {
  return Streams::Stream::Client::Stream_Client::New_Client(Remote<Ops::Get_Special_File>(index));
}
Capability Fixed_Directory_Operations::Get_Writable_File_Cap() { return Method_Cap<Ops::Get_Writable_File>(); }
Capability Fixed_Directory_Operations::Get_Fixed_Directory_Cap() { return Method_Cap<Ops::Get_Fixed_Directory>(); }
Capability Fixed_Directory_Operations::Get_Special_File_Cap() { return Method_Cap<Ops::Get_Special_File>(); }

Fixed_Directory_Client::Fixed_Directory_Client() : Client_Core(Layout_Of<Fixed_Directory::Description>) {}
Fixed_Directory_Client Fixed_Directory_Client::New_Client(Capability interface) {
  return New<Fixed_Directory_Client>(interface);
}

}  // namespace Files::Fixed_Directory::Client

// ---------------------------------------------------------------- Files.Writable_Directory

namespace Files::Writable_Directory::Client {

namespace Ops = Writable_Directory::Remote;

Capability Writable_Directory_Operations::Writable_Directory_Cap() { return Cap_Of(Writable_Directory::Description); }
Writable_Directory_Client Writable_Directory_Operations::Get_Writable_Directory(std::size_t index) {
  return Writable_Directory_Client::New_Client(Remote<Ops::Get_Writable_Directory>(index));
}
Writable_File::Client::Writable_File_Client Writable_Directory_Operations::Create_File(std::string_view name) {
  return Writable_File::Client::Writable_File_Client::New_Client(Remote<Ops::Create_File>(name));
}
Writable_Directory_Client Writable_Directory_Operations::Create_Directory(std::string_view name) {
  return Writable_Directory_Client::New_Client(Remote<Ops::Create_Directory>(name));
}
void Writable_Directory_Operations::Rename(std::string_view old_name, std::string_view new_name) {
  Remote<Ops::Rename>(old_name, new_name);
}
void Writable_Directory_Operations::Delete_File(std::string_view name) { Remote<Ops::Delete_File>(name); }
void Writable_Directory_Operations::Delete_Directory(std::string_view name) { Remote<Ops::Delete_Directory>(name); }
void Writable_Directory_Operations::Add_Special_File(std::string_view name, Streams::Stream::Stream_Object& special) {
  // Special's capability is asked once the name is in place.
  Remote<Ops::Add_Special_File>(name, [&special] { return special.Stream_Cap(); });
}
Capability Writable_Directory_Operations::Get_Writable_Directory_Cap() {
  return Method_Cap<Ops::Get_Writable_Directory>();
}
Capability Writable_Directory_Operations::Create_File_Cap() { return Method_Cap<Ops::Create_File>(); }
Capability Writable_Directory_Operations::Create_Directory_Cap() { return Method_Cap<Ops::Create_Directory>(); }
Capability Writable_Directory_Operations::Rename_Cap() { return Method_Cap<Ops::Rename>(); }
Capability Writable_Directory_Operations::Delete_File_Cap() { return Method_Cap<Ops::Delete_File>(); }
Capability Writable_Directory_Operations::Delete_Directory_Cap() { return Method_Cap<Ops::Delete_Directory>(); }
Capability Writable_Directory_Operations::Add_Special_File_Cap() { return Method_Cap<Ops::Add_Special_File>(); }

Writable_Directory_Client::Writable_Directory_Client() : Client_Core(Layout_Of<Writable_Directory::Description>) {}
Writable_Directory_Client Writable_Directory_Client::New_Client(Capability interface) {
  return New<Writable_Directory_Client>(interface);
}

}  // namespace Files::Writable_Directory::Client

// ---------------------------------------------------------------- Files.Directory_Names

namespace Files::Directory_Names::Client {

Capability Directory_Names_Operations::Directory_Names_Cap() { return Cap_Of(Directory_Names::Description); }
Directory::Client::Directory_Client Directory_Names_Operations::Get_Directory(std::string_view name) {
  return Directory::Client::Directory_Client::New_Client(Remote<Directory_Names::Remote::Get_Directory>(name));
}
Capability Directory_Names_Operations::Get_Directory_Cap() {
  return Method_Cap<Directory_Names::Remote::Get_Directory>();
}

Directory_Names_Client::Directory_Names_Client() : Client_Core(Layout_Of<Directory_Names::Description>) {}
Directory_Names_Client Directory_Names_Client::New_Client(Capability interface) {
  return New<Directory_Names_Client>(interface);
}

}  // namespace Files::Directory_Names::Client

}  // namespace Kelm::Interfaces
