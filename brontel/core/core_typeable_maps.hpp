// Maps keyed by typed Core objects: an ordered map from each object's number to an element.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "brontel/foundations/core_typeable.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Typeable::Maps {

// Only the key's Id is looked at: two objects with the same number share an
// entry. Copies are independent maps; a copy shares the entries until one of
// the two is changed, which is what makes copying a whole inference context
// cheap.
template <class Element_Type>
class Map {
 public:
  using Expr_Maps = std::map<std::int32_t, Element_Type>;

  Map() = default;
  virtual ~Map() = default;
  Map(const Map&) = default;
  Map& operator=(const Map&) = default;

  virtual bool Contains(const Typeable::Abstraction& key) const {
    return Inner != nullptr && Inner->find(key.Id()) != Inner->end();
  }
  // Precondition: Contains.
  virtual const Element_Type& Element(const Typeable::Abstraction& key) const {
    Kelm::Require(Contains(key), "Brontel.Core.Typeable.Maps.Element: key not contained");
    return Inner->find(key.Id())->second;
  }
  // Precondition: the key is not contained yet.
  virtual void Insert(const Typeable::Abstraction& key, const Element_Type& element) {
    Kelm::Require(!Contains(key), "Brontel.Core.Typeable.Maps.Insert: key already contained");
    Own().emplace(key.Id(), element);
  }
  // Precondition: Contains.
  virtual void Replace(const Typeable::Abstraction& key, const Element_Type& element) {
    Kelm::Require(Contains(key), "Brontel.Core.Typeable.Maps.Replace: key not contained");
    Own()[key.Id()] = element;
  }

  std::size_t Length() const { return Inner == nullptr ? 0 : Inner->size(); }

 private:
  // The entries, made private to this map before the first change after a copy.
  Expr_Maps& Own() {
    if (Inner == nullptr)
      Inner = std::make_shared<Expr_Maps>();
    else if (Inner.use_count() > 1)
      Inner = std::make_shared<Expr_Maps>(*Inner);
    return *Inner;
  }

  std::shared_ptr<Expr_Maps> Inner;
};

}  // namespace Brontel::Core::Typeable::Maps
