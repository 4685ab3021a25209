// Maps Linux error numbers to the faults the host services answer.
#include "kelm/host/linux_fault.hpp"

#include <cerrno>

namespace Kelm::Host {

Fault Fault_Of_Errno(int error_number) {
  switch (error_number) {
    case EACCES:
    case EPERM:
    case EROFS:
      return Fault::NO_ACCESS;
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:     // a symbolic link where none may be followed
    case EXDEV:     // a link or name that would leave the folder
    case ENAMETOOLONG:
    case EEXIST:
    case ENOTEMPTY:
    case EINVAL:
    case EBUSY:
    case ENXIO:
      return Fault::REQUEST_ERROR;
    case EBADF:
      return Fault::CLOSED;
    default:
      return Fault::UNKNOWN_ERROR;
  }
}

}  // namespace Kelm::Host
