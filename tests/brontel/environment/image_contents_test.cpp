// Tests of loading module image files: what a missing, foreign or damaged
// file gives, which header entries are decoded, whether an image is current
// for its source, and a module's image written with its code, loaded,
// applied and run on a fresh machine.
#include <gtest/gtest.h>

#include "brontel/environment/image_cache.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/calculus_to_vorn.hpp"
#include "brontel/foundations/source_records.hpp"
#include "tests/brontel/environment/image_support.hpp"
#include "tests/vorn/machine_fixture.hpp"

using namespace Image_Support;
namespace Calc = Brontel::Calculus;

namespace {

// Makes a header entry from a new module M without declarations. The entry's own name is given by
// the caller, so these bytes also serve for images of other modules.
BB::Byte_Array Header_With(const BB::Byte_Array& key, std::uint64_t hash, const std::vector<Import_Declaration>& imports) {
  auto env = Module("M");
  return I::Header_Entry(key, hash, I::Import_Array(imports), *env);
}

// Looks at the fields themselves, since Module_Hash and Imports raise an Assertion_Error on
// contents that are not valid.
void Expect_Empty(const I::Contents& c) {
  EXPECT_FALSE(c.Is_Valid());
  EXPECT_TRUE(c.Names.empty());
  EXPECT_TRUE(c.Bytes.empty());
  EXPECT_TRUE(c.Source.empty());
  EXPECT_EQ(c.Module_Hash_Field, 0u);
  EXPECT_TRUE(c.Imports_Field.empty());
}

class Image_Files : public Image_Folder_Test {
 protected:
  // An image of the entries, each annotation of its name.
  void Put_Image(const std::string& path, const std::vector<std::pair<std::string, BB::Byte_Array>>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.first);
    // The writer asks for each entry's bytes by name. If a name were listed twice, the first
    // entry's bytes would be given for both.
    Write_Image(path, names, [&](const std::string& name) {
      for (const auto& e : entries)
        if (e.first == name) return e.second;
      return BB::Byte_Array();
    });
  }
};

// Load reports an unusable file through empty contents and not through an exception, so a caller
// has to ask Is_Valid afterwards.
TEST_F(Image_Files, A_Missing_Foreign_Or_Damaged_File_Loads_As_The_Empty_Contents) {
  Put_Image("good.vrnx", {{"__brontel_meta__:M", Header_With(Key("M.hs", 1, 1), 3, {})}});
  const std::vector<std::uint8_t> good = Host_Bytes("good.vrnx");
  std::vector<std::uint8_t> wrong_magic = good;
  // Flips the bits of the first byte, which belongs to the mark that identifies an image file.
  wrong_magic[0] ^= 0xff;
  std::vector<std::uint8_t> wrong_checksum = good;
  // The checksum stands at the end of the file. One changed bit there leaves the rest of the image
  // as it was, so a load that did not compare checksums would take it.
  wrong_checksum.back() ^= 1;
  const std::vector<std::uint8_t> cut(good.begin(), good.end() - 7);
  Put_Host_Bytes("wrong_magic.vrnx", wrong_magic);
  Put_Host_Bytes("wrong_checksum.vrnx", wrong_checksum);
  Put_Host_Bytes("cut.vrnx", cut);
  Test_Support::Put(root / "text.vrnx", "module M where\n");
  for (const char* path : {"missing.vrnx", "wrong_magic.vrnx", "wrong_checksum.vrnx", "cut.vrnx", "text.vrnx"}) {
    I::Contents c;
    c.Read_Entry("left over", Bytes({1}));  // what was there before goes
    c.Load(path);
    SCOPED_TRACE(path);
    Expect_Empty(c);
  }
  // The undamaged file loads, so the failures above come from the changes and not from the way the
  // image was written.
  I::Contents c;
  c.Load("good.vrnx");
  EXPECT_TRUE(c.Is_Valid());
}

