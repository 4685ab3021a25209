// Host values: what a host hands to a program's foreign export and gets back,
// immutable trees of shared, reference-counted nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Values {

enum class Value_Kind : std::uint8_t {
  Unit_Kind = 0,
  Integer_Kind = 1,
  Boolean_Kind = 2,
  Character_Kind = 3,
  List_Kind = 4,
  Tuple_Kind = 5,
};

// Host values that do not fit a foreign export.
KELM_DECLARE_EXCEPTION(Argument_Error, Kelm::Exception, "BRONTEL.VALUES.ARGUMENT_ERROR");

struct Value_Node;

// One reference to a node, or none in a value never given one. Copies share
// the node; equality is identity of nodes.
class Value {
 public:
  Value() = default;
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();
  friend bool operator==(const Value& a, const Value& b) { return a.Node == b.Node; }

  // Takes over one reference already counted.
  static Value Adopt(Value_Node* node);
  Value_Node* Node = nullptr;
};

using Value_Array = std::vector<Value>;

struct Value_Node {
  Value_Kind Kind = Value_Kind::Unit_Kind;
  std::size_t Count = 0;
  std::size_t Refcount = 1;
  std::int32_t Integer = 0;
  bool Boolean = false;
  char Character = 0;
  // Count elements for a list or a tuple.
  std::vector<Value_Node*> Elements;
};

Value Unit();
Value To_Value(std::int32_t integer);
Value To_Value(bool boolean);
Value To_Value(char character);
// A list of one character per byte of the text.
Value To_Value(std::string_view text);
inline Value To_Value(const char* text) { return To_Value(std::string_view(text)); }
Value List(const Value_Array& elements);
// Precondition: at least two elements.
Value Tuple(const Value_Array& elements);

// Every accessor of a value without a node is a Constraint_Error; a broken
// precondition an Assertion_Error.
Value_Kind Kind(const Value& v);
std::int32_t To_Integer(const Value& v);
bool To_Boolean(const Value& v);
char To_Character(const Value& v);
// Of a list or a tuple.
std::size_t Length(const Value& v);
// Of a list or a tuple, 1 <= Index <= Length; an index below 1 is a
// Constraint_Error.
Value Element(const Value& v, std::int64_t index);
// A list whose elements are all characters (the empty list too).
bool Is_String(const Value& v);
// Precondition: Is_String.
std::string To_String(const Value& v);
// The printed form: «()», «-5», «True», «'c'», «"ab"», «[1,2]», «(1,True)».
std::string Image(const Value& v);

}  // namespace Brontel::Values
