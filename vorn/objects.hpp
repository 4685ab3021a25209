// Vorn objects: the 32-bit tagged word the machine holds, its constants and
// the interfaces through which the machine meets its host.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Vorn {

// Bits 30..31 of an object.
enum Object_Tag : std::uint32_t {
  Integer_Object = 0,
  Primitive_Object = 1,
  Application_Object = 2,
  Float_Object = 3,
};

inline constexpr std::uint32_t Payload_Bits = 30;
inline constexpr std::uint32_t Payload_Mask = (1u << Payload_Bits) - 1;
inline constexpr std::uint32_t Payload_Limit = 1u << Payload_Bits;

// One machine word: a tag in bits 30..31 and a 30-bit payload. Two objects are
// equal exactly when their words are; the default object is Nil.
struct Object {
  std::uint32_t Word = 0x40000000u;
  friend constexpr bool operator==(Object, Object) = default;
};
static_assert(sizeof(Object) == 4);

// An array of objects; what is counted from 1 (argument k) is element k - 1. Every
// element of a new array is Nil.
using Object_Array = std::vector<Object>;
using Byte_Array = std::vector<std::uint8_t>;

enum Combinator : std::uint8_t {
  Comb_S,
  Comb_K,
  Comb_I,
  Comb_C,
  Comb_B,
  Comb_S_Prime,
  Comb_B_Star,
  Comb_C_Prime,
  Comb_Y,
};

// How a primitive function takes one argument.
enum Argument_Mode : std::uint8_t { Strict, Lazy };

// Payload ranges of primitive objects.
inline constexpr std::uint32_t Primitive_Function_Base = 64;
inline constexpr std::uint32_t Primitive_Function_Last = 4095;
inline constexpr std::uint32_t Symbol_Base = 4096;
inline constexpr std::uint32_t Symbol_Last = 65535;
inline constexpr std::uint32_t Foreign_Base = 0x100000;
inline constexpr std::uint32_t Foreign_Last = 0x1FFFFF;

inline constexpr Object Nil{0x40000000u};
inline constexpr Object Undefined{0x4000000Au};
inline constexpr Object Suspend{0x4000000Bu};
// The I combinator's object: a cell whose left side it is, (I x), is an
// indirection to x.
inline constexpr Object I_Object{0x40000003u};
// Indirections passed over for one side, at most (a cycle of them ends there).
inline constexpr unsigned Indirection_Limit = 100;

KELM_DECLARE_EXCEPTION(Memory_Exhausted, Kelm::Exception, "VORN.MEMORY_EXHAUSTED");
KELM_DECLARE_EXCEPTION(Step_Limit_Exceeded, Kelm::Exception, "VORN.STEP_LIMIT_EXCEEDED");
// Append with no free cell (it never collects). A Constraint_Error, by the
// name and text it has always had; callers that tell it apart catch it by
// this type.
KELM_DECLARE_EXCEPTION(Append_Overflow, Kelm::Constraint_Error, "CONSTRAINT_ERROR");

[[noreturn]] void Raise_Constraint(const char* what);

constexpr Object_Tag Tag_Of(Object x) { return static_cast<Object_Tag>(x.Word >> Payload_Bits); }
constexpr std::uint32_t Payload_Of(Object x) { return x.Word & Payload_Mask; }

inline Object Make_Object(std::uint32_t tag, std::uint32_t payload) {
  if (payload >= Payload_Limit || tag > 3) Raise_Constraint("object payload or tag out of range");
  return Object{(tag << Payload_Bits) | payload};
}
constexpr Object Unchecked_Object(std::uint32_t tag, std::uint32_t payload) {
  return Object{((tag & 3u) << Payload_Bits) | (payload & Payload_Mask)};
}

constexpr bool Is_Application(Object x) { return Tag_Of(x) == Application_Object; }
constexpr bool Is_Float(Object x) { return Tag_Of(x) == Float_Object; }
constexpr bool Is_Primitive(Object x) { return Tag_Of(x) == Primitive_Object; }
constexpr bool Is_Integer(Object x) { return Tag_Of(x) == Integer_Object; }
constexpr bool Is_Combinator(Object x) {
  return Is_Primitive(x) && Payload_Of(x) >= 1 && Payload_Of(x) <= 9;
}
constexpr bool Is_Primitive_Function(Object x) {
  return Is_Primitive(x) && Payload_Of(x) >= Primitive_Function_Base &&
         Payload_Of(x) <= Primitive_Function_Last;
}
constexpr bool Is_Symbol(Object x) {
  return Is_Primitive(x) && Payload_Of(x) >= Symbol_Base && Payload_Of(x) <= Symbol_Last;
}
constexpr bool Is_Foreign_Object(Object x) {
  return Is_Primitive(x) && Payload_Of(x) >= Foreign_Base && Payload_Of(x) <= Foreign_Last;
}
constexpr bool Is_Undefined(Object x) { return x == Undefined; }

inline Object Make_Primitive(std::uint32_t payload) { return Make_Object(Primitive_Object, payload); }
inline Object Make_Application(std::uint32_t cell_index) {
  return Make_Object(Application_Object, cell_index);
}
constexpr std::uint32_t Cell_Index(Object x) { return Payload_Of(x); }

