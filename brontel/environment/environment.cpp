// The module environment record: creation, what a module records in it, its
// lookups through imports, and the export bookkeeping with global names.
#include "brontel/environment/environment.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_type_instances.hpp"
#include "brontel/foundations/errors.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/base/number_images.hpp"

namespace Brontel::Environment {

namespace {

// Picks the slot in the paired tables Exports, Reexports and Origins: 0 for type names, 1 for
// value names.
std::size_t Index(Namespace space) { return space == Namespace::Value_Names ? 1 : 0; }

// The names must already be interned ids; this only wraps them in an array.
Names::Name_Array Interned(std::vector<Names::Name> names) { return Names::Name_Array(std::move(names)); }

// Takes a set of strings or a map keyed by strings, told apart at compile time by the element
// type. The result follows the container's iteration order.
template <class Set>
Names::Name_Array Interned_Keys(const Set& set) {
  std::vector<Names::Name> names;
  names.reserve(set.size());
  for (const auto& element : set) {
    if constexpr (std::is_same_v<std::decay_t<decltype(element)>, std::string>)
      names.push_back(Names::To_Name(element));
    else
      names.push_back(Names::To_Name(element.first));
  }
  return Interned(std::move(names));
}

// Looks in this one environment and never in its imports. Value bindings have no table here, so
// Variable_Binding is answered false whatever the key, and Has_Entity and Defining_Import
// therefore never find one.
bool Own_Table_Has(const Instance& e, std::string_view key, Entity_Kind kind) {
  switch (kind) {
    case Entity_Kind::Type_Constructor:
      return e.Tycons.find(key) != e.Tycons.end();
    case Entity_Kind::Constructor:
      return e.Cons.find(key) != e.Cons.end();
    case Entity_Kind::Class_Binding:
      return e.Classes.find(key) != e.Classes.end();
    case Entity_Kind::Variable_Binding:
      return false;
  }
  return false;
}

// The first environment below Env, depth first through the imports in import
// order (Env itself excluded), whose own table holds the key, and the import
// of Env it was reached through. Each environment is looked at once: one
// already searched held nothing below it, or the search would have ended.
struct Holder {
  // Both pointers are null when nothing was found. They are equal when a direct import holds the
  // key itself.
  const Instance* Env = nullptr;
  const Instance* Through = nullptr;
};

Holder Find_Holder(const Instance& env, std::string_view key, Entity_Kind kind) {
  std::unordered_set<const Instance*> visited;
  std::vector<Holder> stack;
  // Pushed in reverse so that the first import is popped first: with imports A and B, all that
  // lies below A is searched before B.
  for (auto i = env.Imports.rbegin(); i != env.Imports.rend(); ++i) stack.push_back({*i, *i});
  while (!stack.empty()) {
    const Holder h = stack.back();
    stack.pop_back();
    // An environment may be on the stack more than once when several imports share it. The test on
    // popping drops the repeats and also ends the walk should imports form a cycle.
    if (!visited.insert(h.Env).second) continue;
    if (Own_Table_Has(*h.Env, key, kind)) return h;
    // Through is passed down unchanged, so at any depth it still names the direct import where the
    // path began.
    for (auto i = h.Env->Imports.rbegin(); i != h.Env->Imports.rend(); ++i)
      if (visited.find(*i) == visited.end()) stack.push_back({*i, h.Through});
  }
  return {};
}

// The environment that answers a lookup of the key: Env itself when its own
// table holds it, else the first holder below it; none when nobody has it.
const Instance* Answering(const Instance& env, std::string_view key, Entity_Kind kind) {
  if (Own_Table_Has(env, key, kind)) return &env;
  return Find_Holder(env, key, kind).Env;
}

const Instance& As_Instance(const Abstraction& environment) {
  // Free functions receive the abstract interface but need the record's tables; another
  // implementation of the interface is refused here.
  const auto* e = dynamic_cast<const Instance*>(&environment);
  Kelm::Require(e != nullptr, "an environment that is not a module environment record");
  return *e;
}

// Selector of position I of N: \$inst. $inst (\1. .. \N. I).
Calculus::Term Selector(std::int64_t i, std::int64_t n) {
  // The lambdas are wrapped from N down to 1 so that 1 ends up outermost. For i = 2 and n = 3 the
  // result is \$inst. $inst (\1. \2. \3. 2): the dictionary is a function that passes its entries
  // to whatever it is applied to.
  Calculus::Term pick = Calculus::Reference_Numbered(i);
  for (std::int64_t k = n; k >= 1; --k) pick = Calculus::Lambda_Numbered(k, pick);
  return Calculus::Lambda_Named("$inst", Calculus::Apply(Calculus::Reference_Named("$inst"), pick));
}

}  // namespace

// Letters, digits, quotes, brackets, commas and non-ASCII bytes give false, so a name containing
// one of them is not treated as an operator by Is_Qualifiable.
bool Is_Symbol_Character(char c) {
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '*': case '+': case '.': case '/':
    case '<': case '=': case '>': case '?': case '@': case '\\': case '^': case '|': case '-':
    case '~': case ':':
      return true;
    default:
      return false;
  }
}

