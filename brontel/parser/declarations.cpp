// The declaration sequence: each top-level declaration recognised by its first token and handed to the
// parser of its kind, with recovery to the next declaration.
#include "brontel/parser/declarations.hpp"

#include "brontel/core/core_predicates.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/module_loader.hpp"
#include "brontel/syntax/syntax_bindings.hpp"

namespace Brontel::Parser::Declarations {

namespace {

bool At_End_Of_Declaration() {
  const Token_Kind k = Lexical::Current_Kind();
  return k == TOK_SEMI || k == TOK_RIGHT_BRACE || k == TOK_END_OF_FILE;
}

void Add_Group(Parse_Context& context, Syntax::Bindings::Instance& group) {
  Environment::Instance* env = Context_Module(context);
  if (env != nullptr) env->Add_Binding_Group(group.To_Core());
}

}  // namespace

bool At_Declaration() {
  if (At_Variable() || At_Constructor()) return true;
  switch (Lexical::Current_Kind()) {
    case TOK_CLASS:
    case TOK_DATA:
    case TOK_FOREIGN:
    case TOK_IMPORT:
    case TOK_INFIX:
    case TOK_INFIXL:
    case TOK_INFIXR:
    case TOK_INSTANCE:
    case TOK_NEWTYPE:
    case TOK_TYPE:
    case TOK_LEFT_BRACKET:
    case TOK_LEFT_PAREN:
      return true;
    default:
      return false;
  }
}

void Parse_Declaration(Parse_Context& context) {
  Syntax::Bindings::Instance* group = Syntax::Bindings::New_Bindings(Syntax::Bindings::Context::Binding_Context,
                                                                     Core::Predicates::Predicate_Array(), false);
  try {
    while (true) {
      const Token_Kind k = Lexical::Current_Kind();
      if (k == TOK_SEMI) {
        Lexical::Advance();
        continue;
      }
      if (k == TOK_RIGHT_BRACE || k == TOK_END_OF_FILE) break;
      if (!At_Declaration()) {
        Lexical::Error("expected a declaration");
        Lexical::Skip_To_Recovery();
      } else if (k == TOK_IMPORT) {
        Lexical::Error("import declarations must precede other declarations");
        Lexical::Skip_To_Recovery();
      } else {
        Lexical::Error("this declaration form is not read yet");
        Lexical::Skip_To_Recovery();
      }
      if (!At_End_Of_Declaration()) {
        Lexical::Error("unexpected text at the end of a declaration");
        Lexical::Skip_To_Recovery();
      }
    }
  } catch (const Parse_Error&) {
    Add_Group(context, *group);
    throw;
  }
  Add_Group(context, *group);
}

}  // namespace Brontel::Parser::Declarations
