// The line editor loop. All screen work is bytes written on the terminal:
// characters, blanks, line feeds and backspaces; the editor never addresses
// the cursor and relies on one backspace moving one column left. The line is
// UTF-8 and each character takes one column, so the screen is counted in
// characters, not bytes.
#include "kelm/line_editor/line_editors.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/utf_8.hpp"

namespace Kelm::Line_Editors {

namespace {

namespace Interpreter = Kelm::Interfaces::Commands::Interpreter;
namespace Terminal = Kelm::Interfaces::Screens::Terminal;
using Interpreter::Status;
using Lines::Command;

constexpr std::uint32_t KEY_PREVIOUS = 0x110000;
constexpr std::uint32_t KEY_NEXT = 0x110001;

// The screen columns of a text: one for each character.
std::size_t Columns(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

class Editor {
 public:
  Editor(Terminal::Terminal_Object& terminal, Interpreter::Interpreter_Object& interpreter, Capability interrupt)
      : terminal_(terminal), interpreter_(interpreter), interrupt_(interrupt) {}

  void Run();

 private:
  // ------------------------------------------------ output
  void Put(std::string_view text) {
    terminal_.Write(std::span<const std::byte>(reinterpret_cast<const std::byte*>(text.data()), text.size()));
  }
  void Put_Backspaces(std::size_t count) { Put(std::string(count, '\b')); }
  void New_Line() { Put("\n"); }

  std::string_view Prompt() const { return {s_.Prompt.data(), s_.Prompt_Length}; }
  std::string_view Line_Text() const { return {s_.Line.Text.data(), s_.Line.Length}; }
  std::string_view Text_After_Cursor() const { return Line_Text().substr(s_.Line.Cursor); }
  std::string History_Text(std::size_t i) const {
    const History::Entry& e = s_.History->Entries[i - 1];
    return std::string(s_.History->Area.data() + (e.First - 1), e.Length);
  }
  std::string Fresh_Line() const { return std::string(s_.History->Fresh_Line.data(), s_.History->Fresh_Length); }

  // ------------------------------------------------ lines
  bool One_Line(bool& more_pending);
  Status Execute_Line(std::string_view text);
  Key_Result Editing_Key(Terminal::Key key);

  // ------------------------------------------------ editing with echo
  void Redraw(std::string_view prompt, std::string_view text, std::size_t cursor);
  void Insert_Text(std::string_view text);
  void Move_To(std::size_t p);
  void Delete_Range(std::size_t from, std::size_t count);
  void Replace_Word(std::size_t start, std::string_view text);

  // ------------------------------------------------ completion
  void Complete();
  void List_Candidates(const std::vector<std::string>& candidates);

  // ------------------------------------------------ history
  void Add_To_History(std::string_view text);
  void Save_Fresh_Line();
  void Previous_Entry();
  void Next_Entry();
  void Show_History(std::size_t i);

  // ------------------------------------------------ reverse search
  std::string Search_Prompt() const;
  std::size_t Search_History(std::size_t from) const;
  void Show_Search();
  void Start_Search();
  Key_Result Searching_Key(Terminal::Key key);

  Terminal::Terminal_Object& terminal_;
  Interpreter::Interpreter_Object& interpreter_;
  Capability interrupt_;
  Editor_State s_;
  std::size_t shown_prompt_columns_ = 0;  // the columns of the prompt on the screen now
  // Text that did not fit was left out of the line: the line is refused at
  // Enter, never run cut short. An entry of the history brought in its place
  // is whole; the fresh line and the line a search began from keep theirs.
  bool too_long_ = false;
  bool fresh_too_long_ = false;
  bool origin_too_long_ = false;
};

// ---------------------------------------------------------------- the run

void Editor::Run() {
  s_.History = std::make_unique<History>();
  bool more_pending = false;
  while (!One_Line(more_pending)) {
  }
  s_.History.reset();
  terminal_.Enable_Line_Editing();
  terminal_.Enable_Echo();
}

// Reads and ends one line; true when Execute answered FINISHED.
bool Editor::One_Line(bool& more_pending) {
  const std::string prompt = interpreter_.Prompt();
  s_.Prompt_Length = std::min(prompt.size(), Prompt_Capacity);
  std::memcpy(s_.Prompt.data(), prompt.data(), s_.Prompt_Length);
  Put(Prompt());
  s_.Shown_Prompt_Length = s_.Prompt_Length;
  shown_prompt_columns_ = Columns(Prompt());
  too_long_ = false;
  Lines::Clear(s_.Line);
  s_.Tab_Count = 0;
  s_.Searching = false;
  s_.History_Index = s_.History->Count + 1;
  terminal_.Disable_Line_Editing();

  Key_Result result = Key_Result::KEEP_READING;
  while (result == Key_Result::KEEP_READING) {
    const Terminal::Key key = terminal_.Read_Key();
    result = s_.Searching ? Searching_Key(key) : Editing_Key(key);
  }

  Status status;
  if (result == Key_Result::END_INPUT) {
    Move_To(0);
    New_Line();
    interpreter_.End();
    status = Execute_Line("");
  } else {
    Move_To(s_.Line.Length);
    if (result == Key_Result::CANCEL_LINE || too_long_) {
      // A line that did not fit was still read to its end; it is abandoned
      // as a cancelled one is, so that no part of it runs.
      Put(result == Key_Result::CANCEL_LINE ? std::string("^C\n")
                                            : "\nthe line is too long: a line holds at most " +
                                                  std::to_string(Line_Capacity) + " bytes, so none of it was run\n");
      if (more_pending) {
        interpreter_.Continue();
        more_pending = false;
      }
      return false;
    }
    New_Line();
    const std::string text(Line_Text());
    Add_To_History(text);
    status = Execute_Line(text);
  }
  switch (status) {
    case Status::FINISHED: return true;
    case Status::MORE: more_pending = true; return false;
    case Status::DONE:
    case Status::FAILED:
    case Status::INTERRUPTED: more_pending = false; return false;
  }
  throw Constraint_Error("the interpreter answered an execution status out of range");
}

// Runs Execute with line editing and echo on, so that what the interpreter
// writes and reads goes straight through the terminal.
Status Editor::Execute_Line(std::string_view text) {
  terminal_.Enable_Line_Editing();
  terminal_.Enable_Echo();
  if (interrupt_ != 0) terminal_.Set_Interrupt(interrupt_);
  const Status status = interpreter_.Execute(text, terminal_);
  if (interrupt_ != 0) terminal_.Set_Interrupt(0);
  terminal_.Set_Attributes(false, false);
  return status;
}

Key_Result Editor::Editing_Key(Terminal::Key key) {
  if (key.Code == 9) {
    Complete();
    return Key_Result::KEEP_READING;
  }
  s_.Tab_Count = 0;
  if ((key.Modifiers & 4) != 0 || key.Code > 0x1100FF) return Key_Result::KEEP_READING;
  switch (key.Code) {
    case 3: return Key_Result::CANCEL_LINE;
    case 4: return s_.Line.Length == 0 ? Key_Result::END_INPUT : Key_Result::KEEP_READING;
    case 16:
    case KEY_PREVIOUS: Previous_Entry(); return Key_Result::KEEP_READING;
    case 14:
    case KEY_NEXT: Next_Entry(); return Key_Result::KEEP_READING;
    case 18: Start_Search(); return Key_Result::KEEP_READING;
    default: break;
  }
  Lines::Line& line = s_.Line;
  switch (Lines::Command_Of(key.Code, key.Modifiers)) {
    case Command::NO_COMMAND: break;
    case Command::INSERT_CHARACTER: {
      const Kelm::UTF_8::Encoding e = Kelm::UTF_8::Encode(key.Code);
      Insert_Text(std::string_view(reinterpret_cast<const char*>(e.Bytes.data()), static_cast<std::size_t>(e.Length)));
      break;
    }
    case Command::MOVE_LEFT: Move_To(Lines::Previous_Boundary(line, line.Cursor)); break;
    case Command::MOVE_RIGHT: Move_To(Lines::Next_Boundary(line, line.Cursor)); break;
    case Command::MOVE_HOME: Move_To(0); break;
    case Command::MOVE_END: Move_To(line.Length); break;
    case Command::DELETE_BACK: {
      const std::size_t b = Lines::Previous_Boundary(line, line.Cursor);
      Delete_Range(b, line.Cursor - b);
      break;
    }
    case Command::DELETE_FORWARD: {
      const std::size_t e = Lines::Next_Boundary(line, line.Cursor);
      Delete_Range(line.Cursor, e - line.Cursor);
      break;
    }
    case Command::DELETE_TO_START: Delete_Range(0, line.Cursor); break;
    case Command::DELETE_WORD: {
      const std::size_t w = Lines::Word_Start(line);
      Delete_Range(w, line.Cursor - w);
      break;
    }
    case Command::ACCEPT_LINE: return Key_Result::RUN_LINE;
  }
  // The user has erased the whole line: nothing of a line that did not fit
  // is left, and what is typed next is a line of its own.
  if (line.Length == 0) too_long_ = false;
  return Key_Result::KEEP_READING;
}

// ---------------------------------------------------------------- editing with echo

// Shows Prompt and Text in place of what is on the screen, with the cursor
// after byte Cursor of Text: back to the start of the prompt, the new text
// with blanks over the rest of the old, back to the cursor. Three Writes.
void Editor::Redraw(std::string_view prompt, std::string_view text, std::size_t cursor) {
  cursor = std::min(cursor, text.size());
  const std::size_t old_width = shown_prompt_columns_ + Columns(Line_Text());
  const std::size_t new_width = Columns(prompt) + Columns(text);
  const std::size_t pad = old_width > new_width ? old_width - new_width : 0;
  Put_Backspaces(shown_prompt_columns_ + Columns(Line_Text().substr(0, s_.Line.Cursor)));
  std::string shown;
  shown.reserve(prompt.size() + text.size() + pad);
  shown.append(prompt).append(text).append(pad, ' ');
  Put(shown);
  Put_Backspaces(Columns(text.substr(cursor)) + pad);
  // Text may be a view of a buffer that Set overwrites: take a copy first.
  const std::string copy(text);
  Lines::Set(s_.Line, copy, cursor);
  s_.Shown_Prompt_Length = prompt.size();
  shown_prompt_columns_ = Columns(prompt);
}

void Editor::Insert_Text(std::string_view text) {
  const std::size_t before = s_.Line.Cursor;
  Lines::Insert(s_.Line, text);
  const std::size_t n = s_.Line.Cursor - before;
  if (n < text.size()) too_long_ = true;
  if (n == 0) return;
  Put(text.substr(0, n));
  Put(Text_After_Cursor());
  Put_Backspaces(Columns(Text_After_Cursor()));
}

void Editor::Move_To(std::size_t p) {
  if (p >= s_.Line.Cursor) {
    Put(Line_Text().substr(s_.Line.Cursor, p - s_.Line.Cursor));
  } else {
    Put_Backspaces(Columns(Line_Text().substr(p, s_.Line.Cursor - p)));
  }
  Lines::Set_Cursor(s_.Line, p);
}

void Editor::Delete_Range(std::size_t from, std::size_t count) {
  if (count == 0) return;
  Move_To(from);
  const std::size_t gone = Columns(Line_Text().substr(from, count));
  Lines::Delete(s_.Line, from, count);
  std::string rest(Text_After_Cursor());
  rest.append(gone, ' ');
  Put(rest);
  Put_Backspaces(Columns(Text_After_Cursor()) + gone);
}

// Replaces the word from Start to the cursor by Text, keeping what the two share.
void Editor::Replace_Word(std::size_t start, std::string_view text) {
  std::size_t i = 0;
  while (start + i < s_.Line.Cursor && i < text.size() && s_.Line.Text[start + i] == text[i]) ++i;
  Delete_Range(start + i, s_.Line.Cursor - (start + i));
  Insert_Text(text.substr(i));
}

// ---------------------------------------------------------------- completion

void Editor::Complete() {
  ++s_.Tab_Count;
  const std::size_t n = interpreter_.Complete(Line_Text(), s_.Line.Cursor);
  if (n == 0) return;
  const std::size_t start = std::min(interpreter_.Completion_Start(), s_.Line.Cursor);
  if (n == 1) {
    const std::string text = interpreter_.Completion(1) + interpreter_.Completion_Suffix(1);
    Replace_Word(start, text);
    s_.Tab_Count = 0;
    return;
  }
  std::vector<std::string> candidates;
  candidates.reserve(n);
  for (std::size_t i = 1; i <= n; ++i) candidates.push_back(interpreter_.Completion(i));
  std::string prefix = candidates[0].substr(0, std::min(candidates[0].size(), Line_Capacity));
  for (std::size_t i = 1; i < n; ++i) {
    const std::string& c = candidates[i];
    std::size_t k = 0;
    while (k < prefix.size() && k < c.size() && prefix[k] == c[k]) ++k;
    prefix.resize(k);
  }
  if (s_.Line.Cursor - start < prefix.size()) {
    // The Tab count stays, so that a further Tab that adds nothing lists.
    Replace_Word(start, prefix);
  } else if (s_.Tab_Count >= 2) {
    List_Candidates(candidates);
  }
}

// Lists the candidates in columns below the line, then shows the prompt and
// the line again.
void Editor::List_Candidates(const std::vector<std::string>& candidates) {
  const Terminal::Size size = terminal_.Get_Size();
  const std::size_t width = size.Width >= 1 && size.Width <= 1000 ? size.Width : 80;
  std::size_t widest = 0;
  for (const std::string& c : candidates) widest = std::max(widest, Columns(c));
  const std::size_t column = widest + 2;
  const std::size_t columns = column < width ? std::max<std::size_t>(1, (width - 1) / column) : 1;
  std::string rest(Text_After_Cursor());
  rest += '\n';
  Put(rest);
  const std::size_t n = candidates.size();
  for (std::size_t k = 1; k <= n; ++k) {
    std::string cell = candidates[k - 1];
    if (k % columns != 0 && k != n) {
      cell.append(column - Columns(cell), ' ');
    } else {
      cell += '\n';
    }
    Put(cell);
  }
  Put(Prompt());
  Put(Line_Text());
  Put_Backspaces(Columns(Text_After_Cursor()));
  s_.Tab_Count = 0;
}

// ---------------------------------------------------------------- history

void Editor::Add_To_History(std::string_view text) {
  History& h = *s_.History;
  if (text.empty()) return;
  if (h.Count > 0 && History_Text(h.Count) == text) return;
  while (h.Count == History_Entries || h.Used + text.size() > History_Area_Size) {
    // The oldest entry goes; the others move down over it.
    const std::size_t first_length = h.Entries[0].Length;
    std::memmove(h.Area.data(), h.Area.data() + first_length, h.Used - first_length);
    h.Used -= first_length;
    for (std::size_t i = 1; i < h.Count; ++i) {
      h.Entries[i - 1] = h.Entries[i];
      h.Entries[i - 1].First -= first_length;
    }
    --h.Count;
    h.Entries[h.Count] = History::Entry{};
  }
  std::memcpy(h.Area.data() + h.Used, text.data(), text.size());
  h.Entries[h.Count] = History::Entry{h.Used + 1, text.size()};
  ++h.Count;
  h.Used += text.size();
}

void Editor::Save_Fresh_Line() {
  History& h = *s_.History;
  h.Fresh_Length = s_.Line.Length;
  std::memcpy(h.Fresh_Line.data(), s_.Line.Text.data(), s_.Line.Length);
  fresh_too_long_ = too_long_;
}

void Editor::Previous_Entry() {
  if (s_.History_Index == 1) return;
  if (s_.History_Index == s_.History->Count + 1) Save_Fresh_Line();
  Show_History(s_.History_Index - 1);
}

void Editor::Next_Entry() {
  if (s_.History_Index < s_.History->Count + 1) Show_History(s_.History_Index + 1);
}

// An entry brought into the line is a copy: editing it changes no entry.
void Editor::Show_History(std::size_t i) {
  s_.History_Index = i;
  const std::string text = i <= s_.History->Count ? History_Text(i) : Fresh_Line();
  Redraw(Prompt(), text, text.size());
  too_long_ = i <= s_.History->Count ? false : fresh_too_long_;
}

// ---------------------------------------------------------------- reverse search

std::string Editor::Search_Prompt() const {
  std::string prompt = s_.No_Match ? "(no match) '" : "(search) '";
  prompt.append(s_.Search_Text.data(), s_.Search_Length);
  prompt += "': ";
  return prompt;
}

// The newest entry at or below From that holds the search text; 0 for none.
std::size_t Editor::Search_History(std::size_t from) const {
  const std::string_view wanted(s_.Search_Text.data(), s_.Search_Length);
  for (std::size_t i = std::min(s_.History->Count, from); i >= 1; --i) {
    if (wanted.empty() || History_Text(i).find(wanted) != std::string::npos) return i;
  }
  return 0;
}

// A step that found nothing keeps the line as it is and changes only the prompt.
void Editor::Show_Search() {
  if (s_.Match != 0 && !s_.No_Match) {
    const std::string text = History_Text(s_.Match);
    Redraw(Search_Prompt(), text, text.size());
    too_long_ = false;
  } else {
    const std::string text(Line_Text());
    Redraw(Search_Prompt(), text, s_.Line.Cursor);
  }
}

void Editor::Start_Search() {
  History& h = *s_.History;
  if (s_.History_Index == h.Count + 1) Save_Fresh_Line();
  h.Search_Origin_Length = s_.Line.Length;
  std::memcpy(h.Search_Origin.data(), s_.Line.Text.data(), s_.Line.Length);
  s_.Search_Origin_Cursor = s_.Line.Cursor;
  origin_too_long_ = too_long_;
  s_.Searching = true;
  s_.Search_Length = 0;
  s_.Match = 0;
  s_.No_Match = false;
  const std::string text(Line_Text());
  Redraw(Search_Prompt(), text, s_.Line.Cursor);
}

Key_Result Editor::Searching_Key(Terminal::Key key) {
  History& h = *s_.History;
  const std::uint32_t code = key.Code;
  if (code >= 32 && code <= 126) {
    if (s_.Search_Length < Search_Capacity) {
      s_.Search_Text[s_.Search_Length++] = static_cast<char>(code);
      // The current match is tried again first: it may hold the longer text too.
      const std::size_t r = Search_History(s_.Match != 0 ? s_.Match : h.Count);
      s_.No_Match = r == 0;
      if (r != 0) s_.Match = r;
      Show_Search();
    }
    return Key_Result::KEEP_READING;
  }
  if (code == 8 || code == 127) {
    if (s_.Search_Length == 0) return Key_Result::KEEP_READING;
    --s_.Search_Length;
    if (s_.Search_Length > 0) {
      const std::size_t r = Search_History(h.Count);
      s_.Match = r;
      s_.No_Match = r == 0;
      Show_Search();
    } else {
      s_.Match = 0;
      s_.No_Match = false;
      const std::string origin(h.Search_Origin.data(), h.Search_Origin_Length);
      Redraw(Search_Prompt(), origin, s_.Search_Origin_Cursor);
      too_long_ = origin_too_long_;
    }
    return Key_Result::KEEP_READING;
  }
  if (code == 18) {
    if (s_.Search_Length == 0) return Key_Result::KEEP_READING;
    const std::size_t r = Search_History(s_.Match != 0 ? s_.Match - 1 : h.Count);
    s_.No_Match = r == 0;
    if (r != 0) s_.Match = r;
    Show_Search();
    return Key_Result::KEEP_READING;
  }
  if (code == 7 || code == 27) {
    s_.Searching = false;
    const std::string origin(h.Search_Origin.data(), h.Search_Origin_Length);
    Redraw(Prompt(), origin, s_.Search_Origin_Cursor);
    too_long_ = origin_too_long_;
    return Key_Result::KEEP_READING;
  }
  // Any other key ends the search with the line last shown and then does
  // what it does while editing.
  s_.Searching = false;
  if (s_.Match != 0) s_.History_Index = s_.Match;
  const std::string text(Line_Text());
  Redraw(Prompt(), text, s_.Line.Cursor);
  return Editing_Key(key);
}

}  // namespace

void Run(Terminal::Terminal_Object& terminal, Interpreter::Interpreter_Object& interpreter, Capability interrupt) {
  Editor editor(terminal, interpreter, interrupt);
  editor.Run();
}

}  // namespace Kelm::Line_Editors
