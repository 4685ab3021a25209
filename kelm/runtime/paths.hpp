// Paths and named roots: every file name a program uses, turned into one of the
// directories handed to the process (or a subdirectory reached from one) and a
// last name inside it; and the binding of the file roles at launch.
//
// A full name is "//", a root and names separated by single slashes; a relative
// name is joined to the current path ("//." at start). The roots: "." the
// current directory; "state" the package state laid over the package library;
// "cache" the package state's "cache" directory; "library" the bound package
// libraries; any other name a directory set by Set_Named_Directory or given by
// the launcher's table of named directories.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kelm/invocation/directory_clients.hpp"
#include "kelm/invocation/invocation.hpp"

namespace Kelm::Paths {

namespace Directory_Interface = Kelm::Interfaces::Files::Directory;
namespace Fixed_Interface = Kelm::Interfaces::Files::Fixed_Directory;
namespace Writable_Interface = Kelm::Interfaces::Files::Writable_Directory;

// Which interface a bound directory is used through, from the least to the most
// it allows.
enum class Directory_Kind : std::uint8_t { Directory, Fixed_Directory, Writable_Directory };

// One directory: only the client that Kind names is open, and only while Bound.
struct Directory_Record {
  Directory_Kind Kind = Directory_Kind::Directory;
  bool Bound = false;
  Directory_Interface::Client::Directory_Client Directory;
  Fixed_Interface::Client::Fixed_Directory_Client Fixed;
  Writable_Interface::Client::Writable_Directory_Client Writable;
};

// Kind set, Bound false, the client of that kind initialised on Cap, Bound true.
void Bind_Directory(Directory_Record& record, Directory_Kind kind, Capability cap);
// When bound: Bound false and the client of Kind closed.
void Close_Directory(Directory_Record& record);
// The client of the record's kind, seen as a directory.
Directory_Interface::Directory_Object& Client_Of(Directory_Record& record);

// A name resolved for one provider operation. Only Own and Lower_Own belong to
// the path; the references name records of the module or of the path itself.
struct Resolved_Path {
  Resolved_Path() = default;
  ~Resolved_Path();
  Resolved_Path(const Resolved_Path&) = delete;
  Resolved_Path& operator=(const Resolved_Path&) = delete;

  Directory_Record Own;
  Directory_Record* Base = nullptr;  // none for the "//library" list
  std::string Last_Name;
  bool Has_Last_Name = false;
  bool Layered = false;              // under "//state", the library beneath the state
  Directory_Record* Upper = nullptr;  // the package-state side
  std::string Upper_Missing;         // names passed on the library side only, each with '/'
  Directory_Record Lower_Own;
  Directory_Record* Lower = nullptr;  // the library side
  bool Library_Listing = false;       // the path is "//library" itself
};

// The normalised full name; Name_Error for a name that is refused.
std::string Parse_Path(std::string_view name);
// Clears the path, then fills it. Name_Error, and the failures of the clients.
void Resolve(std::string_view name, Resolved_Path& path);
// As Resolve, then also into the last name, so that Base is the directory named.
void Resolve_Directory(std::string_view name, Resolved_Path& path);
// Closes Own and Lower_Own and makes the path empty again.
void Clear(Resolved_Path& path);

// Closes a provider's client when its flag says it is open, and clears the
// flag; a refusal is passed over, since what used the client is ending anyway
// (a version closed so is released without Commit).
template <typename Client>
void Close_Quietly(Client& client, bool& open) {
  if (!open) return;
  open = false;
  try {
    client.Close();
  } catch (const Kelm::Interfaces::Objects::Invocation_Error&) {
  }
}

// Use_Error for the "//library" list.
Directory_Interface::Directory_Object& Directory_Of(Resolved_Path& path);
// Precondition: not the library list, and the base is fixed or writable.
Fixed_Interface::Fixed_Directory_Object& Fixed_Directory_Of(Resolved_Path& path);
// Precondition: not the library list, and the base is writable.
Writable_Interface::Writable_Directory_Object& Writable_Directory_Of(Resolved_Path& path);
Directory_Kind Kind_Of(const Resolved_Path& path);
bool Has_Last_Name(const Resolved_Path& path);
// Precondition: Has_Last_Name.
const std::string& Last_Name(const Resolved_Path& path);
bool Is_Library_Listing(const Resolved_Path& path);
// The library side of a layered path when it is not the base; else none.
Directory_Interface::Directory_Object* Lower_Directory_Of(Resolved_Path& path);
// Makes in the package state the directories that a write of Last_Name needs
// there, and moves the base to the package state. Precondition: Has_Last_Name.
void Make_State_Path(Resolved_Path& path);

struct Find_Result {
  std::size_t Index = 0;  // 0 when there is no such entry
  bool Is_Directory = false;
};
Find_Result Find(Directory_Record& record, std::string_view name);
bool Descend(Resolved_Path& path, std::string_view name);
void Choose_Layer(Resolved_Path& path);
struct Subdirectory_Result {
  Directory_Record* Record = nullptr;
  bool Opened = false;
};
Subdirectory_Result Open_Subdirectory(Directory_Record& from, Directory_Record& target, std::size_t index);
// Each package library in ascending order of its directory name.
void Iterate_Libraries(const std::function<void(std::string_view, Directory_Interface::Directory_Object&)>& process);

// The current directory.
bool Has_Current();
// Precondition: Has_Current.
Directory_Kind Current_Kind();
std::string Current_Path();
void Set_Current_Path(std::string_view name);

// Named roots.
void Set_Named_Directory(std::string_view name, Directory_Interface::Directory_Object& directory);
void Remove_Named_Directory(std::string_view name);

// Binding the file roles at launch. A role that is none of the six file roles, a
// capability 0 and an empty package name are ignored; the first binding installs
// the two providers.
void Bind_Role(std::string_view role, Capability cap);
void Bind_Library(std::string_view package_name, Capability cap);
// Equal lengths and equal characters once 'A' to 'Z' are lower case.
bool Same_Role(std::string_view role, std::string_view name);

// Forgets every binding and the current path, as at the start of a process
// (the clients are not closed). For tests that bind several setups in turn.
void Reset();

}  // namespace Kelm::Paths
