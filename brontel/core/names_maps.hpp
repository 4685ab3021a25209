// Maps from interned names to elements, ordered by name id: the levels of type environments and module tables.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "brontel/foundations/names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Names::Maps {

// Ordered by name id, that is by the order in which the names were first
// interned, never alphabetically. A name id that is not positive fails a
// range check in every operation.
template <class Element_Type>
class Map {
 public:
  using Name_Maps = std::map<Name, Element_Type>;

  Map() = default;
  virtual ~Map() = default;
  Map(const Map&) = default;
  Map& operator=(const Map&) = default;

  // A new map holding that one binding.
  static Map Singleton(Name id, Element_Type element) {
    Map map;
    map.Insert(id, std::move(element));
    return map;
  }

  virtual bool Contains(Name id) const {
    Check_Range(id);
    return Name_Map.find(id) != Name_Map.end();
  }

  // Precondition: Contains.
  virtual const Element_Type& Element(Name id) const {
    Check_Range(id);
    const auto found = Name_Map.find(id);
    Kelm::Require(found != Name_Map.end(), "Element of a name the map does not bind");
    return found->second;
  }

  // Precondition: not Contains.
  virtual void Insert(Name id, Element_Type element) {
    Check_Range(id);
    Kelm::Require(Name_Map.emplace(id, std::move(element)).second, "Insert of a name the map already binds");
  }

  // Precondition: Contains.
  virtual void Replace(Name id, Element_Type element) {
    Check_Range(id);
    const auto found = Name_Map.find(id);
    Kelm::Require(found != Name_Map.end(), "Replace of a name the map does not bind");
    found->second = std::move(element);
  }

  // Each binding in ascending name-id order.
  virtual void Iterate(const std::function<void(Name, const Element_Type&)>& procedure) const {
    for (const auto& [id, element] : Name_Map) procedure(id, element);
  }

  // The bound names in ascending order, indexed from 1.
  virtual Name_Array Names() const {
    std::vector<Name> names;
    names.reserve(Name_Map.size());
    for (const auto& binding : Name_Map) names.push_back(binding.first);
    Kelm::Require(names.size() == Name_Map.size(), "map names miscounted");
    return Name_Array(std::move(names));
  }

  Name_Maps Name_Map;

 private:
  static void Check_Range(Name id) {
    if (id <= 0) throw Kelm::Constraint_Error("name id " + std::to_string(id) + " not positive");
  }
};

}  // namespace Brontel::Names::Maps
