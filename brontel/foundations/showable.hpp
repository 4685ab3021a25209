// The interface of everything that has a text.
#pragma once

#include <string>

namespace Brontel::Showable {

class Abstraction {
 public:
  virtual ~Abstraction() = default;
  // The object's text.
  virtual std::string Show() const = 0;
};

}  // namespace Brontel::Showable
