// The module environment: one module's names, types, constructors, classes,
// instances, exports and foreign exports, its lookups through imports,
// importing another module's environment and linking values for the machine.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_type_classes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/core/data_types.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/core/names_maps.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/environment_exports.hpp"
#include "brontel/foundations/text_maps.hpp"

namespace Brontel::Environment {

// A constructor in scope: its scheme, its Scott encoding and its data type.
struct Constructor_Entry {
  const Core::Schemes::Instance* Scheme = nullptr;
  Calculus::Term Defn = nullptr;
  const Data_Types::Instance* DT = nullptr;
};

// One instance declaration of the module. Bindings is none for an instance
// read from an image; the dictionary lives in Values, never here.
struct Instance_Entry {
  const Core::Type_Instances::Instance* Element = nullptr;
  const Core::Binding_Groups::Instance* Bindings = nullptr;
  Calculus::Term Dictionary = nullptr;
  Source::Source_Location Location;  // the declaration's; none from an image
};

// A foreign export: the global name of the binding that holds the value,
// the module that declared it and the declared type.
struct Foreign_Export_Entry {
  std::string Binding;
  std::string Module;
  Core::Types::Reference Signature = nullptr;
};

using Name_Sets = std::unordered_set<std::string, Text_Hash, std::equal_to<>>;
using String_Maps = Text_Maps<std::string>;
// Ordered by key, for what is reported in one order.
using Ordered_String_Maps = std::map<std::string, std::string, std::less<>>;
using Tycon_Maps = Text_Maps<const Data_Types::Instance*>;
using Con_Maps = Text_Maps<Constructor_Entry>;
using Type_Class_Maps = Text_Maps<const Core::Type_Classes::Instance*>;
using Foreign_Export_Maps = Text_Maps<Foreign_Export_Entry>;
using Instance_Lists = std::vector<Instance_Entry>;
// Ordered by name id.
using Instance_Maps = std::map<Names::Name, Instance_Lists>;
using Value_Maps = Names::Maps::Map<Calculus::Term>;

class Instance;
using Import_Lists = std::vector<Instance*>;

// The symbol characters of operators: ! # $ % & * + . / < = > ? @ \ ^ | - ~ :
bool Is_Symbol_Character(char c);
// Whether a module's qualification and export control apply to the name:
// identifiers and ordinary operators are qualifiable; the compiler's own
// names, constructor operators, reserved operators and names without
// letters ("()", "[]", "(,)") are not.
bool Is_Qualifiable(std::string_view text);

// The only implementation of the environment interface; it also answers the
// module scopes. Its own searches through imports keep a visited set per
// call, so an environment reached along many import paths is searched once.
class Instance final : public Abstraction, public Exports_Abstraction {
 public:
  // Use Create; a default record has no Values map and no type environment.
  Instance() = default;
  // A copy duplicates the containers and the context; it shares the binding
  // group, the Values map and the type environment with the original.
  Instance(const Instance&) = default;
  Instance& operator=(const Instance&) = default;
  ~Instance() override = default;

  // The class environment.
  const Core::Type_Classes::Instance* Get_Class(Names::Name class_name) const override;
  // The module's own instances of the class in declaration order, then those
  // of each import in import order, through their imports in turn; an
  // environment reached along two paths contributes twice.
  Core::Type_Classes::Instance_Array Get_Instances(Names::Name class_name) const override;

  std::string Name() const override;
  Reference_Array Imported_Environments() const override;
  bool Has_Own_Entity(Names::Name name, Entity_Kind kind) const override;
  bool Has_Entity(Names::Name name, Entity_Kind kind) const override;
  const Core::Type_Env::Instance* Type_Env() const override { return Type_Env_Level; }
  // Preconditions of these four: Has_Entity of the name and the kind.
  const Core::Schemes::Instance* Constructor_Scheme(Names::Name constructor) const override;
  Calculus::Term Constructor_Definition(Names::Name constructor) const override;
  const Data_Types::Instance* Constructor_Data_Type(Names::Name constructor) const override;
  const Data_Types::Instance* Get_Type_Constructor(Names::Name type_constructor) const override;
  const Data_Types::Instance* Label_Data_Type(std::string_view label) const override;

  void Add_Binding_Group(const Core::Binding_Groups::Instance* group) override;
  void Add_Data_Type(const Data_Types::Instance* data_type) override;
  void Declare_Class(const Core::Type_Classes::Instance* class_record) override;
  void Declare_Instance(Names::Name class_name, const Core::Predicates::Predicate_Array& context,
                        Core::Types::Reference instance_type, const Core::Binding_Groups::Instance* bindings,
                        const Source::Source_Location& location = {}) override;
  // Imported must be an Instance.
  void Import_Environment(Reference imported, Import_Filter filter, const Names::Name_Array& type_names,
                          const Names::Name_Array& value_names) override;
  void Add_Value(std::string_view name, std::string_view entity, Core::Types::Reference type) override;

  // Precondition: no foreign export of that name.
  void Add_Foreign_Export(std::string_view name, std::string_view binding, Core::Types::Reference signature) override;
  bool Contains_Foreign_Export(std::string_view name) const override;
  // Preconditions of these three: Contains_Foreign_Export.
  std::string Foreign_Export_Binding(std::string_view name) const override;
  Core::Types::Reference Foreign_Export_Signature(std::string_view name) const override;
  std::string Foreign_Export_Module(std::string_view name) const override;
  Names::Name_Array Foreign_Exports() const override;

