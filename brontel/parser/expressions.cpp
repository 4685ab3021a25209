// The expression parser: primary and atomic expressions, sections, tuples, records, infix resolution over two
// stacks, applications, lambda, let, if, case and do, and right-hand sides with guards; the forms without nodes
// of their own are desugared as they are read, by the syntax trees' desugarings.
#include "brontel/parser/expressions.hpp"

#include <algorithm>

#include "brontel/core/core_literals.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/parser/bindings.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/types.hpp"

namespace Brontel::Parser::Expressions {

namespace SE = Syntax::Expressions;
namespace SP = Syntax::Patterns;
namespace DS = Syntax::Desugaring;
using DS::Apply_Arguments;
using DS::Conditional;
using DS::New_Group;
using DS::Prelude_Constructor;
using DS::Prelude_Variable;
using Source::Source_Location;

namespace {

struct Nesting {
  std::int32_t Depth = 0;
  // Set by a prefix minus for the integer or floating literal right after it.
  bool Negated_Literal_Next = false;
};

std::int32_t& Nesting_Depth() { return Compilation::Current_Part<Nesting>().Depth; }

bool Begins_As_Constructor(std::string_view text) {
  return !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || text[0] == ':');
}

bool At_Text(std::string_view text) {
  return Lexical::Current_Kind() == TOK_IDENTIFIER && Lexical::Current_Text() == text;
}

bool At_Minus() { return At_Text("-"); }

bool& Negated_Literal_Next() { return Compilation::Current_Part<Nesting>().Negated_Literal_Next; }

// "~p" has no lowering. Wherever a pattern can begin, "~" is refused with
// its own message rather than read as an operator or left to a vaguer one.
bool At_Lazy_Pattern() { return At_Text("~"); }
void Refuse_Lazy_Pattern() {
  if (At_Lazy_Pattern()) Raise_Parse_Error("lazy patterns are not supported");
}

std::string Fresh_Name() { return Names::To_String(Names::New_Name()); }

}  // namespace

Nesting_Level::Nesting_Level() {
  if (Nesting_Depth() >= Maximum_Nesting) Raise_Parse_Error("nested too deeply");
  ++Nesting_Depth();
}

Nesting_Level::~Nesting_Level() { --Nesting_Depth(); }

// Construction operations.

Expression Operator_Expression(const Source_Location& location, std::string_view op) {
  const std::string u = Unqualified_Name(op);
  if (!u.empty() && Is_Constructor_Name(u)) return SE::Constructor(location, op);
  return SE::Variable(location, op);
}

void Skip_Semicolon_Before(Token_Kind kind) {
  if (Lexical::Current_Kind() == TOK_SEMI && Lexical::Kind_At(1) == kind) Lexical::Advance();
}

// Token tests.

bool At_Atomic_Expression() {
  if (At_Prefix_Name() && !At_Qualified_Operator()) return true;
  switch (Lexical::Current_Kind()) {
    case TOK_INTEGER_LITERAL:
    case TOK_CHARACTER_LITERAL:
    case TOK_FLOAT_LITERAL:
    case TOK_STRING_LITERAL:
    case TOK_LEFT_PAREN:
    case TOK_LEFT_BRACKET:
      return true;
    default:
      return false;
  }
}

bool At_Expression() {
  if (At_Atomic_Expression()) return true;
  if (At_Infix_Name() && At_Minus()) return true;
  switch (Lexical::Current_Kind()) {
    case TOK_LAMBDA:
    case TOK_LET:
    case TOK_DO:
    case TOK_CASE:
    case TOK_IF:
      return true;
    default:
      return false;
  }
}

bool At_Infix_Operator() { return At_Infix_Name() || At_Qualified_Operator(); }

// Primary expressions.
//
// The parsers below recurse as the input nests, each nesting level costing
// the frames on its path; the forms that do not nest further (names,
// literals, messages) and the rarer branches live in helpers of their own
// so that the frames on the path stay small.

