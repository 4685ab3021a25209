// The directory provider: existence, kinds, sizes, times, listings, creating,
// deleting, renaming and copying over the resolved paths of names.
#include "kelm/runtime/path_directories.hpp"

#include <array>
#include <cstddef>

#include "kelm/invocation/file_clients.hpp"
#include "kelm/invocation/stream_clients.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::Paths::Directories {

namespace NF = Kelm::Named_Files;
namespace File_Interface = Kelm::Interfaces::Files::File;
namespace Writable_File_Interface = Kelm::Interfaces::Files::Writable_File;
namespace Version_Interface = Kelm::Interfaces::Files::Transactional_Writable_File;
namespace Reader_Interface = Kelm::Interfaces::Streams::Releasable_Reader;
namespace Writer_Interface = Kelm::Interfaces::Streams::Releasable_Writer;
using Directory_Interface::File_Kind;
using Kelm::Interfaces::Objects::Invocation_Error;

namespace {

// The quote, the name as the caller passed it, and the text (which begins with
// the closing quote).
std::string Quoted(std::string_view name, std::string_view text) {
  // Quoted("a", "' was not found") gives 'a' was not found, quotes included.
  std::string message;
  message.reserve(1 + name.size() + text.size());
  message += '\'';
  message.append(name);
  message.append(text);
  return message;
}

// Any kind other than a directory or an ordinary file ends up as SPECIAL_FILE.
NF::Entry_Kind To_Entry_Kind(File_Kind kind) {
  switch (kind) {
    case File_Kind::DIRECTORY: return NF::Entry_Kind::DIRECTORY;
    case File_Kind::ORDINARY_FILE: return NF::Entry_Kind::ORDINARY_FILE;
    case File_Kind::SPECIAL_FILE: break;
  }
  return NF::Entry_Kind::SPECIAL_FILE;
}

// A directory's time (nanoseconds since 1970) as a provider time; a time before
// 1970 is not one the provider can give, and reads as not known.
NF::File_Time To_File_Time(std::int64_t time) { return time > 0 ? static_cast<NF::File_Time>(time) : 0; }

// What Copy_File keeps for its whole run; each client is open while its flag is set.
struct Copy_State {
  // The source file; Reader is opened from it, so it stays open until the copy ends.
  File_Interface::Client::File_Client File;
  bool File_Open = false;
  Reader_Interface::Client::Releasable_Reader_Client Reader;
  bool Reader_Open = false;
  // The new version of the target; Writer is opened from it, and Commit is called on it once all
  // bytes are written.
  Version_Interface::Client::Transactional_Writable_File_Client Version;
  bool Version_Open = false;
  Writer_Interface::Client::Releasable_Writer_Client Writer;
  bool Writer_Open = false;
  // Source is cleared as soon as the file is open, and Target once the new version exists;
  // Close_Copy_State clears both again for the exits that come earlier.
  Resolved_Path Source;
  Resolved_Path Target;
};

// Closes each stream before the object it was opened from: Writer before Version, Reader before
// File. The flags tell which clients were opened, so this serves a copy that stopped at any step.
void Close_Copy_State(Copy_State& state) {
  Clear(state.Source);
  Clear(state.Target);
  Close_Quietly(state.Writer, state.Writer_Open);
  Close_Quietly(state.Version, state.Version_Open);
  Close_Quietly(state.Reader, state.Reader_Open);
  Close_Quietly(state.File, state.File_Open);
}

// Prepares the copy target: the new version of W and W's client closed.
void Open_Target_Version(std::string_view target_name, Writable_File_Interface::Client::Writable_File_Client& w,
                         Copy_State& state) {
  // A zero capability here means that the file can be opened but not written.
  if (w.Writable_File_Cap() == 0) throw Use_Error(Quoted(target_name, "' is read-only"));
  Capability version = w.New_Version().Interface_Cap();
  state.Version.Init(version);
  // Set after Init has returned, so a throw before this point leaves the version marked as not
  // open. If anything here throws, Copy_File closes w.
  state.Version_Open = true;
  w.Close();
}

}  // namespace

// Turns a refused client call into the Use_Error that callers of the provider expect. As it does
// not return, handlers in methods with a result can end with it.
[[noreturn]] void Refused(std::string_view name) {
  throw Use_Error(Quoted(name, "': the directory refused the call"));
}

// On success the path stays resolved, so the caller can use the returned index with Directory_Of
// (path). Both errors thrown here clear the path first; an Invocation_Error passes to the caller,
// whose handler clears it.
std::size_t Find_Existing(std::string_view name, Resolved_Path& path) {
  Resolve(name, path);
  // A path without a last name stands for a root, which has no entry in a parent directory to
  // return.
  if (!Has_Last_Name(path)) {
    Clear(path);
    throw Use_Error(Quoted(name, "' is a root directory"));
  }
  std::size_t index = Directory_Of(path).Find_Entry(Last_Name(path));
  if (index == 0) {
    Clear(path);
    throw Name_Error(Quoted(name, "' was not found"));
  }
  return index;
}

