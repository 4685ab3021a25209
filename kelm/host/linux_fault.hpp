// Outcomes of the host services' Linux work, numbered as the invocation error codes they become.
#pragma once

#include <cstdint>

namespace Kelm::Host {

// The failures a service over Linux reports. Each value is the invocation error
// code that the service's reply carries, so binding a service is a plain cast.
enum class Fault : std::uint32_t {
  NONE = 0,
  REQUEST_ERROR = 5,              // a bad index, name or argument; a missing entry
  NO_ACCESS = 6,                  // a change asked of something read-only
  CLOSED = 8,                     // the object was released
  OPERATION_NOT_IMPLEMENTED = 12, // an operation this host does not offer
  UNKNOWN_ERROR = 14,             // Linux failed for a reason of its own (disk full, I/O)
};

// The fault for a failed Linux call with error number ERROR_NUMBER.
Fault Fault_Of_Errno(int error_number);

}  // namespace Kelm::Host
