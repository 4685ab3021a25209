// Host types: pure predicates over types, names compared as exact texts.
#include "brontel/foundations/host_types.hpp"

#include <algorithm>
#include <vector>

#include "brontel/foundations/names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Host_Types {

namespace {

// Constructor_Name gives the empty text for other nodes, so an application headed by a variable
// matches none of the names asked for here.
bool Is_Applied(Reference t, const char* name) {
  return t->Is_Application() && Constructor_Name(t->Left()) == name;
}

// The number of applications on T's left spine, and the head at its end.
std::int64_t Spine_Length(Reference t, Reference& head) {
  // Several arguments nest to the left: (,) Int Char is ((,) Int) Char, giving length 2 and head
  // (,).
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
  std::vector<Reference> work{t};
  while (!work.empty()) {
    const Reference u = work.back();
    work.pop_back();
    Kelm::Require(u != nullptr, "null type");
    if (u->Is_Constructor()) continue;
    // What is neither a constructor nor an application counts as a variable, generic types
    // included.
    if (!u->Is_Application()) return true;
    work.push_back(u->Right());
    work.push_back(u->Left());
  }
  return false;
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
  // The spine yields the last argument first, so the vector is filled from its end: for (Int,
  // Char), Char goes to index 1, then Int to index 0.
  for (std::size_t i = arguments.size(); i > 0; --i) {
    arguments[i - 1] = t->Right();
    t = t->Left();
  }
  return Core::Types::Type_Array(std::move(arguments));
}

// The walks keep their own stacks: lists of lists and tuples in tuples nest
// as deeply as the program writes them.
bool Is_Host_Type(Reference t) {
  std::vector<Reference> work{t};
  while (!work.empty()) {
    const Reference u = work.back();
    work.pop_back();
    if (u->Is_Constructor()) {
      const std::string s = Constructor_Name(u);
      if (s == "Int" || s == "Char" || s == "Bool" || s == "()") continue;
      return false;
    }
    if (Is_List_Type(u)) {
      // Only the element type is queued; the constructor "[]" itself would fail the test for bare
      // constructors above.
      work.push_back(u->Right());
    } else if (Is_Tuple_Type(u)) {
      const Core::Types::Type_Array components = Argument_Types(u);
      work.insert(work.end(), components.Elements().rbegin(), components.Elements().rend());
    } else {
      return false;
    }
  }
  return true;
}

// IO is peeled off once and only at the outside, so IO (IO Int) and [IO Int] are both refused.
bool Is_Host_Result(Reference t) { return Is_Host_Type(t) || (Is_IO_Type(t) && Is_Host_Type(t->Right())); }

bool Is_Host_Function(Reference t) {
  // An arrow a -> b is ((->) a) b, so the argument sits at Left()->Right() and the result at
  // Right(). Int -> Char -> IO () tests Int, then Char, then IO () as the result. A type without
  // arrows is judged as a result alone.
  for (; Is_Function_Type(t); t = t->Right())
    if (!Is_Host_Type(t->Left()->Right())) return false;
  return Is_Host_Result(t);
}

}  // namespace Brontel::Host_Types
