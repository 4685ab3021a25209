// Type synonyms and fixity declarations; the top-level fixities are also declared ahead of the module's
// expressions, so that an operator used before its fixity declaration groups by it.
#include <algorithm>
#include <unordered_set>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/core_type_synonyms.hpp"
#include "brontel/parser/declarations_forms.hpp"
#include "brontel/parser/expressions.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/types.hpp"

namespace Brontel::Parser::Declarations {

namespace {

constexpr std::size_t Max_Synonym_Parameters = 16;

Expressions::Associativity Associativity_Of(Token_Kind k) {
  if (k == TOK_INFIXL) return Expressions::Associativity::Left;
  if (k == TOK_INFIXR) return Expressions::Associativity::Right;
  return Expressions::Associativity::None;
}

// The decimal value of a literal's text, or -1 when it is not one from 0 to
// 9 (also for a text too long for any integer).
std::int32_t Priority_Of(std::string_view text) {
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > 9) return -1;
  }
  return text.empty() ? -1 : static_cast<std::int32_t>(value);
}

// The keys declared ahead whose own declaration has not been reached yet:
// reaching it replaces the entry without the warning of a second one.
struct Declared_Ahead_Keys {
  std::unordered_set<std::string> Keys;
};

std::unordered_set<std::string>& Declared_Ahead() { return Compilation::Current_Part<Declared_Ahead_Keys>().Keys; }

std::string Key_Of(const Parse_Context& context, std::string_view name) {
  return context.Env != nullptr ? context.Env->Qualified_Name(name) : std::string(name);
}

void Declare(const Parse_Context& context, std::string_view name, Expressions::Associativity associativity,
             std::int32_t priority) {
  const std::string key = Key_Of(context, name);
  if (Declared_Ahead().erase(key) != 0) Expressions::Fixity_Table().erase(key);
  Expressions::Declare_Fixity(context, name, associativity, priority);
}

// The tokens of the rest of the module as the layout rule gives them, read
// from a copy of the session so that the parse's own look-ahead is untouched.
std::vector<Lexer::Token> Rest_Of_Module() {
  std::vector<Lexer::Token> tokens;
  const Lexical::Lexing_Session* session = Lexical::Current_Session();
  if (session == nullptr) return tokens;
  Lexical::Lexing_Session copy = *session;
  while (true) {
    if (copy.Buffer.empty()) Lexical::Next_Layout_Token(copy);
    Lexer::Token token = copy.Buffer.front().Info;
    copy.Buffer.pop_front();
    const bool end = token.Kind == TOK_END_OF_FILE;
    tokens.push_back(std::move(token));
    if (end) return tokens;
  }
}

bool Is_Alphanumeric_Text(const std::string& text) { return !text.empty() && Is_Alphanumeric_Name(text); }

// The operator name at token I in prefix or infix form (a name, a
// parenthesised operator, an operator, a back-quoted name), or in infix form
// only: its text and its number of tokens, 0 when none is there.
std::size_t Name_At(const std::vector<Lexer::Token>& tokens, std::size_t i, bool infix_only, std::string& name) {
  auto kind = [&](std::size_t k) { return k < tokens.size() ? tokens[k].Kind : TOK_END_OF_FILE; };
  auto text = [&](std::size_t k) { return k < tokens.size() ? tokens[k].Text : std::string(); };
  if (kind(i) == TOK_IDENTIFIER && !text(i).empty()) {
    if (infix_only && Is_Alphanumeric_Text(text(i))) return 0;
    name = text(i);
    return 1;
  }
  if (!infix_only && kind(i) == TOK_LEFT_PAREN && kind(i + 1) == TOK_IDENTIFIER && !text(i + 1).empty() &&
      !Is_Alphanumeric_Text(text(i + 1)) && kind(i + 2) == TOK_RIGHT_PAREN) {
    name = text(i + 1);
    return 3;
  }
  if (kind(i) == TOK_BACK_TICK && kind(i + 1) == TOK_IDENTIFIER && Is_Alphanumeric_Text(text(i + 1)) &&
      kind(i + 2) == TOK_BACK_TICK) {
    name = text(i + 1);
    return 3;
  }
  return 0;
}

}  // namespace

bool Mentions_Type_Constructor(Core::Types::Reference type, std::string_view name) {
  std::vector<Core::Types::Reference> stack{type};
  while (!stack.empty()) {
    const Core::Types::Reference t = stack.back();
    stack.pop_back();
    if (t->Is_Constructor() && Names::To_String(t->Constructor().Id()) == name) return true;
    if (t->Is_Application()) {
      stack.push_back(t->Left());
      stack.push_back(t->Right());
    }
  }
  return false;
}

