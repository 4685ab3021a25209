// Object images for debugging. Image walks the graph with an explicit stack
// of pending texts, so a long chain of cells costs no native stack.
#include "vorn/debug.hpp"

#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Vorn::Debug {

namespace {

// Indexed by payload minus 1, so the order must follow the combinators' payloads: payload 1 gives
// S, 5 gives B, 9 gives Y.
constexpr const char* Combinator_Letters[] = {"S", "K", "I", "C", "B", "S'", "B*", "C'", "Y"};

// Payload ranges of primitive objects, each End exclusive: symbols take 4096 to 65535, which makes
// 61,440 numbers.
constexpr std::uint32_t Symbol_Base = 4096;
constexpr std::uint32_t Symbol_End = 65536;
constexpr std::uint32_t Primitive_Base = 64;
constexpr std::uint32_t Foreign_Base = 0x100000;
constexpr std::uint32_t Foreign_End = 0x200000;
// 97 + 158 is 255, the largest value one byte holds; a higher number could not be written as a
// single character.
constexpr std::uint32_t Last_Lettered_Symbol = 158;

std::string Float_Image(Object object) {
  float value = To_Float(object);
  // Infinities and NaN have no image and raise an error instead.
  if (!std::isfinite(value)) throw Kelm::Constraint_Error("invalid float object");
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14E", static_cast<double>(value));
  return buffer;
}

std::string Primitive_Image(std::uint32_t payload) {
  if (payload >= 1 && payload <= 9) return Combinator_Letters[payload - 1];
  if (payload == 0) return "nil";
  if (payload == 10) return "*undefined*";
  if (payload == 11) return "*suspend*";
  if (payload >= Symbol_Base && payload < Symbol_End) {
    std::uint32_t n = payload - Symbol_Base;
    if (n > Last_Lettered_Symbol) return "<symbol " + std::to_string(n) + ">";
    return std::string(1, static_cast<char>(static_cast<unsigned char>(97 + n)));
  }
  // Payload 67 gives prim 3. Payloads that fit no range, such as 12 to 63, fall through to the
  // question mark image.
  if (payload >= Primitive_Base && payload < Symbol_Base) return "<prim " + std::to_string(payload - Primitive_Base) + ">";
  if (payload >= Foreign_Base && payload < Foreign_End) return "<foreign " + std::to_string(payload - Foreign_Base) + ">";
  return "<?>";
}

}  // namespace

std::string Object_Image(Object object) {
  switch (Tag_Of(object)) {
    case Object_Tag::Integer_Object:
      return std::to_string(Vorn_Representation::To_Integer(object));
    case Object_Tag::Float_Object:
      return Float_Image(object);
    case Object_Tag::Application_Object:
      return "(" + std::to_string(Cell_Index(object)) + ")";
    case Object_Tag::Primitive_Object:
      break;
  }
  return Primitive_Image(Payload_Of(object));
}

std::string Image(const Memory::Memory_Record& memory, Object object) {
  // Each work item is an object to print, or (when text is set) a fixed text.
  struct Item {
    Object object;
    const char* text;
  };
  std::string result;
  std::unordered_set<std::uint32_t> printed;
  std::vector<Item> work;
  work.push_back({object, nullptr});
  while (!work.empty()) {
    Item item = work.back();
    work.pop_back();
    if (item.text != nullptr) {
      result += item.text;
      continue;
    }
    if (!Is_Application(item.object)) {
      result += Object_Image(item.object);
      continue;
    }
    std::uint32_t index = Cell_Index(item.object);
    // The cell is recorded before its parts are pushed, so a cycle ends when it comes back here. A
    // cell that is merely shared also prints as [recursive] the second time, though no cycle runs
    // through it.
    if (!printed.insert(index).second) {
      result += "[recursive]";
      continue;
    }
    // Must come before the two reads below, which use the bare index.
    Kelm::Require(Memory::Is_Valid_Address(memory, item.object), "image of a cell outside the allocated memory");
    Object left = Memory::Left(memory, index);
    Object right = Memory::Right(memory, index);
    // Pushed in reverse: the left part is printed, and its cells recorded,
    // before the right part.
    if (Is_Application(right)) {
      work.push_back({Nil, ")"});
      work.push_back({right, nullptr});
      work.push_back({Nil, " ("});
    } else {
      work.push_back({right, nullptr});
      work.push_back({Nil, " "});
    }
    work.push_back({left, nullptr});
  }
  return result;
}

}  // namespace Vorn::Debug
