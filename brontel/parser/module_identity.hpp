// Module identity, which decides whether an image still fits its source and imports, and the walk over the
// modules compiled from source.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "brontel/core/environment_abstraction.hpp"

namespace Brontel::Parser {

// FNV-1a 64 over the source key of PATH, continued over a blank and the
// build's identity, then for each environment ENV imports, in order, over its
// name and then a blank and the decimal digits of its identity.
std::uint64_t Module_Identity(std::string_view path, const Environment::Abstraction& env);
// The identity of an imported module's environment, cached in its record;
// 0 for an environment the loader did not record with a source.
std::uint64_t Identity_Of(const Environment::Abstraction& env);

// Calls PROCESS with the name and full source path of every module compiled
// from source whose record is still current; the modules are collected
// first, so PROCESS may load modules.
using Compiled_Module_Procedure = std::function<void(std::string_view name, std::string_view path)>;
void Iterate_Compiled_Modules(const Compiled_Module_Procedure& process);

}  // namespace Brontel::Parser
