// Reading a program's launch manifest text.
#include "kelm/host/launcher/command_manifest.hpp"

#include <map>

namespace Kelm::Host::Launcher {

namespace {

// Splits "key value" at the first blank; a line without one is a key alone.
std::pair<std::string_view, std::string_view> Split(std::string_view line) {
  // Only the first blank divides the line, so later ones stay in the value: "default a b" gives
  // the key "default" and the value "a b". Both views point into the text handed to
  // Parse_Manifest, which is why whatever is kept is copied into a std::string.
  std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, {}};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

// A run of blanks counts as one separator, and leading or trailing blanks give no word, so the
// word counts checked below do not depend on spacing. A tab is no separator and stays part of its
// word.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Nine digits at most keep the result within 999,999,999, so the int cannot overflow. A sign is
// refused like any other non-digit, so a number read here never collides with the -1 that marks an
// unset slot or word.
int Number(std::string_view text, int line) {
  if (text.empty() || text.size() > 9) throw Manifest_Error("manifest line " + std::to_string(line) + ": not a number");
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw Manifest_Error("manifest line " + std::to_string(line) + ": not a number");
    n = n * 10 + (c - '0');
  }
  return n;
}

// Parse_Manifest relies on this never returning: the code after a failed count check reads the
// words without looking again.
[[noreturn]] void Bad(int line, const std::string& what) {
  throw Manifest_Error("manifest line " + std::to_string(line) + ": " + what);
}

}  // namespace

// Only ASCII capitals are lowered, whatever the locale: "Dry_Run" becomes "--dry-run".
std::string Argument::Long_Option() const {
  std::string option = "--";
  for (char c : Name) option += c == '_' ? '-' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return option;
}

// The first entry wins when a key is repeated. A key written without a value gives the same empty
// text as an absent one.
std::string Command_Manifest::Value(std::string_view key) const {
  for (const auto& [k, v] : Keys)
    if (k == key) return v;
  return {};
}