TEST_F(Image_Files, Only_A_Header_Entry_Of_This_Format_Makes_An_Image_Valid) {
  const BB::Byte_Array header = Header_With(Key("M.hs", 1, 1), 3, {});
  std::vector<BB::Byte> ten = header.Elements();
  // The rest of the header stays good, so the format byte alone decides that the image is not
  // valid.
  ten[0] = 10;
  const BB::Byte_Array scheme = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0});
  struct Case {
    const char* What;
    std::vector<std::pair<std::string, BB::Byte_Array>> Entries;
  };
  const Case cases[] = {
      {"no header", {{"M.f", scheme}, {"fixity:M", Bytes({0, 0, 0, 0})}}},
      {"a header of format 10", {{"__brontel_meta__:M", BB::Byte_Array(ten, 1)}, {"M.f", scheme}}},
      {"a header name without its colon", {{"__brontel_meta__", header}, {"M.f", scheme}}},
  };
  for (const Case& c : cases) {
    Put_Image("m.vrnx", c.Entries);
    I::Contents contents;
    contents.Load("m.vrnx");
    SCOPED_TRACE(c.What);
    // An image without a usable header is not the same as an unreadable file: the contents are not
    // valid, but the entries stay listed.
    EXPECT_FALSE(contents.Is_Valid());
    // Every entry is listed all the same, in the file's (name) order.
    std::vector<std::string> names;
    for (const auto& e : c.Entries) names.push_back(e.first);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(contents.Names, names);
    // Names and Bytes run in parallel, with one index for an entry's name and its bytes, so their
    // lengths must agree before the loop.
    ASSERT_EQ(contents.Bytes.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
      for (const auto& e : c.Entries)
        if (e.first == names[i]) {
          // Finds the bytes by name, because the case lists its entries in another order than the
          // file does.
          EXPECT_EQ(contents.Bytes[i], e.second) << names[i];
        }
    // All three questions need a header, so asking them of contents that are not valid breaks a
    // precondition. Callers check Is_Valid first.
    EXPECT_THROW(contents.Module_Hash(), Kelm::Assertion_Error);
    EXPECT_THROW(contents.Imports(), Kelm::Assertion_Error);
    EXPECT_THROW(contents.Is_Current("M.hs"), Kelm::Assertion_Error);
  }
  // A header that ends after its format byte empties everything.
  Put_Image("m.vrnx", {{"__brontel_meta__:M", Bytes({13})}, {"M.f", scheme}});
  I::Contents contents;
  // Here the format is the right one and decoding starts, but the key is not there. The failure
  // also discards M.f, where a header of another format leaves the other entries in place.
  contents.Load("m.vrnx");
  Expect_Empty(contents);
}

TEST_F(Image_Files, The_Header_Gives_The_Key_The_Hash_And_The_Imports_In_Order) {
  using namespace Brontel::Syntax::Modules;
  // The two imports differ in the qualified flag, the alias and the name list, so a field lost or
  // exchanged between them shows in the comparison.
  Import_Declaration a, b;
  Set_Module_Name(a, "Data.List", true);
  Set_Alias(a, "L");
  Set_Module_Name(b, "Prelude", false);
  Set_Name_List(b, true);
  Add_Import_Name(b, "map", false);
  const BB::Byte_Array key = Key("Main.hs", 40, 0xabcdef);
  // The hash has its highest and its lowest bit set. Cut to 32 bits it would come back as 1.
  Put_Image("main.vrnx", {{"__brontel_meta__:Main", Header_With(key, 0x8000000000000001ULL, {a, b})}});
  I::Contents contents;
  contents.Load("main.vrnx");
  ASSERT_TRUE(contents.Is_Valid());
  EXPECT_EQ(contents.Source, Text_Of(key));
  EXPECT_EQ(contents.Module_Hash(), 0x8000000000000001ULL);
  const I::Import_Array imports = contents.Imports();
  ASSERT_EQ(imports.Length(), 2u);
  // The imports are numbered from 1, in the order in which they were written.
  EXPECT_EQ(imports.First(), 1);
  EXPECT_EQ(imports(1), a);
  EXPECT_EQ(imports(2), b);

  // A copy is a value of its own.
  const I::Contents copy = contents;
  // Loading over the original empties it. The copy still has to decode its imports, so it cannot
  // depend on the original's storage.
  contents.Load("missing.vrnx");
  EXPECT_FALSE(contents.Is_Valid());
  EXPECT_TRUE(copy.Is_Valid());
  EXPECT_EQ(copy.Imports()(2), b);

  Put_Image("none.vrnx", {{"__brontel_meta__:Main", Header_With(key, 1, {})}});
  contents.Load("none.vrnx");
  // No imports in a valid image give an empty array, while asking contents that are not valid
  // raises an error.
  EXPECT_TRUE(contents.Imports().Is_Empty());
}