// Decides whether a name gets a module prefix in its global form. True for map and ++; false for
// (,) and 42, which have no letter, for -> and :, and for internal names such as $method:C:m.
// Qualified_Name, Is_Exported and Global_Value_Name all rest on this answer, so a change here
// alters global names and exports together.
bool Is_Qualifiable(std::string_view text) {
  if (text.empty()) return false;
  // Operators must be settled before the first-character tests below, which would otherwise turn
  // away ordinary ones such as <> or $. The emptiness test comes earlier still, because all_of
  // holds for an empty text and text[0] would then be read.
  if (std::all_of(text.begin(), text.end(), Is_Symbol_Character)) {
    if (text[0] == ':') return false;
    static constexpr std::string_view reserved[] = {"..", "=", "\\", "|", "<-", "->", "@", "~", "=>"};
    return std::find(std::begin(reserved), std::end(reserved), text) == std::end(reserved);
  }
  if (text[0] == '#' || text[0] == '<' || text[0] == '$') return false;
  if (text.starts_with("default:")) return false;
  return std::any_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  });
}

std::unique_ptr<Instance> Create(std::string_view module_name) {
  // The steps below set what later calls insist on: Value_Map fails without Values, and
  // Is_In_Scope fails without a type environment. The module exports all its own names until
  // Clear_Exports_All is called.
  auto env = std::make_unique<Instance>();
  env->Values = std::make_shared<Value_Maps>();
  env->Module_Name = Names::To_Name(module_name);
  env->Type_Env_Level = Core::Type_Env::Empty();
  env->Exports_All_Flag = true;
  return env;
}

// ---------------------------------------------------------------- lookups

const Core::Type_Classes::Instance* Instance::Get_Class(Names::Name class_name) const {
  const std::string key = Names::To_String(class_name);
  const Instance* holder = Answering(*this, key, Entity_Kind::Class_Binding);
  // The message names the environment that was asked, as Defining_Import's.
  if (holder == nullptr)
    throw Kelm::Constraint_Error("module " + Kelm::Image(Module_Name) + " cannot reach " + key);
  // The find cannot miss, because Answering returned this holder for having the key in the same
  // table. The constructor and type lookups below rely on the same guarantee.
  return holder->Classes.find(key)->second;
}

