// The folders behind a program's file roles: the package library, the package
// state and the current folder, with the options that choose them.
//
// The package library is the installed one (share/NAME/library beside the
// program's bin folder) or, while developing, the source tree's library/; the
// package state is $XDG_STATE_HOME/NAME (default ~/.local/state/NAME), made on
// first use. "--library DIR" and "--state DIR" choose others.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/host/launcher/command_manifest.hpp"

namespace Kelm::Host::Launcher::File_Roles {

// True for a role this module serves (Files.Package_State, Files.Package_Library,
// Files.Current_Directory, Files.Current_Fixed_Directory, Files.Current_Writable_Directory).
bool Is_File_Role(const Role& role);

// Takes "--library DIR", "--state DIR" (and their "=DIR" forms) out of the
// arguments of a program that has the matching role, and remembers the
// program's name for the default folders. False with a message for a missing
// value or a value that is not a folder.
bool Take_Options(const Command_Manifest& manifest, std::vector<std::string>& arguments, std::string& problem);

// The directory service of a file role; null with a message when its folder
// cannot be had, null with no message for a role that is not a file role.
Object_Ref Make_Service(const Role& role, std::string& problem);

// The folders the roles would get now.
std::string Library_Folder();
std::string State_Folder();

}  // namespace Kelm::Host::Launcher::File_Roles
