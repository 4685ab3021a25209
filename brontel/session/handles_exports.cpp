// Calling a foreign export with host values: the arguments checked against
// the export's signature and encoded as the machine builds such values, the
// result read back from its cells without evaluating anything.
#include <algorithm>

#include "brontel/foundations/host_types.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/session/handles.hpp"
#include "vorn/texts.hpp"

namespace Brontel::Handles {

namespace {

namespace HT = Brontel::Host_Types;
namespace V = Brontel::Values;
using Core::Types::Reference;
using Vorn::Object;

Object K() { return Vorn::Combinator_Object(Vorn::Comb_K); }
Object I() { return Vorn::Combinator_Object(Vorn::Comb_I); }
Object C() { return Vorn::Combinator_Object(Vorn::Comb_C); }

// The integers an export accepts run from -536870912 to 536870911, narrower than the host's 32
// bits; Matches refuses the rest before anything is encoded.
constexpr std::int32_t Machine_Min = -(1 << 29);
constexpr std::int32_t Machine_Max = (1 << 29) - 1;

Environment::Reference Env_Of(const Instance& h) {
  if (h.Env == nullptr) throw Kelm::Constraint_Error("null access: the handle has no module environment");
  return h.Env;
}

// The number comes with a leading space, so the message pieces around it carry none: "takes" and 2
// give "takes 2".
std::string Image_Of(std::int64_t n) { return " " + std::to_string(n); }

// The argument and result parts of a function type.
Reference Argument_Part(Reference t) { return t->Left()->Right(); }
Reference Result_Part(Reference t) { return t->Right(); }

// Pushes and applications counted, so that a failure can take off the stack
// what the call put there.
class Stack_Builder {
 public:
  explicit Stack_Builder(Instance& h) : h_(h) {}
  void Push(Object x) {
    Vorn::Handles::Push(h_.Vorn_Handle, x);
    // Counted only once the push has returned, so a push that throws is not popped again.
    ++Pushed;
  }
  // Applies the object below the top to the top one and leaves one in place of the two, hence one
  // less.
  void Apply() {
    Vorn::Handles::Apply(h_.Vorn_Handle);
    --Pushed;
  }
  // Leaves exactly one object more on the stack, whatever the kind. Types are not checked here;
  // Call_Export runs Matches first.
  void Value(const V::Value& v) {
    switch (V::Kind(v)) {
      case V::Value_Kind::Unit_Kind: Push(I()); return;
      case V::Value_Kind::Integer_Kind: Push(Vorn::To_Object(V::To_Integer(v))); return;
      case V::Value_Kind::Character_Kind:
        // Through unsigned char, so that a character above 127 becomes 128 to 255 and not a
        // negative number.
        Push(Vorn::To_Object(static_cast<std::int32_t>(static_cast<unsigned char>(V::To_Character(v)))));
        return;
      case V::Value_Kind::Boolean_Kind:
        Push(K());
        if (!V::To_Boolean(v)) {
          Push(I());
          Apply();
        }
        return;
      case V::Value_Kind::List_Kind: {
        const std::size_t n = V::Length(v);
        for (std::size_t k = 1; k <= n; ++k) {
          Push(K());
          Push(C());
          Push(C());
          Push(I());
          Apply();
          Value(V::Element(v, static_cast<std::int64_t>(k)));
          Apply();
          Apply();
        }
        Push(K());
        for (std::size_t k = 0; k < n; ++k) {
          Apply();
          Apply();
        }
        return;
      }
      case V::Value_Kind::Tuple_Kind: {
        const std::size_t n = V::Length(v);
        for (std::size_t k = 0; k < n; ++k) Push(C());
        Push(I());
        for (std::size_t k = 1; k <= n; ++k) {
          Apply();
          Value(V::Element(v, static_cast<std::int64_t>(k)));
          Apply();
        }
        return;
      }
    }
  }
  // The net number of objects this builder has on the stack, which Call_Export pops when building
  // fails.
  std::int64_t Pushed = 0;

 private:
  Instance& h_;
};

// The inverse of Stack_Builder::Value: it matches cells against the shapes built there and refuses
// any other.
class Result_Reader {
 public:
  Result_Reader(Instance& h, std::string_view name) : h_(h), name_(name) {}