namespace {

[[gnu::noinline]] Expression Parse_Name_Or_Literal(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  const Token_Kind kind = Lexical::Current_Kind();
  Expression e = nullptr;
  switch (kind) {
    case TOK_IDENTIFIER: {
      const std::string name = Parse_Qualified_Name();
      const std::string last = Last_Component(name);
      if (!last.empty() && Is_Constructor_Name(last))
        return SE::Constructor(l, Resolve_Name(context, name, Namespace::Constructor_Space, l));
      return SE::Variable(l, Resolve_Name(context, name, Namespace::Value_Space, l));
    }
    case TOK_INTEGER_LITERAL: {
      // Reported once here rather than wherever the literal is converted;
      // 2^31 only right after a prefix minus, as the literal -2^31.
      std::string digits = Lexical::Current_Text();
      const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
      const bool negated = Negated_Literal_Next();
      Negated_Literal_Next() = false;
      const int against = digits.size() - first == 10 ? digits.compare(first, 10, "2147483648") : 0;
      if (digits.size() - first > 10 || against > 0 || (against == 0 && digits.size() - first == 10 && !negated)) {
        Lexical::Error("the integer literal " + digits + " is beyond 32 bits");
        digits = "0";
      }
      e = SE::Integer_Literal(l, digits);
      break;
    }
    case TOK_FLOAT_LITERAL: {
      // As an integer literal's: refused once, here, rather than by each
      // translation that meets it.
      std::string image = Lexical::Current_Text();
      const bool negated = Negated_Literal_Next();
      Negated_Literal_Next() = false;
      if (!Core::Literals::Float_Fits(negated ? "-" + image : image)) {
        Lexical::Error("floating literal " + image + " out of range");
        image = "0.0";
      }
      e = SE::Float_Literal(l, image);
      break;
    }
    case TOK_CHARACTER_LITERAL:
      e = SE::Character_Literal(l, static_cast<unsigned char>(Lexical::Current_Character()));
      break;
    default:
      e = SE::String_Literal(l, Lexical::Current_Text());
      break;
  }
  Lexical::Advance();
  return e;
}

// (op), (op e) and the qualified forms; the current token is the operator.
[[gnu::noinline]] Expression Parse_Operator_Section(const Parse_Context& context, const Source_Location& l) {
  // The operator's node is a constructor for a constructor operator, as in
  // a left section.
  const std::string name = Read_Operator(context);
  Expression op = Operator_Expression(l, name);
  if (Lexical::Current_Kind() == TOK_RIGHT_PAREN) {
    Lexical::Advance();
    return op;
  }
  if (!At_Expression()) {
    Lexical::Error("syntax error in operator section");
    return op;
  }
  Expression e = Parse_Right_Section_Operand(context, name);
  if (Lexical::Current_Kind() != TOK_RIGHT_PAREN) {
    Lexical::Error("expected ')'");
    return e;
  }
  Lexical::Advance();
  return DS::Right_Section(l, op, e);
}

// (), (,,), sections, parenthesised expressions and tuples.
[[gnu::noinline]] Expression Parse_Parenthesised(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  Lexical::Advance();
  if (Lexical::Current_Kind() == TOK_RIGHT_PAREN) {
    Lexical::Advance();
    return SE::Constructor(l, "()");
  }
  if (Lexical::Current_Kind() == TOK_COMMA) {
    std::size_t commas = 0;
    while (Lexical::Current_Kind() == TOK_COMMA) {
      ++commas;
      Lexical::Advance();
    }
    if (Lexical::Current_Kind() == TOK_RIGHT_PAREN)
      Lexical::Advance();
    else
      Lexical::Error("expected ')'");
    return SE::Constructor(l, DS::Tuple_Constructor(commas));
  }
  if (At_Infix_Operator() && !(At_Minus() && Lexical::Kind_At(1) != TOK_RIGHT_PAREN))
    return Parse_Operator_Section(context, l);
  std::string section;
  Expression e = Parse_Infix_Expression(context, true, section);
  if (!section.empty()) {
    Lexical::Advance();  // the closing parenthesis the infix parser stopped at
    return SE::Apply(l, Operator_Expression(l, section), e);
  }
  e = Parse_Type_Annotation(context, e);
  if (Lexical::Current_Kind() == TOK_RIGHT_PAREN) {
    Lexical::Advance();
    return e;
  }
  if (Lexical::Current_Kind() == TOK_COMMA) return Parse_Tuple(context, e);
  Lexical::Error("expected ')'");
  return e;
}

// [], or a list form.
[[gnu::noinline]] Expression Parse_Bracketed(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  Lexical::Advance();
  if (Lexical::Current_Kind() == TOK_RIGHT_BRACKET) {
    Lexical::Advance();
    return SE::Constructor(l, "[]");
  }
  if (At_Expression()) return Parse_List_Expression(context);
  Lexical::Error("missing list");
  return SE::Constructor(l, "[]");
}

// An operator in parentheses, such as (+) or (:).
[[gnu::noinline]] Expression Parse_Operator_Name() {
  const Source_Location l = Current_Location();
  if (At_Variable()) return SE::Variable(l, Parse_Name());
  return SE::Constructor(l, Parse_Name());
}

[[noreturn, gnu::noinline]] void Raise_No_Atomic_Expression() { Raise_Parse_Error("expected an atomic expression"); }

}  // namespace

