// Collects the diagnostics reported while a test runs, silently.
#pragma once

#include "brontel/foundations/errors.hpp"

namespace Diagnostics_Support {

class Collector {
 public:
  Collector() { Brontel::Errors::Begin_Collect(false); }
  ~Collector() { Brontel::Errors::End_Collect(); }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  Brontel::Errors::Diagnostic_Vectors Diagnostics() const { return Brontel::Errors::Diagnostics(); }
};

}  // namespace Diagnostics_Support
