// Type variables, fresh variables, set operations on their arrays, and what has free variables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/showable.hpp"

namespace Brontel::Core::Substitutions {
class Instance;
}

namespace Brontel::Core::Tyvars {

// A small value, copied into type nodes and arrays. Its own equality compares
// name and kind; the array operations compare names alone.
class Instance : public Kinds::Has_Kind, public Showable::Abstraction {
 public:
  // Preconditions: the name is positive, the kind not negative.
  Instance(Names::Name id, Kinds::Kind kind);

  Kinds::Kind Kind() const override { return Kind_Value; }
  virtual Names::Name Id() const { return Id_Value; }
  virtual Kinds::Kind Tyvar_Kind() const { return Kind_Value; }
  // The same as Tyvar and Fresh_Tyvar.
  static Instance New_Tyvar(Names::Name id, Kinds::Kind kind);
  static Instance New_Fresh_Tyvar(Kinds::Kind kind);
  // The text of the name.
  std::string Show() const override;

  friend bool operator==(const Instance& a, const Instance& b) {
    return a.Id_Value == b.Id_Value && a.Kind_Value == b.Kind_Value;
  }

 private:
  Names::Name Id_Value;
  Kinds::Kind Kind_Value;
};

// Arrays of variables; every result of this package is indexed from 1.
using Tyvar_Array = Bounded_Array<Instance>;

// A variable with that name and kind.
Instance Tyvar(Names::Name id, Kinds::Kind kind);
// A variable named "$t_" and the next number of the compilation state's
// counter (from 1), of that kind. The call that finds the counter at 2,147,483,647
// fails instead of wrapping.
Instance Fresh_Tyvar(Kinds::Kind kind);

// Each name of A and then B once, in order of first occurrence. The first
// non-empty argument must have a positive first index.
Tyvar_Array Union(const Tyvar_Array& a, const Tyvar_Array& b);
// The elements of A whose name is not in B, in A's order (duplicates stay).
// A must have a positive first index.
Tyvar_Array Difference(const Tyvar_Array& a, const Tyvar_Array& b);
// The elements of A whose name is in B, in A's order (duplicates stay).
// A must have a positive first index.
Tyvar_Array Intersection(const Tyvar_Array& a, const Tyvar_Array& b);

// Collects distinct variables (same name and kind) in order of inclusion.
class Tyvar_Array_Builder {
 public:
  virtual ~Tyvar_Array_Builder() = default;
  virtual void Include(const Instance& v);
  virtual void Include_All(const Tyvar_Array& a);
  // The variables so far, indexed from 1; the builder goes on collecting.
  virtual Tyvar_Array To_Array() const;

 private:
  std::vector<Instance> Tyvar_Vectors;
};

// What has free type variables and accepts a substitution: types, qualified
// types, schemes.
class Container_Abstraction : public Showable::Abstraction {
 public:
  // Whether the variable is among the object's free variables.
  virtual bool Contains(const Instance& v) const = 0;
  // The free variables, each once, indexed from 1.
  virtual Tyvar_Array Tyvars() const = 0;
  // The object with the substitution applied to every type it holds; the
  // object itself when nothing changes.
  virtual const Container_Abstraction* Apply(const Substitutions::Instance& s) const = 0;
};

// The object with each free variable, in Tyvars order, turned into the
// generic type of its position.
const Container_Abstraction* Replace_All(const Container_Abstraction& object);

}  // namespace Brontel::Core::Tyvars
