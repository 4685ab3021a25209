// Type synonyms of every module compiled or loaded in the compilation state, and their expansion at the head of a type.
#pragma once

#include <cstdint>
#include <string_view>

#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/names.hpp"

namespace Brontel::Core::Type_Synonyms {

// The right-hand type with each parameter replaced by the generic type of its
// position (the first position of a repeated name), then Add.
void Declare(Names::Name name, const Names::Name_Array& parameters, Types::Reference type);
// Appends the entry, or overwrites the entry of that name in place.
// Preconditions: the name is positive, the arity not negative, the
// definition not null.
void Add(Names::Name name, std::int32_t arity, Types::Reference definition);
// Removes the synonyms of the module: those named by the module's name, a
// dot and a name without one.
void Forget_Module(std::string_view module);
bool Is_Synonym(Names::Name name);
// Preconditions: Is_Synonym of the name.
std::int32_t Arity(Names::Name name);
Types::Reference Definition(Names::Name name);
// T with the saturated synonym application at its head replaced by the
// instantiated definition; T itself otherwise (no synonym, a partial
// application, more than 32 arguments). Expands once, at the head only.
Types::Reference Expand(Types::Reference t);

}  // namespace Brontel::Core::Type_Synonyms