Core::Type_Classes::Instance_Array Instance::Get_Instances(Names::Name class_name) const {
  // Own instances, then each import's answer in import order: a depth-first
  // walk on an explicit stack, repeats of shared imports kept.
  std::vector<const Core::Type_Instances::Instance*> result;
  // There is no visited set here, unlike in Find_Holder: an import reached by two paths
  // contributes its instances twice, and the walk relies on imports having no cycle.
  std::vector<const Instance*> stack{this};
  while (!stack.empty()) {
    const Instance* e = stack.back();
    stack.pop_back();
    const auto found = e->Instances.find(class_name);
    if (found != e->Instances.end())
      for (const Instance_Entry& entry : found->second) result.push_back(entry.Element);
    // Reversed for the same reason as in Find_Holder, to make the first import the next one
    // popped.
    for (auto i = e->Imports.rbegin(); i != e->Imports.rend(); ++i) stack.push_back(*i);
  }
  return Core::Type_Classes::Instance_Array(std::move(result));
}

std::string Instance::Name() const { return Names::To_String(Module_Name); }

Reference_Array Instance::Imported_Environments() const { return Reference_Array(Imports.begin(), Imports.end()); }

bool Instance::Has_Own_Entity(Names::Name name, Entity_Kind kind) const {
  return Own_Table_Has(*this, Names::To_String(name), kind);
}

bool Instance::Has_Entity(Names::Name name, Entity_Kind kind) const {
  return Answering(*this, Names::To_String(name), kind) != nullptr;
}

const Core::Schemes::Instance* Instance::Constructor_Scheme(Names::Name constructor) const {
  const std::string key = Names::To_String(constructor);
  const Instance* holder = Answering(*this, key, Entity_Kind::Constructor);
  // An unreachable constructor is a broken precondition here, whereas Get_Class raises a
  // Constraint_Error that names the class; callers in doubt ask Has_Entity first.
  Kelm::Require(holder != nullptr, "Constructor_Scheme of a constructor the environment cannot reach");
  return holder->Cons.find(key)->second.Scheme;
}

Calculus::Term Instance::Constructor_Definition(Names::Name constructor) const {
  const std::string key = Names::To_String(constructor);
  const Instance* holder = Answering(*this, key, Entity_Kind::Constructor);
  Kelm::Require(holder != nullptr, "Constructor_Definition of a constructor the environment cannot reach");
  return holder->Cons.find(key)->second.Defn;
}

const Data_Types::Instance* Instance::Constructor_Data_Type(Names::Name constructor) const {
  const std::string key = Names::To_String(constructor);
  const Instance* holder = Answering(*this, key, Entity_Kind::Constructor);
  Kelm::Require(holder != nullptr, "Constructor_Data_Type of a constructor the environment cannot reach");
  return holder->Cons.find(key)->second.DT;
}

const Data_Types::Instance* Instance::Get_Type_Constructor(Names::Name type_constructor) const {
  const std::string key = Names::To_String(type_constructor);
  const Instance* holder = Answering(*this, key, Entity_Kind::Type_Constructor);
  Kelm::Require(holder != nullptr, "Get_Type_Constructor of a type the environment cannot reach");
  return holder->Tycons.find(key)->second;
}

const Data_Types::Instance* Instance::Label_Data_Type(std::string_view label) const {
  // The module's own data type first, then the one under the least key, so
  // that the answer never hangs on the table's hashing when an imported type
  // shares the label.
  const Data_Types::Instance* best = nullptr;
  const std::string* best_key = nullptr;
  bool best_own = false;
  for (const auto& [key, dt] : Tycons) {
    if (!Data_Types::Has_Label(*dt, label)) continue;
    // Own mixes types, values and classes, so membership alone does not make the entry this
    // module's type; the key must also be the data type's own name.
    const bool own = Own.find(key) != Own.end() && Names::To_String(dt->Id) == key;
    // An own type beats one that is not, and the smaller key decides between equals: own T wins
    // over another module's A, while of two types that are not own, A wins over B.
    if (best == nullptr || (own && !best_own) || (own == best_own && key < *best_key)) {
      best = dt;
      // Points at the key inside the table, which stays put because the loop changes nothing in
      // it.
      best_key = &key;
      best_own = own;
    }
  }
  return best;
}

bool Instance::Is_Own(std::string_view name) const { return Own.find(name) != Own.end(); }

