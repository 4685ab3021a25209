// Importing one module's environment into another under an import
// declaration's filter: every exported entity under its global name, the
// admitted ones also under their own names, with the origins recorded.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brontel/environment/environment.hpp"
#include "brontel/foundations/errors.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Environment {

namespace {

std::size_t Index(Namespace space) { return space == Namespace::Value_Names ? 1 : 0; }

// What the import reads of the imported environment and the declaration.
class Import {
 public:
  Import(Instance& self, const Instance& imported, Import_Filter filter, const Names::Name_Array& type_names,
         const Names::Name_Array& value_names)
      : Self(self), I(imported), Filter(filter), Type_Names(type_names), Value_Names(value_names) {}

  bool Own(std::string_view n) const { return I.Own.find(n) != I.Own.end(); }

  // The key under which the imported module's importers find N.
  std::string Q(std::string_view n) const { return Own(n) ? I.Qualified_Name(n) : std::string(n); }

  // Whether the imported module passes N on: its own names by its export
  // list; names it imported itself only when they are not qualifiable (a
  // qualifiable one travels only as a re-export).
  bool Exported(std::string_view n, Namespace space) const {
    if (Own(n)) return I.Is_Exported(n, space);
    return !Is_Qualifiable(n) && I.Is_Exported(n, space);
  }

  // Whether the declaration admits N unqualified.
  bool Visible(std::string_view n, Namespace space) const {
    if (!Is_Qualifiable(n)) return true;
    const String_Maps& reexports = I.Reexports[Index(space)];
    if (!Own(n) && reexports.find(n) == reexports.end()) return true;
    switch (Filter) {
      case Import_Filter::All_Names:
        return true;
      case Import_Filter::No_Names:
        return false;
      case Import_Filter::Only_Names:
        return Listed(n, space);
      case Import_Filter::Except_Names:
        return !Listed(n, space);
    }
    return false;
  }

  // Enters E under key K with origin O; the first entry under a key stays,
  // and so does the first origin recorded for it. A key an earlier import
  // entered is looked at again, for an ambiguity.
  template <class Table, class Element>
  void Add(Table& table, const std::string& k, const Element& e, const std::string& o, Namespace space) {
    if (table.emplace(k, e).second || !Self.Is_Own(k)) Record_Origin(k, o, space);
  }

  // A value key that already has another origin is ambiguous, unless the
  // module defines the name itself: both origins are kept for the message
  // of its use.
  void Record_Origin(const std::string& k, const std::string& o, Namespace space) {
    if (k == o) return;
    const auto [found, added] = Self.Origins[Index(space)].emplace(k, o);
    if (space != Namespace::Value_Names || Self.Is_Own(k)) return;
    const auto ambiguous = Self.Ambiguous.find(k);
    if (ambiguous != Self.Ambiguous.end()) {
      std::vector<std::string>& origins = ambiguous->second;
      if (std::find(origins.begin(), origins.end(), o) == origins.end()) origins.push_back(o);
      Hidden.push_back(k);
    } else if (!added && found->second != o) {
      Self.Ambiguous.emplace(k, std::vector<std::string>{found->second, o});
      Hidden.push_back(k);
    }
  }

  template <class Table>
  void Enter_Table(Table& self_table, const Table& imported_table, Namespace space) {
    for (const auto& [n, e] : imported_table) {
      if (!Exported(n, space)) continue;
      const std::string q = Q(n);
      Add(self_table, q, e, q, space);
      if (Visible(n, space)) Add(self_table, n, e, q, space);
    }
  }

  template <class Table>
  void Enter_Reexport(Table& self_table, const Table& imported_table, const std::string& k, const std::string& e,
                      const std::string& o, bool visible, Namespace space) {
    const auto found = imported_table.find(e);
    if (found == imported_table.end()) return;
    Add(self_table, o, found->second, o, space);
    if (visible) Add(self_table, k, found->second, o, space);
  }

  Instance& Self;
  const Instance& I;
  // The ambiguous keys this import entered, to be bound to no scheme.
  std::vector<std::string> Hidden;

 private:
  bool Listed(std::string_view n, Namespace space) const {
    const Names::Name_Array& names = space == Namespace::Type_Names ? Type_Names : Value_Names;
    for (const Names::Name m : names.Elements())
      if (Names::To_String(m) == n) return true;
    return false;
  }

  Import_Filter Filter;
  const Names::Name_Array& Type_Names;
  const Names::Name_Array& Value_Names;
};

// The module of the data type DT, as the environment E records it.
std::string Declaring_Module(const Instance& e, const Data_Types::Instance* dt) {
  const auto found = e.Declared_Types.find(Names::To_String(dt->Id));
  return found == e.Declared_Types.end() ? std::string() : found->second;
}

// A constructor operator is never qualified, so one that the import brings
// of another data type than the one of that name already in scope cannot be
// told from it: its uses are ambiguous, naming both, rather than typed by
// one data type and built by the other.
void Mark_Constructor_Operator_Clashes(Instance& self, Import& im) {
  for (const auto& [n, e] : im.I.Cons) {
    if (Is_Qualifiable(n) || !im.Exported(n, Namespace::Value_Names) || !im.Visible(n, Namespace::Value_Names))
      continue;
    const auto found = self.Cons.find(n);
    if (found == self.Cons.end() || found->second.DT == e.DT || self.Is_Own(n)) continue;
    const std::string first = Declaring_Module(self, found->second.DT) + "." + n;
    const std::string second = Declaring_Module(im.I, e.DT) + "." + n;
    std::vector<std::string>& origins = self.Ambiguous[n];
    for (const std::string& o : {first, second})
      if (std::find(origins.begin(), origins.end(), o) == origins.end()) origins.push_back(o);
    im.Hidden.push_back(n);
  }
}

}  // namespace

