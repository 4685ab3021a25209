// What a module scope asks of a module environment, which implements this interface.
#pragma once

#include <string>
#include <string_view>

namespace Brontel::Environment {

// The two sets of exported and imported names: type constructors, type
// synonyms and classes are type names; variables, constructors and class
// methods are value names.
enum class Namespace { Type_Names = 0, Value_Names = 1 };

class Exports_Abstraction {
 public:
  virtual ~Exports_Abstraction() = default;
  // The name of the module the environment belongs to ("Prelude" for the
  // Prelude's environment).
  virtual std::string Name() = 0;
  // Whether importers of the module see the name in that set of names;
  // false for an empty name and for a name beginning with "#".
  virtual bool Is_Exported(std::string_view text, Namespace names) = 0;
  // The global name under which an importer finds an exported name.
  virtual std::string Export_Origin(std::string_view text, Namespace names) = 0;
};

}  // namespace Brontel::Environment
