// An environment that hands every operation to a module environment record,
// so that a test can watch or change single operations of an environment.
#pragma once

#include <string>
#include <string_view>

#include "brontel/core/environment_abstraction.hpp"

namespace Environment_Support {

// Calls made on this object are passed to another environment with the same arguments, and the
// answer comes back unchanged. It keeps no tables of its own; the one piece of state is the
// pointer to the inner environment, so changes made through either object are seen through both. A
// test derives from it and overrides the operation it wants to observe or alter, leaving the
// others to forward. Such an override affects calls that arrive through this object, not calls
// that the inner environment makes on itself.
class Forwarding_Environment : public Brontel::Environment::Abstraction {
 public:
  // The pointer is stored without a check and used by the forwarding methods, so it must not be
  // null. It is not owned: the caller keeps the inner environment alive for as long as this object
  // is used.
  explicit Forwarding_Environment(Brontel::Environment::Abstraction* inner) : Inner(inner) {}
  using Namespace = Brontel::Environment::Namespace;
  using Entity_Kind = Brontel::Environment::Entity_Kind;
  using Import_Filter = Brontel::Environment::Import_Filter;
  using Reference = Brontel::Environment::Reference;
  using Reference_Array = Brontel::Environment::Reference_Array;
  using Class_Array = Brontel::Environment::Class_Array;
  using Data_Type_Array = Brontel::Environment::Data_Type_Array;

