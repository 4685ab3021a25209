// brontel's launch manifest: the roles and arguments its main procedure declares.
#include "programs/brontel_manifest.hpp"

#include <cstdint>
#include <span>
#include <string>

#include "brontel/session/program_entry.hpp"
#include "kelm/host/launcher/command_line.hpp"
#include "kelm/host/launcher/file_roles.hpp"

namespace Language::Brontel {

// Declares what brontel may be given at launch and refuses unusable arguments before it starts.
// The manifest fixes where each value arrives: capabilities 0 to 5 belong to the roles and 6 to
// Directory, while items and words are numbered separately, so a new entry needs a free place of
// its own kind. Check_Arguments finds Core, Expression and Main by the names written here;
// renaming one in the text alone would silently turn its check off. Brontel_Program bundles the
// text, the role services and the check for the launcher.
KELM_COMMAND_MANIFEST(Brontel_Manifest,
                      "kelm-command 1\n"
                      "command Language.Brontel.Brontel\n"
                      "name brontel\n"
                      "package Language.Brontel\n"
                      "title Brontel\n"
                      "version 0.1.0\n"
                      "copyright Copyright the Brontel authors.\n"
                      "license Distributed under the Kelm languages licence.\n"
                      "warranty This program comes without any warranty.\n"
                      "help-footer Kelm languages: brontel is part of Kelm.\n"
                      "summary Compile and run Haskell with Brontel.\n"
                      "description brontel compiles Haskell to SKI combinators and runs them on its combinator "
                      "machine.\\nWith EXPRESSION it evaluates the expression and writes its value; with MAIN it "
                      "compiles the module in that file\\nand the modules it imports and runs its main, of type "
                      "IO (). With neither it is a read-eval-print loop at the console\\nwith the terminal front "
                      "end: the line can be edited, and Tab completes the name before the cursor from the\\nnames "
                      "in scope, or a command after the colon that starts the line; :quit, or Ctrl-D on an empty "
                      "line, ends it.\\nA line runs to its end: Ctrl-C while a line runs ends brontel.\\n"
                      "The Prelude and the rest of the standard library are found through //state, the package "
                      "state of the\\nlanguage package over its library: a module in the package state takes the "
                      "place of the library's,\\nand the library's modules are installed with their compiled "
                      "images. The images of the modules that MAIN\\ncompiles are kept in //cache and used again "
                      "while their sources and the build are as they were, so deleting "
                      "the\\ncache loses nothing but time.\\n"
                      "A program reads and writes files by name in DIRECTORY, the current directory when none is "
                      "given,\\nwriting only when the directory is writable; MAIN is found there too. CORE is the "
                      "machine's size in\\ncells of eight bytes. With REPORT evaluations are timed and the "
                      "machine's statistics are written after\\nMAIN has run; :report writes them in the loop.\\n"
                      "brontel fails when the expression or MAIN does not compile or its evaluation fails.\n"
                      "role Streams.Standard_Input\n"
                      "role Streams.Standard_Output\n"
                      "role Streams.Standard_Error\n"
                      "role Screens.Console\n"
                      "role Files.Package_State\n"
                      "role Files.Package_Library\n"
                      "stream input 0\n"
                      "member Streams.Standard_Input 0\n"
                      "stream output 1\n"
                      "member Streams.Standard_Output 1\n"
                      "stream error 2\n"
                      "member Streams.Standard_Error 2\n"
                      "cap Console Screens.Terminal 3\n"
                      "member Screens.Console 3\n"
                      "cap Package_State Files.Writable_Directory 4\n"
                      "member Files.Package_State 4\n"
                      "cap Package_Library Files.Directory 5\n"
                      "member Files.Package_Library 5\n"
                      "argument Expression\n"
                      "type String\n"
                      "place item 1\n"
                      "default \n"
                      "short e\n"
                      "help an expression to evaluate\n"
                      "argument Main\n"
                      "type String\n"
                      "place item 2\n"
                      "default \n"
                      "short m\n"
                      "help the file of a module whose main to run\n"
                      "argument Directory\n"
                      "type interface Files.Directory\n"
                      "accepts Files.Writable_Directory\n"
                      "place cap 6\n"
                      "selector word 0\n"
                      "short d\n"
                      "help the directory the program uses, with the rights it gives\n"
                      "argument Core\n"
                      "type Natural\n"
                      "place word 1\n"
                      "default 262144\n"
                      "short c\n"
                      "help the machine's size in cells, from 1 to 1073741824\n"
                      "argument Report\n"
                      "type Boolean\n"
                      "place word 2\n"
                      "default False\n"
                      "short r\n"
                      "help time evaluations, and write statistics after main\n");

// The header declares the array without its size, so other source files cannot apply sizeof to it
// and need this length. The closing NUL is not counted. The value is a constant expression, so it
// is already set when The_Program is initialized from another source file.
const std::size_t Brontel_Manifest_Length = sizeof(Brontel_Manifest) - 1;

namespace {

// Hands the role on to the shared file roles, adding the program's name and the path of the
// Prelude.
Kelm::Host::Object_Ref Make_Service(const Kelm::Host::Launcher::Role& role) {
  // Nothing runs without the Prelude, and only the host can name the folder
  // that lacks it.
  return Kelm::Host::Launcher::File_Roles::Make_Service(role, "brontel", "modules/Prelude.hs");
}

// What brontel cannot run refused with the command line: a core outside the
// machine's range, an expression with nothing in it (the loop would start,
// or the parser fail on an empty text), and the two modes together.
std::string Check_Arguments(std::span<const Kelm::Host::Launcher::Given_Argument> given) {
  // These point into the caller's span, which outlives the call. They stay null for an argument
  // that was not given, and are compared only after the loop because the two may come in either
  // order.
  const Kelm::Host::Launcher::Given_Argument* expression = nullptr;
  const Kelm::Host::Launcher::Given_Argument* main = nullptr;
  for (const Kelm::Host::Launcher::Given_Argument& g : given) {
    // Has to come before front(), which is undefined on an empty list.
    if (g.Values.empty()) continue;  // a Boolean
    const std::string& value = g.Values.front();
    if (g.Of->Name == "Core") {
      // The launcher has refused a value that is not all digits already.
      std::uint64_t cells = 0;
      // Parse_Number applies the upper limit and the second test the lower one. The manifest's
      // help spells the range out as 1 to 1073741824, so a change to Least_Core or Most_Core must
      // be made there too. At eight bytes a cell, the default of 262144 cells takes 2 MiB and the
      // largest core 8 GiB.
      if (!(Kelm::Host::Launcher::Parse_Number(value, Most_Core, cells) && cells >= Least_Core))
        return "option " + g.Option + ": '" + value + "' is not a core size from " + std::to_string(Least_Core) +
               " to " + std::to_string(Most_Core) + " cells";
    } else if (g.Of->Name == "Expression") {
      expression = &g;
      // npos means that no character lies outside the blank set, which covers both an empty value
      // and one such as a space and a tab. The return is immediate, so with several faults the
      // message is about the first one in the order given.
      if (value.find_first_not_of(" \t\r\n\f\v") == std::string::npos)
        return "option " + g.Option + ": an empty expression";
    } else if (g.Of->Name == "Main") {
      main = &g;
    }
  }
  // An expression that gets this far has something in it, since blank ones were refused above. A
  // main given as empty text does not count as a second mode: expression 1+1 with an empty main
  // passes, while 1+1 with Main.hs is refused. The message uses each option as it was recorded in
  // Option.
  if (expression != nullptr && main != nullptr && !main->Values.front().empty())
    return "give an expression (" + expression->Option + ") or a main (" + main->Option + "), not both";
  // The empty string means that the arguments are accepted; other results are the message to show.
  return {};
}

}  // namespace

// The result can be returned by value because its Manifest is only a view of Brontel_Manifest,
// which has static storage and so outlives each copy. The caller supplies the main procedure,
// which keeps this source file free of any reference to Brontel_Main.
Kelm::Host::Launcher::Program Brontel_Program(Kelm::Process::Main_Procedure main) {
  return Kelm::Host::Launcher::Program{.Manifest = std::string_view(Brontel_Manifest, Brontel_Manifest_Length),
                                       .Main = main,
                                       .Make_Service = Make_Service,
                                       .Adjust_Launch = nullptr,
                                       .Host_Options = Kelm::Host::Launcher::File_Roles::Folder_Options(),
                                       .Check_Arguments = Check_Arguments};
}

}  // namespace Language::Brontel