void Parse_Type_Synonym(const Parse_Context& context) {
  const Types::Converted_At_Once at_once;
  Lexical::Advance();
  if (!At_Constructor()) {
    Lexical::Error("expected a type constructor after 'type'");
    Lexical::Skip_To_Recovery();
    return;
  }
  const std::int32_t line = Current_Location().Line;
  const std::string name = Parse_Name();
  std::vector<Names::Name> parameters;
  while (At_Variable()) {
    if (parameters.size() == Max_Synonym_Parameters) {
      Lexical::Error("too many type synonym parameters");
      Lexical::Skip_To_Recovery();
      return;
    }
    parameters.push_back(Names::To_Name(Parse_Name()));
  }
  if (Lexical::Current_Kind() != TOK_EQUAL) {
    Lexical::Error("expected '=' in type synonym declaration");
    Lexical::Skip_To_Recovery();
    return;
  }
  Lexical::Advance();
  Environment::Abstraction& env = Environment_Of(context);
  if (env.Has_Own_Entity(Names::To_Name(name), Environment::Entity_Kind::Type_Constructor)) {
    Lexical::Error(name + " is already a data type");
    Lexical::Skip_To_Recovery();
    return;
  }
  const Core::Types::Reference right = Types::Parse_Type(context)->To_Core();
  if (Mentions_Type_Constructor(right, name)) {
    Lexical::Error("type synonym " + name + " is recursive");
    return;
  }
  Core::Type_Synonyms::Declare(Names::To_Name(env.Qualified_Name(name)), Names::Name_Array(std::move(parameters)),
                               right);
  env.Add_Synonym(name);
  Types::Report_Uses_Before(context, name, line);
}

void Parse_Fixity_Declaration(const Parse_Context& context) {
  const Expressions::Associativity associativity = Associativity_Of(Lexical::Current_Kind());
  Lexical::Advance();
  std::int32_t priority = 0;
  if (Lexical::Current_Kind() == TOK_INTEGER_LITERAL) {
    priority = Priority_Of(Lexical::Current_Text());
    if (priority < 0) {
      Lexical::Error("priority must be in the range 0 .. 9");
      priority = 0;
    }
    Lexical::Advance();
  } else {
    Lexical::Error("expected an integer precedence");
  }
  auto skip_to_operator = [] {
    while (true) {
      const Token_Kind k = Lexical::Current_Kind();
      if (k == TOK_SEMI || k == TOK_RIGHT_BRACE || k == TOK_END_OF_FILE || At_Infix_Name()) return;
      Lexical::Advance();
    }
  };
  if (At_Name()) {
    Declare(context, Parse_Name(), associativity, priority);
  } else {
    Lexical::Error("operator expected");
    skip_to_operator();
    if (At_Infix_Name()) Declare(context, Parse_Name(), associativity, priority);
  }
  while (Lexical::Current_Kind() == TOK_COMMA) {
    Lexical::Advance();
    if (!At_Infix_Name()) {
      Lexical::Error("operator expected");
      skip_to_operator();
    }
    if (At_Infix_Name()) Declare(context, Parse_Name(), associativity, priority);
  }
}

void Declare_Fixities_Ahead(const Parse_Context& context) {
  const std::vector<Lexer::Token> tokens = Rest_Of_Module();
  std::int32_t depth = 0;
  bool at_start = true;  // the token begins a declaration of the module's block
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token_Kind k = tokens[i].Kind;
    if (k == TOK_END_OF_FILE) break;
    const bool starts = at_start && depth == 0;
    if (k == TOK_LEFT_BRACE) ++depth;
    if (k == TOK_RIGHT_BRACE) {
      if (depth == 0) break;
      --depth;
    }
    at_start = depth == 0 && k == TOK_SEMI;
    if (!starts || (k != TOK_INFIX && k != TOK_INFIXL && k != TOK_INFIXR)) continue;
    // The declaration's own reading, without its messages.
    std::size_t j = i + 1;
    std::int32_t priority = 0;
    if (j < tokens.size() && tokens[j].Kind == TOK_INTEGER_LITERAL) {
      priority = std::max(Priority_Of(tokens[j].Text), 0);
      ++j;
    }
    std::vector<std::string> names;
    std::string name;
    if (const std::size_t n = Name_At(tokens, j, false, name); n > 0) {
      names.push_back(name);
      j += n;
    }
    while (j < tokens.size() && tokens[j].Kind == TOK_COMMA) {
      ++j;
      while (j < tokens.size()) {
        const Token_Kind t = tokens[j].Kind;
        if (t == TOK_SEMI || t == TOK_RIGHT_BRACE || t == TOK_END_OF_FILE) break;
        if (const std::size_t n = Name_At(tokens, j, true, name); n > 0) {
          names.push_back(name);
          j += n;
          break;
        }
        ++j;
      }
    }
    for (const std::string& op : names) {
      const std::string key = Key_Of(context, op);
      Expressions::Set_Fixity(key, context.Env != nullptr ? context.Env->Name() : std::string(), Associativity_Of(k),
                              priority);
      Declared_Ahead().insert(key);
    }
  }
}

}  // namespace Brontel::Parser::Declarations
