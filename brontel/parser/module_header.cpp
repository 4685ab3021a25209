// The module header, a module's parse from its export list to its end, and the export list applied to the
// module's environment.
#include <utility>
#include <vector>

#include "brontel/environment/environment_prelude.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "brontel/parser/declarations.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/modules.hpp"
#include "brontel/parser/types.hpp"

namespace Brontel::Parser::Modules {

namespace {

namespace SM = Syntax::Modules;
using Environment::Namespace;

// Parses a module from its header name to the end of its body and turns its export list into
// exports of its environment. Parse_Module_Header runs first; Parse_Module then continues from the
// token after the name, collecting export entries, applying imports and parsing the declarations.
// The entries are only names until Apply_Exports hands them to an Exporter, which needs the
// module's own names and its imports' scope to be filled in. The environment and scope are shared
// through the parse context.
Namespace Namespace_Of(std::string_view name) {
  // Only a leading ASCII capital selects types: "Maybe" is looked up as a type, "map" and "+" as
  // values. An empty name counts as a value.
  return !name.empty() && name[0] >= 'A' && name[0] <= 'Z' ? Namespace::Type_Names : Namespace::Value_Names;
}

bool Holds(const Environment::Instance& env, std::string_view name, Environment::Entity_Kind kind) {
  return env.Has_Own_Entity(Names::To_Name(name), kind);
}

// Puts the current module's name back however the parse ends.
class Current_Module_Guard {
 public:
  // The old name is held as a string of its own, so it outlives the change made here and a nested
  // parse gives the outer module its name back.
  explicit Current_Module_Guard(std::string_view name) : saved_(Prelude_Names::Current_Module()) {
    Prelude_Names::Set_Current_Module(name);
  }
  Current_Module_Guard(const Current_Module_Guard&) = delete;
  Current_Module_Guard& operator=(const Current_Module_Guard&) = delete;
  ~Current_Module_Guard() { Prelude_Names::Set_Current_Module(saved_); }

 private:
  std::string saved_;
};

class Exporter {
 public:
  Exporter(const Parse_Context& context, Environment::Instance& env, const Source::Source_Location& location)
      : context_(context), env_(env), location_(location) {}

  void Export_Name(std::string_view name, Namespace space) {
    // An own name is never looked up among the imports. If Foo is declared here only as a
    // constructor, the entry "Foo" asks for a type and ends in the error below.
    if (env_.Is_Own(name)) {
      if (space == Namespace::Value_Names || Holds(env_, name, Environment::Entity_Kind::Type_Constructor) ||
          Holds(env_, name, Environment::Entity_Kind::Class_Binding) || !env_.Synonym_Global_Name(name).empty()) {
        env_.Add_Export(name, space);
        return;
      }
    } else if (const std::string ambiguity = space == Namespace::Value_Names ? env_.Ambiguity(name) : "";
               !ambiguity.empty()) {
      // An export is a use: which of the imports' entities it means is unknown.
      Error_At(location_, ambiguity);
      return;
    } else if (env_.Is_In_Scope(name, space)) {
      env_.Add_Reexported_Name(name, name, space);
      return;
    }
    Error_At(location_, "module " + env_.Name() + " exports " + (space == Namespace::Type_Names ? "type " : "") +
                            std::string(name) + ", which it neither declares nor imports");
  }

  void Export_Module(std::string_view name) {
    const std::string self = env_.Name();
    if (name == self) {
      // Own names are not sorted by namespace here, so each one is exported in both.
      for (const Names::Name n : env_.Own_Names().Elements()) {
        const std::string text = Names::To_String(n);
        env_.Add_Export(text, Namespace::Type_Names);
        env_.Add_Export(text, Namespace::Value_Names);
      }
      return;
    }
    // Several imports can share one alias, as in "import A as M" and "import B as M", so one entry
    // may stand for more than one module.
    std::vector<Environment::Instance*> modules;
    if (context_.Scope != nullptr)
      for (Environment::Exports_Abstraction* found : context_.Scope->Find_Modules(name))
        if (auto* imported = dynamic_cast<Environment::Instance*>(found)) modules.push_back(imported);
    if (modules.empty()) {
      Error_At(location_, "module " + self + " exports module " + std::string(name) + ", which it does not import");
      return;
    }
    for (Environment::Instance* imported : modules) Export_Names_Of(*imported);
  }

