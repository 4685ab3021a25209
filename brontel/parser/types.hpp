// The types parser: types, contexts and predicates, resolved against the module being compiled.
#pragma once

#include <cstddef>

#include "brontel/core/core_predicates.hpp"
#include "brontel/parser/parser.hpp"
#include "brontel/syntax/syntax_types.hpp"

namespace Brontel::Parser::Types {

// An application chain of atomic types, optionally followed by "->" and a
// type.
Syntax::Types::Reference Parse_Type(const Parse_Context& context);
// Exactly one atomic type; raises Parse_Error when none starts here.
Syntax::Types::Reference Parse_Atomic_Type(const Parse_Context& context);
bool At_Atomic_Type();
// An optional context with its "=>"; consumes nothing when none starts here.
Core::Predicates::Predicate_Array Parse_Constraint(const Parse_Context& context);
bool At_Context(const Parse_Context& context);
// The number of type arguments the named (resolved) type constructor
// takes, or -1 when it is not known here: a synonym, a type declared further
// down, or one whose parameters are of other kinds than types.
std::int32_t Known_Arity(const Parse_Context& context, const std::string& name);
// Reports a type constructor applied to more type arguments than it takes,
// or to fewer where a type of values is wanted (OF_VALUES for the whole
// type; the operands of arrows, lists and tuples always). Constructors whose
// parameters this cannot tell (synonyms, types declared further down) and
// applied type variables are not judged.
void Check_Kinds(const Parse_Context& context, Syntax::Types::Reference type, bool of_values);
// A context and a type, the type checked by Check_Kinds as a type of values.
Syntax::Qualified_Types::Reference Parse_Qualified_Type(const Parse_Context& context);
// The type of a signature: Parse_Qualified_Type, and when "=>" follows a
// type read without a context (its class unknown: declared further down,
// or nowhere), "unknown class C (a class is known only after its
// declaration)" at the class's name, or "expected a class in the context",
// and the type after the arrow, without a context.
Syntax::Qualified_Types::Reference Parse_Signature_Type(const Parse_Context& context);

// The number of tokens of a predicate of a known class at the token OFFSET
// places ahead, 0 when none is there.
std::size_t Predicate_Length(const Parse_Context& context, std::size_t offset);
Core::Predicates::Instance Parse_Predicate(const Parse_Context& context);
// A tuple type whose first component is parsed; the current token is the
// comma after it.
Syntax::Types::Reference Tuple_Type(const Parse_Context& context, Syntax::Types::Reference first);

// While one lives, the types parsed are converted as soon as their
// declaration is read (constructor fields, synonyms, classes, instances,
// foreign imports), so a synonym declared further down cannot stand for its
// definition there: each type reference deferred meanwhile is noted, for
// Report_Uses_Before. (The module's own bindings are converted after its
// last declaration, and see every synonym.)
class Converted_At_Once {
 public:
  Converted_At_Once();
  ~Converted_At_Once();
  Converted_At_Once(const Converted_At_Once&) = delete;
  Converted_At_Once& operator=(const Converted_At_Once&) = delete;
};

// Reports each noted reference of the context's scope to the synonym NAME,
// just declared at LINE, where it stands: "type synonym N is declared later,
// at line L (a synonym is known only after its declaration)".
void Report_Uses_Before(const Parse_Context& context, const std::string& name, std::int32_t line);

}  // namespace Brontel::Parser::Types

namespace Brontel::Parser::Modules {

// Reports each deferred type reference of the context's scope that names no
// type constructor, class, synonym or built-in primitive type, and forgets
// the references noted for Report_Uses_Before.
void Check_Deferred_Types(const Parse_Context& context);

}  // namespace Brontel::Parser::Modules