std::string Instance::Ambiguity(std::string_view name) const {
  const auto found = Ambiguous.find(name);
  // Own names share one set across the namespaces: a type of the name is
  // no value of it.
  if (found == Ambiguous.end() || Has_Own_Value(name)) return std::string();
  const std::vector<std::string>& origins = found->second;
  std::string text = "ambiguous name " + std::string(name) + ": it could be ";
  // The first origin gets no separator and the last gets "or": two read as "X or Y", three as "X,
  // Y or Z".
  for (std::size_t i = 0; i < origins.size(); ++i)
    text += (i == 0 ? "" : i + 1 == origins.size() ? " or " : ", ") + origins[i];
  return text;
}

Class_Array Instance::Own_Classes() const {
  Class_Array result;
  result.reserve(Classes.size());
  for (const auto& element : Classes) result.push_back(element.second);
  return result;
}

Data_Type_Array Instance::Own_Data_Types() const {
  Data_Type_Array result;
  result.reserve(Tycons.size());
  for (const auto& element : Tycons) result.push_back(element.second);
  return result;
}

// Instances of this module alone, where Get_Instances also walks the imports. They come grouped by
// class, and within a class in the order of declaration.
Core::Type_Classes::Instance_Array Instance::Own_Instances() const {
  std::vector<const Core::Type_Instances::Instance*> result;
  for (const auto& [class_name, entries] : Instances)
    for (const Instance_Entry& entry : entries) result.push_back(entry.Element);
  return Core::Type_Classes::Instance_Array(std::move(result));
}

Reference Defining_Import(const Abstraction& environment, Names::Name name, Entity_Kind kind) {
  const Instance& env = As_Instance(environment);
  // The environment's own table is not consulted. If it imports A, A imports B and only B holds
  // the name, the answer is A, the import to go through, and not B.
  const Holder h = Find_Holder(env, Names::To_String(name), kind);
  if (h.Env == nullptr)
    throw Kelm::Constraint_Error("module " + Kelm::Image(env.Module_Name) + " cannot reach " +
                                 Names::To_String(name));
  return const_cast<Instance*>(h.Through);
}

const Core::Schemes::Instance* Constructor_Scheme(const Abstraction& environment, std::string_view constructor) {
  const Names::Name name = Names::To_Name(constructor);
  // Asked here first so that the check holds for any implementation of the interface, not just the
  // module record.
  Kelm::Require(environment.Has_Entity(name, Entity_Kind::Constructor),
                "Constructor_Scheme of a constructor the environment cannot reach");
  return environment.Constructor_Scheme(name);
}

// ---------------------------------------------------------------- recording

namespace {

// A second declaration of a name in one module: reported, and skipped.
// Declarations carry no position into the environment.
void Duplicate(const std::string& what) { Errors::Error("", 0, 0, "duplicate definition of " + what); }

}  // namespace

namespace {

// Types, and so their instances, are told apart by name alone, and so are
// classes (their accessors "$method:C:m" and "$super:C:S", defaults and
// instance dictionaries): a second declaration of the name in another
// module would be taken for the first.
template <typename Names_Map>
void Declare_Once(Names_Map& declared, const std::string& name, const std::string& module, const std::string& what,
                  const std::string& plural) {
  // emplace leaves an existing entry alone, so the first module to declare a name stays on record
  // and later clashes are reported against it. A repeat within the same module passes silently,
  // since Duplicate deals with that.
  const auto [found, added] = declared.emplace(name, module);
  if (added || found->second == module) return;
  Errors::Error("", 0, 0,
                what + " " + name + " is declared in both " + found->second + " and " + module + "; " + plural +
                    " are known by their names here, so a program may declare a " + what + " name once");
}

}  // namespace

void Declare_Type_Name(Instance& env, const std::string& type_name, const std::string& module) {
  Declare_Once(env.Declared_Types, type_name, module, "type", "types");
}

