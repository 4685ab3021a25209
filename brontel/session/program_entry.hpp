// The main procedure of brontel: its twelve launch declarations, the launch,
// the standard streams, the console, the two roots of the language package
// and the Directory argument's client, handed to the run procedure.
#pragma once

#include <cstdint>

#include "brontel/session/repl_language.hpp"
#include "kelm/invocation/invocation.hpp"

namespace Language::Brontel {

inline constexpr Kelm::Word Default_Core = 262144;
// The machine's cells are addressed by 30-bit payloads.
inline constexpr Kelm::Word Least_Core = 1;
inline constexpr Kelm::Word Most_Core = Kelm::Word{1} << 30;

// Makes the declarations, in the order the manifest must agree with.
void Declare_Launch();

void Brontel_Main();

// Brontel_Main over another language (tests).
void Brontel_Main_With(::Brontel::Repl::Language& language);

}  // namespace Language::Brontel
