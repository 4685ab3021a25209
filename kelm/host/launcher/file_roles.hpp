// The folders behind a program's file roles: the package library, the package
// state and the current folder, with the host options that choose them.
//
// The package library is the installed one (share/NAME/library beside the
// program's bin folder) or, while developing, the source tree's library/; the
// package state is $XDG_STATE_HOME/NAME (default ~/.local/state/NAME), made on
// first use. "--library DIR" and "--state DIR" choose others. A program hands
// Folder_Options to its launcher as host options and serves its file roles with
// Make_Service:
//
//   Object_Ref Make_Service(const Role& role) { return File_Roles::Make_Service(role, "brontel"); }
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "kelm/host/kernel.hpp"
#include "kelm/host/launcher/command_line.hpp"
#include "kelm/host/launcher/command_manifest.hpp"

namespace Kelm::Host::Launcher::File_Roles {

// True for a role this module serves: Files.Package_State, Files.Package_Library,
// Files.Current_Directory, Files.Current_Fixed_Directory, Files.Current_Writable_Directory.
bool Is_File_Role(const Role& role);

// "--library DIR" and "--state DIR".
std::span<const Host_Option> Folder_Options();

// The directory service of a file role of the program NAME; null when its folder
// cannot be had (the reason is then Last_Problem) or the role is not a file role.
Object_Ref Make_Service(const Role& role, std::string_view program_name);
// Make_Service, but a package library is refused, naming its folder, when
// neither it nor the package state holds the file REQUIRED ("modules/Prelude.hs"
// of a language), without which the program can do nothing.
Object_Ref Make_Service(const Role& role, std::string_view program_name, std::string_view required);
const std::string& Last_Problem();

// The folders the roles of the program NAME would get now.
std::string Library_Folder(std::string_view program_name);
std::string State_Folder(std::string_view program_name);

}  // namespace Kelm::Host::Launcher::File_Roles
