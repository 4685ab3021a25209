// The machine primitives on a new handle's machine: their numbers, the 30-bit
// integer rules, the conditional and equality, the definitions written in the
// machine's terms, and the IO primitives' calls of program IO.
#include <gtest/gtest.h>

#include "brontel/foundations/calculus.hpp"
#include "brontel/session/primitives.hpp"
#include "tests/brontel/session/machine_support.hpp"
#include "tests/brontel/session/session_fixture.hpp"
#include "vorn/texts.hpp"

namespace {

using namespace Session_Test;

constexpr std::int32_t Max_Int = 536870911;
constexpr std::int32_t Min_Int = -536870912;

TEST(Primitives, Are_Numbered_In_Their_Order_After_The_Definitions) {
  const auto h = New_Instance();
  const char* names[] = {"#choose", "#seq",    "#equal?", "#leq?",   "#add",      "#sub",       "#mul",
                         "#div",    "#mod",    "#bitAnd", "#bitOr",  "#bitXor",   "#shiftL",    "#shiftR",
                         "#putChar", "#getChar", "#pathChar", "#openFile", "#closeFile", "#trace", "#peekChar", "#error",
                         "#errorChar", "#errorRaise", "#textList", "#readLine", "#readAll"};
  std::uint32_t expected = 64;
  for (const char* name : names) {
    EXPECT_EQ(Named(*h, name), Vorn::Make_Primitive(expected)) << name;
    ++expected;
  }
  EXPECT_EQ(Named(*h, std::string(Brontel::Calculus::Fixed_Point_Name)), Vorn::Combinator_Object(Vorn::Comb_Y));
  // A program's constructor Y is bound as Main.Y; the machine has no Y of its own for it to meet.
  EXPECT_TRUE(Vorn::Is_Undefined(Named(*h, "Y")));
  EXPECT_EQ(Value(Named(*h, "#maxInt")), Max_Int);
  EXPECT_EQ(Value(Named(*h, "#minInt")), Min_Int);
  EXPECT_EQ(Named(*h, "#maxInt").Word, 0x1FFFFFFFu);
  EXPECT_EQ(Named(*h, "#minInt").Word, 0x20000000u);
}

TEST(Primitives, Integer_Operations_Wrap_To_Thirty_Bits) {
  const auto h = New_Instance();
  const struct {
    const char* op;
    std::int32_t a, b, result;
  } cases[] = {
      {"#add", Max_Int, 1, Min_Int},       {"#sub", Min_Int, 1, Max_Int},
      {"#mul", 65536, 65536, 0},           {"#mul", -3, 7, -21},
      {"#div", -7, 2, -3},                 {"#div", 7, -2, -3},
      {"#div", Min_Int, -1, Min_Int},      {"#mod", -7, 2, 1},
      {"#mod", 7, -2, -1},                 {"#mod", -7, -2, -1},
      {"#mod", 7, 2, 1},                   {"#mod", 6, -3, 0},
      {"#mod", Min_Int, -1, 0},            {"#mod", 5, -1, 0},
      {"#mod", -5, -1, 0},                 {"#leq?", 3, 3, 1},
      {"#leq?", 4, 3, 0},                  {"#leq?", Min_Int, Max_Int, 1},
      {"#bitAnd", -1, 5, 5},               {"#bitAnd", Min_Int, -1, Min_Int},
      {"#bitOr", 4, 1, 5},                 {"#bitXor", -1, 0, -1},
      {"#bitXor", 6, 3, 5},                {"#shiftL", 1, 29, Min_Int},
      {"#shiftL", 1, 30, 0},               {"#shiftL", 5, -1, 5},
      {"#shiftL", 3, 1, 6},                {"#shiftL", 1, 32, 0},
      {"#shiftL", -1, 31, 0},              {"#shiftR", -1, 40, -1},
      {"#shiftR", 8, 40, 0},               {"#shiftR", -8, 1, -4},
      {"#shiftR", 8, 0, 8},                {"#shiftR", Min_Int, 29, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Value(Reduce(*h, c.op, {Int(c.a), Int(c.b)})), c.result) << c.op << " " << c.a << " " << c.b;
}

TEST(Primitives, Division_And_Modulus_By_Zero_Are_Constraint_Errors) {
  const auto h = New_Instance();
  EXPECT_THROW(Reduce(*h, "#div", {Int(1), Int(0)}), Kelm::Constraint_Error);
  EXPECT_THROW(Reduce(*h, "#mod", {Int(1), Int(0)}), Kelm::Constraint_Error);
}

TEST(Primitives, Choose_Takes_The_Second_Argument_Only_For_The_Integer_Zero) {
  const auto h = New_Instance();
  EXPECT_EQ(Value(Reduce(*h, "#choose", {Int(0), Int(10), Int(20)})), 10);
  EXPECT_EQ(Value(Reduce(*h, "#choose", {Int(1), Int(10), Int(20)})), 20);
  EXPECT_EQ(Value(Reduce(*h, "#choose", {K(), Int(10), Int(20)})), 20);
  // The branch not taken is never evaluated.
  const Object boom = Apply(*h, Named(*h, "#div"), {Int(1), Int(0)});
  EXPECT_EQ(Value(Reduce(*h, "#choose", {Int(0), Int(10), boom})), 10);
}

TEST(Primitives, Seq_Forces_Its_First_Argument_Only) {
  const auto h = New_Instance();
  EXPECT_EQ(Value(Reduce(*h, "#seq", {Int(1), Int(7)})), 7);
  const Object boom = Apply(*h, Named(*h, "#div"), {Int(1), Int(0)});
  EXPECT_THROW(Reduce(*h, "#seq", {boom, Int(7)}), Kelm::Constraint_Error);
}

TEST(Primitives, Equal_Compares_Words) {
  const auto h = New_Instance();
  EXPECT_EQ(Value(Reduce(*h, "#equal?", {Int(5), Int(5)})), 1);
  EXPECT_EQ(Value(Reduce(*h, "#equal?", {Int(5), Int(6)})), 0);
  EXPECT_EQ(Value(Reduce(*h, "#equal?", {K(), K()})), 1);
  // Two cells with the same contents are not the same word. Both are in
  // weak head normal form (K applied to one argument).
  const Object a = Apply(*h, K(), {Int(1)});
  const Object b = Apply(*h, K(), {Int(1)});
  EXPECT_EQ(Value(Reduce(*h, "#equal?", {a, b})), 0);
}

TEST(Primitives, The_Definitions_Select_And_Build_As_Their_Terms_Say) {
  const auto h = New_Instance();
  EXPECT_EQ(Value(Reduce(*h, "#id", {Int(5)})), 5);
  EXPECT_EQ(Value(Reduce(*h, "#true", {Int(1), Int(2)})), 1);
  EXPECT_EQ(Value(Reduce(*h, "#false", {Int(1), Int(2)})), 2);
  EXPECT_EQ(Value(Reduce(*h, "#eq", {Int(3), Int(3), Int(10), Int(20)})), 10);
  EXPECT_EQ(Value(Reduce(*h, "#eq", {Int(3), Int(4), Int(10), Int(20)})), 20);
  EXPECT_EQ(Value(Reduce(*h, "#le", {Int(3), Int(4), Int(10), Int(20)})), 10);
  EXPECT_EQ(Value(Reduce(*h, "#le", {Int(4), Int(3), Int(10), Int(20)})), 20);
  // #cons h t n c is c h t: the order shows through a subtraction.
  EXPECT_EQ(Value(Reduce(*h, "#cons", {Int(5), Int(3), Int(0), Named(*h, "#sub")})), 2);
  // Its weak head normal form is the list cell K (C (C I h) t).
  const Object cell = Reduce(*h, "#cons", {Int(5), Int(3)});
  ASSERT_TRUE(Vorn::Is_Application(cell));
  EXPECT_EQ(Vorn::Handles::Left(h->Vorn_Handle, cell), K());
}

// A program IO whose input is the text given, then its end.
class Text_IO : public Recording_IO {
 public:
  explicit Text_IO(std::string text) : Text(std::move(text)) {}
  std::int32_t Get(std::uint32_t) override {
    return Next < Text.size() ? static_cast<unsigned char>(Text[Next++]) : -1;
  }
  std::string Text;
  std::size_t Next = 0;
};

// #readLine packs a line into one text object, -1 only when the input ends
// before any character; the cells it takes do not grow with the line. The
// text list reads the text from a position: C code rest, or N at its end.
TEST(Primitives, Read_Line_Packs_A_Line_That_The_Text_List_Reads) {
  const auto h = New_Instance();
  Text_IO io(std::string("ab\n\n\xff\0c", 7));
  h->IO = &io;
  Vorn::Machines::Instance& m = Vorn::Handles::Machine(h->Vorn_Handle);
  const auto line = [&] { return Reduce(*h, "#readLine", {Int(0), Int(0)}); };
  const Object ab = line();
  ASSERT_NE(Vorn::Texts::Text_Bytes(m, ab), nullptr);
  EXPECT_EQ(*Vorn::Texts::Text_Bytes(m, ab), "ab");
  const Object empty = line();
  ASSERT_NE(Vorn::Texts::Text_Bytes(m, empty), nullptr);
  EXPECT_EQ(*Vorn::Texts::Text_Bytes(m, empty), "");
  const Object last = line();  // ends with the input, not with a newline
  ASSERT_NE(Vorn::Texts::Text_Bytes(m, last), nullptr);
  EXPECT_EQ(*Vorn::Texts::Text_Bytes(m, last), std::string("\xff\0c", 3));
  EXPECT_EQ(line(), Int(-1));
  EXPECT_EQ(line(), Int(-1));

  const Object list = Named(*h, std::string(Brontel::Calculus::Text_List_Name));
  EXPECT_EQ(Value(Reduce(*h, "#textList", {ab, Int(0), Int(99), K()})), 'a');
  EXPECT_EQ(Value(Reduce(*h, "#textList", {last, Int(0), Int(99), K()})), 255);
  EXPECT_EQ(Value(Reduce(*h, "#textList", {ab, Int(2), Int(99), K()})), 99);
  EXPECT_EQ(Value(Reduce(*h, "#textList", {empty, Int(0), Int(99), K()})), 99);
  // The rest after the first byte: C K code rest is rest, the list from 1.
  const Object rest = Reduce(*h, "#textList", {ab, Int(0), Int(99), Apply(*h, C(), {K()})});
  EXPECT_EQ(Value(Evaluated(*h, Apply(*h, rest, {Int(99), K()}))), 'b');
  EXPECT_EQ(Vorn::Handles::Left(h->Vorn_Handle, Vorn::Handles::Left(h->Vorn_Handle, rest)), list);
  EXPECT_THROW(Reduce(*h, "#textList", {Int(3), Int(0), Int(99), K()}), Kelm::Constraint_Error);
  EXPECT_THROW(Reduce(*h, "#textList", {ab, Int(-1), Int(99), K()}), Kelm::Constraint_Error);

  const auto cells_to_read = [&](std::size_t n) {
    Text_IO long_line(std::string(n, 'x') + "\n");
    h->IO = &long_line;
    const std::uint64_t before = m.Core.Stats.Alloc_Count;
    const Object text = line();
    EXPECT_EQ(Vorn::Texts::Text_Bytes(m, text)->size(), n);
    return m.Core.Stats.Alloc_Count - before;
  };
  EXPECT_EQ(cells_to_read(20000), cells_to_read(40000));
}

// #readAll packs the rest of the input, line ends and all, into one text
// object, an empty one once the input has ended; the cells it takes do not
// grow with the text.
TEST(Primitives, Read_All_Packs_The_Rest_Of_The_Input) {
  const auto h = New_Instance();
  Vorn::Machines::Instance& m = Vorn::Handles::Machine(h->Vorn_Handle);
  Text_IO io(std::string("first\nab\n\n\xff\0c", 14));
  h->IO = &io;
  const Object first = Reduce(*h, "#readLine", {Int(0), Int(0)});
  ASSERT_NE(Vorn::Texts::Text_Bytes(m, first), nullptr);
  EXPECT_EQ(*Vorn::Texts::Text_Bytes(m, first), "first");
  const auto all = [&] { return Reduce(*h, "#readAll", {Int(0), Int(0)}); };
  const Object rest = all();
  ASSERT_NE(Vorn::Texts::Text_Bytes(m, rest), nullptr);
  EXPECT_EQ(*Vorn::Texts::Text_Bytes(m, rest), std::string("ab\n\n\xff\0c", 8));
  EXPECT_EQ(Value(Reduce(*h, "#textList", {rest, Int(2), Int(99), K()})), '\n');
  const Object ended = all();
  ASSERT_NE(Vorn::Texts::Text_Bytes(m, ended), nullptr);
  EXPECT_EQ(*Vorn::Texts::Text_Bytes(m, ended), "");
  EXPECT_THROW(Reduce(*h, "#readAll", {Int(0), Int(-1)}), Kelm::Constraint_Error);

  const auto cells_to_read = [&](std::size_t n) {
    Text_IO file(std::string(n / 2, 'x') + "\n" + std::string(n / 2, 'y'));
    h->IO = &file;
    const std::uint64_t before = m.Core.Stats.Alloc_Count;
    const Object text = all();
    EXPECT_EQ(Vorn::Texts::Text_Bytes(m, text)->size(), n + 1);
    return m.Core.Stats.Alloc_Count - before;
  };
  EXPECT_EQ(cells_to_read(20000), cells_to_read(40000));
}

// The IO decodes the brackets notation, so a code beyond a byte can come;
// both readers keep it in that notation rather than cut it to its low byte.
class Codes_IO : public Recording_IO {
 public:
  explicit Codes_IO(std::vector<std::int32_t> codes) : Codes(std::move(codes)) {}
  std::int32_t Get(std::uint32_t) override { return Next < Codes.size() ? Codes[Next++] : -1; }
  std::vector<std::int32_t> Codes;
  std::size_t Next = 0;
};

TEST(Primitives, Codes_Beyond_A_Byte_Keep_Their_Brackets_Notation) {
  const auto h = New_Instance();
  Vorn::Machines::Instance& m = Vorn::Handles::Machine(h->Vorn_Handle);
  Codes_IO io({'a', 0x3BB, 0xE9, '\n', 0x1F600, 'z'});
  h->IO = &io;
  const Object line = Reduce(*h, "#readLine", {Int(0), Int(0)});
  ASSERT_NE(Vorn::Texts::Text_Bytes(m, line), nullptr);
  EXPECT_EQ(*Vorn::Texts::Text_Bytes(m, line), "a[\"03BB\"]\xe9");
  const Object rest = Reduce(*h, "#readAll", {Int(0), Int(0)});
  ASSERT_NE(Vorn::Texts::Text_Bytes(m, rest), nullptr);
  EXPECT_EQ(*Vorn::Texts::Text_Bytes(m, rest), "[\"01F600\"]z");
}

TEST(Primitives, IO_Primitives_Check_Their_Arguments_And_Count_On) {
  const auto h = New_Instance();
  Recording_IO io;
  h->IO = &io;
  io.Get_Result = 65;
  io.Open_Result = -2;
  EXPECT_EQ(Value(Reduce(*h, "#putChar", {Int(5), Int(1), Int(955)})), 6);
  EXPECT_EQ(Value(Reduce(*h, "#getChar", {Int(9), Int(0)})), 65);
  EXPECT_EQ(Value(Reduce(*h, "#pathChar", {Int(97), Int(0)})), 1);
  EXPECT_EQ(Value(Reduce(*h, "#pathChar", {Int(98), Int(1)})), 2);
  EXPECT_EQ(Value(Reduce(*h, "#openFile", {Int(0), Int(2)})), -2);
  EXPECT_EQ(Value(Reduce(*h, "#openFile", {Int(0), Int(3)})), -1);  // no such mode: IO is not asked
  EXPECT_EQ(Value(Reduce(*h, "#openFile", {Int(0), Int(-1)})), -1);
  EXPECT_EQ(Value(Reduce(*h, "#closeFile", {Int(7), Int(3)})), 8);
  EXPECT_EQ(io.Log, (std::vector<std::string>{"Put 1 955", "Get 0", "Name_Char 97 first", "Name_Char 98",
                                               "Open 2", "Close 3"}));
  io.Log.clear();
  EXPECT_THROW(Reduce(*h, "#putChar", {Int(0), Int(-1), Int(65)}), Kelm::Constraint_Error);
  EXPECT_THROW(Reduce(*h, "#putChar", {Int(0), Int(1), Int(-65)}), Kelm::Constraint_Error);
  EXPECT_THROW(Reduce(*h, "#getChar", {Int(0), Int(-3)}), Kelm::Constraint_Error);
  EXPECT_THROW(Reduce(*h, "#pathChar", {Int(-1), Int(0)}), Kelm::Constraint_Error);
  EXPECT_THROW(Reduce(*h, "#closeFile", {Int(0), Int(-3)}), Kelm::Constraint_Error);
  EXPECT_TRUE(io.Log.empty());
  h->IO = nullptr;
  EXPECT_THROW(Reduce(*h, "#putChar", {Int(0), Int(1), Int(65)}), Kelm::Constraint_Error);
  EXPECT_EQ(Value(Reduce(*h, "#openFile", {Int(0), Int(7)})), -1);
}

class Trace_Primitive : public Streams_And_Folder {};

TEST_F(Trace_Primitive, Writes_The_Shown_Argument_As_A_Line_And_Returns_It) {
  const auto h = New_Instance();
  EXPECT_EQ(Value(Reduce(*h, "#trace", {Int(42)})), 42);
  EXPECT_EQ(Output(), "trace: 42\n");
}

TEST_F(Trace_Primitive, Put_Char_Reaches_The_Default_Program_IO) {
  const auto h = New_Instance();
  Reduce(*h, "#putChar", {Int(0), Int(1), Int(0x3BB)});
  Reduce(*h, "#putChar", {Int(0), Int(1), Int(10)});
  EXPECT_EQ(Output(), "[\"03BB\"]\n");
}

}  // namespace