TEST_F(Image_Files, An_Image_Is_Current_Exactly_While_Its_Source_Has_The_Same_Name_Size_And_Contents) {
  Test_Support::Put(root / "Shapes.hs", "module Shapes where\nx = 1\n");
  Put_Image("Shapes.vrnx", {{"__brontel_meta__:Shapes",
                             Header_With(Brontel::Source_Records::Source_Key("Shapes.hs"), 1, {})}});
  I::Contents contents;
  contents.Load("Shapes.vrnx");
  ASSERT_TRUE(contents.Is_Valid());
  EXPECT_TRUE(contents.Is_Current("Shapes.hs"));
  EXPECT_TRUE(I::Is_Current_Image("Shapes.vrnx", "Shapes.hs"));

  // The same bytes under another simple name.
  Test_Support::Put(root / "sub" / "Other.hs", "module Shapes where\nx = 1\n");
  // The source key includes the simple file name, so equal contents are not enough.
  EXPECT_FALSE(contents.Is_Current("sub/Other.hs"));
  // The same name and bytes in another directory: the key holds no directory.
  Test_Support::Put(root / "sub" / "Shapes.hs", "module Shapes where\nx = 1\n");
  EXPECT_TRUE(contents.Is_Current("sub/Shapes.hs"));
  // A source that is not there gives false, unlike Cache_Path, which raises an exception for it.
  EXPECT_FALSE(contents.Is_Current("Missing.hs"));
  // One byte changed, the size kept.
  Test_Support::Put(root / "Shapes.hs", "module Shapes where\nx = 2\n");
  EXPECT_FALSE(contents.Is_Current("Shapes.hs"));
  EXPECT_FALSE(I::Is_Current_Image("Shapes.vrnx", "Shapes.hs"));
  EXPECT_FALSE(I::Is_Current_Image("missing.vrnx", "Shapes.hs"));
  Put_Image("headless.vrnx", {{"Shapes.x", Bytes({0, 0, 0, 0})}});
  // The source still has its first contents here, so the answer comes from the absent header.
  // Is_Current_Image gives false where Is_Current on the same contents would raise an
  // Assertion_Error.
  EXPECT_FALSE(I::Is_Current_Image("headless.vrnx", "sub/Shapes.hs"));
}

TEST_F(Image_Files, An_Image_Written_After_Its_Source_Changed_Is_Not_Current) {
  // The key is the one of the bytes compiled, taken when they were read; the
  // image written afterwards is not current for the source as it is now.
  Test_Support::Put(root / "Shapes.hs", "module Shapes where\nx = 1\n");
  // The key has to be taken before the source changes. Taken when the image is written, it would
  // be the key of text that was not compiled, and the old code would pass for current.
  const BB::Byte_Array compiled = Brontel::Source_Records::Source_Key("Shapes.hs");
  Test_Support::Put(root / "Shapes.hs", "module Shapes where\nx = 22\n");
  Put_Image("Shapes.vrnx", {{"__brontel_meta__:Shapes", Header_With(compiled, 1, {})}});
  EXPECT_FALSE(I::Is_Current_Image("Shapes.vrnx", "Shapes.hs"));
  // Putting the old text back makes the image current again, although the file is now newer than
  // the image. Dates play no part.
  Test_Support::Put(root / "Shapes.hs", "module Shapes where\nx = 1\n");
  EXPECT_TRUE(I::Is_Current_Image("Shapes.vrnx", "Shapes.hs"));
}

