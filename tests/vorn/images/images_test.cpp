// Tests of images through real files: round trips between handles, imports
// across images, the loader's, queries' and writer's failures from crafted
// files, and the shapes the writer gives to sharing, cycles and foreign objects.
#include <map>
#include <string>
#include <vector>

#include "tests/support/image_files.hpp"
#include "tests/vorn/machine_fixture.hpp"
#include "vorn/compiler.hpp"
#include "vorn/handles.hpp"
#include "vorn/images/images.hpp"
#include "vorn/parser.hpp"
#include "vorn/terms.hpp"
#include "vorn/texts.hpp"

namespace {

using namespace Vorn;
using namespace Vorn_Test;
namespace Img = Vorn::Handles::Images;
using Image_Test_Support::Image_Error_Of;
using Image_Test_Support::Reseal;
using Img::Byte_Vectors;

Byte_Array Bytes(const std::string& s) { return Byte_Array(s.begin(), s.end()); }

// A handle's definitions from term text, each compiled and installed.
void Define(const Handles::Handle& h, std::string_view text) {
  const Terms::Pool_Scope pool;
  // The resolver looks names up while a definition is being installed, and each definition is
  // bound as soon as the parser hands it over, so a definition can use names bound before it in
  // the same text.
  Handles::Resolver resolve = [&](std::string_view name) { return Handles::Lookup(h, name); };
  Parser::Parse(text, [&](std::string_view name, Terms::Term t) { Handles::Bind(h, name, Handles::Install(h, t, resolve)); });
}

// Compiles the text, pushes it on the handle's stack, evaluates it there and pops the result.
// Names are resolved against the handle's current bindings, so the answer depends on what has been
// defined or loaded so far.
Object Evaluate(const Handles::Handle& h, std::string_view text) {
  Handles::Resolver resolve = [&](std::string_view name) { return Handles::Lookup(h, name); };
  {
    // The block ends the term pool before evaluation starts: once Push_Term returns, the machine
    // must work from its own objects and nothing may still refer to a term.
    const Terms::Pool_Scope pool;
    Handles::Push_Term(h, Compiler::Compile(Parser::Parse(text)), resolve);
  }
  Handles::Evaluate(h);
  return Handles::Pop(h);
}

// Lets the handle rebuild Test_Foreign objects from an image: the state bytes become the object's
// text and the children arrive as objects of the loading handle. A handle that skips this call
// rejects an image holding such an object.
void Register_Test_Class(const Handles::Handle& h) {
  Handles::Register_Class(h, "test", [](const Byte_Array& state, const Object_Array& children) {
    return std::make_unique<Test_Foreign>(children, nullptr, std::string(state.begin(), state.end()));
  });
}

// The primitives are handed to handles by address, so they live in the fixture and outlast the
// handles, which are locals of the test bodies. Two separate Add objects let a test tell by the
// call count which one ran.
class Image_Files : public Image_Test_Support::Folder_Test {
 protected:
  Test_Primitive add_a = Add();
  Test_Primitive add_b = Add();
  Test_Primitive other = Subtract();
};

TEST_F(Image_Files, A_Definition_Travels_To_Another_Handle_That_Binds_Its_Imports) {
  Handles::Handle a = Handles::Create(4096);
  Handles::Bind(a, "#add", Handles::Add_Primitive(a, &add_a));
  Define(a, "!inc #add 1");
  Define(a, "!double \\x.#add x x");
  Define(a, "!f \\x.double (inc x)");
  // In the writing handle inc adds 1: inc 5 is 6, and double 6 is 12. The same expression gives
  // another result after the load because inc is not copied.
  ASSERT_EQ(Evaluate(a, "f 5"), Int(12));
  std::map<std::string, Byte_Array> notes{{"f", Bytes("meta")}};
  // The annotation callback returns an empty array for "double", which the writer treats as no
  // annotation, and the import predicate accepts "inc" alone, so f's reference to it becomes a
  // slot to be filled by name.
  Img::Write(a, "a.vrnx", {"double", "f"}, "A",
             [&](const std::string& name) { return notes.count(name) ? notes[name] : Byte_Array{}; },
             [](const std::string& name) { return name == "inc"; });

  // "#add" is an import although the predicate accepts only "inc": a primitive inside a cell is
  // written by its bound name whatever the predicate says.
  EXPECT_EQ(Img::Imports("a.vrnx"), (Img::Name_Array{"#add", "inc"}));
  EXPECT_EQ(Img::Exports("a.vrnx"), (Img::Name_Array{"double", "f"}));
  // The fingerprint covers, for each export, the name, a zero byte, the annotation and another
  // zero byte. The explicit length 15 (8 bytes for double, 7 for f) is needed because the text
  // contains zeros.
  std::string fingerprinted = std::string("double\0\0f\0meta\0", 15);
  EXPECT_EQ(Img::Fingerprint("a.vrnx"),
            Img::FNV_1a(reinterpret_cast<const std::uint8_t*>(fingerprinted.data()), fingerprinted.size()));

  // The loading handle has its own primitives, at other indexes, and its own inc.
  Handles::Handle b = Handles::Create(4096);
  Handles::Bind(b, "#sub", Handles::Add_Primitive(b, &other));
  Handles::Bind(b, "#add", Handles::Add_Primitive(b, &add_b));
  Define(b, "!inc #add 100");
  std::vector<std::pair<std::string, std::string>> seen;
  Img::Load(b, "a.vrnx", [&](const std::string& name, const Byte_Array& bytes) {
    seen.emplace_back(name, std::string(bytes.begin(), bytes.end()));
  });
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"f", "meta"}}));
  // f now reaches this handle's inc: 5 + 100 is 105, and the loaded double makes it 210. A result
  // of 12 would mean that the writer's inc had travelled along.
  EXPECT_EQ(Evaluate(b, "f 5"), Int(210));
  EXPECT_EQ(Evaluate(b, "double 4"), Int(8));
  EXPECT_GT(add_b.calls, 0);
  // The queries see the same annotations without loading.
  seen.clear();
  Img::Read_Annotations("a.vrnx", [&](const std::string& name, const Byte_Array& bytes) {
    seen.emplace_back(name, std::string(bytes.begin(), bytes.end()));
  });
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Image_Files, Images_That_Import_Each_Other_Load_In_Either_Order) {
  {
    Handles::Handle w = Handles::Create(1024);
    Handles::Bind(w, "#add", Handles::Add_Primitive(w, &add_a));
    // qv has to be bound here so that p can refer to it, but as an import its value is not
    // written: the 0 must not show up in any result below.
    Define(w, "!qv I 0");
    Define(w, "!p #add 1 qv");
    Img::Write(w, "p.vrnx", {"p"}, "P", nullptr, [](const std::string& n) { return n == "qv"; });
  }
  {
    Handles::Handle w = Handles::Create(1024);
    Handles::Bind(w, "#add", Handles::Add_Primitive(w, &add_a));
    // The same arrangement the other way round: p is only a name to import here, while qv and qp
    // are really exported.
    Define(w, "!p I 0");
    Define(w, "!qv I 41");
    Define(w, "!qp #add 2 p");
    Img::Write(w, "q.vrnx", {"qv", "qp"}, "Q", nullptr, [](const std::string& n) { return n == "p"; });
  }
  // The order follows the cells. p is ((#add 1) qv), so cell 0 has qv on its right side and cell 1
  // has #add on its left, which puts qv first.
  EXPECT_EQ(Img::Imports("p.vrnx"), (Img::Name_Array{"qv", "#add"}));
  EXPECT_EQ(Img::Imports("q.vrnx"), (Img::Name_Array{"p", "#add"}));
  for (const Img::Name_Array& order : {Img::Name_Array{"p.vrnx", "q.vrnx"}, Img::Name_Array{"q.vrnx", "p.vrnx"}}) {
    Handles::Handle b = Handles::Create(1024);
    Handles::Bind(b, "#add", Handles::Add_Primitive(b, &add_b));
    // Whichever image comes first, it needs a name that the other one exports. This works only if
    // the exports of both are bound before the imports of either are resolved.
    Img::Load_Images(b, order);
    // p is 1 + 41 = 42 and qp is 2 + 42 = 44, so both directions of the import are used.
    EXPECT_EQ(Evaluate(b, "p"), Int(42)) << order[0];
    EXPECT_EQ(Evaluate(b, "qp"), Int(44)) << order[0];
  }
  // One at a time, the first one's import is not bound yet.
  Handles::Handle c = Handles::Create(1024);
  Handles::Bind(c, "#add", Handles::Add_Primitive(c, &add_b));
  EXPECT_EQ(Image_Error_Of([&] { Img::Load(c, "p.vrnx"); }), "unresolved import: qv");
  // Its export is bound all the same, and the handle goes on working.
  EXPECT_NE(Handles::Lookup(c, "p"), Undefined);
  // The second image loads alone because the failed load has already bound p, the one name besides
  // #add that it needs.
  Img::Load(c, "q.vrnx");
  Img::Load_Images(c, {});
  // Only qv is evaluated, as p's own load stopped at its unresolved import.
  EXPECT_EQ(Evaluate(c, "qv"), Int(41));
}

