// Tests of calculus terms: constructors, free names, renaming and printing.
#include "brontel/foundations/calculus.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "brontel/foundations/compilation_state.hpp"
#include "kelm/base/exceptions.hpp"

namespace Calc = Brontel::Calculus;
namespace N = Brontel::Names;

namespace {

Calc::Term Ref(const char* text) { return Calc::Reference_Named(text); }
Calc::Term App(Calc::Term l, Calc::Term r) { return Calc::Apply(l, r); }
Calc::Term Lam(const char* v, Calc::Term body) { return Calc::Lambda_Named(v, body); }

// The names stay in the order given and repeats are not dropped, so a caller must list each
// expected name once, in the order it expects.
N::Name_Array Names_Of(std::initializer_list<const char*> texts) {
  std::vector<N::Name> names;
  for (const char* t : texts) names.push_back(N::To_Name(t));
  return N::Name_Array(std::move(names));
}

}  // namespace

// The accessors must hand back the very terms given to the constructors: Left, Right and Body are
// compared with f, i and a themselves, not with their text.
TEST(Calculus, ConstructorsAndFields) {
  Calc::Term i = Calc::Integer_Constant(-7);
  EXPECT_EQ(Calc::Kind_Of(i), Calc::Term_Kind::Term_Integer);
  EXPECT_EQ(Calc::Integer_Value(i), -7);
  // 2.5 has an exact binary form, so plain equality is enough and no tolerance is needed.
  EXPECT_EQ(Calc::Float_Value(Calc::Float_Constant(2.5)), 2.5);
  Calc::Term f = Ref("f");
  EXPECT_EQ(Calc::Name_Of(f), N::To_Name("f"));
  Calc::Term a = App(f, i);
  EXPECT_EQ(Calc::Left(a), f);
  EXPECT_EQ(Calc::Right(a), i);
  Calc::Term l = Lam("x", a);
  EXPECT_EQ(Calc::Variable(l), N::To_Name("x"));
  EXPECT_EQ(Calc::Body(l), a);
  // A numbered reference or lambda takes the decimal text of its number as its name, so 12 and the
  // text "12" give the same name.
  EXPECT_EQ(Calc::Name_Of(Calc::Reference_Numbered(12)), N::To_Name("12"));
  EXPECT_EQ(Calc::Variable(Calc::Lambda_Numbered(0, i)), N::To_Name("0"));
  // Pins the enumerator's number: putting another kind before Term_Lambda, or reordering the
  // kinds, fails here.
  EXPECT_EQ(static_cast<int>(Calc::Term_Kind::Term_Lambda), 4);
}

TEST(Calculus, Preconditions) {
  Calc::Term i = Calc::Integer_Constant(1);
  EXPECT_THROW(Calc::Apply(nullptr, i), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::Apply(i, nullptr), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::Lambda(N::To_Name("x"), nullptr), Kelm::Assertion_Error);
  // Reference and Lambda take a name's id, and 0 is no valid id. The numbered forms take a number
  // to be spelled out, so there 0 is accepted and only negative numbers fail.
  EXPECT_THROW(Calc::Reference(0), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::Lambda(-1, i), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::Reference_Numbered(-1), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::Lambda_Numbered(-5, i), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::Free_References(nullptr), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::Show(nullptr), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::Left(i), Kelm::Assertion_Error);
  // The check covers building the constant and printing it together, so it does not tell which of
  // the two refuses a value that is not finite.
  EXPECT_THROW(Calc::Show(Calc::Float_Constant(INFINITY)), Kelm::Assertion_Error);
  EXPECT_THROW(Calc::Show(Calc::Float_Constant(NAN)), Kelm::Assertion_Error);
}

// Each expected list holds a name once, at its first free occurrence from left to right. In the
// last case b, a, b and then \b.c give b, a, c: the second b adds nothing, and c is free because
// that lambda binds only b.
TEST(Calculus, FreeReferences) {
  struct Case {
    Calc::Term term;
    N::Name_Array free;
  } cases[] = {
      {Lam("x", App(Ref("x"), Ref("y"))), Names_Of({"y"})},
      {App(App(Ref("f"), Ref("x")), Lam("x", App(Ref("x"), Ref("f")))), Names_Of({"f", "x"})},
      {App(Lam("x", Ref("x")), Ref("x")), Names_Of({"x"})},
      {Calc::Integer_Constant(3), Names_Of({})},
      {Lam("x", Ref("x")), Names_Of({})},
      {App(App(Ref("b"), Ref("a")), App(Ref("b"), Lam("b", Ref("c")))), Names_Of({"b", "a", "c"})},
  };
  for (const Case& c : cases) {
    N::Name_Array free = Calc::Free_References(c.term);
    EXPECT_EQ(free, c.free) << Calc::Show(c.term);
    // The result is indexed from 1, also when it is empty, as for the integer constant and for
    // \x.x.
    EXPECT_EQ(free.First(), 1);
  }
}

