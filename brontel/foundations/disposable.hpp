// The interface of nodes that can be disposed of; every implementation does
// nothing, since nodes live in pools or until the process ends.
#pragma once

namespace Brontel::Disposable {

class Abstraction {
 public:
  virtual ~Abstraction() = default;
  virtual void Dispose() const = 0;
};

}  // namespace Brontel::Disposable