TEST_F(Image_Files, The_Empty_Image_Through_A_File) {
  Handles::Handle h = Handles::Create(64);
  Img::Write(h, "x.vrnx", {}, "x");
  const Byte_Vectors bytes = Host_Bytes("x.vrnx");
  EXPECT_EQ(bytes.size(), 203u);
  // The file holds exactly what Image_Bytes returns for the same arguments; other tests rely on
  // this when they build or alter an image in memory and put it into a file themselves.
  EXPECT_EQ(bytes, Img::Image_Bytes(h, {}, "x"));
  EXPECT_TRUE(Img::Exports("x.vrnx").empty());
  EXPECT_TRUE(Img::Imports("x.vrnx").empty());
  // This is the FNV-1a starting value, the hash of no bytes at all: without exports there is
  // nothing to feed into the fingerprint.
  EXPECT_EQ(Img::Fingerprint("x.vrnx"), 2166136261u);
  int calls = 0;
  Img::Read_Annotations("x.vrnx", [&](const std::string&, const Byte_Array&) { ++calls; });
  EXPECT_EQ(calls, 0);
  // Loading it changes nothing in the handle.
  const std::uint32_t free = Handles::Machine(h).Core.Free;
  const std::size_t symbols = h.H->Symbol_Names.size();
  Img::Load(h, "x.vrnx");
  EXPECT_EQ(Handles::Machine(h).Core.Free, free);
  EXPECT_EQ(h.H->Symbol_Names.size(), symbols);
  EXPECT_TRUE(Handles::Machine(h).Environment.empty());
}

