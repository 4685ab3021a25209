// Mutation fuzzing of the image readers: valid images with bytes flipped,
// overwritten, inserted, removed and cut short, mostly with the checksum made
// right again so that the checks after it are reached. Every reading operation
// must end normally or with Image_Error. VORN_IMAGES_FUZZ_CASES sets the number
// of cases (a few thousand by default; a long run is a larger number).
#include <chrono>
#include <cstdlib>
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

std::uint64_t Case_Count() {
  const char* text = std::getenv("VORN_IMAGES_FUZZ_CASES");
  if (text == nullptr || *text == 0) return 3000;
  return std::strtoull(text, nullptr, 10);
}

void Register_Test_Class(const Handles::Handle& h) {
  Handles::Register_Class(h, "test", [](const Byte_Array& state, const Object_Array& children) {
    return std::make_unique<Test_Foreign>(children, nullptr, std::string(state.begin(), state.end()));
  });
}

// Images of every section kind filled: cells with sharing and a cycle,
// symbols, integers, floats, constants, imports of cells and of a primitive,
// nested foreign objects and annotations.
std::vector<Byte_Vectors> Seeds() {
  static Test_Primitive add = Add();
  std::vector<Byte_Vectors> seeds;
  Handles::Handle h = Handles::Create(1024);
  Machines::Instance& m = Handles::Machine(h);
  Handles::Bind(h, "#add", Handles::Add_Primitive(h, &add));
  Handles::Bind(h, "g", Ap(m, I(), Int(0)));
  Object shared = Ap(m, S(), Handles::Symbol(h, "sym"));
  Object root = Ap(m, Ap(m, shared, To_Object(1.5f)), Ap(m, Handles::Lookup(h, "#add"), Handles::Lookup(h, "g")));
  Machines::Set_Right(m, shared, root);
  Handles::Bind(h, "root", root);
  Object inner = Handles::Add_Foreign_Object(
      h, std::make_unique<Test_Foreign>(std::vector<Object>{shared, Int(-7), Handles::Symbol(h, "t")}, nullptr, "in"));
  Object outer = Handles::Add_Foreign_Object(
      h, std::make_unique<Test_Foreign>(std::vector<Object>{inner, Suspend, Nil}, nullptr, "outer state"));
  Handles::Bind(h, "outer", outer);
  Handles::Bind(h, "num", Int(123456));
  Handles::Bind(h, "flt", To_Object(-2.5f));
  auto notes = [](const std::string& name) { return name == "num" ? Byte_Array{} : Byte_Array(name.begin(), name.end()); };
  auto is_import = [](const std::string& name) { return name == "g"; };
  seeds.push_back(Img::Image_Bytes(h, {}, "x"));
  seeds.push_back(Img::Image_Bytes(h, {"root"}, "r", notes, is_import));
  seeds.push_back(Img::Image_Bytes(h, {"outer", "num", "flt"}, "o", notes, is_import));
  seeds.push_back(Img::Image_Bytes(h, {"root", "outer", "num", "flt", "root", "g"}, "all", notes, is_import));
  return seeds;
}

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : random_(seed) {}

  Byte_Vectors Mutate(const Byte_Vectors& seed) {
    Byte_Vectors b = seed;
    const int changes = 1 + static_cast<int>(Below(4));
    for (int k = 0; k < changes; ++k) Change(b);
    if (Below(10) != 0) Image_Test_Support::Reseal(b);
    return b;
  }

 private:
  std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }

  // A value worth storing in a field of the given width.
  std::uint64_t Interesting(std::size_t size, int width) {
    const std::uint64_t values[] = {0,           1,          2,          4,        5,          9,
                                    0x7F,        0x80,       0xFF,       0xFFFF,   0x7FFFFFFF, 0x80000000,
                                    0xFFFFFFFF,  size,       size - 1,   size - 6, size + 1,   std::uint64_t{1} << 63,
                                    ~std::uint64_t{0}, random_()};
    std::uint64_t v = values[Below(sizeof values / sizeof values[0])];
    if (width < 8) v &= (std::uint64_t{1} << (8 * width)) - 1;
    return v;
  }

  void Change(Byte_Vectors& b) {
    switch (Below(7)) {
      case 0:  // flip a bit
        if (!b.empty()) b[Below(b.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
        break;
      case 1:  // a byte
        if (!b.empty()) b[Below(b.size())] = static_cast<std::uint8_t>(Interesting(b.size(), 1));
        break;
      case 2: {  // a field of 2, 4 or 8 bytes
        const int widths[] = {2, 4, 8};
        const int width = widths[Below(3)];
        if (b.size() < static_cast<std::size_t>(width)) break;
        const std::size_t at = Below(b.size() - width + 1);
        const std::uint64_t v = Interesting(b.size(), width);
        for (int k = 0; k < width; ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
        break;
      }
      case 3: {  // insert bytes
        const std::size_t at = Below(b.size() + 1);
        const std::size_t n = 1 + Below(16);
        Byte_Vectors more(n);
        for (auto& x : more) x = static_cast<std::uint8_t>(random_());
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
        break;
      }
      case 4: {  // remove bytes
        if (b.empty()) break;
        const std::size_t at = Below(b.size());
        const std::size_t n = 1 + Below(std::min<std::size_t>(16, b.size() - at));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 5:  // cut short
        b.resize(Below(b.size() + 1));
        break;
      default: {  // a section table field
        if (b.size() < 20 + 18) break;
        const std::size_t entry = 20 + 18 * Below(8);
        if (entry + 18 > b.size()) break;
        const std::size_t field = entry + (Below(2) == 0 ? 0 : 2);
        const int width = field == entry ? 2 : 8;
        const std::uint64_t v = Interesting(b.size(), width);
        for (int k = 0; k < width; ++k) b[field + k] = static_cast<std::uint8_t>(v >> (8 * k));
        break;
      }
    }
  }

  std::mt19937_64 random_;
};

// Every reading operation over the bytes; what is not Image_Error is a fault.
std::string Read_All(const Byte_Vectors& bytes, std::uint64_t& loaded, std::map<std::string, std::uint64_t>& refusals) {
  std::string faults;
  auto guard = [&](const char* what, auto&& action) {
    try {
      action();
    } catch (const Img::Image_Error& e) {
      if (std::string(what) == "load") {
        std::string m = e.what();
        m = m.substr(0, m.find(':'));
        while (!m.empty() && m.back() >= '0' && m.back() <= '9') m.pop_back();
        ++refusals[m];
      }
    } catch (const std::exception& e) {
      faults += std::string(what) + ": " + e.what() + "; ";
    }
  };
  guard("header", [&] { Img::Read_Header(bytes); });
  guard("exports", [&] { Img::Section_Names_Of(bytes, true); });
  guard("imports", [&] { Img::Section_Names_Of(bytes, false); });
  guard("fingerprint", [&] { Img::Fingerprint_Of(bytes); });
  guard("load", [&] {
    static Test_Primitive add = Add();
    Handles::Handle h = Handles::Create(4096);
    Register_Test_Class(h);
    Handles::Bind(h, "g", Int(1));
    Handles::Bind(h, "#add", Handles::Add_Primitive(h, &add));
    Img::Load_Context context;
    context.Bytes = bytes;
    std::uint64_t delivered = 0;
    Img::Load_Section_Bytes(h, context, [&](const std::string&, const Byte_Array& b) { delivered += b.size(); });
    Img::Read_Import_Section(h, context);
    ++loaded;
  });
  return faults;
}

class Image_Fuzz : public Image_Test_Support::Folder_Test {};

TEST_F(Image_Fuzz, Mutated_Images_Fail_Only_With_Image_Error) {
  const std::vector<Byte_Vectors> seeds = Seeds();
  std::map<std::string, std::uint64_t> refusals;
  for (const Byte_Vectors& s : seeds) {
    std::uint64_t loaded = 0;
    ASSERT_EQ(Read_All(s, loaded, refusals), "");
    ASSERT_EQ(loaded, 1u);  // the seeds themselves are good images
  }
  const std::uint64_t cases = Case_Count();
  Mutator mutator(20261231);
  std::uint64_t loaded = 0;
  std::uint64_t faults = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t n = 0; n < cases; ++n) {
    const Byte_Vectors bytes = mutator.Mutate(seeds[n % seeds.size()]);
    std::string fault = Read_All(bytes, loaded, refusals);
    // Now and then the same bytes through a file, as the loader and queries read them.
    if (n % 256 == 0) {
      Put_Host_Bytes("fuzz.vrnx", bytes);
      auto guard = [&](auto&& action) {
        try {
          action();
        } catch (const Img::Image_Error&) {
        } catch (const std::exception& e) {
          fault += std::string("file: ") + e.what() + "; ";
        }
      };
      guard([&] { Img::Exports("fuzz.vrnx"); });
      guard([&] { Img::Imports("fuzz.vrnx"); });
      guard([&] { Img::Fingerprint("fuzz.vrnx"); });
      guard([&] { Img::Read_Annotations("fuzz.vrnx", [](const std::string&, const Byte_Array&) {}); });
      guard([&] {
        Handles::Handle h = Handles::Create(4096);
        Register_Test_Class(h);
        Handles::Bind(h, "g", Int(1));
        Img::Load(h, "fuzz.vrnx");
      });
    }
    if (!fault.empty() && ++faults <= 10) ADD_FAILURE() << "case " << n << ": " << fault;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(faults, 0u);
  // The mutants must not all be refused at the checksum or the header.
  if (cases >= 1000) {
    EXPECT_GT(loaded, cases / 100);
  }
  std::printf("%llu cases, %llu loaded whole, %.1f s\n", static_cast<unsigned long long>(cases),
              static_cast<unsigned long long>(loaded), seconds);
  for (const auto& [message, count] : refusals) std::printf("  %8llu %s\n", static_cast<unsigned long long>(count), message.c_str());
  // Beyond the checksum and header: the section readers are reached too.
  if (cases >= 1000) {
    EXPECT_GT(refusals["checksum mismatch"], 0u);
    EXPECT_GT(refusals["image truncated"] + refusals["bad object kind"] + refusals["cell index out of range"], 0u);
  }
}

}  // namespace
