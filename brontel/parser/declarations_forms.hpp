// The parsers of the declaration forms that the declaration sequence dispatches to, and what they share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/data_types.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/parser/parser.hpp"
#include "brontel/syntax/syntax_bindings.hpp"
#include "brontel/syntax/syntax_types.hpp"

namespace Brontel::Parser::Declarations {

// A record type declared by the module, whose field selectors are made when
// the declarations end: its data type and the location of its keyword.
struct Selector_Source {
  const Data_Types::Instance* Data_Type = nullptr;
  Source::Source_Location Location;
};
using Selector_Source_Vectors = std::vector<Selector_Source>;

// The process's record types not yet given selectors; each call of
// Parse_Declaration handles only those appended from its First (1-based) on.
Selector_Source_Vectors& Selector_Sources();

// A foreign export waiting for the end of the declarations to be checked.
struct Pending_Export {
  Source::Source_Location Location;  // of the declaration's foreign token
  Names::Name Name = 0;              // the external name
  Syntax::Qualified_Types::Reference Signature = nullptr;
};
using Pending_Export_Vectors = std::vector<Pending_Export>;

// The declaration's environment; a Program_Error when the context has none.
Environment::Abstraction& Environment_Of(const Parse_Context& context);

// Reports "multiple declarations of " and the name at the location when the
// environment already holds the entity, so that the declaration is skipped
// instead of failing the environment's insertion.
bool Is_Declared_Twice(const Parse_Context& context, std::string_view name, Environment::Entity_Kind kind,
                       const Source::Source_Location& location);

// The Core group of a syntax group; a failure of its lowering is reported
// at the location (or at the location of the name it names, from
// NAME_LOCATIONS) and an empty group stands for it.
struct Name_Location {
  std::string Name;
  Source::Source_Location Location;
};
const Core::Binding_Groups::Instance* Lower_Group(const Syntax::Bindings::Instance& group,
                                                  const Source::Source_Location& location,
                                                  const std::vector<Name_Location>& name_locations = {});

void Parse_Data_Declaration(const Parse_Context& context, bool is_newtype);
// Defines the selectors of the record types from FIRST (1-based) on as
// equations of GROUP, then truncates the sources back to FIRST - 1.
void Make_Selectors(Syntax::Bindings::Instance& group, std::size_t first);

void Parse_Class_Declaration(const Parse_Context& context);
void Parse_Instance_Declaration(const Parse_Context& context);

void Parse_Type_Synonym(const Parse_Context& context);
void Parse_Fixity_Declaration(const Parse_Context& context);
// Declares the fixities of the module's top-level fixity declarations ahead
// of its expressions, so that a use before its declaration groups by it.
void Declare_Fixities_Ahead(const Parse_Context& context);
bool Mentions_Type_Constructor(Core::Types::Reference type, std::string_view name);

void Parse_Foreign_Import(const Parse_Context& context, const Source::Source_Location& declaration);
void Parse_Foreign_Export(const Parse_Context& context, const Source::Source_Location& location,
                          Syntax::Bindings::Instance& group, Pending_Export_Vectors& pending);
void Check_Pending_Exports(const Parse_Context& context, const Pending_Export_Vectors& pending);

}  // namespace Brontel::Parser::Declarations