inline Object Combinator_Object(Combinator c) {
  if (static_cast<unsigned>(c) > Comb_Y) Raise_Constraint("invalid combinator");
  return Object{0x40000000u | (static_cast<std::uint32_t>(c) + 1)};
}
inline Combinator To_Combinator(Object x) {
  const std::uint32_t p = Payload_Of(x);
  if (p < 1 || p > 9) Raise_Constraint("object is not a combinator");
  return static_cast<Combinator>(p - 1);
}

// The numbered kinds of primitive object: number n has payload base + n.
inline Object Numbered_Object(std::uint32_t base, std::uint32_t n, const char* what) {
  if (n >= Payload_Limit - base) Raise_Constraint(what);
  return Make_Primitive(base + n);
}
inline std::uint32_t Object_Number(Object x, std::uint32_t base, const char* what) {
  if (Payload_Of(x) < base) Raise_Constraint(what);
  return Payload_Of(x) - base;
}

inline Object Primitive_Function_Object(std::uint32_t index) {
  return Numbered_Object(Primitive_Function_Base, index, "primitive index out of range");
}
inline std::uint32_t Primitive_Function_Index(Object x) {
  return Object_Number(x, Primitive_Function_Base, "not a primitive function");
}
inline Object Symbol_Object(std::uint32_t number) {
  return Numbered_Object(Symbol_Base, number, "symbol number out of range");
}
inline std::uint32_t Symbol_Number(Object x) { return Object_Number(x, Symbol_Base, "not a symbol"); }
inline Object Foreign_Object_Reference(std::uint32_t slot) {
  return Numbered_Object(Foreign_Base, slot, "foreign slot out of range");
}
inline std::uint32_t Foreign_Object_Slot(Object x) {
  return Object_Number(x, Foreign_Base, "not a foreign object reference");
}

}  // namespace Vorn

// The packing of numbers into objects.
namespace Vorn_Representation {

using Vorn::Object;

constexpr Object To_Integer_Object(std::int32_t value) {
  return Object{static_cast<std::uint32_t>(value) & Vorn::Payload_Mask};
}
constexpr std::int32_t To_Integer(Object x) {
  // Sign-extend bit 29.
  return static_cast<std::int32_t>(x.Word << 2) >> 2;
}

inline bool In_Float_Range(double value) {
  return std::isfinite(value) && std::fabs(value) <= 3.4028235e38;
}

inline Object Pack_Float(float value) {
  const std::uint32_t pattern = std::bit_cast<std::uint32_t>(value);
  if ((pattern & 0x7F800000u) == 0x7F800000u) Vorn::Raise_Constraint("invalid float: not finite");
  return Object{(pattern >> 2) | 0xC0000000u};
}
inline Object To_Float_Object(double value) {
  if (!std::isfinite(value)) Vorn::Raise_Constraint("invalid float: not finite");
  // 2^128 - 2^103: from here on rounding to single precision gives an infinity.
  if (std::fabs(value) >= 0x1.ffffffp127) Vorn::Raise_Constraint("invalid float: beyond single precision");
  return Pack_Float(static_cast<float>(value));
}
inline float To_Float(Object x) {
  const std::uint32_t pattern = x.Word << 2;
  if ((pattern & 0x7F800000u) == 0x7F800000u) Vorn::Raise_Constraint("invalid float: not finite");
  return std::bit_cast<float>(pattern);
}

}  // namespace Vorn_Representation

namespace Vorn {

inline Object To_Object(std::int32_t value) { return Vorn_Representation::To_Integer_Object(value); }
inline Object To_Object(float value) { return Vorn_Representation::Pack_Float(value); }
inline Object To_Object(double value) { return Vorn_Representation::To_Float_Object(value); }
inline float To_Float(Object x) { return Vorn_Representation::To_Float(x); }

// The host's data that the machine hands, unread, to every primitive.
class User_Data_Interface {
 public:
  virtual ~User_Data_Interface() = default;
};

// A host primitive function.
class Primitive_Evaluator_Interface {
 public:
  virtual ~Primitive_Evaluator_Interface() = default;
  // How many arguments the primitive takes.
  virtual std::size_t Arity() const = 0;
  // One mode per argument, Arity long; the mode of argument k is [k - 1].
  virtual std::vector<Argument_Mode> Argument_Modes() const = 0;
  // Arguments are Arity long, the first argument at [0]. The result must not
  // be Nil; it may be an unevaluated expression.
  virtual Object Evaluate(User_Data_Interface* user_data, const Object_Array& arguments, int mode) = 0;
};

// A host object kept in a machine's foreign table.
class Foreign_Object_Interface {
 public:
  virtual ~Foreign_Object_Interface() = default;
  virtual std::string Class_Name() const = 0;
  virtual Byte_Array Serialize() const = 0;
  // Calls visit once for each machine object the host object holds; the
  // host object stores back what visit leaves.
  virtual void Children(const std::function<void(Object&)>& visit) = 0;
  // Called once, just before the machine frees the object.
  virtual void Release() = 0;
};

}  // namespace Vorn
