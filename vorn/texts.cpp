// Text objects: their class, made and found in a machine's foreign table.
#include "vorn/texts.hpp"

#include <memory>

#include "kelm/base/exceptions.hpp"

namespace Vorn::Texts {

// Keeps byte strings in a machine as foreign objects and hands them to programs one list cell at a
// time. The class factory rebuilds a text from its serialized bytes. Each list cell refers back to
// Self, so Add_To_Machine must run before Evaluate.
void Register_Text_Class(Machines::Instance& m) {
  Machines::Register_Class(m, std::string(Text_Class_Name), [](const Byte_Array& state, const Object_Array& children) {
    if (!children.empty()) throw Kelm::Constraint_Error("a text object holds no machine objects");
    return std::make_unique<Text_Object>(std::string(state.begin(), state.end()));
  });
}

Object Add_Text(Machines::Instance& m, std::string_view bytes) {
  const Object x = Machines::Add_Foreign_Object(m, std::make_unique<Text_Object>(std::string(bytes)));
  Machines::Release_Foreign_Object(m, x);
  return x;
}

Object Text_List_Primitive::Add_To_Machine() {
  Self = Machines::Add_Primitive(M, this);
  return Self;
}

Object Text_List_Primitive::Evaluate(User_Data_Interface*, const Object_Array& a, int) {
  Object text = a[0];
  // The lazy argument may still sit behind cells of the form I X; a chain longer than
  // Indirection_Limit fails the text check below.
  for (unsigned k = 0; k < Indirection_Limit && Is_Application(text) && Machines::Left(M, text) == I_Object; ++k)
    text = Machines::Right(M, text);
  const std::string* bytes = Text_Bytes(M, text);
  if (bytes == nullptr) throw Kelm::Constraint_Error("text list of an object that is not a text");
  const std::int32_t i = Vorn_Representation::To_Integer(a[1]);
  if (i < 0) throw Kelm::Constraint_Error("text list at a negative position");
  // For the text "ab", I = 0 gives C 97 (Self T 1) and I = 2 gives N.
  if (static_cast<std::size_t>(i) >= bytes->size()) return a[2];
  const Object code = To_Object(static_cast<std::int32_t>(static_cast<unsigned char>((*bytes)[static_cast<std::size_t>(i)])));
  // The four cells of C code (Self T (I + 1)), taken without a collection
  // once the room is made; the text and C are its roots.
  Object_Array roots{text, a[3]};
  // A collection here may move objects, so the cells below use roots[0] and roots[1], not the
  // earlier text and a[3].
  Machines::Reserve(M, 4, roots);
  const Object rest = Machines::Append(M, Machines::Append(M, Self, roots[0]), To_Object(i + 1));
  return Machines::Append(M, Machines::Append(M, roots[1], code), rest);
}

const std::string* Text_Bytes(const Machines::Instance& m, Object x) {
  if (!Is_Foreign_Object(x) || !Machines::Is_Live_Foreign(m, x)) return nullptr;
  // A live foreign object of another class fails the cast and gives null.
  const auto* text = dynamic_cast<const Text_Object*>(Machines::Foreign_Object(m, x));
  return text == nullptr ? nullptr : &text->Bytes();
}

}  // namespace Vorn::Texts
