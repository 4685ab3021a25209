// Foreign declarations in the vorn convention: an import binds a name to a definition the machine knows; an
// export defines a wrapper binding and is recorded once its type is checked at the end of the declarations.
#include "brontel/foundations/host_types.hpp"
#include "brontel/parser/declarations_forms.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/types.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "brontel/syntax/syntax_types.hpp"

namespace Brontel::Parser::Declarations {

namespace {

// An import is bound in the environment as soon as it is parsed, while an export takes two steps.
// Parsing an export adds a signature and an equation for a wrapper to the binding group and queues
// an entry; Check_Pending_Exports later converts the queued signature to a core type and registers
// the export. The two steps share no pointer to the wrapper, only its name, which each rebuilds
// from the external name.
bool Is_Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// ASCII only, whatever the locale: "f_1" passes, "_f" and "1f" do not. The empty text is refused
// before its first character is read.
bool Is_External_Name(std::string_view text) {
  if (text.empty() || !Is_Letter(text[0])) return false;
  for (const char c : text)
    if (!Is_Letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

// Angle brackets cannot occur in a name Is_External_Name accepts, so a wrapper never equals an
// external name: "inc" gives export<inc>.
std::string Wrapper_Name(std::string_view external) { return "export<" + std::string(external) + ">"; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void Parse_Foreign_Import(const Parse_Context& context, const Source::Source_Location& declaration) {
  // Held until the function returns, so that it covers the parsing of the type below.
  const Types::Converted_At_Once at_once;
  if (Lexical::Current_Text() != "vorn") Lexical::Error("only vorn imports are supported");
  Lexical::Advance();
  if (Lexical::Current_Kind() != TOK_STRING_LITERAL) {
    Lexical::Error("missing local name");
    return;
  }
  const std::string definition = Lexical::Current_Text();
  Lexical::Advance();
  if (Lexical::Current_Kind() != TOK_IDENTIFIER) {
    Lexical::Error("missing name");
    return;
  }
  const std::string name = Lexical::Current_Text();
  // Taken before advancing, because a duplicate is noticed only after the type has been read, when
  // the current token is well past the name.
  const Source::Source_Location location = Current_Location();
  Lexical::Advance();
  if (Lexical::Current_Kind() != TOK_COLON_COLON) {
    Lexical::Error("missing import type");
    return;
  }
  Lexical::Advance();
  const Core::Types::Reference type = Types::Parse_Type(context)->To_Core();
  // A name the module already binds, or a constructor's, would fail the
  // environment's insertion.
  Environment::Abstraction& env = Environment_Of(context);
  if (env.Is_Own(name) || env.Has_Own_Entity(Names::To_Name(name), Environment::Entity_Kind::Constructor)) {
    Error_At(location, "multiple declarations of " + name);
    return;
  }
  // Otherwise the program would compile and fail only when it reached the
  // name. The name is bound all the same, so that its uses are not errors
  // too.
  if (definition.starts_with('#') && !Is_Known_Primitive(definition))
    Source::Error(declaration, "foreign import of an unknown primitive " + definition);
  // A definition that does not start with '#' gets here without any check that it exists.
  env.Add_Value(name, definition, type);
}

// Syntax errors skip to a recovery point; the errors after the signature do not, since the
// declaration's tokens are already consumed. GROUP and PENDING are touched only once every check
// here has passed, so a wrapper and its queue entry always come together.
void Parse_Foreign_Export(const Parse_Context& context, const Source::Source_Location& location,
                          Syntax::Bindings::Instance& group, Pending_Export_Vectors& pending) {
  if (Lexical::Current_Text() != "vorn") {
    Lexical::Error("only vorn exports are supported");
    Lexical::Skip_To_Recovery();
    return;
  }
  Lexical::Advance();
  if (Lexical::Current_Kind() != TOK_STRING_LITERAL) {
    Lexical::Error("missing export name");
    Lexical::Skip_To_Recovery();
    return;
  }
  const std::string external = Lexical::Current_Text();
  if (!Is_External_Name(external)) {
    Lexical::Error("an export's name is letters, digits and underscores, starting with a letter: " + Quoted(external));
    Lexical::Skip_To_Recovery();
    return;
  }
  Lexical::Advance();
  if (Lexical::Current_Kind() != TOK_IDENTIFIER) {
    Lexical::Error("missing exported name");
    Lexical::Skip_To_Recovery();
    return;
  }
  const std::string exported = Lexical::Current_Text();
  Lexical::Advance();
  if (Lexical::Current_Kind() != TOK_COLON_COLON) {
    Lexical::Error("missing export type");
    Lexical::Skip_To_Recovery();
    return;
  }
  Lexical::Advance();
  const Syntax::Qualified_Types::Reference signature = Types::Parse_Qualified_Type(context);
  // Refused here because Check_Pending_Exports converts only the type part of the signature and
  // would silently drop a context.
  if (!Syntax::Qualified_Types::Predicates(*signature).Elements().empty()) {
    Source::Error(location, "foreign export " + Quoted(external) + ": an export's type has no context");
    return;
  }
  const Names::Name name = Names::To_Name(external);
  // Catches a repeat within this list before a second signature and equation for the same wrapper
  // reach the group. A clash with an export already in the environment is found later.
  for (const Pending_Export& p : pending)
    if (p.Name == name) {
      Source::Error(location, "foreign export " + Quoted(external) + " is declared twice");
      return;
    }
  const std::string wrapper = Wrapper_Name(external);
  group.Add_Type_Binding(location, wrapper, signature);
  // With no patterns the equation is a plain alias: exporting add as "inc" gives export<inc> =
  // add. The exported name is not looked up here.
  group.Add_Equation(location, wrapper, Syntax::Bindings::Pattern_Array(),
                     Syntax::Expressions::Variable(location, exported), "");
  pending.push_back(Pending_Export{location, name, signature});
}

// A bad entry is reported and passed over, so one call can report several exports, each with at
// most one error.
void Check_Pending_Exports(const Parse_Context& context, const Pending_Export_Vectors& pending) {
  Environment::Abstraction& env = Environment_Of(context);
  for (const Pending_Export& p : pending) {
    const std::string n = Names::To_String(p.Name);
    const Core::Types::Reference t = p.Signature->T->To_Core();
    // Tested before the host check so that a polymorphic type gets the more precise message.
    if (Host_Types::Has_Variables(t)) {
      Source::Error(p.Location, "foreign export " + Quoted(n) + ": " + t->Show() + " has a type variable");
    } else if (!Host_Types::Is_Host_Function(t)) {
      Source::Error(p.Location, "foreign export " + Quoted(n) + ": " + t->Show() + " is not a type a host can exchange");
    } else if (env.Contains_Foreign_Export(n)) {
      Source::Error(p.Location,
                    "foreign export " + Quoted(n) + " is already declared by " + env.Foreign_Export_Module(n));
    } else {
      // The wrapper name must match the one Parse_Foreign_Export gave the binding, or the export
      // would refer to a binding that does not exist.
      env.Add_Foreign_Export(n, Wrapper_Name(n), t);
    }
  }
}

}  // namespace Brontel::Parser::Declarations
