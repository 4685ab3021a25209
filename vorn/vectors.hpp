// Vector objects: a row of machine objects held by the host as one foreign
// object, so that its n places are reached in constant time where a tree of
// cells would take a walk of its height. The machine's collections forward
// what the places hold, as for any foreign object's children.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vorn/machines.hpp"
#include "vorn/objects.hpp"

namespace Vorn::Vectors {

// The class an image records for a vector object.
inline constexpr std::string_view Vector_Class_Name = "vorn.vector";

// The most places a vector may have.
inline constexpr std::uint32_t Most_Places = std::uint32_t{1} << 26;

class Vector_Object final : public Foreign_Object_Interface {
 public:
  explicit Vector_Object(std::vector<Object> places) : Places(std::move(places)) {}
  std::string Class_Name() const override { return std::string(Vector_Class_Name); }
  // The places are the children: the state says nothing more.
  Byte_Array Serialize() const override { return {}; }
  void Children(const std::function<void(Object&)>& visit) override {
    for (Object& x : Places) visit(x);
  }
  void Release() override {}

  std::vector<Object> Places;
};

// Lets the machine rebuild vector objects from images.
void Register_Vector_Class(Machines::Instance& m);

// A new vector object of N places, each holding X; not pinned: it lives while
// a cell, a register or a binding reaches it. N is at most Most_Places.
Object Add_Vector(Machines::Instance& m, std::uint32_t n, Object x);

// A new vector object holding what V holds.
Object Copy_Vector(Machines::Instance& m, const Vector_Object& v);

// The vector object that X names, or null when X is not a live one.
Vector_Object* Vector_Of(const Machines::Instance& m, Object x);

}  // namespace Vorn::Vectors
