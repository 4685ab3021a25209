// Core binding groups: the bindings of one declaration group, explicit and implicit, and their dependency components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "brontel/core/core_bindings.hpp"
#include "brontel/core/node_allocators.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/showable.hpp"

namespace Brontel::Core::Binding_Groups {

using Binding_Array = Bindings::Binding_Array;
// A list of binding arrays; the arrays are the group's own, the bindings shared.
using Binding_Array_Lists = std::vector<Binding_Array>;

// Immutable once built (by Build, into the binding-groups allocator).
class Instance : public Showable::Abstraction {
 public:
  // Every binding's text, the explicit ones first, joined by ";".
  std::string Show() const override;

  // Empty, or one array of all the explicitly typed bindings.
  Binding_Array_Lists Explicit_Bindings;
  // One array per dependency component of the implicitly typed bindings, as added.
  Binding_Array_Lists Implicit_Bindings;
  // The components of all the bindings, dependencies first.
  Binding_Array_Lists Components;

  // Made by Build, for the lookups by name of a group of thousands of
  // bindings: each name's first binding in search order, and the position
  // from 1 of its first component. A group made otherwise is searched.
  struct Name_Index {
    std::unordered_map<Names::Name, const Bindings::Instance*> First;
    std::unordered_map<Names::Name, std::int64_t> Component;
  };
  std::shared_ptr<const Name_Index> Index;
};

using Reference = const Instance*;

// A group under construction: declare one, add bindings, Build. Construction
// and destruction are the builder's whole life cycle.
class Instance_Builder {
 public:
  Instance Item;
};

// Precondition: no explicit bindings were added yet.
void Add_Explicit(Instance_Builder& builder, const Binding_Array& bindings);
// Takes the array as one dependency component; any number of calls.
void Add_Implicit(Instance_Builder& builder, const Binding_Array& bindings);
// A new group of the builder's bindings with their components computed; the
// builder keeps its contents.
const Instance* Build(const Instance_Builder& builder);

std::int64_t Component_Count(const Instance& group);
// Precondition: 1 <= index <= Component_Count.
Binding_Array Component(const Instance& group, std::int64_t index);
// The position from 1 of the first component with a binding of the name; 0 if none.
std::int64_t Component_Of(const Instance& group, Names::Name name);
// A copy of the first implicit array with a binding of the name; empty if none.
Binding_Array Implicit_Component(const Instance& group, Names::Name name);
// The first binding of the name, explicit ones searched first; null if none.
const Bindings::Instance* Binding(const Instance& group, Names::Name name);
// The names of the explicit bindings, then of the implicit ones, duplicates kept.
Names::Name_Array Varids(const Instance& group);
// Whether some binding of the group refers to the name.
bool Refers_To(const Instance& group, Names::Name name);
// As the group's Show.
std::string Show(const Instance& group);

}  // namespace Brontel::Core::Binding_Groups
