// Core literals: images, types, translation to calculus and the wrap warning.
#include "brontel/core/core_literals.hpp"

#include <gtest/gtest.h>

#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/errors.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/translation_support.hpp"

namespace L = Brontel::Core::Literals;
namespace Calc = Brontel::Calculus;
namespace Err = Brontel::Errors;

namespace {

// The diagnostics that translating the literal reports, collected silently.
Err::Diagnostic_Vectors Diagnostics_Of(const L::Instance& literal, Calc::Term* term = nullptr) {
  // Collection is opened before the translation and closed on both ways out of the try. A literal
  // that throws therefore cannot leave collection on for the tests that run after it.
  Err::Begin_Collect(false);
  try {
    const Calc::Term t = literal.To_Calculus();
    // The caller's term is written only once the translation has succeeded, so after a throw it
    // still holds what it held before. Callers that want only the diagnostics pass nothing.
    if (term != nullptr) *term = t;
  } catch (...) {
    Err::End_Collect();
    throw;
  }
  Err::End_Collect();
  return Err::Diagnostics();
}

}  // namespace

TEST(Core_Literals, Images_And_Types) {
  const L::Instance a = L::Character_Literal(65);
  EXPECT_EQ(a.Tag, L::Literal_Tag::LCHAR);
  // A character's image is its code in decimal behind one blank, so 65 gives " 65" and 0 gives "
  // 0". Strings and floats keep the text they were given.
  EXPECT_EQ(a.Image, " 65");
  EXPECT_EQ(a.Show(), " 65");
  EXPECT_EQ(L::Character_Literal(0).Image, " 0");
  EXPECT_EQ(L::String_Literal("hi").Show(), "hi");
  EXPECT_EQ(L::Float_Literal("1.5").Show(), "1.5");

  EXPECT_EQ(a.Qualified_Type()->Show(), "Char");
  EXPECT_EQ(L::Float_Literal("1.5").Qualified_Type()->Show(), "Double");
  EXPECT_EQ(L::Integer_Literal("7").Qualified_Type()->Show(), "Int");
  EXPECT_EQ(L::String_Literal("x").Qualified_Type()->Show(), "[Char]");
  // A float literal has the plain type Double, with no class predicate left to solve.
  EXPECT_TRUE(L::Float_Literal("1.5").Qualified_Type()->Qualifier->Predicates.empty());

  EXPECT_TRUE(L::Integer_Literal("7").Is_Integer());
  // Is_Integer goes by the tag and not by the text: the image "7" counts as an integer only in an
  // Integer_Literal.
  EXPECT_FALSE(L::Float_Literal("7").Is_Integer());
  EXPECT_FALSE(a.Is_Integer());
  EXPECT_FALSE(L::String_Literal("7").Is_Integer());

  // A negative character code is refused while the literal is being built. Malformed integer and
  // float images are not; they fail later, in To_Calculus.
  EXPECT_THROW(L::Character_Literal(-1), Kelm::Constraint_Error);
}

TEST(Core_Literals, Equality_Is_Tag_And_Image) {
  EXPECT_TRUE(L::Integer_Literal("1") == L::Integer_Literal("1"));
  EXPECT_FALSE(L::Integer_Literal("1") == L::Float_Literal("1"));
  // Images are compared as text, so "1" and "01" are different literals although they denote the
  // same number.
  EXPECT_FALSE(L::Integer_Literal("1") == L::Integer_Literal("01"));
  L::Instance copy = L::String_Literal("abc");
  const L::Instance original = copy;
  copy.Image[0] = 'x';
  EXPECT_EQ(original.Image, "abc");  // a copy owns its image
}

TEST(Core_Literals, Numbers_Translate_To_Integer_Constants) {
  struct Case {
    L::Instance Literal;
    std::int32_t Value;
  };
  // Blanks around a number are accepted, which the character image " 65" needs as well. Floats
  // become the nearest integer, with halves going away from zero: 2.5 gives 3 and -2.5 gives -3,
  // where rounding halves to even would give 2 and -2.
  const Case cases[] = {
      {L::Character_Literal(65), 65},   {L::Integer_Literal("0"), 0},
      {L::Integer_Literal("42"), 42},   {L::Integer_Literal("-7"), -7},
      {L::Integer_Literal(" 12 "), 12}, {L::Integer_Literal("536870911"), 536870911},
      {L::Float_Literal("1.5"), 2},     {L::Float_Literal("-1.5"), -2},
      {L::Float_Literal("2.5"), 3},     {L::Float_Literal("-2.5"), -3},
      {L::Float_Literal("0.4"), 0},     {L::Float_Literal("1.0e3"), 1000},
      {L::Float_Literal("3"), 3},
  };
  for (const Case& c : cases) {
    const Calc::Term t = c.Literal.To_Calculus();
    // The kind is asserted first, so that Integer_Value is read only from an integer term.
    ASSERT_EQ(Calc::Kind_Of(t), Calc::Term_Kind::Term_Integer) << c.Literal.Image;
    EXPECT_EQ(Calc::Integer_Value(t), c.Value) << c.Literal.Image;
  }
}

