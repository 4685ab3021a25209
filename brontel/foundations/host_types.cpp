// Host types: pure predicates over types, names compared as exact texts.
#include "brontel/foundations/host_types.hpp"

#include <algorithm>
#include <vector>

#include "brontel/foundations/names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Host_Types {

namespace {

bool Is_Applied(Reference t, const char* name) {
  return t->Is_Application() && Constructor_Name(t->Left()) == name;
}

// The number of applications on T's left spine, and the head at its end.
std::int64_t Spine_Length(Reference t, Reference& head) {
  std::int64_t n = 0;
  while (t->Is_Application()) {
    ++n;
    t = t->Left();
  }
  head = t;
  return n;
}

}  // namespace

bool Has_Variables(Reference t) {
  Kelm::Require(t != nullptr, "null type");
  if (t->Is_Constructor()) return false;
  if (t->Is_Application()) return Has_Variables(t->Left()) || Has_Variables(t->Right());
  return true;
}

std::string Constructor_Name(Reference t) {
  Kelm::Require(t != nullptr, "null type");
  return t->Is_Constructor() ? Names::To_String(t->Constructor().Id()) : std::string();
}

bool Is_IO_Type(Reference t) { return Is_Applied(t, "IO"); }

bool Is_List_Type(Reference t) { return Is_Applied(t, "[]"); }

bool Is_Function_Type(Reference t) { return t->Is_Application() && Is_Applied(t->Left(), "(->)"); }

bool Is_Tuple_Type(Reference t) {
  Kelm::Require(t != nullptr, "null type");
  return Core::Types::Tuple_Arity(t) >= 2;
}

Core::Types::Type_Array Argument_Types(Reference t) {
  Kelm::Require(Is_Tuple_Type(t), "Argument_Types of a type that is not a tuple type");
  Reference head = nullptr;
  std::vector<Reference> arguments(static_cast<std::size_t>(Spine_Length(t, head)));
  for (std::size_t i = arguments.size(); i > 0; --i) {
    arguments[i - 1] = t->Right();
    t = t->Left();
  }
  return Core::Types::Type_Array(std::move(arguments));
}

bool Is_Host_Type(Reference t) {
  if (t->Is_Constructor()) {
    const std::string s = Constructor_Name(t);
    return s == "Int" || s == "Char" || s == "Bool" || s == "()";
  }
  if (Is_List_Type(t)) return Is_Host_Type(t->Right());
  if (Is_Tuple_Type(t)) {
    const Core::Types::Type_Array components = Argument_Types(t);
    return std::all_of(components.Elements().begin(), components.Elements().end(), Is_Host_Type);
  }
  return false;
}

bool Is_Host_Result(Reference t) { return Is_Host_Type(t) || (Is_IO_Type(t) && Is_Host_Type(t->Right())); }

bool Is_Host_Function(Reference t) {
  if (Is_Function_Type(t)) return Is_Host_Type(t->Left()->Right()) && Is_Host_Function(t->Right());
  return Is_Host_Result(t);
}

}  // namespace Brontel::Host_Types
