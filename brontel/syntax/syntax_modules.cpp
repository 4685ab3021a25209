// Import declarations and export lists: setters and checked queries.
#include "brontel/syntax/syntax_modules.hpp"

#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Modules {

namespace {

// The element at a 1-based index, checked against the count.
template <class Vector>
const typename Vector::value_type& At(const Vector& elements, std::int64_t index, const char* what) {
  // The range is settled before the cast, because index 0 less 1 would wrap to a huge std::size_t.
  // With three elements, index 3 passes and reads element 2, while 4 fails; an empty vector has no
  // valid index.
  if (index < 1) throw Kelm::Constraint_Error(std::string(what) + ": index " + std::to_string(index) + " below 1");
  Kelm::Require(index <= static_cast<std::int64_t>(elements.size()), what);
  return elements[static_cast<std::size_t>(index - 1)];
}

// Flags need their own lookup: std::vector<bool> packs its elements, and its const operator[]
// yields a temporary bool. At would return a reference to that temporary, so this returns by
// value.
bool Subordinate_At(const Boolean_Vectors& flags, std::int64_t index) {
  if (index < 1) throw Kelm::Constraint_Error("Syntax.Modules.Is_Subordinate: index " + std::to_string(index) + " below 1");
  Kelm::Require(index <= static_cast<std::int64_t>(flags.size()), "Syntax.Modules.Is_Subordinate: index above the count");
  return flags[static_cast<std::size_t>(index - 1)];
}

}  // namespace

void Set_Module_Name(Import_Declaration& declaration, std::string_view name, bool qualified) {
  declaration.Module_Name = std::string(name);
  declaration.Qualified = qualified;
}
// An empty alias is the same as none, since Local_Name and Has_Modifiers test the text for
// emptiness.
void Set_Alias(Import_Declaration& declaration, std::string_view alias) { declaration.Alias_Name = std::string(alias); }
// The flag is kept apart from Names, so a list without names still differs from no list.
// Add_Import_Name does not set it.
void Set_Name_List(Import_Declaration& declaration, bool hiding) {
  declaration.Name_List = true;
  declaration.Hiding = hiding;
}
// Names and Subordinate are parallel vectors: both grow here by one, so that one index serves Name
// and Is_Subordinate. T(A, B) is stored as T, A, B with the flags false, true, true.
void Add_Import_Name(Import_Declaration& declaration, std::string_view name, bool subordinate) {
  declaration.Names.emplace_back(name);
  declaration.Subordinate.push_back(subordinate);
}
// Wildcards are numbered on their own; Names and Name_Count stay as they were.
void Add_Wildcard(Import_Declaration& declaration, std::string_view name) { declaration.Wildcards.emplace_back(name); }

std::string Module_Name(const Import_Declaration& declaration) { return declaration.Module_Name; }
// Module Data.Map with alias M gives "M"; without an alias it gives "Data.Map".
std::string Local_Name(const Import_Declaration& declaration) {
  return declaration.Alias_Name.empty() ? declaration.Module_Name : declaration.Alias_Name;
}
bool Is_Qualified(const Import_Declaration& declaration) { return declaration.Qualified; }
bool Has_Name_List(const Import_Declaration& declaration) { return declaration.Name_List; }
bool Is_Hiding(const Import_Declaration& declaration) { return declaration.Hiding; }
// Hiding needs no test of its own, as Set_Name_List sets Name_List whenever it sets Hiding.
bool Has_Modifiers(const Import_Declaration& declaration) {
  return declaration.Qualified || declaration.Name_List || !declaration.Alias_Name.empty();
}
std::int64_t Name_Count(const Import_Declaration& declaration) {
  return static_cast<std::int64_t>(declaration.Names.size());
}
std::string Name(const Import_Declaration& declaration, std::int64_t index) {
  return At(declaration.Names, index, "Syntax.Modules.Name: index above the count");
}
bool Is_Subordinate(const Import_Declaration& declaration, std::int64_t index) {
  return Subordinate_At(declaration.Subordinate, index);
}
std::int64_t Wildcard_Count(const Import_Declaration& declaration) {
  return static_cast<std::int64_t>(declaration.Wildcards.size());
}
std::string Wildcard_Name(const Import_Declaration& declaration, std::int64_t index) {
  return At(declaration.Wildcards, index, "Syntax.Modules.Wildcard_Name: index above the count");
}

// The Add_ functions leave Present alone, so Has_Export_List answers true only after this call,
// even when entries were added. A present list may be empty.
void Set_Present(Export_List& list) { list.Present = true; }
// The braces fill Export_Entry by position: Name, With_Constructors, Constructors, Is_Module.
// Swapping the two bool fields in the struct would still compile but exchange their meanings here.
void Add_Export(Export_List& list, std::string_view name) { list.Entries.push_back({std::string(name), false, {}, false}); }
void Add_Export_With_Constructors(Export_List& list, std::string_view name, bool with_constructors) {
  list.Entries.push_back({std::string(name), with_constructors, {}, false});
}
// Adding T with A, then T with B, gives one entry T holding A and B. If U with C follows, a
// further T with D starts a second T entry. The empty test comes first because back() on an empty
// vector is undefined.
void Add_Export_Constructor(Export_List& list, std::string_view type_name, std::string_view constructor_name) {
  if (list.Entries.empty() || list.Entries.back().Name != type_name) Add_Export(list, type_name);
  list.Entries.back().Constructors.emplace_back(constructor_name);
}
void Add_Module_Export(Export_List& list, std::string_view module_name) {
  list.Entries.push_back({std::string(module_name), false, {}, true});
}

bool Has_Export_List(const Export_List& list) { return list.Present; }
std::int64_t Entry_Count(const Export_List& list) { return static_cast<std::int64_t>(list.Entries.size()); }
std::string Entry_Name(const Export_List& list, std::int64_t index) {
  return At(list.Entries, index, "Syntax.Modules.Entry_Name: index above the count").Name;
}
bool With_Constructors(const Export_List& list, std::int64_t index) {
  return At(list.Entries, index, "Syntax.Modules.With_Constructors: index above the count").With_Constructors;
}
bool Is_Module(const Export_List& list, std::int64_t index) {
  return At(list.Entries, index, "Syntax.Modules.Is_Module: index above the count").Is_Module;
}
std::int64_t Constructor_Count(const Export_List& list, std::int64_t index) {
  return static_cast<std::int64_t>(
      At(list.Entries, index, "Syntax.Modules.Constructor_Count: index above the count").Constructors.size());
}
// Two checks in turn: the entry's index against the list, then the constructor's index against
// that entry alone. The entry is held by reference, so only the resulting name is copied.
std::string Constructor_Name(const Export_List& list, std::int64_t index, std::int64_t constructor) {
  const Export_Entry& entry = At(list.Entries, index, "Syntax.Modules.Constructor_Name: index above the count");
  return At(entry.Constructors, constructor, "Syntax.Modules.Constructor_Name: constructor index above the count");
}

}  // namespace Brontel::Syntax::Modules
