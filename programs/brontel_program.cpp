// brontel in the host launcher.
#include "brontel/session/program_entry.hpp"
#include "programs/brontel_manifest.hpp"

const Kelm::Host::Launcher::Program Kelm::Host::Launcher::The_Program =
    Language::Brontel::Brontel_Program(Language::Brontel::Brontel_Main);