// Works in two passes. The loop reads each line by its key; the checks after it join roles with
// their services and compare types with places, since the lines concerned may come in either
// order.
Command_Manifest Parse_Manifest(std::string_view text) {
  Command_Manifest manifest;
  // Placing lines by slot, and the slot of each role from its member line.
  std::map<int, Role> placed;
  // A role finds its service through the slot number: "member Streams.Standard_Output 3" and
  // "stream output 3" meet at slot 3.
  std::map<std::string, int, std::less<>> member_slot;
  // The argument block being filled, null until the first argument line. It points into
  // manifest.Arguments, whose elements may move when the vector grows, so it is taken anew after
  // every emplace_back.
  Argument* argument = nullptr;
  int number = 0;
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline is still read; start then passes the end and stops the loop. A
    // newline at the very end adds no empty line.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (first) {
      if (line != "kelm-command 1") Bad(number, "the first line is not \"kelm-command 1\"");
      first = false;
      continue;
    }
    auto [key, value] = Split(line);
    std::vector<std::string_view> words = Words(value);
    if (key == "role") {
      if (words.size() != 1) Bad(number, "a role line names one role");
      Role role;
      role.Name = std::string(words[0]);
      // Only the name is known here; slot and service are filled in after the loop.
      manifest.Roles.push_back(role);
    } else if (key == "stream") {
      if (words.size() < 2 || words.size() > 3) Bad(number, "a stream line is: stream input|output|error SLOT [TYPE]");
      Role r;
      if (words[0] == "input") r.Kind = Service_Kind::STREAM_INPUT;
      else if (words[0] == "output") r.Kind = Service_Kind::STREAM_OUTPUT;
      else if (words[0] == "error") r.Kind = Service_Kind::STREAM_ERROR;
      else Bad(number, "a stream is input, output or error");
      r.Slot = Number(words[1], number);
      if (words.size() == 3) r.Element_Type = std::string(words[2]);
      // Stream, cap and system lines share this map, so a later line for the same slot replaces
      // the earlier one, whatever its kind.
      placed[r.Slot] = r;
    } else if (key == "cap") {
      if (words.size() != 3) Bad(number, "a cap line is: cap NAME INTERFACE SLOT");
      Role r;
      r.Kind = Service_Kind::INTERFACE_CAP;
      r.Cap_Name = std::string(words[0]);
      r.Interface = std::string(words[1]);
      r.Slot = Number(words[2], number);
      placed[r.Slot] = r;
    } else if (key == "system") {
      if (words.size() != 2) Bad(number, "a system line is: system create-endpoint|handle-signal SLOT");
      Role r;
      if (words[0] == "create-endpoint") r.Kind = Service_Kind::SYSTEM_CREATE_ENDPOINT;
      else if (words[0] == "handle-signal") r.Kind = Service_Kind::SYSTEM_HANDLE_SIGNAL;
      else Bad(number, "an unknown system capability");
      r.Slot = Number(words[1], number);
      placed[r.Slot] = r;
    } else if (key == "member") {
      if (words.size() != 2) Bad(number, "a member line is: member ROLE SLOT");
      member_slot[std::string(words[0])] = Number(words[1], number);
    } else if (key == "argument") {
      if (words.size() != 1) Bad(number, "an argument line names one argument");
      manifest.Arguments.emplace_back();
      argument = &manifest.Arguments.back();
      argument->Name = std::string(words[0]);
    } else if (key == "type" || key == "accepts" || key == "place" || key == "selector" || key == "default" ||
               key == "short" || key == "help") {
      if (argument == nullptr) Bad(number, "an argument's line before any argument line");
      if (key == "type") {
        // The whole value is compared here, so a trailing blank makes a plain type name unknown;
        // only the interface form goes by words.
        if (value == "String") argument->Type = Argument_Type::STRING;
        else if (value == "Natural") argument->Type = Argument_Type::NATURAL;
        else if (value == "Boolean") argument->Type = Argument_Type::BOOLEAN;
        else if (value == "List") argument->Type = Argument_Type::LIST;
        else if (words.size() == 2 && words[0] == "interface") {
          argument->Type = Argument_Type::INTERFACE;
          argument->Interface = std::string(words[1]);
        } else {
          Bad(number, "an unknown argument type");
        }
      } else if (key == "accepts") {
        if (words.size() != 1) Bad(number, "an accepts line names one interface");
        argument->Accepts.emplace_back(words[0]);
      } else if (key == "place") {
        if (words.size() != 2) Bad(number, "a place line is: place item|word|cap N");
        if (words[0] == "item") argument->Place_Kind = 'i';
        else if (words[0] == "word") argument->Place_Kind = 'w';
        else if (words[0] == "cap") argument->Place_Kind = 'c';
        else Bad(number, "a place is an item, a word or a cap");
        argument->Place = Number(words[1], number);
      } else if (key == "selector") {
        if (words.size() != 2 || words[0] != "word") Bad(number, "a selector line is: selector word N");
        argument->Selector_Word = Number(words[1], number);
      } else if (key == "default") {
        // The flag keeps an empty default apart from none: a bare "default" line sets it and
        // leaves the text empty.
        argument->Has_Default = true;
        argument->Default = std::string(value);
      } else if (key == "short") {
        // The size counts bytes, so a letter that takes several bytes in UTF-8 is refused.
        if (value.size() != 1) Bad(number, "a short option is one letter");
        argument->Short = value[0];
      } else {
        argument->Help = std::string(value);
      }
    } else {
      // Unknown keys are collected only before the first argument block. After it they are
      // refused, so a misspelt line inside a block raises an error instead of passing as a program
      // key.
      if (argument != nullptr) Bad(number, "a key after the argument blocks");
      if (key.empty()) Bad(number, "an empty line");
      manifest.Keys.emplace_back(std::string(key), std::string(value));
    }
  }
  // Any text of at least one byte goes through the loop once and clears the flag, so it is still
  // set only for an empty text.
  if (first) Bad(1, "the manifest is empty");
  for (Role& role : manifest.Roles) {
    auto slot = member_slot.find(role.Name);
    if (slot == member_slot.end()) throw Manifest_Error("role " + role.Name + " has no member line");
    auto place = placed.find(slot->second);
    if (place == placed.end()) throw Manifest_Error("role " + role.Name + " has no placing line");
    // The assignment below replaces the entire role, and a placing line's role has no name, so the
    // name is saved first and put back.
    std::string name = role.Name;
    role = place->second;
    role.Name = name;
  }
  // Interfaces go to caps, strings and lists to items, naturals and booleans to words. A block
  // without a place line fails here too, because its kind is still 0; one without a type line
  // counts as a string and needs an item.
  for (const Argument& a : manifest.Arguments) {
    bool cap = a.Type == Argument_Type::INTERFACE;
    bool item = a.Type == Argument_Type::STRING || a.Type == Argument_Type::LIST;
    char want = cap ? 'c' : item ? 'i' : 'w';
    if (a.Place_Kind != want) throw Manifest_Error("argument " + a.Name + " has the wrong kind of place");
  }
  return manifest;
}

}  // namespace Kelm::Host::Launcher