  const Brontel::Core::Type_Classes::Instance* Get_Class(Brontel::Names::Name class_name) const override {
    return Inner->Get_Class(class_name);
  }
  // The search starts at the inner environment and follows its imports. An override of Get_Class
  // or Imported_Environments in a derived class therefore has no influence on the instances found
  // here.
  Brontel::Core::Type_Classes::Instance_Array Get_Instances(Brontel::Names::Name class_name) const override {
    return Inner->Get_Instances(class_name);
  }
  std::string Name() const override { return Inner->Name(); }
  // The result lists the imports as the inner environment knows them. They are not wrapped, so a
  // caller that walks them leaves this object and its overrides behind.
  Reference_Array Imported_Environments() const override { return Inner->Imported_Environments(); }
  bool Has_Own_Entity(Brontel::Names::Name name, Entity_Kind kind) const override {
    return Inner->Has_Own_Entity(name, kind);
  }
  bool Has_Entity(Brontel::Names::Name name, Entity_Kind kind) const override { return Inner->Has_Entity(name, kind); }
  const Brontel::Core::Type_Env::Instance* Type_Env() const override { return Inner->Type_Env(); }
  const Brontel::Core::Schemes::Instance* Constructor_Scheme(Brontel::Names::Name constructor) const override {
    return Inner->Constructor_Scheme(constructor);
  }
  Brontel::Calculus::Term Constructor_Definition(Brontel::Names::Name constructor) const override {
    return Inner->Constructor_Definition(constructor);
  }
  const Brontel::Data_Types::Instance* Constructor_Data_Type(Brontel::Names::Name constructor) const override {
    return Inner->Constructor_Data_Type(constructor);
  }
  const Brontel::Data_Types::Instance* Get_Type_Constructor(Brontel::Names::Name type_constructor) const override {
    return Inner->Get_Type_Constructor(type_constructor);
  }
  const Brontel::Data_Types::Instance* Label_Data_Type(std::string_view label) const override {
    return Inner->Label_Data_Type(label);
  }
  // The group is passed on by address, like the data type and class records below, and nothing is
  // kept here. Any lifetime the inner environment requires for it applies to the caller unchanged.
  void Add_Binding_Group(const Brontel::Core::Binding_Groups::Instance* group) override {
    Inner->Add_Binding_Group(group);
  }
  void Add_Data_Type(const Brontel::Data_Types::Instance* data_type) override { Inner->Add_Data_Type(data_type); }
  void Declare_Class(const Brontel::Core::Type_Classes::Instance* class_record) override {
    Inner->Declare_Class(class_record);
  }
  // No default is given for the location, and C++ takes default arguments from the static type of
  // a call. A call made directly on this class has to supply all five arguments.
  void Declare_Instance(Brontel::Names::Name class_name, const Brontel::Core::Predicates::Predicate_Array& context,
                        Brontel::Core::Types::Reference instance_type,
                        const Brontel::Core::Binding_Groups::Instance* bindings,
                        const Brontel::Source::Source_Location& location) override {
    Inner->Declare_Instance(class_name, context, instance_type, bindings, location);
  }
  void Import_Environment(Reference imported, Import_Filter filter, const Brontel::Names::Name_Array& type_names,
                          const Brontel::Names::Name_Array& value_names) override {
    // The imported reference is handed over as given. If the caller passes a forwarding
    // environment, the inner one receives that forwarder and not the environment behind it.
    Inner->Import_Environment(imported, filter, type_names, value_names);
  }
  void Add_Value(std::string_view name, std::string_view entity, Brontel::Core::Types::Reference type) override {
    Inner->Add_Value(name, entity, type);
  }
  void Add_Foreign_Export(std::string_view name, std::string_view binding,
                          Brontel::Core::Types::Reference signature) override {
    Inner->Add_Foreign_Export(name, binding, signature);
  }
  bool Contains_Foreign_Export(std::string_view name) const override { return Inner->Contains_Foreign_Export(name); }
  std::string Foreign_Export_Binding(std::string_view name) const override {
    return Inner->Foreign_Export_Binding(name);
  }
  Brontel::Core::Types::Reference Foreign_Export_Signature(std::string_view name) const override {
    return Inner->Foreign_Export_Signature(name);
  }
  std::string Foreign_Export_Module(std::string_view name) const override { return Inner->Foreign_Export_Module(name); }
  Brontel::Names::Name_Array Foreign_Exports() const override { return Inner->Foreign_Exports(); }
  void Add_Scheme(std::string_view name, const Brontel::Core::Schemes::Instance* scheme) override {
    Inner->Add_Scheme(name, scheme);
  }
  // Elaboration runs entirely as a method of the inner environment. To influence what it sees of
  // this module, a test has to change the inner record, since overrides here are not consulted by
  // its own calls.
  void Elaborate() override { Inner->Elaborate(); }
  bool Has_Value(std::string_view name) const override { return Inner->Has_Value(name); }
  Brontel::Names::Name_Array Own_Bindings() const override { return Inner->Own_Bindings(); }
  bool Is_Own(std::string_view name) const override { return Inner->Is_Own(name); }
  void Add_Synonym(std::string_view name) override { Inner->Add_Synonym(name); }
  std::string Synonym_Global_Name(std::string_view name) const override { return Inner->Synonym_Global_Name(name); }
  Brontel::Names::Name_Array Own_Synonyms() const override { return Inner->Own_Synonyms(); }
  void Clear_Exports_All() override { Inner->Clear_Exports_All(); }
  void Add_Export(std::string_view name, Namespace space) override { Inner->Add_Export(name, space); }
  void Add_Reexported_Name(std::string_view name, std::string_view origin, Namespace space) override {
    Inner->Add_Reexported_Name(name, origin, space);
  }
  Brontel::Names::Name_Array Reexported_Names(Namespace space) const override { return Inner->Reexported_Names(space); }
  // An exception raised by the inner environment, such as the one for a missing key, passes
  // through to the caller, as no forwarding method catches anything.
  std::string Reexport_Origin(std::string_view name, Namespace space) const override {
    return Inner->Reexport_Origin(name, space);
  }
  bool Is_In_Scope(std::string_view name, Namespace space) const override { return Inner->Is_In_Scope(name, space); }
  std::string Global_Name(std::string_view name, Namespace space) const override {
    return Inner->Global_Name(name, space);
  }
  std::string Export_Origin(std::string_view name, Namespace space) const override {
    return Inner->Export_Origin(name, space);
  }
  // The export queries are forwarded separately. Overriding Is_Exported leaves Exports_All and
  // Exported_Names answering from the inner environment, so a test that needs a consistent picture
  // has to override them together.
  bool Is_Exported(std::string_view name, Namespace space) const override { return Inner->Is_Exported(name, space); }
  bool Exports_All() const override { return Inner->Exports_All(); }
  Brontel::Names::Name_Array Exported_Names(Namespace space) const override { return Inner->Exported_Names(space); }
  std::string Qualified_Name(std::string_view name) const override { return Inner->Qualified_Name(name); }
  std::string Unqualified_Name(std::string_view text) const override { return Inner->Unqualified_Name(text); }
  // This does not go through Global_Name of this class. A test that changes how names are made
  // global has to override both.
  std::string Global_Value_Name(std::string_view name) const override { return Inner->Global_Value_Name(name); }
  Brontel::Names::Name_Array Own_Names() const override { return Inner->Own_Names(); }
  Class_Array Own_Classes() const override { return Inner->Own_Classes(); }
  Data_Type_Array Own_Data_Types() const override { return Inner->Own_Data_Types(); }
  Brontel::Core::Type_Classes::Instance_Array Own_Instances() const override { return Inner->Own_Instances(); }
  // Linking is not const in the interface, unlike the lookups, so it needs a forwarder that is not
  // const.
  Brontel::Calculus::Term Link_Value(std::string_view name) override { return Inner->Link_Value(name); }

  // The member is public, so derived classes and tests can reach the wrapped environment directly.
  // In the const methods the pointer is const but what it points to is not, so constness of the
  // forwarder does not protect the inner environment.
  Brontel::Environment::Abstraction* Inner;
};

}  // namespace Environment_Support