  // What "module M" exports of one module imported as M: the names it
  // exports that are in scope unqualified as the same entity.
  void Export_Names_Of(Environment::Instance& module) {
    Environment::Instance* imported = &module;
    for (const Namespace space : {Namespace::Type_Names, Namespace::Value_Names}) {
      const Names::Name_Array candidates = imported->Exports_All() ? imported->Own_Names() : imported->Exported_Names(space);
      for (const Names::Name n : candidates.Elements()) {
        const std::string x = Names::To_String(n);
        // Own_Names gives the same list for both namespaces, so Is_Exported must still be asked
        // for each. A name that the import left out, or that is visible only when qualified, fails
        // Is_In_Scope.
        if (env_.Is_Own(x) || !env_.Is_In_Scope(x, space) || !imported->Is_Exported(x, space)) continue;
        // The same spelling can mean another entity: x is passed on only if the unqualified x here
        // resolves to the very entity this module exports.
        if (imported->Export_Origin(x, space) != env_.Global_Name(x, space)) continue;
        env_.Add_Reexported_Name(x, x, space);
      }
    }
  }

  // The constructors and labels of a type, or the methods of a class, that
  // the module declares or knows.
  void Export_Subordinates(std::string_view name) {
    std::vector<std::string> subordinates;
    if (Holds(env_, name, Environment::Entity_Kind::Type_Constructor)) {
      const Data_Types::Instance& dt = *env_.Get_Type_Constructor(Names::To_Name(name));
      // Constructors are numbered from 1.
      for (std::int32_t i = 1; i <= Data_Types::Con_Count(dt); ++i)
        subordinates.push_back(Names::To_String(Data_Types::Con_Name(dt, i)));
      for (const Names::Name label : Data_Types::All_Labels(dt).Elements())
        subordinates.push_back(Names::To_String(label));
    } else if (Holds(env_, name, Environment::Entity_Kind::Class_Binding)) {
      const Core::Type_Classes::Instance* c = env_.Get_Class(Names::To_Name(name));
      for (const Names::Name method : Core::Type_Classes::Methods(*c).Elements())
        subordinates.push_back(Names::To_String(method));
    }
    // Names that are not visible here are passed over silently, so "T(..)" on a partly imported
    // type exports just the visible part. A constructor listed by name goes straight to
    // Export_Name, which reports it when it is missing.
    for (const std::string& s : subordinates)
      if (env_.Is_Own(s) || env_.Is_In_Scope(s, Namespace::Value_Names)) Export_Name(s, Namespace::Value_Names);
  }

