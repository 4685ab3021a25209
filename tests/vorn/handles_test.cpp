// Tests of Vorn handles: symbols, installation and its resolver, the stack
// machine, printing, the symbol limit, and a collection stress run.
#include "vorn/handles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/compiler.hpp"
#include "vorn/parser.hpp"
#include "vorn/terms.hpp"

namespace {

using namespace Vorn;
using Terms::Term;

Object Int(std::int32_t v) { return To_Object(v); }

class Handles_Test : public ::testing::Test {
 protected:
  // The terms a case builds are its own, freed when it ends.
  const Terms::Pool_Scope pool;
  Handles::Handle h = Handles::Create(10000);
  Handles::Resolver by_lookup = [this](std::string_view name) { return Handles::Lookup(h, name); };
  std::uint64_t Allocated() { return Handles::Machine(h).Core.Stats.Alloc_Count; }
  std::uint64_t Collections() { return Handles::Machine(h).GC_Count; }
};

TEST_F(Handles_Test, Symbols_Are_Numbered_In_Order_Of_First_Use) {
  Object first = Handles::Symbol(h, "first");
  EXPECT_EQ(first, Make_Primitive(4096));
  EXPECT_EQ(Handles::Symbol(h, "second"), Make_Primitive(4097));
  EXPECT_EQ(Handles::Symbol(h, "first"), first);
  EXPECT_NE(Handles::Symbol(h, "First"), first);
  EXPECT_EQ(Handles::Symbol_Name(h, first), "first");
  // A lookup of a name never bound is undefined and still makes its symbol.
  EXPECT_EQ(Handles::Lookup(h, "unbound"), Undefined);
  EXPECT_EQ(Handles::Symbol(h, "unbound"), Make_Primitive(4096 + 3));
  Handles::Bind(h, "v", Int(1));
  Handles::Bind(h, "v", Int(2));
  EXPECT_EQ(Handles::Lookup(h, "v"), Int(2));
}

TEST_F(Handles_Test, The_61441st_Symbol_Is_Refused) {
  for (std::uint32_t n = 0; n < Handles::Max_Symbols; ++n) Handles::Symbol(h, "s" + std::to_string(n));
  EXPECT_EQ(Handles::Symbol(h, "s61439"), Make_Primitive(65535));
  EXPECT_THROW(Handles::Symbol(h, "one too many"), Kelm::Constraint_Error);
  EXPECT_THROW(Handles::Bind(h, "one too many", Int(1)), Kelm::Constraint_Error);
  EXPECT_THROW(Handles::Lookup(h, "one too many"), Kelm::Constraint_Error);
  EXPECT_EQ(h.H->Symbol_Names.size(), Handles::Max_Symbols);
  EXPECT_EQ(h.H->Symbol_Map.size(), Handles::Max_Symbols);
  // The symbols made stay usable.
  Handles::Bind(h, "s61439", Int(9));
  EXPECT_EQ(Handles::Lookup(h, "s61439"), Int(9));
}

TEST_F(Handles_Test, Installing_Atoms_Allocates_No_Cell) {
  std::uint64_t before = Allocated();
  Object marker = Foreign_Object_Reference(77);
  EXPECT_EQ(Handles::Install(h, Terms::New_Symbol("x"), [&](std::string_view) { return marker; }), marker);
  EXPECT_EQ(Handles::Install(h, Terms::New_Integer(7), by_lookup), Int(7));
  EXPECT_EQ(Handles::Install(h, Terms::New_Float(1.0), by_lookup).Word, 0xCFE00000u);
  Object k = Combinator_Object(Comb_K);
  EXPECT_EQ(Handles::Install(h, Terms::New_Primitive(k), by_lookup), k);
  EXPECT_EQ(Allocated(), before);
}

TEST_F(Handles_Test, Installing_An_Application_Resolves_The_Argument_First) {
  std::vector<std::string> asked;
  Handles::Resolver resolver = [&](std::string_view name) {
    asked.emplace_back(name);
    return name == "f" ? Combinator_Object(Comb_I) : Int(3);
  };
  std::uint64_t before = Allocated();
  Object cell = Handles::Install(h, Terms::New_Apply(Terms::New_Symbol("f"), Terms::New_Symbol("x")), resolver);
  EXPECT_EQ(Allocated(), before + 1);
  ASSERT_TRUE(Is_Application(cell));
  EXPECT_EQ(Handles::Left(h, cell), Combinator_Object(Comb_I));
  EXPECT_EQ(Handles::Right(h, cell), Int(3));
  EXPECT_EQ(asked, (std::vector<std::string>{"x", "f"}));
}

TEST_F(Handles_Test, A_Lambda_Cannot_Be_Installed) {
  Term identity = Terms::New_Lambda("x", Terms::New_Symbol("x"));
  try {
    Handles::Install(h, Terms::New_Apply(Terms::New_Symbol("f"), identity), by_lookup);
    FAIL() << "no error";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.what(), "cannot install term: \\x.x");
  }
  EXPECT_EQ(h.H->Install_Depth, 0u);
}

