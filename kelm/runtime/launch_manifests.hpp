// Declaration texts of a launch: the writer the launcher uses, and the table
// of a program's own declarations with the match of a received text by name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kelm::Launch_Manifests {

inline constexpr std::size_t Text_Size = 4096;

// The kind letters are the characters of "cwsl" indexed by the kind.
enum class Entry_Kind : std::uint8_t { CAP_ENTRY = 0, WORD_ENTRY = 1, STRING_ENTRY = 2, LIST_ENTRY = 3 };

inline constexpr std::string_view Kind_Letters = "cwsl";

// A declaration text being written: lines of a kind letter, a blank and a name.
struct Manifest {
  char Text[Text_Size] = {};
  std::size_t Length = 0;
  bool Overflow = false;
};

// Appends "K NAME\n"; when it would pass 4,096 bytes nothing is written and
// the Overflow flag is set.
void Add(Manifest& manifest, Entry_Kind kind, std::string_view name);
bool Overflowed(const Manifest& manifest);
std::size_t Length(const Manifest& manifest);
// Character at position 1 .. 4,096.
char Element(const Manifest& manifest, std::size_t position);
std::string_view Text(const Manifest& manifest);

// Writes the text as one buffer item just after position (the number of bytes
// of the buffer already used) and returns the new position; when the item does
// not fit before the buffer's end nothing is written and position is returned.
std::size_t Put_Item(const Manifest& manifest, std::uint8_t* buffer, std::size_t buffer_length,
                     std::size_t position);
// The same for any text.
std::size_t Put_Item(std::string_view text, std::uint8_t* buffer, std::size_t buffer_length,
                     std::size_t position);
// Bytes a buffer item of n bytes takes: 4 + 4 * ceil(n / 4).
constexpr std::size_t Item_Size(std::size_t n) { return 4 + (n + 3) / 4 * 4; }

}  // namespace Kelm::Launch_Manifests

namespace Kelm::Launch_Manifests::Bindings {

inline constexpr int Max_Declarations = 96;
inline constexpr std::size_t Names_Size = 4096;
inline constexpr int Max_Caps = 64;

struct Declaration_Entry {
  Entry_Kind Kind = Entry_Kind::CAP_ENTRY;
  std::size_t First = 0;  // name range in Names, from 1
  std::size_t Last = 0;
  bool Required = false;
};

struct Declarations {
  char Names[Names_Size] = {};
  std::size_t Used = 0;
  std::array<Declaration_Entry, Max_Declarations> Entries{};
  int Count = 0;
};

enum class Binding_Status : std::uint8_t { BOUND, BAD_MANIFEST, REPEATED_NAME, WRONG_KIND, MISSING_ARGUMENT };

enum class Manifest_Problem : std::uint8_t { NOT_A_LINE, TOO_MANY_LINES, TOO_FEW_CAPS, TOO_FEW_WORDS, TOO_FEW_ITEMS };

struct Bound_Entry {
  bool Bound = false;
  int Source = 0;      // cap index from 0, word index, item number, or a list's first item
  int Count_Word = 0;  // a list's received count word
  int Count = 0;       // a list's number of texts
};

struct Binding {
  Binding_Status Status = Binding_Status::BOUND;
  std::array<Bound_Entry, Max_Declarations> Entries{};
  std::array<bool, Max_Caps> Unused_Caps{};
  int Number = 0;
  Manifest_Problem Problem = Manifest_Problem::NOT_A_LINE;
};

// Constraint_Error "too many launch declarations" past 96 entries or 4,096
// bytes of names.
void Add_Declaration(Declarations& declarations, Entry_Kind kind, std::string_view name, bool required);
int Declaration_Count(const Declarations& declarations);
// n from 1.
Entry_Kind Kind_Of(const Declarations& declarations, int n);
std::string_view Name_Of(const Declarations& declarations, int n);
bool Required_Of(const Declarations& declarations, int n);

// Matches the declaration text against the declarations; never raises for a
// bad text: the result tells.
void Bind(const Declarations& declarations, std::string_view text, int received_caps,
          const std::uint32_t* words, int word_count, int received_items, Binding& binding);
// The failure text of a binding; empty for BOUND.
std::string Message(const Declarations& declarations, std::string_view text, const Binding& binding);

struct Parsed_Line {
  bool Valid = false;
  Entry_Kind Kind = Entry_Kind::CAP_ENTRY;
  std::size_t Name_First = 0;  // 0-based offsets into the text
  std::size_t Name_Length = 0;
  std::size_t Line_First = 0;
  std::size_t Line_Length = 0;
  std::size_t Next = 0;        // start of the next line
};

// The line that starts at offset start (0-based).
Parsed_Line Parse_Line(std::string_view text, std::size_t start);
// The name on line n (from 1); empty when there is no such line.
std::string_view Line_Name(std::string_view text, int n);
// Names compared with ASCII letters folded to lower case.
bool Same_Name(std::string_view a, std::string_view b);

}  // namespace Kelm::Launch_Manifests::Bindings
