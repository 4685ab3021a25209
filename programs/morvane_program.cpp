// morvane's launch manifest and its place in the host launcher.
#include "kelm/host/launcher/launcher.hpp"
#include "programs/morvane_main.hpp"

namespace {

// Describes morvane to the host launcher and binds the description to Morvane_Main. The console is
// capability 0 and handle-signal capability 1, the same numbers the main procedure declares and
// binds, so both places must change together. The description quotes the prompt, the form of the
// answers and the four words from Test_Interpreter, and has to be edited when those change.
KELM_COMMAND_MANIFEST(Morvane_Manifest,
                      "kelm-command 1\n"
                      "command Kelm.Core.Morvane\n"
                      "name morvane\n"
                      "package Kelm.Core\n"
                      "title Kelm core utilities\n"
                      "version 0.1.0\n"
                      "copyright Copyright the Kelm core utilities authors.\n"
                      "license Distributed under the Kelm core utilities licence.\n"
                      "warranty This program comes without any warranty.\n"
                      "help-footer Kelm core utilities: morvane is part of Kelm.\n"
                      "summary Edit lines at the console, for the boot tests.\n"
                      "description morvane runs the console line editor with a tiny interpreter of its own. "
                      "It shows the prompt \"line> \",\\nanswers each line with \"ran LINE\", and completes "
                      "the words apple, applet, banana and docs with Tab.\\nIt ends on the line \"quit\" or "
                      "on Ctrl-D at an empty line. The Interrupt signal is ignored:\\nthe interrupt key throws "
                      "the current line away instead of ending the program.\n"
                      "role Screens.Console\n"
                      "role Caps.Handle_Signal\n"
                      "cap Console Screens.Terminal 0\n"
                      "member Screens.Console 0\n"
                      "system handle-signal 1\n"
                      "member Caps.Handle_Signal 1\n");

}  // namespace

// The macro gets only the manifest and the main procedure; ignoring the interrupt is done inside
// Morvane_Main, through capability 1, before the line editor starts.
KELM_HOST_PROGRAM(Morvane_Manifest, Kelm::Core::Morvane_Main);
