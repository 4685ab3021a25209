// The run procedure: the program's directory and the image cache bound, then
// one of four things chosen by which of the two texts are given.
#include "brontel/session/run.hpp"

#include <algorithm>
#include <cstddef>

#include "brontel/environment/image_cache.hpp"
#include "brontel/session/expression_runs.hpp"
#include "brontel/session/io.hpp"
#include "brontel/session/program_entry.hpp"
#include "kelm/line_editor/line_editors.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/paths.hpp"
#include "vorn/objects.hpp"

namespace Language::Brontel {

namespace Interpreter = Kelm::Interfaces::Commands::Interpreter;

namespace Run_Procedure {

void Writer_Output::Put_Output(std::string_view text, bool) {
  for (std::size_t first = 0; first < text.size(); first += Piece_Size) {
    const std::string_view piece = text.substr(first, std::min(Piece_Size, text.size() - first));
    Writer->Write(std::span<const std::byte>(reinterpret_cast<const std::byte*>(piece.data()), piece.size()));
  }
}

Interpreter::Status Brontel_Interpreter::Execute(std::string_view line,
                                                 Kelm::Interfaces::Streams::Writer::Writer_Object& writer) {
  Writer_Output output(writer);
  switch (Session.Execute(line, output)) {
    case ::Brontel::Repl::Line_Done: return Interpreter::Status::DONE;
    case ::Brontel::Repl::Line_Failed: return Interpreter::Status::FAILED;
    default: return Interpreter::Status::FINISHED;
  }
}

std::size_t Brontel_Interpreter::Complete(std::string_view line, std::size_t cursor) {
  Session.Complete(line, cursor);
  return Session.Completion_Count();
}

}  // namespace Run_Procedure

namespace {

// A main file by a path from the root, refused before it is compiled with
// how to run it: the path layer's own refusal speaks of its named roots.
void Check_Main_File(std::string_view main) {
  if (main.size() >= 1 && main[0] == '/' && !(main.size() >= 2 && main[1] == '/')) {
    const std::size_t slash = main.rfind('/');
    const std::string folder(slash == 0 ? std::string_view("/") : main.substr(0, slash));
    throw Kelm::Last_Chance::Failed("option -m: '" + std::string(main) +
                                    "' is a path from the root, but -m names a file inside the -d folder (the "
                                    "current folder when -d is not given): run it as -d " +
                                    folder + " -m " + std::string(main.substr(slash + 1)));
  }
  if (!main.starts_with("//") && ::Brontel::IO::Leaves_The_Directory(main))
    throw Kelm::Last_Chance::Failed("option -m: '" + std::string(main) +
                                    "' climbs out of the -d folder, but -m names a file inside it (the current "
                                    "folder when -d is not given): give the folder that holds it with -d");
}

}  // namespace

std::string Larger_Core(std::uint32_t core_size) {
  if (core_size >= Most_Core)
    return "; the core is the largest there is (" + std::to_string(Most_Core) + " cells)";
  const std::uint64_t larger = std::min<std::uint64_t>(2 * std::uint64_t{core_size}, Most_Core);
  return "; run with a larger core, such as -c " + std::to_string(larger) + " (the core is now " +
         std::to_string(core_size) + " cells)";
}

void Brontel(Kelm::Interfaces::Screens::Terminal::Terminal_Object& terminal, std::string_view expression,
             std::string_view main, Kelm::Interfaces::Files::Directory::Directory_Object& directory,
             std::uint32_t core_size, bool report, ::Brontel::Repl::Language& language) {
  namespace Writable_Interface = Kelm::Interfaces::Files::Writable_Directory;
  if (auto* writable = dynamic_cast<Writable_Interface::Writable_Directory_Object*>(&directory))
    Kelm::Paths::Bind_Role("Files.Current_Writable_Directory", writable->Writable_Directory_Cap());
  else
    Kelm::Paths::Bind_Role("Files.Current_Directory", directory.Directory_Cap());
  // Every handle made in this process starts with the folder.
  ::Brontel::Images::Set_Cache_Directory("//cache");

  if (!expression.empty() && !main.empty())
    throw Kelm::Last_Chance::Failed("give an expression or a main, not both");
  try {
    if (!expression.empty()) {
      if (!::Brontel::Run::Evaluate_Expression(expression, core_size, language))
        throw Kelm::Last_Chance::Failed("the expression failed");
      return;
    }
    if (!main.empty()) {
      Check_Main_File(main);
      if (!::Brontel::Run::Run_Main(main, core_size, report, language))
        throw Kelm::Last_Chance::Failed(std::string(main) + " failed");
      return;
    }
  } catch (const Vorn::Memory_Exhausted& e) {
    throw Kelm::Last_Chance::Failed(std::string(e.what()) + Larger_Core(core_size));
  } catch (const Vorn::Append_Overflow&) {
    // A term that does not fit while it is installed: the machine's own
    // message names no size and no remedy.
    throw Kelm::Last_Chance::Failed("out of memory while a term was installed" + Larger_Core(core_size));
  }
  Run_Procedure::Brontel_Interpreter interpreter(language);
  interpreter.Session.Start(core_size, report);
  // No interrupt capability: a line runs to its end.
  Kelm::Line_Editors::Run(terminal, interpreter, 0);
  interpreter.Session.Finish();
}

}  // namespace Language::Brontel
