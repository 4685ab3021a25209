// Parser core: the rules for names (case, brackets, back ticks, glued dots) decided in one place.
#include "brontel/parser/parser.hpp"

#include <algorithm>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/parser/lexical.hpp"

namespace Brontel::Parser {

namespace {

// Decides what counts as a name by looking at the current lexer session's tokens, and turns runs
// of tokens into name texts. The At_ tests only look ahead, while the Parse_ readers advance the
// lexer, so a caller tests first and then reads; several readers require it. Qualified names are
// put together from separate tokens, which belong together only when no blank lies between them.
// The table of loaded modules and the primitive test are parts obtained from the current
// compilation state, and they must be set before they have an effect.
struct Loaded_Modules_Hook {
  Loaded_Modules_Abstraction* Table = nullptr;
};

// Returns a reference to the stored pointer, so Set_Loaded_Modules can assign through it; the
// pointer is null until then.
Loaded_Modules_Abstraction*& Loaded_Modules() { return Compilation::Current_Part<Loaded_Modules_Hook>().Table; }

bool Is_Upper(char c) { return c >= 'A' && c <= 'Z'; }

// The token's fields at an offset, 0 being the current token.
Token_Kind Kind_Of(std::size_t offset) { return offset == 0 ? Lexical::Current_Kind() : Lexical::Kind_At(offset); }
std::string Text_Of(std::size_t offset) { return Lexical::Text_At(offset); }

// Token B is glued to token A: an identifier on A's line, beginning where
// A's text ends.
bool Glued(std::size_t a, std::size_t b) {
  // Operators are TOK_IDENTIFIER too, so "." and ".+" pass this test as well as alphanumeric
  // names.
  if (Kind_Of(b) != TOK_IDENTIFIER) return false;
  if (Lexical::Line_At(b) != Lexical::Line_At(a)) return false;
  // A token M at column 5 has one character, so a glued token must begin at column 6. Both sides
  // are widened to one signed type before they are compared.
  return static_cast<std::int64_t>(Lexical::Column_At(b)) ==
         static_cast<std::int64_t>(Lexical::Column_At(a)) + static_cast<std::int64_t>(Text_Of(a).size());
}

// The counterpart of Glued for readers that have already consumed the earlier token: they save its
// line and end column before advancing and test the new current token against them.
bool At_Glued(std::int32_t line, std::int64_t column) {
  return Lexical::Current_Kind() == TOK_IDENTIFIER && Lexical::Current_Line() == line &&
         Lexical::Current_Column() == column;
}

std::int64_t Column_After_Current() {
  return static_cast<std::int64_t>(Lexical::Current_Column()) + static_cast<std::int64_t>(Lexical::Current_Text().size());
}

}  // namespace

void Set_Loaded_Modules(Loaded_Modules_Abstraction* table) { Loaded_Modules() = table; }

namespace {
Primitive_Names& Known_Primitives() { return Compilation::Current_Part<Primitive_Names>(); }
}  // namespace

void Set_Primitive_Names(Primitive_Names known) { Known_Primitives() = std::move(known); }

// An empty function is tested before it is called, since calling an empty std::function throws.
bool Is_Known_Primitive(std::string_view name) { return !Known_Primitives() || Known_Primitives()(name); }

Scopes::Instance* Module_Scope(Environment_Reference env) {
  if (env == nullptr || Loaded_Modules() == nullptr) return nullptr;
  return Loaded_Modules()->Module_Scope(env);
}

// Fills both fields from the environment, the scope through the loaded modules table.
// Set_Environment changes Env alone, so switching modules with it leaves the earlier module's
// scope in place until Set_Scope is called.
void Create_Context(Parse_Context& context, Environment_Reference env) {
  context.Env = env;
  context.Scope = Module_Scope(env);
}

void Set_Environment(Parse_Context& context, Environment_Reference env) { context.Env = env; }

void Set_Scope(Parse_Context& context, Scopes::Instance* scope) { context.Scope = scope; }

Environment_Reference Context_Environment(const Parse_Context& context) { return context.Env; }

Scopes::Instance* Context_Scope(const Parse_Context& context) { return context.Scope; }

void Raise_Parse_Error(std::string_view message) {
  Lexical::Error(message);
  throw Parse_Error(std::string(message));
}

void Raise_Reported_Parse_Error(std::string_view message, std::int32_t errors_before) {
  // A count no higher than ERRORS_BEFORE means nothing was reported since, so one error is added
  // here. Without it the exception could end a parse that still looks successful by its error
  // count.
  if (Errors::Error_Count() <= errors_before) Lexical::Error("syntax error");
  throw Parse_Error(std::string(message));
}

bool Is_Alphanumeric_Name(std::string_view text) {
  Kelm::Require(!text.empty(), "name class of an empty text");
  // Read as unsigned because a plain char may be signed, and Latin-1 letters would then be
  // negative and fail the test against 192.
  unsigned char c = static_cast<unsigned char>(text[0]);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#') return true;
  // 215 and 247 are the multiplication and division signs, which sit among the Latin-1 letters and
  // therefore count as symbolic.
  return c >= 192 && c != 215 && c != 247;
}

bool Is_Symbolic_Name(std::string_view text) { return !Is_Alphanumeric_Name(text); }

bool Is_Constructor_Name(std::string_view text) {
  Kelm::Require(!text.empty(), "name class of an empty text");
  return Is_Upper(text[0]) || text[0] == ':';
}

bool At_Identifier() { return Lexical::Current_Kind() == TOK_IDENTIFIER; }

bool At_Prefix_Name() {
  Token_Kind kind = Lexical::Current_Kind();
  if (kind == TOK_IDENTIFIER) return Is_Alphanumeric_Name(Lexical::Current_Text());
  // (+) is a prefix name but (x) is not: brackets around an alphanumeric name are left to the
  // caller as ordinary parentheses.
  return kind == TOK_LEFT_PAREN && Lexical::Kind_At(1) == TOK_IDENTIFIER && Is_Symbolic_Name(Lexical::Text_At(1)) &&
         Lexical::Kind_At(2) == TOK_RIGHT_PAREN;
}

bool At_Infix_Name() {
  Token_Kind kind = Lexical::Current_Kind();
  if (kind == TOK_IDENTIFIER) return Is_Symbolic_Name(Lexical::Current_Text());
  return kind == TOK_BACK_TICK && Lexical::Kind_At(1) == TOK_IDENTIFIER &&
         Is_Alphanumeric_Name(Lexical::Text_At(1)) && Lexical::Kind_At(2) == TOK_BACK_TICK;
}

bool At_Name() { return At_Prefix_Name() || At_Infix_Name(); }

// At_Name comes first because Current_Name requires it.
bool At_Constructor() { return At_Name() && Is_Constructor_Name(Current_Name()); }

bool At_Prefix_Constructor() { return At_Prefix_Name() && At_Constructor(); }

bool At_Infix_Constructor() { return At_Infix_Name() && At_Constructor(); }

// At_Name is needed as well: At_Constructor is also false at a token that is no name at all.
bool At_Variable() { return At_Name() && !At_Constructor(); }

bool At_Prefix_Variable() { return At_Prefix_Name() && At_Variable(); }

bool At_Infix_Variable() { return At_Infix_Name() && At_Variable(); }

bool At_Qualified_Operator() { return Qualified_Operator_Length() > 0; }

std::string Current_Name() {
  Kelm::Require(At_Name(), "Current_Name not at a name");
  return Lexical::Current_Kind() == TOK_IDENTIFIER ? Lexical::Current_Text() : Lexical::Text_At(1);
}

std::string Parse_Name() {
  // The text is copied before the tokens are consumed, as Current_Name reads from the current
  // position.
  std::string name = Current_Name();
  int tokens = Lexical::Current_Kind() == TOK_IDENTIFIER ? 1 : 3;
  for (int i = 0; i < tokens; ++i) Lexical::Advance();
  return name;
}

std::size_t Qualified_Operator_Length() {
  const bool quoted = Lexical::Current_Kind() == TOK_BACK_TICK;
  // G is the offset of the module component being examined; an opening back tick moves it to 1.
  std::size_t g = quoted ? 1 : 0;
  if (Kind_Of(g) != TOK_IDENTIFIER || !Is_Upper(Text_Of(g)[0])) return 0;
  for (;;) {
    if (!Glued(g, g + 1)) return 0;
    const std::string dot = Text_Of(g + 1);
    if (dot == ".") {
      if (!Glued(g + 1, g + 2)) return 0;
      const std::string component = Text_Of(g + 2);
      if (Is_Upper(component[0])) {
        // In back ticks a capitalised component may be the name itself or another qualifier; the
        // closing tick decides. For a quoted M.Con, G is 1, Con is at 3 and the tick at 4, which
        // gives 5 tokens.
        if (quoted && Lexical::Kind_At(g + 3) == TOK_BACK_TICK) return g + 4;
        g += 2;
        continue;
      }
      if (quoted && Is_Alphanumeric_Name(component) && Lexical::Kind_At(g + 3) == TOK_BACK_TICK) return g + 4;
      // An unquoted M.f is no operator, so the answer is 0 and Parse_Qualified_Name can read it.
      return 0;
    }
    // An operator glued to its module: the lexer makes M.+ the tokens M and .+.
    if (!quoted && dot.size() >= 2 && dot[0] == '.' && dot[1] != '.' && Is_Symbolic_Name(dot)) return g + 2;
    // Two leading dots are refused, so M followed by a glued ".." is not taken for a qualified
    // operator.
    return 0;
  }
}

std::string Parse_Qualified_Operator() {
  // Measured once before the loop, because each Advance shifts the offsets the scan relies on.
  const std::size_t length = Qualified_Operator_Length();
  Kelm::Require(length > 0, "Parse_Qualified_Operator not at a qualified operator");
  std::string result;
  for (std::size_t i = 0; i < length; ++i) {
    if (Lexical::Current_Kind() != TOK_BACK_TICK) result += Lexical::Current_Text();
    Lexical::Advance();
  }
  return result;
}

std::string Parse_Qualified_Name() {
  Kelm::Require(At_Identifier(), "Parse_Qualified_Name not at an identifier");
  std::string result = Lexical::Current_Text();
  bool is_con = Is_Constructor_Name(result);
  std::int32_t line = Lexical::Current_Line();
  std::int64_t column = Column_After_Current();
  Lexical::Advance();
  // Only a constructor qualifies what follows: x.y is x composed with y.
  while (is_con && At_Glued(line, column)) {
    const std::string text = Lexical::Current_Text();
    if (text[0] != '.') break;
    if (text.size() > 1) {
      // For Prelude.+ the token ".+" already carries its dot and is appended whole, ending the
      // name. A token beginning ".." is left unconsumed for the caller.
      if (text[1] != '.') {
        result += text;
        Lexical::Advance();
      }
      break;
    }
    // The position after the dot is saved before the dot is consumed. If nothing glued follows, an
    // error is reported and the result keeps only the part before the dot.
    line = Lexical::Current_Line();
    column = static_cast<std::int64_t>(Lexical::Current_Column()) + 1;
    Lexical::Advance();
    if (!At_Glued(line, column)) {
      Lexical::Error("expected a name after '.'");
      break;
    }
    const std::string component = Lexical::Current_Text();
    result += '.';
    result += component;
    // A component that is no constructor ends the loop: M.f.g is read as M.f, and the second dot
    // stays for the caller as composition.
    is_con = Is_Constructor_Name(component);
    column = Column_After_Current();
    Lexical::Advance();
  }
  return result;
}

std::string Parse_Module_Name() {
  Kelm::Require(At_Prefix_Name(), "Parse_Module_Name not at a prefix name");
  std::string result;
  for (;;) {
    const std::int32_t line = Lexical::Current_Line();
    std::int64_t column = Column_After_Current();
    result += Lexical::Current_Text();
    Lexical::Advance();
    // Only a lone glued "." continues the name, so Data.List takes three tokens. The case of later
    // components is not checked here.
    if (!(At_Glued(line, column) && Lexical::Current_Text() == ".")) return result;
    Lexical::Advance();
    ++column;
    if (!At_Glued(line, column)) {
      Lexical::Error("expected a module name component after '.'");
      return result;
    }
    result += '.';
  }
}

Source::Source_Location Current_Location() {
  return Source::To_Location(Lexical::Current_File_Name(), Lexical::Current_Line(),
                             std::max<std::int32_t>(Lexical::Current_Column(), 1));
}

std::string Unqualified_Name(std::string_view text) {
  std::size_t position = 0;
  // Each round skips one capitalised part and its dot. Data.List.map stops at map and M.+ at +,
  // while M.N.Con reaches Con, finds no further dot and is returned whole.
  while (position < text.size() && Is_Upper(text[position])) {
    std::size_t dot = text.find('.', position);
    if (dot == std::string_view::npos) return std::string(text);
    position = dot + 1;
  }
  return std::string(text.substr(position));
}

// Cuts at the last dot whatever the case of the parts, so M.N.Con gives Con, where
// Unqualified_Name keeps it whole.
std::string Last_Component(std::string_view text) {
  std::size_t dot = text.rfind('.');
  return std::string(dot == std::string_view::npos ? text : text.substr(dot + 1));
}

void Error_At(const Source::Source_Location& location, std::string_view message) {
  Errors::Error(Source::File_Name(location), Source::Line(location), Source::Column(location), message, false);
}

std::string Resolve_Name(const Parse_Context& context, std::string_view name, Namespace space,
                         const Source::Source_Location& location) {
  if (context.Scope == nullptr) return std::string(name);
  std::string resolved, message;
  context.Scope->Resolve(name, space, resolved, message);
  // A message does not stop the parse: it is reported and the scope's result is still returned, so
  // the caller must judge failure by the error count.
  if (!message.empty()) Error_At(location, message);
  return resolved;
}

}  // namespace Brontel::Parser