Expression Parse_Primary_Expression(const Parse_Context& context) {
  const Token_Kind kind = Lexical::Current_Kind();
  if (kind == TOK_IDENTIFIER && Is_Alphanumeric_Name(Lexical::Current_Text())) return Parse_Name_Or_Literal(context);
  if (At_Prefix_Name()) return Parse_Operator_Name();
  switch (kind) {
    case TOK_INTEGER_LITERAL:
    case TOK_FLOAT_LITERAL:
    case TOK_CHARACTER_LITERAL:
    case TOK_STRING_LITERAL:
      return Parse_Name_Or_Literal(context);
    case TOK_LEFT_PAREN:
      return Parse_Parenthesised(context);
    case TOK_LEFT_BRACKET:
      return Parse_Bracketed(context);
    default:
      Raise_No_Atomic_Expression();
  }
}

Expression Parse_Type_Annotation(const Parse_Context& context, Expression e) {
  if (Lexical::Current_Kind() != TOK_COLON_COLON) return e;
  const Source_Location l = Current_Location();
  Lexical::Advance();
  return DS::Annotation(l, e, Types::Parse_Qualified_Type(context));
}

// Atomic expressions.

namespace {

// E@inner; the current token is the "@".
[[gnu::noinline]] Expression Parse_As_Pattern(const Parse_Context& context, Expression e) {
  const std::string name = SE::Head_Name(*e);
  if (name.empty() || !SE::Arguments(*e).Is_Empty()) Lexical::Error("expected a variable before '@'");
  Lexical::Advance();
  Expression inner = Parse_Atomic_Expression(context);
  return SE::As_Pattern(e->Location, name, inner);
}

// One record label at the current token, resolved and interned.
[[gnu::noinline]] Names::Name Parse_Field_Label(const Parse_Context& context) {
  if (Lexical::Current_Kind() != TOK_IDENTIFIER || !Is_Alphanumeric_Name(Lexical::Current_Text()))
    Raise_Parse_Error("expected a field name");
  const Source_Location field_location = Current_Location();
  const std::string field = Parse_Qualified_Name();
  if (Begins_As_Constructor(Last_Component(field))) Raise_Parse_Error("expected a field name");
  return Names::To_Name(Resolve_Name(context, field, Namespace::Value_Space, field_location));
}

// The record form that braces after E make; the current token is "{".
[[gnu::noinline]] Expression Parse_Record_Braces(const Parse_Context& context, Expression e) {
  const Source_Location l = Current_Location();
  Lexical::Advance();
  std::vector<SE::Record_Field> fields;
  while (Lexical::Current_Kind() != TOK_RIGHT_BRACE) {
    const Names::Name label = Parse_Field_Label(context);
    if (Lexical::Current_Kind() != TOK_EQUAL) Raise_Parse_Error("expected '='");
    Lexical::Advance();
    fields.push_back(SE::Record_Field{label, Parse_Expression(context)});
    if (Lexical::Current_Kind() != TOK_COMMA) break;
    Lexical::Advance();
  }
  if (Lexical::Current_Kind() != TOK_RIGHT_BRACE) Raise_Parse_Error("missing '}'");
  Lexical::Advance();
  const std::string constructor = SE::Constructors::Constructor_Name(*e);
  if (!constructor.empty())
    return SE::Record_Construction(l, constructor, SE::Record_Field_Array(std::move(fields)), context.Env);
  if (fields.empty()) {
    Lexical::Error("a record update needs at least one field");
    return e;
  }
  return SE::Record_Update(l, e, SE::Record_Field_Array(std::move(fields)), context.Env);
}

}  // namespace

