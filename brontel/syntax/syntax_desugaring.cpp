// The desugarings the parser applies as it reads the forms without nodes of their own.
#include "brontel/syntax/syntax_desugaring.hpp"

#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Desugaring {

namespace SE = Expressions;
namespace SP = Patterns;
using Source::Source_Location;

namespace {

// Each helper is bound around operands that come from the program, so a name that one of them
// already used would be captured; hence a new name for each helper group.
std::string Fresh_Name() { return Names::To_String(Names::New_Name()); }

void Diagnostic_At(const Source_Location& location, std::string_view message, bool warning) {
  Errors::Error(Source::File_Name(location), Source::Line(location), Source::Column(location), message, warning);
}

}  // namespace

Expression Prelude_Variable(const Source_Location& location, std::string_view name) {
  return SE::Variable(location, Prelude_Names::Prelude_Name(name));
}

Expression Prelude_Constructor(const Source_Location& location, std::string_view name) {
  return SE::Constructor(location, Prelude_Names::Prelude_Name(name));
}

// The group starts with no equations and an empty predicate array; the callers fill it before
// wrapping it in a let.
Bindings::Reference New_Group(bool monomorphic) {
  return Bindings::New_Bindings(Bindings::Context::Binding_Context, Core::Predicates::Predicate_Array(), monomorphic);
}

// Folds to the left: f with x and y becomes (f x) y. With no arguments f comes back unchanged.
Expression Apply_Arguments(Expression f, const Expression_Vectors& arguments) {
  for (Expression a : arguments) f = SE::Apply(a->Location, f, a);
  return f;
}

// Matching the condition against True and False picks the branch, so no conditional node is
// needed. T and E each enter the result once, which keeps nested conditionals from copying their
// branches.
Expression Conditional(const Source_Location& location, Expression c, Expression t, Expression e) {
  const std::string s = Fresh_Name();
  Bindings::Reference group = New_Group(true);
  group->Add_Equation(location, s,
                      SP::Reference_Array(
                          {SP::Constructor(location, Prelude_Names::Prelude_Name("True"), SP::Reference_Array())}),
                      t, "");
  group->Add_Equation(location, s,
                      SP::Reference_Array(
                          {SP::Constructor(location, Prelude_Names::Prelude_Name("False"), SP::Reference_Array())}),
                      e, "");
  return SE::Let(location, group, SE::Apply(location, SE::Variable(location, s), c));
}

Expression Lambda(const Source_Location& location, std::vector<Pattern> patterns, Expression body) {
  Kelm::Require(!patterns.empty(), "a lambda without patterns");
  bool all_variables = true;
  // A single pattern that is no variable sends the whole lambda to the let form, because lowering
  // a lambda node raises an error for such a pattern.
  for (Pattern p : patterns) all_variables = all_variables && p->Is_Variable();
  if (all_variables) {
    // Wraps from the last pattern outwards: \x y -> b becomes \y -> b first, then \x -> (\y -> b).
    for (auto p = patterns.rbegin(); p != patterns.rend(); ++p) body = SE::Lambda(location, *p, body);
    return body;
  }
  const std::string n = Fresh_Name();
  Bindings::Reference group = New_Group(true);
  // One equation takes all the patterns, so they are matched as the arguments of one function.
  group->Add_Equation(location, n, SP::Reference_Array(std::move(patterns)), body, "");
  return SE::Let(location, group, SE::Variable(location, n));
}

Expression Annotation(const Source_Location& location, Expression e, Qualified_Types::Reference type) {
  const std::string x = Fresh_Name();
  // Not monomorphic, unlike the other helper groups made here: this one carries a written
  // signature.
  Bindings::Reference group = New_Group(false);
  Bindings::Add_Signature(*group, location, x, type);
  group->Add_Equation(location, x, SP::Reference_Array(), e, "");
  return SE::Let(location, group, SE::Variable(location, x));
}

// A fixed name is enough here: $x cannot be written as a variable in the program, and a section
// nested in OP or E binds its own $x around its own use of it.
Expression Right_Section(const Source_Location& location, Expression op, Expression e) {
  const Source_Location& l = location;
  return SE::Lambda(l, SP::Variable(l, "$x"), SE::Apply(l, SE::Apply(l, op, SE::Variable(l, "$x")), e));
}

// Negated gives null for what is no numeric literal, and only then is a call of negate built: -5
// becomes the literal -5, -y becomes negate y.
Expression Negation(Expression e) {
  Expression negated = e->Negated();
  return negated != nullptr ? negated : Apply_Arguments(Prelude_Variable(e->Location, "negate"), {e});
}

std::string Tuple_Constructor(std::size_t commas) { return "(" + std::string(commas, ',') + ")"; }

// The comma count is the number of elements after the first: (a, b, c) has two in REST, so (,,) is
// applied to a, then b, then c.
Expression Tuple(Expression first, const Expression_Vectors& rest) {
  const Source_Location& l = first->Location;
  Expression t = SE::Apply(l, SE::Constructor(l, Tuple_Constructor(rest.size())), first);
  for (Expression r : rest) t = SE::Apply(r->Location, t, r);
  return t;
}

Expression Singleton(Expression e) {
  const Source_Location& l = e->Location;
  return SE::Apply(l, SE::Apply(l, SE::Constructor(l, ":"), e), SE::Constructor(l, "[]"));
}

