// Mutation fuzzing of module images: a module's image with bytes flipped,
// overwritten, inserted, removed and cut short, the machine image's checksum
// made right again so that the entry readers are reached, and single entries
// damaged the same way. Loading must end valid or empty, and applying must
// end normally or with one of the system's own exceptions: never a crash, a
// hang, a leak or an exception of the language's library.
// BRONTEL_IMAGES_FUZZ_CASES sets the number of cases (a few thousand by
// default; a long run is a larger number).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "brontel/core/core_type_instances.hpp"
#include "tests/brontel/environment/image_support.hpp"

using namespace Image_Support;
namespace Img = Vorn::Handles::Images;

namespace {

std::uint64_t Case_Count() {
  const char* text = std::getenv("BRONTEL_IMAGES_FUZZ_CASES");
  if (text == nullptr || *text == 0) return 3000;
  return std::strtoull(text, nullptr, 10);
}

using Image_Test_Support::Reseal;

// Values that hit the edges of counts, lengths, tags and flags.
constexpr std::uint8_t Interesting[] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 0x7f, 0x80, 0xfe, 0xff};

template <class Bytes>
void Mutate(Bytes& b, std::mt19937_64& random, std::size_t from) {
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const int rounds = 1 + static_cast<int>(random() % 3);
  for (int r = 0; r < rounds && b.size() > from; ++r) {
    const std::size_t at = from + pick(b.size() - from);
    switch (random() % 6) {
      case 0:
        b[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 1:
        b[at] = Interesting[pick(sizeof Interesting)];
        break;
      case 2: {  // a whole 32-bit field
        const std::uint32_t word = random() % 2 ? 0x7fffffffu : static_cast<std::uint32_t>(random());
        for (std::size_t k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = static_cast<std::uint8_t>(word >> (8 * k));
        break;
      }
      case 3:
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), Interesting[pick(sizeof Interesting)]);
        break;
      case 4:
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      default:
        b.resize(at);
        break;
    }
  }
}

class Image_Fuzz : public Image_Test {
 protected:
  Image_Fuzz() : geometry(std::make_unique<Geometry>(fixities)) {
    const Geometry& g = *geometry;
    // An import, so that the header's import records are read too.
    Import_Declaration import;
    Brontel::Syntax::Modules::Set_Module_Name(import, "Prelude", false);
    Brontel::Syntax::Modules::Set_Name_List(import, true);
    Brontel::Syntax::Modules::Add_Import_Name(import, "Maybe", false);
    Brontel::Syntax::Modules::Add_Wildcard(import, "Bool");
    entries = I::Make_Module_Entries(*g.env, Key("Geometry.hs", 10, 20), 30,
                                     I::Import_Array(std::vector<Import_Declaration>{import}));
    names = I::Entry_Names(entries, g.Values());
    Vorn::Handles::Handle h = Vorn::Handles::Create(4096);
    for (const std::string& n : names) Vorn::Handles::Bind(h, n, Vorn::Combinator_Object(Vorn::Comb_I));
    image = Img::Image_Bytes(h, names, "Geometry", [&](const std::string& name) {
      const BB::Byte_Array bytes = I::Entry_Bytes(entries, name);
      return Vorn::Byte_Array(bytes.Elements().begin(), bytes.Elements().end());
    });
  }

  // What Load makes of image bytes in memory.
  I::Contents Load_Bytes(const Img::Byte_Vectors& bytes) {
    I::Contents contents;
    try {
      const Img::Section_Offsets offsets = Img::Read_Header(bytes);
      Img::Read_Annotation_Section(bytes, offsets, [&](const std::string& name, const Vorn::Byte_Array& entry) {
        contents.Read_Entry(name, BB::Byte_Array(entry, 1));
      });
    } catch (const Kelm::Exception&) {
      contents = I::Contents();
    }
    return contents;
  }

  // Applies valid contents to a fresh environment; true when they applied.
  bool Apply(const I::Contents& contents) {
    if (!contents.Is_Valid()) return false;
    fixities.Entries.clear();
    auto env = Module("Geometry");
    env->Import_Environment(prelude.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
    try {
      contents.Apply(*env);
      return true;
    } catch (const Kelm::Exception&) {
      return false;
    }
  }

  std::unique_ptr<Env::Instance> prelude = Env::Prelude::Create();
  std::unique_ptr<Geometry> geometry;
  I::Module_Entries entries;
  std::vector<std::string> names;
  Img::Byte_Vectors image;
};

TEST_F(Image_Fuzz, The_Unchanged_Image_Applies) {
  const I::Contents contents = Load_Bytes(image);
  ASSERT_TRUE(contents.Is_Valid());
  EXPECT_TRUE(Apply(contents));
}

TEST_F(Image_Fuzz, Damaged_Images_Are_Refused_Cleanly) {
  const I::Contents original = Load_Bytes(image);
  ASSERT_TRUE(original.Is_Valid());
  std::mt19937_64 random(20261231);
  const std::uint64_t cases = Case_Count();
  std::uint64_t valid = 0, applied = 0;
  for (std::uint64_t i = 0; i < cases; ++i) {
    I::Contents contents;
    if (i % 3 == 0) {
      // The whole file: past the checksum most of the time.
      Img::Byte_Vectors bytes = image;
      Mutate(bytes, random, 0);
      if (random() % 8 != 0) Reseal(bytes);
      contents = Load_Bytes(bytes);
    } else {
      // One entry, read again as the image reader would hand it over.
      const std::size_t victim = static_cast<std::size_t>(random() % original.Names.size());
      for (std::size_t k = 0; k < original.Names.size(); ++k) {
        std::vector<BB::Byte> bytes = original.Bytes[k].Elements();
        if (k == victim) Mutate(bytes, random, 0);
        try {
          contents.Read_Entry(original.Names[k], BB::Byte_Array(bytes, 1));
        } catch (const Kelm::Exception&) {
          contents = I::Contents();
          break;
        }
      }
    }
    if (contents.Is_Valid()) ++valid;
    if (Apply(contents)) ++applied;
  }
  // The mutations reached the readers on both sides of the judgement.
  if (cases >= 1000) {
    EXPECT_GT(valid, cases / 4);
    EXPECT_LT(applied, valid);
  }
  RecordProperty("valid", static_cast<int>(valid));
  RecordProperty("applied", static_cast<int>(applied));
}

}  // namespace