// A text constant installed as a text object goes into an image as its
// bytes, any bytes, and comes back in another handle as the same text; it
// lives only while something reaches it.
TEST_F(Image_Files, A_Text_Constant_Travels_As_A_Text_Object) {
  // The explicit length 16 keeps the zero byte in the middle and also takes in the literal's
  // closing zero after the 0xff, so the text must survive with zeros both inside and at its end.
  const std::string bytes = std::string("packed \0 text \xff", 16);
  Handles::Handle a = Handles::Create(4096);
  {
    const Terms::Pool_Scope pool;
    const Terms::Term term = Terms::New_Apply(Terms::New_Primitive(Combinator_Object(Comb_I)), Terms::New_Text(bytes));
    Handles::Bind(a, "t", Handles::Install(a, term, [&](std::string_view n) { return Handles::Lookup(a, n); }));
  }
  Img::Write(a, "t.vrnx", {"t"}, "T");

  Handles::Handle b = Handles::Create(4096);
  // No class is registered in this handle, yet the text loads: text objects do not need the
  // registration that Test_Foreign objects do.
  Img::Load(b, "t.vrnx");
  const Object cell = Handles::Lookup(b, "t");
  ASSERT_TRUE(Is_Application(cell));
  const Object text = Handles::Right(b, cell);
  // Text_Bytes gives null for an object that is not a text, as the integer below shows, so this
  // must hold before the result is dereferenced.
  ASSERT_NE(Texts::Text_Bytes(Handles::Machine(b), text), nullptr);
  EXPECT_EQ(*Texts::Text_Bytes(Handles::Machine(b), text), bytes);
  EXPECT_EQ(Texts::Text_Bytes(Handles::Machine(b), Int(1)), nullptr);

  // In the writing handle it goes with the last binding that reaches it.
  const Object installed = Handles::Right(a, Handles::Lookup(a, "t"));
  // The object is fetched before this call because the name can't be looked up afterwards. With
  // the bindings gone nothing reaches the text, and the collection has to drop it.
  Handles::Unbind_All(a);
  Machines::Collect(Handles::Machine(a));
  EXPECT_FALSE(Machines::Is_Live_Foreign(Handles::Machine(a), installed));
}

TEST_F(Image_Files, A_Missing_File_Is_The_File_Layers_Error) {
  Handles::Handle h = Handles::Create(64);
  EXPECT_EQ(Image_Test_Support::Message_Of<Kelm::Name_Error>([&] { Img::Load(h, "absent.vrnx"); }),
            "'absent.vrnx': the file can't be opened (not found)");
  EXPECT_THROW(Img::Exports("absent.vrnx"), Kelm::Name_Error);
  EXPECT_THROW(Img::Fingerprint("absent.vrnx"), Kelm::Name_Error);
  // The read slot was given back each time: eight more opens still work.
  Img::Write(h, "x.vrnx", {}, "x");
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Img::Fingerprint("x.vrnx"), 2166136261u);
}

// An image whose only export is a cell (K s) holding a symbol, and a foreign
// object a with child b: ids b 0, a 1.
struct Crafted {
  Byte_Vectors Bytes;
};

// The cell's left side is the constant K and its right side symbol 0. With one cell, one symbol
// and one export, the offsets of single fields can be worked out by hand.
Byte_Vectors Symbol_Image() {
  Handles::Handle h = Handles::Create(64);
  Handles::Bind(h, "e", Ap(Handles::Machine(h), K(), Handles::Symbol(h, "s")));
  return Img::Image_Bytes(h, {"e"}, "S");
}

// The order in which the objects are added is not what matters for the ids: b is a's child, and
// the writer puts children before their parent.
Byte_Vectors Foreign_Image() {
  Handles::Handle h = Handles::Create(64);
  Object b = Handles::Add_Foreign_Object(h, std::make_unique<Test_Foreign>(std::vector<Object>{Int(3)}, nullptr, "bee"));
  Object a = Handles::Add_Foreign_Object(h, std::make_unique<Test_Foreign>(std::vector<Object>{b}, nullptr, "ay"));
  Handles::Bind(h, "e", a);
  return Img::Image_Bytes(h, {"e"}, "F");
}

// e is g applied to 1, with g imported, so the image has one import slot: cell 0, left side. g is
// bound to a cell, which gives the writer an object it can recognize as the named one.
Byte_Vectors Import_Image() {
  Handles::Handle h = Handles::Create(64);
  Machines::Instance& m = Handles::Machine(h);
  Handles::Bind(h, "g", Ap(m, I(), Int(0)));
  Handles::Bind(h, "e", Ap(m, Handles::Lookup(h, "g"), Int(1)));
  return Img::Image_Bytes(h, {"e"}, "I", nullptr, [](const std::string& n) { return n == "g"; });
}