// Builds from the end, since each cons needs its finished tail: [a, b] starts as [], becomes b :
// [], then a : (b : []). An empty list is the [] alone and leaves CONS unused.
Expression List(const Expression_Vectors& elements, const Source_Location& cons, const Source_Location& nil) {
  Expression list = SE::Constructor(nil, "[]");
  for (auto x = elements.rbegin(); x != elements.rend(); ++x)
    list = SE::Apply((*x)->Location, SE::Apply(cons, SE::Constructor((*x)->Location, ":"), *x), list);
  return list;
}

Expression Do_Block(const Statement_Lists& statements, Environment::Reference env, const Source_Location& block) {
  if (statements.empty()) {
    Diagnostic_At(block, "a do block must have at least one statement", false);
    // The unit constructor stands in, so the caller gets a node even after the error.
    return SE::Constructor(block, "()");
  }
  // From the last statement back: each statement wraps the expression of
  // those after it.
  const Statement& last = statements.back();
  Expression rest = nullptr;
  switch (last.Class) {
    case Statement_Class::EXPRESSION_STATEMENT:
      rest = last.Expression;
      break;
    case Statement_Class::BINDING_STATEMENT:
      Diagnostic_At(last.Location, "binding cannot be the last expression", true);
      Diagnostic_At(block, "the last statement of a do block must be an expression", false);
      // The bound value becomes the result and the pattern is dropped, so the variables it binds
      // are not in scope anywhere.
      rest = last.Value;
      break;
    case Statement_Class::LET_STATEMENT:
      Diagnostic_At(block, "the last statement of a do block must be an expression", false);
      rest = SE::Let(last.Location, last.Bindings, SE::Constructor(last.Location, "()"));
      break;
  }
  // The last statement is already in REST, so the walk starts at the one before it: with three
  // statements i takes 1, then 0. A single statement skips the loop.
  for (std::size_t i = statements.size() - 1; i-- > 0;) {
    const Statement& s = statements[i];
    const Source_Location& l = s.Location;
    switch (s.Class) {
      case Statement_Class::EXPRESSION_STATEMENT:
        rest = SE::Apply(l, SE::Apply(l, Prelude_Variable(l, ">>"), s.Expression), rest);
        break;
      case Statement_Class::BINDING_STATEMENT:
        // A variable cannot fail to match, so a plain lambda will do. Other patterns get a node
        // that also holds fail and the environment.
        if (s.Pattern->Is_Variable())
          rest = SE::Apply(l, SE::Apply(l, Prelude_Variable(l, ">>="), s.Value), SE::Lambda(l, s.Pattern, rest));
        else
          rest = SE::Pattern_Bind(l, s.Pattern, s.Value, rest, Prelude_Variable(l, ">>="), Prelude_Variable(l, "fail"),
                                   env);
        break;
      case Statement_Class::LET_STATEMENT:
        rest = SE::Let(l, s.Bindings, rest);
        break;
    }
  }
  return rest;
}

Expression Comprehension(Expression head, const std::vector<Qualifier>& qualifiers) {
  // Built from the last qualifier, so that the first ends up outermost
  // without a native frame per qualifier.
  Expression rest = Singleton(head);
  // For [x | x <- xs, p x] the guard is wrapped first, giving if p x then x : [] else [], and
  // concatMap over xs then goes around that.
  for (auto q = qualifiers.rbegin(); q != qualifiers.rend(); ++q) {
    const Statement& s = q->Q;
    Expression nil = SE::Constructor(q->Nil_Location, "[]");
    switch (s.Class) {
      case Statement_Class::EXPRESSION_STATEMENT:
        rest = Conditional(s.Location, s.Expression, rest, nil);
        break;
      case Statement_Class::LET_STATEMENT:
        rest = SE::Let(s.Location, s.Bindings, rest);
        break;
      case Statement_Class::BINDING_STATEMENT:
        // A variable matches each element, so the function for concatMap needs no second equation.
        if (s.Pattern->Is_Variable()) {
          rest = Apply_Arguments(Prelude_Variable(s.Location, "concatMap"),
                                 {SE::Lambda(s.Location, s.Pattern, rest), s.Value});
        } else {
          const std::string f = Fresh_Name();
          Bindings::Reference group = New_Group(true);
          group->Add_Equation(s.Location, f, SP::Reference_Array({s.Pattern}), rest, "");
          // Must follow the equation with the pattern: an element that does not match falls to
          // this one and adds nothing to the list, instead of failing.
          group->Add_Equation(s.Location, f, SP::Reference_Array({SP::Wildcard(s.Location)}), nil, "");
          rest = SE::Let(
              s.Location, group,
              Apply_Arguments(Prelude_Variable(s.Location, "concatMap"), {SE::Variable(s.Location, f), s.Value}));
        }
        break;
    }
  }
  return rest;
}

// With fall z, the chain | a, b -> x | c -> y becomes if (if a then b else False) then x else (if
// c then y else z). FALL is used once, in the innermost else-branch; an empty chain is FALL
// itself.
Expression Guard_Chain(const std::vector<Guarded>& chain, Expression fall) {
  Expression result = fall;
  for (auto g = chain.rbegin(); g != chain.rend(); ++g) {
    const Source_Location& l = g->Location;
    // Each entry needs at least one guard, as the last one is read without a check.
    Expression condition = g->Guards.back();
    // Joins the guards from right to left, so a later guard is looked at only when those before it
    // hold.
    for (std::size_t i = g->Guards.size() - 1; i-- > 0;)
      condition = Conditional(l, g->Guards[i], condition, Prelude_Constructor(l, "False"));
    result = Conditional(l, condition, g->Body, result);
  }
  return result;
}

}  // namespace Brontel::Syntax::Desugaring