Expression Parse_Atomic_Expression(const Parse_Context& context) {
  Nesting_Level level;
  Expression e = Parse_Primary_Expression(context);
  if (At_Text("@")) return Parse_As_Pattern(context, e);
  while (Lexical::Current_Kind() == TOK_LEFT_BRACE) e = Parse_Record_Braces(context, e);
  return e;
}

Pattern Parse_Atomic_Pattern(const Parse_Context& context) { return Parse_Atomic_Expression(context)->To_Pattern(); }

Pattern_Array Parse_Atomic_Patterns(const Parse_Context& context) {
  std::vector<Pattern> patterns;
  while (At_Atomic_Expression()) patterns.push_back(Parse_Atomic_Expression(context)->To_Pattern());
  return Pattern_Array(std::move(patterns));
}

Pattern_Array Parse_Lambda_Patterns(const Parse_Context& context) {
  std::vector<Pattern> patterns;
  for (;;) {
    Refuse_Lazy_Pattern();
    if (!At_Atomic_Expression()) break;
    patterns.push_back(Parse_Atomic_Pattern(context));
  }
  return Pattern_Array(std::move(patterns));
}

Expression Parse_Tuple(const Parse_Context& context, Expression first) {
  Expression_Vectors rest;
  for (;;) {
    if (Lexical::Current_Kind() == TOK_COMMA) {
      Lexical::Advance();
      rest.push_back(Parse_Expression(context));
      continue;
    }
    // A tuple left open would take in everything up to the next closing
    // bracket (a list's whole tail): its type would make an error of its
    // own, naming a constructor of as many commas. The declaration is lost
    // instead, as at any other syntax error it cannot read past.
    if (Lexical::Current_Kind() != TOK_RIGHT_PAREN) Raise_Parse_Error("missing ')'");
    Lexical::Advance();
    break;
  }
  return DS::Tuple(first, rest);
}

// Lists.

Expression Parse_List_Expression(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  Expression e1 = Parse_Expression(context);
  switch (Lexical::Current_Kind()) {
    case TOK_VERTICAL_BAR:
      Lexical::Advance();
      return Parse_Qualifiers(e1, context);
    case TOK_DOT_DOT:
      Lexical::Advance();
      if (Lexical::Current_Kind() == TOK_RIGHT_BRACKET) {
        Lexical::Advance();
        return Apply_Arguments(Prelude_Variable(e1->Location, "enumFrom"), {e1});
      }
      if (At_Expression()) {
        Expression e2 = Parse_Expression(context);
        if (Lexical::Current_Kind() == TOK_RIGHT_BRACKET)
          Lexical::Advance();
        else
          Lexical::Error("missing ']'");
        return Apply_Arguments(Prelude_Variable(e1->Location, "enumFromTo"), {e1, e2});
      }
      Lexical::Error("syntax error in list expression");
      return e1;
    case TOK_COMMA: {
      Lexical::Advance();
      if (!At_Expression()) {
        Lexical::Error("expected an expression");
        return e1;
      }
      Expression e2 = Parse_Expression(context);
      if (Lexical::Current_Kind() == TOK_COMMA || Lexical::Current_Kind() == TOK_RIGHT_BRACKET) {
        Expression_Vectors elements{e1, e2};
        while (Lexical::Current_Kind() == TOK_COMMA) {
          Lexical::Advance();
          elements.push_back(Parse_Expression(context));
        }
        Expression list = DS::List(elements, l, Current_Location());
        if (Lexical::Current_Kind() == TOK_RIGHT_BRACKET)
          Lexical::Advance();
        else
          Lexical::Error("expected ']'");
        return list;
      }
      if (Lexical::Current_Kind() == TOK_DOT_DOT) {
        Lexical::Advance();
        if (Lexical::Current_Kind() == TOK_RIGHT_BRACKET) {
          Lexical::Advance();
          return Apply_Arguments(Prelude_Variable(e1->Location, "enumFromThen"), {e1, e2});
        }
        Expression e3 = Parse_Expression(context);
        if (Lexical::Current_Kind() == TOK_RIGHT_BRACKET)
          Lexical::Advance();
        else
          Lexical::Error("expected ']'");
        return Apply_Arguments(Prelude_Variable(e1->Location, "enumFromThenTo"), {e1, e2, e3});
      }
      Lexical::Error("expected ',', '..', or ']'");
      return e1;
    }
    case TOK_RIGHT_BRACKET:
      Lexical::Advance();
      return DS::Singleton(e1);
    default:
      Lexical::Error("missing list element");
      while (Lexical::Current_Kind() != TOK_RIGHT_BRACKET && Lexical::Current_Kind() != TOK_END_OF_FILE)
        Lexical::Advance();
      if (Lexical::Current_Kind() == TOK_RIGHT_BRACKET) Lexical::Advance();
      return e1;
  }
}