TEST_F(Handles_Test, Only_The_Outermost_Install_After_An_Evaluation_Collects) {
  Handles::Push_Term(h, Compiler::Compile(Parser::Parse("K 1 2")), by_lookup);
  Handles::Evaluate(h);
  EXPECT_EQ(Handles::Pop(h), Int(1));
  std::uint64_t gcs = Collections();
  // The resolver installs and binds a definition while the outer build runs;
  // the inner installation does not collect although the flag is set.
  std::uint32_t depth_seen = 0;
  Handles::Resolver linker = [&](std::string_view name) {
    depth_seen = h.H->Install_Depth;
    Object inner = Handles::Install(h, Compiler::Compile(Parser::Parse("K I")), by_lookup);
    Handles::Bind(h, name, inner);
    return inner;
  };
  Handles::Install(h, Terms::New_Apply(Terms::New_Symbol("g"), Terms::New_Integer(1)), linker);
  EXPECT_EQ(Collections(), gcs + 1);
  EXPECT_EQ(depth_seen, 1u);
  EXPECT_EQ(h.H->Install_Depth, 0u);
  Handles::Install(h, Terms::New_Apply(Terms::New_Symbol("g"), Terms::New_Integer(1)), by_lookup);
  EXPECT_EQ(Collections(), gcs + 1);
}

TEST_F(Handles_Test, A_Failing_Resolver_Restores_The_Depth) {
  Handles::Resolver failing = [](std::string_view) -> Object { throw Kelm::Name_Error("no such name"); };
  EXPECT_THROW(Handles::Install(h, Terms::New_Apply(Terms::New_Symbol("f"), Terms::New_Integer(1)), failing),
               Kelm::Name_Error);
  EXPECT_EQ(h.H->Install_Depth, 0u);
  // A nil from the resolver is refused by the append of its application.
  Handles::Resolver nil = [](std::string_view) { return Nil; };
  EXPECT_THROW(Handles::Install(h, Terms::New_Apply(Terms::New_Symbol("f"), Terms::New_Integer(1)), nil),
               Kelm::Exception);
  EXPECT_EQ(h.H->Install_Depth, 0u);
}

TEST(Handles_Small, An_Installation_Never_Collects_And_Overflows) {
  const Terms::Pool_Scope pool;
  Handles::Handle h = Handles::Create(4);  // semispaces of 2 cells
  Term t = Compiler::Compile(Parser::Parse("K (K (K 1))"));
  try {
    Handles::Install(h, t, [](std::string_view) { return Undefined; });
    FAIL() << "no error";
  } catch (const Vorn::Append_Overflow& e) {
    EXPECT_STREQ(e.what(), "machine memory overflow in Append");
  }
  EXPECT_EQ(h.H->Install_Depth, 0u);
  EXPECT_EQ(h.H->Machine.GC_Count, 0u);
}

TEST(Handles_Deep, A_Deep_Term_Installs_Without_Native_Recursion) {
  const Terms::Pool_Scope pool;
  const int depth = 300000;
  Handles::Handle h = Handles::Create(2 * depth + 10);
  Term t = Terms::New_Integer(1);
  for (int k = 0; k < depth; ++k) t = Terms::New_Apply(Terms::New_Primitive(Combinator_Object(Comb_I)), t);
  Object root = Handles::Install(h, t, [](std::string_view) { return Undefined; });
  EXPECT_EQ(h.H->Machine.Core.Stats.Alloc_Count, std::uint64_t{depth});
  Handles::Push(h, root);
  Handles::Evaluate(h);
  EXPECT_EQ(Handles::Pop(h), Int(1));
}

TEST(Handles_Create, Core_Size_Range) {
  EXPECT_THROW(Handles::Create(0), Kelm::Assertion_Error);
  EXPECT_THROW(Handles::Create((1u << 30) + 1), Kelm::Assertion_Error);
  Handles::Handle one = Handles::Create(1);
  EXPECT_EQ(one.H->Machine.Core.Space_Size, 1u);
  EXPECT_TRUE(Handles::Is_Empty(one));
}

