// Tests of vector objects: their places survive collections at the cells'
// new addresses, an unreachable vector is freed, and an image rebuilds one
// from its class and children.
#include "vorn/vectors.hpp"

#include <gtest/gtest.h>

#include "kelm/base/exceptions.hpp"
#include "tests/vorn/machine_fixture.hpp"

namespace {

using namespace Vorn_Test;
using Vorn::Machines::Instance;
namespace M = Vorn::Machines;
namespace V = Vorn::Vectors;

TEST(Vectors, Places_Follow_Their_Cells_Through_Collections_And_An_Unreachable_Vector_Goes) {
  Instance m{1000};
  M::Initialise(m);
  const Object v = V::Add_Vector(m, 3, Int(0));
  V::Vector_Of(m, v)->Places[1] = Ap(m, K(), Int(7));
  M::Push(m, Ap(m, I(), v));  // the vector is reached from the Stack only
  (void)Ap(m, Y(), Int(4));   // garbage, so that the cell moves
  M::Collect(m);
  const V::Vector_Object* kept = V::Vector_Of(m, v);
  ASSERT_NE(kept, nullptr);
  const Object moved = kept->Places[1];
  ASSERT_TRUE(Is_Application(moved));
  EXPECT_EQ(M::Left(m, moved), K());
  EXPECT_EQ(M::Right(m, moved), Int(7));
  EXPECT_EQ(kept->Places[0], Int(0));
  (void)M::Pop(m);
  M::Collect(m);
  EXPECT_EQ(V::Vector_Of(m, v), nullptr) << "no holder left";
  EXPECT_EQ(V::Vector_Of(m, Int(3)), nullptr);
}

TEST(Vectors, A_Copy_Is_A_Vector_Of_Its_Own_And_Images_Rebuild_Them) {
  Instance m{1000};
  M::Initialise(m);
  V::Register_Vector_Class(m);
  const Object v = V::Add_Vector(m, 2, Int(5));
  const Object w = V::Copy_Vector(m, *V::Vector_Of(m, v));
  V::Vector_Of(m, w)->Places[0] = Int(6);
  EXPECT_EQ(V::Vector_Of(m, v)->Places[0], Int(5));
  EXPECT_EQ(V::Vector_Of(m, w)->Places, (std::vector<Object>{Int(6), Int(5)}));
  const auto rebuilt = M::Create_Foreign_Object(m, "vorn.vector", {}, Object_Array{Int(1), Int(2)});
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(dynamic_cast<V::Vector_Object&>(*rebuilt).Places, (std::vector<Object>{Int(1), Int(2)}));
  EXPECT_TRUE(rebuilt->Serialize().empty());
  EXPECT_THROW(M::Create_Foreign_Object(m, "vorn.vector", Vorn::Byte_Array{1}, Object_Array{}), Kelm::Constraint_Error);
}

}  // namespace