Expression Parse_Qualifiers(Expression head, const Parse_Context& context) {
  // Every qualifier is read first, so that the comprehension is built
  // without a native frame per qualifier.
  std::vector<DS::Qualifier> qualifiers;
  for (;;) {
    const Source_Location lq = Current_Location();
    if (Lexical::Current_Kind() != TOK_LET && !At_Expression() && !At_Lazy_Pattern())
      Raise_Parse_Error("expected a qualifier");
    qualifiers.push_back(DS::Qualifier{Parse_Statement(context), lq});
    if (Lexical::Current_Kind() == TOK_COMMA) {
      Lexical::Advance();
      continue;
    }
    if (Lexical::Current_Kind() == TOK_RIGHT_BRACKET)
      Lexical::Advance();
    else
      Lexical::Error("missing ']'");
    break;
  }
  return DS::Comprehension(head, qualifiers);
}

// Infix expressions.

Expression Parse_Expression(const Parse_Context& context) {
  Nesting_Level level;
  std::string section;
  return Parse_Type_Annotation(context, Parse_Infix_Expression(context, false, section));
}

std::string Read_Operator(const Parse_Context& context) {
  Kelm::Require(At_Infix_Operator(), "Read_Operator: no operator at the current token");
  if (At_Infix_Name()) return Parse_Name();
  const Source_Location l = Current_Location();
  const std::string op = Parse_Qualified_Operator();
  return Resolve_Name(
      context, op, Begins_As_Constructor(Unqualified_Name(op)) ? Namespace::Constructor_Space : Namespace::Value_Space,
      l);
}

namespace {

// The two stacks of one infix expression, and the steps over them.
class Infix_Parser {
 public:
  explicit Infix_Parser(const Parse_Context& context) : context_(context) {}

  // Parses one operand, with an optional prefix minus, and pushes it.
  void Parse_Operand() {
    Negated_Literal_Next() = false;
    if (At_Infix_Name() && At_Minus()) Push_Prefix_Minus();
    Push_Operand(Parse_Left_Expression(context_));
  }

  // Reduces what binds at least as tightly, then pushes OP. Two operators
  // of one priority group only when both are left or both right
  // associative; else the expression has no reading and is refused.
  [[gnu::noinline]] void Push_Operator(const std::string& op, const Source_Location& at) {
    const Fixity incoming = Fixity_Of(op);
    while (!operators_.empty()) {
      const Fixity top = Fixity_Of(operators_.back());
      if (top.Priority == incoming.Priority &&
          (top.Associativity != incoming.Associativity || top.Associativity == Associativity::None))
        Report_Mixed(at, operators_.back(), top, op, incoming);
      if (Binds_Right(top, incoming)) break;
      if (right_section_ && operators_.size() == 1) {
        // The section's own operator stays at the bottom of the stack.
        Error_At(at, "the operand of a section with '" + Display(operators_.back()) +
                         "' must bind more tightly than it");
        break;
      }
      Reduce();
    }
    operators_.push_back(op);
  }

  // For a right section (op e): OP with a stand-in left operand, so that
  // what follows is resolved against it.
  void Begin_Right_Section(const std::string& op) {
    Push_Operand(SE::Constructor(Current_Location(), "()"));
    operators_.push_back(op);
    right_section_ = true;
  }

  // The operand of a right section, once what follows OP is read.
  [[gnu::noinline]] Expression Finish_Right_Section() {
    while (operators_.size() > 1) Reduce();
    return Pop_Operand();
  }

  // Takes the operator just pushed back off for a left section.
  [[gnu::noinline]] void End_As_Section(std::string& section_operator) {
    section_operator = operators_.back();
    if (operators_.size() >= 2)
      Lexical::Error("the operand of a section with '" + section_operator + "' must bind more tightly than it");
    operators_.pop_back();
  }

  [[gnu::noinline]] Expression Finish() {
    while (!operators_.empty()) Reduce();
    return Pop_Operand();
  }

