// Tests of Vorn terms: constructors, queries, images and the term pool.
#include "vorn/terms.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>


namespace {

using namespace Vorn;
using Terms::Term;

// Checks terms from their making through images, machine objects and queries, and then the block
// pool that holds them. The tests share one pool, so the fixture empties it before and after each
// test, and the pool tests rely on that when they count blocks from zero. A term lives in the
// pool, so one made before a reset must not be read after it. The later tests compare snapshots of
// the pool's counters around allocations, refusals and scopes.
class Terms_Test : public ::testing::Test {
 protected:
  void SetUp() override { Terms::Reset_Pool(); }
  void TearDown() override { Terms::Reset_Pool(); }
};

// The term lasts until the next reset, or until the end of the pool scope it was made in.
Term Sym(const char* name) { return Terms::New_Symbol(name); }
Term Prim(Combinator c) { return Terms::New_Primitive(Combinator_Object(c)); }

// An application is bracketed only as a right operand, so left nesting prints flat. A lambda gets
// no brackets even there. Numbers keep a place for the sign, blank when not negative, hence the
// two blanks in "f  5": one separates, one is the sign's.
TEST_F(Terms_Test, Images) {
  struct Case {
    Term term;
    const char* image;
  };
  // The table must stay local to the test: its terms are made after SetUp, and a static table
  // would outlive the pool's reset.
  const Case cases[] = {
      {Terms::New_Apply(Sym("f"), Terms::New_Apply(Sym("g"), Sym("x"))), "f (g x)"},
      {Terms::New_Apply(Terms::New_Apply(Sym("f"), Sym("g")), Sym("x")), "f g x"},
      {Terms::New_Integer(5), " 5"},
      {Terms::New_Integer(-5), "-5"},
      {Terms::New_Integer(0), " 0"},
      {Terms::New_Apply(Sym("f"), Terms::New_Integer(5)), "f  5"},
      {Terms::New_Lambda("x", Sym("x")), "\\x.x"},
      {Terms::New_Lambda("", Sym("y")), "\\.y"},
      {Terms::New_Lambda("x", Terms::New_Lambda("y", Terms::New_Apply(Sym("x"), Sym("y")))), "\\x.\\y.x y"},
      {Terms::New_Apply(Sym("f"), Terms::New_Lambda("x", Sym("x"))), "f \\x.x"},
      {Terms::New_Float(1.5), " 1.50000000000000E+00"},
      {Terms::New_Float(-0.25), "-2.50000000000000E-01"},
      {Terms::New_Float(1.0e300), " 1.00000000000000E+300"},
      {Prim(Combinator::Comb_K), "K"},
      {Prim(Combinator::Comb_S_Prime), "S'"},
      {Terms::New_Primitive(Nil), "nil"},
      {Terms::New_Primitive(Primitive_Function_Object(3)), "<prim 3>"},
      {Sym(""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Terms::Image(c.term), c.image);
}

// Builds one term nested to the right and one nested to the left, since a recursive printer could
// survive one direction and overflow on the other.
TEST_F(Terms_Test, Images_Of_Deep_Terms_Cost_No_Native_Stack) {
  const int depth = 300000;
  Term right = Sym("x");
  Term left = Sym("x");
  for (int k = 0; k < depth; ++k) {
    right = Terms::New_Apply(Sym("f"), right);
    left = Terms::New_Apply(left, Sym("f"));
  }
  std::string r = Terms::Image(right);
  // One application prints as the 3 characters of "f x", and each further one adds "f (" and ")",
  // 4 more. So n applications give 4n - 1 characters, 1199999 here.
  EXPECT_EQ(r.size(), std::size_t{depth} * 4 - 1);
  EXPECT_EQ(r.substr(0, 6), "f (f (");
  // The tail is the innermost "f x" and one closing bracket for each of the other depth - 1
  // applications, depth + 2 characters in all.
  EXPECT_EQ(r.substr(r.size() - depth - 2), "f x" + std::string(depth - 1, ')'));
  // Left nesting needs no brackets: "x" and then " f" for each application, so 600001 characters.
  EXPECT_EQ(Terms::Image(left).size(), std::size_t{depth} * 2 + 1);
}

// Making such a term succeeds; the failure comes when its value is used.
TEST_F(Terms_Test, Invalid_Float_Fails_In_Image_And_To_Object) {
  Term nan = Terms::New_Float(std::numeric_limits<double>::quiet_NaN());
  Term inf = Terms::New_Float(std::numeric_limits<double>::infinity());
  EXPECT_THROW(Terms::Image(nan), Kelm::Constraint_Error);
  EXPECT_THROW(Terms::To_Object(nan), Kelm::Constraint_Error);
  EXPECT_THROW(Terms::To_Object(inf), Kelm::Constraint_Error);
}

TEST_F(Terms_Test, Constants_Become_Objects) {
  EXPECT_EQ(Terms::To_Object(Terms::New_Integer(-1)), To_Object(std::int32_t{-1}));
  EXPECT_EQ(Vorn_Representation::To_Integer(Terms::To_Object(Terms::New_Integer(-1))), -1);
  // Integer objects hold 30 bits, so 536870912, which is 2 to the 29th, is one past the largest
  // value and wraps to the smallest.
  EXPECT_EQ(Vorn_Representation::To_Integer(Terms::To_Object(Terms::New_Integer(536870912))), -536870912);
  // The expected word equals the single-precision bits shifted right by two with the top two bits
  // set: 1.0 is 0x3F800000, which shifts to 0x0FE00000 and becomes 0xCFE00000.
  EXPECT_EQ(Terms::To_Object(Terms::New_Float(1.0)).Word, 0xCFE00000u);
  EXPECT_EQ(Terms::To_Object(Terms::New_Float(-2.5)).Word, 0xF0080000u);
  EXPECT_EQ(Terms::To_Object(Prim(Combinator::Comb_Y)), Combinator_Object(Combinator::Comb_Y));
  // A symbol has no object of its own, so converting one breaks a precondition and is no mere
  // range failure.
  EXPECT_THROW(Terms::To_Object(Sym("x")), Kelm::Assertion_Error);
}

TEST_F(Terms_Test, Queries_And_Preconditions) {
  Term f = Sym("f");
  Term app = Terms::New_Apply(f, Terms::New_Integer(2));
  Term lam = Terms::New_Lambda("Xy", f);
  EXPECT_TRUE(Terms::Is_Apply(app));
  EXPECT_FALSE(Terms::Is_Apply(f));
  EXPECT_TRUE(Terms::Is_Lambda(lam));
  EXPECT_TRUE(Terms::Is_Symbol(f));
  EXPECT_TRUE(Terms::Is_Constant(Terms::New_Integer(1)));
  EXPECT_TRUE(Terms::Is_Constant(Terms::New_Float(1)));
  EXPECT_TRUE(Terms::Is_Constant(Prim(Combinator::Comb_I)));
  EXPECT_FALSE(Terms::Is_Constant(f));
  EXPECT_FALSE(Terms::Is_Constant(app));
  EXPECT_EQ(Terms::Left(app), f);
  EXPECT_EQ(Terms::Lambda_Name(lam), "Xy");
  EXPECT_EQ(Terms::Body(lam), f);
  EXPECT_EQ(Terms::Symbol_Name(f), "f");
  // Asking a term of the wrong kind is an Assertion_Error, while the null term further down is a
  // Constraint_Error; callers can tell the two apart.
  EXPECT_THROW(Terms::Left(f), Kelm::Assertion_Error);
  EXPECT_THROW(Terms::Body(app), Kelm::Assertion_Error);
  EXPECT_THROW(Terms::Symbol_Name(lam), Kelm::Assertion_Error);
  EXPECT_THROW(Terms::Lambda_Name(f), Kelm::Assertion_Error);
  EXPECT_THROW(Terms::Is_Apply(nullptr), Kelm::Constraint_Error);
  EXPECT_TRUE(Terms::Is_Object(Prim(Combinator::Comb_S), Combinator_Object(Combinator::Comb_S)));
  // A symbol spelled like a combinator is still a symbol: the match is on the object, not on the
  // printed name.
  EXPECT_FALSE(Terms::Is_Object(Sym("S"), Combinator_Object(Combinator::Comb_S)));
  EXPECT_FALSE(Terms::Is_Object(Prim(Combinator::Comb_K), Combinator_Object(Combinator::Comb_S)));
  // A name holds any bytes, embedded zeros too.
  std::string odd("a\0b", 3);
  // The explicit length 3 matters above: built from the bare literal, the string would end at the
  // zero and the test would prove nothing.
  EXPECT_EQ(Terms::Symbol_Name(Terms::New_Symbol(odd)), odd);
}

TEST_F(Terms_Test, Pool_Takes_Its_First_Block_On_First_Request) {
  EXPECT_EQ(Terms::Pool_Status().Count, 0u);
  Terms::New_Integer(1);
  Terms::Pool_State s = Terms::Pool_Status();
  EXPECT_EQ(s.Count, 1u);
  EXPECT_EQ(s.Capacity, Terms::Block_Size);
  EXPECT_EQ(s.Block_Start, 0u);
  // Only growth and alignment are checked, so the size of a term may change without breaking this
  // test.
  EXPECT_GT(s.Next, 0u);
  EXPECT_EQ(s.Next % 4, 0u);
}

TEST_F(Terms_Test, Allocation_Aligns_And_Starts_New_Blocks_At_The_Boundary) {
  Terms::Allocate(1, 1);
  EXPECT_EQ(Terms::Pool_Status().Next, 1u);
  Terms::Allocate(4, 4);
  // The offset 1 is first rounded up to 4, and the 4 bytes then end at 8.
  EXPECT_EQ(Terms::Pool_Status().Next, 8u);
  // What does not fit in the rest of the block starts the next one.
  Terms::Allocate(Terms::Block_Size - 10, 4);
  Terms::Pool_State before = Terms::Pool_Status();
  // From offset 8 the request ends at Block_Size - 2, still inside the first block.
  EXPECT_EQ(before.Count, 1u);
  void* p = Terms::Allocate(16, 4);
  Terms::Pool_State after = Terms::Pool_Status();
  EXPECT_EQ(after.Count, 2u);
  EXPECT_EQ(after.Block_Start, Terms::Block_Size);
  // Offsets run on across blocks. The 2 bytes left in the first block are skipped, so Next goes
  // from Block_Size - 2 to Block_Size + 16.
  EXPECT_EQ(after.Next, Terms::Block_Size + 16);
  EXPECT_EQ(after.Capacity, 2 * Terms::Block_Size);
  // A whole block is a valid request, and the memory is usable to its end.
  char* whole = static_cast<char*>(Terms::Allocate(Terms::Block_Size, 4));
  whole[0] = 1;
  whole[Terms::Block_Size - 1] = 1;
  EXPECT_NE(p, nullptr);
  // The second block already had 16 bytes taken, so a whole block's request had to open a third.
  EXPECT_EQ(Terms::Pool_Status().Count, 3u);
}

TEST_F(Terms_Test, Reset_Empties_The_Pool) {
  // Resetting a pool that is already empty must be harmless.
  Terms::Reset_Pool();
  Terms::Pool_State empty = Terms::Pool_Status();
  EXPECT_EQ(empty.Count, 0u);
  EXPECT_EQ(empty.Capacity, 0u);
  Terms::New_Symbol("abc");
  // The symbol has begun the first block, so this takes a second, and the reset has more than one
  // to drop.
  Terms::Allocate(Terms::Block_Size, 4);
  Terms::Reset_Pool();
  Terms::Pool_State s = Terms::Pool_Status();
  EXPECT_EQ(s.Count, 0u);
  EXPECT_EQ(s.Next, 0u);
  EXPECT_EQ(s.Capacity, 0u);
  EXPECT_EQ(s.Block_Start, 0u);
  Terms::New_Integer(3);
  EXPECT_EQ(Terms::Pool_Status().Block_Start, 0u);
  EXPECT_EQ(Terms::Pool_Status().Count, 1u);
}

TEST_F(Terms_Test, A_Request_Larger_Than_A_Block_Is_Refused_And_Leaves_The_Pool_Usable) {
  Term x = Sym("x");
  Terms::Pool_State before = Terms::Pool_Status();
  EXPECT_THROW(Terms::Allocate(std::size_t{Terms::Block_Size} + 1, 4), Kelm::Constraint_Error);
  std::string huge(Terms::Block_Size, 'x');
  EXPECT_THROW(Terms::New_Symbol(huge), Kelm::Constraint_Error);
  // The name alone would fit in a block, yet the term is refused: a lambda needs room beyond its
  // characters.
  EXPECT_THROW(Terms::New_Lambda(std::string(Terms::Block_Size - 10, 'y'), x), Kelm::Constraint_Error);
  Terms::Pool_State after = Terms::Pool_Status();
  EXPECT_EQ(after.Count, before.Count);
  EXPECT_EQ(after.Next, before.Next);
  EXPECT_EQ(Terms::Image(Terms::New_Symbol("ok")), "ok");
}

TEST_F(Terms_Test, The_101st_Block_Is_Refused_Without_Changing_The_Counters) {
  // Each request fills a block exactly, so no round leaves space for the next and the pool ends
  // with no byte free.
  for (std::uint32_t k = 0; k < Terms::Max_Blocks; ++k) Terms::Allocate(Terms::Block_Size, 4);
  Terms::Pool_State full = Terms::Pool_Status();
  EXPECT_EQ(full.Count, 100u);
  EXPECT_EQ(full.Capacity, Terms::Storage_Size);
  EXPECT_EQ(full.Next, Terms::Storage_Size);
  EXPECT_THROW(Terms::New_Integer(1), Kelm::Constraint_Error);
  // The second try shows that the first refusal did not count a block it never got.
  EXPECT_THROW(Terms::New_Integer(1), Kelm::Constraint_Error);
  Terms::Pool_State after = Terms::Pool_Status();
  EXPECT_EQ(after.Count, full.Count);
  EXPECT_EQ(after.Next, full.Next);
  EXPECT_EQ(after.Capacity, full.Capacity);
  EXPECT_EQ(after.Block_Start, full.Block_Start);
  Terms::Reset_Pool();
  EXPECT_EQ(Terms::Pool_Status().Count, 0u);
  EXPECT_EQ(Terms::Image(Terms::New_Integer(7)), " 7");
}

// A scope frees what was made in it, across blocks too, and keeps what was
// made before it; an inner scope frees only its own; a reset inside a scope
// leaves the pool empty at its end.
TEST_F(Terms_Test, A_Pool_Scope_Frees_Only_What_Was_Made_In_It) {
  const Term before = Terms::New_Integer(11);
  const Terms::Pool_State outer_mark = Terms::Pool_Status();
  {
    const Terms::Pool_Scope outer;
    const Term made = Sym("made");
    const Terms::Pool_State inner_mark = Terms::Pool_Status();
    {
      const Terms::Pool_Scope inner;
      Terms::Allocate(Terms::Block_Size, 4);
      Terms::Allocate(Terms::Block_Size, 4);
      // The block holding the first terms, and one for each of the two whole-block requests.
      EXPECT_EQ(Terms::Pool_Status().Count, 3u);
    }
    const Terms::Pool_State after_inner = Terms::Pool_Status();
    EXPECT_EQ(after_inner.Count, inner_mark.Count);
    EXPECT_EQ(after_inner.Next, inner_mark.Next);
    EXPECT_EQ(after_inner.Capacity, inner_mark.Capacity);
    EXPECT_EQ(after_inner.Block_Start, inner_mark.Block_Start);
    EXPECT_EQ(Terms::Image(made), "made");
    // The pool grows on from the mark, in the block the mark was in.
    EXPECT_EQ(Terms::Image(Terms::New_Integer(5)), " 5");
    EXPECT_EQ(Terms::Pool_Status().Count, 1u);
  }
  EXPECT_EQ(Terms::Pool_Status().Next, outer_mark.Next);
  EXPECT_EQ(Terms::Pool_Status().Count, outer_mark.Count);
  // This must be read before the reset below, which ends the life of the term.
  EXPECT_EQ(Terms::Image(before), " 11");
  {
    const Terms::Pool_Scope scope;
    Terms::New_Integer(1);
    Terms::Reset_Pool();
    Terms::New_Integer(2);
  }
  // The integer made after the reset took a first block again, and that one is still counted once
  // the scope has ended.
  EXPECT_EQ(Terms::Pool_Status().Count, 1u);
  EXPECT_EQ(Terms::Image(Terms::New_Integer(3)), " 3");
}

// The block a step took past its mark is taken again by the next step that
// needs one, not asked of the heap; a reset frees it.
TEST_F(Terms_Test, The_Next_Step_Takes_The_Block_The_Last_One_Gave_Back) {
  // Opens the first block, so that the step's mark lies in it and both whole-block requests go
  // past it.
  Terms::New_Integer(1);
  void* first = nullptr;
  {
    const Terms::Pool_Scope step;
    first = Terms::Allocate(Terms::Block_Size, 4);
    Terms::Allocate(Terms::Block_Size, 4);
    EXPECT_EQ(Terms::Pool_Status().Count, 3u);
  }
  EXPECT_EQ(Terms::Pool_Status().Count, 1u);
  {
    const Terms::Pool_Scope step;
    // Blocks two and three were given back, and the next request gets the address of block two.
    // The old pointer serves for comparison only.
    EXPECT_EQ(Terms::Allocate(Terms::Block_Size, 4), first);
    EXPECT_EQ(Terms::Pool_Status().Count, 2u);
  }
  Terms::Reset_Pool();
  EXPECT_EQ(Terms::Pool_Status().Count, 0u);
  EXPECT_EQ(Terms::Image(Terms::New_Integer(2)), " 2");
}

}  // namespace
