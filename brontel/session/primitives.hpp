// The runtime that compiled programs call: integer arithmetic on the
// machine's 30-bit integers, the conditional, sequencing, object equality,
// character and file IO on numbered handles, tracing, Y, a few definitions in
// the machine's own term syntax and the integer bounds.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "vorn/handles.hpp"
#include "vorn/objects.hpp"

namespace Brontel::Handles {
class Instance;
}

namespace Brontel::Primitives {

using Primitive_Function = Vorn::Object (*)(Handles::Instance& h, const Vorn::Object_Array& arguments);

// A primitive over the handle instance the machine hands in as its user data.
class Evaluator : public Vorn::Primitive_Evaluator_Interface {
 public:
  Evaluator(Primitive_Function fn, std::vector<Vorn::Argument_Mode> modes)
      : Arg_Count(modes.size()), Fn(fn), Modes(std::move(modes)) {}
  std::size_t Arity() const override { return Arg_Count; }
  std::vector<Vorn::Argument_Mode> Argument_Modes() const override { return Modes; }
  Vorn::Object Evaluate(Vorn::User_Data_Interface* user_data, const Vorn::Object_Array& arguments, int mode) override;

  const std::size_t Arg_Count;
  Primitive_Function Fn;
  std::vector<Vorn::Argument_Mode> Modes;
};

enum class Integer_Operation : std::uint8_t {
  Add = 0,
  Sub = 1,
  Mul = 2,
  Divide = 3,
  Modulus = 4,
  Leq = 5,
  Bit_And = 6,
  Bit_Or = 7,
  Bit_Xor = 8,
  Shift_Left = 9,
  Shift_Right = 10,
};

// Two strict integer arguments.
class Integer_Evaluator : public Vorn::Primitive_Evaluator_Interface {
 public:
  explicit Integer_Evaluator(Integer_Operation fn) : Fn(fn) {}
  std::size_t Arity() const override { return 2; }
  std::vector<Vorn::Argument_Mode> Argument_Modes() const override { return {Vorn::Strict, Vorn::Strict}; }
  Vorn::Object Evaluate(Vorn::User_Data_Interface* user_data, const Vorn::Object_Array& arguments, int mode) override;

  Integer_Operation Fn;
};

// The result of an integer operation on two machine integers, wrapped to 30
// bits. Division or modulus by zero is a Constraint_Error.
Vorn::Object Integer_Result(Integer_Operation fn, std::int32_t a, std::int32_t b);

// Whether NAME is bound in the machines of the process: by Install, or as a
// primitive a handle adds (which records it).
bool Is_Runtime_Name(std::string_view name);
void Record_Runtime_Name(std::string_view name);

// Fills a new machine with the runtime; the machine refers to the evaluators
// it is given, which are kept in Keep for as long as the machine lives.
void Install(const Vorn::Handles::Handle& handle,
             std::vector<std::unique_ptr<Vorn::Primitive_Evaluator_Interface>>& keep);

// Adds and binds, after every other primitive of a handle, the primitive
// that reads a text object as a list (Calculus::Text_List_Name),
// "#readLine", which reads a line of a handle into a text object, "#readAll",
// which reads the rest of a handle into one, and the five that make, fill,
// read and copy the vector objects of arrays ("#arrayNew", "#arraySet",
// "#arrayGet", "#arrayCopy", "#arrayWith").
void Install_Text_Primitives(const Vorn::Handles::Handle& handle,
                             std::vector<std::unique_ptr<Vorn::Primitive_Evaluator_Interface>>& keep);

}  // namespace Brontel::Primitives
