// Class declarations made into class records.
#include "brontel/syntax/syntax_classes.hpp"

#include <vector>

#include "brontel/core/core_bindings.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/syntax/syntax_records.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Classes {

// Collects one class declaration in a caller-held builder and turns it into a class record. The
// setters only store what they are given, in any order, and Add_Class does the checking and reads
// the builder without changing it. It first filters out bindings that have no declared type, then
// works out which remaining methods have a default, and passes both on with the names and
// superclasses.
void Default_Initialize_Builder(Builder_Instance& builder) { builder = Builder_Instance(); }
void Initialize_Builder(Builder_Instance&) {}
// Only the constraints are emptied; names, location and the borrowed bindings pointer keep their
// values, so reusing the builder for another class needs Default_Initialize_Builder.
void Finalize_Builder(Builder_Instance& builder) { builder.Constraints.clear(); }

void Set_Names(Builder_Instance& builder, std::string_view class_text, std::string_view variable_text) {
  builder.Class_Name = Names::To_Name(class_text);
  builder.Variable_Name = Names::To_Name(variable_text);
}

void Add_Constraint(Builder_Instance& builder, std::string_view class_text, std::string_view variable_text) {
  const Core::Types::Reference t = Core::Types::Variable_Type(Core::Tyvars::Tyvar(Names::To_Name(variable_text), 0));
  builder.Constraints.push_back(Core::Predicates::Predicate(class_text, t));
}

void Set_Bindings(Builder_Instance& builder, const Core::Binding_Groups::Instance* bindings) {
  builder.Bindings = bindings;
}

void Set_Location(Builder_Instance& builder, const Source::Source_Location& location) { builder.Location = location; }

const Core::Type_Classes::Instance* Add_Class(const Builder_Instance& builder) {
  // Zero is the builder's initial value for both names, so it marks a name that was not set.
  Kelm::Require(builder.Class_Name > 0 && builder.Variable_Name > 0, "Brontel.Syntax.Classes.Add_Class: no names set");
  Kelm::Require(builder.Bindings != nullptr, "Brontel.Syntax.Classes.Add_Class: no bindings set");

  // A method is known by its declared type: an implicitly typed binding has
  // no scheme for the class to give its method, so it is reported and left
  // out rather than failing later when the class is used.
  const Core::Binding_Groups::Instance* bindings = builder.Bindings;
  bool dropped = false;
  for (const Core::Binding_Groups::Binding_Array& component : bindings->Implicit_Bindings)
    for (const Core::Bindings::Instance* binding : component.Elements()) {
      // Each untyped binding gets its own error, all at the declaration's location rather than the
      // binding's.
      Records::Report_Error(builder.Location,
                            "no type signature for class method " + Names::To_String(binding->Name()));
      dropped = true;
    }
  if (dropped) {
    // The caller's group is const and not owned, so the filtered one is built separately and only
    // the local pointer moves to it.
    Core::Binding_Groups::Instance_Builder kept;
    Core::Binding_Groups::Add_Explicit(kept, bindings->Explicit_Bindings.empty()
                                                 ? Core::Binding_Groups::Binding_Array()
                                                 : bindings->Explicit_Bindings.front());
    bindings = Core::Binding_Groups::Build(kept);
  }

  std::vector<Names::Name> defaulted;
  // This walks the filtered group, so a dropped name cannot be listed as defaulted.
  for (const Names::Name method : Core::Binding_Groups::Varids(*bindings).Elements()) {
    const Core::Bindings::Instance* binding = Core::Binding_Groups::Binding(*bindings, method);
    Kelm::Require(binding != nullptr, "Brontel.Syntax.Classes.Add_Class: a method without its binding");
    // With signatures for == and /= but an equation only for /=, the list holds just /=.
    if (!binding->Alts().Is_Empty()) defaulted.push_back(method);
  }
  return Core::Type_Classes::Add_Class(builder.Class_Name, builder.Variable_Name,
                                       Core::Predicates::Predicate_Array(builder.Constraints), bindings,
                                       Names::Name_Array(std::move(defaulted)));
}

}  // namespace Brontel::Syntax::Classes
