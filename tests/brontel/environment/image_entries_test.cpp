// Tests of the writers of module image entries: their bytes worked out by
// hand, the import record read back, entry names and numbers, and which
// classes, data types, fixities and foreign exports a module's image holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/core/core_type_classes_serialize.hpp"
#include "brontel/foundations/core_types_serialize.hpp"
#include "tests/brontel/environment/image_support.hpp"
#include "tests/support/messages.hpp"

using namespace Image_Support;

namespace {

// The table holds near misses beside the matches: text that lacks the colon, text that differs
// where the colon should be, and text shorter than the prefix. An empty prefix matches any text,
// the empty one included.
TEST(Image_Entries, Prefixes_Match_Only_Whole_Prefixes) {
  struct Case {
    const char* Text;
    std::string_view Prefix;
    bool Expected;
  };
  const Case cases[] = {
      {"__brontel_meta__:Main", I::Header_Prefix, true},
      {"__brontel_meta__:", I::Header_Prefix, true},
      {"__brontel_meta__", I::Header_Prefix, false},  // no colon
      {"class:M:1", I::Class_Prefix, true},
      {"classes", I::Class_Prefix, false},
      {"clas", I::Class_Prefix, false},
      {"anything", "", true},
      {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(I::Has_Prefix(c.Text, c.Prefix), c.Expected) << c.Text;
}

TEST(Image_Entries, Entry_Names_And_Their_Numbers) {
  EXPECT_EQ(I::Header_Name("Data.Map"), "__brontel_meta__:Data.Map");
  EXPECT_EQ(I::Fixity_Name("M"), "fixity:M");
  EXPECT_EQ(I::Synonym_Name("M"), "synonym:M");
  EXPECT_EQ(I::Foreign_Export_Name("M"), "foreign-export:M");
  // Ten shows that the number is plain decimal, neither padded nor cut to one digit, and the next
  // check takes the same 10 back out of the name.
  EXPECT_EQ(I::Numbered_Name(I::Class_Prefix, "Data.Map", 10), "class:Data.Map:10");
  EXPECT_EQ(I::Entry_Index("class:Data.Map:10"), 10);
  EXPECT_EQ(I::Entry_Index("instance:M:1"), 1);
  // Numbers start at 1, so 0 is refused like a missing number, a sign or a trailing letter. The
  // last case has twenty digits, about 1e20, which is more than 64 bits can hold.
  for (const char* bad : {"class:M:0", "class:M:", "class:M:-1", "class:M:1x", "class:M:99999999999999999999"})
    EXPECT_THROW(I::Entry_Index(bad), Kelm::Constraint_Error) << bad;
  // A name with no colon fails with a different exception from a bad number, and its message
  // quotes the name.
  EXPECT_EQ(Test_Support::Message_Of<Kelm::Program_Error>([] { I::Entry_Index("classes"); }), "no ':' in classes");
}

TEST(Image_Entries, Import_Records_Are_Written_Field_By_Field) {
  Import_Declaration d;
  Brontel::Syntax::Modules::Set_Module_Name(d, "Data.Map", true);
  Brontel::Syntax::Modules::Set_Alias(d, "Data.Map");  // the module's own name: written empty
  BB::Writer w;
  I::Write_Import(w, d);
  BB::Writer expected;
  expected.Write_String("Data.Map");
  expected.Write_String("");
  // The flags go in the order qualified, list, hiding. The two zero counts after them, for names
  // and wildcards, are written even though there is no list.
  for (int flag : {1, 0, 0}) expected.Write_Byte(flag);
  expected.Write_Word_32(0);
  expected.Write_Word_32(0);
  EXPECT_EQ(w.To_Bytes(), expected.To_Bytes());
  // Positions in these byte arrays start at 1, so 1 is the first byte of the record.
  const auto read = I::Read_Import(w.To_Bytes(), 1);
  EXPECT_EQ(read.Value.Alias_Name, "");
  // The empty alias loses nothing, because the local name falls back to the module's own name.
  EXPECT_EQ(Brontel::Syntax::Modules::Local_Name(read.Value), "Data.Map");
  // Next is the position just after the record. With n bytes at positions 1 to n that is n + 1.
  EXPECT_EQ(read.Next, static_cast<std::int64_t>(w.To_Bytes().Length()) + 1);
}

TEST(Image_Entries, Import_Records_Read_Back_As_Written) {
  using namespace Brontel::Syntax::Modules;
  Import_Declaration listed;
  Set_Module_Name(listed, "Shapes", false);
  Set_Alias(listed, "S");
  Set_Name_List(listed, true);
  // The flag is false for this name and true for the next one, so both values make the trip.
  Add_Import_Name(listed, "Shape", false);
  Add_Import_Name(listed, "Circle", true);
  Add_Wildcard(listed, "Colour");
  // The opposite extreme: no alias, no list and no names, so both counts are zero.
  Import_Declaration plain;
  Set_Module_Name(plain, "Prelude", false);
  for (const Import_Declaration& d : {listed, plain}) {
    BB::Writer w;
    I::Write_Import(w, d);
    w.Write_Byte(77);  // what follows the record is not read
    const auto read = I::Read_Import(w.To_Bytes(), 1);
    EXPECT_EQ(read.Value, d) << d.Module_Name;
    // Here Next equals the length, not the length plus one: a record of n bytes and the extra byte
    // make n + 1, and Next must point at that extra byte.
    EXPECT_EQ(read.Next, static_cast<std::int64_t>(w.To_Bytes().Length()));
  }
}

TEST(Image_Entries, Hiding_Without_A_List_Reads_Back_False) {
  // module "M", alias "", qualified 0, list 0, hiding 1, no names, no wildcards.
  BB::Writer w;
  // The record is put together by hand to get a combination of flags that the reader has to
  // correct.
  w.Write_String("M");
  w.Write_String("");
  for (int b : {0, 0, 1}) w.Write_Byte(b);
  w.Write_Word_32(0);
  w.Write_Word_32(0);
  // The reader lets hiding count only together with a list, so the byte 1 comes back as false.
  const Import_Declaration d = I::Read_Import(w.To_Bytes(), 1).Value;
  EXPECT_FALSE(d.Name_List);
  EXPECT_FALSE(d.Hiding);
}

TEST(Image_Entries, A_Damaged_Import_Record_Is_Refused) {
  BB::Writer w;
  w.Write_String("M");
  w.Write_String("");
  for (int b : {0, 1, 0}) w.Write_Byte(b);
  // The buffer ends right after this count, so the reader must fail on the first missing name
  // instead of trusting the number.
  w.Write_Word_32(1000000);  // names that the bytes cannot hold
  EXPECT_THROW(I::Read_Import(w.To_Bytes(), 1), Kelm::Constraint_Error);
  BB::Writer cut;
  cut.Write_String("Module");
  const BB::Byte_Array whole = cut.To_Bytes();
  // Copies all but the last byte, so the string still announces six letters while only five are
  // there.
  const BB::Byte_Array shorter(std::vector<BB::Byte>(whole.Elements().begin(), whole.Elements().end() - 1), 1);
  EXPECT_THROW(I::Read_Import(shorter, 1), Kelm::Constraint_Error);
  // The module name's length is itself the damaged field, and no byte follows it. Held in a signed
  // 32-bit number it would be -1, so it must not slip through as a small length.
  EXPECT_THROW(I::Read_Import(Bytes({0xff, 0xff, 0xff, 0xff}), 1), Kelm::Constraint_Error);  // 2**32 - 1
}

TEST_F(Image_Test, The_Header_Of_A_Module_Without_Imports_Or_Exports) {
  auto env = Module("Lonely");
  const BB::Byte_Array key = Key("Lonely.hs", 3, 7);
  // The hash has eight different bytes, so one cut to 32 bits on its way into the header would
  // show.
  const BB::Byte_Array header = I::Header_Entry(key, 0x0102030405060708ULL, I::Import_Array(), *env);
  BB::Writer expected;
  expected.Write_Byte(13);
  // The key's bytes go in bare, with no length ahead of them, so where it ends has to come from
  // its own fields.
  for (BB::Byte b : key.Elements()) expected.Write_Byte(b);
  expected.Write_Word_64(0x0102030405060708ULL);
  expected.Write_Word_32(0);  // imports
  expected.Write_Byte(1);     // exports all
  // The four export and re-export lists are still written as zero counts when the module exports
  // everything, so the layout does not depend on the flag before them.
  for (int i = 0; i < 4; ++i) expected.Write_Word_32(0);
  EXPECT_EQ(header, expected.To_Bytes());
}

TEST_F(Image_Test, The_Header_Lists_Imports_Exports_And_Reexports_With_Their_Origins) {
  Geometry g(fixities);
  Import_Declaration prelude;
  Brontel::Syntax::Modules::Set_Module_Name(prelude, "Prelude", false);
  const BB::Byte_Array key = Key("Geometry.hs", 120, 0x1234);
  const BB::Byte_Array header = I::Header_Entry(key, 5, I::Import_Array(std::vector<Import_Declaration>{prelude}), *g.env);
  const I::Header_Start start = I::Read_Header_Start(header);
  EXPECT_EQ(start.Source, Text_Of(key));
  EXPECT_EQ(start.Module_Hash, 5u);
  ASSERT_EQ(start.Imports.size(), 1u);
  EXPECT_EQ(start.Imports[0], prelude);
  // The header start covers the key, the hash and the imports. The rest is read by hand from here,
  // and the two helpers below move p along, so they must be called in the order of the fields.
  std::int64_t p = start.Next;
  auto byte = [&] { return BB::Read_Byte(header, p++).Value; };
  // The count is of elements, not strings: with two strings per element, a count of 1 reads a name
  // and its origin.
  auto strings = [&](int per_element) {
    const auto count = BB::Read_Word_32(header, p);
    p = count.Next;
    std::vector<std::string> texts;
    for (int i = 0; i < count.Value * per_element; ++i) {
      const auto s = BB::Read_String(header, p);
      texts.push_back(s.Value);
      p = s.Next;
    }
    // Pairs stay together when sorting; single names are sorted alone.
    if (per_element == 1) std::sort(texts.begin(), texts.end());
    return texts;
  };
  EXPECT_EQ(byte(), 0);  // an export list
  // Sorted in the helper, so the test does not depend on the order in which the environment lists
  // its exports.
  EXPECT_EQ(strings(1), (std::vector<std::string>{"Bool", "Named", "Shape"}));  // re-exported names are exports
  EXPECT_EQ(strings(1), (std::vector<std::string>{"area"}));
  // One re-export gives one pair: the name as exported, then the qualified name it comes from.
  EXPECT_EQ(strings(2), (std::vector<std::string>{"Bool", "Prelude.Bool"}));
  EXPECT_EQ(strings(2), (std::vector<std::string>{}));
  EXPECT_EQ(p, header.Last() + 1);  // nothing after the last count
}

TEST_F(Image_Test, Fixed_Entries_Of_A_Module_That_Declares_None_Are_Zero_Counts) {
  auto env = Module("Plain");
  // The registered table is shared by all modules, so the entry has to pick by module. Without
  // that choice the count for Plain would be 1, not 0.
  fixities.Set_Fixity("Other.<>", "Other", 0, 4);
  const BB::Byte_Array zero = Bytes({0, 0, 0, 0});
  EXPECT_EQ(I::Fixity_Entry("Plain"), zero);
  EXPECT_EQ(I::Synonym_Entry(*env), zero);
  EXPECT_EQ(I::Foreign_Export_Entry(*env), zero);
}

TEST_F(Image_Test, Only_The_Modules_Own_Fixities_Synonyms_And_Foreign_Exports_Are_Written) {
  Geometry g(fixities);
  // A foreign export that came in from another module.
  auto other = Module("Other");
  other->Add_Foreign_Export("other_area", "export<other_area>", CT::Int_Type());
  g.env->Import_Environment(other.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  // Makes sure the import really arrived; otherwise the check of the written exports below would
  // pass without anything having been left out.
  ASSERT_TRUE(g.env->Contains_Foreign_Export("other_area"));

  BB::Writer fixity;
  // One, although the table holds two: Geometry also sets a fixity for Prelude.++, which belongs
  // to another module.
  fixity.Write_Word_32(1);
  fixity.Write_String("Geometry.<+>");
  fixity.Write_Byte(1);
  fixity.Write_Byte(6);
  EXPECT_EQ(I::Fixity_Entry("Geometry"), fixity.To_Bytes());

  BB::Writer exports;
  exports.Write_Word_32(1);
  // Only the foreign name and the type are written; the text "export<area>" given along with them
  // is not.
  exports.Write_String("area");
  Brontel::Core::Types::Serialize::Write_Type(exports, Fn(CT::Int_Type(), CT::Int_Type()));
  EXPECT_EQ(I::Foreign_Export_Entry(*g.env), exports.To_Bytes());

  // Two synonyms in the table's order: each qualified name, arity, definition.
  const BB::Byte_Array synonyms = I::Synonym_Entry(*g.env);
  const auto count = BB::Read_Word_32(synonyms, 1);
  ASSERT_EQ(count.Value, 2);
  std::int64_t p = count.Next;
  // Keyed by name, so that the checks below hold whichever synonym comes first. The records have
  // no index: each one starts where the type before it ended.
  std::map<std::string, std::pair<int, std::string>> read;
  for (int i = 0; i < 2; ++i) {
    const auto name = BB::Read_String(synonyms, p);
    const auto arity = BB::Read_Word_32(synonyms, name.Next);
    const auto type = Brontel::Core::Types::Serialize::Read_Type(synonyms, arity.Next);
    read[name.Value] = {arity.Value, type.Value->Show()};
    p = type.Next;
  }
  EXPECT_EQ(p, synonyms.Last() + 1);
  EXPECT_EQ(read["Geometry.Size"], std::make_pair(0, CT::Int_Type()->Show()));
  // The parameter of Twice is written as a numbered variable, not by its name: with arity 1, (a,
  // a) becomes a pair of Gen(1).
  EXPECT_EQ(read["Geometry.Twice"], std::make_pair(1, CT::Pair_Type(Gen(1), Gen(1))->Show()));
}

TEST_F(Image_Test, Imported_Classes_And_Data_Types_Are_Not_The_Modules_Own) {
  // Shapes declares Shape and Named; Main imports it qualified, so it holds
  // both under their qualified names, and declares its own Shape besides.
  auto shapes = Module("Shapes");
  const D::Instance* their_shape = Enumeration("Shape", {"Square"});
  shapes->Add_Data_Type(their_shape);
  shapes->Declare_Class(Class("Named", {"label"}));
  auto main = Module("Main");
  main->Import_Environment(shapes.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  const D::Instance* own_shape = Enumeration("Shape", {"Triangle"});
  main->Add_Data_Type(own_shape);
  // Confirms that the environment's own list also holds the imported Shape, so the next check
  // shows a real choice and not a list that was short from the start.
  ASSERT_GE(main->Own_Data_Types().size(), 2u);
  // Compares pointers. Both types are declared as Shape, so a comparison by name could not tell
  // whose was kept.
  EXPECT_EQ(I::Module_Data_Types(*main), (Env::Data_Type_Array{own_shape}));
  EXPECT_TRUE(I::Module_Classes(*main).empty());
  EXPECT_EQ(I::Module_Classes(*shapes).size(), 1u);

  // A module that imports everything unqualified writes none of it either.
  Geometry g(fixities);
  std::vector<std::string> types;
  for (const D::Instance* dt : I::Module_Data_Types(*g.env)) types.push_back(Brontel::Names::To_String(dt->Id));
  std::sort(types.begin(), types.end());
  // The Prelude's types, such as Bool, are in scope in Geometry and must not appear here.
  EXPECT_EQ(types, (std::vector<std::string>{"Colour", "Shape"}));
}

TEST_F(Image_Test, A_Modules_Entry_Names_In_Their_Order) {
  Geometry g(fixities);
  const I::Module_Entries entries = g.Entries();
  // The value names are passed in and come first. Two classes, two data types and two instances
  // add six numbered names, and four fixed entries close the list: eleven in all.
  const std::vector<std::string> names = I::Entry_Names(entries, {"Geometry.area"});
  EXPECT_EQ(names, (std::vector<std::string>{"Geometry.area", "class:Geometry:1", "class:Geometry:2",
                                             "datatype:Geometry:1", "datatype:Geometry:2", "instance:Geometry:1",
                                             "instance:Geometry:2", "fixity:Geometry", "synonym:Geometry",
                                             "__brontel_meta__:Geometry", "foreign-export:Geometry"}));
  auto empty = Module("Empty");
  // Numbered entries exist only for something declared, while the four fixed ones are there for
  // every module, even an empty one.
  EXPECT_EQ(I::Entry_Names(I::Make_Module_Entries(*empty, Key("E.hs", 0, 0), 0, I::Import_Array()), {}),
            (std::vector<std::string>{"fixity:Empty", "synonym:Empty", "__brontel_meta__:Empty",
                                      "foreign-export:Empty"}));
}

TEST_F(Image_Test, Entry_Bytes_By_Name) {
  Geometry g(fixities);
  const I::Module_Entries entries = g.Entries();
  // A binding's scheme by its unqualified name; none for a selector.
  EXPECT_EQ(Brontel::Core::Schemes::Serialize::From_Bytes(I::Entry_Bytes(entries, "Geometry.helper"))->Show(),
            Shown_Scheme(*g.env, "helper"));
  EXPECT_TRUE(I::Entry_Bytes(entries, "$method:Named:label").Is_Empty());
  // A value that is not known gives empty bytes, just like one without a scheme, and does not
  // throw.
  EXPECT_TRUE(I::Entry_Bytes(entries, "Geometry.nothing_here").Is_Empty());
  // Each numbered record is the record of that number.
  for (std::size_t n = 1; n <= entries.Classes.size(); ++n)
    EXPECT_EQ(Brontel::Core::Type_Classes::Serialize::From_Bytes(
                  I::Entry_Bytes(entries, I::Numbered_Name(I::Class_Prefix, "Geometry", n)))
                  ->Class_Id,
              entries.Classes[n - 1]->Class_Id);
  // Geometry has two classes, so 3 is one past the end. Unlike an unknown value, a number out of
  // range is an error.
  EXPECT_THROW(I::Entry_Bytes(entries, "class:Geometry:3"), Kelm::Constraint_Error);
  EXPECT_THROW(I::Entry_Bytes(entries, "instance:Geometry:0"), Kelm::Constraint_Error);
  EXPECT_EQ(I::Entry_Bytes(entries, "fixity:Geometry"), I::Fixity_Entry("Geometry"));
  EXPECT_EQ(I::Entry_Bytes(entries, "__brontel_meta__:Geometry"),
            I::Header_Entry(entries.Source_Key, entries.Module_Hash, I::Import_Array(), *g.env));
}

// Must stay a plain TEST. The Image_Test fixture registers a fixity table while it runs and clears
// it when it ends, so only without the fixture is there no table to read.
TEST(Image_Entries, Writing_Fixities_Needs_The_Parsers_Table) {
  EXPECT_THROW(I::Fixity_Entry("M"), Kelm::Program_Error);
}

}  // namespace