 private:
  inline static const std::string Prefix_Minus = "-prefix";

  Fixity Fixity_Of(const std::string& entry) const {
    if (entry == Prefix_Minus) return Fixity{Associativity::Left, 6, {}};
    return Get_Fixity(Fixity_Key(context_, entry));
  }

  // The operator INCOMING after TOP takes the operand between them.
  static bool Binds_Right(const Fixity& top, const Fixity& incoming) {
    return incoming.Associativity == Associativity::Left ? top.Priority < incoming.Priority
                                                         : top.Priority <= incoming.Priority;
  }

  static std::string Display(const std::string& entry) {
    return entry == Prefix_Minus ? std::string("prefix -") : Unqualified_Name(entry);
  }

  static std::string Describe(const std::string& entry, const Fixity& fixity) {
    const char* word = fixity.Associativity == Associativity::Left    ? "infixl"
                       : fixity.Associativity == Associativity::Right ? "infixr"
                                                                      : "infix";
    return "'" + Display(entry) + "' [" + word + " " + std::to_string(fixity.Priority) + "]";
  }

  [[gnu::noinline]] static void Report_Mixed(const Source_Location& at, const std::string& left,
                                             const Fixity& left_fixity, const std::string& right,
                                             const Fixity& right_fixity) {
    Error_At(at, "cannot mix " + Describe(left, left_fixity) + " and " + Describe(right, right_fixity) +
                   " in one infix expression without parentheses");
  }

  // The current token is a prefix minus.
  [[gnu::noinline]] void Push_Prefix_Minus() {
    if (!operators_.empty() && Fixity_Of(operators_.back()).Priority >= 6) {
      const std::string& top = operators_.back();
      Lexical::Error("a negation can't follow '" + (top == Prefix_Minus ? std::string("-") : top) +
                     "' unless it is in parentheses");
    }
    Lexical::Advance();
    operators_.push_back(Prefix_Minus);
    Negated_Literal_Next() =
        Lexical::Current_Kind() == TOK_INTEGER_LITERAL || Lexical::Current_Kind() == TOK_FLOAT_LITERAL;
  }

  [[gnu::noinline]] void Push_Operand(Expression e) { operands_.push_back(e); }

  Expression Pop_Operand() {
    if (operands_.empty()) Raise_Parse_Error("syntax error");
    Expression e = operands_.back();
    operands_.pop_back();
    return e;
  }

  // Pops one operator and its operands and pushes what they make.
  void Reduce() {
    const std::string op = operators_.back();
    Expression right = Pop_Operand();
    operators_.pop_back();
    if (op == Prefix_Minus) {
      operands_.push_back(DS::Negation(right));
      return;
    }
    Expression left = Pop_Operand();
    const Source_Location& l = left->Location;
    operands_.push_back(SE::Apply(l, SE::Apply(l, Operator_Expression(l, op), left), right));
  }

  const Parse_Context& context_;
  std::vector<std::string> operators_;
  std::vector<Expression> operands_;
  bool right_section_ = false;
};

}  // namespace

Expression Parse_Infix_Expression(const Parse_Context& context, bool section, std::string& section_operator) {
  section_operator.clear();
  Infix_Parser parser(context);
  parser.Parse_Operand();
  while (At_Infix_Operator()) {
    const Source_Location at = Current_Location();
    parser.Push_Operator(Read_Operator(context), at);
    if (section && Lexical::Current_Kind() == TOK_RIGHT_PAREN) {
      parser.End_As_Section(section_operator);
      break;
    }
    parser.Parse_Operand();
  }
  return parser.Finish();
}

Expression Parse_Right_Section_Operand(const Parse_Context& context, const std::string& op) {
  Nesting_Level level;
  Infix_Parser parser(context);
  parser.Begin_Right_Section(op);
  parser.Parse_Operand();
  while (At_Infix_Operator()) {
    const Source_Location at = Current_Location();
    parser.Push_Operator(Read_Operator(context), at);
    parser.Parse_Operand();
  }
  return Parse_Type_Annotation(context, parser.Finish_Right_Section());
}

// Applications, lambda, let, if, case and do.

