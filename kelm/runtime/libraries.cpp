// Package libraries by name, through a fixed directory made of three operations.
#include "kelm/runtime/libraries.hpp"

#include <vector>

#include "kelm/invocation/directory_clients.hpp"
#include "kelm/invocation/objects.hpp"
#include "kelm/invocation/system_calls.hpp"

namespace Kelm::Libraries {

namespace Directory_Interface = Kelm::Interfaces::Files::Directory;
namespace Fixed_Interface = Kelm::Interfaces::Files::Fixed_Directory;
using Kelm::Interfaces::Objects::Invocation_Error;

// Works on a copy, character by character, so the length stays the same; digits, '_' and bytes
// outside ASCII pass through, and an empty name gives an empty result.
std::string Library_Name(std::string_view package_name) {
  std::string name(package_name);
  for (char& c : name) {
    if (c == '.') {
      c = '-';
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return name;
}

// Sends the words 0, index and 1, makes room for one capability in the reply and invokes. The
// error flag is tested before the reply's capability is read.
Capability Operation_Cap(Capability interface_cap, std::size_t index) {
  Kelm::Invocation::Invocation_Record params{};
  System_Calls::Initialize_Send(params, interface_cap);
  System_Calls::Send_Word(params, Word{0});
  System_Calls::Send_Word(params, static_cast<Word>(index));
  System_Calls::Send_Word(params, Word{1});
  System_Calls::Receive_Caps(params, 1);
  System_Calls::Invoke_Capability(params);
  if (Kelm::Invocation::Has_Flag(params, Kelm::Invocation::Invocation_Flag::ERROR)) {
    throw Invocation_Error("Kelm.Libraries: operation cap");
  }
  return Kelm::Invocation::Sent_Cap(params, 0);
}

namespace {

// The entry Name of a directory when it is a directory, opened; else 0.
Capability Directory_Entry(Directory_Interface::Directory_Object& directory, std::string_view name) {
  // Entries count from 1 and 0 means no such entry, so the index is tested before it is used to
  // ask for a kind.
  std::size_t index = directory.Find_Entry(name);
  if (index == 0 || directory.Entry_File_Kind(index) != Directory_Interface::File_Kind::DIRECTORY) return 0;
  return directory.Get_Directory(index).Directory_Cap();
}

}  // namespace

// Builds a client of the fixed directory from three fetched operations, opens "library" in it and
// looks the converted package name up there. A lookup that yields nothing falls back to
// "null-directory".
Capability Open_Library(Capability libraries, std::string_view package_name) {
  if (libraries == 0) return 0;
  // Only three operations are used: find an entry, its kind, open it as a directory.
  constexpr std::size_t Used[] = {3, 8, 13};
  // The table has a slot for each method of the interface, because Used holds method indexes; the
  // slots not fetched stay 0.
  const std::size_t method_count = Kelm::Interfaces::Objects::Layout(Fixed_Interface::Description).Methods.size();
  std::vector<Capability> methods(method_count, 0);
  for (std::size_t k = 0; k < std::size(Used); ++k) {
    try {
      methods[Used[k]] = Operation_Cap(libraries, Used[k]);
    } catch (const Invocation_Error&) {
      // Gives back what was fetched before the failure: when index 13 fails, k is 2 and the
      // capabilities at 3 and 8 are deleted.
      for (std::size_t j = 0; j < k; ++j) System_Calls::Delete_Cap(methods[Used[j]]);
      return 0;
    }
  }
  Fixed_Interface::Client::Fixed_Directory_Client fixed;
  fixed.Init_With_Caps(methods);
  Capability result = 0;
  Capability library = Directory_Entry(fixed, "library");
  if (library != 0) {
    std::string name = Library_Name(package_name);
    Directory_Interface::Client::Directory_Client packages;
    packages.Init(library);
    // An empty name is not looked up and goes straight to the fallback.
    if (!name.empty()) {
      // A refused lookup counts as not found, so that packages is still closed and the fallback
      // still tried.
      try {
        result = Directory_Entry(packages, name);
      } catch (const Invocation_Error&) {
        result = 0;
      }
    }
    packages.Close();
  }
  if (result == 0) result = Directory_Entry(fixed, "null-directory");
  fixed.Close();
  return result;
}

}  // namespace Kelm::Libraries
