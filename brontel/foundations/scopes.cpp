// Module scopes: resolution of qualified names through the imported modules.
#include "brontel/foundations/scopes.hpp"

#include <algorithm>
#include <limits>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Scopes {

namespace {

Environment::Namespace Names_Of(Name_Space space) {
  return space == Name_Space::Value_Space || space == Name_Space::Constructor_Space
             ? Environment::Namespace::Value_Names
             : Environment::Namespace::Type_Names;
}

}  // namespace

void Instance::Add_Module(std::string_view alias, Environment::Exports_Abstraction* environment,
                          const Import_View& view) {
  Kelm::Require(environment != nullptr, "Add_Module without an environment");
  // One entry for each import, so that two imports of one module under one
  // alias show together what each shows.
  Modules[std::string(alias)].push_back(Imported_Module{environment, view});
}

bool Import_View::Shows(std::string_view name, Environment::Namespace names) const {
  if (!Listed) return true;
  const std::unordered_set<std::string>& set = names == Environment::Namespace::Type_Names ? Type_Names : Value_Names;
  return set.contains(std::string(name)) != Hiding;
}

Environment::Exports_Abstraction* Instance::Find_Module(std::string_view alias) {
  auto found = Modules.find(std::string(alias));
  return found == Modules.end() || found->second.empty() ? nullptr : found->second.front().Environment;
}

Module_Vectors Instance::Find_Modules(std::string_view alias) {
  Module_Vectors modules;
  if (auto found = Modules.find(std::string(alias)); found != Modules.end())
    for (const Imported_Module& m : found->second)
      if (std::find(modules.begin(), modules.end(), m.Environment) == modules.end()) modules.push_back(m.Environment);
  return modules;
}

void Instance::Resolve(std::string_view name, Name_Space space, std::string& resolved, std::string& error) {
  error.clear();
  if (!Is_Qualified(name)) {
    resolved.assign(name);
    return;
  }
  const Environment::Namespace names = Names_Of(space);
  // From the right, so that the longest prefix naming an alias wins; the
  // last character never splits, so "M.." is M and the operator ".".
  for (std::size_t i = name.size() - 1; i-- > 1;) {
    if (name[i] != '.') continue;
    std::string prefix(name.substr(0, i));
    std::string_view entity = name.substr(i + 1);
    auto found = Modules.find(prefix);
    if (found != Modules.end()) {
      std::string origin;
      for (const Imported_Module& imported : found->second) {
        Environment::Exports_Abstraction* module = imported.Environment;
        if (space == Name_Space::Type_Space && Core::Types::Is_Basic_Type_Name(entity) && module->Name() == "Prelude") {
          resolved.assign(entity);
          return;
        }
        if (!imported.View.Shows(entity, names) || !module->Is_Exported(entity, names)) continue;
        const std::string o = module->Export_Origin(entity, names);
        if (origin.empty()) {
          origin = o;
        } else if (o != origin) {
          resolved.assign(name);
          error = "ambiguous name " + std::string(name) + ": it could be " + origin + " or " + o;
          return;
        }
      }
      if (!origin.empty()) {
        resolved = origin;
        return;
      }
      if (prefix != Self) {
        resolved.assign(name);
        error = "module " + prefix + " does not export " + std::string(entity);
        return;
      }
    }
    if (prefix == Self) {
      resolved.assign(entity);
      return;
    }
  }
  resolved.assign(name);
  error = "no imported module is named " + std::string(name.substr(0, name.rfind('.')));
}

void Instance::Defer_Type(std::string_view name, const Source::Source_Location& location) {
  Kelm::Require(name.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
                "deferred type name too long");
  Deferred_Types.push_back(Deferred_Type{static_cast<std::int32_t>(name.size()), location, std::string(name)});
}

void Instance::Iterate_Deferred_Types(const Deferred_Type_Procedure& procedure) {
  // By index: the procedure may defer further types.
  for (std::size_t i = 0; i < Deferred_Types.size(); ++i) {
    Deferred_Type record = Deferred_Types[i];
    procedure(record.Name, record.Location);
  }
}

std::unique_ptr<Instance> Create(std::string_view module_name) { return std::make_unique<Instance>(module_name); }

bool Is_Qualified(std::string_view text) {
  return !text.empty() && text[0] >= 'A' && text[0] <= 'Z' && text.find('.', 1) != std::string_view::npos;
}

}  // namespace Brontel::Scopes