void Declare_Class_Name(Instance& env, const std::string& class_name, const std::string& module) {
  Declare_Once(env.Declared_Classes, class_name, module, "class", "classes");
}

// Hands out a mutable map even from a const environment, because the record holds it through a
// shared pointer; the const lookups must take care not to change it.
Value_Maps& Instance::Value_Map() const {
  Kelm::Require(Values != nullptr, "an environment record that Create did not make");
  return *Values;
}

void Instance::Add_Binding_Group(const Core::Binding_Groups::Instance* group) {
  Kelm::Require(group != nullptr, "Add_Binding_Group of no group");
  // A second group replaces the first instead of joining it, while the names that the first put
  // into Own remain.
  Bindings = group;
  for (const Names::Name n : Core::Binding_Groups::Varids(*group).Elements()) Own.insert(Names::To_String(n));
}

void Instance::Add_Data_Type(const Data_Types::Instance* data_type) {
  Kelm::Require(data_type != nullptr, "Add_Data_Type of no data type");
  const std::string type_name = Names::To_String(data_type->Id);
  // Decided before anything is recorded, so a refused type leaves no trace: none of its
  // constructors enter the tables either.
  if (Tycons.find(type_name) != Tycons.end()) {
    // A second declaration in this module is the user's mistake; a key that
    // an import entered is refused as the map refuses it.
    if (Is_Own(type_name)) return Duplicate("data type " + type_name);
    throw Kelm::Constraint_Error("data type " + type_name + " is already declared");
  }
  Tycons.emplace(type_name, data_type);
  Own.insert(type_name);
  Declare_Type_Name(*this, type_name, Name());
  for (std::int32_t i = 1; i <= Data_Types::Con_Count(*data_type); ++i) {
    const Names::Name con = Data_Types::Con_Name(*data_type, i);
    const std::string con_name = Names::To_String(con);
    if (Cons.find(con_name) != Cons.end() && !Is_Own(con_name))
      throw Kelm::Constraint_Error("constructor " + con_name + " is already declared");
    // Another constructor, a method or a foreign import of the module.
    if (Cons.find(con_name) != Cons.end() || Value_Map().Contains(con)) {
      Duplicate("constructor " + con_name);
      // Only this constructor is left out. The data type still lists it, and the numbers and
      // encodings of the others do not change.
      continue;
    }
    const Core::Schemes::Instance* scheme = Data_Types::Con_Type(*data_type, i);
    const Calculus::Term defn = Data_Types::Con_Defn(*data_type, i);
    Value_Map().Insert(con, defn);
    Cons.emplace(con_name, Constructor_Entry{scheme, defn, data_type});
    Own.insert(con_name);
    // Insert returns the extended type environment, which has to be stored back or the constructor
    // would have no scheme in this module.
    Type_Env_Level = Core::Type_Env::Insert(Type_Env_Level, con, scheme);
  }
}

