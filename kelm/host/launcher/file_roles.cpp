// Binding a program's file roles to real folders.
#include "kelm/host/launcher/file_roles.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kelm/host/file_services.hpp"

namespace Kelm::Host::Launcher::File_Roles {

namespace {

// Host_Option::Set is a plain function pointer that carries no state, so the chosen folders are
// kept here for the whole process. The command line must be read before a folder is asked for;
// empty means the option was not given.
std::string Library_Option;
std::string State_Option;
std::string Problem;

void Set_Library(const std::string& value) { Library_Option = value; }
void Set_State(const std::string& value) { State_Option = value; }

constexpr Host_Option Options[] = {
    {"library", "DIR", "the folder of the package library (default: the installed one)", Set_Library},
    {"state", "DIR", "the folder of the package state, made when missing (default: $XDG_STATE_HOME/NAME)",
     Set_State},
};

// stat follows symbolic links, so a link to a folder counts as one. Any failure, such as a missing
// path or a parent that may not be searched, reads as no folder.
bool Is_Folder(const std::string& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool Is_Ordinary_File(const std::string& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

bool Same_Name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

// The folder of this executable.
std::string Program_Folder() {
  char path[PATH_MAX];
  // readlink writes no ending NUL, so the text is built from the returned count.
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string text(path, static_cast<std::size_t>(n));
  std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

// The source tree's top: this file lies at kelm/host/launcher/ beneath it.
std::string Source_Top() {
  // The result keeps its trailing slash: "/src/kelm/host/launcher/file_roles.cpp" gives "/src/".
  // Library_Folder therefore appends "library" without one. The tail has to change along with this
  // file's place in the tree.
  std::string here = __FILE__;
  constexpr std::string_view tail = "kelm/host/launcher/file_roles.cpp";
  if (here.size() >= tail.size() && here.compare(here.size() - tail.size(), tail.size(), tail) == 0)
    return here.substr(0, here.size() - tail.size());
  return {};
}

// Makes PATH and the folders above it that are missing.
bool Make_Folders(const std::string& path) {
  if (path.empty() || Is_Folder(path)) return !path.empty();
  std::size_t slash = path.find_last_of('/');
  // The parent is made first, down to the nearest existing folder. A slash at position 0 ends the
  // recursion, since the parent of "/a" is the root.
  if (slash != std::string::npos && slash > 0 && !Make_Folders(path.substr(0, slash))) return false;
  // EEXIST is fine when a folder is there: another process may have just made it, or PATH ends in
  // a slash and the recursion already did. An ordinary file of that name still fails.
  return ::mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && Is_Folder(path));
}

// A folder the user named with a host option, refused as the command line's
// refusals are.
std::string Option_Refusal(std::string_view option, const std::string& folder, std::string_view what) {
  return "option --" + std::string(option) + ": '" + folder + "' " + std::string(what) + " (see --help)";
}

Object_Ref Open(const std::string& path, Linux_Files::Access access) {
  Fault fault{};
  Object_Ref directory = File_Services::Open_Directory(path, access, fault);
  if (!directory) Problem = "'" + path + "' cannot be opened as a folder";
  return directory;
}

}  // namespace

bool Is_File_Role(const Role& role) {
  // These names must match the ones Make_Service tests; a new role needs an entry in both.
  for (std::string_view name : {"Files.Package_State", "Files.Package_Library", "Files.Current_Directory",
                                "Files.Current_Fixed_Directory", "Files.Current_Writable_Directory"})
    if (Same_Name(role.Name, name)) return true;
  return false;
}

std::span<const Host_Option> Folder_Options() { return Options; }

const std::string& Last_Problem() { return Problem; }

// The option wins, then the installed folder if it exists, then the source tree. For a program
// "brontel" in /usr/bin the second is "/usr/bin/../share/brontel/library". Neither the first nor
// the last is checked here; that is left to Make_Service.
std::string Library_Folder(std::string_view program_name) {
  if (!Library_Option.empty()) return Library_Option;
  std::string installed = Program_Folder() + "/../share/" + std::string(program_name) + "/library";
  if (Is_Folder(installed)) return installed;
  return Source_Top() + "library";
}

std::string State_Folder(std::string_view program_name) {
  if (!State_Option.empty()) return State_Option;
  const char* xdg = std::getenv("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME is ignored, as the XDG base directory rules ask, and the folder
  // under HOME is used.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + std::string(program_name);
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/state/" + std::string(program_name);
}

Object_Ref Make_Service(const Role& role, std::string_view program_name) {
  using Linux_Files::Access;
  // Cleared first, so a null result with an empty Problem means the role is not a file role.
  Problem.clear();
  if (Same_Name(role.Name, "Files.Package_State")) {
    std::string folder = State_Folder(program_name);
    struct stat s {};
    // A path that exists but is no folder gets its own message before Make_Folders could only
    // report that it cannot be made. A missing folder makes stat fail and goes on to be made.
    if (!State_Option.empty() && ::stat(folder.c_str(), &s) == 0 && !S_ISDIR(s.st_mode)) {
      Problem = Option_Refusal("state", folder, "is not a folder");
      return nullptr;
    }
    if (!Make_Folders(folder)) {
      Problem = State_Option.empty() ? "the package state '" + folder + "' cannot be made"
                                     : Option_Refusal("state", folder, "cannot be made");
      return nullptr;
    }
    return Open(folder, Access::WRITABLE);
  }
  if (Same_Name(role.Name, "Files.Package_Library")) {
    std::string folder = Library_Folder(program_name);
    if (!Library_Option.empty() && !Is_Folder(folder)) {
      Problem = Option_Refusal("library", folder, "is not a folder");
      return nullptr;
    }
    return Open(folder, Access::READ_ONLY);
  }
  // The fixed and writable roles fall back to read-only in a folder the user may not write, so the
  // program still gets a directory there.
  const bool may_write = ::access(".", W_OK) == 0;
  if (Same_Name(role.Name, "Files.Current_Directory")) return Open(".", Access::READ_ONLY);
  if (Same_Name(role.Name, "Files.Current_Fixed_Directory"))
    return Open(".", may_write ? Access::FIXED : Access::READ_ONLY);
  if (Same_Name(role.Name, "Files.Current_Writable_Directory"))
    return Open(".", may_write ? Access::WRITABLE : Access::READ_ONLY);
  return nullptr;
}

Object_Ref Make_Service(const Role& role, std::string_view program_name, std::string_view required) {
  Object_Ref service = Make_Service(role, program_name);
  // Only the library role has a required file; other roles, and failures with their Problem
  // already set, pass through unchanged.
  if (!service || !Same_Name(role.Name, "Files.Package_Library")) return service;
  const std::string library = Library_Folder(program_name);
  const std::string file(required);
  // Either folder will do, so a library without the file is accepted when the package state holds
  // it. The state folder need not exist yet; the test is then simply false.
  if (Is_Ordinary_File(library + "/" + file) || Is_Ordinary_File(State_Folder(program_name) + "/" + file))
    return service;
  const std::string lack = "holds no library (no " + file + ")";
  Problem = Library_Option.empty() ? "the library folder '" + library + "' " + lack
                                   : Option_Refusal("library", library, lack);
  return nullptr;
}

}  // namespace Kelm::Host::Launcher::File_Roles