// Each case changes one field of a good image and expects the message of the check that guards
// that field. The offsets come from the section starts plus the sizes of the fields before them.
TEST_F(Image_Files, Loader_Failures_From_Crafted_Files) {
  using Image_Test_Support::Section_Offset;
  const Byte_Vectors symbols = Symbol_Image();
  const Byte_Vectors foreign = Foreign_Image();
  const Byte_Vectors imports = Import_Image();
  const std::size_t sym = Section_Offset(symbols, Img::Symbols_Section);
  const std::size_t frn = Section_Offset(foreign, Img::Foreign_Objects_Section);
  const std::size_t imp = Section_Offset(imports, Img::Imports_Section);
  const std::size_t cel = Section_Offset(symbols, Img::Cells_Section);
  const std::size_t exp = Section_Offset(symbols, Img::Exports_Section);
  // Foreign section: count, then b (class, 1 child of 5 bytes, length 8, 3 bytes), then a.
  const std::size_t a_child = frn + 4 + (4 + 4 + 5 + 8 + 3) + 4 + 4 + 1;
  // Base also decides whether the foreign class gets registered. Bind_G binds "g" before the load,
  // so that name resolution succeeds and the later checks on the slot are reached.
  struct Case {
    const char* What;
    const Byte_Vectors* Base;
    std::function<void(Byte_Vectors&)> Change;
    bool Bind_G;
    const char* Message;
  };
  // The cell count 0x80000000 times the ten bytes of a cell is 0 in 32 bits, so a size check done
  // in that width would let it through; the state length 1 << 63 likewise tests the limits of
  // 64-bit arithmetic. A child index of 1 inside a names a itself, whose id is 1: only objects
  // already built, here id 0, may be children. With g unbound, a bad side still reports the
  // unresolved name, which fixes the order of those two checks.
  const Case cases[] = {
      {"symbol index 1 first", &symbols, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, sym + 4, 1); }, false,
       "symbols out of order"},
      {"symbol name outside", &symbols, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, sym + 8, 100000); }, false,
       "image truncated"},
      {"symbol count", &symbols, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, sym, 1000); }, false,
       "symbol count larger than the image"},
      {"cell count", &symbols, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, cel, 0x80000000u); }, false,
       "cell count larger than the image"},
      {"export count", &symbols, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, exp, 99); }, false,
       "export count larger than the image"},
      {"cell side code", &symbols, [&](Byte_Vectors& b) { b[cel + 4] = 7; }, false, "bad object kind 7"},
      {"cell side constant", &symbols, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, cel + 5, 12); }, false,
       "unknown combinator code 12"},
      {"cell reference", &symbols, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, exp + 9, 1); }, false,
       "cell index out of range"},
      {"foreign count", &foreign, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, frn, 50); }, false,
       "foreign object count larger than the image"},
      {"foreign child count", &foreign, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, frn + 8, 1000); }, false,
       "foreign object child count larger than the image"},
      {"foreign state length", &foreign, [&](Byte_Vectors& b) { Image_Test_Support::Set_U64(b, frn + 17, std::uint64_t{1} << 63); },
       false, "byte string longer than the image"},
      {"a child names a later foreign object", &foreign, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, a_child, 1); },
       false, "foreign object index out of range"},
      {"unbound import", &imports, [](Byte_Vectors&) {}, false, "unresolved import: g"},
      {"unbound import before bad side", &imports, [&](Byte_Vectors& b) { b[imp + 8] = 2; }, false,
       "unresolved import: g"},
      {"bad side", &imports, [&](Byte_Vectors& b) { b[imp + 8] = 2; }, true, "bad import slot side"},
      {"import cell", &imports, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, imp + 4, 1); }, true,
       "import cell index out of range"},
      {"import count", &imports, [&](Byte_Vectors& b) { Image_Test_Support::Set_U32(b, imp, 1000); }, true,
       "import count larger than the image"},
  };
  for (const Case& c : cases) {
    // The change is made to a copy, since several cases share one base image.
    Byte_Vectors b = *c.Base;
    c.Change(b);
    // Without a new checksum each load would stop at the checksum mismatch and the changed field
    // would not be looked at.
    Reseal(b);
    Put_Host_Bytes("crafted.vrnx", b);
    Handles::Handle h = Handles::Create(256);
    if (c.Base == &foreign) Register_Test_Class(h);
    if (c.Bind_G) Handles::Bind(h, "g", Int(5));
    EXPECT_EQ(Image_Error_Of([&] { Img::Load(h, "crafted.vrnx"); }), c.Message) << c.What;
  }
  // Unchanged, they load; without the class, the foreign image does not.
  Put_Host_Bytes("foreign.vrnx", foreign);
  Handles::Handle h = Handles::Create(256);
  // The same handle is used again after this failure, so a refused load must leave it fit for a
  // later one.
  EXPECT_EQ(Image_Error_Of([&] { Img::Load(h, "foreign.vrnx"); }), "unregistered foreign class: test");
  Register_Test_Class(h);
  Img::Load(h, "foreign.vrnx");
  Object a = Handles::Lookup(h, "e");
  ASSERT_TRUE(Is_Foreign_Object(a));
  auto* host = static_cast<Test_Foreign*>(Machines::Foreign_Object(Handles::Machine(h), a));
  EXPECT_EQ(host->Serialize(), Bytes("ay"));
  ASSERT_EQ(host->Held().size(), 1u);
  // The child held by a is an object of the loading handle, not an id from the image, so it can be
  // looked up directly in this machine.
  auto* child = static_cast<Test_Foreign*>(Machines::Foreign_Object(Handles::Machine(h), host->Held()[0]));
  EXPECT_EQ(child->Serialize(), Bytes("bee"));
  EXPECT_EQ(child->Held(), (std::vector<Object>{Int(3)}));
}

