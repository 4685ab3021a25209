// brontel's launch manifest, and the program the host launcher runs over it.
#pragma once

#include "kelm/host/launcher/launcher.hpp"

namespace Language::Brontel {

extern const char Brontel_Manifest[];
extern const std::size_t Brontel_Manifest_Length;

// brontel's program for the launcher with the main procedure Main: its file
// roles over the package library, the package state and the current folder,
// and the host options --library and --state.
Kelm::Host::Launcher::Program Brontel_Program(Kelm::Process::Main_Procedure main);

}  // namespace Language::Brontel
