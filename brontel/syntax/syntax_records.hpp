// What record expressions and record patterns share: qualifiers of names, the data type of a constructor or a label, and their diagnostics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brontel/core/data_types.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/source.hpp"

namespace Brontel::Syntax::Records {

// The part after the last '.', when that '.' is neither first nor last and
// the text begins with an upper-case letter (M.x gives x, A.B.c gives c);
// otherwise the text unchanged (m.x, .x and M. stay whole).
std::string Without_Qualifier(std::string_view text);
// The module qualifier Without_Qualifier cut off (A.B for A.B.c); empty when
// it cut nothing.
std::string Qualifier(std::string_view text);
// The number of the constructor named by the text without its qualifier; 0
// when the data type has none of that name.
std::int32_t Find_Constructor(const Data_Types::Instance& data_type, std::string_view text);
// The data type of the constructor, when the environment's own table of
// constructors holds it under exactly that text; none otherwise, and none
// for no environment. The imported environments are not searched.
const Data_Types::Instance* Own_Data_Type(const Environment::Abstraction* env, std::string_view text);
// The data type that a field label, as written, belongs to, among the data
// types of the environment's own table of type constructors; none when no
// such type has the label, or for no environment. When several have it the
// choice does not depend on the table's order: a data type the module
// declares itself comes first; then one held under its own name (or, for a
// label written qualified, under the qualifier and its name); then the one
// held under the first key text.
const Data_Types::Instance* Label_Data_Type(const Environment::Abstraction* env, std::string_view label);
// An error diagnostic at the location (the file by its simple name); the
// caller goes on.
void Report_Error(const Source::Source_Location& location, std::string_view message);

}  // namespace Brontel::Syntax::Records
