// Lowering of guards and nested patterns: equations rewritten in the surface syntax so that the match compiler sees only flat patterns and guards that cannot fall through.
#pragma once

#include <string>
#include <string_view>

#include "brontel/foundations/names.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/syntax/syntax_bindings_lowering.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "brontel/syntax/syntax_patterns.hpp"

namespace Brontel::Syntax::Bindings::Guards {

// Rewrites the equations of one name in place: unchanged when the patterns
// are flat and no guard can fall through to a later equation; each
// fall-through name bound to the error "Non-exhaustive guards in " & name
// when that is all; otherwise one equation over fresh argument variables
// whose body is the equations compiled together into cases on flat
// patterns, the error "Non-exhaustive patterns in " & name where none
// matches. The equations keep their meaning: they are tried first to last,
// each one's patterns from the left, and nothing is examined that the first
// equation to match would not examine; a block of equations with
// constructors or literals in one column examines it once. Precondition: at
// least one equation, every one with the first one's number of patterns.
void Lower_Equations(Names::Name name, Binding_Record_Lists& equations);

// Whether the first columns have the shape that the match compiler handles
// as they are: pairwise different constructors or literals before any
// variable row; when variable rows exist, only variables after the first
// column of the others; and the variable rows without their first column
// the same again. Integer and character literals are told apart by value.
bool Is_Directly_Matchable(const Binding_Record_Lists& equations);

// A variable, a literal, or a constructor over variables.
bool Is_Simple_Pattern(const Patterns::Instance& pattern);

// let NAME = VALUE in BODY, in a monomorphic ordinary group.
Expressions::Reference Let_Binding(const Source::Source_Location& loc, std::string_view name,
                                   Expressions::Reference value, Expressions::Reference body);

// The Prelude's error applied to the code-0 character, the location's text,
// ": " and the message.
Expressions::Reference Fallthrough_Error(const Source::Source_Location& loc, std::string_view message);

// The key by which a first-column literal is compared: the class and the
// value for an integer or a character, the class and the image otherwise.
std::string Literal_Key(const Patterns::Instance& pattern);

}  // namespace Brontel::Syntax::Bindings::Guards