TEST_F(Image_Files, Loader_Edge_Cases) {
  // A cell that refers to itself, and an import into the right side.
  Handles::Handle w = Handles::Create(256);
  Machines::Instance& m = Handles::Machine(w);
  Object loop = Ap(m, K(), Int(1));
  // The right side can only be set to the cell itself once the cell exists, hence the placeholder
  // 1 in the line above.
  Machines::Set_Right(m, loop, loop);
  Handles::Bind(w, "loop", loop);
  Handles::Bind(w, "g", Ap(m, I(), Int(0)));
  Handles::Bind(w, "r", Ap(m, Int(9), Handles::Lookup(w, "g")));
  Img::Write(w, "e.vrnx", {"loop", "r"}, "E", nullptr, [](const std::string& n) { return n == "g"; });

  Handles::Handle h = Handles::Create(256);
  // In the writing handle g was a cell, here it is a plain integer: an import slot takes whatever
  // object the name is bound to.
  Handles::Bind(h, "g", Int(77));
  Handles::Bind(h, "loop", Int(0));  // replaced by the load
  Img::Load(h, "e.vrnx");
  Object l = Handles::Lookup(h, "loop");
  ASSERT_TRUE(Is_Application(l));
  // The self-reference must point to the new cell in this handle; an index kept as it was in the
  // image would give some other cell.
  EXPECT_EQ(Handles::Right(h, l), l);
  EXPECT_EQ(Handles::Left(h, l), K());
  Object r = Handles::Lookup(h, "r");
  EXPECT_EQ(Handles::Left(h, r), Int(9));
  EXPECT_EQ(Handles::Right(h, r), Int(77));

  // Too few free cells: Append's own failure, not an image error.
  Handles::Handle small = Handles::Create(2);
  // g is bound so that an unresolved import cannot be the reason for the failure; what is left is
  // the lack of room for the image's two cells.
  Handles::Bind(small, "g", Int(1));
  EXPECT_EQ(Image_Test_Support::Message_Of<Vorn::Append_Overflow>([&] { Img::Load(small, "e.vrnx"); }),
            "machine memory overflow in Append");

  // Without a callback a broken annotations section is never read.
  Handles::Handle a = Handles::Create(256);
  Handles::Bind(a, "n", Int(4));
  Byte_Vectors b = Img::Image_Bytes(a, {"n"}, "N", [](const std::string&) { return Bytes("x"); });
  // The count becomes 1000 while the section holds one entry. Load meets it only when it has a
  // callback to deliver to, whereas Read_Annotations has to read the section every time.
  Image_Test_Support::Set_U32(b, Image_Test_Support::Section_Offset(b, Img::Annotations_Section), 1000);
  Reseal(b);
  Put_Host_Bytes("n.vrnx", b);
  Handles::Handle c = Handles::Create(256);
  Img::Load(c, "n.vrnx");
  EXPECT_EQ(Handles::Lookup(c, "n"), Int(4));
  EXPECT_EQ(Image_Error_Of([&] { Img::Load(c, "n.vrnx", [](const std::string&, const Byte_Array&) {}); }),
            "annotation count larger than the image");
  EXPECT_EQ(Image_Error_Of([&] { Img::Read_Annotations("n.vrnx", [](const std::string&, const Byte_Array&) {}); }),
            "annotation count larger than the image");
}

TEST_F(Image_Files, Empty_Byte_Strings_And_A_Failing_Callback) {
  Handles::Handle h = Handles::Create(256);
  Handles::Bind(h, "e", Handles::Add_Foreign_Object(h, std::make_unique<Test_Foreign>(std::vector<Object>{}, nullptr, "")));
  Handles::Bind(h, "n", Int(1));
  Byte_Vectors b = Img::Image_Bytes(h, {"e", "n"}, "Z", [](const std::string& name) { return Bytes(name + "!"); });
  // The annotation of "n" read as zero bytes long; its two bytes are then left unread.
  const std::size_t ann = Image_Test_Support::Section_Offset(b, Img::Annotations_Section);
  // The offset skips the count (4), the entry of "e" (name 4, length 8, the two bytes "e!") and
  // the name of "n" (4), which leads to the 64-bit length of "n" at ann + 22.
  Image_Test_Support::Set_U64(b, ann + 4 + 4 + 8 + 2 + 4, 0);
  Reseal(b);
  Put_Host_Bytes("z.vrnx", b);
  Handles::Handle c = Handles::Create(256);
  Register_Test_Class(c);
  std::vector<std::pair<std::string, std::string>> seen;
  auto record = [&](const std::string& name, const Byte_Array& bytes) {
    seen.emplace_back(name, std::string(bytes.begin(), bytes.end()));
  };
  Img::Load(c, "z.vrnx", record);
  // The entry of "n" is delivered with no bytes. The writer leaves empty annotations out, but a
  // reader that finds such an entry still passes it on.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"e", "e!"}, {"n", ""}}));
  EXPECT_TRUE(static_cast<Test_Foreign*>(Machines::Foreign_Object(Handles::Machine(c), Handles::Lookup(c, "e")))
                  ->Serialize()
                  .empty());
  // A callback's own failure goes on unchanged, after the entries before it.
  seen.clear();
  EXPECT_THROW(Img::Read_Annotations("z.vrnx",
                                     [&](const std::string& name, const Byte_Array& bytes) {
                                       // The first entry is recorded and the second one throws, so
                                       // exactly one entry is left in seen.
                                       if (!seen.empty()) throw Kelm::Program_Error("enough");
                                       record(name, bytes);
                                     }),
               Kelm::Program_Error);
  EXPECT_EQ(seen.size(), 1u);
  // Loading twice makes a second copy and binds the names to it.
  Object first = Handles::Lookup(c, "e");
  Img::Load(c, "z.vrnx");
  EXPECT_NE(Handles::Lookup(c, "e"), first);
}

