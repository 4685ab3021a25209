// Module environments for the tests of Core's translation: every operation throws unless a test environment gives it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "brontel/core/data_types.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/class_environment_support.hpp"

namespace Environment_Support {

namespace Env = Brontel::Environment;
namespace Core = Brontel::Core;
namespace N = Brontel::Names;
using Brontel::Calculus::Term;

// Every operation fails, so that a test sees at once what the code under
// test asks of the environment beyond what the test provides.
class Throwing_Environment : public Env::Abstraction {
 public:
  // Gives each override below its failure: the message carries the operation's name, as in "test
  // environment: Get_Class is not provided". Being [[noreturn]], it lets an override with a result
  // type end without a return statement; a version that could return would leave those bodies
  // running off their end.
  [[noreturn]] static void Unused(const char* what) {
    throw Kelm::Program_Error(std::string("test environment: ") + what + " is not provided");
  }
  // Overrides pass their own name as literal text, so a renamed operation needs its string changed
  // by hand as well; the compiler checks only the signature, through override.
  const Core::Type_Classes::Instance* Get_Class(N::Name) const override { Unused("Get_Class"); }
  Core::Type_Classes::Instance_Array Get_Instances(N::Name) const override { Unused("Get_Instances"); }
  std::string Name() const override { Unused("Name"); }
  Env::Reference_Array Imported_Environments() const override { Unused("Imported_Environments"); }
  // Test_Environment answers Has_Entity but not this one, so code that asks whether an entity is
  // the module's own still throws there.
  bool Has_Own_Entity(N::Name, Env::Entity_Kind) const override { Unused("Has_Own_Entity"); }
  bool Has_Entity(N::Name, Env::Entity_Kind) const override { Unused("Has_Entity"); }
  // Stays a failure in Test_Environment too: a test hands its type environment to the inference
  // context directly, and translation must not look for it here.
  const Core::Type_Env::Instance* Type_Env() const override { Unused("Type_Env"); }
  const Core::Schemes::Instance* Constructor_Scheme(N::Name) const override { Unused("Constructor_Scheme"); }
  Term Constructor_Definition(N::Name) const override { Unused("Constructor_Definition"); }
  // Test_Environment does not override this, although its constructor table holds the data type of
  // each constructor; code that needs it under test has to have the override added first.
  const Brontel::Data_Types::Instance* Constructor_Data_Type(N::Name) const override {
    Unused("Constructor_Data_Type");
  }
  const Brontel::Data_Types::Instance* Get_Type_Constructor(N::Name) const override {
    Unused("Get_Type_Constructor");
  }
  const Brontel::Data_Types::Instance* Label_Data_Type(std::string_view) const override { Unused("Label_Data_Type"); }
  // The operations that add or declare something keep throwing in Test_Environment. Its contents
  // come from its own Add and from its Classes member, so code under test cannot change the
  // environment unnoticed.
  void Add_Binding_Group(const Core::Binding_Groups::Instance*) override { Unused("Add_Binding_Group"); }
  void Add_Data_Type(const Brontel::Data_Types::Instance*) override { Unused("Add_Data_Type"); }
  void Declare_Class(const Core::Type_Classes::Instance*) override { Unused("Declare_Class"); }
  void Declare_Instance(N::Name, const Core::Predicates::Predicate_Array&, Core::Types::Reference,
                        const Core::Binding_Groups::Instance*, const Brontel::Source::Source_Location&) override {
    Unused("Declare_Instance");
  }
  void Import_Environment(Env::Reference, Env::Import_Filter, const N::Name_Array&, const N::Name_Array&) override {
    Unused("Import_Environment");
  }
  void Add_Value(std::string_view, std::string_view, Core::Types::Reference) override { Unused("Add_Value"); }
  void Add_Foreign_Export(std::string_view, std::string_view, Core::Types::Reference) override {
    Unused("Add_Foreign_Export");
  }
  bool Contains_Foreign_Export(std::string_view) const override { Unused("Contains_Foreign_Export"); }
  std::string Foreign_Export_Binding(std::string_view) const override { Unused("Foreign_Export_Binding"); }
  Core::Types::Reference Foreign_Export_Signature(std::string_view) const override {
    Unused("Foreign_Export_Signature");
  }
  std::string Foreign_Export_Module(std::string_view) const override { Unused("Foreign_Export_Module"); }
  N::Name_Array Foreign_Exports() const override { Unused("Foreign_Exports"); }
  void Add_Scheme(std::string_view, const Core::Schemes::Instance*) override { Unused("Add_Scheme"); }
  void Elaborate() override { Unused("Elaborate"); }
  bool Has_Value(std::string_view) const override { Unused("Has_Value"); }
  N::Name_Array Own_Bindings() const override { Unused("Own_Bindings"); }
  bool Is_Own(std::string_view) const override { Unused("Is_Own"); }
  void Add_Synonym(std::string_view) override { Unused("Add_Synonym"); }
  std::string Synonym_Global_Name(std::string_view) const override { Unused("Synonym_Global_Name"); }
  N::Name_Array Own_Synonyms() const override { Unused("Own_Synonyms"); }
  void Clear_Exports_All() override { Unused("Clear_Exports_All"); }
  void Add_Export(std::string_view, Env::Namespace) override { Unused("Add_Export"); }
  void Add_Reexported_Name(std::string_view, std::string_view, Env::Namespace) override {
    Unused("Add_Reexported_Name");
  }
  N::Name_Array Reexported_Names(Env::Namespace) const override { Unused("Reexported_Names"); }
  std::string Reexport_Origin(std::string_view, Env::Namespace) const override { Unused("Reexport_Origin"); }
  bool Is_In_Scope(std::string_view, Env::Namespace) const override { Unused("Is_In_Scope"); }
  std::string Global_Name(std::string_view, Env::Namespace) const override { Unused("Global_Name"); }
  std::string Export_Origin(std::string_view, Env::Namespace) const override { Unused("Export_Origin"); }
  bool Is_Exported(std::string_view, Env::Namespace) const override { Unused("Is_Exported"); }
  bool Exports_All() const override { Unused("Exports_All"); }
  N::Name_Array Exported_Names(Env::Namespace) const override { Unused("Exported_Names"); }
  std::string Qualified_Name(std::string_view) const override { Unused("Qualified_Name"); }
  std::string Unqualified_Name(std::string_view) const override { Unused("Unqualified_Name"); }
  std::string Global_Value_Name(std::string_view) const override { Unused("Global_Value_Name"); }
  N::Name_Array Own_Names() const override { Unused("Own_Names"); }
  Env::Class_Array Own_Classes() const override { Unused("Own_Classes"); }
  Env::Data_Type_Array Own_Data_Types() const override { Unused("Own_Data_Types"); }
  Core::Type_Classes::Instance_Array Own_Instances() const override { Unused("Own_Instances"); }
  // Also left throwing by Test_Environment, so a translation that tries to link a value through
  // the environment ends the test with this message.
  Term Link_Value(std::string_view) override { Unused("Link_Value"); }
};

// Classes and instances of a test class environment, data types and their
// constructors: what translation asks of a module.
class Test_Environment : public Throwing_Environment {
 public:
  // Public so that a test can assign a whole set of classes and then add instances to it. The
  // lookups below read it at the time of the call, so later additions count as well.
  Class_Environment_Support::Test_Classes Classes;

