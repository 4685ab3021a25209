// The interface of disposable nodes; every implementation does nothing.
#pragma once

namespace Brontel::Disposable {

class Abstraction {
 public:
  virtual ~Abstraction() = default;
  virtual void Dispose() const = 0;
};

}  // namespace Brontel::Disposable