TEST_F(Image_Files, Queries_Read_Names_Once_And_Fingerprints_Without_The_Header_Check) {
  Handles::Handle h = Handles::Create(256);
  Machines::Instance& m = Handles::Machine(h);
  Handles::Bind(h, "g", Ap(m, I(), Int(0)));
  // g stands on both sides of one cell, which makes two import slots with the same name.
  Handles::Bind(h, "e", Ap(m, Handles::Lookup(h, "g"), Handles::Lookup(h, "g")));
  Handles::Bind(h, "f", To_Object(2.5));
  // "e" is listed twice. The writer keeps both entries in the exports section, and it is the query
  // that returns the name once.
  Byte_Vectors b = Img::Image_Bytes(h, {"e", "f", "e"}, "Q", nullptr, [](const std::string& n) { return n == "g"; });
  Put_Host_Bytes("q.vrnx", b);
  EXPECT_EQ(Img::Exports("q.vrnx"), (Img::Name_Array{"e", "f"}));
  EXPECT_EQ(Img::Imports("q.vrnx"), (Img::Name_Array{"g"}));  // two sides, one name

  // An export whose object code is 9 is skipped as five bytes.
  const std::size_t exp = Image_Test_Support::Section_Offset(b, Img::Exports_Section);
  Byte_Vectors odd = b;
  odd[exp + 4 + 4] = 9;
  Reseal(odd);
  Put_Host_Bytes("odd.vrnx", odd);
  EXPECT_EQ(Img::Exports("odd.vrnx"), (Img::Name_Array{"e", "f"}));

  // Fingerprint: a wrong checksum does not matter; the last kind-7 entry counts.
  Byte_Vectors fp = b;
  fp[5] = 7;  // version and checksum both wrong now
  const std::size_t strings = Image_Test_Support::Section_Offset(fp, Img::Strings_Section);
  // The section entries start at byte 20 and take 18 bytes each: a 16-bit kind first, then a
  // 64-bit offset. Entry 0 is the strings entry, entry 7 the fingerprint's.
  Image_Test_Support::Set_U16(fp, 20, 7);  // the strings entry now names a fingerprint at the strings section
  fp[strings + 2] = 0x11;
  fp[strings + 3] = 0x22;
  fp[strings + 4] = 0x33;
  fp[strings + 5] = 0x44;
  Put_Host_Bytes("fp.vrnx", fp);
  // Two entries now have kind 7. The result still equals that of the unchanged image, so entry 7
  // wins over the altered entry 0.
  EXPECT_EQ(Img::Fingerprint("fp.vrnx"), Img::Fingerprint_Of(b));
  EXPECT_EQ(Image_Error_Of([&] { Img::Exports("fp.vrnx"); }), "checksum mismatch");
  Image_Test_Support::Set_U16(fp, 20 + 18 * 7, 6);  // only the first entry says 7 now
  Put_Host_Bytes("fp.vrnx", fp);
  // With entry 7 renamed, entry 0 is the only one left. The value is read two bytes into its
  // section, lowest byte first: 11 22 33 44 gives 0x44332211.
  EXPECT_EQ(Img::Fingerprint("fp.vrnx"), 0x44332211u);
  Image_Test_Support::Set_U16(fp, 20, 0);
  Put_Host_Bytes("fp.vrnx", fp);
  EXPECT_EQ(Image_Error_Of([&] { Img::Fingerprint("fp.vrnx"); }), "image has no fingerprint");
  Image_Test_Support::Set_U16(fp, 18, 0);
  Put_Host_Bytes("fp.vrnx", fp);
  EXPECT_EQ(Image_Error_Of([&] { Img::Fingerprint("fp.vrnx"); }), "image has no fingerprint");
  // Nineteen bytes are one fewer than the 20 that come before the first entry.
  Put_Host_Bytes("fp.vrnx", Byte_Vectors(19, 0));
  EXPECT_EQ(Image_Error_Of([&] { Img::Fingerprint("fp.vrnx"); }), "image truncated");
  Byte_Vectors past = b;
  // The offset itself lies inside the image, but only three bytes follow it, too few for a
  // four-byte value. At exactly size() below, the offset is already out of range, which is a
  // different error.
  Image_Test_Support::Set_U64(past, 20 + 18 * 7 + 2, past.size() - 3);
  Put_Host_Bytes("fp.vrnx", past);
  EXPECT_EQ(Image_Error_Of([&] { Img::Fingerprint("fp.vrnx"); }), "image truncated");
  Image_Test_Support::Set_U64(past, 20 + 18 * 7 + 2, past.size());
  Put_Host_Bytes("fp.vrnx", past);
  EXPECT_EQ(Image_Error_Of([&] { Img::Fingerprint("fp.vrnx"); }), "section offset out of range");

  // Name arrays are values.
  Img::Name_Array names = Img::Exports("q.vrnx");
  Img::Name_Array copy = names;
  copy[0] = "changed";
  EXPECT_EQ(names[0], "e");
}

