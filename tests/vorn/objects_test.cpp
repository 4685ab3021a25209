// Tests of Vorn objects: the word layout, number packing and the constructors.
#include "vorn/objects.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Vorn;
using Vorn_Representation::To_Integer;

// An object keeps its tag in the top two bits and a 30-bit payload below, so an integer survives
// only from -2^29 to 2^29 - 1. 536870912 is 2^29 and reads back as -536870912, while 1073741824 is
// 2^30, whose low 30 bits are all zero, and reads back as 0.
TEST(Objects, IntegersWrapModuloTwoToThirty) {
  struct Case {
    std::int32_t in;
    std::int32_t back;
  } cases[] = {{536870911, 536870911}, {536870912, -536870912}, {-1, -1}, {0, 0}, {-536870912, -536870912},
               {1073741824, 0}};
  for (const Case& c : cases) {
    const Object x = To_Object(c.in);
    EXPECT_EQ(Tag_Of(x), Integer_Object) << c.in;
    EXPECT_EQ(To_Integer(x), c.back) << c.in;
  }
  // Tag_Of cannot show stray sign bits in the payload, so the payload of -1 is checked on its own:
  // exactly thirty ones.
  EXPECT_EQ(Payload_Of(To_Object(-1)), 0x3FFFFFFFu);
}

// A float gives up its two lowest mantissa bits to make room for the tag. 1.0f is 0x3F800000;
// shifted right by two it is 0x0FE00000, and tag 3 on top makes 0xCFE00000.
TEST(Objects, FloatPacking) {
  EXPECT_EQ(To_Object(1.0f).Word, 0xCFE00000u);
  EXPECT_EQ(To_Object(-2.5f).Word, 0xF0080000u);
  EXPECT_EQ(To_Object(1.0).Word, 0xCFE00000u);
  EXPECT_EQ(To_Float(To_Object(1.0f)), 1.0f);
  EXPECT_EQ(To_Float(To_Object(-2.5)), -2.5f);
  EXPECT_TRUE(Is_Float(To_Object(0.5f)));
  // 0.1 as a float is 0x3DCCCCCD and comes back as 0x3DCCCCCC, so packing is not exact for values
  // that use the low bits.
  EXPECT_EQ(To_Object(0.1).Word, 0xCF733333u);
  EXPECT_DOUBLE_EQ(static_cast<double>(To_Float(To_Object(0.1))), 0.0999999940395355);
  // The low bits are cut off, not rounded: 0x7F7FFFFF comes back as 0x7F7FFFFC, where rounding up
  // would carry into the exponent and give infinity.
  const float largest = std::numeric_limits<float>::max();
  EXPECT_EQ(static_cast<double>(To_Float(To_Object(largest))), 3.4028228579130005e38);
  EXPECT_EQ(static_cast<double>(To_Float(To_Object(3.4028235e38))), 3.4028228579130005e38);
}

TEST(Objects, InvalidFloatsAreRefused) {
  EXPECT_THROW(To_Object(std::numeric_limits<float>::quiet_NaN()), Kelm::Constraint_Error);
  EXPECT_THROW(To_Object(std::numeric_limits<float>::infinity()), Kelm::Constraint_Error);
  EXPECT_THROW(To_Object(-std::numeric_limits<double>::infinity()), Kelm::Constraint_Error);
  EXPECT_THROW(To_Object(1.0e39), Kelm::Constraint_Error);
  // The payload shifted back left by two is 0x7F800000, the pattern of infinity, so unpacking has
  // to check the word as well.
  EXPECT_THROW(To_Float(Object{0xDFE00000u}), Kelm::Constraint_Error);  // exponent all ones
  // This double lies slightly above the largest float but still rounds to it, so it counts as in
  // range.
  EXPECT_TRUE(Vorn_Representation::In_Float_Range(3.4028235e38));
  EXPECT_FALSE(Vorn_Representation::In_Float_Range(1.0e39));
  EXPECT_FALSE(Vorn_Representation::In_Float_Range(std::nan("")));
}

