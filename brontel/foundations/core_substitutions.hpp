// Substitutions: ordered lists of bindings from type-variable names to types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

// Bindings front first, as a substitution is made from them.
using Subst_Lists = std::vector<Binding>;

struct Body;

// A value: copies share one body of bindings, which never changes while it
// is shared, so copying costs nothing whatever the length; the types are
// shared, never copied. The first binding of a name is the one that counts,
// and it is found by a name index once the list is longer than a few
// bindings. (The index of a shared body is made on its first lookup: a
// substitution is not for use by two threads at once.)
class Instance : public Showable::Abstraction {
 public:
  Instance() = default;
  explicit Instance(Subst_Lists list);

  // «{a:Int;b:Char}», «{}».
  std::string Show() const override;

  // The bindings, front first.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Binding;
    using difference_type = std::ptrdiff_t;
    using pointer = const Binding*;
    using reference = const Binding&;
    Iterator() = default;
    Iterator(const Body* body, std::size_t position) : Of(body), Position(position) {}
    const Binding& operator*() const;
    const Binding* operator->() const { return &**this; }
    Iterator& operator++() {
      ++Position;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++Position;
      return before;
    }
    bool operator==(const Iterator& other) const { return Position == other.Position; }
    bool operator!=(const Iterator& other) const { return Position != other.Position; }

   private:
    const Body* Of = nullptr;
    std::size_t Position = 0;
  };
  Iterator begin() const;
  Iterator end() const;
  std::size_t Size() const;
  // A copy of the bindings, front first.
  Subst_Lists Bindings() const;

 private:
  explicit Instance(std::shared_ptr<Body> body) : Value(std::move(body)) {}
  friend Instance Compose(const Instance& s1, const Instance& s2);
  friend Types::Reference Lookup(const Instance& s, Names::Name name);
  friend Names::Name Least_Name(const Instance& s);
  friend void Bind_Into(Instance& s, Names::Name name, Types::Reference ref);
  friend void Compose_Into(const Instance& u, Instance& s);
  friend void Compose_Onto(Instance& s, const Instance& v);
  friend Subst_Lists Bindings_From(const Instance& s, std::size_t k);
  // Null when there are no bindings.
  std::shared_ptr<Body> Value;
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
// The least name bound, 0 when there is none: a substitution changes no
// type whose variables' names are all below it. Kept as the substitution
// grows, so that asking costs nothing.
Names::Name Least_Name(const Instance& s);
// The bindings from position K (from 0) on, front first. Bind_Into and
// Compose_Into keep every binding at its position and append the new ones,
// so for a substitution grown only by them these are what it gained since
// it had K bindings. Precondition: K is at most the size.
Subst_Lists Bindings_From(const Instance& s, std::size_t k);
// Calls the procedure for every binding, front to back.
void Iterate(const Instance& s, const std::function<void(Names::Name, Types::Reference)>& procedure);

// S := Bind (Name, Ref, S) and S := Compose (U, S), for a substitution that
// grows by many small steps (an inference context's). S's body is changed in
// place (copied first when it is shared) and indexes, for each variable,
// the bindings whose types mention it, so that only those are rebuilt: a
// step costs the bindings it changes, not the length of S. The results are
// exactly those of Bind and Compose. Precondition of Bind_Into: the name is
// positive.
void Bind_Into(Instance& s, Names::Name name, Types::Reference ref);
void Compose_Into(const Instance& u, Instance& s);
// S := Compose (S, V) in place, as Compose_Into does it: every lookup gives
// what it gives in Compose (S, V), but V's bindings go after S's, and one of
// a name S binds already takes the place of S's.
void Compose_Onto(Instance& s, const Instance& v);
// How many bindings Bind_Into, Compose_Into and Compose_Onto have rebuilt so
// far in the process: what tests of their cost count.
std::int64_t Rebuilt_Bindings();

}  // namespace Brontel::Core::Substitutions