// Guards creating, deleting and renaming entries. Copy_File applies a weaker test when it replaces
// the contents of an existing file.
void Require_Writable(std::string_view name, const Resolved_Path& path) {
  if (Kind_Of(path) != Directory_Kind::Writable_Directory) {
    throw Use_Error(Quoted(name, "': the directory can't be changed"));
  }
}

void List_Into(Directory_Interface::Directory_Object& directory, Directory_Interface::Directory_Object* skip,
               NF::Entry_Receiver& receiver) {
  std::size_t count = directory.Entry_Count();
  // Entries count from 1 up to and including count, in line with Find_Entry, where 0 means absent.
  for (std::size_t j = 1; j <= count; ++j) {
    std::string name = directory.Entry_Name(j);
    NF::Entry_Kind kind = To_Entry_Kind(directory.Entry_File_Kind(j));
    // Tested before Want, so the receiver does not hear of a name that skip has.
    if (skip != nullptr && skip->Find_Entry(name) != 0) continue;
    if (receiver.Want(name, kind)) {
      // The size is asked for ordinary files alone; other kinds report 0. Size and time are
      // fetched after Want answers true, which spares those calls for entries the receiver turned
      // down or recorded itself.
      NF::File_Size size = kind == NF::Entry_Kind::ORDINARY_FILE ? directory.Entry_Size(j) : 0;
      receiver.Add(name, kind, size, To_File_Time(directory.Entry_Modified(j)));
    }
  }
}

// ---------------------------------------------------------------- the operations

std::string Provider_Type::Full_Name(std::string_view name) { return Parse_Path(name); }

std::string Provider_Type::Current_Directory() { return Current_Path(); }

// Only a refused call is translated; other errors from Set_Current_Path reach the caller as they
// are.
void Provider_Type::Set_Directory(std::string_view directory) {
  try {
    Set_Current_Path(directory);
  } catch (const Invocation_Error&) {
    Refused(directory);
  }
}

// Parsing stands outside the try, so whatever Parse_Path throws for a bad name leaves the method.
// After that, a Name_Error or a refused call means false.
bool Provider_Type::Exists(std::string_view name) {
  std::string full = Parse_Path(name);
  Resolved_Path path;
  try {
    Resolve(full, path);
    // A root has no entry to look up; that it resolved is enough.
    if (!Has_Last_Name(path)) return true;
    return Directory_Of(path).Find_Entry(Last_Name(path)) != 0;
  } catch (const Name_Error&) {
    return false;
  } catch (const Invocation_Error&) {
    return false;
  }
}

// Resolves the name itself instead of using Find_Existing, because a root has a valid answer here
// while Find_Existing throws Use_Error for it.
NF::Entry_Kind Provider_Type::Kind(std::string_view name) {
  Resolved_Path path;
  try {
    Resolve(name, path);
    if (!Has_Last_Name(path)) return NF::Entry_Kind::DIRECTORY;
    Directory_Interface::Directory_Object& directory = Directory_Of(path);
    std::size_t index = directory.Find_Entry(Last_Name(path));
    if (index == 0) throw Name_Error(Quoted(name, "' was not found"));
    return To_Entry_Kind(directory.Entry_File_Kind(index));
  } catch (const Invocation_Error&) {
    Clear(path);
    Refused(name);
  }
}

// A root or an entry of another kind gives Use_Error, and an absent name gives Name_Error; both
// pass the handler, which deals with refused calls.
NF::File_Size Provider_Type::Size(std::string_view name) {
  Resolved_Path path;
  try {
    std::size_t index = Find_Existing(name, path);
    Directory_Interface::Directory_Object& directory = Directory_Of(path);
    if (directory.Entry_File_Kind(index) != File_Kind::ORDINARY_FILE) {
      throw Use_Error(Quoted(name, "' is not an ordinary file"));
    }
    return directory.Entry_Size(index);
  } catch (const Invocation_Error&) {
    Clear(path);
    Refused(name);
  }
}

NF::File_Time Provider_Type::Modification_Time(std::string_view name) {
  Resolved_Path path;
  try {
    Resolve(name, path);
    Directory_Interface::Directory_Object& directory = Directory_Of(path);
    // A root's time comes from the directory itself, any other name's from its entry in the
    // parent.
    if (!Has_Last_Name(path)) return To_File_Time(directory.Modified());
    std::size_t index = directory.Find_Entry(Last_Name(path));
    if (index == 0) throw Name_Error(Quoted(name, "' was not found"));
    return To_File_Time(directory.Entry_Modified(index));
  } catch (const Invocation_Error&) {
    Clear(path);
    Refused(name);
  }
}