TEST(Core_Literals, Bad_Or_Out_Of_Range_Images_Fail_In_Translation) {
  // They build without complaint; only the translation converts them.
  const L::Instance bad[] = {L::Integer_Literal("4294967296"), L::Integer_Literal("2147483648"),
                             L::Integer_Literal("-2147483649"), L::Integer_Literal("12a"),
                             L::Integer_Literal(""),            L::Integer_Literal("-"),
                             L::Float_Literal("2147483648.0"),  L::Float_Literal("-2147483648.6"),
                             L::Float_Literal("2147483647.6"),  L::Float_Literal("-2147483648.4"),
                             L::Float_Literal("abc"),
                             L::Float_Literal("1.5x")};
  // The limits are those of a signed 32-bit integer, and the float cases fit a test made before
  // rounding: -2147483648.4 would round to the permitted -2147483648 but is refused, while
  // -2147483647.6 lies inside the limits and is accepted with that same rounded value. Empty text,
  // a lone sign and trailing letters are refused too.
  for (const L::Instance& b : bad) EXPECT_THROW(b.To_Calculus(), Kelm::Constraint_Error) << b.Image;
  // The expected value is spelled as a subtraction because 2147483648 does not fit a 32-bit int,
  // and the minus sign would be applied only after that constant had been read.
  EXPECT_EQ(Calc::Integer_Value(L::Integer_Literal("-2147483648").To_Calculus()), -2147483647 - 1);
  EXPECT_EQ(Calc::Integer_Value(L::Float_Literal("-2147483647.6").To_Calculus()), -2147483647 - 1);
}

TEST(Core_Literals, Strings_Translate_To_Cons_Chains) {
  EXPECT_EQ(Calc::Show(L::String_Literal("").To_Calculus()), Calc::Show(Calc::Reference_Named("[]")));
  const Calc::Term t = L::String_Literal("ab").To_Calculus();
  // (: 97) ((: 98) [])
  ASSERT_EQ(Calc::Kind_Of(t), Calc::Term_Kind::Term_Application);
  // Each cell is two nested applications: Left(t) is ":" applied to the code, and Right(t) is the
  // rest of the list. For "ab" the head holds 97, and the rest has the same shape with 98 and then
  // "[]".
  const Calc::Term head = Calc::Left(t);
  EXPECT_EQ(Brontel::Names::To_String(Calc::Name_Of(Calc::Left(head))), ":");
  EXPECT_EQ(Calc::Integer_Value(Calc::Right(head)), 97);
  const Calc::Term rest = Calc::Right(t);
  EXPECT_EQ(Calc::Integer_Value(Calc::Right(Calc::Left(rest))), 98);
  EXPECT_EQ(Brontel::Names::To_String(Calc::Name_Of(Calc::Right(rest))), "[]");
  // Bytes above 127 are codes 128 .. 255, not negative numbers.
  EXPECT_EQ(Calc::Integer_Value(Calc::Right(Calc::Left(L::String_Literal("\xff").To_Calculus()))), 255);
}

TEST(Core_Literals, Long_Strings_Translate_To_The_Text_List_Over_Their_Bytes) {
  // The escape ends at "!", which is no hexadecimal digit, so the text is 14 plain bytes, the byte
  // 255 and "!", 16 in all. The high byte shows that packed text keeps bytes above 127.
  const std::string sixteen = "sixteen bytes \xff!";
  // The text must sit exactly on the threshold: 16 bytes are packed, and the 15 bytes used further
  // down still give a chain. If Packed_Text_Length changes, this assertion stops the test before
  // the shape checks mislead.
  ASSERT_EQ(sixteen.size(), L::Packed_Text_Length);
  // (#textList "...") 0
  const Calc::Term t = L::String_Literal(sixteen).To_Calculus();
  ASSERT_EQ(Calc::Kind_Of(t), Calc::Term_Kind::Term_Application);
  EXPECT_EQ(Calc::Integer_Value(Calc::Right(t)), 0);
  const Calc::Term head = Calc::Left(t);
  EXPECT_EQ(Brontel::Names::To_String(Calc::Name_Of(Calc::Left(head))), Calc::Text_List_Name);
  EXPECT_EQ(Calc::Text_Value(Calc::Right(head)), sixteen);
  EXPECT_EQ(Calc::Show(t), "((#textList \"sixteen bytes \\255!\")  0)");  // a number has its blank
  // One byte shorter, a chain.
  const Calc::Term chain = L::String_Literal(sixteen.substr(1)).To_Calculus();
  // Dropping the first byte leaves 15. Two steps to the left reach the ":" of the first cell,
  // where the packed form would have the text list name.
  EXPECT_EQ(Brontel::Names::To_String(Calc::Name_Of(Calc::Left(Calc::Left(chain)))), ":");
}

