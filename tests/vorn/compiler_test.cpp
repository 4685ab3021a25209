// Tests of the term compiler: the bracket-abstraction table and its rule order.
#include "vorn/compiler.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vorn/parser.hpp"
#include "vorn/terms.hpp"

namespace {

using namespace Vorn;

class Compiler_Test : public ::testing::Test {
 protected:
  // The terms a case builds are its own, freed when it ends.
  const Terms::Pool_Scope pool;
  static std::string Compiled(const char* text) { return Terms::Image(Compiler::Compile(Parser::Parse(text))); }
};

TEST_F(Compiler_Test, Abstraction_Table) {
  struct Case {
    const char* source;
    const char* compiled;
  };
  const Case cases[] = {
      {"\\x.x", "I"},
      {"\\x.y", "K y"},
      {"\\x.f x", "f"},                      // K p with I: eta
      {"\\x.f g", "K (f g)"},                // K p with K q
      {"\\x.x x", "S I I"},                  // no rule
      {"\\x.f x y", "C f y"},                // anything with K q
      {"\\x.f (g x)", "B f g"},              // K p with anything
      {"\\x.g x f", "C g f"},
      {"\\x.\\y.y", "K I"},
      {"\\x.\\y.x", "K"},
      {"\\x.f (g (h x))", "B* f g h"},       // K p with B q r
      {"\\x.f (g x) h", "C' f g h"},         // B p q with K r
      {"\\x.f (g x) x", "S' f g I"},         // B p q with anything else
      {"\\x.X x", "X"},                      // names differ in case
      {"\\x.\\y.y x", "C I"},                // \y.y x = C I x, then eta
      {"\\x.x 5", "C I  5"},
      {"\\x.K x", "K"},
      {"\\f.\\x.f (f x)", "S B I"},
      {"\\.y", "K y"},                       // an empty name is a name
      {"\\.\\.x", "K (K x)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Compiled(c.source), c.compiled) << c.source;
}

TEST_F(Compiler_Test, Empty_Names_Are_Equal) {
  Terms::Term t = Terms::New_Lambda("", Terms::New_Symbol(""));
  EXPECT_EQ(Terms::Image(Compiler::Compile(t)), "I");
}

TEST_F(Compiler_Test, Only_The_Top_Is_Simplified) {
  // (S I I) applied under a further lambda: the inner S I I takes part in no rule.
  EXPECT_EQ(Compiled("\\y.\\x.x x"), "K (S I I)");
  // Combinators already in the term other than K and B in rule places stay untouched.
  EXPECT_EQ(Compiled("\\x.C x"), "C");
  EXPECT_EQ(Compiled("\\x.S x x"), "S S I");
}

TEST_F(Compiler_Test, A_Term_Without_Lambdas_Is_Copied_Sharing_Its_Leaves) {
  Terms::Term f = Terms::New_Symbol("f");
  Terms::Term five = Terms::New_Integer(5);
  Terms::Term k = Terms::New_Primitive(Combinator_Object(Combinator::Comb_K));
  Terms::Term inner = Terms::New_Apply(k, five);
  Terms::Term t = Terms::New_Apply(f, inner);
  Terms::Term c = Compiler::Compile(t);
  ASSERT_TRUE(Terms::Is_Apply(c));
  EXPECT_NE(c, t);
  EXPECT_EQ(Terms::Left(c), f);
  ASSERT_TRUE(Terms::Is_Apply(Terms::Right(c)));
  EXPECT_NE(Terms::Right(c), inner);
  EXPECT_EQ(Terms::Left(Terms::Right(c)), k);
  EXPECT_EQ(Terms::Right(Terms::Right(c)), five);
  EXPECT_EQ(Compiler::Compile(f), f);
}

TEST_F(Compiler_Test, A_Symbol_Named_Like_A_Combinator_Is_No_Combinator) {
  // "S'" reads as a symbol; as a and b it takes part in no rule.
  Terms::Term s_prime = Terms::New_Symbol("K");
  Terms::Term t = Terms::New_Lambda("x", Terms::New_Apply(Terms::New_Apply(s_prime, Terms::New_Symbol("q")),
                                                          Terms::New_Symbol("x")));
  // a = K (K q) by the rule for K p, K q; b = I; so the eta rule gives K q with K the symbol.
  EXPECT_EQ(Terms::Image(Compiler::Compile(t)), "K q");
  Terms::Term u = Terms::New_Lambda("x", Terms::New_Apply(s_prime, Terms::New_Apply(Terms::New_Symbol("g"),
                                                                                     Terms::New_Symbol("x"))));
  // b = g by eta, a = K K(symbol): K p with anything else gives B K g.
  Terms::Term compiled = Compiler::Compile(u);
  EXPECT_EQ(Terms::Image(compiled), "B K g");
  EXPECT_TRUE(Terms::Is_Symbol(Terms::Right(Terms::Left(compiled))));
}

TEST_F(Compiler_Test, A_Deep_Term_Costs_No_Native_Stack) {
  // \x.f (f (.. (f x))) with n applications compiles to T(n): T(3) = B* f f f,
  // T(n) = B f T(n - 1) for even n (K f with a B* term) and B* f f T(n - 2) for
  // odd n (K f with B f T(n - 2)).
  const int depth = 300000;
  Terms::Term f = Terms::New_Symbol("f");
  Terms::Term body = Terms::New_Symbol("x");
  for (int k = 0; k < depth; ++k) body = Terms::New_Apply(f, body);
  Terms::Term c = Compiler::Compile(Terms::New_Lambda("x", body));
  EXPECT_EQ(Terms::Image(Compiler::Compile(Parser::Parse("\\x.f (f (f (f (f (f x)))))"))),
            "B f (B* f f (B* f f f))");
  auto strip = [&](Combinator comb, int fs) {
    for (int k = 0; k < fs; ++k) {
      if (!Terms::Is_Apply(c)) return false;
      c = Terms::Left(c);
    }
    return Terms::Is_Object(c, Combinator_Object(comb));
  };
  // Walks the spine of arguments: each level is X f .. f rest.
  auto next = [&](Combinator comb, int fs) {
    Terms::Term level = c;
    if (!strip(comb, fs + 1)) return false;
    c = Terms::Right(level);
    return true;
  };
  ASSERT_TRUE(next(Comb_B, 1));
  int levels = 0;
  while (c != f) {
    ASSERT_TRUE(next(Comb_B_Star, 2)) << levels;
    ++levels;
  }
  EXPECT_EQ(levels, (depth - 1 - 3) / 2 + 1);
}

// \x0. .. \x(n-1). B, built directly in the pool.
Terms::Term Chain(int n, Terms::Term body) {
  for (int k = n - 1; k >= 0; --k) body = Terms::New_Lambda("x" + std::to_string(k), body);
  return body;
}

// A long chain whose variables all occur walks a term of at least the body's
// leaves at every abstraction, far more than the pool holds: that is seen
// before the abstractions are made, so the refusal costs next to nothing of
// the pool.
TEST_F(Compiler_Test, A_Chain_That_Cannot_Fit_Is_Refused_Before_Filling_The_Pool) {
  constexpr int n = 100000;
  Terms::Term body = Terms::New_Symbol("x0");
  for (int k = 1; k < n; ++k) body = Terms::New_Apply(body, Terms::New_Symbol("x" + std::to_string(k)));
  const Terms::Term chain = Chain(n, body);
  const std::uint32_t before = Terms::Pool_Status().Next;
  try {
    Compiler::Compile(chain);
    FAIL() << "compiled";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "term pool exhausted: abstracting 100000 nested lambdas needs more than the pool has left");
  }
  // The compiled body is all it took (some 100,000 nodes), not the gigabytes
  // the abstractions would have filled.
  EXPECT_LT(Terms::Pool_Status().Next - before, 8u * 1024u * 1024u);
}

// A variable that does not occur costs one K, however large the term under it:
// the chain of a constructor's unused continuations grows in proportion to its
// length, and 100,000 unused variables fit.
TEST_F(Compiler_Test, Unused_Chain_Variables_Cost_A_K_Each) {
  const auto used = [](int n) {
    const std::uint32_t before = Terms::Pool_Status().Next;
    for (int k = 0; k < n; ++k) Compiler::Compile(Chain(n, Terms::New_Symbol("x" + std::to_string(k))));
    return static_cast<double>(Terms::Pool_Status().Next - before);
  };
  const double at_n = used(200);
  const double at_2n = used(400);
  // n constructors of n continuations each: the code itself is n * n.
  EXPECT_LT(at_2n / at_n, 4.4);
  const Terms::Term c = Compiler::Compile(Chain(100000, Terms::New_Symbol("x0")));
  EXPECT_TRUE(Terms::Is_Apply(c));
}

// Abstracting a chain at once gives exactly the term the table's rules give
// one lambda at a time.
TEST_F(Compiler_Test, A_Chain_Compiles_As_Its_Lambdas_One_By_One) {
  const char* const bodies[] = {"x2",          "f x0 x2",       "x1 (x0 y) x1", "f g",
                                "x3 (x3 x0)",  "(x0 x1) (x2 x3)", "f (g (h x1))", "x2 x2 x0"};
  for (const char* body_text : bodies) {
    for (int n : {2, 3, 4, 6}) {
      Terms::Term body = Parser::Parse(body_text);
      const std::string compiled = Terms::Image(Compiler::Compile(Chain(n, body)));
      Terms::Term expected = body;
      for (int k = n - 1; k >= 0; --k) expected = Compiler::Abstract("x" + std::to_string(k), expected);
      EXPECT_EQ(compiled, Terms::Image(expected)) << body_text << " under " << n << " lambdas";
    }
  }
  // A name bound twice in one chain: the inner binder takes the uses.
  EXPECT_EQ(Compiled("\\x.\\y.\\x.x y"), "K (C I)");
}

// What fits is compiled as before: a long chain whose variables all occur, and
// one whose unused variables only cost a K each (the outermost last).
TEST_F(Compiler_Test, A_Long_Chain_That_Fits_Is_Compiled) {
  Terms::Term body = Terms::New_Symbol("x0");
  for (int k = 1; k < 200; ++k) body = Terms::New_Apply(Terms::New_Symbol("x" + std::to_string(k)), body);
  Terms::Term c = Compiler::Compile(Chain(200, body));
  EXPECT_FALSE(Terms::Image(c).empty());
  EXPECT_EQ(Terms::Image(c).find('\\'), std::string::npos);

  // \x0 .. \x99. x99: x99 gives I, each outer variable one K.
  c = Compiler::Compile(Chain(100, Terms::New_Symbol("x99")));
  for (int k = 0; k < 99; ++k) {
    ASSERT_TRUE(Terms::Is_Apply(c)) << k;
    ASSERT_TRUE(Terms::Is_Object(Terms::Left(c), Combinator_Object(Comb_K))) << k;
    c = Terms::Right(c);
  }
  EXPECT_TRUE(Terms::Is_Object(c, Combinator_Object(Comb_I)));
}

TEST_F(Compiler_Test, Null_Term_Fails) {
  EXPECT_THROW(Compiler::Compile(nullptr), Kelm::Constraint_Error);
}

}  // namespace

namespace {

// \x0. m (\x1. m (.. \x(n-1). m x(n-1))), the shape of a do block of binds
// whose variables go unused: no lambda is the body of another, so each is
// abstracted alone, from a body that holds all those inside it.
Terms::Term Nested_Binds(int n) {
  Terms::Term t = Terms::New_Apply(Terms::New_Symbol("m"), Terms::New_Symbol("x" + std::to_string(n - 1)));
  for (int k = n - 1; k >= 0; --k) {
    t = Terms::New_Lambda("x" + std::to_string(k), t);
    if (k > 0) t = Terms::New_Apply(Terms::New_Symbol("m"), t);
  }
  return t;
}

}  // namespace

// A variable that a body does not use is abstracted without copying the
// body, so the nested binds cost in proportion to their number (a copy of
// each inner body made it their square: 2,000 of them filled the pool).
TEST_F(Compiler_Test, Unused_Variables_Of_Nested_Lambdas_Do_Not_Copy_Their_Bodies) {
  const auto used = [](int n) {
    const std::uint32_t before = Terms::Pool_Status().Next;
    Compiler::Compile(Nested_Binds(n));
    return static_cast<double>(Terms::Pool_Status().Next - before);
  };
  const double at_n = used(500);
  const double at_2n = used(1000);
  EXPECT_LT(at_2n / at_n, 2.2);
  // What each lambda becomes is the table's: K of the body it does not use.
  EXPECT_EQ(Compiled("\\x.m (\\y.m (\\z.m z))"), "K (m (K (m m)))");
  // x under two unused lambdas: [x] (K (m x)) is B K m, then B* m K of it.
  EXPECT_EQ(Compiled("\\x.m (\\y.m (\\z.m x))"), "B* m K (B* m K m)");
}

namespace {

// The compiler as the table defines it, one walk per lambda over the whole
// compiled body: what Compile must give, however it finds its way.
Terms::Term Reference_Compile(Terms::Term t) {
  if (Terms::Is_Lambda(t)) return Compiler::Abstract(Terms::Name_Of(t), Reference_Compile(Terms::Body(t)));
  if (Terms::Is_Apply(t)) {
    const Terms::Term right = Reference_Compile(Terms::Right(t));
    return Terms::New_Apply(Reference_Compile(Terms::Left(t)), right);
  }
  return t;
}

// A term of a few names, some bound again inside lambdas of the same name
// and some free (globals), from a fixed sequence of pseudo-random numbers.
class Random_Terms {
 public:
  Terms::Term Next(int depth) {
    const std::uint32_t pick = Draw() % (depth <= 0 ? 3 : 10);
    static const char* const names[] = {"a", "b", "c", "f", "g"};
    if (pick < 3) return Terms::New_Symbol(names[Draw() % 5]);
    if (pick < 6) return Terms::New_Lambda(names[Draw() % 4], Next(depth - 1));
    const Terms::Term left = Next(depth - 1);
    return Terms::New_Apply(left, Next(depth - 1));
  }

