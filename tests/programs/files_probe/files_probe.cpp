// files-probe: a test program with the file roles, which carries out the file
// operations that its standard input lists, one a line, and shows what each did.
//
//   write NAME TEXT     append NAME TEXT     leave NAME TEXT (left open at the end)
//   read NAME           exists NAME          kind NAME        size NAME
//   full NAME           cd NAME              pwd              containing NAME
//   mkdir NAME          mkpath NAME          rm NAME          rmdir NAME
//   rmtree NAME         rename OLD NEW       copy FROM TO     time NAME
//   search DIR PATTERN [files]
//
// A "\0" in a name stands for a NUL character. A failure shows as
// "! FULL.NAME: message".
#include <string>
#include <vector>

#include "kelm/host/launcher/file_roles.hpp"
#include "kelm/host/launcher/launcher.hpp"
#include "kelm/runtime/command_line_launch.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/directories.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/file_streams.hpp"
#include "kelm/runtime/paths.hpp"
#include "kelm/runtime/text_output.hpp"

namespace {

namespace Launch = Kelm::Command_Line::Launch;
namespace D = Kelm::Directories;
namespace Crtl = Kelm::Crtl;
using Kelm::Text_Output::Put_Line;

// Only a backslash followed by a zero is turned into a NUL; any other backslash, one at the end
// included, stays as it is. The script text a\0b has four characters and becomes three: a, NUL, b.
// The NUL survives because the result carries its length.
std::string Unescape(const std::string& word) {
  std::string text;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (word[k] == '\\' && k + 1 < word.size() && word[k + 1] == '0') {
      text.push_back('\0');
      // The zero belongs to the pair just translated, so it is stepped over here; otherwise it
      // would follow the NUL as a character of its own.
      ++k;
    } else {
      text.push_back(word[k]);
    }
  }
  return text;
}

// A text as a line: a NUL is shown as "\\0", as the script writes it.
std::string Shown(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (c == '\0') {
      line += "\\0";
    } else {
      line.push_back(c);
    }
  }
  return line;
}

// Splits LINE at spaces and gives its last place to whatever is left, inner spaces included. With
// MOST 3, "write a.txt two  words" gives "write", "a.txt" and "two  words". A blank line gives no
// words.
std::vector<std::string> Words_Of(const std::string& line, std::size_t most) {
  std::vector<std::string> words;
  std::size_t p = 0;
  // One place is kept for the rest of the line. The sum avoids the unsigned wrap that MOST - 1
  // would have at zero.
  while (p < line.size() && words.size() + 1 < most) {
    while (p < line.size() && line[p] == ' ') ++p;
    std::size_t end = line.find(' ', p);
    if (end == std::string::npos) end = line.size();
    // Spaces at the end of a line leave P and END equal, and no empty word may come of that.
    if (end > p) words.push_back(line.substr(p, end - p));
    p = end;
  }
  while (p < line.size() && line[p] == ' ') ++p;
  if (p < line.size()) words.push_back(line.substr(p));
  return words;
}

// SPECIAL_FILE leaves the switch, so it shares the last return with any value that has no case of
// its own.
const char* Kind_Name(D::File_Kind kind) {
  switch (kind) {
    case D::File_Kind::DIRECTORY: return "directory";
    case D::File_Kind::ORDINARY_FILE: return "ordinary file";
    case D::File_Kind::SPECIAL_FILE: break;
  }
  return "special file";
}

// Opens NAME in MODE and writes TEXT; closes it as the runtime closes a file
// unless LEAVE, when it stays open until the process ends.
void Write_File(const std::string& name, const std::string& text, const char* mode, bool leave) {
  Crtl::Stream s = Crtl::fopen(name, mode);
  if (s == Crtl::No_Stream) {
    // The error number is read before any other stream call is made, since it belongs to the open
    // that has just failed.
    Put_Line("not opened, error " + std::to_string(Crtl::Error_Number()));
    return;
  }
  Crtl::fwrite(text.data(), 1, text.size(), s);
  if (leave) {
    // The flush hands the text on, but the stream is neither marked for commit nor closed. The
    // file therefore keeps its earlier content, which the test checks with kept.txt.
    Crtl::fflush(s);
    Put_Line("left open");
    return;
  }
  // This has to come before fclose, while the stream is still open; after the close there is
  // nothing left to mark.
  Kelm::File_Streams::Commit_On_Close(s);
  Put_Line(Crtl::fclose(s) == 0 ? "written" : "not written, error " + std::to_string(Crtl::Error_Number()));
}