  void Add_Scheme(std::string_view name, const Core::Schemes::Instance* scheme) override;
  void Elaborate() override;
  bool Has_Value(std::string_view name) const override;
  Names::Name_Array Own_Bindings() const override;
  bool Is_Own(std::string_view name) const override;

  void Add_Synonym(std::string_view name) override;
  std::string Synonym_Global_Name(std::string_view name) const override;
  Names::Name_Array Own_Synonyms() const override;
  void Clear_Exports_All() override;
  void Add_Export(std::string_view name, Namespace space) override;
  void Add_Reexported_Name(std::string_view name, std::string_view origin, Namespace space) override;
  Names::Name_Array Reexported_Names(Namespace space) const override;
  // Raises Constraint_Error for a name that is not re-exported.
  std::string Reexport_Origin(std::string_view name, Namespace space) const override;
  bool Is_In_Scope(std::string_view name, Namespace space) const override;
  std::string Global_Name(std::string_view name, Namespace space) const override;
  std::string Export_Origin(std::string_view name, Namespace space) const override;
  bool Is_Exported(std::string_view name, Namespace space) const override;
  bool Exports_All() const override { return Exports_All_Flag; }
  Names::Name_Array Exported_Names(Namespace space) const override;
  std::string Qualified_Name(std::string_view name) const override;
  std::string Unqualified_Name(std::string_view text) const override;
  std::string Global_Value_Name(std::string_view name) const override;
  Names::Name_Array Own_Names() const override;
  Class_Array Own_Classes() const override;
  Data_Type_Array Own_Data_Types() const override;
  Core::Type_Classes::Instance_Array Own_Instances() const override;
  std::string Ambiguity(std::string_view name) const override;
  // Precondition: Has_Value.
  Calculus::Term Link_Value(std::string_view name) override;

  // What the module scopes ask.
  std::string Name() override { return static_cast<const Instance&>(*this).Name(); }
  bool Is_Exported(std::string_view text, Namespace names) override {
    return static_cast<const Instance&>(*this).Is_Exported(text, names);
  }
  std::string Export_Origin(std::string_view text, Namespace names) override {
    return static_cast<const Instance&>(*this).Export_Origin(text, names);
  }

  // The components, in the record's order.
  Names::Name Module_Name = 0;
  Import_Lists Imports;
  Tycon_Maps Tycons;
  Con_Maps Cons;
  const Core::Binding_Groups::Instance* Bindings = nullptr;
  std::shared_ptr<Value_Maps> Values;
  Core::Inference::Inference_Context Context;
  const Core::Type_Env::Instance* Type_Env_Level = nullptr;
  Type_Class_Maps Classes;
  Instance_Maps Instances;
  Name_Sets Own;
  Name_Sets Exports[2];
  bool Exports_All_Flag = true;
  String_Maps Origins[2];
  String_Maps Reexports[2];
  Name_Sets Linked;
  String_Maps Synonyms;
  Foreign_Export_Maps Foreign_Export_Table;
  // The value names the imports bring unqualified from two or more
  // entities, with those entities' global names in import order; the type
  // environment binds each to no scheme, so neither entity's type is taken.
  Text_Maps<std::vector<std::string>> Ambiguous;
  // Every data type name declared by this module or by any module it
  // reaches through its imports, exported or not, with the declaring
  // module: types are known by their names, so a program declares each
  // name once. Ordered, so that an import declares them in one order.
  Ordered_String_Maps Declared_Types;
  // The same for classes: their accessors, defaults and instance
  // dictionaries are named after the class's name alone.
  Ordered_String_Maps Declared_Classes;

  // Whether Values or the binding group defines the text itself (after this
  // module's qualification is stripped), without asking the imports.
  bool Has_Own_Value(std::string_view name) const;

 private:
  // The Values map; precondition: the record was made by Create.
  Value_Maps& Value_Map() const;
  // Cases (a) and (b) of linking: the own definition of Key, rewritten to
  // global names and kept. Precondition: Has_Own_Value.
  Calculus::Term Link_Own_Value(std::string_view key);
  Calculus::Term Link_Binding(std::string_view key, Names::Name name, const Core::Bindings::Instance& binding);
};

// A new environment of the module; Exports_All holds, everything else is
// empty, the type environment is the shared empty one.
std::unique_ptr<Instance> Create(std::string_view module_name);

// Records that MODULE declares a data type TYPE_NAME among the types ENV
// reaches; a type of that name from another module is reported.
void Declare_Type_Name(Instance& env, const std::string& type_name, const std::string& module);

// Records that MODULE declares a class CLASS_NAME among the classes ENV
// reaches; a class of that name from another module is reported.
void Declare_Class_Name(Instance& env, const std::string& class_name, const std::string& module);

// The import through which the environment reaches the name: the first of
// its imports, in import order, that has the entity. Raises Constraint_Error
// «module  N cannot reach X» (N the module name's number) when none has.
Reference Defining_Import(const Abstraction& environment, Names::Name name, Entity_Kind kind);

// The scheme of a constructor named by its text. Precondition: Has_Entity.
const Core::Schemes::Instance* Constructor_Scheme(const Abstraction& environment, std::string_view constructor);

}  // namespace Brontel::Environment
