// Type classes: class records, the class environment interface, and context reduction over it.
#pragma once

#include <cstdint>
#include <vector>

#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/core/core_type_instances.hpp"
#include "brontel/core/node_allocators.hpp"
#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Type_Classes {

// A predicate that no instance proves: «No instance found for Num Bool». A
// check failure, never a diagnostic; defaulting catches exactly this one.
KELM_DECLARE_EXCEPTION(No_Instance_Found, Kelm::Constraint_Error, "CONSTRAINT_ERROR");

// How deeply entailment and head-normal form follow instance contexts. A
// context that leads back to what it proves (instance Loop a => Loop a), or
// grows without end, stops here as an unproved predicate.
inline constexpr int Max_Instance_Depth = 64;

// A class: its variable, superclasses, methods and default methods. Made by
// Add_Class, never changed and never freed.
class Instance {
 public:
  std::int64_t Predicate_Count() const { return static_cast<std::int64_t>(Predicates.size()); }
  std::int64_t Defaulted_Count() const { return static_cast<std::int64_t>(Defaulted.size()); }

  // Equal counts and names, pairwise equal superclass predicates (the same
  // type nodes), the very same binding group, equal default lists.
  friend bool operator==(const Instance& a, const Instance& b) {
    return a.Class_Id == b.Class_Id && a.Var_Id == b.Var_Id && a.Predicates == b.Predicates &&
           a.Bindings == b.Bindings && a.Defaulted == b.Defaulted;
  }

  Names::Name Class_Id = 0;
  Names::Name Var_Id = 0;
  // The superclass predicates in declaration order (element 0 is the first).
  std::vector<Core::Predicates::Instance> Predicates;
  // One explicitly typed binding per method, with the method's scheme.
  const Binding_Groups::Instance* Bindings = nullptr;
  // The methods with a default definition, in method order.
  std::vector<Names::Name> Defaulted;
};

using Instance_Array = Bounded_Array<const Type_Instances::Instance*>;

// What context reduction asks of the classes and instances in scope; the
// module environment implements it.
class Class_Environment {
 public:
  virtual ~Class_Environment() = default;
  // The class of that name. Asking for a class the environment does not
  // have is a contract violation.
  virtual const Instance* Get_Class(Names::Name class_name) const = 0;
  // The instances of the class, in the order By_Instance tries them.
  virtual Instance_Array Get_Instances(Names::Name class_name) const = 0;
};

// A new class record holding copies of the arrays. Preconditions: both names
// are positive.
const Instance* Add_Class(Names::Name class_name, Names::Name var_name,
                          const Core::Predicates::Predicate_Array& superclasses,
                          const Binding_Groups::Instance* bindings, const Names::Name_Array& defaulted);

struct Defaulted_Position {
  bool Found;
  // From 1 when found; else Defaulted_Count.
  std::int64_t Position;
};
Defaulted_Position Is_Defaulted(const Instance& c, Names::Name method);
// The method names in the binding group's order (explicit bindings first).
Names::Name_Array Methods(const Instance& c);
// The declared scheme of a method. Precondition: a method of the class.
const Schemes::Instance* Method_Scheme(const Instance& c, Names::Name method);
Names::Name_Array Superclass_Names(const Instance& c);

// The class and, depth first in declaration order, the classes above it;
// a class reached along two paths is listed twice. A class already on the
// path that leads to it is not followed again, so cyclic declarations end.
Names::Name_Array By_Super(const Class_Environment& e, Names::Name class_name);

// One-way match of an instance head against a predicate of the same class.
Types::Match_Result Match_Predicate(const Core::Predicates::Instance& head, const Core::Predicates::Instance& p);

struct Instance_Result {
  Core::Predicates::Predicate_Array Predicates;
  bool Found;
};
// The context of the first instance whose head matches, under the match.
Instance_Result By_Instance(const Class_Environment& e, const Core::Predicates::Instance& p);

// Whether P follows from Ps through superclasses and instances; never fails.
bool Entails(const Class_Environment& e, const Core::Predicates::Predicate_Array& ps,
             const Core::Predicates::Instance& p);

// P reduced by instances to predicates on variables; raises
// No_Instance_Found naming the predicate that nothing proves.
Core::Predicates::Predicate_Array To_HNF(const Class_Environment& e, const Core::Predicates::Instance& p);
Core::Predicates::Predicate_Array To_HNFs(const Class_Environment& e, const Core::Predicates::Predicate_Array& ps);

// Ps without those entailed by the kept ones and the ones after them.
Core::Predicates::Predicate_Array Simplify(const Class_Environment& e, const Core::Predicates::Predicate_Array& ps);

struct Reduce_Result {
  Core::Predicates::Predicate_Array Predicates;
  bool Success;
};
// Simplify of To_HNFs; Success is True whenever it returns.
Reduce_Result Reduce(const Class_Environment& e, const Core::Predicates::Predicate_Array& ps);

}  // namespace Brontel::Core::Type_Classes
