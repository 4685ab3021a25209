// The module images the loader uses by default: image files read through the environment's image contents,
// each file held in memory from the moment it is chosen, and the parser's fixity table offered to them.
#include <utility>

#include "brontel/environment/image_cache.hpp"
#include "brontel/environment/image_contents.hpp"
#include "brontel/environment/image_fixities.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/parser/module_loader.hpp"
#include "brontel/parser/parser_text.hpp"
#include "vorn/images/images.hpp"

namespace Brontel::Parser {

namespace {

class File_Contents final : public Image_Contents_Abstraction {
 public:
  // The file is read once, here: the module's code is loaded later from the
  // same bytes, so another run that replaces or prunes the file meanwhile
  // changes nothing. A file that is gone leaves no image, and the module is
  // compiled instead.
  explicit File_Contents(std::string_view path) {
    try {
      Vorn::Handles::Images::Hold_File(path);
    } catch (...) {
      return;
    }
    contents_.Load(path);
    if (!contents_.Is_Valid()) Vorn::Handles::Images::Release_File(path);
  }
  bool Is_Valid() const override { return contents_.Is_Valid(); }
  bool Is_Current(std::string_view source_path) const override { return contents_.Is_Current(source_path); }
  std::uint64_t Module_Hash() const override { return contents_.Module_Hash(); }
  Import_Array Imports() const override { return contents_.Imports(); }
  void Apply(Environment::Instance& env) const override { contents_.Apply(env); }

 private:
  Images::Contents contents_;
};

class Parser_Fixities final : public Images::Fixity_Table {
 public:
  void Set_Fixity(std::string_view name, std::string_view module, int associativity, int priority) override {
    Parser::Set_Fixity(name, module, associativity, priority);
  }
  std::vector<Images::Fixity_Definition> Iterate_Fixities() const override {
    std::vector<Images::Fixity_Definition> all;
    for (const Fixity_Definition& f : Parser::Iterate_Fixities().Elements())
      all.push_back(Images::Fixity_Definition{f.Name, f.Module, f.Associativity, f.Priority});
    return all;
  }
};

}  // namespace

Module_Images_Abstraction& Image_Files() {
  class Files final : public Module_Images_Abstraction {
   public:
    std::unique_ptr<Image_Contents_Abstraction> Load(std::string_view image_path) override {
      return std::make_unique<File_Contents>(image_path);
    }
    std::string Cache_Path(std::string_view module_name, std::string_view source_path) override {
      return Images::Cache_Path(module_name, source_path);
    }
    std::string Source_Image_Path(std::string_view source_path) override {
      return Images::Source_Image_Path(source_path);
    }
  };
  // The fixity table is registered with each state's images when they are made.
  struct Registered_Files {
    Files Image_Files;
    Parser_Fixities Fixities;
    Registered_Files() { Images::Set_Fixity_Table(&Fixities); }
  };
  return Compilation::Current_Part<Registered_Files>().Image_Files;
}

}  // namespace Brontel::Parser
