// The root of the value and JSON lists: their one exception and the field kinds.
#pragma once

#include "kelm/base/exceptions.hpp"

namespace Kelm::Lists {

// Raised by every reader of the lists, with a short message naming what was wrong.
KELM_DECLARE_EXCEPTION(Format_Error, Kelm::Exception, "KELM.LISTS.FORMAT_ERROR");

// The kinds of fields of a value list (declared for the interface packages;
// no operation uses them).
enum class Field_Kind {
  Unsigned_Field,
  Signed_Field,
  Boolean_Field,
  Enumeration_Field,
  String_Field,
  Record_Field,
};

}  // namespace Kelm::Lists
