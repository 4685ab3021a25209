// The expression parser: operator fixities, infix resolution, primary and atomic expressions, applications,
// lambda, let, if, case and do, lists and comprehensions, and right-hand sides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/parser/lexer.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/parser.hpp"
#include "brontel/syntax/syntax_bindings.hpp"
#include "brontel/syntax/syntax_desugaring.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "brontel/syntax/syntax_patterns.hpp"

namespace Brontel::Parser::Expressions {

using Expression = Syntax::Expressions::Reference;
using Pattern = Syntax::Patterns::Reference;
// Indexed from 1.
using Pattern_Array = Syntax::Patterns::Reference_Array;
using Expression_Vectors = std::vector<Expression>;

// Operator fixities.

enum class Associativity : std::uint8_t { Left = 0, Right = 1, None = 2 };

struct Fixity {
  Expressions::Associativity Associativity = Expressions::Associativity::Left;
  std::int32_t Priority = 9;  // 0 to 9
  std::string Module;         // the declaring module, or empty
  friend bool operator==(const Fixity&, const Fixity&) = default;
};

// Operator keys to their fixities; one table for the compilation state,
// never cleared.
using Fixity_Maps = std::unordered_map<std::string, Fixity>;

struct Fixity_Definition {
  std::string Name;  // the key
  std::string Module;
  Expressions::Associativity Associativity = Expressions::Associativity::Left;
  std::int32_t Priority = 9;
};

// Indexed from 1.
using Fixity_Definition_Array = Bounded_Array<Fixity_Definition>;

// The compilation state's table.
Fixity_Maps& Fixity_Table();
// Left 9, except Right 5 for ":"; never stored.
Fixity Default_Fixity(std::string_view key);
// A fixity declaration of the module being parsed for the operator as
// written; a second one for the same key warns and replaces the first.
void Declare_Fixity(const Parse_Context& context, std::string_view name, Associativity associativity,
                    std::int32_t priority);
// Stores a module image's entry under the key as given, replacing any.
void Set_Fixity(std::string_view name, std::string_view module, Associativity associativity, std::int32_t priority);
// Every entry, in the table's order.
Fixity_Definition_Array Iterate_Fixities();
// The key under which an operator as written is looked up in the context.
std::string Fixity_Key(const Parse_Context& context, std::string_view op);
// The entry of the key, else its default.
Fixity Get_Fixity(std::string_view key);
std::int32_t Fixity_Priority(const Parse_Context& context, std::string_view op);

// Construction operations.

// A constructor node when the operator's unqualified part is a constructor
// text, else a variable node; either keeps the whole text.
Expression Operator_Expression(const Source::Source_Location& location, std::string_view op);
// Skips a semicolon that stands right before a token of the kind.
void Skip_Semicolon_Before(Token_Kind kind);

// Token tests.

bool At_Atomic_Expression();
bool At_Expression();
bool At_Infix_Operator();

// Primary and atomic expressions.

Expression Parse_Primary_Expression(const Parse_Context& context);
// E unchanged unless "::" and a qualified type follow: then let x :: t; x = E in x.
Expression Parse_Type_Annotation(const Parse_Context& context, Expression e);
Expression Parse_Atomic_Expression(const Parse_Context& context);
Pattern Parse_Atomic_Pattern(const Parse_Context& context);
// Atomic expressions read as patterns while one can begin; possibly none.
Pattern_Array Parse_Atomic_Patterns(const Parse_Context& context);
Pattern_Array Parse_Lambda_Patterns(const Parse_Context& context);
// The rest of a tuple whose first element is parsed; the current token is
// the comma after it.
Expression Parse_Tuple(const Parse_Context& context, Expression first);

// Lists. Precondition of Parse_List_Expression: the "[" is consumed and an
// expression begins.
Expression Parse_List_Expression(const Parse_Context& context);
// The qualifiers after the "|" of [HEAD | ...], up to the closing bracket.
Expression Parse_Qualifiers(Expression head, const Parse_Context& context);

// Infix expressions.

// A full expression: an infix expression with an optional annotation.
Expression Parse_Expression(const Parse_Context& context);
// With SECTION, an expression that ends as a left section "e op)" returns e
// and sets SECTION_OPERATOR to op (empty otherwise).
Expression Parse_Infix_Expression(const Parse_Context& context, bool section, std::string& section_operator);
// The operand e of a right section (op e), OP read and e beginning: every
// operator of e must bind more tightly than OP (or, like OP, to the right).
Expression Parse_Right_Section_Operand(const Parse_Context& context, const std::string& op);
// Precondition: At_Infix_Operator.
std::string Read_Operator(const Parse_Context& context);

// Applications, lambda, let, if, case and do.

using Statement = Syntax::Desugaring::Statement;
using Statement_Class = Syntax::Desugaring::Statement_Class;

Expression Parse_Left_Expression(const Parse_Context& context);
Statement Parse_Statement(const Parse_Context& context);

// Right-hand sides and case alternatives.

struct Right_Hand_Side {
  Expressions::Expression Expression = nullptr;
  std::string Fall_Through;  // empty without guards
};

struct Alternative {
  Expressions::Pattern Pattern = nullptr;
  Expressions::Expression Expression = nullptr;
  std::string Fall_Through;
};

// SEPARATOR is TOK_EQUAL for equations, TOK_RIGHT_ARROW for alternatives.
Right_Hand_Side Parse_Right_Hand_Side(const Parse_Context& context, Token_Kind separator);
// A chain of guards at the current "|", yielding FALL when none holds.
Expression Parse_Guards(const Parse_Context& context, Token_Kind separator, Expression fall);
Alternative Parse_Alternative(const Parse_Context& context);

// Nesting. Every parser whose recursion follows the input's nesting enters
// one level; past the bound the parse ends with a diagnostic.
inline constexpr std::int32_t Maximum_Nesting = 400;
class Nesting_Level {
 public:
  Nesting_Level();
  ~Nesting_Level();
  Nesting_Level(const Nesting_Level&) = delete;
  Nesting_Level& operator=(const Nesting_Level&) = delete;
};

}  // namespace Brontel::Parser::Expressions

namespace Brontel::Parser::Sequences {

// A braced sequence of items, each passed to HANDLER in source order; empty
// items are allowed anywhere; MISSING_SEMICOLON is raised when an item
// follows another without a ';': the items read are not what was meant (a
// line indented wrongly), and what the rest would be reported for follows
// from it.
template <class Item_Parser, class Can_Begin, class Handler>
void Parse_Sequence(const Parse_Context& context, Item_Parser item_parser, Can_Begin can_begin,
                    std::string_view missing_semicolon, Handler handler) {
  Lexical::Expect_Left_Brace();
  for (;;) {
    while (Lexical::Current_Kind() == TOK_SEMI) Lexical::Advance();
    if (!can_begin()) break;
    handler(item_parser(context));
    if (Lexical::Current_Kind() != TOK_SEMI) break;
  }
  if (Lexical::Current_Kind() != TOK_RIGHT_BRACE && can_begin()) Raise_Parse_Error(missing_semicolon);
  Lexical::Close_Block();
}

}  // namespace Brontel::Parser::Sequences