TEST(Calculus, OccursFree) {
  EXPECT_FALSE(Calc::Occurs_Free(Lam("y", Ref("y")), "y"));
  // A lambda binds only within its own body: the y to the right of \y.y is outside it and so free.
  EXPECT_TRUE(Calc::Occurs_Free(App(Lam("y", Ref("y")), Ref("y")), "y"));
  EXPECT_FALSE(Calc::Occurs_Free(Calc::Integer_Constant(1), "y"));
  EXPECT_TRUE(Calc::Occurs_Free(Lam("x", App(Ref("x"), Ref("y"))), "y"));
  EXPECT_FALSE(Calc::Occurs_Free(Ref("y"), "Y"));
}

TEST(Calculus, RenameFreeKeepsUnchangedNodes) {
  Calc::Term closed = Lam("x", App(Ref("x"), Calc::Integer_Constant(1)));
  int calls = 0;
  auto count = [&](std::string_view t) {
    ++calls;
    return std::string(t) + "!";
  };
  // The function would change whatever text it is given, so getting the same term back with no
  // call shows that neither the bound x nor the constant was offered to it.
  EXPECT_EQ(Calc::Rename_Free(closed, count), closed);
  EXPECT_EQ(calls, 0);
  Calc::Term open = App(Lam("x", App(Ref("x"), Ref("y"))), App(Ref("f"), Calc::Float_Constant(1.0)));
  // Here y and f are free and are asked about, but each keeps its text, so the whole term must
  // come back as the same node and not as an equal copy.
  EXPECT_EQ(Calc::Rename_Free(open, [](std::string_view t) { return std::string(t); }), open);
}

TEST(Calculus, RenameFreeRenamesOnlyFreeReferences) {
  Calc::Term unchanged_part = Lam("z", Ref("z"));
  Calc::Term t = App(Lam("x", App(Ref("x"), Ref("y"))), unchanged_part);
  std::vector<std::string> asked;
  Calc::Term renamed = Calc::Rename_Free(t, [&](std::string_view text) {
    asked.emplace_back(text);
    if (text == "y") return std::string("M.y");
    // This answer would show up as a z in place of the bound x; the expected text and the list of
    // names asked both rule that out.
    if (text == "x") return std::string("z");
    return std::string(text);
  });
  EXPECT_EQ(Calc::Show(renamed), "(\\x.(x M.y) \\z.z)");
  EXPECT_EQ(asked, std::vector<std::string>{"y"});
  // Only the path to the change is rebuilt.
  EXPECT_NE(renamed, t);
  EXPECT_EQ(Calc::Right(renamed), unchanged_part);
  // Inside the rebuilt lambda and application, the reference to x is still the old node.
  EXPECT_EQ(Calc::Left(Calc::Body(Calc::Left(renamed))), Calc::Left(Calc::Body(Calc::Left(t))));
}

TEST(Calculus, RenameFreeCallsOncePerOccurrence) {
  Calc::Term y = Ref("y");
  Calc::Term yy = App(y, y);  // one shared node reached twice
  int calls = 0;
  Calc::Term renamed = Calc::Rename_Free(yy, [&](std::string_view) {
    ++calls;
    return std::string("w");
  });
  // Calls are counted by occurrence and not by node: y is one node, reached as the left and as the
  // right side.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Calc::Show(renamed), "(w w)");
  // An empty text renamed to an empty text is no change.
  Calc::Term empty = Calc::Reference_Named("");
  EXPECT_EQ(Calc::Rename_Free(empty, [](std::string_view) { return std::string(); }), empty);
}

TEST(Calculus, Show) {
  EXPECT_EQ(Calc::Show(Lam("x", App(Ref("f"), Ref("x")))), "\\x.(f x)");
  // A number that is not negative gets a space where the minus sign would stand. After the space
  // that separates the two sides of an application this makes two, as in (g  1) below.
  EXPECT_EQ(Calc::Show(Calc::Integer_Constant(42)), " 42");
  EXPECT_EQ(Calc::Show(Calc::Integer_Constant(-42)), "-42");
  EXPECT_EQ(Calc::Show(Calc::Integer_Constant(0)), " 0");
  EXPECT_EQ(Calc::Show(Calc::Float_Constant(1.5)), " 1.50000000000000E+00");
  // One digit before the point and fourteen after it: -0.00125 is -1.25 times ten to the -3. The
  // exponent has at least two digits, and three for 1e100.
  EXPECT_EQ(Calc::Show(Calc::Float_Constant(-0.00125)), "-1.25000000000000E-03");
  EXPECT_EQ(Calc::Show(Calc::Float_Constant(1e100)), " 1.00000000000000E+100");
  EXPECT_EQ(Calc::Show(App(App(Ref("f"), Ref("a")), App(Ref("g"), Calc::Integer_Constant(1)))), "((f a) (g  1))");
}

