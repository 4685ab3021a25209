// Parser core: the parse context, the parser's exception, name tests and readers shared by every parser.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/scopes.hpp"
#include "brontel/foundations/source.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Parser {

// The module environment a parser compiles into: the fixity keys, the types
// parser and the record and pattern-bind nodes ask it for names, types,
// classes and fields.
using Environment_Reference = Environment::Abstraction*;

// Which environment a parser compiles into and which module scope resolves
// its qualified names; it refers to both and owns neither. Null when none.
class Parse_Context {
 public:
  Environment_Reference Env = nullptr;
  Scopes::Instance* Scope = nullptr;
};

// What the parser core asks of the table of loaded modules, which the
// module loader keeps: the scope recorded for an environment's module.
class Loaded_Modules_Abstraction {
 public:
  virtual ~Loaded_Modules_Abstraction() = default;
  // The scope recorded for the environment's module; null when the table
  // records none, or records another environment under that name.
  virtual Scopes::Instance* Module_Scope(Environment_Reference env) = 0;
};

// Sets the table the parser core asks (null for none); it is referred to,
// not owned.
void Set_Loaded_Modules(Loaded_Modules_Abstraction* table);
// The scope the table records for the environment; null for a null
// environment or when no table is set.
Scopes::Instance* Module_Scope(Environment_Reference env);

// Whether the machine's runtime defines a name: a foreign import of a
// "#name" it does not define is refused where it is declared. The session
// sets it; unset, every name is taken.
using Primitive_Names = std::function<bool(std::string_view name)>;
void Set_Primitive_Names(Primitive_Names known);
bool Is_Known_Primitive(std::string_view name);

void Create_Context(Parse_Context& context, Environment_Reference env);
void Set_Environment(Parse_Context& context, Environment_Reference env);
void Set_Scope(Parse_Context& context, Scopes::Instance* scope);
Environment_Reference Context_Environment(const Parse_Context& context);
Scopes::Instance* Context_Scope(const Parse_Context& context);

// Reports the message as an error at the current token, then raises
// Parse_Error with it.
[[noreturn]] void Raise_Parse_Error(std::string_view message);
// Raises Parse_Error with the message for an error already reported since
// the error count was ERRORS_BEFORE; when none was, first reports
// "syntax error" at the current token.
[[noreturn]] void Raise_Reported_Parse_Error(std::string_view message, std::int32_t errors_before);

// The parser's exception, raised where nothing meaningful can be produced.
// Success is judged by the error count, so it is raised only through the two
// operations above, each of which leaves an error diagnostic behind: a module
// cut short can never pass as parsed.
class Parse_Error : public Kelm::Exception {
 public:
  const char* Full_Name() const noexcept override { return "BRONTEL.PARSER.PARSE_ERROR"; }

 private:
  explicit Parse_Error(std::string message) : Kelm::Exception(std::move(message)) {}
  friend void Raise_Parse_Error(std::string_view message);
  friend void Raise_Reported_Parse_Error(std::string_view message, std::int32_t errors_before);
};

// The namespace code that a scope resolves in: variable, data constructor,
// type constructor, class.
using Namespace = Scopes::Name_Space;

// Name classes of a text, by its first character. Precondition: not empty.
// Alphanumeric: an ASCII or Latin-1 letter, '_' or '#'; symbolic: any other.
bool Is_Alphanumeric_Name(std::string_view text);
bool Is_Symbolic_Name(std::string_view text);
// 'A' to 'Z' or ':'.
bool Is_Constructor_Name(std::string_view text);

// Token tests at the current token of the current session; they consume
// nothing. A prefix name is an alphanumeric identifier or a parenthesised
// operator; an infix name an operator or a back-quoted alphanumeric name.
bool At_Identifier();
bool At_Prefix_Name();
bool At_Infix_Name();
bool At_Name();
bool At_Constructor();
bool At_Prefix_Constructor();
bool At_Infix_Constructor();
bool At_Variable();
bool At_Prefix_Variable();
bool At_Infix_Variable();
bool At_Qualified_Operator();

// The name at the current token (inside the brackets for the parenthesised
// and back-quoted forms). Precondition: At_Name.
std::string Current_Name();
// Current_Name, consuming its one or three tokens. Precondition: At_Name.
std::string Parse_Name();
// The number of tokens of a qualified operator at the current token (M.+,
// M.N.+, or a back-quoted M.f, M.Con, M.N.f), 0 when there is none.
std::size_t Qualified_Operator_Length();
// Its tokens' texts joined, back ticks left out, consuming them.
// Precondition: At_Qualified_Operator.
std::string Parse_Qualified_Operator();
// A name that may be qualified by glued constructor components, such as
// Data.List.map, M.N.Con or Prelude.+. Precondition: At_Identifier.
std::string Parse_Qualified_Name();
// A dotted module name written without blanks. Precondition: At_Prefix_Name.
std::string Parse_Module_Name();
// The current token's location, its column at least 1.
Source::Source_Location Current_Location();

// The text without its leading module qualifiers (Data.List.map gives map;
// M.N.Con stays whole).
std::string Unqualified_Name(std::string_view text);
// The part after the last '.', the whole text when there is none.
std::string Last_Component(std::string_view text);

// Reports an error at the location, under its file's simple name.
void Error_At(const Source::Source_Location& location, std::string_view message);
// The name to use for a possibly qualified name: unchanged without a scope;
// else what the scope resolves it to, its message reported at the location.
std::string Resolve_Name(const Parse_Context& context, std::string_view name, Namespace space,
                         const Source::Source_Location& location);

}  // namespace Brontel::Parser