// The code of a literal is its bytes and a few cells however long it is; the
// cells made while it is read, and only those, grow with its length.
TEST(Core_Literals, A_Long_Literal_Costs_Its_Bytes_And_Cells_Only_As_It_Is_Read) {
  namespace TS = Translation_Support;
  const auto R = [](const char* name) { return Calc::Reference_Named(name); };
  // length = Y (\len. \l. l 0 (\x. \xs. #add 1 (len xs))), and the sum of the codes.
  const auto walk = [&](Calc::Term on_element) {
    // The list is itself applied to two arguments: the result for the empty list, here 0, and a
    // function of head and tail. With on_element as the constant 1 the walk counts the elements.
    // With R("x"), which is built outside but bound by the lambda named x, it adds up their codes.
    return Calc::Apply(Calc::Fixed_Point(),
                      Calc::Lambda_Named("len", Calc::Lambda_Named("l", Calc::Apply(Calc::Apply(R("l"), Calc::Integer_Constant(0)),
                          Calc::Lambda_Named("x", Calc::Lambda_Named("xs", Calc::Apply(Calc::Apply(R("#add"), on_element),
                              Calc::Apply(R("len"), R("xs")))))))));
  };
  struct Cost {
    TS::Test_Machine::Code_Size Code;
    std::uint64_t Read_Cells;
  };
  const auto cost = [&](std::size_t n) {
    std::string text;
    // The letters run from a to z and start again, so the sum of the codes depends on the content
    // as well as the length, and a wrong byte can show up in the second walk.
    for (std::size_t k = 0; k < n; ++k) text += static_cast<char>('a' + k % 26);
    std::int64_t codes = 0;
    for (const char c : text) codes += static_cast<unsigned char>(c);
    TS::Test_Machine machine(1 << 21);
    const Calc::Term literal = L::String_Literal(text).To_Calculus();
    // The size is taken before anything runs, so it covers the literal's code alone and not the
    // cells made by reading it.
    Cost c{machine.Installed_Size(literal), 0};
    // The counter is cumulative, so the cost of reading is a difference. It spans both walks and
    // includes what the walks allocate for themselves, not just the list cells.
    const std::uint64_t before = machine.Machine().Core.Stats.Alloc_Count;
    EXPECT_EQ(machine.Run_Int(Calc::Apply(walk(Calc::Integer_Constant(1)), literal)), static_cast<std::int32_t>(n));
    EXPECT_EQ(machine.Run_Int(Calc::Apply(walk(R("x")), literal)), codes);
    c.Read_Cells = machine.Machine().Core.Stats.Alloc_Count - before;
    return c;
  };
  const Cost at_n = cost(20000), at_2n = cost(40000);
  EXPECT_EQ(at_n.Code.Cells, at_2n.Code.Cells);
  EXPECT_LE(at_n.Code.Cells, 4u);
  // One byte for each character, plus an allowance of 200 that does not grow with the length.
  EXPECT_LE(at_n.Code.Pool_Bytes, 20000u + 200u);
  EXPECT_LE(at_2n.Code.Pool_Bytes, 40000u + 200u);
  // Twice the length may cost at most 2.2 times the cells. Linear growth gives about 2, and
  // quadratic growth would give about 4 and fail.
  EXPECT_LE(static_cast<double>(at_2n.Read_Cells), 2.2 * static_cast<double>(at_n.Read_Cells));
}

TEST(Core_Literals, Integers_Outside_The_Machine_Range_Warn_That_They_Wrap) {
  struct Case {
    const char* Image;
    bool Warns;
  };
  // The cases sit on both sides of each limit: 536870911 is 2^29 - 1 and -536870912 is -2^29, and
  // one step beyond either of them warns.
  const Case cases[] = {{"536870911", false},  {"-536870912", false}, {"536870912", true},
                        {"-536870913", true},  {"1000000000", true},  {"2147483647", true}};
  for (const Case& c : cases) {
    Calc::Term t = nullptr;
    const Err::Diagnostic_Vectors ds = Diagnostics_Of(L::Integer_Literal(c.Image), &t);
    EXPECT_EQ(Calc::Integer_Value(t), std::stoll(c.Image)) << c.Image;  // the 32-bit value is kept
    if (!c.Warns) {
      EXPECT_TRUE(ds.empty()) << c.Image;
      continue;
    }
    // The count is asserted before ds[0] is read. Exactly one diagnostic is expected, so a warning
    // given twice fails as well.
    ASSERT_EQ(ds.size(), 1u) << c.Image;
    EXPECT_TRUE(ds[0].Is_Warning);
    EXPECT_EQ(ds[0].Message, std::string("integer literal ") + c.Image +
                                 " is outside the machine's range -536870912 .. 536870911 and wraps");
  }
  // The largest byte value as a character is far inside the range and reports nothing.
  EXPECT_TRUE(Diagnostics_Of(L::Character_Literal(255)).empty());
}
