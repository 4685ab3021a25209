// Arrays with any first index, in which names, bytes, type variables and types are handed out.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Brontel {

template <class Element>
class Bounded_Array {
 public:
  Bounded_Array() = default;
  // Precondition: the last index fits in 64 bits.
  explicit Bounded_Array(std::vector<Element> elements, std::int64_t first = 1)
      : first_(first), elements_(std::move(elements)) {
    Kelm::Require(first_ > std::numeric_limits<std::int64_t>::min(), "array first index too small");
    Kelm::Require(elements_.empty() ||
                      first_ <= std::numeric_limits<std::int64_t>::max() - static_cast<std::int64_t>(elements_.size() - 1),
                  "array bounds overflow");
  }

  std::int64_t First() const { return first_; }
  std::int64_t Last() const { return first_ + (static_cast<std::int64_t>(elements_.size()) - 1); }
  std::size_t Length() const { return elements_.size(); }
  bool Is_Empty() const { return elements_.empty(); }
  // The element at an index between First and Last; any other index is a
  // constraint error.
  const Element& operator()(std::int64_t index) const {
    if (index < first_ || index > Last())
      throw Kelm::Constraint_Error("array index " + std::to_string(index) + " out of range");
    return elements_[static_cast<std::size_t>(index - first_)];
  }
  // The elements in order. A temporary array hands its elements out by
  // value, so a loop over the elements of a returned array never dangles.
  const std::vector<Element>& Elements() const& { return elements_; }
  std::vector<Element> Elements() && { return std::move(elements_); }
  std::vector<Element> Elements() const&& { return elements_; }

  // Equal when both hold equal elements in the same order, whatever the bounds.
  friend bool operator==(const Bounded_Array& a, const Bounded_Array& b) { return a.elements_ == b.elements_; }

 private:
  std::int64_t first_ = 1;
  std::vector<Element> elements_;
};

}  // namespace Brontel