// These constants share the primitive tag: nil has payload 0, the combinators run from 1 to 9, and
// Undefined and Suspend follow. To_Combinator must refuse both neighbours of that range, 0 and 10.
TEST(Objects, Constants) {
  EXPECT_EQ(Nil.Word, 0x40000000u);
  EXPECT_EQ(Undefined.Word, 0x4000000Au);
  EXPECT_EQ(Suspend.Word, 0x4000000Bu);
  EXPECT_EQ(Combinator_Object(Comb_S).Word, 0x40000001u);
  EXPECT_EQ(Combinator_Object(Comb_I).Word, 0x40000003u);
  EXPECT_EQ(Combinator_Object(Comb_Y).Word, 0x40000009u);
  EXPECT_EQ(To_Combinator(Combinator_Object(Comb_C_Prime)), Comb_C_Prime);
  EXPECT_THROW(To_Combinator(Nil), Kelm::Constraint_Error);
  EXPECT_THROW(To_Combinator(Undefined), Kelm::Constraint_Error);
  Object_Array array(7);
  for (const Object x : array) EXPECT_EQ(x, Nil);
  Object fresh;
  EXPECT_EQ(fresh, Nil);
}

// Payloads of the primitive tag are split into bands, and each constructor adds the start of its
// band to a number counted from zero. The cases sit on the band edges, where an off-by-one error
// would turn one kind of object into another.
TEST(Objects, Ranges) {
  EXPECT_EQ(Payload_Of(Symbol_Object(0)), 4096u);
  EXPECT_FALSE(Is_Symbol(Make_Primitive(4095)));
  EXPECT_TRUE(Is_Symbol(Make_Primitive(65535)));
  EXPECT_FALSE(Is_Symbol(Make_Primitive(65536)));
  EXPECT_EQ(Payload_Of(Primitive_Function_Object(0)), 64u);
  EXPECT_FALSE(Is_Primitive_Function(Make_Primitive(63)));
  EXPECT_FALSE(Is_Primitive_Function(Make_Primitive(4096)));
  EXPECT_EQ(Foreign_Object_Reference(0).Word, 0x40100000u);
  EXPECT_FALSE(Is_Foreign_Object(Make_Primitive(0x200000)));
  EXPECT_TRUE(Is_Foreign_Object(Make_Primitive(0x1FFFFF)));
  EXPECT_TRUE(Is_Combinator(Combinator_Object(Comb_B_Star)));
  EXPECT_FALSE(Is_Combinator(Nil));
  EXPECT_FALSE(Is_Combinator(Undefined));
  EXPECT_EQ(Symbol_Number(Symbol_Object(17)), 17u);
  EXPECT_EQ(Primitive_Function_Index(Primitive_Function_Object(5)), 5u);
  EXPECT_EQ(Foreign_Object_Slot(Foreign_Object_Reference(3)), 3u);
}

TEST(Objects, CheckedConstructors) {
  // 2^30 is the first payload that does not fit, and 4 the first tag.
  EXPECT_THROW(Make_Object(0, 1u << 30), Kelm::Constraint_Error);
  EXPECT_THROW(Make_Object(4, 0), Kelm::Constraint_Error);
  EXPECT_THROW(Make_Application(1u << 30), Kelm::Constraint_Error);
  EXPECT_THROW(Make_Primitive(1u << 30), Kelm::Constraint_Error);
  EXPECT_EQ(Make_Object(Application_Object, 17).Word, 0x80000011u);
  // The unchecked form masks the payload to 30 bits, so an oversized value cannot spill into the
  // tag.
  EXPECT_EQ(Unchecked_Object(Application_Object, 0xFFFFFFFFu).Word, 0xBFFFFFFFu);
  EXPECT_TRUE(Is_Application(Make_Application(0)));
  EXPECT_EQ(Cell_Index(Make_Application(12345)), 12345u);
}

}  // namespace
