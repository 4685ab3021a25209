// Tests of the image file format: the checksum, the field readers, the header
// check, and the golden image of an empty export list, on bytes in memory.
#include <cmath>
#include <limits>
#include <string>

#include "tests/support/image_files.hpp"
#include "tests/vorn/machine_fixture.hpp"
#include "vorn/handles.hpp"
#include "vorn/images/images.hpp"

namespace {

using namespace Vorn;
namespace Img = Vorn::Handles::Images;
using Image_Test_Support::Image_Error_Of;
using Image_Test_Support::Reseal;
using Img::Byte_Vectors;

// The whole image as hex, two digits per byte, joined by the compiler into one string. Comparing
// against fixed bytes catches a format change that writer and reader make together, which a round
// trip would not show.
const char* const Golden_X =
    "56524e58010001002002000000000000000008000000a40000000000000003000000000000000100a700000000000000040000000000"
    "00000300ab0000000000000004000000000000000600af0000000000000004000000000000000400b300000000000000040000000000"
    "00000200b70000000000000004000000000000000500bb0000000000000004000000000000000700bf00000000000000060000000000"
    "00000100780000000000000000000000000000000000000000000000000104c59d1c8101043a14d897";

// Takes two digits at a time in base 16, so "0104" gives the bytes 1 and 4. The bound k + 1 < size
// keeps an empty string from entering the loop and drops an odd last digit.
Byte_Vectors From_Hex(const std::string& hex) {
  Byte_Vectors b;
  for (std::size_t k = 0; k + 1 < hex.size(); k += 2) b.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(k, 2), nullptr, 16)));
  return b;
}

// Builds the same image as the golden test, from a fresh handle. The offsets patched by the header
// tests count on the one-letter name and the empty export list.
Byte_Vectors Empty_Image() {
  Handles::Handle h = Handles::Create(64);
  return Img::Image_Bytes(h, {}, "x");
}