  V::Value Read(Object o, Reference r) {
    o = Skip(o);
    const std::string con = HT::Constructor_Name(r);
    if (r->Is_Constructor()) {
      if (con == "()") return V::Unit();
      if (con == "Bool") {
        if (o == K()) return V::To_Value(true);
        if (Vorn::Is_Application(o) && Skip(Left(o)) == K() && Skip(Right(o)) == I()) return V::To_Value(false);
        Refuse(r);
      }
      if (con == "Int") {
        if (!Vorn::Is_Integer(o)) Refuse(r);
        return V::To_Value(Vorn_Representation::To_Integer(o));
      }
      if (con == "Char") {
        if (!Vorn::Is_Integer(o)) Refuse(r);
        if (Vorn::Payload_Of(o) > 255)
          throw Kelm::Constraint_Error("foreign export " + name_ + ": a character outside Latin-1");
        return V::To_Value(static_cast<char>(Vorn::Payload_Of(o)));
      }
      Refuse(r);
    }
    if (HT::Is_List_Type(r)) {
      const Reference element = r->Right();
      V::Value_Array elements;
      // The tail is followed in a loop, so native recursion grows with the nesting of the type and
      // not with the length of the list.
      for (; o != K(); o = Skip(o)) {
        // A packed literal: the text list primitive applied to a text and a position.
        if (const std::string* text = Text_List(o)) {
          const std::int32_t from = Vorn_Representation::To_Integer(Right(o));
          // The literal runs from its position to the end of the text: "abc" at 1 gives b and c,
          // and a position past the end gives nothing. It has no further tail, so the walk stops
          // after it.
          for (std::size_t k = static_cast<std::size_t>(std::max(from, 0)); k < text->size(); ++k)
            elements.push_back(Read(Vorn::To_Object(static_cast<std::int32_t>(static_cast<unsigned char>((*text)[k]))), element));
          break;
        }
        // K (C (C I x) xs)
        if (!Vorn::Is_Application(o) || Skip(Left(o)) != K()) Refuse(r);
        const Object cell = Skip(Right(o));
        if (!Vorn::Is_Application(cell)) Refuse(r);
        const Object head = Skip(Left(cell));
        if (!Vorn::Is_Application(head) || Skip(Left(head)) != C()) Refuse(r);
        const Object pair = Skip(Right(head));
        if (!Vorn::Is_Application(pair)) Refuse(r);
        const Object ci = Skip(Left(pair));
        if (!Vorn::Is_Application(ci) || Skip(Left(ci)) != C() || Skip(Right(ci)) != I()) Refuse(r);
        elements.push_back(Read(Right(pair), element));
        o = Right(cell);
      }
      return V::List(elements);
    }
    if (HT::Is_Tuple_Type(r)) {
      const Core::Types::Type_Array parts = HT::Argument_Types(r);
      V::Value_Array components(parts.Length());
      for (std::int64_t i = parts.Last(); i >= parts.First(); --i) {
        // C inner component
        if (!Vorn::Is_Application(o)) Refuse(r);
        const Object inner = Skip(Left(o));
        if (!Vorn::Is_Application(inner) || Skip(Left(inner)) != C()) Refuse(r);
        components[static_cast<std::size_t>(i - parts.First())] = Read(Right(o), parts(i));
        o = Skip(Right(inner));
      }
      if (o != I()) Refuse(r);
      return V::Tuple(components);
    }
    Refuse(r);
  }

