// Substitutions: ordered lists of bindings from type-variable names to types.
#pragma once

#include <functional>
#include <list>
#include <string>

#include "brontel/foundations/names.hpp"
#include "brontel/foundations/showable.hpp"

namespace Brontel::Core::Types {
class Instance;
using Reference = const Instance*;
}  // namespace Brontel::Core::Types

namespace Brontel::Core::Substitutions {

// One entry: a variable name and the type bound to it (never null).
struct Binding {
  Names::Name Name;
  Types::Reference Ref;
};

using Subst_Lists = std::list<Binding>;

// A value: copying copies the list; the types are shared, never copied. The
// first binding of a name is the one that counts.
class Instance : public Showable::Abstraction {
 public:
  Instance() = default;
  explicit Instance(Subst_Lists list) : List(std::move(list)) {}

  // «{a:Int;b:Char}», «{}».
  std::string Show() const override;

  // The bindings, front first.
  Subst_Lists List;
};

// The result of Merge: the merged substitution and whether the two agreed.
struct Merge_Result {
  Instance Subst;
  bool Success;
};

// A substitution with no bindings.
Instance Empty();
bool Is_Empty(const Instance& s);
// S2's bindings with S1 applied, then S1's with S2 applied; a copy of the
// other when one is empty.
Instance Compose(const Instance& s1, const Instance& s2);
// Compose of the one binding (Name, Ref) and S.
Instance Bind(Names::Name name, Types::Reference ref, const Instance& s);
// The one binding (Name, Ref). Precondition: the name is positive.
Instance Single(Names::Name name, Types::Reference ref);
// The bindings of S whose name is not in the array, in S's order.
Instance Without(const Instance& s, const Names::Name_Array& names);
// S1's bindings then S2's, as they are, and true when S1 and S2 bind their
// common names to equal types; an empty substitution and false otherwise.
// Neither side is applied to the other: the two halves of a one-way match
// bind the pattern's variables to parts of the target, whose variables are
// not the pattern's even when they bear the same names.
Merge_Result Merge(const Instance& s1, const Instance& s2);
// The type of the first binding of the name; null when there is none.
// Precondition: the name is positive.
Types::Reference Lookup(const Instance& s, Names::Name name);
// Calls the procedure for every binding, front to back.
void Iterate(const Instance& s, const std::function<void(Names::Name, Types::Reference)>& procedure);

}  // namespace Brontel::Core::Substitutions
