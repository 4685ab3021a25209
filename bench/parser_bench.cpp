// Compiles generated modules of 250 to 4,000 ordinary lines (data types with records and deriving, classes,
// instances, functions with guards and where) from files through the module loader, and prints the time of
// each: the parse with its declarations, with elaboration left out (a small Prelude cannot type the module).
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "brontel/foundations/errors.hpp"
#include "brontel/parser/module_loader.hpp"
#include "kelm/host/file_services.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/paths.hpp"
#include "tests/support/files.hpp"

namespace {

// Static storage keeps the buffer valid for the whole run, since main hands over only its address
// and size.
alignas(16) std::byte Invoke_Buffer[4096];

// Declares what the generated units use from outside besides Int: Eq and Show for deriving, + and
// > for the bodies, and otherwise for the last guard. The fixities make a guard such as name0 s >
// 0 and a sum such as w + h parse as usual. A unit that uses another Prelude name needs it added
// here.
constexpr const char* Prelude_Text =
    "module Prelude where\n"
    "infixl 6 +\ninfix 4 >\n"
    "class Eq a where\n  (==) :: a -> a -> Bool\n"
    "class Show a where\n  show :: a -> [Char]\n"
    "foreign import vorn \"#add\" plus :: Int -> Int -> Int\n"
    "foreign import vorn \"#gt\" greater :: Int -> Int -> Bool\n"
    "(+) :: Int -> Int -> Int\na + b = plus a b\n"
    "(>) :: Int -> Int -> Bool\na > b = greater a b\n"
    "otherwise :: Bool\notherwise = True\n";

// One unit of twelve lines.
std::string Unit(int i) {
  // The number ends every top-level name and field of the unit, so that many units can stand in
  // one module without clashing.
  const std::string n = std::to_string(i);
  // The text must keep exactly twelve line ends, the blank last line included, because main
  // divides by 12 to choose how many units to write.
  return "data Shape" + n + " = Circle" + n + " Int | Rect" + n + " { width" + n + " :: Int, height" + n +
         " :: Int }\n"
         "  deriving (Eq, Show)\n"
         "class Named" + n + " a where\n"
         "  name" + n + " :: a -> Int\n"
         "instance Named" + n + " Shape" + n + " where\n"
         "  name" + n + " (Circle" + n + " r) = r\n"
         "  name" + n + " (Rect" + n + " w h) = w + h\n"
         "area" + n + " :: Shape" + n + " -> Int\n"
         "area" + n + " s | name" + n + " s > 0 = go s\n"
         "        | otherwise = 0\n"
         "  where go x = name" + n + " x + width" + n + " (Rect" + n + " 1 2)\n"
         "\n";
}

}  // namespace

int main() {
  namespace P = Brontel::Parser;
  Kelm::System_Calls::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
  const std::filesystem::path root = Test_Support::Temporary_Folder("brontel-parser-bench");
  if (root.empty()) return 1;
  Kelm::Host::Fault fault{};
  auto folder = Kelm::Host::File_Services::Open_Directory(root.string(), Kelm::Host::Linux_Files::Access::WRITABLE, fault);
  if (folder == nullptr) return 1;
  // The files are written under root but loaded by relative names such as M250.hs, so the role has
  // to be bound to that folder before the first load.
  Kelm::Paths::Bind_Role("Files.Current_Writable_Directory", Kelm::Host::Install(folder));
  P::Set_Resources_Root([] { return std::string("lib/"); });
  P::Set_Elaboration([](Brontel::Environment::Instance&) {});
  Test_Support::Put(root / "lib/modules/Prelude.hs", Prelude_Text);
  Brontel::Errors::Begin_Collect(false);
  std::printf("%8s %10s %12s\n", "lines", "ms", "us per line");
  for (const int lines : {250, 500, 1000, 2000, 4000}) {
    const std::string name = "M" + std::to_string(lines);
    std::string text = "module " + name + " where\n";
    // Rounds up to whole units: for 250 lines, i runs from 0 to 20, which gives 21 units or 252
    // lines, and the module header makes 253.
    for (int i = 0; i * 12 < lines; ++i) text += Unit(i);
    Test_Support::Put(root / (name + ".hs"), text);
    P::Parse_Context context;
    // The count is taken before the load so that only errors this module adds fail the run.
    // Generating and writing the text also stay outside the timed span.
    const std::int32_t errors = Brontel::Errors::Error_Count();
    const auto start = std::chrono::steady_clock::now();
    P::Load_Module(context, name + ".hs", true);
    const auto end = std::chrono::steady_clock::now();
    if (Brontel::Errors::Error_Count() != errors) {
      for (const auto& d : Brontel::Errors::Diagnostics()) std::printf("%s\n", Brontel::Errors::Format(d).c_str());
      return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    // Divides by the nominal size, not the lines written: 20 ms for 1000 lines prints as 20.0 us
    // per line.
    std::printf("%8d %10.1f %12.1f\n", lines, ms, 1000.0 * ms / lines);
  }
  Brontel::Errors::End_Collect();
  std::filesystem::remove_all(root);
  return 0;
}
