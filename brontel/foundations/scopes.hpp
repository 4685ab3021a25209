// Module scopes: the modules a module being parsed can name, and its deferred type references.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/foundations/environment_exports.hpp"
#include "brontel/foundations/source.hpp"

namespace Brontel::Scopes {

// The kind of entity a name denotes: the first two are looked up among a
// module's value names, the last two among its type names.
enum class Name_Space { Value_Space = 0, Constructor_Space = 1, Type_Space = 2, Class_Space = 3 };

struct Deferred_Type {
  std::int32_t Length = 0;  // length of Name
  Source::Source_Location Location;
  std::string Name;
};

using Deferred_Type_Vectors = std::vector<Deferred_Type>;
// Imported environments by alias, in import order (several modules may be
// imported under one alias); the scope refers to them and never owns or
// frees them.
using Module_Vectors = std::vector<Environment::Exports_Abstraction*>;

// Which of an imported module's exports a qualified name may reach through
// the import: all of them, those its import list names, or all but those.
struct Import_View {
  bool Listed = false;  // an import list was written
  bool Hiding = false;  // ... after "hiding"
  std::unordered_set<std::string> Type_Names;
  std::unordered_set<std::string> Value_Names;
  bool Shows(std::string_view name, Environment::Namespace names) const;
};

struct Imported_Module {
  Environment::Exports_Abstraction* Environment = nullptr;
  Import_View View;
};

using Module_Maps = std::unordered_map<std::string, std::vector<Imported_Module>>;
using Deferred_Type_Procedure = std::function<void(std::string_view name, const Source::Source_Location& location)>;

class Instance {
 public:
  explicit Instance(std::string_view self) : Self(self) {}
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // Adds the environment under the alias, after those already there; one
  // added again shows what either of its views shows.
  // Precondition: an environment.
  virtual void Add_Module(std::string_view alias, Environment::Exports_Abstraction* environment,
                          const Import_View& view = Import_View());
  // The first environment added under the alias, or null.
  virtual Environment::Exports_Abstraction* Find_Module(std::string_view alias);
  // Every environment added under the alias, first to last.
  virtual Module_Vectors Find_Modules(std::string_view alias);
  // Resolves a possibly qualified name into the name under which the entity
  // is known; Error is empty on success, else the message, with Resolved the
  // name as written. Never raises for an unknown alias or an unexported name.
  // Of the modules under one alias, those that export the name must agree on
  // its origin, else the name is ambiguous.
  virtual void Resolve(std::string_view name, Name_Space space, std::string& resolved, std::string& error);
  virtual void Defer_Type(std::string_view name, const Source::Source_Location& location);
  // Calls the procedure with each deferred type reference, in the order
  // they were deferred.
  virtual void Iterate_Deferred_Types(const Deferred_Type_Procedure& procedure);

 private:
  std::string Self;
  Module_Maps Modules;
  Deferred_Type_Vectors Deferred_Types;
};

std::unique_ptr<Instance> Create(std::string_view module_name);

// The text begins with an upper-case letter A to Z and has a "." after its
// first character.
bool Is_Qualified(std::string_view text);

}  // namespace Brontel::Scopes
