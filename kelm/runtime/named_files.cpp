// The named-file provider registry and the syntax rules of names.
#include "kelm/runtime/named_files.hpp"

#include "kelm/base/exceptions.hpp"

namespace Kelm::Named_Files {

namespace {
// Null until Set_Provider is called. The pointer is borrowed: nothing here deletes the provider.
Named_File_Provider* Current = nullptr;
}  // namespace

bool Has_Provider() { return Current != nullptr; }

Named_File_Provider& Provider() {
  Require(Current != nullptr, "Kelm.Named_Files.Provider: no provider is registered");
  return *Current;
}

// Passing null makes Has_Provider answer false again.
void Set_Provider(Named_File_Provider* provider) { Current = provider; }

// Accepts relative names and names with a "//" root: "a/b:c" and "//r/a" pass, while "a:b", "/a"
// and "a//b" fail. One trailing slash is allowed.
bool Is_Valid_Name(std::string_view name) {
  if (name.empty()) return false;
  // A ':' before the first '/' would make the name a scheme.
  for (char c : name) {
    if (c == '/') break;
    if (c == ':') return false;
  }
  std::size_t start = 0;
  if (name[0] == '/') {
    // The size test comes first because the others read name[1] and name[2]; it also refuses "//"
    // alone.
    if (name.size() < 3 || name[1] != '/' || name[2] == '/') return false;
    start = 2;
  }
  for (std::size_t k = start; k + 1 < name.size(); ++k) {
    if (name[k] == '/' && name[k + 1] == '/') return false;
  }
  return true;
}

bool Is_Full(std::string_view name) { return Is_Valid_Name(name) && name.starts_with("//"); }

// For "//ab/c" the slash after the root is at 4, so the result is 3; "//ab" gives 3 as well.
std::ptrdiff_t Root_Last(std::string_view name) {
  if (name.size() < 3 || !name.starts_with("//")) return -1;
  std::size_t slash = name.find('/', 2);
  if (slash == std::string_view::npos) return static_cast<std::ptrdiff_t>(name.size()) - 1;
  return static_cast<std::ptrdiff_t>(slash) - 1;
}

std::string_view Without_Slash(std::string_view name) {
  if (name.size() >= 2 && name.back() == '/' && name != "//") return name.substr(0, name.size() - 1);
  return name;
}

// "//ab/" is a root, as both sides are 3; "//ab/c" is not, with 3 against 5.
bool Is_Root(std::string_view name) {
  if (!Is_Valid_Name(name) || !name.starts_with("//")) return false;
  return Root_Last(name) == static_cast<std::ptrdiff_t>(Without_Slash(name).size()) - 1;
}

// The index is signed because stop is -1 for a relative name. "//ab/c/" gives 4.
std::size_t Last_Separator(std::string_view name) {
  std::string_view w = Without_Slash(name);
  std::ptrdiff_t stop = Root_Last(w);
  for (std::ptrdiff_t k = static_cast<std::ptrdiff_t>(w.size()) - 1; k > stop; --k) {
    if (w[static_cast<std::size_t>(k)] == '/') return static_cast<std::size_t>(k);
  }
  return 0;
}

}  // namespace Kelm::Named_Files
