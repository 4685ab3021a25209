// Tests of the debug images of objects and of cell graphs.
#include "vorn/debug.hpp"

#include <gtest/gtest.h>

#include <string>

#include "vorn/memory.hpp"

namespace {

using namespace Vorn;

// Takes a raw payload, so the table can also hold payloads that belong to no named kind and print
// as <?>.
Object Prim(std::uint32_t payload) { return Make_Primitive(payload); }
Object Comb(Combinator c) { return Combinator_Object(c); }

TEST(Debug_Object_Image, Atoms) {
  struct Case {
    Object object;
    const char* image;
  };
  // Integers are 30-bit two's complement: all 30 bits set is -1, and bit 29 alone is -2^29. A
  // float keeps its single-precision bits without the lowest two, so 0.1 comes back as
  // 9.99999940395355E-02 while 1.5 and -0.25 are exact. A one-character symbol prints the
  // character 97 + n: 25 gives z, and 158 gives 255, the last that fits a byte.
  const Case cases[] = {
      {Make_Object(Integer_Object, (1u << 30) - 1), "-1"},
      {Make_Object(Integer_Object, 1u << 29), "-536870912"},
      {Make_Object(Integer_Object, (1u << 29) - 1), "536870911"},
      {To_Object(std::int32_t{42}), "42"},
      {To_Object(std::int32_t{-7}), "-7"},
      {To_Object(0.1), "9.99999940395355E-02"},
      {To_Object(1.5), "1.50000000000000E+00"},
      {To_Object(-0.25), "-2.50000000000000E-01"},
      {Make_Application(17), "(17)"},
      {Comb(Comb_S), "S"},   {Comb(Comb_K), "K"},   {Comb(Comb_I), "I"},
      {Comb(Comb_C), "C"},   {Comb(Comb_B), "B"},   {Comb(Comb_S_Prime), "S'"},
      {Comb(Comb_B_Star), "B*"}, {Comb(Comb_C_Prime), "C'"}, {Comb(Comb_Y), "Y"},
      {Nil, "nil"},
      {Undefined, "*undefined*"},
      {Suspend, "*suspend*"},
      {Primitive_Function_Object(0), "<prim 0>"},
      {Primitive_Function_Object(12), "<prim 12>"},
      {Primitive_Function_Object(4031), "<prim 4031>"},
      {Foreign_Object_Reference(3), "<foreign 3>"},
      {Prim(12), "<?>"},
      {Prim(63), "<?>"},
      {Prim(65536), "<?>"},
      {Prim(0xFFFFF), "<?>"},
      {Prim(0x200000), "<?>"},
      {Symbol_Object(0), "a"},
      {Symbol_Object(25), "z"},
      {Symbol_Object(26), "{"},
      {Symbol_Object(158), "\xFF"},
      // Symbols beyond the one-character notation print a fixed form.
      {Symbol_Object(159), "<symbol 159>"},
      {Symbol_Object(61439), "<symbol 61439>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Debug::Object_Image(c.object), c.image) << std::hex << c.object.Word;
}

TEST(Debug_Object_Image, Invalid_Float_Fails) {
  // The word is built by hand: the float tag in the top two bits, then the bits of
  // single-precision infinity shifted right by two. The two bits shifted out are zero, so it is
  // still exactly infinity.
  Object infinity{0xC0000000u | (0x7F800000u >> 2)};
  EXPECT_THROW(Debug::Object_Image(infinity), Kelm::Constraint_Error);
}

class Debug_Image_Test : public ::testing::Test {
 protected:
  Debug_Image_Test() : memory(200) { Memory::Initialise(memory); }
  Object Cell(Object left, Object right) { return Memory::Allocate(memory, left, right); }
  std::string Image(Object x) { return Debug::Image(memory, x); }
  Memory::Memory_Record memory;
};

TEST_F(Debug_Image_Test, Applications_Associate_To_The_Left) {
  Object k5 = Cell(Comb(Comb_K), To_Object(std::int32_t{5}));
  EXPECT_EQ(Image(k5), "K 5");
  EXPECT_EQ(Image(Cell(Comb(Comb_S), k5)), "S (K 5)");
  // Symbols 5, 6, 23 and 24 print as f, g, x and y, counting from a at 0.
  Object fx = Cell(Symbol_Object(5), Symbol_Object(23));
  EXPECT_EQ(Image(Cell(fx, Symbol_Object(24))), "f x y");
  Object gx = Cell(Symbol_Object(6), Symbol_Object(23));
  EXPECT_EQ(Image(Cell(Symbol_Object(5), gx)), "f (g x)");
  EXPECT_EQ(Image(To_Object(std::int32_t{-3})), "-3");
  // Only an argument that is itself a cell gets parentheses; a negative integer does not.
  EXPECT_EQ(Image(Cell(Comb(Comb_I), To_Object(std::int32_t{-3}))), "I -3");
}

TEST_F(Debug_Image_Test, Shared_And_Cyclic_Cells_Print_Once) {
  Object k5 = Cell(Comb(Comb_K), To_Object(std::int32_t{5}));
  // The marker stands for any second meeting with a cell, not just for a cycle: the left side
  // prints first and in full, the right side is then already in the set.
  EXPECT_EQ(Image(Cell(k5, k5)), "K 5 ([recursive])");
  Object self = Cell(Comb(Comb_I), Nil);
  // A cell has no reference until it is allocated, so the cycle is closed afterwards by
  // overwriting the Nil.
  memory.Core[Cell_Index(self)].Right = self;
  EXPECT_EQ(Image(self), "I ([recursive])");
  // The set is kept for the whole call: a cell shared by two arguments prints
  // in full at its first, left-most meeting only.
  Object a = Cell(Comb(Comb_S), k5);
  Object b = Cell(Comb(Comb_B), k5);
  EXPECT_EQ(Image(Cell(a, b)), "S (K 5) (B ([recursive]))");
  // A Y-made cycle: the root (f root).
  Object root = Cell(Symbol_Object(5), Nil);
  memory.Core[Cell_Index(root)].Right = root;
  EXPECT_EQ(Image(root), "f ([recursive])");
  // Every call starts with an empty set.
  EXPECT_EQ(Image(k5), "K 5");
}

TEST_F(Debug_Image_Test, A_Cell_Outside_The_Allocated_Memory_Fails) {
  Cell(Comb(Comb_K), Comb(Comb_I));
  EXPECT_THROW(Image(Make_Application(150)), Kelm::Assertion_Error);
  // Object_Image is given no memory and prints just the index, so the same reference that Image
  // must follow and refuse is fine here.
  EXPECT_EQ(Debug::Object_Image(Make_Application(150)), "(150)");
}

TEST(Debug_Image_Long_Chain, Costs_No_Native_Stack) {
  // A list of 400,000 cells nested to the right and one nested to the left.
  const std::uint32_t n = 400000;
  // The size covers two semispaces, so one half holds n + 4 cells, enough for the whole list.
  Memory::Memory_Record memory(2 * n + 8);
  Memory::Initialise(memory);
  Object list = Nil;
  for (std::uint32_t k = 0; k < n; ++k) list = Memory::Allocate(memory, Comb(Comb_K), list);
  std::string text = Debug::Image(memory, list);
  // Each outer cell adds "K (" and ")", 4 characters, and the innermost "K nil" has 5: 4(n - 1) +
  // 5 = 4n + 1.
  EXPECT_EQ(text.size(), std::size_t{n} * 4 + 1);
  EXPECT_EQ(text.substr(0, 8), "K (K (K ");
  EXPECT_EQ(text.substr(text.size() - n - 4), "K nil" + std::string(n - 1, ')'));
}

}  // namespace
