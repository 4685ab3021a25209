// Class declarations: what the parser reads of one class declaration, made into the class record of the module.
#pragma once

#include <string_view>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_type_classes.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/source.hpp"

namespace Brontel::Syntax::Classes {

using Predicate_Lists = std::vector<Core::Predicates::Instance>;

// One class declaration under construction. The parser sets its names, adds
// its superclasses, sets its body (the class group already lowered to Core)
// and asks for the class.
struct Builder_Instance {
  Names::Name Class_Name = 0;
  Names::Name Variable_Name = 0;
  // The superclass context in the order written.
  Predicate_Lists Constraints;
  // The method types and default definitions; not owned.
  const Core::Binding_Groups::Instance* Bindings = nullptr;
  // Where the declaration's own diagnostics are reported; no position
  // until Set_Location.
  Source::Source_Location Location{};
};

// Empty constraints, no bindings, no names.
void Default_Initialize_Builder(Builder_Instance& builder);
void Initialize_Builder(Builder_Instance& builder);
void Finalize_Builder(Builder_Instance& builder);

void Set_Names(Builder_Instance& builder, std::string_view class_text, std::string_view variable_text);
// The superclass CLASS applied to the type variable of that name (kind of
// types); the variable is not compared with the class variable.
void Add_Constraint(Builder_Instance& builder, std::string_view class_text, std::string_view variable_text);
void Set_Bindings(Builder_Instance& builder, const Core::Binding_Groups::Instance* bindings);
void Set_Location(Builder_Instance& builder, const Source::Source_Location& location);

// The new class: its methods are the bindings of the group, explicitly typed
// ones first, and a method is defaulted when the body gave it an equation.
// An equation for a name the class declares no type for is reported as the
// error "no type signature for class method " & name at the builder's
// location and left out of the class. Preconditions: names and bindings
// set. The builder is not changed.
const Core::Type_Classes::Instance* Add_Class(const Builder_Instance& builder);

}  // namespace Brontel::Syntax::Classes
