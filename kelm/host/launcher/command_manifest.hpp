// The launch manifest a program carries, as the host launcher reads it: the
// program's keys, its roles with the services that fill them, and its
// argument blocks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Kelm::Host::Launcher {

// A manifest text that does not follow the format: a fault of the program.
KELM_DECLARE_EXCEPTION(Manifest_Error, Program_Error, "KELM.HOST.LAUNCHER.MANIFEST_ERROR");

// What fills a role's slot.
enum class Service_Kind : std::uint8_t {
  STREAM_INPUT,
  STREAM_OUTPUT,
  STREAM_ERROR,
  INTERFACE_CAP,           // "cap NAME INTERFACE SLOT"
  SYSTEM_CREATE_ENDPOINT,  // "system create-endpoint SLOT"
  SYSTEM_HANDLE_SIGNAL,    // "system handle-signal SLOT"
};

struct Role {
  std::string Name;          // "Streams.Standard_Output"
  int Slot = -1;             // from its member line
  Service_Kind Kind = Service_Kind::STREAM_OUTPUT;
  std::string Cap_Name;      // of a cap line
  std::string Interface;     // of a cap line
  std::string Element_Type;  // of a stream line ("Code_Point"), else empty
};

enum class Argument_Type : std::uint8_t { STRING, NATURAL, BOOLEAN, INTERFACE, LIST };

struct Argument {
  std::string Name;
  Argument_Type Type = Argument_Type::STRING;
  std::string Interface;             // of an interface argument
  std::vector<std::string> Accepts;  // interfaces also accepted
  char Place_Kind = 0;               // 'i' item, 'w' word, 'c' cap
  int Place = -1;
  int Selector_Word = -1;            // -1 when none
  bool Has_Default = false;
  std::string Default;
  char Short = 0;                    // 0 when none
  std::string Help;

  // "--" and the name in lower case with '_' as '-': "Core" is "--core".
  std::string Long_Option() const;
  // The word that tells which accepted interface an interface argument got.
  std::string Selector_Name() const { return Name + "'Selector"; }
};

struct Command_Manifest {
  std::vector<std::pair<std::string, std::string>> Keys;  // in text order
  std::vector<Role> Roles;                                 // in role order
  std::vector<Argument> Arguments;                         // in block order

  // The value of a key, empty when absent.
  std::string Value(std::string_view key) const;
};

// Reads a manifest text; Manifest_Error on any line that does not fit the format.
Command_Manifest Parse_Manifest(std::string_view text);

}  // namespace Kelm::Host::Launcher