 private:
  std::uint32_t Draw() { return state_ = state_ * 1103515245u + 12345u, state_ >> 8; }
  std::uint32_t state_ = 7;
};

// \x0. (\y0. \x1. (\y1. .. m yn) (f x1)) (f x0): a do block of binds each
// followed by a let, the variables used once, near where they are bound.
Terms::Term Binds_And_Lets(int n) {
  Terms::Term t = Terms::New_Apply(Terms::New_Symbol("m"), Terms::New_Symbol("y" + std::to_string(n - 1)));
  for (int k = n - 1; k >= 0; --k) {
    const std::string x = "x" + std::to_string(k), y = "y" + std::to_string(k);
    t = Terms::New_Apply(Terms::New_Lambda(y, t), Terms::New_Apply(Terms::New_Symbol("f"), Terms::New_Symbol(x)));
    t = Terms::New_Apply(Terms::New_Symbol("m"), Terms::New_Lambda(x, t));
  }
  return t;
}

}  // namespace

// Compile passes over a part that names no variable of the lambda being
// abstracted without walking it; it must make exactly what the table makes,
// with names bound again at several depths, free names and nested chains.
TEST_F(Compiler_Test, Compile_Makes_What_One_Walk_Per_Lambda_Makes) {
  Random_Terms terms;
  for (int k = 0; k < 3000; ++k) {
    const Terms::Term t = terms.Next(2 + k % 7);
    ASSERT_EQ(Terms::Image(Compiler::Compile(t)), Terms::Image(Reference_Compile(t))) << Terms::Image(t);
  }
  for (const char* text : {"\\a.\\b.(\\a.a b) a", "\\a.(\\b.\\a.b a) (\\a.a)", "\\f.f (\\f.f) f",
                           "\\a.\\a.\\b.a (\\a.b a)"}) {
    const Terms::Term t = Parser::Parse(text);
    EXPECT_EQ(Terms::Image(Compiler::Compile(t)), Terms::Image(Reference_Compile(t))) << text;
  }
  const Terms::Term binds = Binds_And_Lets(300);
  EXPECT_EQ(Terms::Image(Compiler::Compile(binds)), Terms::Image(Reference_Compile(binds)));
}
