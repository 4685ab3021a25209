// The module syntax: the header, the export list, import declarations and a module's parse from header to end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/environment/environment.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/parser/module_loader.hpp"
#include "brontel/parser/parser.hpp"
#include "brontel/syntax/syntax_modules.hpp"

namespace Brontel::Parser::Modules {

// Expects module and a module name at the current token and returns the
// name; reports "expected module name" and returns the empty text when no
// name follows.
std::string Parse_Module_Header();
// Parses the rest of the module (after its header) into a new environment,
// which it returns and leaves, with the module's new scope, in the context.
// A Parse_Error in the body ends the body; the rest of the module's steps
// still run.
Environment::Instance* Parse_Module(Parse_Context& context, std::string_view name, std::string_view directory);

// The export list at its opening parenthesis.
void Parse_Export_List(Syntax::Modules::Export_List& list);
void Parse_Export_Entry(Syntax::Modules::Export_List& list);
// Makes the environment export exactly what the list names; errors are
// reported at LOCATION, the list's opening parenthesis.
void Apply_Exports(const Parse_Context& context, Environment::Instance& env, const Syntax::Modules::Export_List& list,
                   const Source::Source_Location& location);

// One import declaration at TOK_IMPORT: read, applied and appended to
// IMPORTS. Returns whether the Prelude was named, by this or an earlier one.
bool Parse_Import(Parse_Context& context, Environment::Instance& env, std::string_view directory, bool prelude_seen,
                  Import_Vectors& imports);
// Applies the declaration to the importing environment: loads the module,
// merges what the declaration exposes and registers LOCAL in the scope.
// With NAME_LOCATIONS (a declaration read from a source, one location for
// each of its Names), a listed name the module does not export is an error
// at its location; a module that cannot be loaded is reported at
// MODULE_LOCATION when given, else at the current token.
void Apply_Import(Parse_Context& context, Environment::Instance& env, std::string_view name, std::string_view local,
                  std::string_view directory, const Syntax::Modules::Import_Declaration& declaration,
                  const std::vector<Source::Source_Location>* name_locations = nullptr,
                  const Source::Source_Location* module_location = nullptr);
// The module rebuilt from the image at IMAGE_PATH when the image is valid
// and current, its recorded imports load without errors and its identity
// matches; else null (the module is then compiled from its source). It
// reports nothing of its own and absorbs every exception.
Environment::Instance* Load_Import(Parse_Context& context, std::string_view name, std::string_view full_path,
                                   std::string_view image_path, std::string_view directory);

// How the declaration's names filter the import: 0 all, 1 only the listed,
// 2 all but the listed, 3 none unqualified.
Environment::Import_Filter Import_Mode(const Syntax::Modules::Import_Declaration& declaration);
// The declaration's listed names of the namespace; the value names end with
// the subordinate names of each T(..) as the imported environment has them.
Names::Name_Array Import_Names(const Syntax::Modules::Import_Declaration& declaration,
                               Environment::Namespace space, const Environment::Instance& imported);

}  // namespace Brontel::Parser::Modules
