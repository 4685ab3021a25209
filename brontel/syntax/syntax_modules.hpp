// Module header records: import declarations and export lists as the module parser reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brontel::Syntax::Modules {

using String_Vectors = std::vector<std::string>;
using Boolean_Vectors = std::vector<bool>;

// One import declaration, as written; nothing here checks that a module or
// a name exists. A value: copies are independent.
struct Import_Declaration {
  std::string Module_Name;
  std::string Alias_Name;     // after "as"; empty when none
  bool Qualified = false;     // "qualified" precedes the module name
  bool Name_List = false;     // an import list follows
  bool Hiding = false;        // the list names what is not imported
  String_Vectors Names;       // each top-level name, then the names in its parentheses
  Boolean_Vectors Subordinate;  // per element of Names: written inside parentheses
  String_Vectors Wildcards;   // the names written T(..)
  friend bool operator==(const Import_Declaration&, const Import_Declaration&) = default;
};

// One item of an export list.
struct Export_Entry {
  std::string Name;  // the name, or the module's for a module export
  bool With_Constructors = false;  // written T(..)
  String_Vectors Constructors;     // the names in the item's parentheses
  bool Is_Module = false;          // written "module M"
  friend bool operator==(const Export_Entry&, const Export_Entry&) = default;
};
using Export_Entry_Vectors = std::vector<Export_Entry>;

struct Export_List {
  bool Present = false;  // the header has a list
  Export_Entry_Vectors Entries;
  friend bool operator==(const Export_List&, const Export_List&) = default;
};

// Indexes start at 1: an index above the count fails with an
// Assertion_Error, one below 1 with a Constraint_Error; neither changes
// anything.

void Set_Module_Name(Import_Declaration& declaration, std::string_view name, bool qualified);
void Set_Alias(Import_Declaration& declaration, std::string_view alias);
// Marks a list as present, preceded by "hiding" or not.
void Set_Name_List(Import_Declaration& declaration, bool hiding);
void Add_Import_Name(Import_Declaration& declaration, std::string_view name, bool subordinate);
void Add_Wildcard(Import_Declaration& declaration, std::string_view name);

std::string Module_Name(const Import_Declaration& declaration);
// The alias when there is one, else the module's name: the name under which
// its names are visible.
std::string Local_Name(const Import_Declaration& declaration);
bool Is_Qualified(const Import_Declaration& declaration);
bool Has_Name_List(const Import_Declaration& declaration);
bool Is_Hiding(const Import_Declaration& declaration);
// Qualified, a list, or an alias: not a plain import of everything.
bool Has_Modifiers(const Import_Declaration& declaration);
std::int64_t Name_Count(const Import_Declaration& declaration);
std::string Name(const Import_Declaration& declaration, std::int64_t index);
bool Is_Subordinate(const Import_Declaration& declaration, std::int64_t index);
std::int64_t Wildcard_Count(const Import_Declaration& declaration);
std::string Wildcard_Name(const Import_Declaration& declaration, std::int64_t index);

void Set_Present(Export_List& list);
void Add_Export(Export_List& list, std::string_view name);
void Add_Export_With_Constructors(Export_List& list, std::string_view name, bool with_constructors);
// Adds the constructor to the last entry, first appending an entry for the
// type when the last entry is not the type's (only the last is compared).
void Add_Export_Constructor(Export_List& list, std::string_view type_name, std::string_view constructor_name);
void Add_Module_Export(Export_List& list, std::string_view module_name);

bool Has_Export_List(const Export_List& list);
std::int64_t Entry_Count(const Export_List& list);
std::string Entry_Name(const Export_List& list, std::int64_t index);
bool With_Constructors(const Export_List& list, std::int64_t index);
bool Is_Module(const Export_List& list, std::int64_t index);
std::int64_t Constructor_Count(const Export_List& list, std::int64_t index);
std::string Constructor_Name(const Export_List& list, std::int64_t index, std::int64_t constructor);

}  // namespace Brontel::Syntax::Modules
