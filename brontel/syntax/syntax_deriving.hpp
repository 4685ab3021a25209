// Derived instances: the methods of Eq, Ord, Show, Read, Enum and Bounded written as surface syntax for a data type and declared in the module's environment.
#pragma once

#include <string_view>

#include "brontel/core/data_types.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/syntax/syntax_bindings.hpp"
#include "brontel/syntax/syntax_parse_context.hpp"

namespace Brontel::Syntax::Deriving {

// Each entry is called by the parser for one class of a deriving clause,
// after the data type was added to the context's environment; the location
// is the clause's and every generated node carries it. Prelude entities are
// named through the Prelude naming rule. An entry that cannot derive the
// class reports "cannot derive " & class & " for " & type & ": " & reason
// as an error at the location and declares nothing; so does every entry but
// Enum's for a type with a field that applies one of the type's variables
// (data Wrap f a = Wrap (f a)), which a context of the class on each type
// variable cannot cover.
void Derive_Eq(Parse_Context_Abstraction& context, const Source::Source_Location& location,
               const Data_Types::Instance& data_type);
void Derive_Ord(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                const Data_Types::Instance& data_type);
void Derive_Show(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                 const Data_Types::Instance& data_type);
void Derive_Read(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                 const Data_Types::Instance& data_type);
// Only for a type of constructors without fields.
void Derive_Enum(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                 const Data_Types::Instance& data_type);
// For constructors without fields, or one constructor with fields.
void Derive_Bounded(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                    const Data_Types::Instance& data_type);

// Declares the instance CLASS (T a ..) with the methods of the group; its
// context is CONTEXT_CLASS on each type variable of the type, in order, or
// none for an empty context class.
void Add_Derived_Instance(Parse_Context_Abstraction& context, std::string_view class_text,
                          const Data_Types::Instance& data_type, const Bindings::Instance& methods,
                          std::string_view context_class_text);
// The refusal, an error diagnostic at the location; nothing is raised.
void Report_Derive_Error(const Source::Source_Location& location, std::string_view class_text,
                         const Data_Types::Instance& data_type, std::string_view reason);

}  // namespace Brontel::Syntax::Deriving
