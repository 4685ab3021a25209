// Vector objects: their class, made and found in a machine's foreign table.
#include "vorn/vectors.hpp"

#include <memory>

#include "kelm/base/exceptions.hpp"

namespace Vorn::Vectors {

// Keeps rows of machine objects as foreign objects whose places are their children. New and copied
// vectors share one path into the foreign table, while the class factory rebuilds a vector from
// its children alone.
void Register_Vector_Class(Machines::Instance& m) {
  Machines::Register_Class(m, std::string(Vector_Class_Name), [](const Byte_Array& state, const Object_Array& children) {
    if (!state.empty()) throw Kelm::Constraint_Error("a vector object has no state beside its places");
    if (children.size() > Most_Places) throw Kelm::Constraint_Error("a vector object of too many places");
    return std::make_unique<Vector_Object>(std::vector<Object>(children.begin(), children.end()));
  });
}

namespace {

Object Added(Machines::Instance& m, std::vector<Object> places) {
  const Object v = Machines::Add_Foreign_Object(m, std::make_unique<Vector_Object>(std::move(places)));
  // Once released, v must be made reachable before the next collection.
  Machines::Release_Foreign_Object(m, v);
  return v;
}

}  // namespace

Object Add_Vector(Machines::Instance& m, std::uint32_t n, Object x) {
  Kelm::Require(n <= Most_Places, "a vector of too many places");
  return Added(m, std::vector<Object>(n, x));
}

// Copies the references, not the objects they name: both vectors share elements, but replacing a
// place in one leaves the other unchanged.
Object Copy_Vector(Machines::Instance& m, const Vector_Object& v) { return Added(m, v.Places); }

Vector_Object* Vector_Of(const Machines::Instance& m, Object x) {
  if (!Machines::Is_Live_Foreign(m, x)) return nullptr;
  return dynamic_cast<Vector_Object*>(Machines::Foreign_Object(m, x));
}

}  // namespace Vorn::Vectors