 private:
  Object Left(Object x) { return Vorn::Handles::Left(h_.Vorn_Handle, x); }
  Object Right(Object x) { return Vorn::Handles::Right(h_.Vorn_Handle, x); }
  // The bytes of the text when X is "#textList" applied to a text and a
  // position, else null.
  const std::string* Text_List(Object x) {
    // An ordinary list cell has an application on its right, so this test turns it away before the
    // primitive is looked up.
    if (!Vorn::Is_Application(x) || !Vorn::Is_Integer(Right(x))) return nullptr;
    const Object head = Skip(Left(x));
    if (!Vorn::Is_Application(head)) return nullptr;
    const Object primitive = Vorn::Handles::Lookup(h_.Vorn_Handle, Calculus::Text_List_Name);
    if (Skip(Left(head)) != primitive) return nullptr;
    return Vorn::Texts::Text_Bytes(Vorn::Handles::Machine(h_.Vorn_Handle), Skip(Right(head)));
  }
  Object Skip(Object x) {
    while (Vorn::Is_Application(x) && Left(x) == I()) x = Right(x);
    return x;
  }
  [[noreturn]] void Refuse(Reference r) {
    throw Kelm::Program_Error("foreign export " + name_ + ": a result of type " + r->Show() +
                              " is not as Brontel builds one");
  }
  Instance& h_;
  std::string name_;
};

}  // namespace

// Counts the arrows along the result side only: Int -> Int -> Bool has 2, while a function type
// inside an argument or under IO adds none.
std::int64_t Arity(Reference signature) {
  std::int64_t n = 0;
  for (Reference t = signature; HT::Is_Function_Type(t); t = Result_Part(t)) ++n;
  return n;
}

// Walks value and type together on an explicit stack. A type other than Int, Char, Bool, unit,
// lists and tuples of them matches no value, but an empty list fits any list type, as it has no
// element to test.
bool Matches(const V::Value& value, Reference type) {
  std::vector<std::pair<V::Value, Reference>> pending{{value, type}};
  while (!pending.empty()) {
    // A copy, not a reference, since the entry is popped at once and the vector may grow below.
    const auto [v, t] = pending.back();
    pending.pop_back();
    const V::Value_Kind kind = V::Kind(v);
    if (HT::Is_List_Type(t)) {
      if (kind != V::Value_Kind::List_Kind) return false;
      for (std::size_t k = 1; k <= V::Length(v); ++k) pending.emplace_back(V::Element(v, static_cast<std::int64_t>(k)), t->Right());
      continue;
    }
    if (HT::Is_Tuple_Type(t)) {
      const Core::Types::Type_Array parts = HT::Argument_Types(t);
      if (kind != V::Value_Kind::Tuple_Kind || V::Length(v) != parts.Length()) return false;
      // Elements count from 1 while the parts have bounds of their own, hence the shift.
      for (std::int64_t i = parts.First(); i <= parts.Last(); ++i)
        pending.emplace_back(V::Element(v, i - parts.First() + 1), parts(i));
      continue;
    }
    if (!t->Is_Constructor()) return false;
    const std::string con = HT::Constructor_Name(t);
    if (con == "Int") {
      if (kind != V::Value_Kind::Integer_Kind) return false;
      const std::int32_t n = V::To_Integer(v);
      if (n < Machine_Min || n > Machine_Max) return false;
    } else if (con == "Char") {
      if (kind != V::Value_Kind::Character_Kind) return false;
    } else if (con == "Bool") {
      if (kind != V::Value_Kind::Boolean_Kind) return false;
    } else if (con == "()") {
      if (kind != V::Value_Kind::Unit_Kind) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Leaves the encoded value on the machine's stack for the caller, without comparing it with a
// type.
void Push_Value(Instance& h, const V::Value& value) { Stack_Builder(h).Value(value); }

V::Value Call_Export(Instance& h, std::string_view name, const V::Value_Array& arguments) {
  const Active active(h);
  const Environment::Reference env = Env_Of(h);
  Kelm::Require(env->Contains_Foreign_Export(name), "Call_Export of a name the module does not export");
  const std::string n(name);
  const Reference signature = env->Foreign_Export_Signature(name);
  const std::int64_t arity = Arity(signature);
  std::vector<Reference> argument_types;
  Reference result = signature;
  for (std::int64_t k = 0; k < arity; ++k) {
    argument_types.push_back(Argument_Part(result));
    result = Result_Part(result);
  }
  // For an IO result the cells are read as the type inside it.
  if (HT::Is_IO_Type(result)) result = result->Right();
  // Number and types are both checked before the first push, so a refused call leaves the stack
  // untouched.
  if (static_cast<std::int64_t>(arguments.size()) != arity)
    throw V::Argument_Error("foreign export " + n + " takes" + Image_Of(arity) + " arguments, not" +
                            Image_Of(static_cast<std::int64_t>(arguments.size())));
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (!Matches(arguments[i], argument_types[i]))
      throw V::Argument_Error("foreign export " + n + ": argument" + Image_Of(static_cast<std::int64_t>(i + 1)) +
                              " is not a value of type " + argument_types[i]->Show());
  Stack_Builder stack(h);
  try {
    // Linking may have to compile the export first; should it raise, nothing has been pushed yet
    // and the handler pops nothing.
    const Object function = Link(h, env->Foreign_Export_Binding(name));
    stack.Push(function);
    // Applying after each argument builds ((f a) b) and keeps a single object of this call on the
    // stack between arguments.
    for (const V::Value& a : arguments) {
      stack.Value(a);
      stack.Apply();
    }
  } catch (...) {
    for (; stack.Pushed > 0; --stack.Pushed) Vorn::Handles::Pop(h.Vorn_Handle);
    throw;
  }
  Begin_Evaluation(h);
  Vorn::Handles::Evaluate(h.Vorn_Handle);
  const Object value = Vorn::Handles::Pop(h.Vorn_Handle);
  return Result_Reader(h, name).Read(value, result);
}

// The variant for arguments that are machine objects already: neither their number nor their types
// are checked, and the result stays on the stack for the caller to take.
void Call_Export_Objects(Instance& h, std::string_view name, const Vorn::Object_Array& arguments) {
  const Active active(h);
  const Environment::Reference env = Env_Of(h);
  if (!env->Contains_Foreign_Export(name)) throw Kelm::Constraint_Error("no foreign export: " + std::string(name));
  Vorn::Handles::Push(h.Vorn_Handle, Link(h, env->Foreign_Export_Binding(name)));
  for (Object a : arguments) {
    Vorn::Handles::Push(h.Vorn_Handle, a);
    Vorn::Handles::Apply(h.Vorn_Handle);
  }
  Begin_Evaluation(h);
  Vorn::Handles::Evaluate(h.Vorn_Handle);
}

Names::Name_Array Foreign_Exports(const Instance& h) { return Env_Of(h)->Foreign_Exports(); }

// Without a module environment this raises, as Foreign_Exports does, and does not answer false.
bool Contains_Foreign_Export(const Instance& h, std::string_view name) {
  return Env_Of(h)->Contains_Foreign_Export(name);
}

}  // namespace Brontel::Handles
