// The console line editor: reads keys from a terminal, edits one line at a
// time with echo, keeps a history with reverse search, completes through the
// interpreter and hands each accepted line to the interpreter's Execute.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "kelm/invocation/commands_interpreter.hpp"
#include "kelm/invocation/invocation.hpp"
#include "kelm/invocation/terminal_client.hpp"
#include "kelm/line_editor/lines.hpp"

namespace Kelm::Line_Editors {

inline constexpr std::size_t Line_Capacity = 2000;
inline constexpr std::size_t Prompt_Capacity = 200;
inline constexpr std::size_t Search_Capacity = 80;
inline constexpr std::size_t History_Area_Size = 32768;
inline constexpr std::size_t History_Entries = 500;

// The accepted lines, oldest first, packed without gaps in one area.
struct History {
  struct Entry {
    std::size_t First = 1;  // the entry is Area(First .. First + Length - 1), counted from 1
    std::size_t Length = 0;
  };
  std::array<char, History_Area_Size> Area{};
  std::size_t Used = 0;
  std::array<Entry, History_Entries> Entries{};
  std::size_t Count = 0;
  // The line being typed, kept while the user browses the history or searches.
  std::array<char, Line_Capacity> Fresh_Line{};
  std::size_t Fresh_Length = 0;
  // The line as it was when the reverse search began.
  std::array<char, Line_Capacity> Search_Origin{};
  std::size_t Search_Origin_Length = 0;
};

// What Run keeps for its whole run.
struct Editor_State {
  Lines::Line Line{Line_Capacity};
  std::size_t Tab_Count = 0;  // Tab presses since the last other key
  std::array<char, Prompt_Capacity> Prompt{};
  std::size_t Prompt_Length = 0;
  std::size_t Shown_Prompt_Length = 0;  // the prompt on the screen now (the editor's or the search's)
  std::unique_ptr<Line_Editors::History> History;
  std::size_t History_Index = 1;  // 1 .. Count + 1; Count + 1 is the fresh line
  bool Searching = false;
  std::array<char, Search_Capacity> Search_Text{};
  std::size_t Search_Length = 0;
  std::size_t Match = 0;  // the history entry of the search match, 0 for none
  bool No_Match = false;  // the last search step found nothing
  std::size_t Search_Origin_Cursor = 0;
};

// What a key does to the line.
enum class Key_Result {
  KEEP_READING,
  RUN_LINE,     // Enter: the line is accepted
  CANCEL_LINE,  // Ctrl-C: the line is abandoned
  END_INPUT,    // Ctrl-D on an empty line
};

// Runs the editor until the interpreter's Execute answers FINISHED. Interrupt,
// when not 0, is handed to the terminal for the time of each Execute.
// Exceptions of the terminal and the interpreter pass out unchanged.
void Run(Kelm::Interfaces::Screens::Terminal::Terminal_Object& terminal,
         Kelm::Interfaces::Commands::Interpreter::Interpreter_Object& interpreter, Kelm::Capability interrupt);

}  // namespace Kelm::Line_Editors