  // Enters a data type under its Id and its constructors under their names. Only the pointer is
  // kept, so the data type must outlive this environment. Adding another type with an equal Id or
  // constructor name replaces that entry without complaint, while constructors of the earlier type
  // whose names are not reused stay in the table.
  void Add(const Brontel::Data_Types::Instance* dt) {
    Data_Types[dt->Id] = dt;
    // Constructors count from 1 up to and including Con_Count, the numbering that Con_Name,
    // Con_Defn and Con_Type share. For a Bool built as True, False this stores True as {dt, 1} and
    // False as {dt, 2}; a type without constructors stores nothing here.
    for (std::int32_t i = 1; i <= dt->Con_Count; ++i) Constructors[Brontel::Data_Types::Con_Name(*dt, i)] = {dt, i};
  }

  // Class questions go straight to Classes, which also decides what an unknown name gives.
  const Core::Type_Classes::Instance* Get_Class(N::Name name) const override { return Classes.Get_Class(name); }
  Core::Type_Classes::Instance_Array Get_Instances(N::Name name) const override {
    return Classes.Get_Instances(name);
  }
  // Answers from the two tables that Add fills. Any other kind gives false instead of throwing,
  // even for a class that Classes holds, so a false answer here does not prove that a class is
  // absent.
  bool Has_Entity(N::Name name, Env::Entity_Kind kind) const override {
    if (kind == Env::Entity_Kind::Type_Constructor) return Data_Types.count(name) != 0;
    if (kind == Env::Entity_Kind::Constructor) return Constructors.count(name) != 0;
    return false;
  }
  // Returns the very pointer given to Add. The name must be known: the requirement comes before
  // at() so that a missing one is reported in the environment's own words and not as a map's range
  // error.
  const Brontel::Data_Types::Instance* Get_Type_Constructor(N::Name name) const override {
    Kelm::Require(Has_Entity(name, Env::Entity_Kind::Type_Constructor), "no such type constructor");
    return Data_Types.at(name);
  }
  // Finds the constructor's data type and position, then has the definition made from them on each
  // call; no term is stored here.
  Term Constructor_Definition(N::Name name) const override {
    Kelm::Require(Has_Entity(name, Env::Entity_Kind::Constructor), "no such constructor");
    const auto& [dt, i] = Constructors.at(name);
    return Brontel::Data_Types::Con_Defn(*dt, i);
  }
  // Takes the same path as Constructor_Definition, so a constructor's scheme and its definition
  // come from one table entry and cannot refer to different data types.
  const Core::Schemes::Instance* Constructor_Scheme(N::Name name) const override {
    Kelm::Require(Has_Entity(name, Env::Entity_Kind::Constructor), "no such constructor");
    const auto& [dt, i] = Constructors.at(name);
    return Brontel::Data_Types::Con_Type(*dt, i);
  }

 private:
  std::map<N::Name, const Brontel::Data_Types::Instance*> Data_Types;
  // The data type and the constructor's position in it, counted from 1.
  std::map<N::Name, std::pair<const Brontel::Data_Types::Instance*, std::int32_t>> Constructors;
};

}  // namespace Environment_Support