void Instance::Import_Environment(Reference imported, Import_Filter filter, const Names::Name_Array& type_names,
                                  const Names::Name_Array& value_names) {
  Kelm::Require(imported != nullptr, "Import_Environment of no environment");
  auto* source = dynamic_cast<Instance*>(imported);
  Kelm::Require(source != nullptr, "Import_Environment of an environment that is not a module environment record");
  Kelm::Require(source != this, "a module cannot import itself");
  const Instance& I = *source;
  Import im(*this, I, filter, type_names, value_names);

  const bool fast = filter == Import_Filter::All_Names && I.Exports_All_Flag && I.Imports.empty();
  Imports.push_back(source);

  im.Enter_Table(Tycons, I.Tycons, Namespace::Type_Names);
  Mark_Constructor_Operator_Clashes(*this, im);
  im.Enter_Table(Cons, I.Cons, Namespace::Value_Names);
  im.Enter_Table(Classes, I.Classes, Namespace::Type_Names);
  im.Enter_Table(Synonyms, I.Synonyms, Namespace::Type_Names);

  for (const auto& [k, e] : I.Reexports[Index(Namespace::Type_Names)]) {
    const std::string o = I.Global_Name(e, Namespace::Type_Names);
    const bool v = im.Visible(k, Namespace::Type_Names);
    im.Enter_Reexport(Tycons, I.Tycons, k, e, o, v, Namespace::Type_Names);
    im.Enter_Reexport(Classes, I.Classes, k, e, o, v, Namespace::Type_Names);
    im.Enter_Reexport(Synonyms, I.Synonyms, k, e, o, v, Namespace::Type_Names);
  }
  for (const auto& [k, e] : I.Reexports[Index(Namespace::Value_Names)]) {
    const std::string o = I.Global_Name(e, Namespace::Value_Names);
    im.Enter_Reexport(Cons, I.Cons, k, e, o, im.Visible(k, Namespace::Value_Names), Namespace::Value_Names);
  }

  // An import with everything of a module that imports nothing shares the
  // module's type environment as the enclosing one; the importer's own
  // bindings keep their schemes.
  if (fast) Type_Env_Level = Core::Type_Env::Compose(Type_Env_Level, I.Type_Env_Level);

  Core::Type_Env::Builder b;
  bool changed = false;
  Core::Type_Env::Iterate(I.Type_Env_Level, [&](Names::Name name, const Core::Schemes::Instance* scheme) {
    const std::string t = Names::To_String(name);
    const std::string q = im.Q(t);
    if (im.Exported(t, Namespace::Value_Names)) {
      if (q != t) {
        b.Builder_Insert(q, scheme);
        changed = true;
      }
      // A name is bound unqualified only where the declaration admits it.
      if (im.Visible(t, Namespace::Value_Names)) {
        im.Record_Origin(t, q, Namespace::Value_Names);
        if (!fast) {
          b.Builder_Insert(t, scheme);
          changed = true;
        }
      }
    } else if (t == "runIO" && q == "Prelude.runIO") {
      // Every importer of the Prelude can run IO, whatever its export list.
      b.Builder_Insert(q, scheme);
      changed = true;
    }
  });
  for (const auto& [k, e] : I.Reexports[Index(Namespace::Value_Names)]) {
    const std::string o = I.Global_Name(e, Namespace::Value_Names);
    const Core::Schemes::Instance* scheme =
        e.empty() ? nullptr : Core::Type_Env::Find(I.Type_Env_Level, Names::To_Name(e));
    if (scheme == nullptr) continue;
    b.Builder_Insert(o, scheme);
    if (im.Visible(k, Namespace::Value_Names)) {
      b.Builder_Insert(k, scheme);
      im.Record_Origin(k, o, Namespace::Value_Names);
    }
    changed = true;
  }
  if (changed) Type_Env_Level = Core::Type_Env::Extend(Type_Env_Level, b);
  // Last, so that neither import's scheme of an ambiguous name shows through.
  if (!im.Hidden.empty()) {
    Core::Type_Env::Builder hidden;
    for (const std::string& k : im.Hidden) hidden.Builder_Insert(k, nullptr);
    Type_Env_Level = Core::Type_Env::Extend(Type_Env_Level, hidden);
  }

  // Every data type and class the import reaches, exported or not, by name
  // so that the reports come in one order; of two declarations of a name the
  // one recorded first stays.
  for (const auto& [type_name, module] : I.Declared_Types) Declare_Type_Name(*this, type_name, module);
  for (const auto& [class_name, module] : I.Declared_Classes) Declare_Class_Name(*this, class_name, module);

  // Foreign exports travel whatever the filter and the export lists say.
  for (const auto& [x, entry] : I.Foreign_Export_Table) {
    const auto found = Foreign_Export_Table.find(x);
    if (found == Foreign_Export_Table.end()) {
      Foreign_Export_Table.emplace(x, entry);
    } else if (found->second.Binding != entry.Binding) {
      Errors::Error("", 0, 0,
                    "foreign export \"" + x + "\" is declared by both " + found->second.Module + " and " +
                        entry.Module);
    }
  }
}

}  // namespace Brontel::Environment
