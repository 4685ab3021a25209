// Directory operations over the named-file provider, the name functions and the
// glob matcher of searches.
#include "kelm/runtime/directories.hpp"

#include <limits>

#include "kelm/base/exceptions.hpp"

namespace Kelm::Directories {

namespace NF = Kelm::Named_Files;

namespace {

// The provider, or the failure of a program without directories.
NF::Named_File_Provider& The_Provider() {
  // Operations that need the file system come through here, so a program without a provider gets
  // Use_Error instead of a call on nothing. Exists is the exception and answers false.
  if (!NF::Has_Provider()) throw Use_Error("Kelm.Directories.Provider: the program has no directories");
  return NF::Provider();
}

// A plain cast, so both enumerations must list their kinds in the same order. A kind added to one
// has to be added at the same place in the other.
File_Kind To_File_Kind(NF::Entry_Kind kind) { return static_cast<File_Kind>(kind); }

std::string Quoted(std::string_view name, std::string_view reason) {
  std::string message;
  message.reserve(2 + name.size() + reason.size());
  message += '\'';
  message.append(name);
  message += '\'';
  message.append(reason);
  return message;
}

// A listed name that could make a caller act outside the listed directory:
// the provider's listing is not trusted to be made of single entry names.
bool Is_Listable(std::string_view name) {
  // Delete_Tree joins such names to a directory's full name and deletes the result, so ".." or a
  // name with a slash would lead it to other places.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The simple name of a valid name: the text after its last separator.
std::string_view Simple_Of(std::string_view name) {
  std::string_view w = NF::Without_Slash(name);
  std::size_t s = NF::Last_Separator(w);
  // Last_Separator gives an index, with 0 meaning none. For "a/b" it is 1 and the result is "b";
  // for "b" the whole name is returned. The result is a view into the argument and lives no longer
  // than it.
  return s != 0 ? w.substr(s + 1) : w;
}

}  // namespace

namespace {
// The last provider time a calendar time can hold.
constexpr std::uint64_t Latest_Time = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}  // namespace

// Zero is the provider's mark for a time it does not know. Callers test this before To_Time, which
// would turn 0 into an ordinary time.
bool Is_Known_Time(std::uint64_t provider_time) { return provider_time != 0 && provider_time <= Latest_Time; }

Time To_Time(std::uint64_t provider_time) {
  Require(provider_time <= Latest_Time, "Kelm.Directories.To_Time: a time beyond the calendar's range");
  // Seconds and nanoseconds are summed unsigned; the range check makes the sum fit.
  const std::uint64_t seconds = provider_time / 1'000'000'000u;
  const std::uint64_t nanoseconds = provider_time % 1'000'000'000u;
  return Time(std::chrono::nanoseconds(static_cast<std::int64_t>(seconds * 1'000'000'000u + nanoseconds)));
}

Filter_Type Only(std::initializer_list<File_Kind> kinds) {
  Filter_Type filter;
  // All flags are cleared first, so the result does not depend on the filter's defaults, and an
  // empty list admits nothing.
  for (bool& admits : filter.Admits) admits = false;
  for (File_Kind kind : kinds) filter[kind] = true;
  return filter;
}

// ---------------------------------------------------------------- the glob

bool Pattern::Compile(std::string_view text) {
  // Bounds the expansions, which multiply with each group. Twelve groups like "{a,b}" give 4096
  // and are accepted; a thirteenth would give 8192 and makes the pattern invalid.
  constexpr std::size_t Choice_Limit = 4096;
  Choices.clear();
  // Each alternative of a '{' ... '}' is expanded into its own token list, so
  // matching only ever meets single-character tokens and runs.
  std::size_t position = 0;
  // Parses a sequence up to one of the stop characters at this level (',' or
  // '}' inside braces), returning every expansion of it.
  std::function<bool(bool, std::vector<std::vector<Token>>&)> sequence =
      [&](bool in_braces, std::vector<std::vector<Token>>& result) -> bool {
    // Starts with one empty expansion, not with none, so that tokens have a list to be added to.
    // It also makes an empty alternative work: "x{,y}" expands to "x" and "xy".
    result.assign(1, {});
    while (position < text.size()) {
      char c = text[position];
      // The stop character is left in place, because the brace loop reads it to tell another
      // alternative from the end of the group. Outside braces a comma is an ordinary character.
      if (in_braces && (c == ',' || c == '}')) return true;
      if (c == '}' || c == ']') return false;  // stray closer
      std::vector<Token> single;
      if (c == '\\') {
        // A backslash makes the next character literal, so one at the very end has nothing to
        // apply to and the pattern is refused.
        if (position + 1 >= text.size()) return false;
        single.push_back(Token{Token::LITERAL, text[position + 1], {}});
        position += 2;
      } else if (c == '*') {
        single.push_back(Token{Token::ANY_RUN, 0, {}});
        ++position;
      } else if (c == '?') {
        single.push_back(Token{Token::ANY_ONE, 0, {}});
        ++position;
      } else if (c == '[') {
        Token set{Token::SET, 0, {}};
        ++position;
        bool closed = false;
        while (position < text.size()) {
          char first = text[position];
          if (first == ']') {
            closed = true;
            ++position;
            break;
          }
          if (first == '\\') {
            if (position + 1 >= text.size()) return false;
            first = text[++position];
          }
          ++position;
          char last = first;
          // A hyphen forms a range only if something other than the closing bracket follows.
          // "[a-c]" gives the one range a to c, while "[a-]" gives the two single members a and
          // the hyphen. A single member is kept as a range whose ends are equal.
          if (position + 1 < text.size() && text[position] == '-' && text[position + 1] != ']') {
            last = text[position + 1];
            position += 2;
            // The upper end may be escaped as well: "[A-\]]" runs from A to the closing bracket,
            // and the bracket after it ends the set.
            if (last == '\\') {
              if (position >= text.size()) return false;
              last = text[position++];
            }
          }
          // Compared as unsigned, as Match does, so that bytes above 127 sort after ASCII whether
          // or not char is signed. A reversed range such as "[c-a]" is refused.
          if (static_cast<unsigned char>(last) < static_cast<unsigned char>(first)) return false;
          set.Ranges.emplace_back(static_cast<unsigned char>(first), static_cast<unsigned char>(last));
        }
        if (!closed || set.Ranges.empty()) return false;
        single.push_back(std::move(set));
      } else if (c == '{') {
        ++position;
        std::vector<std::vector<Token>> alternatives;
        for (;;) {
          std::vector<std::vector<Token>> one;
          // The same parser runs for each alternative and shares the position, which is what lets
          // groups nest. "{a,{b,c}}" yields the three alternatives a, b and c.
          if (!sequence(true, one)) return false;
          for (auto& expansion : one) alternatives.push_back(std::move(expansion));
          if (alternatives.size() > Choice_Limit) return false;
          if (position >= text.size()) return false;  // unclosed '{'
          // Steps over the comma or brace that ended the alternative; a comma goes round for the
          // next one.
          if (text[position++] == '}') break;
        }
        std::vector<std::vector<Token>> joined;
        // Joins each expansion so far with each alternative. For "a{b,c}d" the list "a" becomes
        // "ab" and "ac", and the following d is then added to both.
        for (const auto& head : result) {
          for (const auto& tail : alternatives) {
            joined.push_back(head);
            joined.back().insert(joined.back().end(), tail.begin(), tail.end());
            if (joined.size() > Choice_Limit) return false;
          }
        }
        result = std::move(joined);
        // The group is already joined to the result and single is still empty, so going on to the
        // push below would read the front of an empty vector.
        continue;
      } else {
        single.push_back(Token{Token::LITERAL, c, {}});
        ++position;
      }
      for (auto& expansion : result) expansion.push_back(single.front());
    }
    // Reaching the end of the text is success only at the outer level; inside braces it means that
    // the group was never closed.
    return !in_braces;
  };
  std::vector<std::vector<Token>> all;
  if (!sequence(false, all) || position != text.size()) {
    // A failed compile leaves no choices, so Match then answers false for any name.
    Choices.clear();
    return false;
  }
  Choices = std::move(all);
  return true;
}

bool Pattern::Match(std::string_view name) const {
  auto one = [](const Token& token, char c) {
    switch (token.Kind) {
      case Token::LITERAL: return token.Literal == c;
      case Token::ANY_ONE: return true;
      case Token::SET:
        for (auto [first, last] : token.Ranges) {
          unsigned char u = static_cast<unsigned char>(c);
          if (u >= first && u <= last) return true;
        }
        return false;
      // Runs are handled by the walk below and never compared with a single character.
      case Token::ANY_RUN: return false;
    }
    return false;
  };
  for (const auto& tokens : Choices) {
    // The greedy walk with one remembered run: linear in each of the two lengths.
    std::size_t t = 0, n = 0, star = std::string_view::npos, resume = 0;
    bool matched = true;
    while (n < name.size()) {
      if (t < tokens.size() && tokens[t].Kind == Token::ANY_RUN) {
        // Notes where the run stands and where the text after it begins, first trying a run of no
        // characters.
        star = t++;
        resume = n;
      } else if (t < tokens.size() && one(tokens[t], name[n])) {
        ++t;
        ++n;
      } else if (star != std::string_view::npos) {
        // On a mismatch the latest run takes in one more character and the rest is tried again.
        // For "*ab" and "aab", the first a fits, the second fails against b, and the walk resumes
        // at index 1, where "ab" fits. Earlier runs need not be revisited, since the latest one
        // can take up any extra characters itself.
        t = star + 1;
        n = ++resume;
      } else {
        matched = false;
        break;
      }
    }
    if (!matched) continue;
    while (t < tokens.size() && tokens[t].Kind == Token::ANY_RUN) ++t;
    // The name is used up, so only runs, which may be empty, can be left over. "a*" therefore
    // matches "a", but "a?" does not.
    if (t == tokens.size()) return true;
  }
  return false;
}

// ---------------------------------------------------------------- the receiver

Entry_Node::~Entry_Node() {
  // Frees the list in a loop. The default destructor would call itself once per following entry
  // and could exhaust the stack on a large directory. Each node has given up its Next before it is
  // deleted, so its own destructor finds nothing to do.
  std::unique_ptr<Entry_Node> rest = std::move(Next);
  while (rest != nullptr) rest = std::move(rest->Next);
}

void Receiver_Type::Append(std::string_view name, NF::Entry_Kind kind, std::uint64_t size, std::uint64_t time) {
  auto node = std::make_unique<Entry_Node>();
  node->Name = std::string(name);
  node->Kind = To_File_Kind(kind);
  node->Size = size;
  node->Modification = time;
  // Taken before the move, which empties node. FIRST owns the whole chain and LAST only points at
  // its tail, so entries are added at the end in the provider's order without walking the list.
  Entry_Node* raw = node.get();
  if (LAST == nullptr) {
    FIRST = std::move(node);
  } else {
    LAST->Next = std::move(node);
  }
  LAST = raw;
}

// Decides whether an entry is wanted with its details, to be handed over through Add. With
// NAMES_ONLY the entry is stored right here with size and time 0, and false is returned so that it
// is not added twice.
bool Receiver_Type::Want(std::string_view name, NF::Entry_Kind kind) {
  if (!Is_Listable(name)) return false;
  if (!FILTER[To_File_Kind(kind)]) return false;
  if (HAS_PATTERN && !PATTERN.Match(name)) return false;
  if (!NAMES_ONLY) return true;
  Append(name, kind, 0, 0);
  return false;
}

void Receiver_Type::Add(std::string_view name, NF::Entry_Kind kind, NF::File_Size size, NF::File_Time time) {
  // The name is checked again, but the filter and the pattern are not: those are applied only in
  // Want.
  if (!Is_Listable(name)) return;
  Append(name, kind, size, time);
}

// ---------------------------------------------------------------- names

void Check_Name(std::string_view name) {
  if (!NF::Is_Valid_Name(name)) throw Name_Error(Quoted(name, " is not a valid name"));
}

std::string Simple_Name(std::string_view name) {
  Check_Name(name);
  return std::string(Simple_Of(name));
}

std::string Base_Name(std::string_view name) {
  std::string n = Simple_Name(name);
  if (n == "." || n == "..") return n;
  std::size_t dot = n.rfind('.');
  // Cuts at the last dot, so "a.tar.gz" gives "a.tar" here and "gz" from Extension, and ".rc"
  // gives an empty base name with the extension "rc". The names "." and ".." are left whole above,
  // since their dots separate nothing.
  return dot == std::string::npos ? n : n.substr(0, dot);
}

std::string Extension(std::string_view name) {
  std::string n = Simple_Name(name);
  if (n == "." || n == "..") return {};
  std::size_t dot = n.rfind('.');
  return dot == std::string::npos ? std::string() : n.substr(dot + 1);
}

std::string Compose(std::string_view containing_directory, std::string_view name, std::string_view extension) {
  if (!containing_directory.empty()) Check_Name(containing_directory);
  Check_Name(name);
  // A slash in the name or extension would move the result into another directory than the one
  // given. Compose("d", "f", "txt") gives "d/f.txt"; an empty directory or extension leaves out
  // its separator too.
  if (name.find('/') != std::string_view::npos) throw Name_Error(Quoted(name, " is not a simple name"));
  if (extension.find('/') != std::string_view::npos) throw Name_Error(Quoted(extension, " is not an extension"));
  std::string result;
  if (!containing_directory.empty()) {
    result = std::string(NF::Without_Slash(containing_directory));
    result += '/';
  }
  result += name;
  if (!extension.empty()) {
    result += '.';
    result += extension;
  }
  return result;
}

std::string Containing_Directory(std::string_view name) {
  std::string current(name);
  for (;;) {
    Check_Name(current);
    // Inside the loop, because a name such as "." may turn out to be a root only after it has been
    // resolved.
    if (NF::Is_Root(current)) throw Use_Error(Quoted(current, " is a root, which has no containing directory"));
    std::string_view w = NF::Without_Slash(current);
    std::size_t s = NF::Last_Separator(w);
    std::string_view last = s != 0 ? w.substr(s + 1) : w;
    if (last == "." || last == "..") {
      // Cutting the text of "a/.." would give "a", which is not its parent, so the name is
      // resolved and examined afresh. The loop ends only if the provider's full names do not
      // themselves end in "." or "..". The views w and last point into current and must not be
      // used after this assignment.
      current = The_Provider().Full_Name(current);
      continue;
    }
    if (s != 0) return std::string(w.substr(0, s));
    // A simple name without any separator lies in the current directory.
    return The_Provider().Current_Directory();
  }
}

Name_Case_Kind Name_Case_Equivalence(std::string_view name) {
  Check_Name(name);
  return Name_Case_Kind::CASE_SENSITIVE;
}

// ---------------------------------------------------------------- the provider's operations

bool Exists(std::string_view name) {
  if (!NF::Has_Provider()) {
    // Even without a provider a malformed name raises Name_Error; only a valid name gets the
    // answer false.
    Check_Name(name);
    return false;
  }
  return NF::Provider().Exists(name);
}

File_Kind Kind(std::string_view name) { return To_File_Kind(The_Provider().Kind(name)); }

File_Size Size(std::string_view name) { return The_Provider().Size(name); }

Time Modification_Time(std::string_view name) {
  std::uint64_t time = The_Provider().Modification_Time(name);
  if (!Is_Known_Time(time)) throw Use_Error(std::string(name) + ": the time is not known");
  return To_Time(time);
}

std::string Full_Name(std::string_view name) { return The_Provider().Full_Name(name); }

std::string Current_Directory() { return The_Provider().Current_Directory(); }

void Set_Directory(std::string_view directory) { The_Provider().Set_Directory(directory); }

void Create_Directory(std::string_view new_directory, std::string_view) {
  The_Provider().Create_Directory(new_directory);
}

void Create_Path(std::string_view new_directory, std::string_view) {
  NF::Named_File_Provider& provider = The_Provider();
  std::string full = provider.Full_Name(new_directory);
  // Root_Last is the index of the root's last character, so one more is its length. The root is
  // never created, only required to exist.
  std::size_t root_end = static_cast<std::size_t>(NF::Root_Last(full) + 1);
  std::string root = full.substr(0, root_end);
  if (provider.Kind(root) != NF::Entry_Kind::DIRECTORY) throw Name_Error(root + ": not found");
  // Each name after the root, from the root down.
  std::size_t end = root_end;
  while (end < full.size()) {
    // The search starts one past the last end, to step over the separator found there. With "/" as
    // the root, "/a/b" yields "/a" and then "/a/b", the last prefix being the whole name.
    end = full.find('/', end + 1);
    if (end == std::string::npos) end = full.size();
    std::string prefix = full.substr(0, end);
    // Directories that exist are passed over, so repeating a call does no harm. If a later step
    // fails, the directories made before it remain.
    if (provider.Exists(prefix)) {
      if (provider.Kind(prefix) != NF::Entry_Kind::DIRECTORY) throw Use_Error(prefix + " is not a directory");
    } else {
      provider.Create_Directory(prefix);
    }
  }
}

void Delete_File(std::string_view name) { The_Provider().Delete_File(name); }

void Delete_Directory(std::string_view directory) { The_Provider().Delete_Directory(directory); }

void Delete_Tree(std::string_view directory) {
  NF::Named_File_Provider& provider = The_Provider();
  std::string full = provider.Full_Name(directory);
  // Tested on the full name, so that a relative name leading to a root is refused too, before
  // anything is deleted.
  if (NF::Is_Root(full)) throw Use_Error(full + ": a root can't be deleted");
  if (provider.Kind(full) != NF::Entry_Kind::DIRECTORY) throw Name_Error(full + " is not a directory");
  Receiver_Type receiver;
  receiver.NAMES_ONLY = true;
  // The whole listing is collected before the first deletion, so the directory does not change
  // under a running search.
  provider.Search(full, receiver);
  // Files go first, then each subdirectory with its contents, and the directory itself last, when
  // its listed entries are gone. Nothing is restored if a step throws, so a tree may be left
  // partly deleted.
  for (const Entry_Node* node = receiver.FIRST.get(); node != nullptr; node = node->Next.get()) {
    if (node->Kind != File_Kind::DIRECTORY) provider.Delete_File(full + "/" + node->Name);
  }
  for (const Entry_Node* node = receiver.FIRST.get(); node != nullptr; node = node->Next.get()) {
    if (node->Kind == File_Kind::DIRECTORY) Delete_Tree(full + "/" + node->Name);
  }
  provider.Delete_Directory(full);
}

void Rename(std::string_view old_name, std::string_view new_name) { The_Provider().Rename(old_name, new_name); }

void Copy_File(std::string_view source_name, std::string_view target_name, std::string_view) {
  The_Provider().Copy_File(source_name, target_name);
}

// ---------------------------------------------------------------- searching

Search_Type::~Search_Type() { End_Search(*this); }

void Start_Search(Search_Type& search, std::string_view directory, std::string_view pattern,
                  const Filter_Type& filter) {
  NF::Named_File_Provider& provider = The_Provider();
  std::string full = provider.Full_Name(directory);
  // The previous search is dropped before the checks below, and the new state is stored only at
  // the very end. A call that throws from here on leaves the search without entries.
  End_Search(search);
  if (provider.Kind(full) != NF::Entry_Kind::DIRECTORY) throw Name_Error(full + " is not a directory");
  Receiver_Type receiver;
  receiver.FILTER = filter;
  // An empty pattern means no restriction. It must not be compiled, as an empty pattern would
  // match only an empty name.
  if (!pattern.empty()) {
    if (!receiver.PATTERN.Compile(pattern)) throw Name_Error(Quoted(pattern, " is not a pattern"));
    receiver.HAS_PATTERN = true;
  }
  // All entries are gathered now; Get_Next_Entry only hands them out and does not ask the provider
  // again. Changes made to the directory later do not show in a search already started.
  provider.Search(full, receiver);
  auto state = std::make_unique<Search_State>();
  state->Directory = std::move(full);
  state->Next = std::move(receiver.FIRST);
  search.State = std::move(state);
}

bool More_Entries(const Search_Type& search) { return search.State != nullptr && search.State->Next != nullptr; }

void Get_Next_Entry(Search_Type& search, Directory_Entry_Type& directory_entry) {
  if (!More_Entries(search)) {
    throw Status_Error("Kelm.Directories.Get_Next_Entry: the search has no more entries");
  }
  std::unique_ptr<Entry_Node> node = std::move(search.State->Next);
  // The first node is detached before its fields are read, and the rest of the list goes back to
  // the search. The node itself is freed when the call returns.
  search.State->Next = std::move(node->Next);
  directory_entry.Is_Valid = true;
  directory_entry.Simple = node->Name;
  directory_entry.Full = search.State->Directory + "/" + node->Name;
  directory_entry.Kind = node->Kind;
  directory_entry.Size = node->Size;
  directory_entry.Time_Unknown = !Is_Known_Time(node->Modification);
  // An unknown time does not spoil the entry: a default value is stored, and only
  // Modification_Time refuses it.
  directory_entry.Modification = directory_entry.Time_Unknown ? Time{} : To_Time(node->Modification);
}

void End_Search(Search_Type& search) { search.State.reset(); }

void Search(std::string_view directory, std::string_view pattern, const Filter_Type& filter,
            const std::function<void(const Directory_Entry_Type&)>& process) {
  Search_Type search;
  Start_Search(search, directory, pattern, filter);
  while (More_Entries(search)) {
    // A new entry for each round, lent to process for the length of the call. If process throws,
    // the destructor of search releases the remaining entries.
    Directory_Entry_Type entry;
    Get_Next_Entry(search, entry);
    process(entry);
  }
  End_Search(search);
}

// ---------------------------------------------------------------- entries

namespace {
void Require_Valid(const Directory_Entry_Type& entry, const char* operation) {
  // Get_Next_Entry is what makes an entry valid, so an entry must have been through it before its
  // fields can be asked for.
  if (!entry.Is_Valid) throw Status_Error(std::string(operation) + ": the directory entry is not valid");
}
}  // namespace

std::string Simple_Name(const Directory_Entry_Type& directory_entry) {
  Require_Valid(directory_entry, "Kelm.Directories.Simple_Name");
  return directory_entry.Simple;
}

std::string Full_Name(const Directory_Entry_Type& directory_entry) {
  Require_Valid(directory_entry, "Kelm.Directories.Full_Name");
  return directory_entry.Full;
}

File_Kind Kind(const Directory_Entry_Type& directory_entry) {
  Require_Valid(directory_entry, "Kelm.Directories.Kind");
  return directory_entry.Kind;
}

File_Size Size(const Directory_Entry_Type& directory_entry) {
  Require_Valid(directory_entry, "Kelm.Directories.Size");
  // The size is refused for directories and special files, whatever value the listing gave for
  // them.
  if (directory_entry.Kind != File_Kind::ORDINARY_FILE) {
    throw Use_Error(directory_entry.Full + " is not an ordinary file");
  }
  return directory_entry.Size;
}

Time Modification_Time(const Directory_Entry_Type& directory_entry) {
  Require_Valid(directory_entry, "Kelm.Directories.Modification_Time");
  if (directory_entry.Time_Unknown) throw Use_Error(directory_entry.Full + ": the time is not known");
  return directory_entry.Modification;
}

}  // namespace Kelm::Directories
