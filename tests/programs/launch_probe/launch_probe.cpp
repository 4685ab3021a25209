// launch-probe: a test program with a declaration of every kind, which shows
// what its launch bound and ends in the way its Action argument asks.
#include <cstdint>
#include <string>

#include "kelm/host/launcher/launcher.hpp"
#include "kelm/host/stream_services.hpp"
#include "kelm/invocation/objects.hpp"
#include "kelm/runtime/command_line_launch.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/streams_writer_client.hpp"
#include "kelm/runtime/text_output.hpp"

namespace {

namespace Launch = Kelm::Command_Line::Launch;

// Set by the host-only option --host-note, which the manifest does not know.
std::string Host_Note = "none";

// Prints one line for each place, in a fixed order, with the same numbers that Probe_Main
// declares. A number changed there has to change here and in the manifest as well.
void Show(const Launch::Launch_Record& record) {
  using Kelm::Text_Output::Put_Line;
  Put_Line("Count " + std::to_string(Launch::Word(record, 1)));
  Put_Line("Big " + std::to_string(Launch::Word(record, 2)));
  Put_Line("Verbose " + std::to_string(Launch::Boolean_Word(record, 3)));
  Put_Line("Level " + std::to_string(Launch::Word(record, 4)));
  Put_Line("Name " + Launch::Text_Item(record, 1));
  Put_Line("Action " + Launch::Text_Item(record, 2));
  // The list has two numbers, its first item and its word, and they must be the pair given to
  // Declare_List.
  Kelm::Command_Line::Items::Item_List extras = Launch::Text_List(record, 3, 5);
  std::string line = "Extras " + std::to_string(extras.Count);
  // Items of a list are counted from 1. Two texts a and b give "Extras 2 a b"; an empty list gives
  // "Extras 0".
  for (int k = 1; k <= extras.Count; ++k) line += " " + Kelm::Command_Line::Items::Item(extras, k);
  Put_Line(line);
  // A cap of 0 means that nothing was bound in that place, which is how an absent folder shows as
  // "none".
  Put_Line(std::string("Folder ") + (Launch::Cap(record, 3) != 0 ? "bound" : "none") + " selector " +
           std::to_string(Launch::Word(record, 0)));
  Put_Line(std::string("Interrupter ") + (Launch::Cap(record, 2) != 0 ? "bound" : "none"));
  // This is the record's own count, which can be compared between runs with and without
  // Extra_Caps.
  Put_Line("Cap_Count " + std::to_string(record.Cap_Count));
  Put_Line("Host_Note " + Host_Note);
}

// Declares every place, receives the launch, binds the output roles and then branches on the
// action. A branch that throws skips the reply at the end, and every exception but Interrupted
// leaves this function for its caller to deal with.
void Probe_Main() {
  static Launch::Launch_Record record;
  try {
    Launch::Declare_Cap("Streams.Standard_Output", 0, false);
    Launch::Declare_Cap("Streams.Standard_Error", 1, false);
    Launch::Declare_Cap("Test.Interrupter", 2, false);
    Launch::Declare_Cap("Folder", 3, false);
    Launch::Declare_Word("Folder'Selector", 0, 0);
    // The 7 stands in the manifest too, as the default of Count, and the two have to agree; the
    // same goes for the other defaults here.
    Launch::Declare_Word("Count", 1, 7);
    Launch::Declare_Word("Big", 2, 0);
    Launch::Declare_Boolean("Verbose", 3, false);
    // Level has no default, here or in the manifest, so a launch must bring it.
    Launch::Declare_Required_Word("Level", 4);
    Launch::Declare_Text_Item("Name", 1, "nobody");
    Launch::Declare_Required_Text_Item("Action", 2);
    Launch::Declare_List("Extras", 3, 5);
    // Nothing in Probe_Main reads this word or Top_Bit: they are meant for Adjust_Launch, which
    // looks at them before the launch is sent. They are declared so that the words have a place, 6
    // and 7, as the list before them takes 5.
    Launch::Declare_Word("Extra_Caps", 6, 0);
    Launch::Declare_Boolean("Top_Bit", 7, false);
    Launch::Receive_Launch(record);
    Launch::Bind_Role(record, "Streams.Standard_Output", 0);
    // The lower case is deliberate: the declaration and the manifest write this role with
    // capitals, so standard error gets bound only if names match whatever their case.
    Launch::Bind_Role(record, "streams.standard_error", 1);
    Launch::Set_Arguments("Kelm.Test.Launch_Probe", Kelm::Command_Line::No_Items);
    const std::string action = Launch::Text_Item(record, 2);
    if (action == "show") {
      Show(record);
    } else if (action == "raise") {
      throw Kelm::Constraint_Error("bad");
    } else if (action == "raise-empty") {
      // An exception without a message of its own, to be told apart from the "bad" above.
      throw Kelm::Constraint_Error();
    } else if (action == "fail") {
      throw Kelm::Last_Chance::Failed("the probe failed on purpose");
    } else if (action == "partial") {
      // A last line without a line end must still reach standard output.
      Kelm::Text_Output::Put("no line end");
      throw Kelm::Program_Error("after a partial line");
    } else if (action == "unfinished") {
      // Unlike "partial", this goes on to the normal reply, so the line without an end meets an
      // ordinary exit.
      Kelm::Text_Output::Put("unfinished line");
    } else if (action == "fail-after-reply") {
      // The launch is answered with success; the process fails afterwards.
      Launch::Reply_Exit_Status(record);
      throw Kelm::Constraint_Error("after the reply");
    } else if (action == "interrupt") {
      Kelm::Interfaces::Streams::Writer::Client::Writer_Client writer;
      // Cap 2 leads to the Interrupting object, which answers the write with an error. That is to
      // come back as Interrupted and end in the handler below, past the exit status.
      writer.Init_With_Write_Cap(Launch::Cap(record, 2));
      // One byte is enough, since the object never looks at what it is sent.
      const std::byte one[] = {std::byte{'x'}};
      writer.Write(one);
    } else {
      // A misspelt action ends as a failure and is not taken for a run that did nothing.
      throw Kelm::Last_Chance::Failed("unknown action " + action);
    }
    // "show" and "unfinished" get here. "fail-after-reply" has already replied and then throws, so
    // the launch isn't answered twice.
    Launch::Reply_Exit_Status(record);
  } catch (const Kelm::Interfaces::Objects::Interrupted&) {
    // The interruption is answered as a failed launch instead of leaving Probe_Main as the other
    // exceptions do.
    Launch::Reply_Failure("interrupted");
  }
}

// Every call to it comes back interrupted.
class Interrupting final : public Kelm::Host::Object {
 public:
  void Call(const Kelm::Host::Request&, Kelm::Host::Reply& reply) override {
    // The request isn't read, so the answer is the same for every method and any data.
    reply.Send_Error(Kelm::Invocation::Invocation_Error::INTERRUPTED);
  }
};

// The choice goes by the interface that the manifest gives cap 2, not by the role's name. Any
// other role gets a null reference.
Kelm::Host::Object_Ref Make_Service(const Kelm::Host::Launcher::Role& role) {
  if (role.Interface == "Test.Interrupting") return std::make_shared<Interrupting>();
  return nullptr;
}

// Extra_Caps N sends N more caps that no declaration takes; Top_Bit sends Big
// as 0xFFFFFFFF, a word the command line itself refuses.
void Adjust_Launch(Kelm::Host::Launcher::Launch_Plan& plan) {
  using Kelm::Launch_Manifests::Entry_Kind;
  // Counts words, not lines: a word entry and a list entry each take one place in plan.Words,
  // while other entries take none. For lines of the kinds word, cap, list, word, the last one's
  // value is plan.Words[2].
  std::size_t word = 0;
  std::uint32_t extra = 0;
  bool top_bit = false;
  // Stays -1 when the plan has no line for Big.
  int big_word = -1;
  for (const auto& line : plan.Lines) {
    if (line.Kind != Entry_Kind::WORD_ENTRY && line.Kind != Entry_Kind::LIST_ENTRY) continue;
    if (line.Name == "Extra_Caps") extra = plan.Words[word];
    if (line.Name == "Top_Bit") top_bit = plan.Words[word] != 0;
    if (line.Name == "Big") big_word = static_cast<int>(word);
    // This comes after the lookups, which need the index of the current line's own word.
    ++word;
  }
  // Big may stand after Top_Bit in the plan, so the change waits until all lines have been seen.
  // Adding to plan.Lines inside the loop would also invalidate its iterators.
  if (top_bit) {
    if (big_word >= 0) {
      plan.Words[static_cast<std::size_t>(big_word)] = 0xFFFFFFFFu;
    } else {
      // The line and its word are both added at the end, which keeps the order of words in step
      // with the order of lines.
      plan.Lines.push_back({Entry_Kind::WORD_ENTRY, "Big"});
      plan.Words.push_back(0xFFFFFFFFu);
    }
  }
  // Each extra cap needs a line and a request, added together for the same reason. An Extra_Caps
  // of 2 adds Extra_0 and Extra_1; 0 adds nothing.
  for (std::uint32_t k = 0; k < extra; ++k) {
    plan.Lines.push_back({Entry_Kind::CAP_ENTRY, "Extra_" + std::to_string(k)});
    Kelm::Host::Launcher::Cap_Request request;
    request.Of = Kelm::Host::Launcher::Cap_Request::Kind::CUSTOM;
    // The function captures nothing, so it can be called after this one has returned.
    request.Make = [] { return Kelm::Host::Stream_Services::Make_Standard_Error(); };
    plan.Caps.push_back(std::move(request));
  }
}

// The value goes into Host_Note, where Show finds it; without the option Show prints "none". The
// function has no captures and works on the global.
const Kelm::Host::Launcher::Host_Option Probe_Options[] = {
    {"host-note", "TEXT", "a note for the host alone", [](const std::string& value) { Host_Note = value; }}};

// The places must match the declarations in Probe_Main: caps, words and items are numbered
// separately. Word 5 is on no "place" line because Extras, placed at item 3, uses it as well. A
// literal without "\n" at its end, as in the description, runs on into the next.
KELM_COMMAND_MANIFEST(Probe_Manifest,
                      "kelm-command 1\n"
                      "command Kelm.Test.Launch_Probe\n"
                      "name launch-probe\n"
                      "package Kelm.Test\n"
                      "title Kelm launch tests\n"
                      "version 0.1.0\n"
                      "copyright Copyright the Kelm core utilities authors.\n"
                      "license Distributed under the Kelm core utilities licence.\n"
                      "warranty This program comes without any warranty.\n"
                      "help-footer Kelm launch tests: launch-probe is part of Kelm's tests.\n"
                      "summary Show what a launch binds.\n"
                      "description launch-probe declares a capability, words, a Boolean, a required word, texts, "
                      "a required text and a list,\\nand shows what its launch bound or ends as its action asks.\n"
                      "role Streams.Standard_Output\n"
                      "role Streams.Standard_Error\n"
                      "role Test.Interrupter\n"
                      "stream output 0\n"
                      "member Streams.Standard_Output 0\n"
                      "stream error 1\n"
                      "member Streams.Standard_Error 1\n"
                      "cap Interrupter Test.Interrupting 2\n"
                      "member Test.Interrupter 2\n"
                      "argument Folder\n"
                      "type interface Files.Directory\n"
                      "accepts Files.Writable_Directory\n"
                      "place cap 3\n"
                      "selector word 0\n"
                      "short f\n"
                      "help a folder the probe is handed\n"
                      "argument Count\n"
                      "type Natural\n"
                      "place word 1\n"
                      "default 7\n"
                      "short c\n"
                      "help a number\n"
                      "argument Big\n"
                      "type Natural\n"
                      "place word 2\n"
                      "default 0\n"
                      "short b\n"
                      "help another number\n"
                      "argument Verbose\n"
                      "type Boolean\n"
                      "place word 3\n"
                      "default False\n"
                      "short v\n"
                      "help a flag\n"
                      "argument Level\n"
                      "type Natural\n"
                      "place word 4\n"
                      "short l\n"
                      "help a number that must be given\n"
                      "argument Name\n"
                      "type String\n"
                      "place item 1\n"
                      "default nobody\n"
                      "short n\n"
                      "help a text\n"
                      "argument Action\n"
                      "type String\n"
                      "place item 2\n"
                      "short a\n"
                      "help what to do: show, raise, raise-empty, fail, partial, unfinished or interrupt\n"
                      "argument Extras\n"
                      "type List\n"
                      "place item 3\n"
                      "short x\n"
                      "help texts of a list\n"
                      "argument Extra_Caps\n"
                      "type Natural\n"
                      "place word 6\n"
                      "default 0\n"
                      "help send this many more caps that nothing takes\n"
                      "argument Top_Bit\n"
                      "type Boolean\n"
                      "place word 7\n"
                      "default False\n"
                      "help send Big with its top bit set\n");

}  // namespace

// The NUL at the end of the manifest is left out of the view. Adjust_Launch is set here so that
// the plan can be changed before the probe receives it.
const Kelm::Host::Launcher::Program Kelm::Host::Launcher::The_Program{
    .Manifest = std::string_view(Probe_Manifest, sizeof(Probe_Manifest) - 1),
    .Main = Probe_Main,
    .Make_Service = Make_Service,
    .Adjust_Launch = Adjust_Launch,
    .Host_Options = Probe_Options};