TEST_F(Handles_Test, Stack_Machine) {
  EXPECT_TRUE(Handles::Is_Empty(h));
  Handles::Push(h, Int(5));
  EXPECT_FALSE(Handles::Is_Empty(h));
  EXPECT_EQ(Handles::Pop(h), Int(5));
  EXPECT_TRUE(Handles::Is_Empty(h));
  EXPECT_THROW(Handles::Pop(h), Kelm::Assertion_Error);
  EXPECT_THROW(Handles::Push(h, Nil), Kelm::Assertion_Error);
  // K applied to 5, evaluated alone, is a value: a new cell (K 5).
  Handles::Push(h, Combinator_Object(Comb_K));
  Handles::Push(h, Int(5));
  Handles::Apply(h);
  Handles::Evaluate(h);
  Object value = Handles::Pop(h);
  EXPECT_EQ(Handles::Show(h, value), "K 5");
  EXPECT_EQ(Handles::Steps(h), 1u);
  EXPECT_THROW(Handles::Left(h, Int(1)), Kelm::Assertion_Error);
  EXPECT_THROW(Handles::Right(h, Combinator_Object(Comb_K)), Kelm::Assertion_Error);
  // A cell outside the allocated part of to-space.
  EXPECT_THROW(Handles::Left(h, Make_Application(9999)), Kelm::Exception);
  EXPECT_THROW(Handles::Right(h, Make_Application(9999)), Kelm::Exception);
}

TEST_F(Handles_Test, Step_Limit_And_Recovery) {
  Handles::Set_Step_Limit(h, 1);
  Handles::Push(h, Int(99));
  Handles::Push_Term(h, Compiler::Compile(Parser::Parse("I 5")), by_lookup);
  try {
    Handles::Evaluate(h);
    FAIL() << "no error";
  } catch (const Step_Limit_Exceeded& e) {
    EXPECT_STREQ(e.what(), "step limit of 1 reached");
  }
  EXPECT_EQ(Handles::Pop(h), Int(99));
  EXPECT_TRUE(Handles::Is_Empty(h));
  Handles::Set_Step_Limit(h, 2);
  Handles::Push_Term(h, Compiler::Compile(Parser::Parse("I 5")), by_lookup);
  Handles::Evaluate(h);
  EXPECT_EQ(Handles::Pop(h), Int(5));
}

TEST_F(Handles_Test, Put_Hands_The_Text_To_The_Output) {
  std::string written;
  Handles::Handle out = Handles::Create(100, [&](char c) { written += c; });
  Object s = Handles::Symbol(out, "x");
  Handles::Push(out, Combinator_Object(Comb_S));
  Handles::Push(out, s);
  Handles::Apply(out);
  Object cell = Handles::Pop(out);
  Handles::Put(out, cell);
  EXPECT_EQ(written, "S a");
  // Without an output procedure Put does nothing.
  Handles::Put(h, Int(1));
}

// The arithmetic of the stress run: (#sub n 1), (#equal? a b) giving 1 or 0,
// and (#choose c a b) giving a when c is 0, else b.
struct Sub final : Primitive_Evaluator_Interface {
  std::size_t Arity() const override { return 2; }
  std::vector<Argument_Mode> Argument_Modes() const override { return {Strict, Strict}; }
  Object Evaluate(User_Data_Interface*, const Object_Array& a, int) override {
    return Int(Vorn_Representation::To_Integer(a[0]) - Vorn_Representation::To_Integer(a[1]));
  }
};
struct Equal final : Primitive_Evaluator_Interface {
  std::size_t Arity() const override { return 2; }
  std::vector<Argument_Mode> Argument_Modes() const override { return {Strict, Strict}; }
  Object Evaluate(User_Data_Interface*, const Object_Array& a, int) override { return Int(a[0] == a[1] ? 1 : 0); }
};
struct Choose final : Primitive_Evaluator_Interface {
  std::size_t Arity() const override { return 3; }
  std::vector<Argument_Mode> Argument_Modes() const override { return {Strict, Lazy, Lazy}; }
  Object Evaluate(User_Data_Interface*, const Object_Array& a, int) override { return a[0].Word == 0 ? a[1] : a[2]; }
};

// A 1,000-cell handle with the three primitives bound.
class Handles_Stress : public ::testing::Test {
 protected:
  Handles_Stress() {
    Handles::Bind(h, "#sub", Handles::Add_Primitive(h, &sub));
    Handles::Bind(h, "#equal?", Handles::Add_Primitive(h, &equal));
    Handles::Bind(h, "#choose", Handles::Add_Primitive(h, &choose));
  }
  // The terms a case builds are its own, freed when it ends.
  const Terms::Pool_Scope pool;
  Sub sub;
  Equal equal;
  Choose choose;
  Handles::Handle h = Handles::Create(1000);
  Handles::Resolver resolve = [this](std::string_view name) { return Handles::Lookup(h, name); };
};

