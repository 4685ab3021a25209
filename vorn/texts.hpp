// Text objects: a string of bytes held by the host as one foreign object, so
// that a long text constant takes its own length in the machine's images and
// only a few cells, however long it is.
#pragma once

#include <string>
#include <string_view>

#include "vorn/machines.hpp"
#include "vorn/objects.hpp"

namespace Vorn::Texts {

// The class an image records for a text object.
inline constexpr std::string_view Text_Class_Name = "vorn.text";

class Text_Object final : public Foreign_Object_Interface {
 public:
  explicit Text_Object(std::string bytes) : Bytes_(std::move(bytes)) {}
  std::string Class_Name() const override { return std::string(Text_Class_Name); }
  Byte_Array Serialize() const override { return Byte_Array(Bytes_.begin(), Bytes_.end()); }
  void Children(const std::function<void(Object&)>&) override {}
  void Release() override {}
  const std::string& Bytes() const { return Bytes_; }

 private:
  std::string Bytes_;
};

// The primitive that reads a text object as a list, as constructors encode
// one: a function of the continuations of the empty list and of a pair of a
// head and a tail. Of four arguments, T I N C: N when the text T has no byte
// at position I, else C applied to the code of that byte and to T (I + 1).
// The list T 0 is a value that no evaluation updates, so a text read many
// times stays packed; each cell asked of it is made afresh.
class Text_List_Primitive final : public Primitive_Evaluator_Interface {
 public:
  explicit Text_List_Primitive(Machines::Instance& m) : M(m) {}
  // Adds itself to the machine; the object that calls it.
  Object Add_To_Machine();

  std::size_t Arity() const override { return 4; }
  // The text is taken as it is, with no evaluation for each character: it is
  // a text object, behind indirections at most.
  std::vector<Argument_Mode> Argument_Modes() const override { return {Lazy, Strict, Lazy, Lazy}; }
  Object Evaluate(User_Data_Interface* user_data, const Object_Array& arguments, int mode) override;

 private:
  Machines::Instance& M;
  Object Self = Nil;
};

// Lets the machine rebuild text objects from images.
void Register_Text_Class(Machines::Instance& m);

// A new text object, not pinned: it lives while a cell, a register or a
// binding reaches it.
Object Add_Text(Machines::Instance& m, std::string_view bytes);

// The bytes of the text object X, or null when X is not a live text object.
const std::string* Text_Bytes(const Machines::Instance& m, Object x);

}  // namespace Vorn::Texts
