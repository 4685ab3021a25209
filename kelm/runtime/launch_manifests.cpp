// Declaration texts: writing them, and binding a received one by name.
#include "kelm/runtime/launch_manifests.hpp"

#include <cstring>

#include "kelm/base/exceptions.hpp"
#include "kelm/base/number_images.hpp"

namespace Kelm::Launch_Manifests {

// Writes launch declaration texts, packs them as buffer items, and matches a received text against
// a program's own declarations. Add builds the text line by line and Put_Item copies it into a
// buffer as a length, the bytes and zero padding. On the receiving side Add_Declaration fills the
// table first. Bind then walks the text with Parse_Line, gives each line the next cap, word or
// item of its kind, and records it under the declaration of the same name. Message turns the
// outcome into text, and needs the same declarations and text that Bind was given.
void Add(Manifest& manifest, Entry_Kind kind, std::string_view name) {
  // The 3 extra bytes are the letter, the blank and the newline, so the name "in" takes 5. The
  // Overflow flag stays set even if a later, shorter name fits, so one check after the last Add is
  // enough.
  if (manifest.Length + name.size() + 3 > Text_Size) {
    manifest.Overflow = true;
    return;
  }
  char* p = manifest.Text + manifest.Length;
  p[0] = Kind_Letters[static_cast<std::size_t>(kind)];
  p[1] = ' ';
  if (!name.empty()) std::memcpy(p + 2, name.data(), name.size());
  p[2 + name.size()] = '\n';
  manifest.Length += name.size() + 3;
}

bool Overflowed(const Manifest& manifest) { return manifest.Overflow; }

std::size_t Length(const Manifest& manifest) { return manifest.Length; }

char Element(const Manifest& manifest, std::size_t position) {
  if (position < 1 || position > Text_Size) throw Constraint_Error("manifest position out of range");
  return manifest.Text[position - 1];
}

std::string_view Text(const Manifest& manifest) { return std::string_view(manifest.Text, manifest.Length); }

std::size_t Put_Item(std::string_view text, std::uint8_t* buffer, std::size_t buffer_length,
                     std::size_t position) {
  // Testing position first keeps the unsigned subtraction from wrapping. An item takes at least 4
  // bytes, even for an empty text, so an unchanged position can only mean that it did not fit.
  if (position > buffer_length || Item_Size(text.size()) > buffer_length - position) return position;
  std::uint32_t n = static_cast<std::uint32_t>(text.size());
  std::uint8_t* p = buffer + position;
  // The length goes out low byte first, whatever the host's byte order. A text of 5 bytes gives 5,
  // 0, 0, 0, then the text and 3 zero bytes, 12 in all.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(n >> (8 * i));
  if (n > 0) std::memcpy(p + 4, text.data(), n);
  std::size_t size = Item_Size(n);
  std::memset(p + 4 + n, 0, size - 4 - n);
  return position + size;
}

std::size_t Put_Item(const Manifest& manifest, std::uint8_t* buffer, std::size_t buffer_length,
                     std::size_t position) {
  return Put_Item(Text(manifest), buffer, buffer_length, position);
}

}  // namespace Kelm::Launch_Manifests