void Read_File(const std::string& name) {
  Crtl::Stream s = Crtl::fopen(name, "r");
  if (s == Crtl::No_Stream) {
    Put_Line("not opened, error " + std::to_string(Crtl::Error_Number()));
    return;
  }
  std::string text;
  // The result stays an int until it has been compared with -1, so that a byte of the file, 0xFF
  // for one, isn't taken for the end.
  for (int c = Crtl::fgetc(s); c != -1; c = Crtl::fgetc(s)) text.push_back(static_cast<char>(c));
  Crtl::fclose(s);
  // The brackets make an empty file visible as "[]" and show spaces or line ends at the edges of
  // the text.
  Put_Line("[" + text + "]");
}

// Carries out one script line. A blank line gives no output at all; any other is echoed first, so
// each answer stands under its request. A Kelm exception becomes an answer too, and the lines
// after it still run.
void Run_Line(const std::string& line) {
  std::vector<std::string> w = Words_Of(line, 3);
  if (w.empty()) return;
  // This refers into W, so W must stay unchanged for the rest of the call.
  const std::string& op = w[0];
  // A word that isn't there becomes an empty name, which leaves the answer to the operation
  // itself.
  auto arg = [&](std::size_t k) { return k < w.size() ? Unescape(w[k]) : std::string(); };
  Put_Line("> " + line);
  try {
    if (op == "write" || op == "append" || op == "leave") {
      // TEXT is used as the script writes it: unlike the name, it doesn't go through Unescape, so
      // a "\0" in it is written as two characters.
      std::vector<std::string> v = Words_Of(line, 3);
      Write_File(arg(1), v.size() > 2 ? v[2] : "", op == "append" ? "a" : "w", op == "leave");
    } else if (op == "read") {
      Read_File(arg(1));
    } else if (op == "exists") {
      Put_Line(D::Exists(arg(1)) ? "yes" : "no");
    } else if (op == "kind") {
      Put_Line(Kind_Name(D::Kind(arg(1))));
    } else if (op == "size") {
      Put_Line(std::to_string(D::Size(arg(1))));
    } else if (op == "time") {
      // The time differs from run to run, so the answer tells only whether it lies after the
      // clock's epoch.
      Put_Line(D::Modification_Time(arg(1)).time_since_epoch().count() > 0 ? "known" : "zero");
    } else if (op == "full") {
      Put_Line(D::Full_Name(arg(1)));
    } else if (op == "containing") {
      Put_Line(D::Containing_Directory(arg(1)));
    } else if (op == "cd") {
      // The change outlasts this line: relative names in later lines start from the new directory.
      D::Set_Directory(arg(1));
      Put_Line("ok");
    } else if (op == "pwd") {
      Put_Line(D::Current_Directory());
    } else if (op == "mkdir") {
      D::Create_Directory(arg(1));
      Put_Line("ok");
    } else if (op == "mkpath") {
      D::Create_Path(arg(1));
      Put_Line("ok");
    } else if (op == "rm") {
      D::Delete_File(arg(1));
      Put_Line("ok");
    } else if (op == "rmdir") {
      D::Delete_Directory(arg(1));
      Put_Line("ok");
    } else if (op == "rmtree") {
      D::Delete_Tree(arg(1));
      Put_Line("ok");
    } else if (op == "rename" || op == "copy") {
      // The line is split again with room for a fourth word, so that the second name ends at a
      // space. For "rename a b c" a limit of 3 would give "b c" as the new name; with 4 it is "b"
      // and the rest is ignored.
      std::vector<std::string> v = Words_Of(line, 4);
      std::string from = v.size() > 1 ? Unescape(v[1]) : "";
      std::string to = v.size() > 2 ? Unescape(v[2]) : "";
      if (op == "rename") {
        D::Rename(from, to);
      } else {
        D::Copy_File(from, to);
      }
      Put_Line("ok");
    } else if (op == "search") {
      std::vector<std::string> v = Words_Of(line, 4);
      std::string directory = v.size() > 1 ? Unescape(v[1]) : "";
      // A "-" holds the place of PATTERN when there is none, so that "files" can still be the
      // fourth word. The pattern is not unescaped.
      std::string pattern = v.size() > 2 && v[2] != "-" ? v[2] : "";
      D::Filter_Type filter = v.size() > 3 && v[3] == "files" ? D::Only({D::File_Kind::ORDINARY_FILE}) : D::Filter_Type{};
      D::Search(directory, pattern, filter, [](const D::Directory_Entry_Type& entry) {
        Put_Line(D::Full_Name(entry) + " " + Kind_Name(D::Kind(entry)));
      });
      // This line tells a search that ran to its end, even one that found nothing, from one that
      // an exception broke off.
      Put_Line("end");
    } else {
      Put_Line("unknown operation " + op);
    }
  } catch (const Kelm::Exception& e) {
    // The message can quote the name it was given, NUL included, so Shown turns it back into the
    // script's spelling.
    Put_Line(std::string("! ") + e.Full_Name() + ": " + Shown(e.Message()));
  }
}

