// The handle's meeting with the parser: the module loader as the handle asks
// it, and the texts of expressions and types parsed in the current module,
// whose syntax errors reach callers as compile errors.
#include "brontel/foundations/source_records.hpp"
#include "brontel/parser/module_identity.hpp"
#include "brontel/parser/module_loader.hpp"
#include "brontel/parser/parser_text.hpp"
#include "brontel/session/handles.hpp"
#include "brontel/session/primitives.hpp"
#include "brontel/session/resources_kelm.hpp"

namespace Brontel::Handles {

namespace {

class Parser_Loader : public Loader_Abstraction {
 public:
  // The image files register the parser's fixity table with the images.
  Parser_Loader() { Parser::Image_Files(); }
  Environment::Reference Load_Module(Parser::Parse_Context& context, std::string_view path, bool flag) override {
    Parser::Set_Resources_Root(Brontel_Resources_Kelm::Resources_Root);
    Parser::Set_Primitive_Names(Primitives::Is_Runtime_Name);
    return Parser::Load_Module(context, path, flag);
  }
  std::string Module_Path(Environment::Reference env) override { return Parser::Module_Path(env); }
  std::string Module_Source(Environment::Reference env) override {
    const Parser::Loaded_Module* record = env != nullptr ? Parser::Find_Loaded_Module(env->Name()) : nullptr;
    return record != nullptr && record->Env == env ? record->Path : std::string();
  }
  void Iterate_Compiled_Modules(const std::function<void(std::string_view, std::string_view)>& process) override {
    Parser::Iterate_Compiled_Modules(process);
  }
  std::uint64_t Module_Identity(std::string_view source_path, Environment::Reference env) override {
    return Parser::Module_Identity(source_path, *env);
  }
  Images::Import_Array Module_Imports(std::string_view module_name) override {
    return Parser::Module_Imports(module_name);
  }
  Byte_Buffers::Byte_Array Source_Key(std::string_view source_path) override {
    return Source_Records::Source_Key(source_path);
  }
};

}  // namespace

Loader_Abstraction& Parser_Module_Loader() {
  static Parser_Loader loader;
  return loader;
}

}  // namespace Brontel::Handles
