// The interface of nodes that can be walked: types and Core nodes.
#pragma once

#include <functional>

namespace Brontel::Core::Typeable {
class Abstraction;
}

namespace Brontel::Traverseable {

class Abstraction {
 public:
  virtual ~Abstraction() = default;
  // Calls the procedure on the object, then on each traversable part,
  // recursively, in pre-order.
  virtual void Visit(const std::function<void(const Abstraction&)>& procedure) const = 0;
  // The same walk, calling the procedure on the typed Core objects met. The
  // procedure may change what it is given (inference rewrites qualified
  // types through it), so the walk is not const.
  virtual void Visit_Typed(const std::function<void(Core::Typeable::Abstraction&)>& procedure) = 0;
};

}  // namespace Brontel::Traverseable
