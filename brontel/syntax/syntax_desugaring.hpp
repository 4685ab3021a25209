// The desugarings of the forms without nodes of their own: if, guards, lambdas over patterns, annotations,
// lists, tuples, sections, negation, comprehensions and do blocks, written as applications, lambdas and let groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/syntax/syntax_bindings.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "brontel/syntax/syntax_patterns.hpp"
#include "brontel/syntax/syntax_types.hpp"

namespace Brontel::Syntax::Desugaring {

using Expression = Expressions::Reference;
using Pattern = Patterns::Reference;
using Expression_Vectors = std::vector<Expression>;

// The Prelude's variable or constructor of the name, at the location.
Expression Prelude_Variable(const Source::Source_Location& location, std::string_view name);
Expression Prelude_Constructor(const Source::Source_Location& location, std::string_view name);
// A new group of local bindings: MONOMORPHIC for the one-function groups the
// desugarings make, not for a let or where the program writes.
Bindings::Reference New_Group(bool monomorphic);

// F applied to each argument in turn, each application at its argument.
Expression Apply_Arguments(Expression f, const Expression_Vectors& arguments);
// if C then T else E, as let s True = T; s False = E in s C.
Expression Conditional(const Source::Source_Location& location, Expression c, Expression t, Expression e);
// \p1 .. pn -> BODY: nested lambdas over variables, else let f p1 .. pn =
// BODY in f. Precondition: at least one pattern.
Expression Lambda(const Source::Source_Location& location, std::vector<Pattern> patterns, Expression body);
// E :: T, as let x :: T; x = E in x.
Expression Annotation(const Source::Source_Location& location, Expression e, Qualified_Types::Reference type);
// The right section (OP E), as \$x -> OP $x E.
Expression Right_Section(const Source::Source_Location& location, Expression op, Expression e);
// A prefix minus before E: the negated literal, else negate E.
Expression Negation(Expression e);

// The constructor of the tuple with COMMAS commas, such as "(,)".
std::string Tuple_Constructor(std::size_t commas);
// (FIRST, r1, .., rn).
Expression Tuple(Expression first, const Expression_Vectors& rest);
// E : [], every node at E's location.
Expression Singleton(Expression e);
// [e1, .., en]: each cons at its element, each application of a cons to
// its element at CONS, the [] at NIL.
Expression List(const Expression_Vectors& elements, const Source::Source_Location& cons,
                const Source::Source_Location& nil);

// A statement of a do block, or a qualifier of a list comprehension.
enum class Statement_Class : std::uint8_t { EXPRESSION_STATEMENT, BINDING_STATEMENT, LET_STATEMENT };

struct Statement {
  Statement_Class Class = Statement_Class::EXPRESSION_STATEMENT;
  Source::Source_Location Location;
  Desugaring::Expression Expression = nullptr;  // EXPRESSION_STATEMENT
  Desugaring::Pattern Pattern = nullptr;        // BINDING_STATEMENT
  Desugaring::Expression Value = nullptr;       // BINDING_STATEMENT
  Bindings::Reference Bindings = nullptr;       // LET_STATEMENT
};

using Statement_Lists = std::vector<Statement>;

// The do block of the statements, in the monad's operations; a binding to a
// pattern that can fail goes through ENV's pattern binds. A block that ends
// in a let or a binding, or has no statement, is reported at BLOCK and gets
// a substitute expression.
Expression Do_Block(const Statement_Lists& statements, Environment::Reference env,
                    const Source::Source_Location& block);

// A qualifier of a comprehension, and where the [] that ends its failing
// branch stands.
struct Qualifier {
  Statement Q;
  Source::Source_Location Nil_Location;
};

// [HEAD | q1, .., qn] through concatMap, the first qualifier outermost.
Expression Comprehension(Expression head, const std::vector<Qualifier>& qualifiers);

// One "| g1, .., gn -> body" of a chain of guards.
struct Guarded {
  Source::Source_Location Location;
  Expression_Vectors Guards;
  Expression Body = nullptr;
};

// The chain from the last guarded body back: each one's else-branch is the
// chain of those after it, ending in FALL.
Expression Guard_Chain(const std::vector<Guarded>& chain, Expression fall);

}  // namespace Brontel::Syntax::Desugaring