TEST_F(Handles_Stress, Countdown_Of_100000_In_A_1000_Cell_Machine) {
  Parser::Parse("!countdown Y (\\f.\\n.#choose (#equal? n 0) (f (#sub n 1)) n)",
                [&](std::string_view name, Term t) { Handles::Bind(h, name, Handles::Install(h, t, resolve)); });
  Handles::Push(h, Int(12345));  // what lies below must come back unchanged
  Handles::Push_Term(h, Compiler::Compile(Parser::Parse("countdown 100000")), resolve);
  Handles::Evaluate(h);
  EXPECT_EQ(Handles::Pop(h), Int(0));
  EXPECT_EQ(Handles::Pop(h), Int(12345));
  EXPECT_TRUE(Handles::Is_Empty(h));
  const Machines::Instance& m = Handles::Machine(h);
  EXPECT_GT(m.GC_Count, 10000u);
  EXPECT_GT(m.Core.Stats.Alloc_Count, 100u * 100000u);
  EXPECT_GT(Handles::Steps(h), 1000000u);
  // The definition survived every collection through the environment.
  Handles::Push(h, Handles::Lookup(h, "countdown"));
  Handles::Push(h, Int(10));
  Handles::Apply(h);
  Handles::Evaluate(h);
  EXPECT_EQ(Handles::Pop(h), Int(0));
}

// Loops whose every round ends in a call, a K or an I, each evaluated as the
// strict argument of a subtraction, which holds its root until it ends: the
// one root is rewritten round after round, so 100,000 rounds run in 500 cells
// of a semispace.
TEST_F(Handles_Stress, A_Loop_Whose_Root_Is_Held_Runs_In_Constant_Space) {
  for (const char* text : {
           "#sub (Y (\\f.\\n.#choose (#equal? n 0) (f (#sub n 1)) n) 100000) 1",
           "#sub (Y (\\f.\\n.#choose (#equal? n 0) (K (f (#sub n 1)) 7) n) 100000) 1",
           "#sub (Y (\\f.\\n.#choose (#equal? n 0) (I (f (#sub n 1))) n) 100000) 1",
       }) {
    Handles::Push_Term(h, Compiler::Compile(Parser::Parse(text)), resolve);
    Handles::Evaluate(h);
    EXPECT_EQ(Handles::Pop(h), Int(-1)) << text;
    EXPECT_TRUE(Handles::Is_Empty(h));
  }
}

// A shared value that a K hands out every round stays one value: w 0 0 is
// the K 1 inside w each time, and no chain grows from it.
TEST_F(Handles_Stress, A_Shared_Value_Handed_Out_Every_Round_Stays_One_Value) {
  Parser::Parse("!w K (K 1)",
                [&](std::string_view name, Term t) { Handles::Bind(h, name, Handles::Install(h, t, resolve)); });
  Handles::Push_Term(
      h, Compiler::Compile(Parser::Parse("#sub (Y (\\f.\\n.#choose (#equal? n 0) (f (#sub n (w 0 0))) n) 100000) 1")),
      resolve);
  Handles::Evaluate(h);
  EXPECT_EQ(Handles::Pop(h), Int(-1));
  Handles::Push_Term(h, Compiler::Compile(Parser::Parse("w 2 3")), resolve);
  Handles::Evaluate(h);
  EXPECT_EQ(Handles::Pop(h), Int(1));
}

TEST_F(Handles_Stress, Out_Of_Memory_Leaves_The_Handle_Usable) {
  // Not a tail call: the pending subtractions grow until memory runs out.
  Handles::Push_Term(
      h, Compiler::Compile(Parser::Parse("Y (\\f.\\n.#choose (#equal? n 0) (#sub (f (#sub n 1)) 1) n) 100000")),
      resolve);
  try {
    Handles::Evaluate(h);
    FAIL() << "no error";
  } catch (const Memory_Exhausted& e) {
    EXPECT_STREQ(e.what(), "out of memory: 500 cells live of 500");
  }
  EXPECT_TRUE(Handles::Is_Empty(h));
  Handles::Push_Term(h, Compiler::Compile(Parser::Parse("#sub 7 2")), resolve);
  Handles::Evaluate(h);
  EXPECT_EQ(Handles::Pop(h), Int(5));
}

}  // namespace
