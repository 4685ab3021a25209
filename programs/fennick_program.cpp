// fennick's launch manifest and its place in the host launcher.
#include "kelm/host/launcher/launcher.hpp"
#include "programs/fennick_main.hpp"

namespace {

// Describes fennick to the host launcher and binds the description to Fennick_Main. The output
// stream is capability 0 here and in the main procedure's Declare_Cap, so the two numbers must
// change together. Its stream line also names Code_Point as the element type, matching the code
// point writer that Fennick_Main puts over the capability.
KELM_COMMAND_MANIFEST(Fennick_Manifest,
                      "kelm-command 1\n"
                      "command Kelm.Core.Fennick\n"
                      "name fennick\n"
                      "package Kelm.Core\n"
                      "title Kelm core utilities\n"
                      "version 0.1.0\n"
                      "copyright Copyright the Kelm core utilities authors.\n"
                      "license Distributed under the Kelm core utilities licence.\n"
                      "warranty This program comes without any warranty.\n"
                      "help-footer Kelm core utilities: fennick is part of Kelm.\n"
                      "summary Write a line of text as a stream of Code_Point.\n"
                      "description fennick writes one fixed line to its standard output through a writer that "
                      "packs code points as UTF-8,\\nso that the console receives the same bytes as the line of "
                      "the boot test's UTF-8 file.\n"
                      "role Streams.Standard_Output\n"
                      "stream output 0 Code_Point\n"
                      "member Streams.Standard_Output 0\n");

}  // namespace

// No host options or argument check are needed, so the macro takes just the manifest and the main
// procedure.
KELM_HOST_PROGRAM(Fennick_Manifest, Kelm::Core::Fennick_Main);
