// The machine primitives, installed in their fixed order so that every new
// machine gives them the same objects: 64 "#choose" to 84 "#peekChar".
#include "brontel/session/primitives.hpp"

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "brontel/foundations/calculus.hpp"
#include "brontel/session/handles.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/text_output.hpp"
#include "vorn/compiler.hpp"
#include "vorn/parser.hpp"
#include "vorn/terms.hpp"
#include "vorn/texts.hpp"
#include "vorn/vectors.hpp"

namespace Brontel::Primitives {

using Vorn::Lazy;
using Vorn::Object;
using Vorn::Object_Array;
using Vorn::Strict;

namespace {

std::int32_t Int(Object x) { return Vorn_Representation::To_Integer(x); }

// The integer object of the low 30 bits of v.
Object Wrapped(std::int64_t v) { return Object{static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)) & Vorn::Payload_Mask}; }

IO::Abstraction& IO_Of(Handles::Instance& h) {
  if (h.IO == nullptr) throw Kelm::Constraint_Error("null access: the handle has no program IO");
  return *h.IO;
}

std::uint32_t Natural(Object x, const char* what) {
  const std::int32_t n = Int(x);
  if (n < 0) throw Kelm::Constraint_Error(std::string("a negative ") + what);
  return static_cast<std::uint32_t>(n);
}

Object Choose(Handles::Instance&, const Object_Array& a) { return a[0] == Vorn::To_Object(0) ? a[1] : a[2]; }
Object Seq(Handles::Instance&, const Object_Array& a) { return a[1]; }
Object Equal(Handles::Instance&, const Object_Array& a) { return Vorn::To_Object(a[0] == a[1] ? 1 : 0); }

// A call of program IO; the use of a closed handle is the program's IO error.
template <typename Call>
auto Program_IO(Handles::Instance& h, Call&& call) {
  try {
    return call(IO_Of(h));
  } catch (const IO::Closed_Handle& e) {
    h.Failure = Brontel::Error_Kind::Uncaught_IO_Error;
    throw Runtime_Error(e.Message());
  }
}

Object Put_Char(Handles::Instance& h, const Object_Array& a) {
  const std::uint32_t handle = Natural(a[1], "handle");
  const std::uint32_t code = Natural(a[2], "character code");
  Program_IO(h, [&](IO::Abstraction& io) { io.Put(handle, code); });
  return Wrapped(std::int64_t{Int(a[0])} + 1);
}

Object Get_Char(Handles::Instance& h, const Object_Array& a) {
  const std::uint32_t handle = Natural(a[1], "handle");
  return Vorn::To_Object(Program_IO(h, [&](IO::Abstraction& io) { return io.Get(handle); }));
}

Object Peek_Char(Handles::Instance& h, const Object_Array& a) {
  const std::uint32_t handle = Natural(a[1], "handle");
  return Vorn::To_Object(Program_IO(h, [&](IO::Abstraction& io) { return io.Peek(handle); }));
}

Object Path_Char(Handles::Instance& h, const Object_Array& a) {
  const std::uint32_t code = Natural(a[0], "character code");
  IO_Of(h).Name_Char(code, Int(a[1]) == 0);
  return Wrapped(std::int64_t{Int(a[1])} + 1);
}

Object Open_File(Handles::Instance& h, const Object_Array& a) {
  const std::int32_t mode = Int(a[1]);
  if (mode < 0 || mode > 2) return Vorn::To_Object(-1);
  return Vorn::To_Object(IO_Of(h).Open(static_cast<IO::Open_Mode>(mode)));
}

Object Close_File(Handles::Instance& h, const Object_Array& a) {
  const std::uint32_t handle = Natural(a[1], "handle");
  IO_Of(h).Close(handle);
  return Wrapped(std::int64_t{Int(a[0])} + 1);
}

// Appends a code read from a handle to a packed text: a code beyond a byte
// keeps the brackets notation it was read in, rather than only its low byte.
void Append_Code(std::string& text, std::int32_t code) {
  if (code > 0xFF)
    text += IO::Encode_Code(static_cast<std::uint32_t>(code));
  else
    text.push_back(static_cast<char>(code));
}

