// What the module loader's tests share: a temporary folder handed to the process as its current directory,
// a resources root inside it, modules written as files, diagnostics collected, and a stand-in for module
// images that keeps images in memory and checks them against the real source keys.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brontel/environment/environment.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/source_records.hpp"
#include "brontel/foundations/sources.hpp"
#include "brontel/parser/module_identity.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/module_loader.hpp"
#include "kelm/host/file_services.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/paths.hpp"
#include "tests/brontel/syntax/syntax_test_support.hpp"
#include "tests/support/files.hpp"
#include "tests/support/host_folders.hpp"

namespace Loader_Support {

namespace P = Brontel::Parser;
namespace fs = std::filesystem;

// FNV-1a 64, written out here so that the identity is checked against the
// definition rather than against the loader's own helpers.
inline std::uint64_t Fnv(std::uint64_t state, const std::string& bytes) {
  for (const char c : bytes) {
    state ^= static_cast<unsigned char>(c);
    state *= 0x100000001B3ULL;
  }
  return state;
}
inline std::string Key_Text(std::string_view path) {
  std::string text;
  for (const auto b : Brontel::Source_Records::Source_Key(path).Elements()) text.push_back(static_cast<char>(b));
  return text;
}
inline constexpr std::uint64_t Basis = 0xCBF29CE484222325ULL;

// Images kept in memory under their paths. An image records the source key
// it was made from, its module hash and its imports; applying it adds a
// value named "from_image" so that a test sees where an environment came
// from. Loading an image path that has none gives invalid contents.
class Memory_Images : public P::Module_Images_Abstraction {
 public:
  struct Image {
    std::string Key;
    std::uint64_t Hash = 0;
    P::Import_Array Imports;
  };
  class Contents : public P::Image_Contents_Abstraction {
   public:
    explicit Contents(const Image* image) : image_(image) {}
    bool Is_Valid() const override { return image_ != nullptr; }
    bool Is_Current(std::string_view source) const override {
      return Brontel::Sources::Exists(source) && Key_Text(source) == image_->Key;
    }
    std::uint64_t Module_Hash() const override { return image_->Hash; }
    P::Import_Array Imports() const override { return image_->Imports; }
    void Apply(Brontel::Environment::Instance& env) const override { env.Own.insert("from_image"); }

   private:
    const Image* image_;
  };

  std::unique_ptr<P::Image_Contents_Abstraction> Load(std::string_view image_path) override {
    Loads.emplace_back(image_path);
    const auto found = Images.find(std::string(image_path));
    return std::make_unique<Contents>(found == Images.end() ? nullptr : &found->second);
  }
  std::string Cache_Path(std::string_view module_name, std::string_view) override {
    return Cache_Enabled ? "//./cache/" + std::string(module_name) + ".vrnx" : std::string();
  }
  std::string Source_Image_Path(std::string_view source) override {
    std::string path(source);
    return path.substr(0, path.size() - 3) + ".vrnx";
  }

  std::map<std::string, Image> Images;
  std::vector<std::string> Loads;
  bool Cache_Enabled = false;
};

class Loader_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Open("brontel-loader");
    root = folder.Root;
    Put("lib/modules/Prelude.hs", "module Prelude where\n");
    New_Process();
  }
  void TearDown() override {
    Brontel::Errors::End_Collect();
    active.reset();
    while (!states.empty()) states.pop_back();
    folder.Close();
  }

  // A new process: a fresh compilation state with the loader set up in it,
  // the images of Use_Images and the elaboration of Elaborate. The states
  // before it stay until the test ends, with the environments they hold.
  void New_Process() {
    if (active) Brontel::Errors::End_Collect();
    active.reset();
    states.push_back(std::make_unique<Brontel::Compilation::State>());
    active.emplace(*states.back());
    P::Set_Resources_Root([] { return std::string("lib/"); });
    P::Set_Module_Images(images);
    P::Set_Elaboration([this](Brontel::Environment::Instance& env) {
      Elaborated.push_back(env.Name());
      if (Elaborate) Elaborate(env);
      if (On_Elaborate) On_Elaborate(env);
    });
    Brontel::Errors::Begin_Collect(false);
    errors_at_start = Brontel::Errors::Error_Count();
  }
  // The images the loader is given, in this state and every later one.
  void Use_Images(P::Module_Images_Abstraction* given) {
    images = given;
    P::Set_Module_Images(given);
  }

  // Writes the file, dated a given number of seconds after a fixed instant,
  // so that a rewrite always changes the stamp.
  void Put(const std::string& rel, std::string_view text) {
    Test_Support::Put(root / rel, text);
    const timespec times[2] = {{1'700'000'000 + ++clock, 0}, {1'700'000'000 + clock, 0}};
    utimensat(AT_FDCWD, (root / rel).c_str(), times, 0);
  }
  void Touch(const std::string& rel) { Put(rel, Test_Support::Get(root / rel)); }

  Brontel::Environment::Instance* Load(std::string_view path) { return P::Load_Module(context, path, false); }

  static std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    for (const auto& d : Brontel::Errors::Diagnostics()) messages.push_back(Brontel::Errors::Format(d));
    return messages;
  }
  static bool Reported(std::string_view text) {
    for (const std::string& m : Messages())
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
  // The errors reported since the state was made.
  std::int32_t Errors() const { return Brontel::Errors::Error_Count() - errors_at_start; }

  // The names of the environments the module imports, in order.
  static std::vector<std::string> Imported_Names(const Brontel::Environment::Instance& env) {
    std::vector<std::string> names;
    for (const auto* i : env.Imported_Environments()) names.push_back(i->Name());
    return names;
  }

  Test_Support::Current_Writable_Folder folder;
  fs::path root;
  P::Parse_Context context;
  std::vector<std::string> Elaborated;
  std::function<void(Brontel::Environment::Instance&)> On_Elaborate;
  // What elaborating a module does besides recording its name; nothing by default.
  std::function<void(Brontel::Environment::Instance&)> Elaborate;
  P::Module_Images_Abstraction* images = nullptr;
  std::vector<std::unique_ptr<Brontel::Compilation::State>> states;
  std::optional<Brontel::Compilation::Activation> active;
  int clock = 0;
  std::int32_t errors_at_start = 0;
};

}  // namespace Loader_Support
