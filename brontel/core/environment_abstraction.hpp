// The module environment as every other part of the compiler sees it: the
// class environment's operations first, then the rest. It is declared here,
// below the syntax trees and the environment itself, so that Core's
// translation and the syntax trees can ask a module's environment without
// depending on the library that implements it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/core/core_type_classes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/core/data_types.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/environment_exports.hpp"
#include "brontel/foundations/names.hpp"

namespace Brontel::Environment {

// Namespace (type names, value names) is the module scopes' own, declared
// with the interface they ask of an environment.

// What a lookup through imports asks for.
enum class Entity_Kind { Type_Constructor = 0, Constructor = 1, Variable_Binding = 2, Class_Binding = 3 };

// How an import declaration selects names.
enum class Import_Filter { All_Names = 0, Only_Names = 1, Except_Names = 2, No_Names = 3 };

class Abstraction;
// Environments live on the heap and are always handled through references.
using Reference = Abstraction*;
using Reference_Array = std::vector<Reference>;
using Class_Array = std::vector<const Core::Type_Classes::Instance*>;
using Data_Type_Array = std::vector<const Data_Types::Instance*>;

class Abstraction : public Core::Type_Classes::Class_Environment {
 public:
  // The module's name.
  virtual std::string Name() const = 0;
  virtual Reference_Array Imported_Environments() const = 0;
  virtual bool Has_Own_Entity(Names::Name name, Entity_Kind kind) const = 0;
  virtual bool Has_Entity(Names::Name name, Entity_Kind kind) const = 0;
  // The environment's own type environment, not a copy.
  virtual const Core::Type_Env::Instance* Type_Env() const = 0;
  virtual const Core::Schemes::Instance* Constructor_Scheme(Names::Name constructor) const = 0;
  virtual Calculus::Term Constructor_Definition(Names::Name constructor) const = 0;
  virtual const Data_Types::Instance* Constructor_Data_Type(Names::Name constructor) const = 0;
  virtual const Data_Types::Instance* Get_Type_Constructor(Names::Name type_constructor) const = 0;
  // A data type of this module's type constructors with a constructor that
  // has the field label, or none.
  virtual const Data_Types::Instance* Label_Data_Type(std::string_view label) const = 0;
  virtual void Add_Binding_Group(const Core::Binding_Groups::Instance* group) = 0;
  virtual void Add_Data_Type(const Data_Types::Instance* data_type) = 0;
  virtual void Declare_Class(const Core::Type_Classes::Instance* class_record) = 0;
  // LOCATION: the declaration's, where what its elaboration finds is
  // reported (none for an instance read from an image).
  virtual void Declare_Instance(Names::Name class_name, const Core::Predicates::Predicate_Array& context,
                                Core::Types::Reference instance_type, const Core::Binding_Groups::Instance* bindings,
                                const Source::Source_Location& location) = 0;
  virtual void Import_Environment(Reference imported, Import_Filter filter, const Names::Name_Array& type_names,
                                  const Names::Name_Array& value_names) = 0;
  // A foreign import: the name stands for the outside entity.
  virtual void Add_Value(std::string_view name, std::string_view entity, Core::Types::Reference type) = 0;
  virtual void Add_Foreign_Export(std::string_view name, std::string_view binding, Core::Types::Reference signature) = 0;
  virtual bool Contains_Foreign_Export(std::string_view name) const = 0;
  virtual std::string Foreign_Export_Binding(std::string_view name) const = 0;
  virtual Core::Types::Reference Foreign_Export_Signature(std::string_view name) const = 0;
  virtual std::string Foreign_Export_Module(std::string_view name) const = 0;
  virtual Names::Name_Array Foreign_Exports() const = 0;
  virtual void Add_Scheme(std::string_view name, const Core::Schemes::Instance* scheme) = 0;
  virtual void Elaborate() = 0;
  virtual bool Has_Value(std::string_view name) const = 0;
  virtual Names::Name_Array Own_Bindings() const = 0;
  virtual bool Is_Own(std::string_view name) const = 0;
  virtual void Add_Synonym(std::string_view name) = 0;
  virtual std::string Synonym_Global_Name(std::string_view name) const = 0;
  virtual Names::Name_Array Own_Synonyms() const = 0;
  virtual void Clear_Exports_All() = 0;
  virtual void Add_Export(std::string_view name, Namespace space) = 0;
  virtual void Add_Reexported_Name(std::string_view name, std::string_view origin, Namespace space) = 0;
  virtual Names::Name_Array Reexported_Names(Namespace space) const = 0;
  virtual std::string Reexport_Origin(std::string_view name, Namespace space) const = 0;
  virtual bool Is_In_Scope(std::string_view name, Namespace space) const = 0;
  virtual std::string Global_Name(std::string_view name, Namespace space) const = 0;
  virtual std::string Export_Origin(std::string_view name, Namespace space) const = 0;
  virtual bool Is_Exported(std::string_view name, Namespace space) const = 0;
  virtual bool Exports_All() const = 0;
  virtual Names::Name_Array Exported_Names(Namespace space) const = 0;
  virtual std::string Qualified_Name(std::string_view name) const = 0;
  virtual std::string Unqualified_Name(std::string_view text) const = 0;
  virtual std::string Global_Value_Name(std::string_view name) const = 0;
  virtual Names::Name_Array Own_Names() const = 0;
  virtual Class_Array Own_Classes() const = 0;
  virtual Data_Type_Array Own_Data_Types() const = 0;
  virtual Core::Type_Classes::Instance_Array Own_Instances() const = 0;
  // What a use of the value name written unqualified says when the imports
  // bring two different entities under it and the module defines none
  // itself (the type environment binds it to no scheme then); else empty.
  virtual std::string Ambiguity(std::string_view) const { return std::string(); }
  // The value's calculus with its free names made global, translated from
  // its binding on first use.
  virtual Calculus::Term Link_Value(std::string_view name) = 0;
};

}  // namespace Brontel::Environment