// The codes of a handle up to the end of its input, or of the line with
// LINE, appended to TEXT; false when the input ended before anything, not
// even a line end, was read. Positions in a text are machine integers.
bool Read_Codes(Handles::Instance& h, std::uint32_t handle, bool line, std::string& text) {
  for (bool any = false;; any = true) {
    const std::int32_t code = Program_IO(h, [&](IO::Abstraction& io) { return io.Get(handle); });
    if (code < 0) return any;
    if (line && code == 10) return true;
    if (text.size() >= Vorn::Payload_Limit / 2 - 1)
      throw Kelm::Constraint_Error(line ? "a line too long to read" : "a file too long to read");
    Append_Code(text, code);
  }
}

// The characters of a handle up to the end of the line or of the input, as
// one text object; -1 when the input ends before any. The line is held once,
// packed, and read as a list a cell at a time.
Object Read_Line(Handles::Instance& h, const Object_Array& a) {
  std::string line;
  if (!Read_Codes(h, Natural(a[1], "handle"), true, line)) return Vorn::To_Object(-1);
  return Vorn::Texts::Add_Text(Vorn::Handles::Machine(h.Vorn_Handle), line);
}

// The rest of a handle's input as one text object, empty when the input has
// ended: a whole file is held packed, off the cells, and read as a list a
// cell at a time.
Object Read_All(Handles::Instance& h, const Object_Array& a) {
  std::string text;
  (void)Read_Codes(h, Natural(a[1], "handle"), false, text);
  return Vorn::Texts::Add_Text(Vorn::Handles::Machine(h.Vorn_Handle), text);
}

// The places of an array (Data.Array), one vector object for each array.
// The argument after the count, or after the vector copied, is what the new
// vector is to hold (the list, the pairs), taken lazily and never looked at:
// the call depends on it, so that the calls that make two arrays are never
// one shared call, even where the arrays' sizes and first elements are
// constants. The library fills a new vector before anything else can see it.
Vorn::Vectors::Vector_Object& Vector_Argument(Handles::Instance& h, Object x) {
  Vorn::Vectors::Vector_Object* v = Vorn::Vectors::Vector_Of(Vorn::Handles::Machine(h.Vorn_Handle), x);
  if (v == nullptr) throw Kelm::Constraint_Error("an array operation on what is no array");
  return *v;
}

std::uint32_t Place(const Vorn::Vectors::Vector_Object& v, Object i) {
  const std::int32_t k = Int(i);
  if (k < 0 || static_cast<std::size_t>(k) >= v.Places.size())
    throw Kelm::Constraint_Error("an array place out of range");
  return static_cast<std::uint32_t>(k);
}

Object Array_New(Handles::Instance& h, const Object_Array& a) {
  const std::int32_t n = Int(a[0]);
  if (n > static_cast<std::int32_t>(Vorn::Vectors::Most_Places)) {
    h.Failure = Brontel::Error_Kind::Error_Call;
    throw Runtime_Error("Data.Array: an array of " + std::to_string(n) + " elements is larger than the " +
                        std::to_string(Vorn::Vectors::Most_Places) + " an array can have");
  }
  return Vorn::Vectors::Add_Vector(Vorn::Handles::Machine(h.Vorn_Handle), n < 0 ? 0 : static_cast<std::uint32_t>(n), a[1]);
}

Object Array_Set(Handles::Instance& h, const Object_Array& a) {
  Vorn::Vectors::Vector_Object& v = Vector_Argument(h, a[0]);
  v.Places[Place(v, a[1])] = a[2];
  return a[0];
}

Object Array_Get(Handles::Instance& h, const Object_Array& a) {
  const Vorn::Vectors::Vector_Object& v = Vector_Argument(h, a[0]);
  return v.Places[Place(v, a[1])];
}

// The continuation applied to what place P of V holds now, unevaluated: a
// step that changes the place next reads it first, as an element that no
// later change reaches.
Object Array_With(Handles::Instance& h, const Object_Array& a) {
  const Vorn::Vectors::Vector_Object& v = Vector_Argument(h, a[0]);
  // The cell is taken without a collection once the room is made; the
  // continuation, the element and the vector are its roots.
  Vorn::Machines::Instance& m = Vorn::Handles::Machine(h.Vorn_Handle);
  Object_Array roots{a[2], v.Places[Place(v, a[1])], a[0]};
  Vorn::Machines::Reserve(m, 1, roots);
  return Vorn::Machines::Append(m, roots[0], roots[1]);
}