// A listing has one of two forms: the set of libraries, each shown as a directory of size 0, or
// the entries of a resolved directory merged with those of the lower directory behind it, if there
// is one.
void Provider_Type::Search(std::string_view directory, NF::Entry_Receiver& receiver) {
  Resolved_Path path;
  Resolve_Directory(directory, path);
  if (Is_Library_Listing(path)) {
    Iterate_Libraries([&](std::string_view name, Directory_Interface::Directory_Object& library) {
      if (receiver.Want(name, NF::Entry_Kind::DIRECTORY)) {
        receiver.Add(name, NF::Entry_Kind::DIRECTORY, 0, To_File_Time(library.Modified()));
      }
    });
    return;
  }
  // The package state's entries first, then the library's that the state lacks.
  Directory_Interface::Directory_Object& upper = Directory_Of(path);
  List_Into(upper, nullptr, receiver);
  // Passing upper as skip lists a name found in both once, with the kind, size and time that upper
  // gave.
  if (Directory_Interface::Directory_Object* lower = Lower_Directory_Of(path)) List_Into(*lower, &upper, receiver);
}

void Provider_Type::Create_Directory(std::string_view new_directory) {
  Resolved_Path path;
  try {
    Resolve(new_directory, path);
    // A root counts as existing, so it is refused in the same way as a name already taken by an
    // entry of any kind.
    if (!Has_Last_Name(path) || Directory_Of(path).Find_Entry(Last_Name(path)) != 0) {
      throw Use_Error(Quoted(new_directory, "' already exists"));
    }
    // Runs after the check for an existing entry, so a refused name makes no state path, and
    // before Require_Writable, which must judge the directory that the new entry will go into.
    Make_State_Path(path);
    Require_Writable(new_directory, path);
    // The call returns a client of the new directory, which is not needed and is closed at once.
    Writable_Directory_Of(path).Create_Directory(Last_Name(path)).Close();
  } catch (const Invocation_Error&) {
    Clear(path);
    Refused(new_directory);
  }
}

// Deletes any entry that is not a directory, special files included. The checks run in order of
// existence, kind and writability, so an absent name in a read-only directory gives Name_Error,
// not Use_Error.
void Provider_Type::Delete_File(std::string_view name) {
  Resolved_Path path;
  try {
    std::size_t index = Find_Existing(name, path);
    if (Directory_Of(path).Entry_File_Kind(index) == File_Kind::DIRECTORY) {
      throw Name_Error(Quoted(name, "' is a directory"));
    }
    Require_Writable(name, path);
    Writable_Directory_Of(path).Delete_File(Last_Name(path));
  } catch (const Invocation_Error&) {
    Clear(path);
    Refused(name);
  }
}

void Provider_Type::Delete_Directory(std::string_view directory) {
  Resolved_Path path;
  try {
    std::size_t index = Find_Existing(directory, path);
    if (Directory_Of(path).Entry_File_Kind(index) != File_Kind::DIRECTORY) {
      throw Name_Error(Quoted(directory, "' is not a directory"));
    }
    Require_Writable(directory, path);
    Writable_Directory_Of(path).Delete_Directory(Last_Name(path));
  } catch (const Invocation_Error&) {
    Clear(path);
    // Has its own text instead of Refused, since entries left in the directory are a likely
    // reason. The handler covers the whole block, so a refused lookup reads the same.
    throw Use_Error(Quoted(directory, "' was not deleted (it may have entries)"));
  }
}

// Changes the last name within one directory. Both names are made full first, so a relative and a
// full name of the same directory compare equal.
void Provider_Type::Rename(std::string_view old_name, std::string_view new_name) {
  std::string o = Parse_Path(old_name);
  std::string n = Parse_Path(new_name);
  std::size_t so = NF::Last_Separator(o);
  std::size_t sn = NF::Last_Separator(n);
  // Last_Separator gives 0 when nothing follows the root, so there is no last name to change.
  if (so == 0 || sn == 0) throw Use_Error("a root directory can't be renamed");
  // Compares the parts before the last separator: for "//r/a/x" and "//r/a/y" both separators are
  // at 5, both parts are "//r/a", and the new simple name is "y".
  if (std::string_view(o).substr(0, so) != std::string_view(n).substr(0, sn)) {
    throw Use_Error("'" + std::string(old_name) + "' and '" + std::string(new_name) + "' are in different directories");
  }
  Resolved_Path path;
  try {
    Resolve(o, path);
    Directory_Interface::Directory_Object& directory = Directory_Of(path);
    if (directory.Find_Entry(Last_Name(path)) == 0) throw Name_Error(Quoted(old_name, "' was not found"));
    Require_Writable(old_name, path);
    std::string simple = n.substr(sn + 1);
    // An existing entry is not replaced. Renaming an entry to its own name ends here too, since
    // the lookup finds the entry itself.
    if (directory.Find_Entry(simple) != 0) throw Use_Error(Quoted(new_name, "' already exists"));
    Writable_Directory_Of(path).Rename(Last_Name(path), simple);
  } catch (const Invocation_Error&) {
    Clear(path);
    Refused(old_name);
  }
}

