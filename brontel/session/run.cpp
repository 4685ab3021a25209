// The run procedure: the program's directory and the image cache bound, then
// one of four things chosen by which of the two texts are given.
#include "brontel/session/run.hpp"

#include <algorithm>
#include <cstddef>

#include "brontel/environment/image_cache.hpp"
#include "brontel/session/expression_runs.hpp"
#include "kelm/line_editor/line_editors.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/paths.hpp"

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

void Brontel(Kelm::Interfaces::Screens::Terminal::Terminal_Object& terminal, std::string_view expression,
             std::string_view main, Kelm::Interfaces::Files::Directory::Directory_Object& directory,
             std::uint32_t core_size, bool report, ::Brontel::Repl::Language& language) {
  namespace Writable = Kelm::Interfaces::Files::Writable_Directory;
  if (auto* writable = dynamic_cast<Writable::Writable_Directory_Object*>(&directory))
    Kelm::Paths::Bind_Role("Files.Current_Writable_Directory", writable->Writable_Directory_Cap());
  else
    Kelm::Paths::Bind_Role("Files.Current_Directory", directory.Directory_Cap());
  ::Brontel::Images::Set_Cache_Directory("//cache");

  if (!expression.empty() && !main.empty())
    throw Kelm::Last_Chance::Failed("give an expression or a main, not both");
  if (!expression.empty()) {
    if (!::Brontel::Run::Evaluate_Expression(expression, core_size, language))
      throw Kelm::Last_Chance::Failed("the expression failed");
    return;
  }
  if (!main.empty()) {
    if (!::Brontel::Run::Run_Main(main, core_size, report, language))
      throw Kelm::Last_Chance::Failed(std::string(main) + " failed");
    return;
  }
  Run_Procedure::Brontel_Interpreter interpreter(language);
  interpreter.Session.Start(core_size, report);
  // No interrupt capability: a line runs to its end.
  Kelm::Line_Editors::Run(terminal, interpreter, 0);
  interpreter.Session.Finish();
}

}  // namespace Language::Brontel