// The order is fixed: declare each place, receive the launch into the record, bind the roles from
// it, run the script, reply. The cap and word numbers must be the ones that the manifest gives to
// the same names.
void Probe_Main() {
  static Launch::Launch_Record record;
  Launch::Declare_Cap("Streams.Standard_Input", 0, false);
  Launch::Declare_Cap("Streams.Standard_Output", 1, false);
  Launch::Declare_Cap("Streams.Standard_Error", 2, false);
  Launch::Declare_Cap("Files.Package_State", 3, false);
  Launch::Declare_Cap("Files.Package_Library", 4, false);
  Launch::Declare_Cap("Directory", 5, true);
  Launch::Declare_Word("Directory'Selector", 0, 0);
  Launch::Receive_Launch(record);
  Launch::Bind_Role(record, "Streams.Standard_Input", 0);
  Launch::Bind_Role(record, "Streams.Standard_Output", 1);
  Launch::Bind_Role(record, "Streams.Standard_Error", 2);
  Launch::Bind_Role(record, "Files.Package_State", 3);
  Launch::Bind_Role(record, "Files.Package_Library", 4);
  Launch::Set_Arguments("Kelm.Test.Files_Probe", Kelm::Command_Line::No_Items);
  // As a program binds its Directory argument: writable when the selector says so.
  Kelm::Paths::Bind_Role(Launch::Word(record, 0) == 1 ? "Files.Current_Writable_Directory" : "Files.Current_Directory",
                         Launch::Cap(record, 5));
  // A script line must fit in 1023 characters with its line end; fgets would return the rest of a
  // longer one as a line of its own.
  char buffer[1024];
  while (Crtl::fgets(buffer, sizeof buffer, Crtl::Stdin()) != nullptr) {
    // The string stops at the first NUL in the buffer, which is why names spell that character as
    // "\0".
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    Run_Line(line);
  }
  // Failures that Run_Line has shown don't change the exit status; a script full of refused
  // operations still ends normally.
  Launch::Reply_Exit_Status(record);
}

Kelm::Host::Object_Ref Make_Service(const Kelm::Host::Launcher::Role& role) {
  return Kelm::Host::Launcher::File_Roles::Make_Service(role, "files-probe");
}

// Adjacent literals are joined, so each manifest line needs its own "\n". The "\\n" in the
// description is a backslash and an n, which keeps the description on one manifest line.
KELM_COMMAND_MANIFEST(Probe_Manifest,
                      "kelm-command 1\n"
                      "command Kelm.Test.Files_Probe\n"
                      "name files-probe\n"
                      "package Kelm.Test\n"
                      "title Kelm file tests\n"
                      "version 0.1.0\n"
                      "copyright Copyright the Kelm core utilities authors.\n"
                      "license Distributed under the Kelm core utilities licence.\n"
                      "warranty This program comes without any warranty.\n"
                      "help-footer Kelm file tests: files-probe is part of Kelm's tests.\n"
                      "summary Carry out file operations by name.\n"
                      "description files-probe reads file operations from its standard input, one a line,\\n"
                      "carries them out over its directory, package state and package library, and shows each result.\n"
                      "role Streams.Standard_Input\n"
                      "role Streams.Standard_Output\n"
                      "role Streams.Standard_Error\n"
                      "role Files.Package_State\n"
                      "role Files.Package_Library\n"
                      "stream input 0\n"
                      "member Streams.Standard_Input 0\n"
                      "stream output 1\n"
                      "member Streams.Standard_Output 1\n"
                      "stream error 2\n"
                      "member Streams.Standard_Error 2\n"
                      "cap Package_State Files.Writable_Directory 3\n"
                      "member Files.Package_State 3\n"
                      "cap Package_Library Files.Directory 4\n"
                      "member Files.Package_Library 4\n"
                      "argument Directory\n"
                      "type interface Files.Directory\n"
                      "accepts Files.Writable_Directory\n"
                      "place cap 5\n"
                      "selector word 0\n"
                      "short d\n"
                      "help the folder whose files the probe works on\n");

}  // namespace

// The size is reduced by one to leave out the NUL that ends the literal. The library and state
// options of the command line come from Host_Options, not from the manifest.
const ::Kelm::Host::Launcher::Program Kelm::Host::Launcher::The_Program{
    .Manifest = std::string_view(Probe_Manifest, sizeof(Probe_Manifest) - 1),
    .Main = Probe_Main,
    .Make_Service = Make_Service,
    .Host_Options = Kelm::Host::Launcher::File_Roles::Folder_Options()};
