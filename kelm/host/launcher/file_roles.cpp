// Binding a program's file roles to real folders.
#include "kelm/host/launcher/file_roles.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <tuple>

#include "kelm/host/file_services.hpp"

namespace Kelm::Host::Launcher::File_Roles {

namespace {

std::string Program_Name = "kelm";
std::string Library_Option;
std::string State_Option;

bool Is_Folder(const std::string& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool Same_Name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

bool Has_Role(const Command_Manifest& manifest, std::string_view name) {
  for (const Role& role : manifest.Roles)
    if (Same_Name(role.Name, name)) return true;
  return false;
}

// The folder of this executable.
std::string Program_Folder() {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string text(path, static_cast<std::size_t>(n));
  std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

// The source tree's top: this file lies at kelm/host/launcher/ beneath it.
std::string Source_Top() {
  std::string here = __FILE__;
  constexpr std::string_view tail = "kelm/host/launcher/file_roles.cpp";
  if (here.size() >= tail.size() && here.compare(here.size() - tail.size(), tail.size(), tail) == 0)
    return here.substr(0, here.size() - tail.size());
  return {};
}

// Makes PATH and the folders above it that are missing.
bool Make_Folders(const std::string& path) {
  if (Is_Folder(path)) return true;
  std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !Make_Folders(path.substr(0, slash))) return false;
  return ::mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && Is_Folder(path));
}

Object_Ref Open(const std::string& path, Linux_Files::Access access, std::string& problem) {
  Fault fault{};
  Object_Ref directory = File_Services::Open_Directory(path, access, fault);
  if (!directory) problem = "'" + path + "' cannot be opened as a folder";
  return directory;
}

}  // namespace

bool Is_File_Role(const Role& role) {
  for (std::string_view name : {"Files.Package_State", "Files.Package_Library", "Files.Current_Directory",
                                "Files.Current_Fixed_Directory", "Files.Current_Writable_Directory"})
    if (Same_Name(role.Name, name)) return true;
  return false;
}

bool Take_Options(const Command_Manifest& manifest, std::vector<std::string>& arguments, std::string& problem) {
  if (!manifest.Value("name").empty()) Program_Name = manifest.Value("name");
  const bool library = Has_Role(manifest, "Files.Package_Library");
  const bool state = Has_Role(manifest, "Files.Package_State");
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    std::string* target = nullptr;
    std::string option;
    for (auto [name, wanted, slot] : {std::tuple{"--library", library, &Library_Option},
                                      std::tuple{"--state", state, &State_Option}}) {
      std::string_view n = name;
      if (wanted && (word == n || (word.size() > n.size() && word.compare(0, n.size() + 1, std::string(n) + "=") == 0))) {
        target = slot;
        option = n;
      }
    }
    if (target == nullptr) {
      rest.push_back(word);
      continue;
    }
    std::string value;
    if (word.size() > option.size()) {
      value = word.substr(option.size() + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      problem = "option " + option + " needs a value";
      return false;
    }
    // The state may be a folder still to be made; the library must exist.
    if (value.empty() || (option == "--library" && !Is_Folder(value))) {
      problem = "option " + option + ": '" + value + "' is not a folder";
      return false;
    }
    *target = value;
  }
  arguments = std::move(rest);
  return true;
}

std::string Library_Folder() {
  if (!Library_Option.empty()) return Library_Option;
  std::string installed = Program_Folder() + "/../share/" + Program_Name + "/library";
  if (Is_Folder(installed)) return installed;
  return Source_Top() + "library";
}

std::string State_Folder() {
  if (!State_Option.empty()) return State_Option;
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + Program_Name;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/state/" + Program_Name;
}

Object_Ref Make_Service(const Role& role, std::string& problem) {
  using Linux_Files::Access;
  if (Same_Name(role.Name, "Files.Package_State")) {
    std::string folder = State_Folder();
    if (!Make_Folders(folder)) {
      problem = "the package state '" + folder + "' cannot be made";
      return nullptr;
    }
    return Open(folder, Access::WRITABLE, problem);
  }
  if (Same_Name(role.Name, "Files.Package_Library")) return Open(Library_Folder(), Access::READ_ONLY, problem);
  const bool may_write = ::access(".", W_OK) == 0;
  if (Same_Name(role.Name, "Files.Current_Directory")) return Open(".", Access::READ_ONLY, problem);
  if (Same_Name(role.Name, "Files.Current_Fixed_Directory"))
    return Open(".", may_write ? Access::FIXED : Access::READ_ONLY, problem);
  if (Same_Name(role.Name, "Files.Current_Writable_Directory"))
    return Open(".", may_write ? Access::WRITABLE : Access::READ_ONLY, problem);
  return nullptr;
}

}  // namespace Kelm::Host::Launcher::File_Roles
