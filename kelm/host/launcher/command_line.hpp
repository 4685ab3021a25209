// Turning a Linux command line into a launch plan against a program's
// manifest: the declaration lines, the capabilities to make, the words and
// the text items.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/host/launcher/command_manifest.hpp"
#include "kelm/runtime/launch_manifests.hpp"

namespace Kelm::Host::Launcher {

// A capability the launcher makes at delivery time.
struct Cap_Request {
  enum class Kind : std::uint8_t { ROLE, DIRECTORY, CUSTOM };
  Kind Of = Kind::ROLE;
  int Role_Index = -1;      // ROLE: the manifest's role
  std::string Path;         // DIRECTORY: the Linux folder
  bool Writable = false;    // DIRECTORY: handed with write rights
  std::function<Kelm::Host::Object_Ref()> Make;  // CUSTOM: makes the capability's object
};

struct Plan_Line {
  Kelm::Launch_Manifests::Entry_Kind Kind;
  std::string Name;
};

struct Launch_Plan {
  std::vector<Plan_Line> Lines;  // the declaration text, in sending order
  std::vector<Cap_Request> Caps;
  std::vector<std::uint32_t> Words;
  std::vector<std::string> Items;  // after the declaration text
};

// An option of the host alone, not of the manifest (a program's root folders
// on Linux, say): "--NAME VALUE", or "--NAME" when it takes no value. Set is
// called with the value when the command line is read.
struct Host_Option {
  std::string_view Name;        // without the dashes
  std::string_view Value_Name;  // empty when it takes no value
  std::string_view Help;
  void (*Set)(const std::string& value) = nullptr;
};

// An argument the command line gave, for a program's own checks: the option
// as the user wrote it ("-c" or "--core") and its values, in order.
struct Given_Argument {
  const Argument* Of = nullptr;
  std::string Option;
  std::vector<std::string> Values;
};

// A program's own rules for its arguments (a range, a text that may not be
// blank, two that exclude each other): the refusal's text without the
// "(see --help)" ending, or empty when the arguments are fine.
using Argument_Check = std::string (*)(std::span<const Given_Argument> given);

struct Command_Line_Result {
  enum class Outcome : std::uint8_t { RUN, HELP, REFUSED };
  Outcome Result = Outcome::RUN;
  std::string Message;  // REFUSED: the one line to print (without the program's name)
  Launch_Plan Plan;
};

// Reads the arguments after the program's name; "--" ends the options.
// Refuses a bad option, a missing or empty host option value, a value that is
// not a number or a folder, and what CHECK refuses, with a message that ends
// "(see --help)".
Command_Line_Result Parse_Command_Line(const Command_Manifest& manifest, const std::vector<std::string>& arguments,
                                       std::span<const Host_Option> host_options = {},
                                       Argument_Check check = nullptr);

// A count on the command line: decimal digits only, leading zeros allowed,
// at most Most. The one rule for every number option.
bool Parse_Number(std::string_view text, std::uint64_t most, std::uint64_t& value);

// What -h and --help print.
std::string Help_Text(const Command_Manifest& manifest, std::span<const Host_Option> host_options = {});

// Launch words and items must fit one launch message: at most 8 words, and a
// 4,096-byte buffer for the declaration text and the items.
inline constexpr std::size_t Launch_Buffer_Size = 4096;
inline constexpr std::size_t Max_Launch_Words = 8;

// Writes the plan's declaration text and items into buffer; returns the
// bytes used, or refuses with a message when they do not fit.
bool Fill_Launch_Buffer(const Launch_Plan& plan, std::uint8_t* buffer, std::size_t& used, std::string& message);

}  // namespace Kelm::Host::Launcher