TEST_F(Image_Files, Writer_Failures_Leave_No_File_And_An_Existing_One_Unchanged) {
  Handles::Handle h = Handles::Create(256);
  Machines::Instance& m = Handles::Machine(h);
  Object prim = Handles::Add_Primitive(h, &add_a);
  // This primitive is deliberately left without a name: inside a cell a primitive can only be
  // written as an import, and that needs a name.
  Object unbound_prim = Handles::Add_Primitive(h, &other);
  Handles::Bind(h, "p", prim);
  Handles::Bind(h, "holds_unbound", Ap(m, unbound_prim, Int(1)));
  Handles::Bind(h, "odd_constant", Make_Primitive(12));
  Handles::Bind(h, "undefined", Undefined);
  Object self = Handles::Add_Foreign_Object(h, std::make_unique<Test_Foreign>(std::vector<Object>{}, nullptr, "s"));
  // The object can hold itself only after it has been added, because its Object value does not
  // exist before.
  static_cast<Test_Foreign*>(Machines::Foreign_Object(m, self))->Held().push_back(self);
  Handles::Bind(h, "self", self);
  Object far = Handles::Add_Foreign_Object(h, std::make_unique<Test_Foreign>(std::vector<Object>{}, nullptr, "f"));
  // Here the cycle runs through a cell: far holds (K far). The writer has to notice it although no
  // foreign object is its own direct child.
  static_cast<Test_Foreign*>(Machines::Foreign_Object(m, far))->Held().push_back(Ap(m, K(), far));
  Handles::Bind(h, "far", far);
  const std::string show_prim = Handles::Show(h, prim);

  Put_Host_Bytes("kept.vrnx", Byte_Vectors{1, 2, 3});
  struct Case {
    Img::Name_Array Exports;
    std::string Message;
  };
  // A primitive cannot be exported by itself, even with a name, while inside a cell it becomes an
  // import. A name bound to Undefined counts as unknown, just like one that was never bound.
  const Case cases[] = {
      {{"never_seen"}, "unknown export: never_seen"},
      {{"undefined"}, "unknown export: undefined"},
      {{"p"}, "cannot serialize object (primitive function): " + show_prim},
      {{"odd_constant"}, "cannot serialize object (primitive function): " + Handles::Show(h, Make_Primitive(12))},
      {{"holds_unbound"},
       "primitive function has no bound name to import as: " + Handles::Show(h, unbound_prim)},
      {{"self"}, "cyclic foreign object not supported: " + Handles::Show(h, self)},
      {{"far"}, "cyclic foreign object not supported: " + Handles::Show(h, far)},
  };
  for (const Case& c : cases) {
    // Each failure is tried on a new name and on an existing file. The three bytes in kept.vrnx
    // are no image, so any write to it would show.
    for (const char* file : {"new.vrnx", "kept.vrnx"})
      EXPECT_EQ(Image_Error_Of([&] { Img::Write(h, file, c.Exports, "W"); }), c.Message) << c.Exports[0];
  }
  EXPECT_FALSE(Host_Exists("new.vrnx"));
  EXPECT_EQ(Host_Bytes("kept.vrnx"), (Byte_Vectors{1, 2, 3}));
  // The writer's preconditions.
  EXPECT_THROW(Img::Write(h, "new.vrnx", {}, std::string(65536, 'n')), Kelm::Assertion_Error);
  EXPECT_FALSE(Host_Exists("new.vrnx"));
  // A file that cannot be created is the file layer's error.
  EXPECT_THROW(Img::Write(h, "no/such/folder.vrnx", {}, "x"), Kelm::Name_Error);
  // A good write replaces the existing file.
  Img::Write(h, "kept.vrnx", {}, "x");
  EXPECT_EQ(Host_Bytes("kept.vrnx").size(), 203u);
}