// A term lives in the compilation state that made it, and reads the same
// whichever state is current when it is read: another state's first text
// constant does not stand in for it.
TEST(Calculus, A_States_Terms_Read_The_Same_Under_Another_State) {
  Brontel::Compilation::State made_in;
  Brontel::Compilation::State read_in;
  // The length is passed because the literal holds a zero byte: without it the string would end
  // after the a. The four bytes are a, zero, b and a quote.
  const std::string bytes("a\0b\"", 4);
  Calc::Term text = nullptr;
  Calc::Term term = nullptr;
  std::string shown;
  {
    // Active only to the end of this block. The state itself is declared outside, so it outlives
    // the activation and the terms made here can still be read below.
    const Brontel::Compilation::Activation active(made_in);
    text = Calc::Text_Constant(bytes);
    term = App(Ref("f"), App(text, Calc::Float_Constant(0.5)));
    shown = Calc::Show(term);
  }
  const Brontel::Compilation::Activation active(read_in);
  // Made before the old term is read, so that a look-up by position in the current state would
  // find this text instead.
  EXPECT_EQ(Calc::Text_Value(Calc::Text_Constant("other")), "other");
  EXPECT_EQ(Calc::Text_Value(text), bytes);
  EXPECT_EQ(Calc::Show(term), shown);
  EXPECT_EQ(Calc::Float_Value(Calc::Right(Calc::Right(term))), 0.5);
}

TEST(Calculus, InnerLambdasOfTheSameNameShadowAndUnshadow) {
  // Leaving the inner \x must not unbind the outer one, nor leave it bound.
  EXPECT_EQ(Calc::Free_References(Lam("x", App(Lam("x", Ref("x")), Ref("x")))).Length(), 0u);
  // Both lambdas end before the last x, so that one is free although the name was bound twice on
  // the way.
  EXPECT_EQ(Calc::Free_References(App(Lam("x", Lam("x", Ref("x"))), Ref("x"))), Names_Of({"x"}));
  Calc::Term renamed = Calc::Rename_Free(App(Lam("x", App(Lam("x", Ref("x")), Ref("x"))), Ref("x")),
                                   [](std::string_view) { return std::string("y"); });
  // Only the outermost x on the right is renamed. The x after the inner lambda still belongs to
  // the outer one; if leaving the inner lambda dropped both bindings, it would become y too.
  EXPECT_EQ(Calc::Show(renamed), "(\\x.(\\x.x x) y)");
}

// Terms a million deep, through lambdas and through applications, cost heap
// and time in proportion to their size in every walk.
TEST(Calculus, WalksOfAMillionDeepTerm) {
  constexpr int depth = 1'000'000;
  // \x.\y.\x.\y. ... (x (y z)), and ((..((f 1) 1)..) 1).
  Calc::Term lambdas = App(Ref("x"), App(Ref("y"), Ref("z")));
  // The names alternate, so x and y are each bound about half a million times over and z alone
  // stays free.
  for (int k = 0; k < depth; ++k) lambdas = Lam(k % 2 == 0 ? "x" : "y", lambdas);
  Calc::Term spine = Ref("f");
  for (int k = 0; k < depth; ++k) spine = App(spine, Calc::Integer_Constant(1));

  EXPECT_EQ(Calc::Free_References(lambdas), Names_Of({"z"}));
  EXPECT_EQ(Calc::Free_References(spine), Names_Of({"f"}));
  EXPECT_TRUE(Calc::Occurs_Free(lambdas, "z"));
  EXPECT_FALSE(Calc::Occurs_Free(lambdas, "y"));
  EXPECT_TRUE(Calc::Occurs_Free(spine, "f"));

  int calls = 0;
  Calc::Term renamed = Calc::Rename_Free(lambdas, [&](std::string_view) {
    ++calls;
    return std::string("w");
  });
  EXPECT_EQ(calls, 1);
  Calc::Term inner = renamed;
  // Peels the lambdas off in a loop, so that the text compared next is only the innermost body.
  for (int k = 0; k < depth; ++k) inner = Calc::Body(inner);
  EXPECT_EQ(Calc::Show(inner), "(x (y w))");
  EXPECT_EQ(Calc::Rename_Free(spine, [](std::string_view t) { return std::string(t); }), spine);

  const std::string text = Calc::Show(spine);
  // Each application opens one parenthesis at the front and closes with two spaces, the digit and
  // a parenthesis: the separator, the sign's place, 1 and the end.
  EXPECT_EQ(text, std::string(depth, '(') + "f" + [&] {
    std::string tail;
    for (int k = 0; k < depth; ++k) tail += "  1)";
    return tail;
  }());
  // A lambda prints as three characters, backslash, name and dot, with no parentheses of its own:
  // 3,000,000 for the lambdas and 9 for the body.
  EXPECT_EQ(Calc::Show(lambdas).size(), 3u * depth + std::string("(x (y z))").size());
}