namespace {

// The current token is the backslash.
[[gnu::noinline]] Expression Parse_Lambda(const Parse_Context& context) {
  Lexical::Advance();
  const Source_Location l = Current_Location();
  std::vector<Pattern> patterns = Parse_Lambda_Patterns(context).Elements();
  if (patterns.empty()) {
    Lexical::Error("missing lambda variable");
    patterns.push_back(SP::Wildcard(l));
  }
  if (Lexical::Current_Kind() == TOK_RIGHT_ARROW)
    Lexical::Advance();
  else
    Lexical::Error("missing ->");
  Expression body = Parse_Expression(context);
  return DS::Lambda(l, std::move(patterns), body);
}

[[gnu::noinline]] void Report_Missing_In() {
  Lexical::Error("expected 'in' or a binding at " + Lexical::Current_Description());
}

// The current token is "let".
[[gnu::noinline]] Expression Parse_Let(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  Syntax::Bindings::Reference group = New_Group(false);
  Lexical::Advance();
  Bindings::Parse_Bindings(context, *group);
  if (Lexical::Current_Kind() == TOK_IN)
    Lexical::Advance();
  else
    Report_Missing_In();
  Expression body = Parse_Expression(context);
  return SE::Let(l, group, body);
}

// A case alternative can begin here: a pattern, or a negative literal.
bool At_Alternative() {
  if (At_Atomic_Expression() || At_Lazy_Pattern()) return true;
  if (!At_Infix_Name() || !At_Minus()) return false;
  const Token_Kind next = Lexical::Kind_At(1);
  return next == TOK_INTEGER_LITERAL || next == TOK_FLOAT_LITERAL;
}

// The current token is "case".
[[gnu::noinline]] Expression Parse_Case(const Parse_Context& context) {
  Lexical::Advance();
  const Source_Location l = Current_Location();
  const std::string n = Fresh_Name();
  Expression scrutinee = Parse_Expression(context);
  Syntax::Bindings::Reference group = New_Group(true);
  if (Lexical::Current_Kind() == TOK_OF)
    Lexical::Advance();
  else
    Lexical::Error("missing 'of'");
  std::size_t alternatives = 0;
  Sequences::Parse_Sequence(
      context, Parse_Alternative, At_Alternative, "missing ';' before this alt", [&](const Alternative& a) {
        group->Add_Equation(a.Pattern->Location, n, Pattern_Array({a.Pattern}), a.Expression, a.Fall_Through);
        ++alternatives;
      });
  if (alternatives == 0) {
    // Nothing to choose from: the error stands for the case, which then
    // types as anything rather than as a name that is nowhere bound.
    Lexical::Error("a case needs at least one alternative");
    return Prelude_Variable(l, "undefined");
  }
  const Source_Location& s = scrutinee->Location;
  return SE::Let(l, group, SE::Apply(s, SE::Variable(s, n), scrutinee));
}

// The current token is "if".
[[gnu::noinline]] Expression Parse_If(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  Lexical::Advance();
  Expression condition = Parse_Expression(context);
  Skip_Semicolon_Before(TOK_THEN);
  if (Lexical::Current_Kind() != TOK_THEN) {
    Lexical::Error("missing 'then'");
    return Conditional(l, condition, Prelude_Constructor(l, "True"), Prelude_Constructor(l, "False"));
  }
  Lexical::Advance();
  Expression then_part = Parse_Expression(context);
  Skip_Semicolon_Before(TOK_ELSE);
  Expression else_part = nullptr;
  if (Lexical::Current_Kind() == TOK_ELSE) {
    Lexical::Advance();
    else_part = Parse_Expression(context);
  } else {
    Lexical::Error("missing 'else'");
    else_part = Prelude_Constructor(l, "False");
  }
  return Conditional(l, condition, then_part, else_part);
}

bool At_Statement() { return At_Expression() || At_Lazy_Pattern(); }

// The current token is "do".
[[gnu::noinline]] Expression Parse_Do(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  Lexical::Advance();
  DS::Statement_Lists statements;
  Sequences::Parse_Sequence(context, Parse_Statement, At_Statement, "missing ';' before this statement",
                            [&statements](Statement s) { statements.push_back(std::move(s)); });
  return DS::Do_Block(statements, context.Env, l);
}

[[noreturn, gnu::noinline]] void Raise_No_Expression() {
  Raise_Parse_Error("expected an expression at " + Lexical::Current_Description());
}

}  // namespace