// The numbering the writer gives: cells in pre-order, left before right, a
// shared cell or a cycle copied once; foreign children before their parent.
TEST_F(Image_Files, Writer_Shapes) {
  Handles::Handle h = Handles::Create(256);
  Machines::Instance& m = Handles::Machine(h);
  Object shared = Ap(m, S(), Int(2));
  Object left = Ap(m, shared, Handles::Symbol(h, "t"));
  Object root = Ap(m, left, shared);
  // The 2 put there at first is replaced and must not appear in the image: the expected cells hold
  // the root in its place.
  Machines::Set_Right(m, shared, root);  // a cycle back to the root
  Handles::Bind(h, "root", root);
  Handles::Bind(h, "also", shared);
  Handles::Bind(h, "n", Nil);
  Handles::Bind(h, "i", To_Object(-3));
  int asked = 0;
  Byte_Vectors b = Img::Image_Bytes(h, {"root", "also", "n", "i", "root"}, "shapes", [&](const std::string& name) {
    ++asked;
    // Both "i" and "n" get an empty annotation, while "root" and "also" get the single byte "y".
    return name == "i" ? Byte_Array{} : Bytes(name == "n" ? "" : "y");
  });
  EXPECT_EQ(asked, 4);  // once per distinct name
  const std::size_t cells = Image_Test_Support::Section_Offset(b, Img::Cells_Section);
  // root (0) = left (1) shared (2); left = shared t; shared = S root.
  Byte_Vectors expected;
  Img::Put_U32(expected, 3);
  // An object takes five bytes, a code and a 32-bit payload. The codes used here are 0 for a cell,
  // 3 for a constant and 4 for a symbol.
  auto object = [&](std::uint8_t code, std::uint32_t payload) {
    expected.push_back(code);
    Img::Put_U32(expected, payload);
  };
  // The left side is followed first, so shared is reached through left and gets index 2 there; the
  // root's own right side then reuses that index.
  object(0, 1), object(0, 2);
  object(0, 2), object(4, 0);
  object(3, 1), object(0, 0);
  EXPECT_EQ(Byte_Vectors(b.begin() + cells, b.begin() + cells + expected.size()), expected);
  const std::size_t exp = Image_Test_Support::Section_Offset(b, Img::Exports_Section);
  // Five entries and not four: the repeated "root" stays in the section, although its annotation
  // is asked for and hashed once.
  EXPECT_EQ(Image_Test_Support::Get_U32(b, exp), 5u);
  // An entry is nine bytes, a name reference (4) and an object (5). "n" is the third, so its code
  // is at exp + 4 + 18 + 4; "i" is the fourth and starts at exp + 4 + 27.
  EXPECT_EQ(b[exp + 4 + 4 + 5 + 4 + 5 + 4], 3);  // n: the constant nil
  EXPECT_EQ(Image_Test_Support::Get_U32(b, exp + 4 + 4 + 5 + 4 + 5 + 4 + 1), 0u);
  EXPECT_EQ(b[exp + 4 + 3 * 9 + 4], 1);  // i: an integer, sign-extended
  EXPECT_EQ(Image_Test_Support::Get_U32(b, exp + 4 + 3 * 9 + 5), 0xFFFFFFFDu);
  // Annotations: "also" and "root" (ascending); "i" and "n" only in the fingerprint.
  const std::size_t ann = Image_Test_Support::Section_Offset(b, Img::Annotations_Section);
  EXPECT_EQ(Image_Test_Support::Get_U32(b, ann), 2u);
  // Seven bytes for "also", three each for "i" and "n", whose empty annotations leave two zeros in
  // a row, and seven for "root" make 20.
  std::string fp = std::string("also\0y\0i\0\0n\0\0root\0y\0", 20);
  EXPECT_EQ(Img::Fingerprint_Of(b), Img::FNV_1a(reinterpret_cast<const std::uint8_t*>(fp.data()), fp.size()));

  // The round trip keeps the cycle and the sharing.
  Put_Host_Bytes("shapes.vrnx", b);
  Handles::Handle c = Handles::Create(256);
  Img::Load(c, "shapes.vrnx");
  Object r = Handles::Lookup(c, "root");
  Object s = Handles::Lookup(c, "also");
  EXPECT_EQ(Handles::Right(c, r), s);
  EXPECT_EQ(Handles::Right(c, s), r);
  // shared is reached here through left and above as the root's right side; getting the same
  // object both times shows that it was not copied twice.
  EXPECT_EQ(Handles::Left(c, Handles::Left(c, r)), s);
  EXPECT_EQ(Handles::Symbol_Name(c, Handles::Right(c, Handles::Left(c, r))), "t");
  EXPECT_EQ(Handles::Lookup(c, "n"), Nil);
  EXPECT_EQ(Handles::Lookup(c, "i"), To_Object(-3));
}

TEST_F(Image_Files, Import_Naming) {
  Handles::Handle h = Handles::Create(256);
  Machines::Instance& m = Handles::Machine(h);
  Object prim = Handles::Add_Primitive(h, &add_a);
  Handles::Bind(h, "first", prim);
  // A second name for the same primitive: the image must import it under one name only, and
  // "first" is the one expected below.
  Handles::Bind(h, "second", prim);
  Handles::Bind(h, "lib", Ap(m, I(), Int(1)));
  Handles::Bind(h, "user", Ap(m, prim, Handles::Lookup(h, "lib")));
  std::vector<std::string> asked;
  auto is_import = [&](const std::string& n) {
    asked.push_back(n);
    return n == "lib";
  };
  Put_Host_Bytes("i.vrnx", Img::Image_Bytes(h, {"user"}, "I", nullptr, is_import));
  EXPECT_EQ(Img::Imports("i.vrnx"), (Img::Name_Array{"first", "lib"}));
  // The predicate is asked about the names bound to cells, once each. The two names of the
  // primitive are not put to it, as a primitive in a cell is imported in any case.
  EXPECT_EQ(asked, (std::vector<std::string>{"lib", "user"}));
  // A name the predicate accepts whose cell is also exported is copied, not imported.
  Put_Host_Bytes("j.vrnx", Img::Image_Bytes(h, {"user", "lib"}, "J", nullptr, is_import));
  EXPECT_EQ(Img::Imports("j.vrnx"), (Img::Name_Array{"first"}));
}

TEST_F(Image_Files, A_Long_List_Needs_No_Deep_Native_Stack) {
  constexpr int length = 100000;
  // Each element takes two cells, 200000 in all, so the handle has about twice the room needed.
  Handles::Handle h = Handles::Create(4 * length + 64);
  Machines::Instance& m = Handles::Machine(h);
  Object list = Nil;
  // The list grows at its head, each new cell having the older list on its right side, and the
  // first one gets -1 as its end. A writer or loader that called itself once per element would go
  // 100000 calls deep.
  for (int k = 0; k < length; ++k) list = Ap(m, Ap(m, K(), Int(k)), list == Nil ? Int(-1) : list);
  Handles::Bind(h, "list", list);
  Img::Write(h, "long.vrnx", {"list"}, "L");
  Handles::Handle c = Handles::Create(4 * length + 64);
  Img::Load(c, "long.vrnx");
  Object x = Handles::Lookup(c, "list");
  int count = 0;
  while (Is_Application(x)) {
    // The element added last comes first, so the values run from 99999 down to 0.
    EXPECT_EQ(Handles::Right(c, Handles::Left(c, x)), Int(length - 1 - count));
    x = Handles::Right(c, x);
    ++count;
  }
  EXPECT_EQ(count, length);
  EXPECT_EQ(x, Int(-1));
}

}  // namespace
