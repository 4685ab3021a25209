// Type constructors: a name and a kind, such as Int, Maybe, [] or (->).
#pragma once

#include <string>

#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/showable.hpp"

namespace Brontel::Core::Tycons {

// A small value, copied into type nodes and data types. Its own equality
// compares name and kind; the types compare constructors by name alone.
class Instance : public Kinds::Has_Kind, public Showable::Abstraction {
 public:
  // Preconditions: the name is positive, the kind not negative.
  Instance(Names::Name id, Kinds::Kind kind);

  Kinds::Kind Kind() const override { return Kind_Value; }
  virtual Names::Name Id() const { return Id_Value; }
  // The same as Tycon.
  static Instance New_Tycon(Names::Name id, Kinds::Kind kind) { return Instance(id, kind); }
  // The text of the name; the kind is not part of it.
  std::string Show() const override;

  friend bool operator==(const Instance& a, const Instance& b) {
    return a.Id_Value == b.Id_Value && a.Kind_Value == b.Kind_Value;
  }

 private:
  Names::Name Id_Value;
  Kinds::Kind Kind_Value;
};

// A constructor with that name and kind.
Instance Tycon(Names::Name id, Kinds::Kind kind);

}  // namespace Brontel::Core::Tycons
