// Directory operations on files by name: existence, kind, size and time, the
// name functions, creating, deleting, renaming, copying and searching, carried
// out by the process's named-file provider.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/runtime/named_files.hpp"

namespace Kelm::Directories {

enum class File_Kind : std::uint8_t { DIRECTORY, ORDINARY_FILE, SPECIAL_FILE };
using File_Size = std::uint64_t;
// A calendar time: nanoseconds since 1970-01-01 00:00:00.
using Time = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;
// Whether a provider time (nanoseconds since 1970-01-01) is a time at all:
// 0 is "not known", and a count of 2^63 or more (after the year 2262) has no
// calendar time, so it is not known either.
bool Is_Known_Time(std::uint64_t provider_time);
// The calendar time of a provider time; one beyond the calendar's range is an
// Assertion_Error (see Is_Known_Time).
Time To_Time(std::uint64_t provider_time);

// Which kinds of entries a search admits; the default admits all three.
struct Filter_Type {
  bool Admits[3] = {true, true, true};
  bool operator[](File_Kind kind) const { return Admits[static_cast<int>(kind)]; }
  bool& operator[](File_Kind kind) { return Admits[static_cast<int>(kind)]; }
};
// A filter that admits only the kinds given.
Filter_Type Only(std::initializer_list<File_Kind> kinds);

enum class Name_Case_Kind : std::uint8_t { UNKNOWN, CASE_SENSITIVE, CASE_INSENSITIVE, CASE_PRESERVING };

struct Directory_Entry_Type {
  bool Is_Valid = false;
  std::string Simple;  // the entry's simple name
  std::string Full;    // the searched directory's full name, '/', the simple name
  bool Time_Unknown = false;
  File_Kind Kind = File_Kind::ORDINARY_FILE;
  Time Modification{};
  File_Size Size = 0;
};

// One listed entry, in the order the provider listed them.
struct Entry_Node {
  std::string Name;
  File_Kind Kind = File_Kind::ORDINARY_FILE;
  File_Size Size = 0;
  std::uint64_t Modification = 0;  // provider time
  std::unique_ptr<Entry_Node> Next;
  Entry_Node() = default;
  // Releases the rest of the list one node at a time, so a long listing does not recurse.
  ~Entry_Node();
};

struct Search_State {
  std::string Directory;  // the searched directory's full name
  std::unique_ptr<Entry_Node> Next;  // the first entry not yet given out
};

// A search; destroying it ends the search as End_Search does.
class Search_Type {
 public:
  Search_Type() = default;
  ~Search_Type();
  Search_Type(const Search_Type&) = delete;
  Search_Type& operator=(const Search_Type&) = delete;
  std::unique_ptr<Search_State> State;  // none when no search is active
};

// A compiled glob: '*' any run, '?' one character, "[...]" one of a set of
// characters and ranges x-y, "{a,b,...}" one of the alternatives, '\' takes the
// next character literally. A pattern matches a whole name, letter case counting.
class Pattern {
 public:
  // False when the text is not a pattern (an unclosed '[' or '{', an empty set,
  // a reversed range, a stray ']' or '}', a '\' at the end, too many alternatives).
  bool Compile(std::string_view text);
  bool Match(std::string_view name) const;

 private:
  struct Token {
    enum Kind_Type : std::uint8_t { LITERAL, ANY_ONE, ANY_RUN, SET } Kind;
    char Literal = 0;
    std::vector<std::pair<unsigned char, unsigned char>> Ranges;
  };
  // One token list for each expansion of the alternatives.
  std::vector<std::vector<Token>> Choices;
};

// Collects a listing into a list of entry nodes.
class Receiver_Type : public Named_Files::Entry_Receiver {
 public:
  bool Want(std::string_view name, Named_Files::Entry_Kind kind) override;
  void Add(std::string_view name, Named_Files::Entry_Kind kind, Named_Files::File_Size size,
           Named_Files::File_Time modification_time) override;

  std::unique_ptr<Entry_Node> FIRST;
  Entry_Node* LAST = nullptr;
  Filter_Type FILTER;
  bool HAS_PATTERN = false;
  Pattern PATTERN;
  bool NAMES_ONLY = false;

 private:
  void Append(std::string_view name, Named_Files::Entry_Kind kind, std::uint64_t size, std::uint64_t time);
};

// Name_Error "'name' is not a valid name" unless the name is valid.
void Check_Name(std::string_view name);

bool Exists(std::string_view name);
File_Kind Kind(std::string_view name);
File_Size Size(std::string_view name);
Time Modification_Time(std::string_view name);
std::string Full_Name(std::string_view name);
std::string Current_Directory();
void Set_Directory(std::string_view directory);
void Create_Directory(std::string_view new_directory, std::string_view form = {});
void Create_Path(std::string_view new_directory, std::string_view form = {});
void Delete_File(std::string_view name);
void Delete_Directory(std::string_view directory);
void Delete_Tree(std::string_view directory);
void Rename(std::string_view old_name, std::string_view new_name);
void Copy_File(std::string_view source_name, std::string_view target_name, std::string_view form = {});

// On names alone.
std::string Simple_Name(std::string_view name);
std::string Base_Name(std::string_view name);
std::string Extension(std::string_view name);
std::string Compose(std::string_view containing_directory, std::string_view name, std::string_view extension = {});
std::string Containing_Directory(std::string_view name);
Name_Case_Kind Name_Case_Equivalence(std::string_view name);

// Searching.
void Start_Search(Search_Type& search, std::string_view directory, std::string_view pattern,
                  const Filter_Type& filter = {});
bool More_Entries(const Search_Type& search);
void Get_Next_Entry(Search_Type& search, Directory_Entry_Type& directory_entry);
void End_Search(Search_Type& search);
void Search(std::string_view directory, std::string_view pattern, const Filter_Type& filter,
            const std::function<void(const Directory_Entry_Type&)>& process);

// On an entry that a search gave.
std::string Simple_Name(const Directory_Entry_Type& directory_entry);
std::string Full_Name(const Directory_Entry_Type& directory_entry);
File_Kind Kind(const Directory_Entry_Type& directory_entry);
File_Size Size(const Directory_Entry_Type& directory_entry);
Time Modification_Time(const Directory_Entry_Type& directory_entry);

}  // namespace Kelm::Directories