void Instance::Declare_Class(const Core::Type_Classes::Instance* class_record) {
  Kelm::Require(class_record != nullptr, "Declare_Class of no class");
  const Core::Type_Classes::Instance& c = *class_record;
  // A class read without a method group has no methods.
  const Names::Name_Array methods = c.Bindings == nullptr ? Names::Name_Array() : Core::Type_Classes::Methods(c);
  const Names::Name_Array supers = Core::Type_Classes::Superclass_Names(c);
  const std::int64_t u = static_cast<std::int64_t>(methods.Length());
  // The dictionary holds the methods at 1 to u and then the superclasses at u + 1 to n. With two
  // methods and one superclass n is 3, the methods select 1 and 2, and the superclass selects 3.
  // Each selector depends on the total, so all of them must be built with the same n.
  const std::int64_t n = u + static_cast<std::int64_t>(supers.Length());
  const std::string class_name = Names::To_String(c.Class_Id);
  if (Classes.find(class_name) != Classes.end()) {
    if (Is_Own(class_name)) return Duplicate("class " + class_name);
    throw Kelm::Constraint_Error("class " + class_name + " is already declared");
  }
  Classes.emplace(class_name, class_record);
  Own.insert(class_name);
  Declare_Class_Name(*this, class_name, Name());
  // Every method name counts as the module's own, including one that the loop below reports as a
  // duplicate.
  for (const Names::Name m : methods.Elements()) Own.insert(Names::To_String(m));
  std::int64_t i = 0;
  for (const Names::Name m : methods.Elements()) {
    ++i;
    const std::string method = Names::To_String(m);
    // A method named like a constructor or a foreign import of the module
    // keeps only its "$method:" selector, so the dictionary layout stays.
    if (Value_Map().Contains(m)) {
      Duplicate("class method " + method + " of " + class_name);
    } else {
      Type_Env_Level = Core::Type_Env::Insert(Type_Env_Level, m, Core::Type_Classes::Method_Scheme(c, m));
      Value_Map().Insert(m, Selector(i, n));
    }
    // Entered whether or not the plain name was free. The leading $ makes Is_Qualifiable refuse
    // the name, so it never gets a module prefix; the class name inside it keeps the selectors of
    // different classes apart.
    Value_Map().Insert(Names::To_Name("$method:" + class_name + ":" + method), Selector(i, n));
  }
  std::int64_t j = 0;
  for (const Names::Name s : supers.Elements()) {
    ++j;
    // Offset by the u methods that come first in the dictionary.
    Value_Map().Insert(Names::To_Name("$super:" + class_name + ":" + Names::To_String(s)), Selector(u + j, n));
  }
}

void Instance::Declare_Instance(Names::Name class_name, const Core::Predicates::Predicate_Array& context,
                                Core::Types::Reference instance_type,
                                const Core::Binding_Groups::Instance* bindings,
                                const Source::Source_Location& location) {
  const Core::Type_Instances::Instance* element =
      Core::Type_Instances::New_Instance(context, Core::Predicates::Predicate(class_name, instance_type));
  // The subscript creates the class's list at its first instance, and appending keeps declaration
  // order, which Get_Instances passes on. The bindings are only stored with the entry; nothing is
  // translated here, and no name goes into Own.
  Instances[class_name].push_back(Instance_Entry{element, bindings, nullptr, location});
}

void Instance::Add_Value(std::string_view name, std::string_view entity, Core::Types::Reference type) {
  Kelm::Require(type != nullptr, "Add_Value of no type");
  const Names::Name n = Names::To_Name(name);
  // The value map also holds constructors and method selectors, so an import that repeats one of
  // those is reported as well, and the earlier meaning stays.
  if (Value_Map().Contains(n)) return Duplicate("foreign import " + std::string(name));
  Value_Map().Insert(n, Calculus::Reference_Named(entity));
  Own.insert(std::string(name));
  // All type variables of the declared type are generalized with no predicates: a foreign import
  // of type a -> a can be used at every a.
  Type_Env_Level = Core::Type_Env::Insert(
      Type_Env_Level, n, Core::Schemes::Generalize(type->Tyvars(), Core::Predicates::Predicate_Array(), type));
}

void Instance::Add_Scheme(std::string_view name, const Core::Schemes::Instance* scheme) {
  // Gives the name a type and makes it the module's own, but enters no calculus into the value
  // map.
  Type_Env_Level = Core::Type_Env::Insert_Named(Type_Env_Level, name, scheme);
  Own.insert(std::string(name));
}

Names::Name_Array Instance::Own_Bindings() const {
  std::vector<Names::Name> result;
  // A name may be both in the binding group and in the value map; this keeps it to one mention.
  // The group's names come first in their order, then the value map's by ascending id,
  // constructors and $method: and $super: selectors among them.
  std::unordered_set<Names::Name> taken;
  if (Bindings != nullptr)
    for (const Names::Name n : Core::Binding_Groups::Varids(*Bindings).Elements())
      if (taken.insert(n).second) result.push_back(n);
  Value_Map().Iterate([&](Names::Name n, const Calculus::Term&) {
    if (taken.insert(n).second) result.push_back(n);
  });
  return Interned(std::move(result));
}

