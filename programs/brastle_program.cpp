// brastle's launch manifest and its place in the host launcher, with the host
// option --restores.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kelm/host/endpoints.hpp"
#include "kelm/host/launcher/command_line.hpp"
#include "kelm/host/launcher/launcher.hpp"
#include "programs/brastle.hpp"

namespace {

// Describes brastle to the host launcher and gives it the option --restores. The capability
// numbers in the manifest must agree with those Brastle_Main declares: create-endpoint is 0 and
// the output stream is 1 in both. Set_Restores handles the option as the command line is read, and
// The_Program ties the text, the main procedure and the option together. A doubled backslash
// before n puts those two characters in the text instead of a line break, so the description stays
// on one manifest line.
KELM_COMMAND_MANIFEST(Brastle_Manifest,
                      "kelm-command 1\n"
                      "command Kelm.Core.Brastle\n"
                      "name brastle\n"
                      "package Kelm.Core\n"
                      "title Kelm core utilities\n"
                      "version 0.1.0\n"
                      "copyright Copyright the Kelm core utilities authors.\n"
                      "license Distributed under the Kelm core utilities licence.\n"
                      "warranty This program comes without any warranty.\n"
                      "help-footer Kelm core utilities: brastle is part of Kelm.\n"
                      "summary Hold 2,000 capabilities across restores.\n"
                      "description brastle tests the restore of a process that holds many capabilities; the "
                      "system's initial process launches it on a new install.\\nIt makes 2,000 capabilities for an "
                      "endpoint of its own, more than the 1,428 that restore could once read for one process, "
                      "checks that each names the endpoint and writes the result to standard output.\\nEach time "
                      "the process is restored it checks them all again and writes the result. It never "
                      "completes.\n"
                      "role Caps.Create_Endpoint\n"
                      "role Streams.Standard_Output\n"
                      "system create-endpoint 0\n"
                      "member Caps.Create_Endpoint 0\n"
                      "stream output 1\n"
                      "member Streams.Standard_Output 1\n");

constexpr int Most_Restores = 1000000;

// Nothing has run yet when the command line is read: a bad count is refused here.
void Set_Restores(const std::string& value) {
  std::uint64_t count = 0;
  // The limit goes to the parser, so a number that is too large fails here just as malformed text
  // does, and both end the launcher with status 2.
  if (!Kelm::Host::Launcher::Parse_Number(value, Most_Restores, count)) {
    std::fprintf(stderr, "brastle: option --restores needs a count from 0 to %d (see --help)\n", Most_Restores);
    std::exit(2);
  }
  // The cast loses nothing: count is at most 1000000 here, which fits an int.
  Kelm::Host::Endpoints::Set_Restores(static_cast<int>(count), "brastle");
}

constexpr Kelm::Host::Launcher::Host_Option Brastle_Options[] = {
    {"restores", "N",
     "restore the process N times once it serves, then end it with status 0 (without this option a serving "
     "process ends at SIGINT or SIGTERM)",
     Set_Restores}};

}  // namespace

// sizeof counts the literal's closing NUL, hence the - 1. Designated initializers have to follow
// the order in which Program declares its members.
const Kelm::Host::Launcher::Program Kelm::Host::Launcher::The_Program{
    .Manifest = std::string_view(Brastle_Manifest, sizeof(Brastle_Manifest) - 1),
    .Main = Kelm::Core::Brastle_Main,
    .Host_Options = Brastle_Options};