TEST(Image_Format, FNV_1a_Vectors) {
  auto hash = [](const std::string& s) {
    return Img::FNV_1a(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  EXPECT_EQ(hash(""), 0x811C9DC5u);
  EXPECT_EQ(hash("a"), 0xE40C292Cu);
  EXPECT_EQ(hash("foobar"), 0xBF9CF968u);
  // The explicit length 5 keeps the two zero bytes, where building from the bare literal would
  // stop after "abc". The hash must therefore cover zeros too.
  EXPECT_EQ(hash(std::string("abc\0\0", 5)), 0x80A3D383u);
}

TEST(Image_Format, The_Empty_Image_Named_X_Is_The_Golden_File) {
  Handles::Handle h = Handles::Create(64);
  Handles::Bind(h, "unrelated", To_Object(7));  // what the handle holds does not matter
  Byte_Vectors image = Img::Image_Bytes(h, {}, "x");
  EXPECT_EQ(image, From_Hex(Golden_X));
  // An assertion, so a wrong size ends the test before the offsets are looked at.
  ASSERT_EQ(image.size(), 203u);
  Img::Section_Offsets o = Img::Read_Header(image);
  // The header takes 20 bytes and the table 8 entries of 18, so the first section starts at 20 +
  // 144 = 164. The name "x" then takes a two-byte length and one byte, which puts the cells at
  // 167.
  EXPECT_EQ(o.Strings, 164);
  EXPECT_EQ(o.Cells, 167);
  EXPECT_EQ(o.Imports, 171);
  EXPECT_EQ(o.Foreign_Objects, 175);
  EXPECT_EQ(o.Symbols, 179);
  EXPECT_EQ(o.Exports, 183);
  EXPECT_EQ(o.Annotations, 187);
  // The flag picks the list: true reads the exports, false the imports.
  EXPECT_TRUE(Img::Section_Names_Of(image, true).empty());
  EXPECT_TRUE(Img::Section_Names_Of(image, false).empty());
  // 2166136261 is 0x811C9DC5, the FNV-1a value of no bytes at all, as in the first vector above.
  EXPECT_EQ(Img::Fingerprint_Of(image), 2166136261u);
  // A longer name only lengthens the strings section.
  EXPECT_EQ(Img::Image_Bytes(h, {}, "module").size(), 202u + 6u);
}

TEST(Image_Format, Field_Readers_Check_Before_They_Read) {
  Byte_Vectors b(16, 0);
  std::int64_t p = 16;
  // Asking for zero bytes at the very end is allowed. Position 17 is refused even for zero bytes,
  // and 8 + 9 = 17 runs one byte past the 16.
  EXPECT_NO_THROW(Img::Require(b, 16, 0));
  EXPECT_EQ(Image_Error_Of([&] { Img::Require(b, 17, 0); }), "image truncated");
  EXPECT_EQ(Image_Error_Of([&] { Img::Require(b, -1, 0); }), "image truncated");
  EXPECT_EQ(Image_Error_Of([&] { Img::Require(b, 8, 9); }), "image truncated");
  EXPECT_EQ(Image_Error_Of([&] { Img::Read_U8(b, p); }), "image truncated");
  // Four bytes from 13 would end at 17. The failed read must also leave the position at 13.
  p = 13;
  EXPECT_EQ(Image_Error_Of([&] { Img::Read_U32(b, p); }), "image truncated");
  EXPECT_EQ(p, 13);

  // Counts: below 2^31, and entries that fit in what follows.
  struct Count_Case {
    std::uint32_t Count;
    // An empty message marks a count that must be accepted.
    const char* Message;
  };
  // Ten bytes follow the count, so one entry of ten fits and two, needing 20, do not. The two
  // largest values would turn negative if taken as signed 32-bit numbers.
  const Count_Case counts[] = {{0, ""}, {1, ""}, {2, "cell count larger than the image"},
                               {0x80000000u, "cell count larger than the image"},
                               {0xFFFFFFFFu, "cell count larger than the image"}};
  for (const Count_Case& c : counts) {
    Byte_Vectors v(4 + 10, 0);  // room for one entry of ten bytes
    Image_Test_Support::Set_U32(v, 0, c.Count);
    std::int64_t at = 0;
    if (c.Message[0] == 0) {
      EXPECT_EQ(Img::Read_Count(v, at, 10, "cell count"), c.Count);
      EXPECT_EQ(at, 4);
    } else {
      EXPECT_EQ(Image_Error_Of([&] { Img::Read_Count(v, at, 10, "cell count"); }), c.Message) << c.Count;
    }
  }

  Byte_Vectors index(4, 0);
  Image_Test_Support::Set_U32(index, 0, 0xFFFFFFFFu);  // compared unsigned
  p = 0;
  // Read as signed, 0xFFFFFFFF would be -1 and pass a test for being below 5. The caller's text
  // "import cell" becomes the start of the message.
  EXPECT_EQ(Image_Error_Of([&] { Img::Read_Index(index, p, 5, "import cell"); }), "import cell index out of range");
  Image_Test_Support::Set_U32(index, 0, 4);
  p = 0;
  EXPECT_EQ(Img::Read_Index(index, p, 5, "cell"), 4);

  // 64-bit lengths and offsets are unsigned: 2^63 and more are refused.
  Byte_Vectors len(8 + 3, 0);
  // The buffer has 11 bytes: an 8-byte field and 3 after it. The value 11 is too large both as a
  // length, where 3 is the most, and as an offset, where 10 is the last position.
  for (std::uint64_t bad : {std::uint64_t{11}, std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
    Image_Test_Support::Set_U64(len, 0, bad);
    p = 0;
    EXPECT_EQ(Image_Error_Of([&] { Img::Read_Byte_Length(len, p); }), "byte string longer than the image") << bad;
    p = 0;
    EXPECT_EQ(Image_Error_Of([&] { Img::Read_Section_Offset(len, p); }), "section offset out of range") << bad;
  }
  Image_Test_Support::Set_U64(len, 0, 3);
  // The readers move the position forward, so it goes back to 0 before each read of the same
  // field.
  p = 0;
  EXPECT_EQ(Img::Read_Byte_Length(len, p), 3);
  Image_Test_Support::Set_U64(len, 0, 4);
  p = 0;
  EXPECT_EQ(Image_Error_Of([&] { Img::Read_Byte_Length(len, p); }), "byte string longer than the image");
  Image_Test_Support::Set_U64(len, 0, 10);  // the last position
  p = 0;
  EXPECT_EQ(Img::Read_Section_Offset(len, p), 10);
  Image_Test_Support::Set_U64(len, 0, 11);
  p = 0;
  EXPECT_EQ(Image_Error_Of([&] { Img::Read_Section_Offset(len, p); }), "section offset out of range");

  // Strings carry a two-byte length, low byte first. At 0 it is 3, for "abc"; at 5 it is 2 with
  // only 'z' left; at 7 a single byte remains, too few for the length itself.
  Byte_Vectors str{3, 0, 'a', 'b', 'c', 2, 0, 'z'};
  EXPECT_EQ(Img::Read_String(str, 0), "abc");
  EXPECT_EQ(Image_Error_Of([&] { Img::Read_String(str, 5); }), "image truncated");
  EXPECT_EQ(Image_Error_Of([&] { Img::Read_String(str, 7); }), "image truncated");
  EXPECT_EQ(Image_Error_Of([&] { Img::Read_String(str, std::int64_t{1} << 40); }), "image truncated");
}

// One encoded object, read with maps of two cells, one symbol and no foreign object.
Object Decode(const Byte_Vectors& encoded) {
  // The cells hold 10 and 11 rather than 0 and 1, so a result that is just the encoded index
  // cannot pass for the mapped cell.
  const Img::Object_Vectors cells{Make_Application(10), Make_Application(11)};
  const Img::Object_Vectors symbols{Symbol_Object(3)};
  const Img::Object_Vectors foreign;
  std::int64_t p = 0;
  Object x = Img::Read_Object(encoded, p, cells, symbols, foreign);
  // The reader must use up the encoding exactly. When it throws, this check is skipped and the
  // error reaches the caller, which is how the bad encodings are tested.
  EXPECT_EQ(static_cast<std::size_t>(p), encoded.size());
  return x;
}

Byte_Vectors Encoded(std::uint8_t code, std::uint32_t payload) {
  // Braces make a vector holding the one byte; parentheses would make a vector of that many zeros.
  Byte_Vectors b{code};
  Img::Put_U32(b, payload);
  return b;
}

// Floats are stored as the eight bytes of a double, nine bytes with the code. Taking a double lets
// the tests encode values that no float can hold.
Byte_Vectors Encoded_Float(double value) {
  Byte_Vectors b{Img::Float_Code};
  Img::Put_U64(b, std::bit_cast<std::uint64_t>(value));
  return b;
}

TEST(Image_Format, Encoded_Objects) {
  EXPECT_EQ(Decode(Encoded(0, 1)), Make_Application(11));
  EXPECT_EQ(Decode(Encoded(4, 0)), Symbol_Object(3));
  EXPECT_EQ(Decode(Encoded(1, 0xFFFFFFFFu)), To_Object(-1));
  // Only the low 30 bits of the payload count, and they are sign-extended: 0x7FFFFFFF has all 30
  // set and gives -1, while 1 << 29 sets just the sign bit and gives -536870912.
  EXPECT_EQ(Decode(Encoded(1, 0x7FFFFFFFu)), To_Object(-1));
  EXPECT_EQ(Decode(Encoded(1, 1u << 29)), To_Object(-536870912));
  EXPECT_EQ(Decode(Encoded(1, 12345)), To_Object(12345));
  EXPECT_EQ(Decode(Encoded(3, 0)), Nil);
  EXPECT_EQ(Decode(Encoded(3, 5)), Combinator_Object(Comb_B));
  EXPECT_EQ(Decode(Encoded(3, 10)), Undefined);
  EXPECT_EQ(Decode(Encoded(3, 11)), Suspend);
  // The float bits of 1.0 are 0x3F800000. Shifted right by two they are 0x0FE00000, and with the
  // two top bits set 0xCFE00000.
  EXPECT_EQ(Decode(Encoded_Float(1.0)).Word, 0xCFE00000u);
  // This double is exactly the largest finite float, so the range check must let it through;
  // 1.0e39 below is refused.
  EXPECT_EQ(Decode(Encoded_Float(3.4028234663852886e38)), To_Object(3.4028234663852886e38f));

  struct Bad {
    Byte_Vectors Bytes;
    const char* Message;
  };
  // The index cases use the first value past each map in Decode: 2 for two cells, 1 for one
  // symbol, 0 for no foreign objects. The last two encodings end early, the float one byte short
  // of its nine.
  const Bad bad[] = {
      {Encoded(6, 0), "bad object kind 6"},
      {Encoded(255, 0), "bad object kind 255"},
      {Encoded(3, 12), "unknown combinator code 12"},
      {Encoded(3, 0xFFFFFFFFu), "unknown combinator code 4294967295"},
      {Encoded(0, 2), "cell index out of range"},
      {Encoded(4, 1), "symbol index out of range"},
      {Encoded(5, 0), "foreign object index out of range"},
      {Encoded_Float(1.0e39), "float out of range"},
      {Encoded_Float(std::numeric_limits<double>::infinity()), "float out of range"},
      {Encoded_Float(-std::numeric_limits<double>::infinity()), "float out of range"},
      {Encoded_Float(std::numeric_limits<double>::quiet_NaN()), "float out of range"},
      {Byte_Vectors{1, 0, 0}, "image truncated"},
      {Byte_Vectors{2, 0, 0, 0, 0, 0, 0, 0}, "image truncated"},
  };
  for (const Bad& b : bad) EXPECT_EQ(Image_Error_Of([&] { Decode(b.Bytes); }), b.Message) << b.Message;
}

TEST(Image_Format, Header_Checks_In_Their_Order) {
  const Byte_Vectors good = Empty_Image();
  // If the unchanged image were refused, the cases below would prove nothing, so the test stops
  // here.
  ASSERT_NO_THROW(Img::Read_Header(good));
  struct Case {
    const char* What;
    std::function<void(Byte_Vectors&)> Change;
    // Whether to make the checksum right again after the change. It is tested before the magic and
    // all later fields, so an unsealed edit ends in "checksum mismatch" whatever it touched.
    bool Reseal;
    const char* Message;  // empty: accepted
  };
  // The checks run in the order size, checksum, magic, version, object representation, sections.
  // Table entry n starts at 20 + 18 * n, with a two-byte kind, then an eight-byte offset at + 2
  // and a length at + 10. Entry 5 thus has its kind at 110. The table's entry count is at 18.
  const Case cases[] = {
      {"25 bytes", [](Byte_Vectors& b) { b.resize(25); }, false, "image too short"},
      {"26 bytes reach the checksum", [](Byte_Vectors& b) { b.resize(26); }, false, "checksum mismatch"},
      {"not an image", [](Byte_Vectors& b) { std::fill(b.begin(), b.end(), 'z'); }, false, "checksum mismatch"},
      {"bad magic unsealed", [](Byte_Vectors& b) { b[0] = 'W'; }, false, "checksum mismatch"},
      {"bad magic", [](Byte_Vectors& b) { b[3] = 'Y'; }, true, "bad magic"},
      {"version 2", [](Byte_Vectors& b) { b[4] = 2; }, true, "unsupported format version"},
      {"version 256", [](Byte_Vectors& b) { b[5] = 1; }, true, "unsupported format version"},
      {"field at 6 is 0", [](Byte_Vectors& b) { b[6] = 0; }, true, ""},
      {"tag width 7", [](Byte_Vectors& b) { b[9] = 7; }, true, ""},
      {"object width 64", [](Byte_Vectors& b) { b[8] = 64; }, true, "unsupported object representation"},
      {"byte 10", [](Byte_Vectors& b) { b[10] = 1; }, true, "unsupported object representation"},
      {"byte 11", [](Byte_Vectors& b) { b[11] = 1; }, true, "unsupported object representation"},
      {"version before representation", [](Byte_Vectors& b) { b[4] = 3; b[10] = 1; }, true, "unsupported format version"},
      {"reserved and name ignored", [](Byte_Vectors& b) { b[12] = 9; b[14] = 9; }, true, ""},
      {"no sections", [](Byte_Vectors& b) { Image_Test_Support::Set_U16(b, 18, 0); }, true, "missing required section"},
      {"kinds 0 and 1 only", [](Byte_Vectors& b) { Image_Test_Support::Set_U16(b, 18, 2); }, true, "missing required section"},
      {"exports as kind 9", [](Byte_Vectors& b) { Image_Test_Support::Set_U16(b, 20 + 18 * 5, 9); }, true, "missing required section"},
      {"imports as kind 9 is skipped", [](Byte_Vectors& b) { Image_Test_Support::Set_U16(b, 20 + 18 * 2, 9); }, true, ""},
      {"offset = size", [](Byte_Vectors& b) { Image_Test_Support::Set_U64(b, 20 + 2, b.size()); }, true, "section offset out of range"},
      {"offset 2^63", [](Byte_Vectors& b) { Image_Test_Support::Set_U64(b, 20 + 2, std::uint64_t{1} << 63); }, true, "section offset out of range"},
      {"offset = size - 1", [](Byte_Vectors& b) { Image_Test_Support::Set_U64(b, 20 + 18 * 7 + 2, b.size() - 1); }, true, ""},
      {"length ignored", [](Byte_Vectors& b) { Image_Test_Support::Set_U64(b, 20 + 10, ~std::uint64_t{0}); }, true, ""},
  };
  for (const Case& c : cases) {
    // Each case edits its own copy, so changes do not add up.
    Byte_Vectors b = good;
    c.Change(b);
    // The member c.Reseal is the flag; the plain name is the helper that rewrites the checksum.
    if (c.Reseal) Reseal(b);
    if (c.Message[0] == 0) EXPECT_NO_THROW(Img::Read_Header(b)) << c.What;
    else EXPECT_EQ(Image_Error_Of([&] { Img::Read_Header(b); }), c.Message) << c.What;
  }
}

TEST(Image_Format, The_Last_Table_Entry_Of_A_Kind_Counts) {
  Byte_Vectors b = Empty_Image();
  // Entry 2 has its kind at 56 and points to 171, where the imports were.
  Image_Test_Support::Set_U16(b, 20 + 18 * 2, 1);  // the imports entry now says cells
  Reseal(b);
  // The earlier cells entry gave 167; the later one replaces it.
  EXPECT_EQ(Img::Read_Header(b).Cells, 171);
  // With its only entry relabelled, the imports section is absent, shown as -1. It is not a
  // required section, so the header is still accepted and the import names come back empty.
  EXPECT_EQ(Img::Read_Header(b).Imports, -1);
  EXPECT_TRUE(Img::Section_Names_Of(b, false).empty());
}

}  // namespace