namespace Kelm::Launch_Manifests::Bindings {

namespace {

using Kelm::Image;

std::string_view Line_Of(std::string_view text, int number, bool& found) {
  std::size_t start = 0;
  found = false;
  for (int n = 1; start < text.size(); ++n) {
    Parsed_Line line = Parse_Line(text, start);
    if (n == number) {
      found = true;
      return text.substr(line.Line_First, line.Line_Length);
    }
    start = line.Next;
  }
  return {};
}

}  // namespace

void Add_Declaration(Declarations& declarations, Entry_Kind kind, std::string_view name, bool required) {
  if (declarations.Count == Max_Declarations || declarations.Used + name.size() > Names_Size)
    throw Constraint_Error("too many launch declarations");
  if (!name.empty()) std::memcpy(declarations.Names + declarations.Used, name.data(), name.size());
  Declaration_Entry& e = declarations.Entries[declarations.Count];
  e.Kind = kind;
  // First and Last count from 1 and are both inclusive: with 5 bytes used, the name "out" gets 6
  // and 8. An empty name gets a Last one below First, which Name_Of turns into length 0.
  e.First = declarations.Used + 1;
  e.Last = declarations.Used + name.size();
  e.Required = required;
  declarations.Used += name.size();
  ++declarations.Count;
}

int Declaration_Count(const Declarations& declarations) { return declarations.Count; }

Entry_Kind Kind_Of(const Declarations& declarations, int n) {
  Require(n >= 1 && n <= declarations.Count, "Kelm.Launch_Manifests.Bindings.Kind_Of: no such declaration");
  return declarations.Entries[n - 1].Kind;
}

std::string_view Name_Of(const Declarations& declarations, int n) {
  Require(n >= 1 && n <= declarations.Count, "Kelm.Launch_Manifests.Bindings.Name_Of: no such declaration");
  const Declaration_Entry& e = declarations.Entries[n - 1];
  return std::string_view(declarations.Names + e.First - 1, e.Last + 1 - e.First);
}

bool Required_Of(const Declarations& declarations, int n) {
  Require(n >= 1 && n <= declarations.Count, "Kelm.Launch_Manifests.Bindings.Required_Of: no such declaration");
  return declarations.Entries[n - 1].Required;
}

Parsed_Line Parse_Line(std::string_view text, std::size_t start) {
  Parsed_Line line;
  // The last line may lack its newline; it then runs to the end of the text, and Next equals the
  // text size, which ends the callers' loops.
  std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos) {
    end = text.size();
    line.Next = text.size();
  } else {
    line.Next = end + 1;
  }
  line.Line_First = start;
  line.Line_Length = end - start;
  // The name range is set before the line is judged, so Line_Name can return a name for a line
  // that is not valid. For "w in" at offset 0 the name starts at 2 with length 2. A line under 3
  // characters keeps an empty name.
  if (line.Line_Length >= 3) {
    line.Name_First = start + 2;
    line.Name_Length = line.Line_Length - 2;
  }
  if (line.Line_Length < 3 || text[start + 1] != ' ') return line;
  std::size_t kind = Kind_Letters.find(text[start]);
  if (kind == std::string_view::npos) return line;
  if (text.substr(line.Name_First, line.Name_Length).find(' ') != std::string_view::npos) return line;
  // The cast relies on Kind_Letters having its letters in the order of the Entry_Kind values.
  line.Kind = static_cast<Entry_Kind>(kind);
  line.Valid = true;
  return line;
}

std::string_view Line_Name(std::string_view text, int n) {
  std::size_t start = 0;
  for (int k = 1; start < text.size(); ++k) {
    Parsed_Line line = Parse_Line(text, start);
    if (k == n) return text.substr(line.Name_First, line.Name_Length);
    start = line.Next;
  }
  return {};
}

