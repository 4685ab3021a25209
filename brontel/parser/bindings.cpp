// The bindings parser: classifies each left-hand side (prefix, infix or parenthesised function, or pattern),
// parses signatures and right-hand sides, and turns pattern bindings into ordinary equations.
#include "brontel/parser/bindings.hpp"

#include <vector>

#include "brontel/foundations/names.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/types.hpp"

namespace Brontel::Parser::Bindings {

namespace SE = Syntax::Expressions;
namespace SP = Syntax::Patterns;
using Expressions::Pattern;
using Expressions::Pattern_Array;
using Source::Source_Location;

namespace {

bool At_Lazy_Pattern() { return Lexical::Current_Kind() == TOK_IDENTIFIER && Lexical::Current_Text() == "~"; }

std::vector<Pattern> Concatenate(std::vector<Pattern> first, const Pattern_Array& second) {
  for (Pattern p : second.Elements()) first.push_back(p);
  return first;
}

// A constructor without arguments takes the atomic patterns that follow
// (Just x, Cons a b).
[[gnu::noinline]] Pattern Complete(const Parse_Context& context, Pattern p, const Source_Location& location) {
  if (p->Is_Constructor() && p->Arguments().Is_Empty() && Expressions::At_Atomic_Expression())
    return SP::Constructor(location, p->Constructor_Name(), Expressions::Parse_Atomic_Patterns(context));
  return p;
}

[[gnu::noinline]] Function_Head Pattern_Or_Infix(const Parse_Context& context, Pattern p,
                                                 const Source_Location& location) {
  Pattern left = Complete(context, p, location);
  if (Lexical::Current_Kind() == TOK_EQUAL || Lexical::Current_Kind() == TOK_VERTICAL_BAR)
    return Function_Head{{}, Pattern_Array({left})};
  if (At_Lazy_Pattern()) Raise_Parse_Error("lazy patterns are not supported");
  if (!At_Infix_Name()) Raise_Parse_Error("syntax error");
  const std::string op = Parse_Name();
  const Source_Location right_location = Current_Location();
  Pattern right = Complete(context, Expressions::Parse_Atomic_Pattern(context), right_location);
  if (op[0] == ':')
    return Function_Head{{}, Pattern_Array({SP::Constructor(location, op, Pattern_Array({left, right}))})};
  return Function_Head{op, Pattern_Array({left, right})};
}

[[gnu::noinline]] Function_Head Parse_Left_Hand_Side(const Parse_Context& context, const Source_Location& location) {
  const Token_Kind kind = Lexical::Current_Kind();
  Expressions::Expression e = Expressions::Parse_Atomic_Expression(context);
  const std::string name = kind == TOK_LEFT_PAREN ? SE::Head_Name(*e) : std::string();
  const SE::Reference_Array args = SE::Arguments(*e);
  if (!name.empty() && !args.Is_Empty()) {  // (f x) y, (x ++ y) z, (f . g) x
    std::vector<Pattern> patterns;
    for (SE::Reference a : args.Elements()) patterns.push_back(a->To_Pattern());
    return Function_Head{name,
                         Pattern_Array(Concatenate(std::move(patterns), Expressions::Parse_Atomic_Patterns(context)))};
  }
  Pattern p = e->To_Pattern();
  // A string is a list pattern, though it is kept whole as a literal.
  const bool string = p->Is_Literal() && p->Literal_Class() == Syntax::Literal_Class::String_Literal;
  if (At_Infix_Name() || p->Is_Constructor() || p->Is_As_Pattern() || string)
    return Pattern_Or_Infix(context, p, location);
  if (p->Is_Variable()) return Function_Head{p->Variable_Name(), Expressions::Parse_Atomic_Patterns(context)};
  Raise_Parse_Error("syntax error");
}

[[gnu::noinline]] void Parse_Signature(const Parse_Context& context, Syntax::Bindings::Instance& group,
                                       const Source_Location& location, std::vector<std::string> names) {
  for (;;) {
    if (Lexical::Current_Kind() == TOK_COLON_COLON) {
      Lexical::Advance();
      Syntax::Qualified_Types::Reference type = Types::Parse_Signature_Type(context);
      for (const std::string& name : names)
        if (!name.empty()) Syntax::Bindings::Add_Signature(group, location, name, type);
      return;
    }
    if (Lexical::Current_Kind() != TOK_COMMA) return;
    Lexical::Advance();
    if (!At_Name()) {
      Lexical::Error("expected an identifier");
      Lexical::Skip_To_Recovery();
      return;
    }
    names.push_back(Parse_Name());
  }
}

}  // namespace

bool At_Binding() {
  // A string starts a pattern binding too: it is a pattern of a list.
  return At_Variable() || At_Constructor() || Lexical::Current_Kind() == TOK_LEFT_BRACKET ||
         Lexical::Current_Kind() == TOK_LEFT_PAREN || Lexical::Current_Kind() == TOK_STRING_LITERAL;
}

namespace {

// Whether matching can fail on a value that is not bottom, as far as the
// pattern alone tells: variables, wildcards and tuples of such never do.
bool Can_Fail(Pattern p) {
  std::vector<Pattern> pending{p};
  while (!pending.empty()) {
    Pattern q = pending.back();
    pending.pop_back();
    if (q->Is_Variable()) continue;
    if (q->Is_As_Pattern()) {
      pending.push_back(q->Inner());
      continue;
    }
    const std::string c = q->Is_Constructor() ? q->Constructor_Name() : std::string();
    if (c.size() < 3 || c.front() != '(' || c.back() != ')' || c.find_first_not_of(',', 1) != c.size() - 1) return true;
    for (Pattern a : q->Arguments().Elements()) pending.push_back(a);
  }
  return false;
}

}  // namespace

void Add_Pattern_Binding(Syntax::Bindings::Instance& group, const Source_Location& location, Pattern p,
                         Expressions::Expression r) {
  const std::string t = Names::To_String(Names::New_Name());
  group.Add_Equation(location, t, Pattern_Array(), r, "");
  // A failed match, as an equation's is: the leading NUL marks the kind.
  const Expressions::Expression failure =
      SE::Apply(location, SE::Variable(location, Prelude_Names::Prelude_Name("error")),
                 SE::String_Literal(location, std::string(1, '\0') + Source::Show(location) +
                                                  ": Irrefutable pattern failed"));
  auto bind = [&](const std::string& x) {
    if (x == "_") return;
    const std::string s = Names::To_String(Names::New_Name());
    Syntax::Bindings::Reference selector = Syntax::Bindings::New_Bindings(Syntax::Bindings::Context::Binding_Context,
                                                                          Core::Predicates::Predicate_Array(), true);
    selector->Add_Equation(location, s, Pattern_Array({p}), SE::Variable(location, x), "");
    // A value the pattern does not match fails where the binding is, not in
    // the selector's made-up name.
    if (Can_Fail(p))
      selector->Add_Equation(location, s, Pattern_Array({SP::Wildcard(location)}), failure, "");
    group.Add_Equation(
        location, x, Pattern_Array(),
        SE::Let(location, selector, SE::Apply(location, SE::Variable(location, s), SE::Variable(location, t))), "");
  };
  // The variables in source order, walked with a stack of the patterns
  // still to visit.
  std::vector<Pattern> pending{p};
  while (!pending.empty()) {
    Pattern q = pending.back();
    pending.pop_back();
    if (q->Is_Variable()) {
      bind(q->Variable_Name());
    } else if (q->Is_Constructor()) {
      const std::vector<Pattern> args = q->Arguments().Elements();
      for (auto a = args.rbegin(); a != args.rend(); ++a) pending.push_back(*a);
    } else if (q->Is_As_Pattern()) {
      bind(q->As_Name());
      pending.push_back(q->Inner());
    }
  }
}

namespace {

// The right-hand side of the binding whose left-hand side is HEAD, with its
// where block, added to GROUP; the current token is "=" or "|". Kept apart
// from the left-hand side so that each nesting of bindings costs little
// stack.
[[gnu::noinline]] void Parse_Equation(const Parse_Context& context, Syntax::Bindings::Instance& group,
                                      const Source_Location& location, const Function_Head& head) {
  Expressions::Right_Hand_Side rhs = Expressions::Parse_Right_Hand_Side(context, TOK_EQUAL);
  if (Lexical::Current_Kind() == TOK_WHERE) {
    const Source_Location w = Current_Location();
    Syntax::Bindings::Reference where = Syntax::Bindings::New_Bindings(Syntax::Bindings::Context::Binding_Context,
                                                                       Core::Predicates::Predicate_Array(), false);
    Lexical::Advance();
    Parse_Bindings(context, *where);
    rhs.Expression = SE::Let(w, where, rhs.Expression);
  }
  if (!head.Name.empty()) {
    Syntax::Bindings::Add_Head_Equation(group, location, head, rhs.Expression, rhs.Fall_Through);
  } else if (!rhs.Fall_Through.empty()) {
    Error_At(location, "a pattern binding cannot have guards");
  } else {
    Add_Pattern_Binding(group, location, head.Patterns(1), rhs.Expression);
  }
}

[[noreturn, gnu::noinline]] void Raise_No_Binding() {
  if (At_Lazy_Pattern()) Raise_Parse_Error("lazy patterns are not supported");
  Raise_Parse_Error("expected '::', '=' or '|' at " + Lexical::Current_Description());
}

}  // namespace

void Parse_Binding(const Parse_Context& context, Syntax::Bindings::Instance& group) {
  const Source_Location location = Current_Location();
  if (At_Lazy_Pattern()) Raise_Parse_Error("lazy patterns are not supported");
  const Function_Head head = Parse_Left_Hand_Side(context, location);
  const Token_Kind kind = Lexical::Current_Kind();
  if (kind == TOK_COMMA || kind == TOK_COLON_COLON) {
    if (head.Name.empty() || !head.Patterns.Is_Empty()) Lexical::Error("expect a single name in type Binding");
    Parse_Signature(context, group, location, {head.Name});
    return;
  }
  if (kind != TOK_EQUAL && kind != TOK_VERTICAL_BAR) Raise_No_Binding();
  Parse_Equation(context, group, location, head);
}

void Parse_Bindings(const Parse_Context& context, Syntax::Bindings::Instance& group) {
  Lexical::Expect_Left_Brace();
  for (;;) {
    while (Lexical::Current_Kind() == TOK_SEMI) Lexical::Advance();
    if (!At_Binding()) break;
    Parse_Binding(context, group);
    if (Lexical::Current_Kind() != TOK_SEMI) break;
  }
  Lexical::Close_Block();
}

}  // namespace Brontel::Parser::Bindings