Object Array_Copy(Handles::Instance& h, const Object_Array& a) {
  return Vorn::Vectors::Copy_Vector(Vorn::Handles::Machine(h.Vorn_Handle), Vector_Argument(h, a[0]));
}

// Adds the evaluator to the handle's machine, kept in KEEP, and binds NAME to
// the primitive object it gets.
void Add_Bound(const Vorn::Handles::Handle& handle, std::vector<std::unique_ptr<Vorn::Primitive_Evaluator_Interface>>& keep,
               std::string_view name, std::unique_ptr<Vorn::Primitive_Evaluator_Interface> evaluator) {
  const Object object = Vorn::Handles::Add_Primitive(handle, evaluator.get());
  keep.push_back(std::move(evaluator));
  Vorn::Handles::Bind(handle, name, object);
  Record_Runtime_Name(name);
}

Object Trace(Handles::Instance& h, const Object_Array& a) {
  Kelm::Text_Output::Put_Line("trace: " + Vorn::Handles::Show(h.Vorn_Handle, a[0]));
  return a[0];
}

}  // namespace

Object Evaluator::Evaluate(Vorn::User_Data_Interface* user_data, const Object_Array& arguments, int) {
  auto* h = dynamic_cast<Handles::Instance*>(user_data);
  if (h == nullptr) throw Kelm::Constraint_Error("failed class check: the machine's user data is not a handle instance");
  if (Fn == nullptr) throw Kelm::Constraint_Error("null access: a primitive without a function");
  return Fn(*h, arguments);
}

Object Integer_Result(Integer_Operation fn, std::int32_t a, std::int32_t b) {
  const std::int64_t x = a, y = b;
  switch (fn) {
    case Integer_Operation::Add: return Wrapped(x + y);
    case Integer_Operation::Sub: return Wrapped(x - y);
    case Integer_Operation::Mul: return Wrapped(x * y);
    case Integer_Operation::Divide:
      if (y == 0) throw Kelm::Constraint_Error("division by zero");
      return Wrapped(x / y);
    case Integer_Operation::Modulus: {
      if (y == 0) throw Kelm::Constraint_Error("division by zero");
      if (y == -1) return Vorn::To_Object(0);
      const std::int64_t r = x % y;
      return Wrapped(r != 0 && ((r < 0) != (y < 0)) ? r + y : r);
    }
    case Integer_Operation::Leq: return Vorn::To_Object(a <= b ? 1 : 0);
    case Integer_Operation::Bit_And: return Wrapped(a & b);
    case Integer_Operation::Bit_Or: return Wrapped(a | b);
    case Integer_Operation::Bit_Xor: return Wrapped(a ^ b);
    case Integer_Operation::Shift_Left:
      if (b <= 0) return Wrapped(a);
      if (b > 31) return Vorn::To_Object(0);
      return Wrapped(static_cast<std::int64_t>(static_cast<std::uint32_t>(a) << b));
    case Integer_Operation::Shift_Right:
      if (b <= 0) return Wrapped(a);
      if (b > 31) return Vorn::To_Object(a < 0 ? -1 : 0);
      return Wrapped(a >> b);
  }
  throw Kelm::Constraint_Error("integer operation out of range");
}

Object Integer_Evaluator::Evaluate(Vorn::User_Data_Interface*, const Object_Array& arguments, int) {
  return Integer_Result(Fn, Int(arguments[0]), Int(arguments[1]));
}

namespace {
std::set<std::string, std::less<>>& Runtime_Names() {
  static std::set<std::string, std::less<>> names;
  return names;
}
}  // namespace

bool Is_Runtime_Name(std::string_view name) { return Runtime_Names().find(name) != Runtime_Names().end(); }

void Record_Runtime_Name(std::string_view name) { Runtime_Names().emplace(name); }

