// Class predicates: a type belonging to a class (Eq a, Num Integer).
#pragma once

#include <string>
#include <string_view>

#include "brontel/core/core.hpp"
#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/names.hpp"

namespace Brontel::Core::Predicates {

// A value, copied inside qualifiers and arrays. Two predicates are equal when
// their class names are equal and their types are the very same node.
class Instance : public Core::Abstraction {
 public:
  // Preconditions: the class name is positive, the type not null.
  Instance(Names::Name class_name, Types::Reference for_type);

  // The same as the two Predicate constructors.
  static Instance New_Predicate(Names::Name class_name, Types::Reference for_type);
  static Instance New_Predicate(std::string_view class_name, Types::Reference for_type);
  // The class name's text, a blank and the type's text: «Eq a».
  virtual std::string Show() const;

  friend bool operator==(const Instance& a, const Instance& b) {
    return a.Class_Name == b.Class_Name && a.For_Type == b.For_Type;
  }

  Names::Name Class_Name;
  Types::Reference For_Type;
};

// Arrays of predicates; every result here is indexed from 1.
using Predicate_Array = Bounded_Array<Instance>;

Instance Predicate(Names::Name class_name, Types::Reference for_type);
// The class name is interned first.
Instance Predicate(std::string_view class_name, Types::Reference for_type);
// The class name's text.
std::string Class_Name(const Instance& p);
// No predicates: the empty text; one: its text; more: «(Eq a,Show b)».
std::string Show(const Predicate_Array& predicates);

}  // namespace Brontel::Core::Predicates
