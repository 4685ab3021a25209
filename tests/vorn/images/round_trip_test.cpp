// Round trips of random graphs: an image written from one handle, loaded into
// another that binds the same primitive name, and written again from there is
// the same bytes; sharing, cycles, symbols, floats, constants, foreign objects
// and a primitive import all take part.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/image_files.hpp"
#include "tests/vorn/machine_fixture.hpp"
#include "vorn/handles.hpp"
#include "vorn/images/images.hpp"

namespace {

using namespace Vorn;
using namespace Vorn_Test;
namespace Img = Vorn::Handles::Images;
using Img::Byte_Vectors;

void Register_Test_Class(const Handles::Handle& h) {
  Handles::Register_Class(h, "test", [](const Byte_Array& state, const Object_Array& children) {
    return std::make_unique<Test_Foreign>(children, nullptr, std::string(state.begin(), state.end()));
  });
}

struct Random_Graph {
  Img::Name_Array Exports;
  std::map<std::string, Byte_Array> Notes;
};

// Cells whose sides are drawn from every kind of object the writer encodes;
// foreign objects hold atoms and earlier foreign objects only, so that no
// cycle runs through one.
Random_Graph Make(const Handles::Handle& h, Object prim, std::mt19937& random) {
  auto below = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
  Machines::Instance& m = Handles::Machine(h);
  std::vector<Object> foreign;
  std::vector<Object> cells;
  auto atom = [&]() -> Object {
    switch (below(8)) {
      case 0: return Int(static_cast<std::int32_t>(below(2000000)) - 1000000);
      case 1: return To_Object(static_cast<float>(below(1000)) / 8.0f - 60.0f);
      case 2: return Object{0x40000000u | below(12)};  // nil, the combinators, undefined, suspend
      case 3: return Handles::Symbol(h, "s" + std::to_string(below(6)));
      case 4: return foreign.empty() ? Int(0) : foreign[below(static_cast<std::uint32_t>(foreign.size()))];
      default: return Combinator_Object(static_cast<Combinator>(below(9)));
    }
  };
  const std::uint32_t foreign_count = below(4);
  for (std::uint32_t k = 0; k < foreign_count; ++k) {
    std::vector<Object> children;
    for (std::uint32_t c = below(4); c > 0; --c) children.push_back(atom());
    foreign.push_back(Handles::Add_Foreign_Object(
        h, std::make_unique<Test_Foreign>(children, nullptr, std::string(below(5), static_cast<char>('a' + k)))));
  }
  const std::uint32_t cell_count = 1 + below(40);
  for (std::uint32_t k = 0; k < cell_count; ++k) cells.push_back(Ap(m, I(), I()));
  auto side = [&]() -> Object {
    const std::uint32_t r = below(10);
    if (r < 4) return cells[below(cell_count)];
    if (r == 4) return prim;
    return atom();
  };
  for (Object c : cells) {
    Machines::Set_Left(m, c, side());
    Machines::Set_Right(m, c, side());
  }
  Random_Graph g;
  const std::uint32_t export_count = below(6);
  for (std::uint32_t k = 0; k < export_count; ++k) {
    const std::string name = "e" + std::to_string(below(8));
    // Exported values are cells or atoms other than undefined; a primitive cannot be exported.
    Object value = below(3) == 0 ? atom() : cells[below(cell_count)];
    Handles::Bind(h, name, value == Undefined ? Int(1) : value);
    g.Exports.push_back(name);
    if (below(2) == 0) g.Notes[name] = Byte_Array(below(4), static_cast<std::uint8_t>(below(256)));
  }
  return g;
}

TEST(Image_Round_Trip, Writing_Again_After_A_Load_Gives_The_Same_Bytes) {
  std::mt19937 random(7);
  Test_Primitive add_a = Add();
  Test_Primitive add_b = Add();
  Test_Primitive other = Subtract();
  int with_imports = 0;
  for (int round = 0; round < 300; ++round) {
    Handles::Handle a = Handles::Create(1024);
    Object prim = Handles::Add_Primitive(a, &add_a);
    Handles::Bind(a, "#p", prim);
    Random_Graph g = Make(a, prim, random);
    auto notes = [&](const std::string& name) { return g.Notes.count(name) ? g.Notes[name] : Byte_Array{}; };
    const Byte_Vectors first = Img::Image_Bytes(a, g.Exports, "round", notes);
    if (!Img::Section_Names_Of(first, false).empty()) ++with_imports;

    Handles::Handle b = Handles::Create(1024);
    Handles::Add_Primitive(b, &other);  // another index for the same name
    Handles::Bind(b, "#p", Handles::Add_Primitive(b, &add_b));
    Register_Test_Class(b);
    Img::Load_Context context;
    context.Bytes = first;
    std::map<std::string, Byte_Array> delivered;
    Img::Load_Section_Bytes(b, context, [&](const std::string& name, const Byte_Array& bytes) { delivered[name] = bytes; });
    Img::Read_Import_Section(b, context);
    auto notes_b = [&](const std::string& name) { return delivered.count(name) ? delivered[name] : Byte_Array{}; };
    const Byte_Vectors second = Img::Image_Bytes(b, g.Exports, "round", notes_b);
    ASSERT_EQ(first, second) << "round " << round;
    Handles::Clear_Foreign_Objects(a);
    Handles::Clear_Foreign_Objects(b);
  }
  EXPECT_GT(with_imports, 50);
}

}  // namespace