Expression Parse_Left_Expression(const Parse_Context& context) {
  if (At_Atomic_Expression()) {
    Expression e = Parse_Atomic_Expression(context);
    while (At_Atomic_Expression()) {
      const Source_Location l = Current_Location();
      Expression a = Parse_Atomic_Expression(context);
      e = SE::Apply(l, e, a);
    }
    return e;
  }
  switch (Lexical::Current_Kind()) {
    case TOK_LAMBDA:
      return Parse_Lambda(context);
    case TOK_LET:
      return Parse_Let(context);
    case TOK_CASE:
      return Parse_Case(context);
    case TOK_IF:
      return Parse_If(context);
    case TOK_DO:
      return Parse_Do(context);
    default:
      Raise_No_Expression();
  }
}

Statement Parse_Statement(const Parse_Context& context) {
  Refuse_Lazy_Pattern();
  Statement s;
  s.Location = Current_Location();
  if (Lexical::Current_Kind() == TOK_LET) {
    Syntax::Bindings::Reference group = New_Group(false);
    Lexical::Advance();
    Bindings::Parse_Bindings(context, *group);
    if (Lexical::Current_Kind() == TOK_IN) {
      Lexical::Advance();
      Expression body = Parse_Expression(context);
      s.Class = Statement_Class::EXPRESSION_STATEMENT;
      s.Expression = SE::Let(s.Location, group, body);
    } else {
      s.Class = Statement_Class::LET_STATEMENT;
      s.Bindings = group;
    }
    return s;
  }
  Expression e = Parse_Expression(context);
  if (Lexical::Current_Kind() == TOK_LEFT_ARROW) {
    s.Class = Statement_Class::BINDING_STATEMENT;
    s.Pattern = e->To_Pattern();
    Lexical::Advance();
    s.Value = Parse_Expression(context);
  } else {
    s.Class = Statement_Class::EXPRESSION_STATEMENT;
    s.Expression = e;
  }
  return s;
}

// Right-hand sides and case alternatives.

Right_Hand_Side Parse_Right_Hand_Side(const Parse_Context& context, Token_Kind separator) {
  const Source_Location l = Current_Location();
  if (Lexical::Current_Kind() == TOK_VERTICAL_BAR) {
    const std::string n = Fresh_Name();
    return Right_Hand_Side{Parse_Guards(context, separator, SE::Variable(l, n)), n};
  }
  Lexical::Expect(separator, TOK_IDENTIFIER);
  return Right_Hand_Side{Parse_Expression(context), {}};
}

namespace {

using DS::Guarded;

// One "| guards -> body" of a chain; the current token is the bar.
[[gnu::noinline]] Guarded Parse_Guarded(const Parse_Context& context, Token_Kind separator) {
  Guarded g;
  g.Location = Current_Location();
  Lexical::Advance();  // the bar
  g.Guards.push_back(Parse_Expression(context));
  while (Lexical::Current_Kind() == TOK_COMMA) {
    Lexical::Advance();
    g.Guards.push_back(Parse_Expression(context));
  }
  Lexical::Expect(separator, TOK_IDENTIFIER);
  g.Body = Parse_Expression(context);
  return g;
}

}  // namespace

Expression Parse_Guards(const Parse_Context& context, Token_Kind separator, Expression fall) {
  // Every guarded body is read first, so that a long chain needs no native
  // frame per guard.
  std::vector<Guarded> chain;
  do {
    chain.push_back(Parse_Guarded(context, separator));
  } while (Lexical::Current_Kind() == TOK_VERTICAL_BAR);
  return DS::Guard_Chain(chain, fall);
}

Alternative Parse_Alternative(const Parse_Context& context) {
  Refuse_Lazy_Pattern();
  Expression e = Parse_Expression(context);
  Alternative a;
  a.Pattern = e->To_Pattern();
  Right_Hand_Side r = Parse_Right_Hand_Side(context, TOK_RIGHT_ARROW);
  if (Lexical::Current_Kind() == TOK_WHERE) {
    const Source_Location w = Current_Location();
    Syntax::Bindings::Reference group = New_Group(false);
    Lexical::Advance();
    Bindings::Parse_Bindings(context, *group);
    r.Expression = SE::Let(w, group, r.Expression);
  }
  a.Expression = r.Expression;
  a.Fall_Through = r.Fall_Through;
  return a;
}

}  // namespace Brontel::Parser::Expressions