bool Same_Name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void Bind(const Declarations& declarations, std::string_view text, int received_caps,
          const std::uint32_t* words, int word_count, int received_items, Binding& binding) {
  // A cap's Source indexes Unused_Caps, so the count is held to that array's 64 entries; caps
  // received beyond them cannot be bound.
  const int nc = received_caps < Max_Caps ? received_caps : Max_Caps;
  const int nw = word_count < 8 ? word_count : 8;
  const int ni = received_items;
  // Caps and words are numbered from 0, but items starts at 1 and is raised before use, so the
  // first string gets item 2 and needs at least 2 received items.
  int caps = 0, used_words = 0, items = 1;
  // Clears what an earlier call left. A failure below returns at once and keeps the entries bound
  // so far, so they form a full match only when Status is BOUND.
  binding = Binding{};

  auto fail = [&](Binding_Status status, int number) {
    binding.Status = status;
    binding.Number = number;
  };
  auto bad = [&](Manifest_Problem problem, int number) {
    fail(Binding_Status::BAD_MANIFEST, number);
    binding.Problem = problem;
  };

  // Names of the lines already taken, for the repeated-name check.
  std::size_t taken_first[Max_Declarations];
  std::size_t taken_length[Max_Declarations];
  int taken = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // Each accepted line adds one to taken, so this is also the line's number from 1, as Line_Name
    // and Line_Of count.
    const int number = taken + 1;
    Parsed_Line line = Parse_Line(text, start);
    if (!line.Valid) return bad(Manifest_Problem::NOT_A_LINE, number);
    if (taken == Max_Declarations) return bad(Manifest_Problem::TOO_MANY_LINES, number);
    std::string_view name = text.substr(line.Name_First, line.Name_Length);
    for (int k = 0; k < taken; ++k)
      if (Same_Name(text.substr(taken_first[k], taken_length[k]), name))
        return fail(Binding_Status::REPEATED_NAME, number);

    Bound_Entry value;
    value.Bound = true;
    switch (line.Kind) {
      case Entry_Kind::CAP_ENTRY:
        if (caps >= nc) return bad(Manifest_Problem::TOO_FEW_CAPS, number);
        value.Source = caps++;
        break;
      case Entry_Kind::WORD_ENTRY:
        if (used_words >= nw) return bad(Manifest_Problem::TOO_FEW_WORDS, number);
        value.Source = used_words++;
        break;
      case Entry_Kind::STRING_ENTRY:
        if (items >= ni) return bad(Manifest_Problem::TOO_FEW_ITEMS, number);
        value.Source = ++items;
        break;
      case Entry_Kind::LIST_ENTRY: {
        if (used_words >= nw) return bad(Manifest_Problem::TOO_FEW_WORDS, number);
        std::uint32_t n = words[used_words];
        // Compared in 64 bits because the count word can hold more than an int; once it passes, it
        // is no larger than ni and the casts below keep its value. With 5 items received and items
        // at 2, a count of 3 fits: the list takes items 3 to 5.
        if (static_cast<std::int64_t>(ni) - items < static_cast<std::int64_t>(n))
          return bad(Manifest_Problem::TOO_FEW_ITEMS, number);
        value.Source = items + 1;
        value.Count_Word = used_words;
        value.Count = static_cast<int>(n);
        ++used_words;
        items += static_cast<int>(n);
        break;
      }
    }
    taken_first[taken] = line.Name_First;
    taken_length[taken] = line.Name_Length;
    ++taken;

    int found = 0;
    for (int d = 1; d <= declarations.Count; ++d)
      if (Same_Name(Name_Of(declarations, d), name)) {
        found = d;
        break;
      }
    if (found != 0) {
      // Number is a declaration's number here and for a missing argument, but a line's number for
      // a bad manifest or a repeated name. Message looks it up accordingly.
      if (Kind_Of(declarations, found) != line.Kind) return fail(Binding_Status::WRONG_KIND, found);
      binding.Entries[found - 1] = value;
    } else if (line.Kind == Entry_Kind::CAP_ENTRY) {
      // A name that is not declared is no error. Its cap, word or items stay consumed, so later
      // lines keep their places, and a cap is also flagged as unused.
      binding.Unused_Caps[value.Source] = true;
    }
    start = line.Next;
  }
  // Only checked after the last line, since the lines may come in a different order from the
  // declarations.
  for (int d = 1; d <= declarations.Count; ++d)
    if (Required_Of(declarations, d) && !binding.Entries[d - 1].Bound)
      return fail(Binding_Status::MISSING_ARGUMENT, d);
  binding.Status = Binding_Status::BOUND;
}

std::string Message(const Declarations& declarations, std::string_view text, const Binding& binding) {
  switch (binding.Status) {
    case Binding_Status::BOUND:
      return {};
    case Binding_Status::BAD_MANIFEST: {
      std::string m = "the launch call's manifest is wrong at line" + Image(binding.Number);
      std::string name(Line_Name(text, binding.Number));
      switch (binding.Problem) {
        case Manifest_Problem::NOT_A_LINE: {
          bool found = false;
          std::string_view line = Line_Of(text, binding.Number, found);
          m += ": \"";
          // The line comes from the received text, so at most 40 characters are quoted, and each
          // one outside printable ASCII, such as a tab, becomes '?'.
          for (std::size_t i = 0; i < line.size() && i < 40; ++i) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            m += (c >= 32 && c <= 126) ? static_cast<char>(c) : '?';
          }
          m += "\"";
          return m;
        }
        case Manifest_Problem::TOO_MANY_LINES:
          return m + ": too many names";
        case Manifest_Problem::TOO_FEW_CAPS:
          return m + " (" + name + "): more caps than the call sent";
        case Manifest_Problem::TOO_FEW_WORDS:
          return m + " (" + name + "): more words than the call sent";
        case Manifest_Problem::TOO_FEW_ITEMS:
          return m + " (" + name + "): more strings than the call sent";
      }
      return m;
    }
    case Binding_Status::REPEATED_NAME:
      return std::string(Line_Name(text, binding.Number)) + " is given twice";
    case Binding_Status::WRONG_KIND:
      return std::string(Name_Of(declarations, binding.Number)) + " is given as the wrong kind of value";
    case Binding_Status::MISSING_ARGUMENT:
      return "missing argument " + std::string(Name_Of(declarations, binding.Number));
  }
  return {};
}

}  // namespace Kelm::Launch_Manifests::Bindings