// Opens the source for reading before it touches the target, so an unreadable source leaves the
// target alone. The bytes go into a new version of the target, which is committed after the last
// write. Each way out runs Close_Copy_State.
void Provider_Type::Copy_File(std::string_view source_name, std::string_view target_name) {
  Copy_State state;
  try {
    std::size_t index = Find_Existing(source_name, state.Source);
    Directory_Interface::Directory_Object& source = Directory_Of(state.Source);
    if (source.Entry_File_Kind(index) != File_Kind::ORDINARY_FILE) {
      throw Name_Error(Quoted(source_name, "' is not an ordinary file"));
    }
    Capability file = source.Get_Ordinary_File(index).File_Cap();
    if (file == 0) throw Use_Error(Quoted(source_name, "' can't be read"));
    state.File.Init(file);
    state.File_Open = true;
    Clear(state.Source);
    state.Reader.Init(state.File.Open_Reader().Interface_Cap());
    state.Reader_Open = true;

    Resolve(target_name, state.Target);
    if (!Has_Last_Name(state.Target)) throw Use_Error(Quoted(target_name, "' is a directory"));
    Make_State_Path(state.Target);
    const std::string& last = Last_Name(state.Target);
    std::size_t existing = Directory_Of(state.Target).Find_Entry(last);
    Writable_File_Interface::Client::Writable_File_Client w;
    if (existing != 0) {
      if (Directory_Of(state.Target).Entry_File_Kind(existing) != File_Kind::ORDINARY_FILE) {
        throw Use_Error(Quoted(target_name, "' is not an ordinary file"));
      }
      // Replacing an existing file needs no new entry, so a fixed directory will do and only the
      // plain Directory kind is refused. Creating a file, in the other branch, needs a
      // Writable_Directory.
      if (Kind_Of(state.Target) == Directory_Kind::Directory) {
        throw Use_Error(Quoted(target_name, "' is in a read-only directory"));
      }
      w.Init(Fixed_Directory_Of(state.Target).Get_Writable_File(existing).Interface_Cap());
    } else {
      Require_Writable(target_name, state.Target);
      w.Init(Writable_Directory_Of(state.Target).Create_File(last).Interface_Cap());
    }
    try {
      // w is not part of Copy_State, so Close_Copy_State can't close it and the handler below has
      // to.
      Open_Target_Version(target_name, w, state);
    } catch (...) {
      try {
        w.Close();
      } catch (const Invocation_Error&) {
      }
      // Rethrows the error from Open_Target_Version; a failure to close w was swallowed above so
      // that it can't take its place.
      throw;
    }
    Clear(state.Target);
    state.Writer.Init(state.Version.Rewrite().Interface_Cap());
    state.Writer_Open = true;

    // Copies in pieces of up to 1024 bytes until a read gives 0. With full reads, 2500 bytes take
    // writes of 1024, 1024 and 452.
    std::array<std::byte, 1024> buffer;
    for (;;) {
      std::size_t count = state.Reader.Read(buffer);
      if (count < 1) break;
      // The count comes from the other side of the call, so it is capped to keep the span within
      // the buffer.
      state.Writer.Write(std::span<const std::byte>(buffer.data(), std::min(count, buffer.size())));
    }
    // Cleared before Close, so that if Close throws, Close_Copy_State does not close the writer a
    // second time.
    state.Writer_Open = false;
    // Closed directly, not through Close_Quietly, because a failure here must stop the copy before
    // Commit.
    state.Writer.Close();
    state.Version.Commit();
    Close_Copy_State(state);
  } catch (const Invocation_Error&) {
    // The cleanup must come first, as Refused throws. The message names the target even when the
    // refused call concerned the source.
    Close_Copy_State(state);
    Refused(target_name);
  } catch (...) {
    Close_Copy_State(state);
    throw;
  }
}

// ---------------------------------------------------------------- installing

namespace {
bool Installed = false;
}  // namespace

// Later calls return at once, so they don't displace a provider that was set after the first call.
void Install() {
  if (Installed) return;
  static Provider_Type* provider = new Provider_Type();  // lives as long as the program
  NF::Set_Provider(provider);
  Installed = true;
}

}  // namespace Kelm::Paths::Directories