// ---------------------------------------------------------------- foreign exports

void Instance::Add_Foreign_Export(std::string_view name, std::string_view binding, Core::Types::Reference signature) {
  Kelm::Require(signature != nullptr, "Add_Foreign_Export without a signature");
  if (Contains_Foreign_Export(name)) return Duplicate("foreign export \"" + std::string(name) + "\"");
  Foreign_Export_Entry entry;
  // Stored in global form at once: in module Main the binding run becomes Main.run, while a name
  // that Is_Qualifiable refuses is kept as written. Whether the module really defines it is not
  // checked here.
  entry.Binding = Is_Qualifiable(binding) ? Name() + "." + std::string(binding) : std::string(binding);
  entry.Module = Name();
  entry.Signature = signature;
  Foreign_Export_Table.emplace(std::string(name), std::move(entry));
}

bool Instance::Contains_Foreign_Export(std::string_view name) const {
  return Foreign_Export_Table.find(name) != Foreign_Export_Table.end();
}

std::string Instance::Foreign_Export_Binding(std::string_view name) const {
  const auto found = Foreign_Export_Table.find(name);
  // Asking for a name that was never exported breaks a precondition in this and the next two
  // lookups; Contains_Foreign_Export is the question to ask first.
  Kelm::Require(found != Foreign_Export_Table.end(), "Foreign_Export_Binding of a name not exported");
  return found->second.Binding;
}

Core::Types::Reference Instance::Foreign_Export_Signature(std::string_view name) const {
  const auto found = Foreign_Export_Table.find(name);
  Kelm::Require(found != Foreign_Export_Table.end(), "Foreign_Export_Signature of a name not exported");
  return found->second.Signature;
}

std::string Instance::Foreign_Export_Module(std::string_view name) const {
  const auto found = Foreign_Export_Table.find(name);
  Kelm::Require(found != Foreign_Export_Table.end(), "Foreign_Export_Module of a name not exported");
  return found->second.Module;
}

Names::Name_Array Instance::Foreign_Exports() const { return Interned_Keys(Foreign_Export_Table); }

// ---------------------------------------------------------------- exports and global names

void Instance::Add_Synonym(std::string_view name) {
  Synonyms.insert_or_assign(std::string(name), Qualified_Name(name));
  Own.insert(std::string(name));
}

std::string Instance::Synonym_Global_Name(std::string_view name) const {
  const auto found = Synonyms.find(name);
  // An empty string means that no synonym of that name is known.
  return found == Synonyms.end() ? std::string() : found->second;
}

Names::Name_Array Instance::Own_Synonyms() const {
  std::vector<Names::Name> result;
  // The table can hold synonyms whose global name belongs elsewhere, so both tests are needed: in
  // module A an entry S standing for B.S is left out, even if A has something of its own called S.
  for (const auto& [key, global] : Synonyms)
    if (Own.find(key) != Own.end() && global == Qualified_Name(key)) result.push_back(Names::To_Name(key));
  return Interned(std::move(result));
}

// Until this is called Is_Exported looks only at Own, and the names given to Add_Export have no
// effect on its answer.
void Instance::Clear_Exports_All() { Exports_All_Flag = false; }

void Instance::Add_Export(std::string_view name, Namespace space) { Exports[Index(space)].insert(std::string(name)); }

void Instance::Add_Reexported_Name(std::string_view name, std::string_view origin, Namespace space) {
  Exports[Index(space)].insert(std::string(name));
  // A name re-exported twice keeps the origin given last. It is in Exports as well, so Is_Exported
  // needs no separate case for it.
  Reexports[Index(space)].insert_or_assign(std::string(name), std::string(origin));
}

Names::Name_Array Instance::Reexported_Names(Namespace space) const { return Interned_Keys(Reexports[Index(space)]); }