 private:
  // Context and environment are borrowed, so an Exporter must not outlive them.
  const Parse_Context& context_;
  Environment::Instance& env_;
  Source::Source_Location location_;
};

}  // namespace

// An empty result means the header was reported as wrong; Load_Module then gives up without
// parsing the body.
std::string Parse_Module_Header() {
  if (Lexical::Current_Kind() == TOK_MODULE) {
    Lexical::Advance();
  } else {
    // Without its header the text is no module: what the rest of it would
    // be reported for follows from this.
    Lexical::Error("missing 'module': a module begins with its header, such as \"module Main where\"");
    return {};
  }
  if (Lexical::Current_Kind() == TOK_IDENTIFIER && Is_Alphanumeric_Name(Lexical::Current_Text()))
    return Parse_Module_Name();
  Lexical::Error("expected module name");
  return {};
}

// The current token must be the opening parenthesis, which is skipped unchecked. The list is
// marked present before any entry is read, so "module M ()" differs from a header without a list.
void Parse_Export_List(SM::Export_List& list) {
  SM::Set_Present(list);
  Lexical::Advance();
  if (Lexical::Current_Kind() != TOK_RIGHT_PAREN) {
    Parse_Export_Entry(list);
    while (Lexical::Current_Kind() == TOK_COMMA) {
      Lexical::Advance();
      Parse_Export_Entry(list);
    }
  }
  if (Lexical::Current_Kind() == TOK_RIGHT_PAREN)
    Lexical::Advance();
  else
    Lexical::Error("missing ')' after the export list");
}

void Parse_Export_Entry(SM::Export_List& list) {
  if (Lexical::Current_Kind() == TOK_MODULE) {
    Lexical::Advance();
    if (At_Prefix_Name())
      SM::Add_Module_Export(list, Parse_Module_Name());
    else
      Lexical::Error("expected a module name");
    return;
  }
  if (!At_Prefix_Name()) {
    Lexical::Error("expected an exported name");
    return;
  }
  const std::string name = Parse_Name();
  if (Lexical::Current_Kind() != TOK_LEFT_PAREN) {
    SM::Add_Export(list, name);
    return;
  }
  Lexical::Advance();
  if (Lexical::Current_Kind() == TOK_DOT_DOT) {
    Lexical::Advance();
    SM::Add_Export_With_Constructors(list, name, true);
  } else {
    // The entry is added before its constructors, so "T()" exports the type alone and "T(A, B)"
    // then adds A and B to it.
    SM::Add_Export_With_Constructors(list, name, false);
    while (At_Prefix_Name()) {
      SM::Add_Export_Constructor(list, name, Parse_Name());
      if (Lexical::Current_Kind() != TOK_COMMA) break;
      Lexical::Advance();
    }
  }
  if (Lexical::Current_Kind() == TOK_RIGHT_PAREN)
    Lexical::Advance();
  else
    Lexical::Error("missing ')'");
}

// Must run after the body is parsed, because entries are checked against what the module declares
// and has in scope.
void Apply_Exports(const Parse_Context& context, Environment::Instance& env, const SM::Export_List& list,
                   const Source::Source_Location& location) {
  // Turns off exporting everything, so an empty list leaves the module with no exports.
  env.Clear_Exports_All();
  Exporter exporter(context, env, location);
  for (const SM::Export_Entry& entry : list.Entries) {
    if (entry.Is_Module) {
      exporter.Export_Module(entry.Name);
      continue;
    }
    // For "Maybe(Just)", the capital sends Maybe to the type namespace, while Just is exported as
    // a value despite its capital.
    exporter.Export_Name(entry.Name, Namespace_Of(entry.Name));
    if (entry.With_Constructors)
      exporter.Export_Subordinates(entry.Name);
    else
      for (const std::string& c : entry.Constructors) exporter.Export_Name(c, Namespace::Value_Names);
  }
}

// On return the context still refers to the new environment and scope: Load_Module records that
// scope, and Load_Imported_Module puts the importer's back. The environment is returned even after
// reported errors, so callers must compare the error count instead of testing for null.
Environment::Instance* Parse_Module(Parse_Context& context, std::string_view name, std::string_view directory) {
  SM::Export_List exports;
  Import_Vectors imports;
  // The loader's tables take ownership, so the pointer stays valid after this function returns or
  // throws.
  Environment::Instance* env = Keep_Environment(name == "Prelude" ? Environment::Prelude::Create()
                                                                  : Environment::Create(name));
  Current_Module_Guard current(name);
  Set_Environment(context, env);
  Set_Scope(context, Keep_Scope(Scopes::Create(name)));
  Source::Source_Location export_location;
  if (Lexical::Current_Kind() == TOK_LEFT_PAREN) {
    // Taken now because the exports are applied after the body, when the lexer has moved on.
    export_location = Current_Location();
    Parse_Export_List(exports);
  }
  Lexical::Expect(TOK_WHERE, {TOK_IDENTIFIER, TOK_DATA, TOK_TYPE, TOK_NEWTYPE, TOK_CLASS, TOK_INSTANCE});
  Lexical::Expect_Left_Brace();
  while (Lexical::Current_Kind() == TOK_SEMI) Lexical::Advance();
  bool prelude_seen = false;
  while (Lexical::Current_Kind() == TOK_IMPORT) {
    // Imports are read only at the top of the body; the first token that does not start one ends
    // the loop.
    prelude_seen = Parse_Import(context, *env, directory, prelude_seen, imports);
    const Token_Kind k = Lexical::Current_Kind();
    if (k == TOK_SEMI) {
      while (Lexical::Current_Kind() == TOK_SEMI) Lexical::Advance();
    } else if (k != TOK_RIGHT_BRACE && k != TOK_END_OF_FILE) {
      Lexical::Error("expected ';' after an import");
      Lexical::Skip_To_Recovery();
      break;
    }
  }
  // Prelude must not import itself. For other modules the implicit import is applied before the
  // body, whose declarations may use its names, and is recorded with the written ones.
  if (name != "Prelude" && !prelude_seen) {
    SM::Import_Declaration prelude;
    SM::Set_Module_Name(prelude, "Prelude", false);
    Apply_Import(context, *env, "Prelude", "Prelude", "", prelude);
    imports.push_back(std::move(prelude));
  }
  // Only parse errors from the body stop here. Other exceptions reach Load_Module, which clears
  // its in-progress mark and rethrows.
  try {
    Declarations::Parse_Declaration(context);
    Lexical::Close_Block();
    if (Lexical::Current_Kind() != TOK_END_OF_FILE) Lexical::Error("unexpected text after the module's body");
  } catch (const Parse_Error&) {
    // Reported where it was raised; what was declared before it stays.
  }
  Check_Deferred_Types(context);
  // Without a list this is skipped and the environment keeps its initial export setting.
  if (SM::Has_Export_List(exports)) Apply_Exports(context, *env, exports, export_location);
  Record_Module_Imports(name, Import_Array(std::move(imports)));
  return env;
}

}  // namespace Brontel::Parser::Modules
