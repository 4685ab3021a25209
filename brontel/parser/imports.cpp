// Import declarations: read from a source, applied to the importing module, and replayed from a module image
// when the image still fits.
#include <utility>

#include "brontel/environment/environment_prelude.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/module_identity.hpp"
#include "brontel/parser/modules.hpp"

namespace Brontel::Parser::Modules {

namespace {

namespace SM = Syntax::Modules;
using Environment::Namespace;

bool Is_Keyword_Before(std::string_view text, Token_Kind kind) {
  return Lexical::Current_Kind() == TOK_IDENTIFIER && Lexical::Current_Text() == text && Lexical::Kind_At(1) == kind;
}

bool Is_Upper(char c) { return c >= 'A' && c <= 'Z'; }

// The constructors and field labels of a type, or the methods of a class,
// as the imported environment has them.
void Append_Subordinate_Names(const Environment::Instance& imported, std::string_view entity,
                              std::vector<Names::Name>& names) {
  const Names::Name n = Names::To_Name(entity);
  if (imported.Has_Own_Entity(n, Environment::Entity_Kind::Type_Constructor)) {
    const Data_Types::Instance& dt = *imported.Get_Type_Constructor(n);
    for (std::int32_t i = 1; i <= Data_Types::Con_Count(dt); ++i) names.push_back(Data_Types::Con_Name(dt, i));
    for (const Names::Name label : Data_Types::All_Labels(dt).Elements()) names.push_back(label);
  } else if (imported.Has_Own_Entity(n, Environment::Entity_Kind::Class_Binding)) {
    for (const Names::Name method : Core::Type_Classes::Methods(*imported.Get_Class(n)).Elements())
      names.push_back(method);
  }
}

// Each name of an import list must be one the module exports: a type or a
// class for a capitalised name on its own, a value (a function, a method, a
// constructor or a field) otherwise; or one the Prelude exports.
void Check_Import_List(std::string_view module, const Environment::Instance& imported,
                       const SM::Import_Declaration& declaration,
                       const std::vector<Source::Source_Location>& name_locations) {
  for (std::size_t i = 0; i < declaration.Names.size(); ++i) {
    const std::string& item = declaration.Names[i];
    const bool entity = !item.empty() && Is_Upper(item[0]) && !declaration.Subordinate[i];
    // The basic types are in scope everywhere, whichever module is named.
    if (entity && Core::Types::Is_Basic_Type_Name(item)) continue;
    const Namespace space = entity ? Namespace::Type_Names : Namespace::Value_Names;
    if (imported.Is_Exported(item, space)) continue;
    // The standard modules elsewhere also export much of the Prelude, which
    // ours need not repeat: such a name is no error (it is in scope anyway).
    const Environment::Instance* prelude = Loaded_Environment("Prelude");
    if (prelude != nullptr && prelude != &imported && prelude->Is_Exported(item, space)) continue;
    const std::string message = "module " + std::string(module) + " does not export " + item;
    if (i < name_locations.size())
      Error_At(name_locations[i], message);
    else
      Lexical::Error(message);
  }
}

// What the declaration lets a name qualified by its alias reach.
Scopes::Import_View Qualified_View(const SM::Import_Declaration& declaration, const Environment::Instance& imported) {
  Scopes::Import_View view;
  if (!SM::Has_Name_List(declaration)) return view;
  view.Listed = true;
  view.Hiding = SM::Is_Hiding(declaration);
  for (const Names::Name n : Import_Names(declaration, Namespace::Type_Names, imported).Elements())
    view.Type_Names.insert(Names::To_String(n));
  for (const Names::Name n : Import_Names(declaration, Namespace::Value_Names, imported).Elements())
    view.Value_Names.insert(Names::To_String(n));
  return view;
}

Environment::Instance* New_Module_Environment(std::string_view name) {
  return Keep_Environment(name == "Prelude" ? Environment::Prelude::Create() : Environment::Create(name));
}

}  // namespace

Environment::Import_Filter Import_Mode(const SM::Import_Declaration& declaration) {
  if (SM::Is_Qualified(declaration)) return Environment::Import_Filter::No_Names;
  if (!SM::Has_Name_List(declaration)) return Environment::Import_Filter::All_Names;
  return SM::Is_Hiding(declaration) ? Environment::Import_Filter::Except_Names : Environment::Import_Filter::Only_Names;
}

Names::Name_Array Import_Names(const SM::Import_Declaration& declaration, Namespace space,
                               const Environment::Instance& imported) {
  std::vector<Names::Name> names;
  const bool hiding = SM::Is_Hiding(declaration);
  for (std::size_t i = 0; i < declaration.Names.size(); ++i) {
    const std::string& name = declaration.Names[i];
    const bool entity = !name.empty() && Is_Upper(name[0]) && !declaration.Subordinate[i];
    if (space == Namespace::Type_Names ? entity : (!entity || hiding)) names.push_back(Names::To_Name(name));
  }
  if (space == Namespace::Value_Names)
    for (const std::string& wildcard : declaration.Wildcards) Append_Subordinate_Names(imported, wildcard, names);
  return Names::Name_Array(std::move(names));
}

void Apply_Import(Parse_Context& context, Environment::Instance& env, std::string_view name, std::string_view local,
                  std::string_view directory, const SM::Import_Declaration& declaration,
                  const std::vector<Source::Source_Location>* name_locations,
                  const Source::Source_Location* module_location) {
  Environment::Instance* imported = Load_Imported_Module(context, name, directory);
  // At the module's name in the declaration when it was read from a source.
  auto report = [&](const std::string& message) {
    if (module_location != nullptr)
      Error_At(*module_location, message);
    else
      Lexical::Error(message);
  };
  if (imported == nullptr) {
    if (Is_Being_Loaded(name))
      report("import cycle: " + std::string(name) + " is already being loaded");
    else
      report("could not find module " + std::string(name));
    return;
  }
  if (imported == &env) {
    report("module " + std::string(name) + " cannot import itself");
    return;
  }
  // Checked only for a declaration read from a source: one replayed from an
  // image that no longer fits fails the image, and the source then reports.
  if (name_locations != nullptr && SM::Has_Name_List(declaration) && !SM::Is_Hiding(declaration))
    Check_Import_List(name, *imported, declaration, *name_locations);
  env.Import_Environment(imported, Import_Mode(declaration), Import_Names(declaration, Namespace::Type_Names, *imported),
                         Import_Names(declaration, Namespace::Value_Names, *imported));
  if (context.Scope != nullptr) context.Scope->Add_Module(local, imported, Qualified_View(declaration, *imported));
}

bool Parse_Import(Parse_Context& context, Environment::Instance& env, std::string_view directory, bool prelude_seen,
                  Import_Vectors& imports) {
  SM::Import_Declaration declaration;
  std::vector<Source::Source_Location> name_locations;  // of each element of the declaration's Names
  Lexical::Advance();
  const bool qualified = Is_Keyword_Before("qualified", TOK_IDENTIFIER);
  if (qualified) Lexical::Advance();
  if (!At_Prefix_Name()) {
    Lexical::Error("expected a module name");
    Lexical::Skip_To_Recovery();
    return prelude_seen;
  }
  const Source::Source_Location module_location = Current_Location();
  const std::string name = Parse_Module_Name();
  SM::Set_Module_Name(declaration, name, qualified);
  bool skip_rest = false;
  if (Is_Keyword_Before("as", TOK_IDENTIFIER)) {
    Lexical::Advance();
    if (At_Prefix_Name()) {
      SM::Set_Alias(declaration, Parse_Module_Name());
    } else {
      // The declaration stands without its alias; the rest of it is skipped.
      Lexical::Error("expected a module name");
      Lexical::Skip_To_Recovery();
      skip_rest = true;
    }
  }
  if (!skip_rest) {
    bool list = false;
    if (Is_Keyword_Before("hiding", TOK_LEFT_PAREN)) {
      Lexical::Advance();
      Lexical::Advance();
      SM::Set_Name_List(declaration, true);
      list = true;
    } else if (Lexical::Current_Kind() == TOK_LEFT_PAREN) {
      Lexical::Advance();
      SM::Set_Name_List(declaration, false);
      list = true;
    }
    if (list) {
      if (Lexical::Current_Kind() != TOK_RIGHT_PAREN) {
        while (true) {
          if (!At_Prefix_Name()) {
            Lexical::Error("expected an imported name");
            break;
          }
          name_locations.push_back(Current_Location());
          const std::string item = Parse_Name();
          SM::Add_Import_Name(declaration, item, false);
          if (Lexical::Current_Kind() == TOK_LEFT_PAREN) {
            Lexical::Advance();
            if (Lexical::Current_Kind() == TOK_DOT_DOT) {
              Lexical::Advance();
              SM::Add_Wildcard(declaration, item);
            } else {
              while (At_Prefix_Name()) {
                name_locations.push_back(Current_Location());
                SM::Add_Import_Name(declaration, Parse_Name(), true);
                if (Lexical::Current_Kind() != TOK_COMMA) break;
                Lexical::Advance();
              }
            }
            if (Lexical::Current_Kind() == TOK_RIGHT_PAREN)
              Lexical::Advance();
            else
              Lexical::Error("missing ')'");
          }
          if (Lexical::Current_Kind() != TOK_COMMA) break;
          Lexical::Advance();
        }
      }
      if (Lexical::Current_Kind() == TOK_RIGHT_PAREN)
        Lexical::Advance();
      else
        Lexical::Error("missing ')' after the import list");
    }
  }
  if (name == "Prelude") prelude_seen = true;
  Apply_Import(context, env, name, SM::Local_Name(declaration), directory, declaration, &name_locations,
               &module_location);
  imports.push_back(std::move(declaration));
  return prelude_seen;
}

Environment::Instance* Load_Import(Parse_Context& context, std::string_view name, std::string_view full_path,
                                   std::string_view image_path, std::string_view directory) {
  Module_Images_Abstraction* images = Module_Images();
  const std::int32_t errors_before = Errors::Error_Count();
  try {
    const std::unique_ptr<Image_Contents_Abstraction> contents = images->Load(image_path);
    if (contents == nullptr || !contents->Is_Valid() || !contents->Is_Current(full_path)) return nullptr;
    Environment::Instance* env = New_Module_Environment(name);
    Set_Environment(context, env);
    Set_Scope(context, Keep_Scope(Scopes::Create(name)));
    const Import_Array imports = contents->Imports();
    for (const SM::Import_Declaration& declaration : imports.Elements()) {
      const std::string module = SM::Module_Name(declaration);
      if (Load_Imported_Module(context, module, directory) == nullptr) return nullptr;
      if (Errors::Error_Count() != errors_before) return nullptr;
      Apply_Import(context, *env, module, SM::Local_Name(declaration), directory, declaration);
    }
    if (Errors::Error_Count() != errors_before) return nullptr;
    if (Module_Identity(full_path, *env) != contents->Module_Hash()) return nullptr;
    contents->Apply(*env);
    Record_Module_Imports(name, imports);
    return env;
  } catch (...) {
    // An image that cannot be used is no error: the source is compiled instead.
    return nullptr;
  }
}

}  // namespace Brontel::Parser::Modules