// Geometry's image with code: its constructors and area, a case over Shape,
// compiled on one machine, written, then loaded into another.
TEST_F(Image_Files, A_Module_Image_Applied_And_Loaded_Runs_The_Same_On_A_Fresh_Machine) {
  Geometry g(fixities);
  Test_Support::Put(root / "Geometry.hs", "module Geometry where\n");
  const I::Module_Entries entries = I::Make_Module_Entries(
      *g.env, Brontel::Source_Records::Source_Key("Geometry.hs"), 77, I::Import_Array());
  const std::vector<std::string> values = {"Geometry.Circle", "Geometry.Rect", "Geometry.area"};
  // The values come first in this list and the record entries after them, which the binding loop
  // below relies on.
  const std::vector<std::string> names = I::Entry_Names(entries, values);
  // area s = case s of Circle r -> r; Rect w h -> w
  const Calc::Term area = Calc::Lambda_Named(
      "s", Calc::Apply(Calc::Apply(Calc::Reference_Named("s"), Calc::Lambda_Named("r", Calc::Reference_Named("r"))),
                     Calc::Lambda_Named("w", Calc::Lambda_Named("h", Calc::Reference_Named("w")))));
  auto install = [](const Vorn::Handles::Handle& h, Calc::Term t) {
    return Calc::Install(h, t, [&](std::string_view n) { return Vorn::Handles::Lookup(h, n); });
  };
  {
    // The first machine lives in this block alone, so the second one below can get the code from
    // nowhere but the file.
    Vorn::Handles::Handle h = Vorn::Handles::Create(20000);
    Vorn::Handles::Bind(h, "Geometry.Circle", install(h, g.env->Link_Value("Circle")));
    Vorn::Handles::Bind(h, "Geometry.Rect", install(h, g.env->Link_Value("Rect")));
    Vorn::Handles::Bind(h, "Geometry.area", install(h, area));
    // These names carry bytes and no code, but each written name needs an object in the machine.
    // They are bound to a combinator that is already there.
    for (std::size_t i = values.size(); i < names.size(); ++i)
      Vorn::Handles::Bind(h, names[i], Vorn::Combinator_Object(Vorn::Comb_I));
    Write_Image("Geometry.vrnx", names, [&](const std::string& n) { return I::Entry_Bytes(entries, n); }, &h);
  }

  ASSERT_TRUE(I::Is_Current_Image("Geometry.vrnx", "Geometry.hs"));
  I::Contents contents;
  contents.Load("Geometry.vrnx");
  ASSERT_TRUE(contents.Is_Valid());
  EXPECT_EQ(contents.Module_Hash(), 77u);
  auto prelude = Env::Prelude::Create();
  auto fresh = Module("Geometry");
  fresh->Import_Environment(prelude.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  // Apply restores what the compiler knows of the module, its types and schemes. The code comes
  // separately, through Images::Load into the machine below.
  contents.Apply(*fresh);
  EXPECT_EQ(Shown_Scheme(*fresh, "area"), Shown_Scheme(*g.env, "area"));

  // The restored constructors build shapes that the image's code takes apart.
  Vorn::Handles::Handle h = Vorn::Handles::Create(20000);
  Vorn::Handles::Images::Load(h, "Geometry.vrnx");
  // Names in the term are looked up in the machine that loaded the image. Each run pushes one term
  // and pops one result, so runs do not disturb each other.
  auto run = [&](Calc::Term t) {
    Calc::Push(h, t, [&](std::string_view n) { return Vorn::Handles::Lookup(h, n); });
    Vorn::Handles::Evaluate(h);
    return Vorn_Test::Value(Vorn::Handles::Pop(h));
  };
  const Calc::Term image_area = Calc::Reference_Named("Geometry.area");
  // These two terms come from the restored data type and not from the image's code. If Apply had
  // put the constructors in another order, area would choose the wrong alternative.
  const Calc::Term rect = fresh->Link_Value("Rect");
  const Calc::Term circle = fresh->Link_Value("Circle");
  // Rect 3 4 passes its fields to the second alternative, which returns w, so the result is 3.
  EXPECT_EQ(run(Calc::Apply(image_area, Calc::Apply(Calc::Apply(rect, Calc::Integer_Constant(3)), Calc::Integer_Constant(4)))), 3);
  EXPECT_EQ(run(Calc::Apply(image_area, Calc::Apply(circle, Calc::Integer_Constant(7)))), 7);
  // And the image's own constructors agree.
  EXPECT_EQ(run(Calc::Apply(image_area, Calc::Apply(Calc::Apply(Calc::Reference_Named("Geometry.Rect"), Calc::Integer_Constant(5)),
                                                Calc::Integer_Constant(6)))),
            5);
}

TEST_F(Image_Files, An_Importers_Image_Names_What_It_Uses_Of_Its_Imports_As_Imports) {
  // A declares Shape and area; B's value uses both.
  auto a = Module("A");
  const CT::Reference shape = Con("Shape");
  // Both constructors have one Int field and area returns it in either case.
  a->Add_Data_Type(Build(shape, {{"Circle", Fn(CT::Int_Type(), shape)}, {"Square", Fn(CT::Int_Type(), shape)}}));
  a->Add_Value("area", "#area", Fn(shape, CT::Int_Type()));
  auto b = Module("B");
  b->Import_Environment(a.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_TRUE(I::Is_External_Name(*b, "A.area"));
  EXPECT_TRUE(I::Is_External_Name(*b, "A.Circle"));
  EXPECT_FALSE(I::Is_External_Name(*b, "B.big"));
  EXPECT_FALSE(I::Is_External_Name(*b, "_12"));
  // The answer depends on the environment asked: A.area is external to B, which imports it, but
  // not to A, which declares it.
  EXPECT_FALSE(I::Is_External_Name(*a, "A.area"));

  const Calc::Term area = Calc::Lambda_Named(
      "s", Calc::Apply(Calc::Apply(Calc::Reference_Named("s"), Calc::Lambda_Named("r", Calc::Reference_Named("r"))),
                     Calc::Lambda_Named("w", Calc::Reference_Named("w"))));
  const Calc::Term big = Calc::Apply(Calc::Reference_Named("A.area"),
                                 Calc::Apply(Calc::Reference_Named("A.Square"), Calc::Integer_Constant(9)));
  {
    Vorn::Handles::Handle h = Vorn::Handles::Create(20000);
    // The names in a term are looked up while it is installed, so what a term uses has to be bound
    // before it. B.big therefore comes last.
    auto install = [&](const char* name, Calc::Term t) {
      Vorn::Handles::Bind(h, name,
                          Calc::Install(h, t, [&](std::string_view n) { return Vorn::Handles::Lookup(h, n); }));
    };
    install("A.Circle", a->Link_Value("Circle"));
    install("A.Square", a->Link_Value("Square"));
    install("A.area", area);
    install("B.big", big);
    // Neither image gets entry bytes, so both hold code alone. This test is about the names
    // between images and needs no header.
    const auto none = [](const std::string&) { return Vorn::Byte_Array(); };
    // Both images are written from one machine that holds everything. The list of names says what
    // belongs to the image, and the function says which other names are to be left as imports.
    Vorn::Handles::Images::Write(h, "A.vrnx", {"A.Circle", "A.Square", "A.area"}, "A", none,
                                 [&](const std::string& n) { return I::Is_External_Name(*a, n); });
    Vorn::Handles::Images::Write(h, "B.vrnx", {"B.big"}, "B", none,
                                 [&](const std::string& n) { return I::Is_External_Name(*b, n); });
  }
  const Vorn::Handles::Images::Name_Array imported = Vorn::Handles::Images::Imports("B.vrnx");
  EXPECT_NE(std::find(imported.begin(), imported.end(), "A.area"), imported.end());
  EXPECT_NE(std::find(imported.begin(), imported.end(), "A.Square"), imported.end());
  // B.big is defined in this image, so it must not be among its imports as well.
  EXPECT_EQ(std::find(imported.begin(), imported.end(), "B.big"), imported.end());
  EXPECT_TRUE(Vorn::Handles::Images::Imports("A.vrnx").empty());

  // A machine that holds A resolves B's imports.
  Vorn::Handles::Handle h = Vorn::Handles::Create(20000);
  // A.vrnx stands before B.vrnx, so the names that B imports are defined by an image ahead of it.
  Vorn::Handles::Images::Load_Images(h, {"A.vrnx", "B.vrnx"});
  Vorn::Handles::Push(h, Vorn::Handles::Lookup(h, "B.big"));
  Vorn::Handles::Evaluate(h);
  // Square 9 hands its field to the second alternative of area, which returns it unchanged.
  EXPECT_EQ(Vorn_Test::Value(Vorn::Handles::Pop(h)), 9);
}

}  // namespace
