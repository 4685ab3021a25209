// The operator fixity table as module images see it. The table belongs to
// the expression parser, above this library; the parser registers it here,
// so that an image's fixities can be listed when it is written and recorded
// when it is applied.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brontel::Images {

// One entry of the table: the operator's key, its defining module (possibly
// empty), its associativity (0 left, 1 right, 2 none) and priority (0 to 9).
struct Fixity_Definition {
  std::string Name;
  std::string Module;
  int Associativity = 0;
  int Priority = 9;
};

class Fixity_Table {
 public:
  virtual ~Fixity_Table() = default;
  // Records the fixity under the key, replacing any fixity of that key. An
  // associativity above 2 or a priority above 9 is a constraint error and
  // changes nothing.
  virtual void Set_Fixity(std::string_view name, std::string_view module, int associativity, int priority) = 0;
  // Every entry, in the table's order.
  virtual std::vector<Fixity_Definition> Iterate_Fixities() const = 0;
};

// Sets the compilation state's table (none to clear); it is referred to,
// not owned.
void Set_Fixity_Table(Fixity_Table* table);
// The table; a program error when none is set.
Fixity_Table& Fixities();

}  // namespace Brontel::Images