void Install(const Vorn::Handles::Handle& handle,
             std::vector<std::unique_ptr<Vorn::Primitive_Evaluator_Interface>>& keep) {
  // The machine terms of the definitions go once they are installed.
  const Vorn::Terms::Pool_Scope pool;
  // A definition's names are resolved when it is installed, so each follows
  // the bindings of the names it uses.
  const Vorn::Handles::Resolver lookup = [&handle](std::string_view name) { return Vorn::Handles::Lookup(handle, name); };
  const auto define = [&](std::string_view name, Vorn::Terms::Term term) {
    const Object object = Vorn::Handles::Install(handle, Vorn::Compiler::Compile(term), lookup);
    Vorn::Handles::Bind(handle, name, object);
    Record_Runtime_Name(name);
  };
  const auto parse = [&](std::string_view text) { Vorn::Parser::Parse(text, define); };
  const auto primitive = [&](std::string_view name, Primitive_Function fn, std::vector<Vorn::Argument_Mode> modes) {
    Add_Bound(handle, keep, name, std::make_unique<Evaluator>(fn, std::move(modes)));
  };
  const auto integer = [&](std::string_view name, Integer_Operation fn) {
    Add_Bound(handle, keep, name, std::make_unique<Integer_Evaluator>(fn));
  };

  define(Calculus::Fixed_Point_Name, Vorn::Terms::New_Primitive(Vorn::Combinator_Object(Vorn::Comb_Y)));
  parse("!#id \\x.x");
  parse("!#false \\x.\\y.y");
  parse("!#true \\x.\\y.x");
  parse("!#cons B* (B K) C (C I)");
  primitive("#choose", Choose, {Strict, Lazy, Lazy});
  primitive("#seq", Seq, {Strict, Lazy});
  primitive("#equal?", Equal, {Strict, Strict});
  parse("!#eq \\x.\\y.#choose (#equal? x y) #false #true");
  integer("#leq?", Integer_Operation::Leq);
  parse("!#le \\x.\\y.#choose (#leq? x y) #false #true");
  integer("#add", Integer_Operation::Add);
  integer("#sub", Integer_Operation::Sub);
  integer("#mul", Integer_Operation::Mul);
  integer("#div", Integer_Operation::Divide);
  integer("#mod", Integer_Operation::Modulus);
  integer("#bitAnd", Integer_Operation::Bit_And);
  integer("#bitOr", Integer_Operation::Bit_Or);
  integer("#bitXor", Integer_Operation::Bit_Xor);
  integer("#shiftL", Integer_Operation::Shift_Left);
  integer("#shiftR", Integer_Operation::Shift_Right);
  primitive("#putChar", Put_Char, {Strict, Strict, Strict});
  primitive("#getChar", Get_Char, {Strict, Strict});
  primitive("#pathChar", Path_Char, {Strict, Strict});
  primitive("#openFile", Open_File, {Strict, Strict});
  primitive("#closeFile", Close_File, {Strict, Strict});
  primitive("#trace", Trace, {Strict});
  primitive("#peekChar", Peek_Char, {Strict, Strict});
  Vorn::Handles::Bind(handle, "#maxInt", Vorn::To_Object(536870911));
  Vorn::Handles::Bind(handle, "#minInt", Vorn::To_Object(-536870912));
  Record_Runtime_Name("#maxInt");
  Record_Runtime_Name("#minInt");
}

}  // namespace Brontel::Primitives

namespace Brontel::Primitives {

void Install_Text_Primitives(const Vorn::Handles::Handle& handle,
                             std::vector<std::unique_ptr<Vorn::Primitive_Evaluator_Interface>>& keep) {
  auto evaluator = std::make_unique<Vorn::Texts::Text_List_Primitive>(Vorn::Handles::Machine(handle));
  const Object object = evaluator->Add_To_Machine();
  keep.push_back(std::move(evaluator));
  Vorn::Handles::Bind(handle, Calculus::Text_List_Name, object);
  Record_Runtime_Name(Calculus::Text_List_Name);
  const auto primitive = [&](std::string_view name, Primitive_Function fn, std::vector<Vorn::Argument_Mode> modes) {
    Add_Bound(handle, keep, name, std::make_unique<Evaluator>(fn, std::move(modes)));
  };
  primitive("#readLine", Read_Line, {Strict, Strict});
  primitive("#readAll", Read_All, {Strict, Strict});
  primitive("#arrayNew", Array_New, {Strict, Lazy, Lazy});
  primitive("#arraySet", Array_Set, {Strict, Strict, Lazy});
  primitive("#arrayGet", Array_Get, {Strict, Strict});
  primitive("#arrayCopy", Array_Copy, {Strict, Lazy});
  primitive("#arrayWith", Array_With, {Strict, Strict, Lazy});
}

}  // namespace Brontel::Primitives
