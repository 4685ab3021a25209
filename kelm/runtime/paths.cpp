// Normalising names, resolving them over the bound directories (the package state
// laid over the package library, the cache, the package libraries, named roots),
// and binding the file roles.
#include "kelm/runtime/paths.hpp"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/libraries.hpp"
#include "kelm/runtime/path_directories.hpp"
#include "kelm/runtime/path_text_files.hpp"

namespace Kelm::Paths {

namespace Directory_Names = Kelm::Interfaces::Files::Directory_Names;
using Directory_Interface::File_Kind;

namespace {

// Turns a file name into an open directory and a last name inside it, and keeps the directories
// such names can start from. Parse_Path rewrites the name in full, Resolve picks the record for
// its root and walks the middle names with Descend, and Choose_Layer settles Base for layered
// paths; the accessors then hand out the client of Base. Under //state two directories are walked
// side by side, and Make_State_Path moves a write from the library to the state. The one
// Module_State is shared by all of this, so a root has to be bound before names under it resolve.
constexpr std::size_t Max_Names = 64;

// Current_Path is kept normalised, because Parse_Path puts it in front of a relative name as it
// stands. Named and Libraries hold their records through pointers, so a Base taken from them keeps
// its address while the tables grow; it must not be used once Remove_Named_Directory or Reset has
// dropped the record.
struct Module_State {
  Directory_Record Current;
  std::string Current_Path = "//.";
  Directory_Record State;
  Directory_Record Library;
  Directory_Names::Client::Directory_Names_Client Directory_Names;
  bool Directory_Names_Bound = false;
  std::unordered_map<std::string, std::unique_ptr<Directory_Record>> Named;
  std::map<std::string, std::unique_ptr<Directory_Record>, std::less<>> Libraries;
};

// Made on first use and kept until the process ends; nothing closes the clients.
Module_State& Module() {
  static Module_State* state = new Module_State();
  return *state;
}

// Does not return, so the code after a call can count on the refused case being excluded. The text
// quotes the name as the caller gave it, as in 'a//b': a name is missing.
[[noreturn]] void Refuse(std::string_view name, std::string_view reason) {
  throw Name_Error("'" + std::string(name) + "': " + std::string(reason));
}

// A normalised full name split into its root and its names.
struct Parsed_Name {
  std::string Full;
  std::string_view Root;
  std::vector<std::string_view> Names;  // views into Full
};

// Expects the output of Parse_Path. For "//state/a/b", root_end is 7, Root is "state" and Names
// are "a" and "b"; "//state" gives an empty list. A trailing or doubled slash would produce an
// empty name here.
Parsed_Name Split(std::string full) {
  Parsed_Name parsed;
  parsed.Full = std::move(full);
  std::string_view f = parsed.Full;
  std::size_t root_end = f.find('/', 2);
  if (root_end == std::string_view::npos) root_end = f.size();
  parsed.Root = f.substr(2, root_end - 2);
  std::size_t position = root_end;
  while (position < f.size()) {
    std::size_t end = f.find('/', position + 1);
    if (end == std::string_view::npos) end = f.size();
    parsed.Names.push_back(f.substr(position + 1, end - position - 1));
    position = end;
  }
  return parsed;
}

void Install_Providers() {
  Text_Files::Install();
  Directories::Install();
}

// An existing record is reused at its address, so a second binding under one name replaces the
// first. It reads as unbound until Bind_Directory has finished.
Directory_Record& Record_In(auto& map, std::string_view name) {
  auto found = map.find(std::string(name));
  if (found != map.end()) {
    found->second->Bound = false;
    return *found->second;
  }
  auto inserted = map.emplace(std::string(name), std::make_unique<Directory_Record>());
  return *inserted.first->second;
}

}  // namespace

// ---------------------------------------------------------------- records

void Bind_Directory(Directory_Record& record, Directory_Kind kind, Capability cap) {
  record.Kind = kind;
  // Bound stays false until Init has returned, so an exception from Init leaves a record that
  // reads as unbound. Close is not called here on what the record held; Open_Subdirectory and
  // Make_State_Path call Close_Directory first when they reuse the record they are leaving.
  record.Bound = false;
  switch (kind) {
    case Directory_Kind::Directory: record.Directory.Init(cap); break;
    case Directory_Kind::Fixed_Directory: record.Fixed.Init(cap); break;
    case Directory_Kind::Writable_Directory: record.Writable.Init(cap); break;
  }
  record.Bound = true;
}

void Close_Directory(Directory_Record& record) {
  if (!record.Bound) return;
  // Cleared before the call, so a second Close_Directory does nothing, even when Close threw.
  record.Bound = false;
  switch (record.Kind) {
    case Directory_Kind::Directory: record.Directory.Close(); break;
    case Directory_Kind::Fixed_Directory: record.Fixed.Close(); break;
    case Directory_Kind::Writable_Directory: record.Writable.Close(); break;
  }
}

// Bound is not checked, so the caller must know that the record is bound. The fixed and writable
// clients are returned through the directory interface, which lets Find search a record of any of
// the three kinds.
Directory_Interface::Directory_Object& Client_Of(Directory_Record& record) {
  switch (record.Kind) {
    case Directory_Kind::Fixed_Directory: return record.Fixed;
    case Directory_Kind::Writable_Directory: return record.Writable;
    case Directory_Kind::Directory: break;
  }
  return record.Directory;
}

// ---------------------------------------------------------------- normalising

std::string Parse_Path(std::string_view name) {
  if (name.empty()) throw Name_Error("a name is empty");
  std::string full;
  if (name[0] != '/') {
    // Looks for ':' in the first name only: "x:y" is refused, while "a/x:y" passes.
    for (char c : name) {
      if (c == '/') break;
      if (c == ':') Refuse(name, "a scheme is not a name");
    }
    // The current path goes in front before ".." is worked out, so a relative name can climb
    // through it: with "//r/a" as the current path, "../x" becomes "//r/a/../x" and then "//r/x".
    full = Module().Current_Path;
    full += '/';
    full += name;
  } else {
    if (name.size() == 1 || name[1] != '/') {
      Refuse(name, "a path from the root is refused (use a relative path, or //name)");
    }
    full = std::string(name);
  }
  std::string_view f = full;
  std::size_t root_end = f.find('/', 2);
  if (root_end == std::string_view::npos) root_end = f.size();
  std::string_view root = f.substr(2, root_end - 2);
  if (root.empty()) Refuse(name, "there is no name after //");
  // The names kept, as (first, length) pairs into the full name.
  std::pair<std::size_t, std::size_t> kept[Max_Names];
  std::size_t count = 0;
  std::size_t position = root_end;
  // For "//./a/./b/../c" the root is "."; a is kept, "." is skipped, b is kept and dropped again
  // at "..", and c is kept, which gives "//./a/c". Since kept holds positions, dropping a name is
  // just a smaller count.
  while (position < f.size()) {
    std::size_t first = position + 1;
    if (first == f.size()) break;  // one trailing '/' is dropped
    std::size_t end = f.find('/', first);
    if (end == std::string_view::npos) end = f.size();
    std::string_view one = f.substr(first, end - first);
    if (one.empty()) Refuse(name, "a name is missing");
    if (one == "..") {
      // With nothing kept, ".." is refused rather than ignored: "//r/a/../.." fails at the second
      // one.
      if (count == 0) Refuse(name, "'..' would climb above //" + std::string(root));
      --count;
    } else if (one != ".") {
      // Limits the depth reached, not the number of names written, since a name dropped by ".."
      // frees its place. A 65th name kept at once is refused.
      if (count == Max_Names) Refuse(name, "too deep");
      kept[count++] = {first, end - first};
    }
    position = end;
  }
  std::string result = "//";
  result += root;
  for (std::size_t k = 0; k < count; ++k) {
    result += '/';
    result += f.substr(kept[k].first, kept[k].second);
  }
  return result;
}

// ---------------------------------------------------------------- resolving

Resolved_Path::~Resolved_Path() { Clear(*this); }

// Closes the two records the path owns. Base, Upper and Lower may point at those or at records of
// the module, so they are just reset; the module's directories stay open for later names.
void Clear(Resolved_Path& path) {
  Close_Directory(path.Own);
  Close_Directory(path.Lower_Own);
  path.Base = nullptr;
  path.Last_Name.clear();
  path.Has_Last_Name = false;
  path.Layered = false;
  path.Upper = nullptr;
  path.Upper_Missing.clear();
  path.Lower = nullptr;
  path.Library_Listing = false;
}

Find_Result Find(Directory_Record& record, std::string_view name) {
  Directory_Interface::Directory_Object& client = Client_Of(record);
  Find_Result result;
  result.Index = client.Find_Entry(name);
  // The index is tested first, because 0 stands for no entry and so has no kind to ask for.
  result.Is_Directory = result.Index != 0 && client.Entry_File_Kind(result.Index) == File_Kind::DIRECTORY;
  return result;
}

// Opens an entry of one record into target, which may be that same record. The new directory keeps
// the kind of the one it was found in, so a path that starts writable stays writable on the way
// down. A capability 0 counts as failure: the starting record comes back still bound, with Opened
// false.
Subdirectory_Result Open_Subdirectory(Directory_Record& from, Directory_Record& target, std::size_t index) {
  Capability cap = 0;
  switch (from.Kind) {
    case Directory_Kind::Directory: cap = from.Directory.Get_Directory(index).Directory_Cap(); break;
    case Directory_Kind::Fixed_Directory: cap = from.Fixed.Get_Fixed_Directory(index).Fixed_Directory_Cap(); break;
    case Directory_Kind::Writable_Directory:
      cap = from.Writable.Get_Writable_Directory(index).Writable_Directory_Cap();
      break;
  }
  if (cap == 0) return {&from, false};
  Directory_Kind kind = from.Kind;
  // The directory left is closed only once the next one is open.
  if (&target == &from) Close_Directory(target);
  Bind_Directory(target, kind, cap);
  return {&target, true};
}

// Moves the path one name down; when it returns false, neither side has moved. Under //state, take
// a state holding a/ and a library holding a/b/. Entering a moves both sides. Entering b finds it
// in the library alone, so Lower moves on, Upper stays at a, and Upper_Missing becomes "b/".
bool Descend(Resolved_Path& path, std::string_view name) {
  if (!path.Layered) {
    Find_Result found = Find(*path.Base, name);
    if (!found.Is_Directory) return false;
    Subdirectory_Result opened = Open_Subdirectory(*path.Base, path.Own, found.Index);
    path.Base = opened.Record;
    return opened.Opened;
  }
  // Once a directory is missing in the state, nothing below it can be there either, so Upper is no
  // longer searched and stays at the deepest state directory reached.
  const bool upper_serves = path.Upper != nullptr && path.Upper_Missing.empty();
  Find_Result upper, lower;
  if (upper_serves) {
    upper = Find(*path.Upper, name);
    if (path.Lower != nullptr) lower = Find(*path.Lower, name);
  } else {
    if (path.Lower == nullptr) return false;
    lower = Find(*path.Lower, name);
  }
  if (upper_serves && upper.Is_Directory) {
    Subdirectory_Result opened = Open_Subdirectory(*path.Upper, path.Own, upper.Index);
    path.Upper = opened.Record;
    if (!opened.Opened) return false;
    if (lower.Is_Directory) {
      Subdirectory_Result below = Open_Subdirectory(*path.Lower, path.Lower_Own, lower.Index);
      path.Lower = below.Record;
      if (below.Opened) return true;
    }
    // The state has this directory and the library gives none to match, so the library side ends
    // here. Lower has to become null, or later names would be looked up in a directory that no
    // longer matches the path.
    if (path.Lower == &path.Lower_Own) Close_Directory(path.Lower_Own);
    path.Lower = nullptr;
    return true;
  }
  // An entry in the state hides the library's entry of the same name, so a file there stops the
  // walk even when the library has a directory under that name.
  if (upper_serves && upper.Index != 0) return false;  // on the upper side, not a directory
  if (!lower.Is_Directory) return false;
  Subdirectory_Result below = Open_Subdirectory(*path.Lower, path.Lower_Own, lower.Index);
  path.Lower = below.Record;
  if (!below.Opened) return false;
  // Without a state side there is nowhere to make directories later, so nothing is noted.
  if (path.Upper != nullptr) {
    path.Upper_Missing += name;
    path.Upper_Missing += '/';
  }
  return true;
}

// Picks Base for a layered path: the side that holds the last name, the state before the library.
// When neither holds it, or there is no last name, the state is taken if the walk got all the way
// down it, otherwise the library. With Upper_Missing "b/", Base is thus Lower even for a new file,
// and Make_State_Path has to move it before a write.
void Choose_Layer(Resolved_Path& path) {
  if (!path.Layered) return;
  if (path.Has_Last_Name) {
    if (path.Upper != nullptr && path.Upper_Missing.empty() && Find(*path.Upper, path.Last_Name).Index != 0) {
      path.Base = path.Upper;
      return;
    }
    if (path.Lower != nullptr && Find(*path.Lower, path.Last_Name).Index != 0) {
      path.Base = path.Lower;
      return;
    }
  }
  path.Base = (path.Upper == nullptr || !path.Upper_Missing.empty()) ? path.Lower : path.Upper;
}

namespace {

// The base of a root that has no fixed meaning here: the table of named
// directories, when the launcher gave one.
void Base_From_Table(std::string_view name, std::string_view root, Resolved_Path& path) {
  Module_State& m = Module();
  if (m.Directory_Names_Bound) {
    // A capability 0 falls through to the same refusal as having no table. What the table gives is
    // bound as a plain Directory, so Fixed_Directory_Of and Writable_Directory_Of do not accept
    // it.
    Capability cap = m.Directory_Names.Get_Directory(root).Directory_Cap();
    if (cap != 0) {
      Bind_Directory(path.Own, Directory_Kind::Directory, cap);
      path.Base = &path.Own;
      return;
    }
  }
  Refuse(name, "there is no directory named //" + std::string(root));
}

}  // namespace

void Resolve(std::string_view name, Resolved_Path& path) {
  Clear(path);
  Module_State& m = Module();
  // Has to live to the end of the function, since root and the names are views into its Full.
  Parsed_Name parsed = Split(Parse_Path(name));
  std::string_view root = parsed.Root;
  std::size_t first_name = 0;
  if (root == ".") {
    if (!m.Current.Bound) Refuse(name, "there is no current directory");
    path.Base = &m.Current;
  } else if (auto named = m.Named.find(std::string(root)); named != m.Named.end()) {
    // Set names come before library, state and cache, so a directory set as "state" takes the
    // place of the layered root. The root "." is settled above and can't be replaced.
    path.Base = named->second.get();
  } else if (root == "library" && !m.Libraries.empty()) {
    // The first name selects the package and the walk starts at the second: for "//library/p/d/f",
    // first_name is 1, d is entered and f becomes the last name. An unknown package goes to the
    // launcher's table when one is bound, and p is then an ordinary name in the walk. The bare
    // "//library" becomes a list when no table is bound.
    auto library = parsed.Names.empty() ? m.Libraries.end() : m.Libraries.find(parsed.Names[0]);
    if (library != m.Libraries.end()) {
      path.Base = library->second.get();
      first_name = 1;
    } else if (m.Directory_Names_Bound) {
      Base_From_Table(name, root, path);
    } else if (!parsed.Names.empty()) {
      Refuse(name, "there is no directory named //library/" + std::string(parsed.Names[0]));
    } else {
      path.Library_Listing = true;
    }
  } else if (root == "state" && (m.State.Bound || m.Library.Bound)) {
    path.Layered = true;
    // One side may be absent. With the library alone, Upper stays null and Make_State_Path leaves
    // the path as it is.
    if (m.State.Bound) {
      path.Upper = &m.State;
      if (m.Library.Bound) path.Lower = &m.Library;
      path.Base = &m.State;
    } else {
      path.Lower = &m.Library;
      path.Base = &m.Library;
    }
  } else if (root == "cache" && m.State.Bound) {
    // Writable is used without a look at Kind, because Bind_Role binds the package state as a
    // writable directory and as no other kind.
    Capability cap = m.State.Writable.Create_Directory("cache").Writable_Directory_Cap();
    if (cap == 0) Refuse(name, "there is no cache");
    Bind_Directory(path.Own, Directory_Kind::Writable_Directory, cap);
    path.Base = &path.Own;
  } else {
    Base_From_Table(name, root, path);
  }
  for (std::size_t k = first_name; k < parsed.Names.size(); ++k) {
    std::string_view one = parsed.Names[k];
    if (k + 1 == parsed.Names.size()) {
      // The last name is kept and not opened, because it may be a file or something still to be
      // made.
      path.Last_Name = std::string(one);
      path.Has_Last_Name = true;
    } else if (!Descend(path, one)) {
      Refuse(name, "there is no directory " + std::string(one));
    }
  }
  Choose_Layer(path);
}

// Takes out the last name that Resolve set aside and enters it like the names before it. Base was
// first chosen by looking for that name in its parent, so Choose_Layer has to run again for the
// directory itself. A path without a last name, such as "//state", is already complete.
void Resolve_Directory(std::string_view name, Resolved_Path& path) {
  Resolve(name, path);
  if (!path.Has_Last_Name) return;
  std::string last = std::move(path.Last_Name);
  path.Last_Name.clear();
  path.Has_Last_Name = false;
  bool descended = Descend(path, last);
  Choose_Layer(path);
  if (!descended) {
    Clear(path);
    throw Name_Error("'" + std::string(name) + "' is not a directory");
  }
}

Directory_Interface::Directory_Object& Directory_Of(Resolved_Path& path) {
  if (path.Library_Listing) throw Use_Error("//library has no directory of its own: it can only be listed");
  Require(path.Base != nullptr, "Kelm.Paths.Directory_Of: the path is resolved");
  return Client_Of(*path.Base);
}

Fixed_Interface::Fixed_Directory_Object& Fixed_Directory_Of(Resolved_Path& path) {
  Require(!path.Library_Listing && path.Base != nullptr && path.Base->Kind != Directory_Kind::Directory,
          "Kelm.Paths.Fixed_Directory_Of: a fixed or writable directory");
  if (path.Base->Kind == Directory_Kind::Fixed_Directory) return path.Base->Fixed;
  // A writable client also serves as a fixed directory, so both kinds are accepted here.
  return path.Base->Writable;
}

Writable_Interface::Writable_Directory_Object& Writable_Directory_Of(Resolved_Path& path) {
  Require(!path.Library_Listing && path.Base != nullptr && path.Base->Kind == Directory_Kind::Writable_Directory,
          "Kelm.Paths.Writable_Directory_Of: a writable directory");
  return path.Base->Writable;
}

Directory_Kind Kind_Of(const Resolved_Path& path) {
  // The library list and an unresolved path report the least kind, so a caller that asks first is
  // not led to the fixed or writable accessors, which require a base.
  if (path.Library_Listing || path.Base == nullptr) return Directory_Kind::Directory;
  return path.Base->Kind;
}

bool Has_Last_Name(const Resolved_Path& path) { return path.Has_Last_Name; }

const std::string& Last_Name(const Resolved_Path& path) {
  Require(path.Has_Last_Name, "Kelm.Paths.Last_Name: the path has a last name");
  return path.Last_Name;
}

bool Is_Library_Listing(const Resolved_Path& path) { return path.Library_Listing; }

Directory_Interface::Directory_Object* Lower_Directory_Of(Resolved_Path& path) {
  // When Base is already the library the answer is none, so going through Base and then this
  // directory does not visit the same one twice.
  if (path.Layered && path.Lower != nullptr && path.Lower != path.Base) return &Client_Of(*path.Lower);
  return nullptr;
}

// With Upper at a and Upper_Missing "b/c/", makes b in a and c in b, leaves Upper at c, and sets
// Base to it. When Upper_Missing is empty, as for a file held by the library in a directory both
// sides have, just Base moves. No file content is copied here.
void Make_State_Path(Resolved_Path& path) {
  Require(path.Has_Last_Name, "Kelm.Paths.Make_State_Path: the path has a last name");
  if (!path.Layered || path.Upper == nullptr || path.Upper == path.Base) return;
  if (path.Lower != nullptr) {
    Directory_Interface::Directory_Object& lower = Client_Of(*path.Lower);
    std::size_t index = lower.Find_Entry(path.Last_Name);
    // When the library holds the last name as something other than an ordinary file, nothing is
    // made and Base stays on the library.
    if (index != 0 && lower.Entry_File_Kind(index) != File_Kind::ORDINARY_FILE) return;
  }
  std::string_view missing = path.Upper_Missing;
  while (!missing.empty()) {
    // Each name in Upper_Missing ends with '/', so a slash is found on every turn. The view looks
    // into that string, which is why it is cleared after the loop and not during it.
    std::size_t slash = missing.find('/');
    std::string one(missing.substr(0, slash));
    missing.remove_prefix(slash + 1);
    Capability cap = 0;
    if (path.Upper->Kind == Directory_Kind::Writable_Directory) {
      cap = path.Upper->Writable.Create_Directory(one).Writable_Directory_Cap();
    }
    if (cap == 0) throw Use_Error("//state: '" + one + "' can't be made in the package state");
    // The next directory was made through Upper, so Own can't be closed before this point. On the
    // first turn Upper may be the module's own state record, which has to stay open.
    if (path.Upper == &path.Own) Close_Directory(path.Own);
    Bind_Directory(path.Own, Directory_Kind::Writable_Directory, cap);
    path.Upper = &path.Own;
  }
  path.Upper_Missing.clear();
  path.Base = path.Upper;
}

void Iterate_Libraries(const std::function<void(std::string_view, Directory_Interface::Directory_Object&)>& process) {
  for (auto& [name, record] : Module().Libraries) process(name, Client_Of(*record));
}

// ---------------------------------------------------------------- the current directory

bool Has_Current() { return Module().Current.Bound; }

Directory_Kind Current_Kind() {
  Require(Has_Current(), "Kelm.Paths.Current_Kind: a current directory is bound");
  return Module().Current.Kind;
}

std::string Current_Path() { return Module().Current_Path; }

void Set_Current_Path(std::string_view name) {
  // The name is resolved just as a check, and what was opened for it is closed again. Only the
  // text is kept, so a later relative name is resolved from its root anew. A refused name throws
  // before the assignment and leaves the old current path in force.
  std::string full = Parse_Path(name);
  {
    Resolved_Path path;
    Resolve_Directory(name, path);
  }
  Module().Current_Path = std::move(full);
}

// ---------------------------------------------------------------- named roots

void Set_Named_Directory(std::string_view name, Directory_Interface::Directory_Object& directory) {
  if (name.empty()) throw Name_Error("a directory's name is empty");
  if (name == "." || name == "..") throw Name_Error("'" + std::string(name) + "': the name is the run-time system's");
  // Parse_Path ends the root at the first '/', so a name containing one could not be reached.
  if (name.find_first_of("/:") != std::string_view::npos) {
    throw Name_Error("'" + std::string(name) + "': a name has no '/' or ':'");
  }
  Directory_Kind kind = Directory_Kind::Directory;
  Capability cap = 0;
  // The writable test comes first: a writable client also passes as a fixed directory, so the
  // other order would bind it with the lesser kind.
  if (auto* writable = dynamic_cast<Writable_Interface::Writable_Directory_Object*>(&directory)) {
    kind = Directory_Kind::Writable_Directory;
    cap = writable->Writable_Directory_Cap();
  } else if (auto* fixed = dynamic_cast<Fixed_Interface::Fixed_Directory_Object*>(&directory)) {
    kind = Directory_Kind::Fixed_Directory;
    cap = fixed->Fixed_Directory_Cap();
  } else {
    cap = directory.Directory_Cap();
  }
  // Checked before Record_In, which marks an existing record unbound, so this failure leaves an
  // earlier binding of the name in place.
  if (cap == 0) throw Use_Error("//" + std::string(name) + ": the directory has no cap");
  Bind_Directory(Record_In(Module().Named, name), kind, cap);
  Install_Providers();
}

void Remove_Named_Directory(std::string_view name) {
  auto& named = Module().Named;
  auto found = named.find(std::string(name));
  if (found == named.end()) return;
  // The record is dropped without a call to Close_Directory. A Resolved_Path whose Base points at
  // it must be finished with by now.
  found->second->Bound = false;
  named.erase(found);
}

// ---------------------------------------------------------------- binding the file roles

bool Same_Role(std::string_view role, std::string_view name) {
  if (role.size() != name.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t k = 0; k < role.size(); ++k) {
    if (lower(role[k]) != lower(name[k])) return false;
  }
  return true;
}

void Bind_Role(std::string_view role, Capability cap) {
  if (cap == 0) return;
  Module_State& m = Module();
  // The three current-directory roles share one record, so the one bound last decides both the
  // directory and its kind.
  if (Same_Role(role, "Files.Current_Directory")) {
    Bind_Directory(m.Current, Directory_Kind::Directory, cap);
  } else if (Same_Role(role, "Files.Current_Fixed_Directory")) {
    Bind_Directory(m.Current, Directory_Kind::Fixed_Directory, cap);
  } else if (Same_Role(role, "Files.Current_Writable_Directory")) {
    Bind_Directory(m.Current, Directory_Kind::Writable_Directory, cap);
  } else if (Same_Role(role, "Files.Named_Directories")) {
    m.Directory_Names.Init(cap);
    m.Directory_Names_Bound = true;
  } else if (Same_Role(role, "Files.Package_State")) {
    Bind_Directory(m.State, Directory_Kind::Writable_Directory, cap);
  } else if (Same_Role(role, "Files.Package_Library")) {
    // Bound as a plain Directory, so a write under //state can't go to the library and needs
    // Make_State_Path to move Base first.
    Bind_Directory(m.Library, Directory_Kind::Directory, cap);
  } else {
    return;
  }
  Install_Providers();
}

void Bind_Library(std::string_view package_name, Capability cap) {
  // Two package names that give the same Library_Name share one record, and the later binding
  // wins.
  std::string name = Kelm::Libraries::Library_Name(package_name);
  if (cap == 0 || name.empty()) return;
  Bind_Directory(Record_In(Module().Libraries, name), Directory_Kind::Directory, cap);
  Install_Providers();
}

// Init(0) takes the place of closing each client. The providers stay registered, since nothing
// here undoes Install.
void Reset() {
  Module_State& m = Module();
  for (Directory_Record* record : {&m.Current, &m.State, &m.Library}) {
    record->Kind = Directory_Kind::Directory;
    record->Bound = false;
    record->Directory.Init(0);
    record->Fixed.Init(0);
    record->Writable.Init(0);
  }
  m.Current_Path = "//.";
  m.Directory_Names.Init(0);
  m.Directory_Names_Bound = false;
  m.Named.clear();
  m.Libraries.clear();
}

}  // namespace Kelm::Paths