std::string Instance::Reexport_Origin(std::string_view name, Namespace space) const {
  const String_Maps& map = Reexports[Index(space)];
  const auto found = map.find(name);
  // Only re-exported names have an origin here; a name entered by Add_Export alone ends in this
  // exception.
  if (found == map.end()) throw Kelm::Constraint_Error("no element available because key not in map");
  return found->second;
}

bool Instance::Is_In_Scope(std::string_view name, Namespace space) const {
  if (space == Namespace::Type_Names)
    return Tycons.find(name) != Tycons.end() || Synonyms.find(name) != Synonyms.end() ||
           Classes.find(name) != Classes.end();
  // Constructors are looked up by text first; other values count as in scope when the type
  // environment binds them. An empty name is answered false without being interned.
  if (Cons.find(name) != Cons.end()) return true;
  Kelm::Require(Type_Env_Level != nullptr, "Is_In_Scope of an environment without a type environment");
  return !name.empty() && Core::Type_Env::Contains(Type_Env_Level, Names::To_Name(name));
}

std::string Instance::Global_Name(std::string_view name, Namespace space) const {
  // The module's own definition wins over an import of the same name. In module A an own f gives
  // A.f; otherwise an f recorded as coming from B gives B.f, and a name known to neither comes
  // back unchanged.
  if (Is_Own(name)) return Qualified_Name(name);
  const String_Maps& origins = Origins[Index(space)];
  const auto found = origins.find(name);
  return found != origins.end() ? found->second : std::string(name);
}

std::string Instance::Export_Origin(std::string_view name, Namespace space) const {
  if (!Is_Own(name)) {
    const String_Maps& reexports = Reexports[Index(space)];
    const auto found = reexports.find(name);
    // The recorded origin is itself a name as this module sees it, so it is resolved once more: f
    // re-exported under origin f, with f imported from B, gives B.f. Names that are own or not
    // re-exported get this module's prefix.
    if (found != reexports.end()) return Global_Name(found->second, space);
  }
  return Qualified_Name(name);
}

bool Instance::Is_Exported(std::string_view name, Namespace space) const {
  // This test must precede the next one: a name such as #x is not qualifiable and would otherwise
  // be taken for exported.
  if (name.empty() || name[0] == '#') return false;
  // Names without a module prefix, such as (,) or $method:C:m, are visible to importers whatever
  // the export list says.
  if (!Is_Qualifiable(name)) return true;
  if (Exports_All_Flag) return Is_Own(name);
  return Exports[Index(space)].find(name) != Exports[Index(space)].end();
}

Names::Name_Array Instance::Exported_Names(Namespace space) const { return Interned_Keys(Exports[Index(space)]); }

std::string Instance::Qualified_Name(std::string_view name) const {
  if (!Is_Qualifiable(name)) return std::string(name);
  return Name() + "." + std::string(name);
}

std::string Instance::Unqualified_Name(std::string_view text) const {
  const std::string prefix = Name() + ".";
  // The strict comparison leaves a bare prefix whole, so Main. is not cut down to nothing. In
  // module Main, Main.x gives x and Other.x stays as it is.
  if (text.size() > prefix.size() && text.starts_with(prefix)) return std::string(text.substr(prefix.size()));
  return std::string(text);
}

std::string Instance::Global_Value_Name(std::string_view name) const {
  // Differs from Global_Name for value names in this first step: a name that cannot be qualified
  // is returned at once, even when Origins has an entry for it.
  if (!Is_Qualifiable(name)) return std::string(name);
  if (Is_Own(name)) return Qualified_Name(name);
  const String_Maps& origins = Origins[Index(Namespace::Value_Names)];
  const auto found = origins.find(name);
  return found != origins.end() ? found->second : std::string(name);
}

// One list for all namespaces: a type and a value that share a name appear once.
Names::Name_Array Instance::Own_Names() const { return Interned_Keys(Own); }

}  // namespace Brontel::Environment
