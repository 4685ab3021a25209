// The host launcher: it starts a program from a Linux command line against the
// launch manifest the program carries, delivers the launch on capability 2,
// runs the process entry, and ends with the status of the exit reply.
//
// A program declares itself once, beside its main procedure:
//
//   KELM_COMMAND_MANIFEST(Manifest_Text,
//     "kelm-command 1\n"
//     "command Kelm.Core.Fennick\n"
//     ...);
//   KELM_HOST_PROGRAM(Manifest_Text, Kelm::Core::Fennick_Main);
//
// The first places the text in the executable's ".kelm_command" section; the
// second hands the same text and the main procedure to the launcher's main.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/host/launcher/command_line.hpp"
#include "kelm/host/launcher/command_manifest.hpp"
#include "kelm/runtime/process.hpp"

namespace Kelm::Host::Launcher {

struct Program {
  std::string_view Manifest;              // the ".kelm_command" text
  Kelm::Process::Main_Procedure Main = nullptr;
  // Makes the service of a role whose interface the launcher does not know;
  // null, or returning null, refuses the launch.
  Object_Ref (*Make_Service)(const Role& role) = nullptr;
  // Changes the launch before it is delivered (test programs only).
  void (*Adjust_Launch)(Launch_Plan& plan) = nullptr;
  // Options of the host alone, beside the manifest's.
  std::span<const Host_Option> Host_Options = {};
  // The program's own rules for its arguments, checked with the command line.
  Argument_Check Check_Arguments = nullptr;
};

// What a run left behind.
struct Outcome {
  int Status = 0;              // the exit status the launcher ends with
  bool Replied = false;        // the program answered its launch
  std::string Failure_Text;    // the text of a failure reply
  bool Exited = false;         // the program called exit
  int Exit_Word = 0;           // the status it passed
};

// Runs the program in this process; prints what -h asks for, a refusal or a
// failure text ("NAME: TEXT") on standard error, and answers the status to end with.
int Run(const Program& program, const std::vector<std::string>& arguments, Outcome* outcome = nullptr);

// Checks the declarations the main procedure made against the manifest: one
// text per disagreement, none when they agree.
std::vector<std::string> Check_Declarations(const Command_Manifest& manifest);

// The program of this executable, defined by KELM_HOST_PROGRAM.
extern const Program The_Program;

}  // namespace Kelm::Host::Launcher

// The manifest text, kept in the ".kelm_command" section of the executable.
#define KELM_COMMAND_MANIFEST(NAME, TEXT) \
  [[gnu::section(".kelm_command"), gnu::used]] const char NAME[] = TEXT

#define KELM_HOST_PROGRAM(MANIFEST, MAIN)                                                    \
  const ::Kelm::Host::Launcher::Program Kelm::Host::Launcher::The_Program {                 \
    .Manifest = std::string_view(MANIFEST, sizeof(MANIFEST) - 1), .Main = MAIN               \
  }
